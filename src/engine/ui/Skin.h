#pragma once

#include <string>

#include "engine/scene/Images.h"

namespace engine {

class Canvas;

/// A picture and the way in which it fills a widget's box.
class Skin {
public:
    enum class Fit {
        Contain, ///< as large as fits, keeping its shape
        Cover,   ///< filling the box, keeping its shape, cropped around the focus
        Stretch,
    };

    /// `image` is a name as `loadImage` takes it; empty for none.
    void setImage(const std::string& image);
    const std::string& image() const { return image_; }
    Size naturalSize() const { return frame_.size; }

    void setFit(Fit fit) { fit_ = fit; }
    /// The point of a covering picture, as fractions of its size, that stays on the same point of the box.
    Vec2 focus() const { return focus_; }
    void setFocus(Vec2 focus) { focus_ = focus; }
    /// Makes it a nine-slice picture with borders of that width and height.
    void setSlice(Size inset) { inset_ = inset; }

    void draw(const Canvas& canvas, const Rect& box) const;

private:
    std::string image_;
    SpriteFrame frame_;
    Fit fit_ = Fit::Contain;
    Vec2 focus_{0.5F, 0.5F};
    Size inset_;
};

} // namespace engine
