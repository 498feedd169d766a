/*
 * Exercises the free helpers for numbers, text, lists, maps and deep copies on small literal
 * values, mostly at their edges: empty input, surplus elements, positions out of range, null
 * pointers. The tests share no state. Inside a test the order of lines counts, because table_map
 * rewrites its argument in place and later checks read the rewritten values.
 */
#include <gmock/gmock.h>

#include "app/base/common.h"

namespace client::common {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Texts = std::vector<std::string>;
using Scores = std::map<std::string, int>;

TEST(Common, Numbers) {
    // The result is the smallest power of two not below n, and 1 for zero or less. INT_MAX rounds
    // up to 2^31, which no longer fits an int, hence the 64-bit sizes.
    const std::pair<int, std::int64_t> sizes[] = {{-5, 1}, {0, 1}, {1, 1}, {5, 8}, {8, 8}, {INT_MAX, 1LL << 31}};
    for (const auto& [n, size] : sizes) EXPECT_EQ(getPowSize(n), size) << n;

    EXPECT_TRUE(numberIsOdd(-3) && !numberIsEven(-3) && numberIsEven(0));
    EXPECT_TRUE(checkPlayerSexByItemId(3) && !checkPlayerSexByItemId(0) && !checkPlayerSexByItemId(4));
    EXPECT_EQ(stringToInt("0420"), 420);
    EXPECT_EQ(stringToInt("-5"), -25) << "the minus counts as the digit -3";
}

TEST(Common, Texts) {
    EXPECT_EQ(trim(" \t妖 兽\n"), "妖 兽");
    EXPECT_EQ(trim("  "), "");
    // Inserted text is not searched again, so the #v1# inside the first value survives, and a mark
    // without a value stays as written.
    EXPECT_EQ(fill("#v1#和#v1#得#v2#，#v3#", "#v1#狐", 5), "#v1#狐和#v1#狐得5，#v3#");
    EXPECT_EQ(fill("#v1#"), "#v1#");
    EXPECT_EQ(getGsubStr({}, "#v1#"), std::nullopt);
    EXPECT_EQ(checkStringLegal("<a&b#>"), "*a*b**");

    EXPECT_THAT(split("a,b,c", ",", 2), ElementsAre("a", "b"));
    EXPECT_THAT(split("a,b,c", ","), ElementsAre("a", "b", "c"));
    EXPECT_THAT(split("", ","), ElementsAre(""));
    // A part that is no number, or is absent, becomes 0: "2_x" gives {2, 0, 0}.
    EXPECT_THAT(parseItemWithComma("1_50001_20,2_x"), ElementsAre(ItemAmount{1, 50001, 20}, ItemAmount{2, 0, 0}));
    EXPECT_THAT(parseItemWithComma(), IsEmpty());

    Texts parts;
    // A zero part is left out unless the last argument asks for it; a negative one is left out
    // even then.
    for (const int value : {2, 0}) appendTimePart(parts, value, "天");
    for (const int value : {0, -1}) appendTimePart(parts, value, "秒", true);
    EXPECT_THAT(parts, ElementsAre("2天", "0秒"));
}

TEST(Common, ListsCountFromOne) {
    std::vector list{10, 20, 30, 20, 50};
    // The last argument is a length, not an end: from 0 with length 2 covers positions 0 and 1, of
    // which only 1 exists.
    EXPECT_THAT(table_sub(list, 4, 9), ElementsAre(20, 50));
    EXPECT_THAT(table_sub(list, 0, 2), ElementsAre(10));
    EXPECT_THAT(table_tail(list, 2), ElementsAre(50, 20));
    EXPECT_THAT(table_removeFromArray(list, 20), ElementsAre(10, 30, 50));
    EXPECT_EQ(table_arrayIndex(list, 20), 2);
    EXPECT_EQ(table_arrayIndex(list, 7), -1);
    // The result is keyed by the original positions, so the 20 at position 4 keeps its 4.
    EXPECT_THAT(table_filter(list, [](int position, int value) { return position > 2 && value < 30; }),
                ElementsAre(Pair(4, 20)));
    table_map(list, [](int value) { return value / 10; });
    EXPECT_EQ(table_implode(list, "-"), "1-2-3-2-5");
}

TEST(Common, Maps) {
    Scores scores = table_combineNumber(Texts{"a", "b"}, 5, 2);
    // The key "c" has no value to pair with and is dropped.
    EXPECT_EQ(scores, table_combine(Texts{"a", "b", "c"}, std::vector{5, 7}));
    EXPECT_EQ(table_merge(scores, Scores{{"b", 1}, {"c", 1}}, Scores{{"c", 2}}),
              (Scores{{"a", 5}, {"b", 1}, {"c", 2}}));
    EXPECT_THAT(table_flip(scores), ElementsAre(Pair(5, "a"), Pair(7, "b")));
    EXPECT_THAT(table_reflect(scores, [](int v) { return v * 0.5; }), ElementsAre(Pair("a", 2.5), Pair("b", 3.5)));
    table_map(scores, std::negate());
    EXPECT_THAT(table_arrayFilter(scores, [](int v) { return v < -6; }), ElementsAre(-7));
    EXPECT_TRUE(table_hasValue(scores, -5) && table_size_raw(scores) == 2);
    EXPECT_TRUE(table_isEmpty(static_cast<Scores*>(nullptr)) && !table_isEmpty(scores));
    EXPECT_TRUE(table_isSame(std::vector{4}, std::map<int, int>{{1, 4}}) && !table_isSame(scores, Scores{{"a", -5}}));
}

struct Beast {
    virtual ~Beast() = default;
    virtual std::shared_ptr<Beast> clone() const { return std::make_shared<Beast>(*this); }
    void copyParts(DeepCopier& copy) { copy(friends); }

    std::vector<std::shared_ptr<Beast>> friends;
};

struct Fox : Beast {
    // Without this override the inherited clone would slice a Fox down to a Beast.
    std::shared_ptr<Beast> clone() const override { return std::make_shared<Fox>(*this); }
};

TEST(Common, DeepCopyKeepsSharingCyclesAndClasses) {
    const std::shared_ptr<Beast> fox = std::make_shared<Fox>();
    fox->friends = {fox, nullptr};

    const auto copied = deepCopy(std::map<std::shared_ptr<Beast>, std::shared_ptr<Beast>>{{fox, fox}});
    const auto& [key, copy] = *copied.begin();
    EXPECT_NE(copy, fox);
    EXPECT_EQ(key, copy);
    EXPECT_THAT(copy->friends, ElementsAre(copy, nullptr));
    EXPECT_TRUE(dynamic_cast<Fox*>(copy.get()));
    EXPECT_EQ(deepCopy(7), 7);

    // Each fox holds a shared pointer to itself, so neither would be freed unless the cycle is
    // cut.
    fox->friends.clear();
    copy->friends.clear();
}

} // namespace
} // namespace client::common
