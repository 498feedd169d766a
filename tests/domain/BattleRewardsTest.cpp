/*
 * Pins what towers, paths and gifts pay as plain numbers, so that a changed rate or threshold
 * fails here.
 */
#include "domain/BattleRewards.h"

#include <gtest/gtest.h>

namespace domain {
namespace {

TEST(BattleRewards, TheTowerPaysMoreThanItAnnounces) {
    // The purse grows by 10 and 20 with each ten floors: 9 is still in the first step, and 100 is
    // ten steps up.
    EXPECT_EQ(towerReward(9), (Purse{50, 100}));
    EXPECT_EQ(towerReward(10), (Purse{60, 120}));
    EXPECT_EQ(towerReward(100), (Purse{150, 300}));
    // These fit a rise of only 5 and 10 per twenty floors, so 39 is one step up and 40 is two.
    EXPECT_EQ(towerPreview(19), (Purse{50, 100}));
    EXPECT_EQ(towerPreview(39), (Purse{55, 110}));
    EXPECT_EQ(towerPreview(40), (Purse{60, 120}));
}

TEST(BattleRewards, PathsFollowLevelAndMap) {
    // The rate per level rises as well: 4 x 20 is 80, 5 x 25 is 125 and 12 x 30 is 360.
    for (const auto& [level, exp] : {std::pair{0, 0}, {4, 80}, {5, 125}, {12, 360}}) {
        EXPECT_EQ(pathReward(level, 1).exp, exp);
    }
    EXPECT_EQ(pathReward(1, 30).coin.high, 210);
    EXPECT_EQ(pathReward(1, 30).gold.high, 70);
    for (const auto& [map, level] : {std::pair{1, 0}, {2, 2}, {3, 6}, {30, 60}}) EXPECT_EQ(mapLevel(map), level);
}

TEST(BattleRewards, ThreeGiftsTurnToCoinsBelowTwentyStamina) {
    for (int roll = GiftRolls.low; roll <= GiftRolls.high; ++roll) {
        // Stamina of exactly 20 already counts as enough for gold.
        if (roll == 7 || roll >= 11) {
            EXPECT_EQ(giftFor(roll, 19).kind, Gift::Kind::Coin);
            EXPECT_EQ(giftFor(roll, 20).kind, Gift::Kind::Gold);
        } else {
            EXPECT_EQ(giftFor(roll, 19).prompt, giftFor(roll, 20).prompt);
        }
    }
}

} // namespace
} // namespace domain
