/*
 * Draws one icon cell from a record. `setData` stores a record that differs and `reset` brings the
 * icon, the badges and the count in line with it. Layers are child nodes remembered in `ui_`, and
 * a redraw reuses or hides them instead of making them anew. The icon's size and place depend on
 * whether there is a count, so a change of `num` needs `resetIcon` as well as `resetNum`. The
 * background and the selection frame stand outside the record.
 */
#include "app/base/GridItem.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "frameworks/ui/TextColor.h"

namespace client {
namespace {

constexpr const char* FallbackIcon = "Default/Sprite.png";
constexpr engine::Vec2 BadgePosition{5, 5};
/// The count sits on a gold-rimmed badge in the cell's lower right corner, inside the cell's gold line, under the icon,
/// which rises to leave it room. The line runs some 9 units in from the edge of a 120-unit cell.
constexpr float CountHeight = 28, CountPadding = 8, CountMarginShare = 10.0F / 120;
// Must keep the order of `Layer`, which starts at 1: `bg` is found at index 0.
constexpr std::array LayerNames{"bg", "icon", "selBox", "lock", "up", "num"};

} // namespace

// The base is initialised before `params_`, so the width and height are read before `params` is
// moved from.
GridItem::GridItem(GridItemParams params) : Panel({params.width, params.height}), params_(std::move(params)) {}

template <class T>
T& GridItem::addLayer(Layer layer, engine::Vec2 position) {
    T& node = addChild(std::make_unique<T>(), static_cast<int>(layer));
    node.setName(LayerNames[static_cast<std::size_t>(layer) - 1]);
    node.setAnchorPoint({0, 0});
    node.setPosition(position);
    ui(layer) = &node;
    return node;
}

// The cast holds only while a layer is asked for with one and the same type: `Label` for the
// count, `Sprite` for the icon and both badges. `position` counts only when the node is made; a
// later call leaves the node where it is.
template <class T>
T& GridItem::showLayer(Layer layer, engine::Vec2 position) {
    T& node = ui(layer) ? static_cast<T&>(*ui(layer)) : addLayer<T>(layer, position);
    node.show();
    return node;
}

// A layer that was never made is skipped, so hiding creates nothing and showing cannot bring up an
// empty one.
void GridItem::setShown(std::initializer_list<Layer> layers, bool shown) {
    for (const Layer layer : layers) {
        if (ui(layer)) ui(layer)->setVisible(shown);
    }
}

engine::Vec2 GridItem::iconBoxOrigin() const {
    return {(params_.width - params_.interWidth) / 2, (params_.height - params_.interHeight) / 2};
}

// `lockRes` is not part of the record, so a new lock picture needs `resetLock`, not the same
// record again.
void GridItem::setData(const GridItemInfo& data) {
    if (data == info_) return;
    info_ = data;
    reset();
}

void GridItem::reset() {
    resetIcon();
    resetLock();
    resetUp();
    resetNum();
}

void GridItem::resetIcon() {
    if (!info_.path) return hideUIs({Layer::icon});
    auto& icon = showLayer<engine::Sprite>(Layer::icon, iconBoxOrigin());
    icon.setImage(engine::textures().find(*info_.path) ? *info_.path : FallbackIcon);
    // With the default sizes and a count, the lift is 10 + 28 - 10 = 28 and the side min(100, 100
    // - 28) = 72. The icon then stands at (24, 38), just above the badge, and still ends at the
    // box's top, 110.
    const float lift = info_.num ? std::max(countMargin() + CountHeight - iconBoxOrigin().y, 0.0F) : 0;
    const float side = std::min(params_.interWidth, params_.interHeight - lift);
    // Set on each redraw, because the lift comes and goes with the count.
    icon.setPosition(iconBoxOrigin() + engine::Vec2{(params_.interWidth - side) / 2, lift});
    if (!icon.contentSize().empty()) icon.setScale(side / icon.contentSize().width);
}

void GridItem::resetLock() {
    // Only the presence of `bind` matters, so a value of 0 shows the lock too. Both badges use
    // `BadgePosition`, hence the upgrade badge displaces the lock.
    if (!info_.bind || info_.up) return hideUIs({Layer::lock});
    showLayer<engine::Sprite>(Layer::lock, BadgePosition).setImage(lockRes);
}

void GridItem::resetUp() {
    if (!info_.up) return hideUIs({Layer::up});
    showLayer<engine::Sprite>(Layer::up, BadgePosition).setImage(params_.upRes);
}

float GridItem::countMargin() const {
    return params_.width * CountMarginShare;
}

void GridItem::resetNum() {
    if (!info_.num) {
        // The badge is not in `ui_`, so `hideUIs` does not reach it.
        if (badge_) badge_->hide();
        return hideUIs({Layer::num});
    }
    constexpr engine::Color Shade{0, 0, 0, 225};
    const float margin = countMargin();
    // Made before the count: both take the order value of `num`, and the badge has to lie behind.
    if (!badge_) {
        auto badge = std::make_unique<engine::Panel>(engine::Size{CountHeight, CountHeight});
        badge->setName("badge");
        badge->skin().setImage("kit/count.png");
        badge->skin().setSlice({CountHeight / 2, 0});
        badge->setAnchorPoint({1, 0});
        badge->setPosition({params_.width - margin, margin});
        badge_ = &addChild(std::move(badge), static_cast<int>(Layer::num));
    }
    auto& count = showLayer<engine::Label>(Layer::num, {params_.width - margin - CountPadding, margin});
    // Anchored at the right, so that a longer number grows to the left.
    count.setAnchorPoint({1, 0});
    count.setStyle({.fontSize = 24, .color = frameworks::TextColor, .shadow = {Shade, {1, -1}}});
    count.setNumber(*info_.num);
    count.setAlign(engine::TextBlock::Align::Right);
    // In a 120-unit cell this is 120 - 2 * (10 + 8) = 84. With its padding the badge is then at
    // most 100 wide and keeps the margin on both sides.
    const float room = params_.width - 2 * (margin + CountPadding);
    // The width is read after the style and the number are set, since it depends on them.
    count.setContentSize({std::min(count.contentSize().width, room), CountHeight});
    badge_->setContentSize({count.contentSize().width + 2 * CountPadding, CountHeight});
    badge_->show();
}

void GridItem::setBackGroud(const std::string& frameName) {
    addLayer<engine::ImageView>(Layer::bg, {}).setImage(frameName);
}

void GridItem::setSelBox(const std::string& frameName) {
    addLayer<engine::ImageView>(Layer::selBox, iconBoxOrigin()).setImage(frameName);
}

void GridItem::setCallback(std::function<void(GridItem&)> callback, bool dragTolerant) {
    setTouchEnabled(true);
    setShrinksWhenPressed(true);
    auto tapped = [this, callback = std::move(callback)] { callback(*this); };
    dragTolerant ? onClickInPlace(std::move(tapped)) : onClick(std::move(tapped));
}

} // namespace client
