/*
 * Holds the shop's fixed price list and the bundles for real money, both built at compile time.
 * The goods are defined once, and the slots combine them with an amount and a price, so several
 * slots share one text. Callers get read-only access to these arrays, which live as long as the
 * program.
 */
#include "domain/Shop.h"

#include <array>

#include "domain/Tables.h"

namespace domain {
namespace {

using enum Goods::Kind;

constexpr Goods ShardA{Item, shardOf(Grade::A), "个A级妖兽碎片", "A级妖兽碎片,20个A级妖兽碎片合成一个A级妖兽"};
constexpr Goods ShardAA{Item, shardOf(Grade::AA), "个AA级妖兽碎片", "AA级妖兽碎片，30个AA级妖兽碎片合成一个AA级妖兽"};
constexpr Goods ShardS{Item, shardOf(Grade::S), "个S级妖兽碎片", "S级妖兽碎片，45个S级妖兽碎片合成一个S级妖兽"};
constexpr Goods Stone{Item, item::DemonStone, "个妖石", "妖石,用于强化妖兽的一种珍贵石头"};
constexpr Goods Box{Item, item::MagicBox, "个魔盒", "魔盒,一个魔盒可获得一件魔物"};
constexpr Goods AdvancedBox{Item, item::AdvancedMagicBox, "个高级魔盒", "高级魔盒,一个魔盒可获得一件高级魔物"};
constexpr Goods HpPotion{Item, item::HpPotion, "个血量药剂", "血量药水,永久增强血量资质属性的药水"};
constexpr Goods AttackPotion{Item, item::AttackPotion, "个攻击药剂", "攻击药水,永久增强攻击资质属性的药水"};
constexpr Goods StaminaPoints{Stamina, 0, "点体力值", "体力值，用于冒险使用，5分钟会恢复1点"};
constexpr Goods GoldCoins{Coins, 0, "个金币", "金币"};

// A slot that gives no currency and balance costs diamonds and is checked against the backend's
// balance. Page 3 has no number 3, so look a slot up by page and number, not by its position.
constexpr auto Slots = std::to_array<ShopSlot>({
    {1, 1, ShardA, 10, 100},
    {1, 2, ShardAA, 10, 200},
    {1, 3, ShardS, 10, 600},
    {1, 4, Stone, 10, 100},
    {1, 5, Stone, 50, 500},
    {1, 6, Stone, 100, 1000, Currency::Diamonds, BalanceFrom::Cache},
    {1, 7, Box, 1, 200},
    {1, 8, Box, 2, 400},
    {1, 9, Box, 3, 600},

    {2, 1, AdvancedBox, 1, 600},
    {2, 2, AdvancedBox, 2, 1200},
    {2, 3, AdvancedBox, 3, 1800},
    {2, 4, HpPotion, 10, 500},
    {2, 5, HpPotion, 20, 1000},
    {2, 6, HpPotion, 10, 5000, Currency::Coin},
    {2, 7, AttackPotion, 10, 500},
    {2, 8, AttackPotion, 20, 1000},
    {2, 9, AttackPotion, 10, 5000, Currency::Coin},

    {3, 1, StaminaPoints, 10, 5000, Currency::Coin},
    {3, 2, StaminaPoints, 10, 500},
    {3, 4, GoldCoins, 1000, 100},
    {3, 5, GoldCoins, 2000, 200},
    {3, 6, GoldCoins, 3000, 300},
});

constexpr std::array<PurchasePack, PurchasePacks> Packs{{
    {60, 600, shardOf(Grade::S), 12},
    {300, 3000, shardOf(Grade::S), 60},
    {680, 6800, shardOf(Grade::SS), 30},
    {1280, 12800, shardOf(Grade::SSS), 12},
    {3280, 32800, shardOf(Grade::SSS), 32},
    {6480, 64800, shardOf(Grade::SSS), 64},
}};

} // namespace

std::span<const ShopSlot> shopSlots() {
    return Slots;
}

const PurchasePack& purchasePack(int number) {
    // The cast comes before the subtraction: 0 wraps to the largest size_t, so at() throws for 0
    // and for negative numbers just as it does for 7.
    return Packs.at(static_cast<std::size_t>(number) - 1);
}

} // namespace domain
