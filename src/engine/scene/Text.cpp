/*
 * Bounds a text style's lengths, tells how far its effects reach, and measures a line's width from
 * its font's advances.
 */
#include "engine/scene/Text.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float MaxFontSize = 200;
constexpr float MaxEffectSize = 16;

float within(float value, float low, float high) {
    // NaN would pass through `std::clamp` unchanged, so it becomes the lower bound.
    return std::isnan(value) ? low : std::clamp(value, low, high);
}

} // namespace

float TextStyle::overhang() const {
    // Of glow and shadow just the farther one counts: size 28, outline 2 and a glow without shadow
    // give 3.5 + 2 + 4 = 9.5.
    return fontSize / 8 + outline.size + std::max(glow.a > 0 ? GlowSize : 0, shadow.offset.length() + shadow.blur);
}

TextStyle TextStyle::bounded() const {
    TextStyle style = *this;
    style.fontSize = within(fontSize, 1, MaxFontSize);
    for (float* size : {&style.outline.size, &style.shadow.blur}) *size = within(*size, 0, MaxEffectSize);
    for (float* offset : {&style.shadow.offset.x, &style.shadow.offset.y}) {
        *offset = within(*offset, -MaxEffectSize, MaxEffectSize);
    }
    return style;
}

float textWidth(std::u32string_view text, const TextStyle& style) {
    Font& font = fonts().get(style.fontName);
    float width = 0;
    for (const char32_t character : text) width += font.advance(character);
    return width * style.fontSize;
}

} // namespace engine
