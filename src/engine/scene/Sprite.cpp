/*
 * Gives a node a picture from a named image or a given frame, takes the node's natural size from
 * that frame, and draws it over the content box. The animation swaps frames by the same path.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>

#include "engine/scene/Canvas.h"

namespace engine {

Sprite::Sprite(const std::string& image) {
    setAnchorPoint({0.5F, 0.5F});
    setImage(image);
}

void Sprite::setImage(const std::string& image) {
    setSpriteFrame(loadImage(image));
    // Set last, because `setSpriteFrame` clears the name.
    image_ = image;
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    image_.clear();
    frame_ = frame;
    setNaturalSize(frame.size);
}

NodeDescription Sprite::describe() const {
    return image_.empty() ? NodeDescription{} : NodeDescription{.image = image_};
}

void Sprite::draw(const Canvas& canvas) const {
    canvas.image(frame_, Rect::of(contentSize()));
}

Action action::animate(FrameAnimation animation) {
    const std::size_t count = animation.frames.size();
    const double seconds = animation.delayPerFrame * static_cast<double>(count);
    return tween(seconds, [count, frames = std::move(animation.frames)](Node& node) {
        return [count, frames, &sprite = dynamic_cast<Sprite&>(node)](float t) {
            const auto reached = static_cast<std::size_t>(t * static_cast<float>(count));
            // With 4 frames, t = 0.5 shows frame 2; t = 1 reaches 4, which the minimum brings back
            // to 3.
            if (count > 0) sprite.setSpriteFrame(frames[std::min(reached, count - 1)]);
        };
    });
}

} // namespace engine
