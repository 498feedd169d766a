/*
 * Turns raw touches into a pressed state and callback phases. `handleTouch()` reports a release
 * outside as `Cancelled`, which is why the click helpers can take `Ended` alone as a click.
 */
#include "engine/ui/Widget.h"

#include "engine/scene/Canvas.h"

namespace engine {

void Widget::onClick(std::function<void()> callback) {
    setTouchCallback([callback = std::move(callback)](TouchPhase phase) {
        if (phase == TouchPhase::Ended) callback();
    });
}

void Widget::onClickInPlace(std::function<void()> callback) {
    // The start position is shared because `handleTouch()` calls a copy of the callback: a
    // position held by value would be written in that copy and lost before `Ended`. A widget
    // carried by (12, 15), about 19.2, still clicks; one carried by (12, 16), exactly 20, does
    // not.
    setTouchCallback([this, callback = std::move(callback), downPos = std::make_shared<Vec2>()](TouchPhase phase) {
        if (phase == TouchPhase::Began) *downPos = worldPosition();
        if (phase == TouchPhase::Ended && (worldPosition() - *downPos).length() < TapTolerance) callback();
    });
}

bool Widget::claimsTouch(Vec2 location) const {
    return options_.touchEnabled ? containsWorldPoint(location) : Node::claimsTouch(location);
}

void Widget::handleTouch(const Touch& touch) {
    Node::handleTouch(touch);

    const bool inside = options_.touchEnabled && containsWorldPoint(touch.location);
    const bool pressed = inside && (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved);
    // `pressed_` is already updated when `onPressChanged()` runs. Sliding out releases the widget
    // and sliding back in presses it again.
    if (std::exchange(pressed_, pressed) != pressed) onPressChanged();

    const bool missed = touch.phase == TouchPhase::Ended && !inside;
    // The copy keeps the function alive if it replaces the widget's callback.
    if (const auto callback = callback_) callback(missed ? TouchPhase::Cancelled : touch.phase);
}

void Widget::visit(const Canvas& parentCanvas) const {
    constexpr float PressedScale = 0.93F;
    if (!pressed_ || !options_.shrinks) return Node::visit(parentCanvas);
    const Vec2 centre = boundingBox().centre();
    Node::visit(parentCanvas.transformed(Transform::placing(centre, centre, PressedScale)));
}

} // namespace engine
