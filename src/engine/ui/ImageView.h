#pragma once

#include "engine/ui/Panel.h"

namespace engine {

/// A picture that can take touches, anchored at its centre. It has the picture's size unless it is given one.
class ImageView : public Panel {
public:
    explicit ImageView(const std::string& image = {}) {
        setAnchorPoint({0.5F, 0.5F});
        setImage(image);
    }

    const std::string& image() const { return skin().image(); }
    /// `image` is a name as `loadImage` takes it; empty for none.
    void setImage(const std::string& image) {
        skin().setImage(image);
        setNaturalSize(skin().naturalSize());
    }

    std::unique_ptr<Node> clone() const override { return std::make_unique<ImageView>(*this); }
};

} // namespace engine
