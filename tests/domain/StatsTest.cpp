/*
 * Pins the hit points, attack and fight value worked out for heroes and monsters. For a hero the
 * fight value is 0.3 of the hit points plus 1.3 of the attack, so a fault in either of the first
 * two numbers moves the third as well.
 */
#include "domain/Stats.h"

#include <gmock/gmock.h>

namespace domain {
namespace {

// Matches the three fields by their order in the struct, so reordering them or adding a fourth
// breaks these tests.
auto Near(double first, double second, double third) {
    using testing::DoubleNear;
    return testing::FieldsAre(DoubleNear(first, 1e-4), DoubleNear(second, 1e-4), DoubleNear(third, 1e-4));
}

TEST(Stats, EquipmentWithoutARowAddsNothing) {
    const HeroValues fresh{.level = 1, .attr_hp = 100, .attr_hurt = 100, .equips = {30001, -7}};
    // The fight value is 0.3 x 255 + 1.3 x 70, which is 167.5. Training makes no difference here
    // because the hero has had none.
    EXPECT_THAT(heroStats(fresh, Training::Counted), Near(255, 70, 167.5));
    EXPECT_THAT(heroStats(fresh, Training::Ignored), Near(255, 70, 167.5));
}

TEST(Stats, LevelStrengtheningTrainingAndEquipmentAllCount) {
    HeroValues hero{.level = 10,
                    .attr_hp = 124,
                    .attr_hurt = 92,
                    .addition_time = 3,
                    .addition_time_hp = 2,
                    .addition_time_hurt = 1,
                    .equips = {10001, 20004}};
    EXPECT_THAT(heroStats(hero, Training::Counted), Near(555.66, 394.4607, 679.4969));
    // Each training adds 0.02 to the aptitude's factor: two of them lift 1.24 to 1.28 for hit
    // points, and one lifts 0.92 to 0.94 for attack.
    EXPECT_THAT(heroStats(hero, Training::Ignored), Near(538.2956, 386.0679, 663.3770));
    ++hero.addition_time;
    // One more strengthening multiplies the stats by 1.05: 555.66 becomes 583.443.
    EXPECT_THAT(heroStats(hero, Training::Counted), Near(583.443, 414.1838, 713.4718));
}

TEST(Stats, MonstersGrowWithTheStage) {
    EXPECT_THAT(monsterStats(0), Near(0, 0, 0));
    EXPECT_THAT(monsterStats(2), Near(300, 20, 348));
}

} // namespace
} // namespace domain
