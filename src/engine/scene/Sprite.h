#pragma once

#include "engine/scene/Action.h"
#include "engine/scene/Images.h"
#include "engine/scene/Node.h"

namespace engine {

/// A picture at its own size, anchored at its centre.
class Sprite : public Node {
public:
    /// `image` is a name as `loadImage` takes it; without one the sprite is empty.
    explicit Sprite(const std::string& image = {});

    void setImage(const std::string& image);
    void setSpriteFrame(const SpriteFrame& frame);
    const SpriteFrame& spriteFrame() const { return frame_; }

    std::unique_ptr<Node> clone() const override { return std::make_unique<Sprite>(*this); }
    NodeDescription describe() const override;

protected:
    void draw(const Canvas& canvas) const override;

private:
    std::string image_;
    SpriteFrame frame_;
};

namespace action {

/// Shows the animation's frames in turn. It runs on a `Sprite` only.
Action animate(FrameAnimation animation);

} // namespace action
} // namespace engine
