#pragma once

#include "frameworks/components/Component.h"
#include "frameworks/extends/TableEx.h"

namespace frameworks {

/// One named state at a time.
class SingleState : public Component {
public:
    void setState(std::string name) { state = std::move(name); }
    const std::string& getState() const { return state; }
    bool isState(std::string_view name) const { return state == name; }
    /// Whether the state is one of these.
    bool hasStates(const std::vector<std::string>& names) const { return table::isval(state, names); }

private:
    std::string state = "idle";
};

} // namespace frameworks
