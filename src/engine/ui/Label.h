#pragma once

#include <cstdint>

#include "engine/ui/TextBlock.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A text, anchored at its centre. It is as large as its text unless it is given a size, which the text then fits.
class Label : public Widget {
public:
    explicit Label(std::string text = {}, const TextStyle& style = {});

    const std::string& text() const { return block_.text(); }
    void setText(std::string text);
    void setNumber(std::int64_t number) { setText(std::to_string(number)); }
    const TextStyle& style() const { return block_.style(); }
    void setStyle(const TextStyle& style);
    void setTextColor(Color color);
    void setAlign(TextBlock::Align align) { block_.setAlign(align); }
    void setWrap(bool wrap) { block_.setWrap(wrap); }
    void setBreakAtBlanks(bool breaks) { block_.setBreakAtBlanks(breaks); }
    /// The room that the text takes, which may be less than the label's size.
    Size textSize() const { return block_.size(); }

    std::unique_ptr<Node> clone() const override { return std::make_unique<Label>(*this); }
    NodeDescription describe() const override { return {.text = text()}; }

protected:
    void onResize() override;
    void draw(const Canvas& canvas) const override;

private:
    void followText();

    TextBlock block_;
};

} // namespace engine
