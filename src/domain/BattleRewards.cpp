/*
 * Works out what fights, the path and gift boxes pay. Nothing here draws at random or keeps state:
 * the caller brings the roll.
 */
#include "domain/BattleRewards.h"

#include <array>

#include "domain/Tables.h"

namespace domain {

// The division drops the remainder, so the pay rises every ten floors: floor 25 gives 70 diamonds
// and 140 coins.
Purse towerReward(std::int64_t newFloor) {
    return {50 + newFloor / 10 * 10, 100 + newFloor / 10 * 20};
}

Purse towerPreview(std::int64_t floor) {
    return {50 + floor / 20 * 5, 100 + floor / 20 * 10};
}

// Maps 1 to 4 need the levels 0, 2, 6 and 8.
int mapLevel(int mapid) {
    return mapid <= 2 ? 2 * (mapid - 1) : 2 * mapid;
}

PathReward pathReward(int level, int mapid) {
    // Both numbers come from the backend, and must not overflow.
    const std::int64_t wideLevel = std::clamp(level, 0, 1'000'000);
    // The cap keeps the doubled number within an `int`.
    const int bonus = 2 * std::clamp(mapid, 0, 1'000'000);
    return {.exp = (20 + 5 * (wideLevel / 5)) * wideLevel, .coin = {80, 150 + bonus}, .gold = {3, 10 + bonus}};
}

const Gift& giftFor(int roll, std::int64_t stamina) {
    using enum Gift::Kind;
    static constexpr Gift Diamonds{Gold, {10, 50}, "获得钻石{}个"};
    static constexpr Gift Coins{Coin, {50, 100}, "获得金币{}个"};
    static constexpr auto Gifts = std::to_array<Gift>({
        Diamonds,
        Coins,
        {Nothing, {}, "破箱子，啥都没有"},
        {Item, {5, 10}, "获得妖石{}个", item::DemonStone},
        {Item, {2, 5}, "获得A级灵妖碎片{}个", shardOf(Grade::A)},
        {Item, {1, 3}, "获得AA级灵妖碎片{}个", shardOf(Grade::AA)},
        Diamonds,
        {Item, {3, 5}, "获得攻击药水{}瓶", item::AttackPotion},
        {Item, {3, 5}, "获得血量药水{}瓶", item::HpPotion},
        {CoinLoss, {10, 10}, "捡个箱子，掉了我{}金币，可恶"},
        Diamonds,
        Diamonds,
    });
    // `at` throws for a roll outside 1 to 12. With less than 20 stamina, rolls 7, 11 and 12 turn
    // into coins, while roll 1 keeps its diamonds.
    const Gift& gift = Gifts.at(static_cast<std::size_t>(roll) - 1);
    return roll > 1 && gift.kind == Gold && stamina < 20 ? Coins : gift;
}

} // namespace domain
