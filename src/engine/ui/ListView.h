#pragma once

#include "engine/scene/Input.h"
#include "engine/ui/Panel.h"

namespace engine {

/// A column of items, which are its children, each centred. It clips them, follows a drag and the mouse wheel, flings
/// and bounces. A drag that starts on an item's button scrolls the list and does not press the button.
class ListView : public Panel, public Scrollable {
public:
    explicit ListView(Size size = {});
    ListView(const ListView& other);

    template <class T>
    T& pushBackItem(std::unique_ptr<T> item) {
        placeAtEnd(*item);
        return addChild(std::move(item));
    }
    /// Appends the cells side by side as one item.
    void pushBackRow(std::vector<std::unique_ptr<Node>> cells, float gap);
    /// Also scrolls back to the top.
    void removeAllItems();
    std::size_t itemCount() const { return children().size(); }

    /// The gap between the items that are appended later.
    void setItemsMargin(float margin) { margin_ = margin; }

    /// How far the content is scrolled up.
    float scrollOffset() const { return scroll_; }
    void scrollTo(float offset);
    /// Scrolls as little as makes the whole of that item, or of a piece of one, show.
    void scrollToShow(const Node& piece);
    void scrollByWheel(float notches) override;
    bool isGliding() const override;

    void handleTouch(const Touch& touch) override;
    std::unique_ptr<Node> clone() const override { return std::make_unique<ListView>(*this); }

protected:
    void onResize() override { setScroll(scroll_); }
    void draw(const Canvas& canvas) const override;

private:
    void placeAtEnd(Node& item);
    float maxScroll() const;
    float overshoot() const;
    void setScroll(float offset);
    void drag(const Touch& touch);
    void glide(float dt);

    float margin_ = 0;
    float contentHeight_ = 0;
    float scroll_ = 0;

    bool held_ = false;
    bool dragging_ = false;
    float lastTouchY_ = 0;
    float draggedThisFrame_ = 0;
    float velocity_ = 0;
    Subscription motion_;
};

} // namespace engine
