#pragma once

#include "app/views/ViewCore.h"
#include "engine/ui/Panel.h"

namespace client {

/// The base of every list cell. A cell is a visible copy of a template from its screen's layout, children and all.
class WrapView : public engine::Panel, public ViewCore {
public:
    /// `className` is the concrete class, such as "MapCell".
    WrapView(const engine::Panel& cellTemplate, std::string className)
        : Panel(cellTemplate), className_(std::move(className)) {
        show();
        setSearchStart(*this, className_);
    }

    /// Calls `callback` on a tap, but not on a touch during which the list has scrolled the cell.
    void setClickFunc(std::function<void()> callback) {
        if (callback) onClickInPlace(std::move(callback));
    }

    engine::NodeDescription describe() const override {
        engine::NodeDescription description = Panel::describe();
        description.className = className_;
        return description;
    }

private:
    void onEnterCallback_() final { enterStep(); }
    void onExitCallback_() final { exitStep(); }

    std::string className_;
};

} // namespace client
