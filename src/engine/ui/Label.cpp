/*
 * Keeps a text block and its widget's size in step: the size follows the text, or the text is
 * fitted to a fixed size.
 */
#include "engine/ui/Label.h"

namespace engine {

Label::Label(std::string text, const TextStyle& style) {
    setAnchorPoint({0.5F, 0.5F});
    block_.setStyle(style);
    setText(std::move(text));
}

void Label::setText(std::string text) {
    block_.setText(std::move(text));
    followText();
}

void Label::setStyle(const TextStyle& style) {
    block_.setStyle(style);
    followText();
}

void Label::setTextColor(Color color) {
    TextStyle changed = style();
    changed.color = color;
    setStyle(changed);
}

void Label::followText() {
    if (!hasFixedSize()) setNaturalSize(block_.size());
}

void Label::onResize() {
    // Without a fixed size the size came from the text, so the block gets no box.
    if (hasFixedSize()) block_.setBox(contentSize());
}

void Label::draw(const Canvas& canvas) const {
    block_.draw(canvas, Rect::of(contentSize()));
}

} // namespace engine
