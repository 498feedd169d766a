#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Images.h"
#include "engine/scene/Text.h"

namespace engine {

/// One thing to draw: a part of a picture, a line of text or, with neither, a plain rectangle.
struct DrawCommand {
    const Texture* texture = nullptr;
    Rect region;
    std::shared_ptr<const TextLine> text;

    Rect box; ///< on the screen, before it is turned about its centre
    float degrees = 0;
    float scale = 1; ///< of the node that drew it
    Color tint;
    Rect clip;

    /// All that drawing it may touch.
    Rect bounds() const;
    bool operator==(const DrawCommand&) const = default;
};

/// A frame, back to front. Equal lists give equal pictures, so comparing two tells what to draw again.
using DrawList = std::vector<DrawCommand>;

/// What a node draws on, in its own coordinates. Whatever falls outside the clip is dropped here.
class Canvas {
public:
    Canvas(DrawList& list, Rect screen) : list_(&list), clip_(screen) {}

    [[nodiscard]] Canvas transformed(const Transform& transform, Color tint = White) const;
    [[nodiscard]] Canvas clipped(const Rect& box) const;
    bool shows(const Rect& box) const { return !transform_.apply(box).intersection(clip_).empty(); }

    void fill(const Rect& box, Color color) const;
    void image(const SpriteFrame& frame, const Rect& box) const;
    /// Keeps the picture's borders of `inset` at their size and stretches the rest.
    void slicedImage(const SpriteFrame& frame, const Rect& box, Size inset) const;
    void text(std::shared_ptr<const TextLine> line, const Rect& box) const;

private:
    void add(DrawCommand command, const Rect& box) const;

    DrawList* list_;
    Transform transform_;
    Color tint_;
    Rect clip_;
};

/// The part of the screen in which two frames may differ; empty when they are the same.
Rect changedArea(const DrawList& before, const DrawList& after);

/// Cuts away what opaque pictures as wide as the screen hide, such as a whole screen lying under another.
void cullCovered(DrawList& list, Rect screen);

} // namespace engine
