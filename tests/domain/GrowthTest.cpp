/*
 * Checks what it costs to raise a hero and what a training brings. The cost tables sit on both
 * sides of each threshold and include levels below the first, which must give a usable price. The
 * training tests go through the same stats that StatsTest pins, so a change to those formulas
 * shows up in both.
 */
#include "domain/Growth.h"

#include <gtest/gtest.h>

#include <limits>

namespace domain {
namespace {

TEST(Growth, CostsRiseAtTheirThresholds) {
    using Cases = std::initializer_list<std::array<std::int64_t, 2>>;
    // The price goes up by 100 every five levels, counted from level 1: level 89 is in the
    // eighteenth step, hence 1800.
    for (const auto& [level, price] : Cases{{-9, 0}, {0, 0}, {1, 100}, {5, 100}, {6, 200}, {89, 1800}}) {
        EXPECT_EQ(levelUpPrice(level), price) << level;
    }
    // The first training costs 5 potions, and after that the price rises with every second one.
    for (const auto& [trainings, potions] : Cases{{-9, 5}, {0, 5}, {1, 10}, {2, 10}, {3, 15}, {6, 20}}) {
        EXPECT_EQ(trainingCost(trainings), potions) << trainings;
    }
    // Stones rise by 8 every two levels, so level 7 has three steps: 20 + 24 is 44.
    for (const auto& [level, stones] : Cases{{-9, 20}, {1, 20}, {2, 28}, {7, 44}, {24, 116}}) {
        EXPECT_EQ(strengthenCost(level).stones, stones) << level;
    }
    // Coins rise by 80 every four levels, half as often as the stones.
    for (const auto& [level, coins] : Cases{{3, 200}, {4, 280}, {12, 440}, {24, 680}}) {
        EXPECT_EQ(strengthenCost(level).coins, coins) << level;
    }
}

TEST(Growth, ATrainingIsTwoPointsOfAptitudeAndOneMoreTrainingAndItsGainCountsWornEquipment) {
    HeroValues hero{.level = 10, .attr_hp = 101, .attr_hurt = 101, .addition_time_hp = 3};
    EXPECT_EQ(trained(hero, HpAptitude).attr_hp, 103);
    EXPECT_EQ(trained(hero, HpAptitude).addition_time_hp, 4);
    EXPECT_EQ(trained(hero, HurtAptitude).addition_time_hurt, 1);
    // Hit points 250 x 1.2 x 0.04 more and attack 50 x 5 x 0.04 more, as the fight value counts them.
    EXPECT_EQ(trainingGain(hero, HpAptitude), 4);
    // An attack point weighs 1.3 in the fight value and a hit point 0.3, so 10 more attack give 13
    // and 12 more hit points give 3.6, shown as 4.
    EXPECT_EQ(trainingGain(hero, HurtAptitude), 13);

    hero.equips = {20005, 0}; // 20% more hit points and 30% more attack
    // The 12 hit points become 14.4, which weigh 4.32 and still show as 4, whereas the attack's 13
    // x 1.3 is 16.9 and shows as 17.
    EXPECT_EQ(trainingGain(hero, HpAptitude), 4);
    EXPECT_EQ(trainingGain(hero, HurtAptitude), 17);
}

TEST(Growth, AnAbsurdStrengthenLevelStillShowsAsANumber) {
    const HeroValues hero{.level = 1, .attr_hp = 100, .attr_hurt = 100, .addition_time = 1'000'000};
    EXPECT_GT(roundUp(heroStats(hero, Training::Counted).current_hp), std::numeric_limits<int>::max());
    EXPECT_EQ(trainingGain(hero, HpAptitude), 0);
}

} // namespace
} // namespace domain
