/*
 * Draws a button's picture and title, and shows a press by a second picture with sunk contents or,
 * without one, by shrinking.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Canvas.h"

namespace engine {
namespace {

constexpr float SinkDepth = 4;
constexpr float TitleMargin = 12;

} // namespace

Button::Button(const std::string& image, const std::string& pressedImage) {
    setTouchEnabled(true);
    setImage(image);
    setPressedImage(pressedImage);
}

void Button::setPressedImage(const std::string& image) {
    pressedImage_ = image;
    loadImage(image); // reports a missing picture now, not at the first press
    setShrinksWhenPressed(image.empty());
}

NodeDescription Button::describe() const {
    NodeDescription description = ImageView::describe();
    if (!title().empty()) description.text = title();
    return description;
}

void Button::onResize() {
    // A button 200 wide leaves 176 for its title.
    title_.setBox({contentSize().width - 2 * TitleMargin, 0});
}

void Button::onPressChanged() {
    setChildOffset({0, isSunk() ? -SinkDepth : 0});
}

void Button::draw(const Canvas& canvas) const {
    const Rect box = Rect::of(contentSize());
    if (isSunk()) {
        // A copy of the skin keeps its other settings and leaves the button's own picture
        // unchanged.
        Skin pressed = skin();
        pressed.setImage(pressedImage_);
        pressed.draw(canvas, box);
    } else {
        ImageView::draw(canvas);
    }
    // The title is no child node, so the offset that sinks the children is added by hand.
    title_.draw(canvas, Rect::around(box.centre() + titleOffset_ + childOffset(), box.size()));
}

} // namespace engine
