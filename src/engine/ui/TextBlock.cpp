/*
 * Breaks a text into lines, shrinks the font until they fit the box, and cuts with an ellipsis
 * what still does not. `layout` does this on demand and keeps the result until `change` sees a new
 * value, so both `size` and `draw` use the same lines.
 */
#include "engine/ui/TextBlock.h"

#include <algorithm>
#include <limits>

#include "engine/core/Utf8.h"
#include "engine/scene/Canvas.h"

namespace engine {
namespace {

constexpr float NoLimit = std::numeric_limits<float>::infinity();
// Absorbs rounding, so that a text still fits a box of exactly its own measured width.
constexpr float Slack = 0.01F;
constexpr std::u32string_view Ellipsis = U"…";

/// How many of the text's first characters fit the width.
std::size_t fittingLength(std::u32string_view text, const TextStyle& style, float width) {
    Font& font = fonts().get(style.fontName);
    std::size_t count = 0;
    while (count < text.size() && (width -= font.advance(text[count]) * style.fontSize) >= -Slack) ++count;
    return count;
}

/// Words and numbers stay whole and keep the character that follows them unless it is a blank, as a grade keeps its
/// "级" and a count its "个"; no line starts with closing punctuation.
bool mayBreakBetween(char32_t before, char32_t after) {
    // The test for ASCII comes first because `isalnum` is defined only for a small range of
    // values.
    const auto inWord = [](char32_t c) { return c < 128 && (std::isalnum(static_cast<int>(c)) || c == '.'); };
    constexpr std::u32string_view Closing = U" ,.!?:;)%，。、！？：；）》”…";
    return !(inWord(before) && after != U' ') && Closing.find(after) == Closing.npos;
}

std::vector<std::u32string> breakLines(std::u32string_view text, const TextStyle& style, float width) {
    std::vector<std::u32string> lines;
    for (bool more = true; more;) {
        const std::u32string_view paragraph = text.substr(0, text.find(U'\n'));
        // Takes at least one character even if none fits, or the loop would not advance. An empty
        // paragraph still gives an empty line.
        std::size_t end = std::min(std::max<std::size_t>(fittingLength(paragraph, style, width), 1), paragraph.size());
        if (end < paragraph.size()) {
            std::size_t tidy = end;
            while (tidy > 0 && !mayBreakBetween(paragraph[tidy - 1], paragraph[tidy])) --tidy;
            // "ab cd" with room for four characters breaks after the blank, into "ab " and "cd".
            // Without any permitted break, the word is cut where the room ends.
            if (tidy > 0) end = tidy;
        }
        lines.emplace_back(paragraph.substr(0, end));
        more = end < text.size();
        // Only a finished paragraph is followed by a newline to skip; a break inside one drops
        // nothing.
        if (more) text.remove_prefix(end == paragraph.size() ? end + 1 : end);
    }
    return lines;
}

} // namespace

const TextBlock::Layout& TextBlock::layout() const {
    if (layout_) return *layout_;

    std::u32string text = utf8::decode(text_);
    if (breakAtBlanks_) std::ranges::replace(text, U' ', U'\n');
    const float width = box_.width > 0 ? box_.width : NoLimit;
    const float height = box_.height > 0 ? box_.height : NoLimit;
    TextStyle style = style_;
    std::vector<std::u32string> lines;
    const auto tooWide = [&](const std::u32string& line) { return fittingLength(line, style, width) < line.size(); };
    const auto tooTall = [&] {
        // A single line never counts as too tall, so the trimming below leaves at least one.
        return lines.size() > 1 && static_cast<float>(lines.size()) * style.fontSize * TextStyle::LineHeight > height;
    };

    // Breaks the lines anew at each size, since smaller characters change where they end. A style
    // that starts at the smallest size or below is not shrunk.
    for (;; style.fontSize -= 1) {
        lines = breakLines(text, style, wrap_ ? width : NoLimit);
        if (style.fontSize <= SmallestFontSize || !(tooTall() || std::ranges::any_of(lines, tooWide))) break;
    }
    if (tooTall()) {
        while (tooTall()) lines.pop_back();
        // This may make the line too wide, in which case the loop below cuts it again.
        lines.back() += Ellipsis;
    }

    Layout& layout = layout_.emplace(Layout{.lineHeight = style.fontSize * TextStyle::LineHeight});
    for (std::u32string& line : lines) {
        if (tooWide(line)) {
            // Reserves the ellipsis's width first, so that the line fits with it.
            line.resize(fittingLength(line, style, width - textWidth(Ellipsis, style)));
            line += Ellipsis;
        }
        const float lineWidth = textWidth(line, style);
        layout.size = {std::max(layout.size.width, lineWidth), layout.size.height + layout.lineHeight};
        layout.lines.emplace_back(std::make_shared<TextLine>(TextLine{std::move(line), style}), lineWidth);
    }
    return layout;
}

void TextBlock::draw(const Canvas& canvas, const Rect& box) const {
    if (text_.empty()) return;
    const Layout& laidOut = layout();
    const float share = align_ == Align::Left ? 0 : align_ == Align::Centre ? 0.5F : 1;
    // Starts at the top of the centred block and steps down, so lines taller than the box stick
    // out equally above and below.
    float y = box.centre().y + laidOut.size.height / 2;
    for (const auto& [line, width] : laidOut.lines) {
        y -= laidOut.lineHeight;
        canvas.text(line, {box.x + (box.width - width) * share, y, width, laidOut.lineHeight});
    }
}

} // namespace engine
