#pragma once

#include "engine/scene/Text.h"
#include "engine/ui/Panel.h"
#include "frameworks/ui/TextColor.h"

namespace frameworks {

struct RichTextParams {
    float size = 20;
    std::optional<float> maxWidth; ///< the screen's width by default
    float lineHeight = 21;
    engine::Color color = TextColor;
    bool autoLine = true;
    std::optional<engine::Color> shadowColor4b;
    std::string text;
};

/// A light text widget with coloured runs, picture buttons and line breaks: one label a run, placed one after another.
/// The text starts at x = 0 and its first line is centred on y = 0.
class RichText : public engine::Panel {
public:
    explicit RichText(RichTextParams params = {});

    /// An empty text is ignored.
    void setString(const std::string& text);
    const std::string& getText() const { return text_; }

    /// The width of the widest line.
    float textWidth() const { return textWidth_; }
    /// The number of line breaks taken.
    int lineNum() const { return lineNum_; }

    /// A quick estimate of the width, by which a run is moved to the next line.
    float getTextWidth(std::string_view text) const;

    /// Sets what a press on any widget's button calls.
    static void setImgBtnCallBack(std::function<void()> callback);

    /// The `count` characters from byte `start` on, counting bytes from 0; nothing when the text has fewer.
    static std::optional<std::string_view> getStringWidth(std::string_view text, std::size_t start, std::size_t count);
    /// The bytes from `start` up to `end`, less a character that `end` would cut.
    static std::string_view truncateUTF8String(std::string_view text, std::size_t start, std::size_t end);

    engine::NodeDescription describe() const override { return {.className = "RichText", .text = text_}; }

private:
    void addContent(std::string_view text, engine::Color color);
    void addUnbroken(std::string_view text, engine::Color color);
    void addButton(const std::string& image, const std::string& title);
    void genText(std::string text, engine::Color color);
    /// Puts the node at the pen and moves the pen on.
    void place(engine::Node& node, float drop = 0);
    void newLine();

    RichTextParams params_;
    float maxWidth_;
    engine::TextStyle style_;
    std::string text_;
    float offsetX = 0;
    float offsetY = 0;
    float textWidth_ = 0;
    int lineNum_ = 0;
};

using GUIRichText = RichText;

} // namespace frameworks
