/*
 * Paints the background of a rectangle over its whole content size, the fill first and the skin's
 * picture on top of it.
 */
#include "engine/ui/Panel.h"

#include "engine/scene/Canvas.h"

namespace engine {

Panel::Panel(Size size, Color fill) : fill_(fill) {
    if (size != Size{}) setContentSize(size);
}

NodeDescription Panel::describe() const {
    return skin_.image().empty() ? NodeDescription{} : NodeDescription{.image = skin_.image()};
}

void Panel::draw(const Canvas& canvas) const {
    canvas.fill(Rect::of(contentSize()), fill_);
    skin_.draw(canvas, Rect::of(contentSize()));
}

} // namespace engine
