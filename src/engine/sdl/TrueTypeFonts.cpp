/*
 * Measures text and draws it into bitmaps with SDL_ttf. A library object finds fonts by name and
 * keeps one for each file; names that lead nowhere get the default font. Layout uses advances
 * measured once at a large size, while drawing sets the same face to the size on screen, so both
 * go through one method that keeps track of the face's current size. Letters are first drawn as
 * coverage, from which the shadow, glow and outline are derived.
 */
#include "engine/sdl/TrueTypeFonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/core/Coverage.h"
#include "engine/core/FileUtils.h"
#include "engine/sdl/Handles.h"

namespace engine::sdl {
namespace {

using FacePtr = std::unique_ptr<TTF_Font, Destroyer<TTF_CloseFont>>;

/// Widths are measured at this size, so that a layout does not depend on the window's scale.
constexpr int MeasuringSize = 1000;
/// The middle of a Chinese character lies this far above the baseline, at font size 1.
constexpr float IdeographMiddle = 0.36F;
// Caps a line's width in pixels, margins aside, so that a long text at a large scale cannot ask
// for a bitmap of any width.
constexpr float MaxBitmapWidth = 8192;

// Gives null when there is no file or it cannot be opened. Hinting is off because it would bend
// the advances at small sizes away from those measured at the large one.
FacePtr openFace(const std::optional<std::filesystem::path>& file) {
    FacePtr face(file ? TTF_OpenFont(file->string().c_str(), MeasuringSize) : nullptr);
    if (face) TTF_SetFontHinting(face.get(), TTF_HINTING_NONE);
    return face;
}

/// Controls, joiners and variation selectors take no room.
bool isInvisible(char32_t c) {
    return c < U' ' || (c >= 0x7F && c < 0xA0) || (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F);
}

int rounded(float value) {
    return static_cast<int>(std::lround(value));
}

class TrueTypeFont final : public Font {
public:
    explicit TrueTypeFont(FacePtr face) : face_(std::move(face)) {}

    float advance(char32_t character) override {
        if (isInvisible(character)) return 0;
        const auto [known, isNew] = advances_.try_emplace(character);
        if (isNew) {
            int pixels = 0;
            TTF_GlyphMetrics32(faceFor(character, MeasuringSize), character, nullptr, nullptr, nullptr, nullptr,
                               &pixels);
            // Kept for font size 1: 550 pixels at size 1000 become 0.55, which is 11 pixels at
            // size 20.
            known->second = static_cast<float>(pixels) / MeasuringSize;
        }
        return known->second;
    }

    Bitmap rasterize(const TextLine& line, float scale) override {
        const TextStyle& style = line.style;
        // An effect whose colour is fully transparent gets the size 0, which skips its step below.
        const float outline = style.outline.color.a > 0 ? style.outline.size * scale : 0;
        const float glow = style.glow.a > 0 ? TextStyle::GlowSize * scale : 0;
        const Vec2 shadowOffset = style.shadow.offset * scale;
        const float blur = style.shadow.blur * scale;

        const Coverage letters = drawLetters(line, scale);
        // Shadow and glow start from the outlined shape, as the outline would otherwise cover part
        // of them.
        const Coverage shape = outline > 0 ? letters.grown(outline) : letters;
        Bitmap bitmap(letters.width, letters.height);
        // The layers are painted from back to front: shadow, glow, outline, letters. The shadow's
        // vertical offset changes its sign because bitmap rows count downwards.
        if (style.shadow.color.a > 0) {
            shape.blurred(rounded(blur))
                .paint(bitmap, style.shadow.color, rounded(shadowOffset.x), -rounded(shadowOffset.y));
        }
        if (glow > 0) shape.grown(glow / 2).blurred(rounded(glow / 2)).paint(bitmap, style.glow);
        if (outline > 0) shape.paint(bitmap, style.outline.color);
        letters.paint(bitmap, style.color);
        return bitmap;
    }

private:
    /// The face that has the character, set to the size.
    TTF_Font* faceFor(char32_t character, int size) {
        TTF_Font* face = face_.get();
        // When neither face has the character, the main one is still returned.
        if (!TTF_GlyphIsProvided32(face, character)) {
            if (!symbols_) symbols_ = openFace(files().find(FontLibrary::SymbolFont));
            if (symbols_ && TTF_GlyphIsProvided32(symbols_.get(), character)) face = symbols_.get();
        }
        // A face not seen before counts as size 0, so its first use sets the size. Measuring a new
        // character in the middle of a line switches the face to 1000, and the next glyph switches
        // it back.
        if (std::exchange(sizes_[face], size) != size) TTF_SetFontSize(face, size);
        return face;
    }

    /// The letters, with room for their effects on every side.
    Coverage drawLetters(const TextLine& line, float scale) {
        const float em = line.style.fontSize * scale;
        const float width = std::min(textWidth(line.text, line.style) * scale, MaxBitmapWidth);
        const float margin = line.style.overhang() * scale;
        // The added pixel leaves a bitmap of at least one pixel even for an empty text.
        Coverage letters(rounded(width + 2 * margin) + 1, rounded(em * TextStyle::LineHeight + 2 * margin) + 1);

        // This puts the middle of a Chinese character at the middle of the line. With a height of
        // 60 and an em of 40 the baseline is at 30 + 14.4, rounded to row 44.
        const int baseline = rounded(static_cast<float>(letters.height) / 2 + em * IdeographMiddle);
        float pen = (static_cast<float>(letters.width) - width) / 2;
        for (const char32_t character : line.text) {
            if (isInvisible(character) || pen > MaxBitmapWidth) continue;
            // Only the glyph's position is rounded and the pen keeps its fraction, so errors do
            // not add up: three advances of 10.4 end at 31.2, not at 30.
            drawGlyph(letters, character, std::max(rounded(em), 1), rounded(pen), baseline);
            pen += advance(character) * em;
        }
        return letters;
    }

    void drawGlyph(Coverage& letters, char32_t character, int size, int pen, int baseline) {
        TTF_Font* face = faceFor(character, size);
        // The colour does not matter, since only the alpha in each pixel's top byte is read below.
        const SurfacePtr glyph(TTF_RenderGlyph32_Blended(face, character, {255, 255, 255, 255}));
        if (!glyph) return;

        // The surface starts at the pen and the ascent, or further out where the glyph reaches past them.
        int minX = 0, maxY = 0;
        TTF_GlyphMetrics32(face, character, &minX, nullptr, nullptr, &maxY, nullptr);
        // With the pen at 50, a minX of -3 gives 47. A positive minX leaves 50, as the surface
        // already holds that gap.
        const int left = pen + std::min(minX, 0);
        const int top = baseline - std::max(TTF_FontAscent(face), maxY);
        for (int y = 0; y < glyph->h; ++y) {
            const auto* row = static_cast<const Uint32*>(glyph->pixels) + y * (glyph->pitch / 4);
            for (int x = 0; x < glyph->w; ++x) letters.cover(left + x, top + y, static_cast<int>(row[x] >> 24));
        }
    }

    FacePtr face_;
    FacePtr symbols_;
    // The size to which each face was last set. It must match the face's real state, so sizes are
    // changed in `faceFor` alone.
    std::map<TTF_Font*, int> sizes_;
    std::unordered_map<char32_t, float> advances_;
};

class TrueTypeFonts final : public FontLibrary {
public:
    TrueTypeFonts() { require(TTF_Init() == 0, "start the font library"); }
    ~TrueTypeFonts() override {
        // Members outlive the destructor's body, so the fonts are dropped by hand to close their
        // faces before the library shuts down.
        byFile_.clear();
        TTF_Quit();
    }

    Font& get(const std::string& name) override {
        constexpr std::size_t MaxRememberedNames = 64; // markup from outside can name any number
        if (const auto known = byName_.find(name); known != byName_.end()) return *known->second;

        Font* font = open(name);
        if (!font) font = open(DefaultFont);
        if (!font) throw std::runtime_error(std::string("font not found: ") + DefaultFont);
        // This forgets names only. The fonts belong to `byFile_`, so references given out earlier
        // stay valid.
        if (byName_.size() >= MaxRememberedNames) byName_.clear();
        byName_[name] = font;
        return *font;
    }

private:
    Font* open(const std::string& name) {
        const auto file = files().find(name);
        if (!file) return nullptr;
        // The normalised path is the key, so that several names for one file share a font.
        auto& font = byFile_[file->lexically_normal()];
        if (FacePtr face = font ? nullptr : openFace(file)) font = std::make_unique<TrueTypeFont>(std::move(face));
        return font.get();
    }

    std::map<std::filesystem::path, std::unique_ptr<TrueTypeFont>> byFile_;
    std::map<std::string, Font*> byName_;
};

} // namespace

std::unique_ptr<FontLibrary> makeTrueTypeFonts() {
    return std::make_unique<TrueTypeFonts>();
}

} // namespace engine::sdl
