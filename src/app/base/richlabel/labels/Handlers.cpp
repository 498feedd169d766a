/*
 * Makes the nodes for one markup element, with the function that `findHandler` picks by tag name.
 * A `div` becomes one label a character, styled by its attributes on top of the defaults; an `img`
 * becomes at most one sprite. Numbers from the markup are clamped, and unusable values fall back
 * to a default or are reported, so one bad attribute does not stop the rest.
 */
#include "app/base/richlabel/labels/Handlers.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/core/Utf8.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Label.h"

namespace client::labels {
namespace {

using labelparser::Element;

constexpr double MaxPictureScale = 4;

// Clamps while still a double, since a value such as 1e300 does not fit a float.
float bounded(double value, double limit = 1000) {
    return static_cast<float>(std::clamp(value, -limit, limit));
}

float numberOrZero(std::string_view text) {
    return bounded(labelparser::toNumber(text).value_or(0));
}

engine::Color effectColor(std::string_view text) {
    return convertColor(text).value_or(engine::White);
}

// Empty parts are kept, so "a,,b" gives three and an empty text gives one; `partsOf` relies on
// this to count. The parts are views into `text`.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1)) {
        parts.push_back(text.substr(0, at));
    }
    parts.push_back(text);
    return parts;
}

std::vector<std::string> stringToChars(std::string_view text) {
    std::vector<std::string> letters;
    // Goes by code point rather than byte, so a character of several bytes stays whole. The loop
    // variable is a reference because `encode` is given its address as a text of one.
    for (const char32_t& point : engine::utf8::decode(text)) letters.push_back(engine::utf8::encode({&point, 1}));
    return letters;
}

/// The attribute's comma-separated parts; none when it is absent or has not `count` of them.
std::vector<std::string_view> partsOf(const Element& element, const std::string& name, std::size_t count) {
    const labelparser::Attribute* attribute = element.find(name);
    if (!attribute) return {};

    auto parts = split(attribute->text, ',');
    if (parts.size() == count) return parts;
    report("parser <div> property " + name + " error");
    return {};
}

// `style` is a copy of the defaults, and each usable attribute overwrites its own part. An
// unreadable size or font colour leaves the default, while an unreadable effect colour becomes
// white.
engine::TextStyle styleOf(const Element& element, engine::TextStyle style) {
    if (const auto* font = element.find("fontname")) style.fontName = font->text;
    if (const auto size = element.number("fontsize")) style.fontSize = bounded(*size);
    if (const auto* color = element.find("fontcolor")) style.color = convertColor(color->text).value_or(style.color);
    if (const auto parts = partsOf(element, "shadow", 4); !parts.empty()) {
        // The colour stands last in the attribute but first in the style: "2,-2,3,#ff0000" gives
        // red, the offset 2 and -2, then 3.
        style.shadow = {
            effectColor(parts[3]), {numberOrZero(parts[0]), numberOrZero(parts[1])}, numberOrZero(parts[2])};
    }
    if (const auto parts = partsOf(element, "outline", 2); !parts.empty()) {
        style.outline = {effectColor(parts[1]), numberOrZero(parts[0])};
    }
    if (const auto* glow = element.find("glow")) style.glow = effectColor(glow->text);
    return style;
}

std::vector<Piece> label_div(const Element& element, const engine::TextStyle& defaults) {
    std::vector<Piece> pieces;
    if (!element.content) return pieces;

    const engine::TextStyle style = styleOf(element, defaults);
    for (std::string& letter : stringToChars(*element.content)) {
        // A size of 0 or less yields no labels and is reported for each letter.
        if (style.fontSize <= 0) {
            report("<div> - create label failed");
            continue;
        }
        // A newline's node is as high as one line, not two.
        auto label = std::make_unique<engine::Label>(letter == "\n" ? "" : letter, style);
        // The piece keeps "\n" although its label is empty, because `RichLabel::adjustLineBreak_`
        // breaks the line on it.
        pieces.push_back({std::move(label), std::move(letter)});
    }
    return pieces;
}

// Looks the name up among sprite frames and textures first, so an unknown one gives null instead
// of a sprite.
std::unique_ptr<engine::Sprite> getSprite(const std::string& name) {
    const bool exists = engine::spriteFrames().find(name) || engine::textures().find(name);
    return exists ? std::make_unique<engine::Sprite>(name) : nullptr;
}

std::vector<Piece> label_img(const Element& element, const engine::TextStyle&) {
    std::vector<Piece> pieces;
    const auto* source = element.find("src");
    auto sprite = source ? getSprite(source->text) : nullptr;
    // A missing `src` yields no picture silently; only a name that is not found is reported.
    if (source && !sprite) report("<img> - create sprite failde");
    if (!sprite) return pieces;

    if (const auto scale = element.number("scale")) sprite->setScale(bounded(*scale, MaxPictureScale));
    // The remainder comes first, so 725 degrees turn into 5 instead of being clamped to 1000.
    if (const auto degrees = element.number("rotate")) sprite->setRotation(bounded(std::fmod(*degrees, 360)));
    // Anything but an unquoted true or false has no flag and leaves the picture visible.
    if (const auto* visible = element.find("visible")) sprite->setVisible(visible->flag.value_or(true));
    pieces.push_back({std::move(sprite)});
    return pieces;
}

} // namespace

// Compares exactly, which suffices because the parser lowers tag names. A null makes
// `RichLabel::makeNodes` give up on the whole text.
Handler findHandler(std::string_view labelname) {
    if (labelname == "div") return label_div;
    return labelname == "img" ? label_img : nullptr;
}

std::optional<engine::Color> convertColor(std::string_view text) {
    constexpr std::size_t Digits = 6;
    // The length test also keeps the subtraction from wrapping around. Taking the end lets
    // "#6a43c3" and "6a43c3" mean the same.
    return text.size() < Digits ? std::nullopt : engine::Color::fromHex(text.substr(text.size() - Digits));
}

void report(std::string_view message) {
    engine::console::print("RichLabel# {}", message);
}

} // namespace client::labels
