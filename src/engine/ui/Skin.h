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
        Cover,   ///< filling the box, keeping its shape, cropped evenly
        Stretch,
    };

    /// `image` is a name as `loadImage` takes it; empty for none.
    void setImage(const std::string& image);
    const std::string& image() const { return image_; }
    Size naturalSize() const { return frame_.size; }

    void setFit(Fit fit) { fit_ = fit; }
    /// Makes it a nine-slice picture with borders of that width and height.
    void setSlice(Size inset) { inset_ = inset; }

    void draw(const Canvas& canvas, const Rect& box) const;

private:
    std::string image_;
    SpriteFrame frame_;
    Fit fit_ = Fit::Contain;
    Size inset_;
};

} // namespace engine
