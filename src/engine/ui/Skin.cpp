/*
 * Loads a picture and draws it into a box, where a slice comes before any fit.
 */
#include "engine/ui/Skin.h"

#include <algorithm>

#include "engine/scene/Canvas.h"

namespace engine {

void Skin::setImage(const std::string& image) {
    image_ = image;
    frame_ = loadImage(image);
}

void Skin::draw(const Canvas& canvas, const Rect& box) const {
    if (!frame_.texture) return;
    if (inset_ != Size{}) return canvas.slicedImage(frame_, box, inset_);
    if (fit_ == Fit::Stretch) return canvas.image(frame_, box);

    const auto [smaller, larger] = std::minmax({box.width / frame_.size.width, box.height / frame_.size.height});
    if (fit_ == Fit::Contain) return canvas.image(frame_, Rect::around(box.centre(), frame_.size * smaller));

    const Size size = frame_.size * larger;
    // Focus 0 lines up the left or bottom edges. A picture 200 wide in a box of 100 shifts by -100
    // * -0.5 = 50, so both start at 0.
    const Vec2 shift{(box.width - size.width) * (focus_.x - 0.5F), (box.height - size.height) * (focus_.y - 0.5F)};
    canvas.clipped(box).image(frame_, Rect::around(box.centre() + shift, size));
}

} // namespace engine
