#pragma once

#include <cstdint>

#include "frameworks/components/Component.h"

namespace frameworks {

/// Any number of states at once, each a bit.
class StateMent : public Component {
public:
    using Bits = std::uint32_t;

    void addState(Bits bits) { state |= bits; }
    void removeState(Bits bits) { state &= ~bits; }
    /// Whether any of them is set.
    bool hasState(Bits bits) const { return (state & bits) != 0; }
    void cleanState() { state = 0; }

private:
    Bits state = 0;
};

} // namespace frameworks
