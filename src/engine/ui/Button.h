#pragma once

#include "engine/ui/ImageView.h"
#include "engine/ui/TextBlock.h"

namespace engine {

/// A picture with a title that takes touches and shows that it is pressed: by its pressed picture, with the title and
/// the children sunk a little, or else by shrinking.
class Button : public ImageView {
public:
    explicit Button(const std::string& image = {}, const std::string& pressedImage = {});

    void setPressedImage(const std::string& image);
    const std::string& title() const { return title_.text(); }
    void setTitle(std::string title) { title_.setText(std::move(title)); }
    void setTitleStyle(const TextStyle& style) { title_.setStyle(style); }
    /// Moves the title from the centre.
    void setTitleOffset(Vec2 offset) { titleOffset_ = offset; }

    std::unique_ptr<Node> clone() const override { return std::make_unique<Button>(*this); }
    NodeDescription describe() const override;

protected:
    void onResize() override;
    void onPressChanged() override;
    void draw(const Canvas& canvas) const override;

private:
    bool isSunk() const { return isPressed() && !pressedImage_.empty(); }

    std::string pressedImage_;
    TextBlock title_;
    Vec2 titleOffset_;
};

} // namespace engine
