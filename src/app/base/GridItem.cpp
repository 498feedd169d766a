#include "app/base/GridItem.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "frameworks/ui/TextColor.h"

namespace client {
namespace {

constexpr const char* FallbackIcon = "Default/Sprite.png";
constexpr engine::Vec2 BadgePosition{5, 5};
constexpr std::array LayerNames{"bg", "icon", "selBox", "lock", "up", "num"};

} // namespace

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

template <class T>
T& GridItem::showLayer(Layer layer, engine::Vec2 position) {
    T& node = ui(layer) ? static_cast<T&>(*ui(layer)) : addLayer<T>(layer, position);
    node.show();
    return node;
}

void GridItem::setShown(std::initializer_list<Layer> layers, bool shown) {
    for (const Layer layer : layers) {
        if (ui(layer)) ui(layer)->setVisible(shown);
    }
}

engine::Vec2 GridItem::iconBoxOrigin() const {
    return {(params_.width - params_.interWidth) / 2, (params_.height - params_.interHeight) / 2};
}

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
    if (!icon.contentSize().empty()) icon.setScale(params_.interWidth / icon.contentSize().width);
}

void GridItem::resetLock() {
    if (!info_.bind || info_.up) return hideUIs({Layer::lock});
    showLayer<engine::Sprite>(Layer::lock, BadgePosition).setImage(lockRes);
}

void GridItem::resetUp() {
    if (!info_.up) return hideUIs({Layer::up});
    showLayer<engine::Sprite>(Layer::up, BadgePosition).setImage(params_.upRes);
}

void GridItem::resetNum() {
    if (!info_.num) return hideUIs({Layer::num});
    constexpr engine::Color Shade{0, 0, 0, 225};
    constexpr float RightMargin = 20;
    auto& count = showLayer<engine::Label>(Layer::num, {params_.width - RightMargin, 10});
    count.setAnchorPoint({1, 0});
    // The outline keeps the count legible where a bright icon reaches under it.
    count.setStyle({.fontSize = 24, .color = frameworks::TextColor, .outline = {Shade, 2}, .shadow = {Shade, {1, -1}}});
    count.setNumber(*info_.num);
    count.setAlign(engine::TextBlock::Align::Right);
    const float room = params_.width - RightMargin - 4;
    if (count.contentSize().width > room) count.setContentSize({room, count.contentSize().height});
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
