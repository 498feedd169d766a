#pragma once

#include <string>

#include "engine/core/Bitmap.h"

namespace engine {

struct TextLine;

/// A typeface.
class Font {
public:
    virtual ~Font() = default;

    /// How far the character moves the pen, at font size 1.
    virtual float advance(char32_t character) = 0;

    /// Draws the line at `scale` pixels a unit. The centre of the bitmap is the centre of the line's box.
    virtual Bitmap rasterize(const TextLine& line, float scale) = 0;
};

class FontLibrary {
public:
    /// Serves every name that is not found.
    static constexpr const char* DefaultFont = "fonts/msyh.ttf";
    /// Serves the characters that a font lacks.
    static constexpr const char* SymbolFont = "fonts/symbols.ttf";

    virtual ~FontLibrary() = default;

    /// The font file of that name in the search paths, else the default one. Throws when that is missing too.
    virtual Font& get(const std::string& name) = 0;
};

/// The running engine's fonts.
FontLibrary& fonts();

/// How text looks. An effect with a clear colour is off.
struct TextStyle {
    /// The height of a line at font size 1.
    static constexpr float LineHeight = 1.25F;
    static constexpr float GlowSize = 4;

    struct Outline {
        Color color = Transparent;
        float size = 0;
        bool operator==(const Outline&) const = default;
    };
    struct Shadow {
        Color color = Transparent;
        Vec2 offset;
        float blur = 0;
        bool operator==(const Shadow&) const = default;
    };

    std::string fontName; ///< empty: the default font
    float fontSize = 28;
    Color color = White;
    Outline outline;
    Shadow shadow;
    Color glow = Transparent;

    /// How far the letters and their effects may reach out of their line's box.
    float overhang() const;

    /// The same with every length cut to what can be drawn in reasonable time and memory.
    TextStyle bounded() const;
    bool operator==(const TextStyle&) const = default;
};

/// One line of text, ready to draw.
struct TextLine {
    std::u32string text;
    TextStyle style;

    bool operator==(const TextLine&) const = default;
};

float textWidth(std::u32string_view text, const TextStyle& style);

} // namespace engine
