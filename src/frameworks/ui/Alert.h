#pragma once

#include <array>

#include "engine/ui/Panel.h"

namespace frameworks {

/// A white screen with two text buttons. They leave it where it is; the callbacks decide.
class Alert : public engine::Panel {
public:
    struct Params {
        std::array<std::string, 2> btnTxts;
        std::array<std::function<void()>, 2> callbacks;
        engine::Node& parent;
    };

    /// Makes an alert and adds it to the parent.
    static Alert& create(const Params& params);

private:
    explicit Alert(const Params& params);
};

} // namespace frameworks
