#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Text.h"

namespace engine {

class Canvas;

/// A text broken into lines, for a widget to draw. The work is done when it is first needed, and kept.
class TextBlock {
public:
    enum class Align { Left, Centre, Right };

    /// Text that is too large for its box shrinks down to this font size, and is then cut with an ellipsis.
    static constexpr float SmallestFontSize = 22;

    const std::string& text() const { return text_; }
    void setText(std::string text) { change(text_, std::move(text)); }
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style) { change(style_, style.bounded()); }
    /// The box to fit into. A width or height of 0 sets no limit.
    void setBox(Size box) { change(box_, box); }
    /// Whether lines break at the box's width. A newline always breaks.
    void setWrap(bool wrap) { change(wrap_, wrap); }
    /// Whether every blank breaks the line as a newline does. Chinese sets points apart with blanks, not words.
    void setBreakAtBlanks(bool breaks) { change(breakAtBlanks_, breaks); }
    void setAlign(Align align) { align_ = align; }

    /// The room that the lines take.
    Size size() const { return layout().size; }

    /// Draws the lines around the middle of `box`.
    void draw(const Canvas& canvas, const Rect& box) const;

private:
    struct Layout {
        std::vector<std::pair<std::shared_ptr<const TextLine>, float>> lines; ///< each with its width
        float lineHeight;
        Size size;
    };

    template <class T>
    void change(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        layout_.reset();
    }
    const Layout& layout() const;

    std::string text_;
    TextStyle style_;
    Size box_;
    bool wrap_ = false;
    bool breakAtBlanks_ = false;
    Align align_ = Align::Centre;
    mutable std::optional<Layout> layout_;
};

} // namespace engine
