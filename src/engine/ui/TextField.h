#pragma once

#include "engine/scene/Input.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextBlock.h"

namespace engine {

/// A line of text that the player edits. A tap gives it the focus; a long text scrolls to keep the caret in view.
class TextField : public Panel, public TextReceiver {
public:
    enum class Event { Began, Changed, Return, Ended };

    explicit TextField(Size size = {});
    TextField(const TextField& other);

    std::string text() const;
    void setText(std::string_view text);
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style);
    void setFontSize(float size);
    /// Shown faintly while there is no text.
    void setPlaceholder(std::string text) { placeholder_.setText(std::move(text)); }
    void setEventCallback(std::function<void(Event)> callback) { eventCallback_ = std::move(callback); }

    void insertText(std::string_view text) override;
    void setComposition(std::string_view text) override;
    void pressKey(EditKey key) override;
    void onFocusChanged(bool focused) override;
    Rect caretBox() const override;

    void handleTouch(const Touch& touch) override;
    std::unique_ptr<Node> clone() const override { return std::make_unique<TextField>(*this); }
    NodeDescription describe() const override;

protected:
    void onResize() override { refresh(); }
    void draw(const Canvas& canvas) const override;

private:
    void refresh();
    void report(Event event) const;
    Rect textBox() const;
    /// Where the character of that index starts, in the text with the composition put in.
    float xOf(std::size_t index) const;
    std::u32string withComposition() const;

    std::u32string text_;
    std::u32string composition_;
    std::size_t caret_ = 0;
    std::size_t firstShown_ = 0;
    TextStyle style_;
    TextBlock shown_;
    TextBlock placeholder_;
    bool focused_ = false;
    double lastEditTime_ = 0;
    std::function<void(Event)> eventCallback_;
};

} // namespace engine
