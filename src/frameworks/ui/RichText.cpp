/*
 * Turns marked-up text into labels and buttons, set one after another by a pen, offsetX and
 * offsetY. setString clears the widget, has parseRichText split the text into runs and sends each
 * to addContent or addButton. addContent cuts at line breaks and addUnbroken at the line's width;
 * after the reset, only place and newLine move the pen, so the order of the calls decides the
 * layout.
 */
#include "frameworks/ui/RichText.h"

#include <algorithm>
#include <array>

#include "engine/core/Utf8.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "frameworks/ui/RichTextMarkup.h"

namespace frameworks {
namespace {

constexpr std::string_view LineBreak = "<br />";

/// Characters that the estimate counts alike, each at the mean width of the sample.
struct WidthClass {
    std::u32string_view members;
    std::u32string_view sample;
};

// No character is listed in two classes, so their order does not affect the estimate.
constexpr std::array<WidthClass, 9> WidthClasses{{
    {U"@", U"我"},
    {U"ABCDEFGHIJKLMNOPQRSTUVWXYZ", U"ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {U"abcdefghijklmnopqrstuvwxyz", U"abcdefghijklmnopqrstuvwsyz"},
    {U" !\"", U" "},
    {U"0123456789", U"%"},
    {U"%+,-./", U"8"},
    {U"[\\]^_`", U"["},
    {U"#{|}~", U"~"},
    {U"*", U"*"},
}};

// One callback serves every widget. Buttons fetch it when pressed, so one that is set later also
// reaches buttons made before.
std::function<void()>& buttonCallback() {
    static std::function<void()> callback;
    return callback;
}

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

RichText::RichText(RichTextParams params)
    : params_(std::move(params)),
      maxWidth_(params_.maxWidth.value_or(engine::director().visibleSize().width)),
      style_{.fontSize = params_.size} {
    // Without an offset the shadow is a faint halo, which keeps pale text crisp.
    constexpr engine::Color Faint{255, 255, 255, 50};
    if (params_.shadowColor4b) style_.shadow = {.color = *params_.shadowColor4b * Faint, .blur = 2};
    // Comes last, since genText hands style_ to each label as it makes it.
    setString(params_.text);
}

void RichText::setString(const std::string& text) {
    if (text.empty()) return;
    removeAllChildren();
    offsetX = offsetY = textWidth_ = 0;
    lineNum_ = 0;
    text_ = text;

    std::string markup;
    // A newline becomes the break tag before parsing, so both spellings reach addContent alike,
    // even inside a coloured run.
    for (const char& c : text) markup += c == '\n' ? LineBreak : std::string_view(&c, 1);
    for (const RichTextRun& run : parseRichText(markup)) {
        if (run.type == RichTextRun::Type::Button) {
            addButton(run.content, run.title);
        } else {
            addContent(run.content, run.color.value_or(params_.color));
        }
    }
}

void RichText::addContent(std::string_view text, engine::Color color) {
    for (std::size_t at; (at = text.find(LineBreak)) != text.npos; text.remove_prefix(at + LineBreak.size())) {
        addUnbroken(text.substr(0, at), color);
        newLine();
    }
    addUnbroken(text, color);
}

void RichText::addUnbroken(std::string_view text, engine::Color color) {
    if (text.empty()) return;
    // The estimate decides whether the run starts on a new line. At offsetX 0 a break would only
    // leave an empty line.
    if (params_.autoLine && offsetX > 0 && offsetX + getTextWidth(text) > maxWidth_) newLine();

    const std::u32string characters = engine::utf8::decode(text);
    if (!params_.autoLine || engine::textWidth(characters, style_) <= maxWidth_)
        return genText(std::string(text), color);

    // Wider than a whole line: break between characters.
    std::u32string piece;
    float pen = offsetX;
    for (const char32_t& character : characters) {
        const float width = engine::textWidth({&character, 1}, style_);
        // With maxWidth 100, a pen at 50 and characters 30 wide, the first fits at 80 and the
        // second breaks, as 110 is too far. Testing for a pen above 0 keeps a character wider than
        // the line from leaving an empty line before it.
        if (pen > 0 && pen + width > maxWidth_) {
            // The piece is still empty when the first character does not fit beside the earlier
            // runs; genText passes over that.
            genText(engine::utf8::encode(std::exchange(piece, {})), color);
            newLine();
            pen = 0;
        }
        piece += character;
        pen += width;
    }
    genText(engine::utf8::encode(piece), color);
}

void RichText::genText(std::string text, engine::Color color) {
    if (text.empty()) return;
    style_.color = color;
    place(add<engine::Label>(std::move(text), style_));
}

void RichText::addButton(const std::string& image, const std::string& title) {
    auto& button = add<engine::Button>(image, image);
    button.setTitle(title);
    button.onClick([] {
        // The copy keeps the function alive even if it sets another callback while it runs.
        if (const auto callback = buttonCallback()) callback();
    });
    // A picture moves down as a whole, whether or not autoLine is set.
    if (offsetX + button.contentSize().width > maxWidth_) newLine();
    place(button, 1);
}

void RichText::place(engine::Node& node, float drop) {
    const float width = node.contentSize().width;
    // The pen marks the left edge: at 40, a node 30 wide is put at x = 55 and the pen moves to 70.
    node.setPosition({offsetX + width / 2, offsetY - drop});
    offsetX += width;
    textWidth_ = std::max(textWidth_, offsetX);
}

void RichText::newLine() {
    offsetX = 0;
    offsetY -= params_.lineHeight;
    ++lineNum_;
}

float RichText::getTextWidth(std::string_view text) const {
    std::u32string rest = engine::utf8::decode(text);
    float width = 0;
    for (const WidthClass& kind : WidthClasses) {
        // Counted characters leave rest. Ten digits add ten widths of their sample, ten capitals
        // 10/26 of the alphabet's width.
        const auto count = std::erase_if(rest, [&](char32_t c) { return kind.members.find(c) != kind.members.npos; });
        if (count == 0) continue;
        width +=
            engine::textWidth(kind.sample, style_) * static_cast<float>(count) / static_cast<float>(kind.sample.size());
    }
    // What no class lists counts a quarter of the font size, which is 5 at size 20.
    return width + static_cast<float>(rest.size()) * params_.size / 4;
}

void RichText::setImgBtnCallBack(std::function<void()> callback) {
    buttonCallback() = std::move(callback);
}

std::optional<std::string_view> RichText::getStringWidth(std::string_view text, std::size_t start, std::size_t count) {
    // The end grows by bytes, and a cut inside a character yields the same shorter text again
    // until the character is complete. A start beyond the text gives nothing.
    for (std::size_t end = start; end <= text.size(); ++end) {
        const std::string_view cut = truncateUTF8String(text, start, end);
        if (engine::utf8::length(cut) == count) return cut;
    }
    return std::nullopt;
}

std::string_view RichText::truncateUTF8String(std::string_view text, std::size_t start, std::size_t end) {
    // Steps back to the character's first byte, which leaves the whole character out. At the
    // text's very end there is no byte to test.
    end = std::min(end, text.size());
    while (end > start && end < text.size() && isContinuation(text[end])) --end;
    return start < end ? text.substr(start, end - start) : std::string_view();
}

} // namespace frameworks
