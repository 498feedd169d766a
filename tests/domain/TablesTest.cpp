/*
 * Checks the fixed game tables and the lookups over them. The first test proves that the numbered
 * tables have no gaps, and later tests rely on that when they use the result of a find without
 * looking for null. The lookups differ in how they treat a key that has no row: find and
 * findDragon give null, while levelRow falls back to the nearest row.
 */
#include "domain/Tables.h"

#include <gmock/gmock.h>

#include <limits>

namespace domain {
namespace {

using testing::FieldsAre;

constexpr std::int64_t Huge = std::numeric_limits<std::int64_t>::max();

// Checks a table whose ids run from first to last without a gap. The size is compared too, since
// looking up ids alone would not notice a surplus row elsewhere.
template <class Row>
void expectIds(const Table<Row>& table, int first, int last) {
    EXPECT_EQ(std::ssize(table), last - first + 1);
    for (int id = first; id <= last; ++id) EXPECT_NE(table.find(id), nullptr) << id;
    // An id of first + 2^32 becomes first again when it is cut to 32 bits, so this fails if find
    // narrows its argument. The L suffixes keep the sums in 64 bits and give the list a single
    // element type.
    for (const std::int64_t id : {first - 1L, last + 1L, first + (1L << 32), Huge})
        EXPECT_EQ(table.find(id), nullptr) << id;
}

TEST(Tables, NumberedTablesHaveNoGapsAndNothingBeyond) {
    expectIds(ConfigCommon(), 1, 2);
    expectIds(ConfigDragon(), 1, 30);
    expectIds(ConfigLevelAttr(), 1, 100);
    expectIds(ConfigLevelExp(), 1, 90);
    expectIds(ConfigMap(), 1, 30);
    expectIds(ConfigMonster(), 1, 6);
    expectIds(ConfigTask(), 6000001, 6000033);
    expectIds(TileConfig(), 1, 16);
    // The tower table is the one with gaps: 6 has no row although 25 does.
    EXPECT_EQ(ConfigTower().find(6), nullptr);
    EXPECT_EQ(ConfigTower().find(25)->hp, 500);
}

TEST(Tables, GradeAndOrderNameABeast) {
    // There are six beasts to a grade, so grade 3 and order 2 give (3 - 1) x 6 + 2, which is 14.
    EXPECT_EQ(findDragon(3, 2)->id, 14);
    EXPECT_THAT(*findDragon(5, 6), FieldsAre(30, Grade::SSS, 6, "地狱使者", 200, 210, "dragon/SSS/SSS006.png",
                                             "dragon/SSS/SSS006_head.png"));
    // Both numbers need their own range check. By the sum alone, grade 1 with order 7 would give
    // id 7, the first beast of grade 2, and the huge pair would overflow.
    for (const auto& [type, order] : {std::pair{6L, 1L}, {0, 1}, {1, 7}, {2, 0}, {Huge, Huge}}) {
        EXPECT_EQ(findDragon(type, order), nullptr) << type << ' ' << order;
    }
}

TEST(Tables, AptitudesRiseByTwentyAGradeWithTwoExceptions) {
    for (const DragonRow& kind : ConfigDragon()) {
        const DragonRow& base = *findDragon(1, kind.order);
        // Grade 1 has a step of 0 and is compared with itself; grade 3 lies 40 above it.
        const int step = 20 * (numberOf(kind.type) - 1);
        EXPECT_EQ(kind.attr_hurt, base.attr_hurt + step) << kind.id;
        EXPECT_EQ(kind.attr_hp, base.attr_hp + step + (kind.id == 24 || kind.id == 30 ? 30 : 0)) << kind.id;
    }
}

TEST(Tables, TheBagKnowsShardsPropsAndAllEquipment) {
    EXPECT_EQ(ConfigProp().size(), 28u);
    EXPECT_EQ(ConfigEquip().size(), 12u);
    // A shard's row carries no grade and zeros for its last two numbers. Its grade comes from
    // gradeOfShard instead, which knows only some of the ids.
    EXPECT_THAT(*ConfigProp().find(50004), FieldsAre(50004, "S级妖兽碎片", testing::HasSubstr("45"), "chip/50004.png",
                                                     ItemType::Prop, std::nullopt, 0, 0));
    EXPECT_THAT(*ConfigProp().find(20002),
                FieldsAre(20002, "附魔符", "附魔符", "equip/20002.png", ItemType::Equipment, Grade::SS, 15, 25));
    // Some pieces of equipment are listed among the props only, so a lookup in ConfigEquip has to
    // expect null even for an id that the bag can show.
    EXPECT_EQ(ConfigProp().find(30006)->level, Grade::SSS);
    EXPECT_EQ(ConfigEquip().find(30006), nullptr);
    EXPECT_EQ(gradeOfShard(50006), Grade::SSS);
    EXPECT_EQ(gradeOfShard(50003), std::nullopt);
}

TEST(Tables, LevelsOutsideTheTableUseTheNearestRow) {
    EXPECT_TRUE(std::ranges::is_sorted(ConfigLevelExp(), {}, &LevelExpRow::exp));
    // Both ends are clamped: anything below 1 reads row 1, and 91 reads row 90.
    EXPECT_EQ(levelRow(-Huge).exp, 30);
    EXPECT_EQ(levelRow(0).exp, 30);
    EXPECT_EQ(levelRow(80).exp, 41080700);
    EXPECT_EQ(levelRow(91).exp, 99825675);
}

TEST(Tables, TheExperienceBarRoundsUpAndStaysInRange) {
    EXPECT_EQ(expPercent(3, 0), 0);
    EXPECT_EQ(expPercent(3, 1), 1);
    EXPECT_EQ(expPercent(3, 21), 7); // a double would make this 8
    // Level 0 uses row 1, which asks for 30: 10 of 30 is 33.3 and rounds up to 34.
    EXPECT_EQ(expPercent(0, 10), 34);
    // Multiplying this value by 100 would overflow 64 bits, so it has to be limited before the
    // percentage is taken.
    EXPECT_EQ(expPercent(90, Huge), 100);
    EXPECT_EQ(expPercent(1, -Huge), 0);
}

TEST(Tables, GeneratedRowsFollowTheirPlace) {
    EXPECT_THAT(*ConfigLevelAttr().find(100), FieldsAre(100, 100, 311, 109));
    EXPECT_EQ(ConfigTask().find(6000033)->reward, "10000_1001_350,10000_1002_170000");
    // The level in a task's name does not always equal its place: row 12 says 12, but row 13
    // already says 40.
    EXPECT_THAT(ConfigTask().find(6000012)->name, testing::HasSubstr("12级"));
    EXPECT_THAT(ConfigTask().find(6000013)->name, testing::HasSubstr("40级"));
}

} // namespace
} // namespace domain
