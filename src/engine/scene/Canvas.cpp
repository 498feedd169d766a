/*
 * Turns drawing calls in a node's own coordinates into screen commands, then trims and compares
 * the finished lists. The drawing methods all end in add, which applies the transform, tint and
 * clip that the canvas carries and appends to the one list that copies of a canvas share. Later
 * commands lie in front: cullCovered relies on this by walking the list backwards, changedArea by
 * matching two lists in order.
 */
#include "engine/scene/Canvas.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

/// The four edges that cut a length into its two borders and its middle.
std::array<float, 4> sliceEdges(float start, float length, float border) {
    // A border of more than half the length is cut to half, so the middle shrinks to nothing
    // instead of turning negative: length 10 and border 8 give offsets 0, 5, 5 and 10.
    border = std::min(border, length / 2);
    return {start, start + border, start + length - border, start + length};
}

} // namespace

Rect DrawCommand::bounds() const {
    const float margin = text ? 2 * text->style.overhang() * scale : 0;
    const Rect upright = Rect::around({}, {box.width + margin, box.height + margin});
    return Transform::placing({}, box.centre(), 1, degrees).apply(upright).intersection(clip);
}

Canvas Canvas::transformed(const Transform& transform, Color tint) const {
    Canvas canvas = *this;
    canvas.transform_ = transform_ * transform;
    canvas.tint_ = tint_ * tint;
    return canvas;
}

Canvas Canvas::clipped(const Rect& box) const {
    Canvas canvas = *this;
    // The clip is kept in screen coordinates and can only shrink, so a child cannot draw outside
    // what its ancestors allow.
    canvas.clip_ = transform_.apply(box).intersection(clip_);
    return canvas;
}

void Canvas::fill(const Rect& box, Color color) const {
    add({.tint = color}, box);
}

void Canvas::image(const SpriteFrame& frame, const Rect& box) const {
    if (!frame.texture || frame.size.empty()) return;
    // Measured against the untrimmed size, so a trimmed picture keeps its clear border: a frame
    // 100 wide in a box 200 wide turns an offset of 10 into 20.
    const Vec2 stretch{box.width / frame.size.width, box.height / frame.size.height};
    const Vec2 centre = box.centre() + Vec2{frame.offset.x * stretch.x, frame.offset.y * stretch.y};
    // The width of a rotated region runs along the picture's height, so the two factors change
    // places before the turn by -90 sets it upright.
    const Vec2 along = frame.rotated ? Vec2{stretch.y, stretch.x} : stretch;
    const Size size{frame.region.width * along.x, frame.region.height * along.y};
    transformed(Transform::placing({}, centre, 1, frame.rotated ? -90 : 0))
        .add({.texture = frame.texture, .region = frame.region}, Rect::around({}, size));
}

void Canvas::slicedImage(const SpriteFrame& frame, const Rect& box, Size inset) const {
    if (!frame.texture) return;
    const Rect& whole = frame.region;
    // A picture sliced only sideways is scaled to the box's height, and its ends keep their shape.
    const float endScale = inset.height == 0 ? box.height / whole.height : 1;
    const auto fromX = sliceEdges(whole.x, whole.width, inset.width);
    const auto fromY = sliceEdges(whole.y, whole.height, inset.height);
    const auto toX = sliceEdges(box.x, box.width, inset.width * endScale);
    const auto toY = sliceEdges(box.y, box.height, inset.height);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const Rect region{fromX[column], fromY[row], fromX[column + 1] - fromX[column],
                              fromY[row + 1] - fromY[row]};
            // Texture rows count down from the top while screen y grows upwards, so row 0 goes
            // between toY[2] and toY[3].
            add({.texture = frame.texture, .region = region},
                {toX[column], toY[2 - row], toX[column + 1] - toX[column], toY[3 - row] - toY[2 - row]});
        }
    }
}

void Canvas::text(std::shared_ptr<const TextLine> line, const Rect& box) const {
    add({.text = std::move(line)}, box);
}

void Canvas::add(DrawCommand command, const Rect& box) const {
    command.tint = command.tint * tint_;
    if (command.tint.a == 0 || box.empty() || !shows(box)) return;
    command.scale = transform_.scale();
    // Only the centre and the size are transformed; the turn is stored apart, in degrees, so the
    // box itself stays upright.
    command.box = Rect::around(transform_.apply(box.centre()), box.size() * command.scale);
    command.degrees = transform_.degrees();
    command.clip = clip_;
    list_->push_back(std::move(command));
}

// Matches the commands in order. Whatever finds no partner has come, gone or changed its place among the others.
Rect changedArea(const DrawList& before, const DrawList& after) {
    Rect area;
    auto unmatched = before.begin();
    const auto dropUntil = [&](DrawList::const_iterator end) {
        for (; unmatched != end; ++unmatched) area = area.unionWith(unmatched->bounds());
    };
    for (const DrawCommand& command : after) {
        // The search starts after the last match, so partners never cross. With A B C before and B
        // A C after, B matches and drops the old A, the new A finds no partner, and C matches:
        // only A's two places are redrawn.
        const auto partner = std::find(unmatched, before.end(), command);
        if (partner == before.end()) {
            area = area.unionWith(command.bounds());
        } else {
            dropUntil(partner);
            ++unmatched;
        }
    }
    dropUntil(before.end());
    return area;
}

void cullCovered(DrawList& list, Rect screen) {
    constexpr float Slack = 0.01F;
    Rect open = screen; // the band of the screen that nothing in front covers
    for (auto command = list.rbegin(); command != list.rend(); ++command) {
        // Cut by what lies in front before this command narrows the band itself, or it would hide
        // its own picture.
        command->clip = command->clip.intersection(open);
        const Rect shown = command->box.intersection(command->clip);
        const bool upright = command->degrees == 0;
        // A turned command is judged by its clip alone, as its box is not where its corners are
        // drawn.
        if (upright && shown.empty()) command->clip = {};

        const bool opaque = command->tint.a == 255 && !command->text && (!command->texture || command->texture->opaque);
        // Only full width counts, because what is left open must remain a single rectangle.
        if (!opaque || !upright || shown.empty() || shown.width < open.width - Slack) continue;
        // With a band from 0 to 100, a picture from 60 to 100 leaves 0 to 60, and one from 0 to 30
        // leaves 30 to 100. One from 40 to 60 touches neither end and leaves the band as it is.
        if (shown.top() >= open.top() - Slack) {
            open.height = shown.y - open.y;
        } else if (shown.y <= open.y + Slack) {
            open = {open.x, shown.top(), open.width, open.top() - shown.top()};
        }
    }
    std::erase_if(list, [](const DrawCommand& command) { return command.clip.empty(); });
}

} // namespace engine
