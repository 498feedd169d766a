/*
 * Builds one page of the shop from the slots that carry its number, and sells them. Each slot
 * fills a card whose picture opens a tip and whose button leads to buy(), which hands the treasury
 * a price and the goods. The page buttons close this page and open its neighbour by name.
 */
#include "app/views/shop/ShopPage.h"

#include "app/App.h"
#include "app/data/ResMng.h"
#include "app/views/TipLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace client {
namespace {

using domain::Currency;
using domain::Goods;
using domain::ShopSlot;

struct Appearance {
    std::string name;
    std::string picture;
};

// Stamina and coins have fixed names and pictures; any other kind is looked up by itemId, which
// must have a row in the prop table.
Appearance appearanceOf(const Goods& goods) {
    if (goods.kind == Goods::Kind::Stamina) return {"体力值", "goods/stamina.png"};
    if (goods.kind == Goods::Kind::Coins) return {"金币", "goods/coins.png"};
    const domain::PropRow& item = *ResMng::ConfigProp().find(goods.itemId);
    return {item.name, item.path};
}

/// What the treasury hands over for a slot.
client::Goods goodsOf(const ShopSlot& slot) {
    if (slot.goods.kind == Goods::Kind::Stamina) return client::goods::Grant{Balance::Stamina, slot.count};
    if (slot.goods.kind == Goods::Kind::Coins) return client::goods::Grant{Balance::Coin, slot.count};
    return client::goods::BagItems{slot.goods.itemId, slot.count};
}

} // namespace

ShopPage::ShopPage(int page, const std::string& resourceFilename) : ModalLayer(resourceFilename), page_(page) {
    bind("bg", {.adapter = true});
    for (const ShopSlot& slot : domain::shopSlots()) {
        if (slot.page == page) initSlot(slot);
    }
    // The first page binds no way back and the last no way on, so turnTo() gets only pages from 1
    // to ShopPages.
    if (page > 1) bind("Button_last", {.func = [this] { onLast(); }});
    if (page < domain::ShopPages) bind("Button_next", {.func = [this] { onNext(); }});
}

void ShopPage::initSlot(const ShopSlot& slot) {
    const std::string card = fmt::format("Image_shop_{}", slot.number);
    // Holds card by reference, so it serves only within this call; the tap handlers run later and
    // therefore copy the slot.
    const auto onCard = [&card](std::function<void()> onTap = {}) {
        return BindingOptions{.root = {card}, .func = std::move(onTap)};
    };
    const auto [name, picture] = appearanceOf(slot.goods);

    bind<engine::Label>("goods", onCard()).setText(name);
    bind<engine::Label>("count", onCard()).setText(fmt::format("×{}", slot.count));
    bind<engine::ImageView>(fmt::format("Image_s{}", slot.number),
                            onCard([slot] { openLayer<TipLayer>(slot.goods.tip); }))
        .setImage(picture);
    bind<engine::ImageView>("currency", onCard())
        .setImage(slot.currency == Currency::Diamonds ? "icon/diamond.png" : "icon/coin.png");
    bind<engine::Button>(fmt::format("btn_{}", slot.number), onCard([this, slot] { buy(slot); }))
        .setTitle(std::to_string(slot.price));
}

void ShopPage::buy(const ShopSlot& slot) const {
    // A refused lock ends the tap here with a message, before the treasury is asked for anything.
    if (!app().clickLock(className()).tryLock()) return Helper::showProText("点击过快");

    const bool forDiamonds = slot.currency == Currency::Diamonds;
    // The price goes in as a negative change: a slot that costs 50 is passed as -50.
    app().treasury.buy({domain::balanceOf(slot.currency), -slot.price}, {goodsOf(slot)},
                       {.shortage = forDiamonds ? "钻石数量不够" : "金币数量不够",
                        .told = fmt::format("成功购买{}{}", slot.count, slot.goods.counted),
                        .askFirst = slot.balance == domain::BalanceFrom::Backend});
}

void ShopPage::turnTo(int page) {
    // The index is the page less one, so page 2 opens ShopLayer2. After onClose() only the
    // parameter and this table are read, no member of the page.
    constexpr std::array<std::string_view, domain::ShopPages> Pages{"ShopLayer", "ShopLayer2", "ShopLayer3"};
    onClose();
    Helper::openLayer(Pages.at(static_cast<std::size_t>(page) - 1));
}

} // namespace client
