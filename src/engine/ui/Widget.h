#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A node that can take the touches inside its rectangle. Touch is off until it is turned on.
class Widget : public Node {
public:
    /// Hears every phase. `Ended` comes only for a touch released on the widget; one released elsewhere is `Cancelled`.
    using TouchCallback = std::function<void(TouchPhase)>;

    /// How far a scrolling list may carry a widget during a touch that still counts as a tap.
    static constexpr float TapTolerance = 20;

    Widget() = default;
    Widget(const Widget& other) : Node(other), options_(other.options_) {}

    bool isTouchEnabled() const { return options_.touchEnabled; }
    void setTouchEnabled(bool enabled) { options_.touchEnabled = enabled; }
    void setSwallowTouches(bool swallow) { options_.swallows = swallow; }
    /// Makes the widget look a little smaller while it is pressed. Its scale stays as it is.
    void setShrinksWhenPressed(bool shrinks) { options_.shrinks = shrinks; }

    /// These three replace each other.
    void setTouchCallback(TouchCallback callback) { callback_ = std::move(callback); }
    void onClick(std::function<void()> callback);
    /// Like `onClick`, but not when the widget itself has moved by `TapTolerance` since the touch began.
    void onClickInPlace(std::function<void()> callback);

    bool isPressed() const { return pressed_; }

    bool claimsTouch(Vec2 location) const override;
    void handleTouch(const Touch& touch) override;
    bool swallowsTouches() const override { return options_.swallows; }
    void visit(const Canvas& parentCanvas) const override;

protected:
    virtual void onPressChanged() {}

private:
    struct Options {
        bool touchEnabled = false;
        bool swallows = true;
        bool shrinks = false;
    };

    Options options_;
    TouchCallback callback_;
    bool pressed_ = false;
};

} // namespace engine
