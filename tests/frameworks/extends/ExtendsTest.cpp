/*
 * Covers the container helpers and the string splitter with small literal inputs, above all at
 * their edges: positions out of range, empty text, empty separators and separators that have a
 * meaning in regular expressions.
 */
#include <gmock/gmock.h>

#include "frameworks/extends/StringEx.h"
#include "frameworks/extends/TableEx.h"

namespace frameworks {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(TableEx, TreatsListsAndMapsAlike) {
    const std::vector list{'a', 'b', 'c', 'd'};
    const std::map<int, int> map{{1, 10}, {5, 50}};
    // Keys of a list count from 1, while the positions given to sub() below count from 0.
    EXPECT_THAT(table::keys(list), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(table::keys(map), ElementsAre(1, 5));
    EXPECT_THAT(table::values(map), ElementsAre(10, 50));
    EXPECT_TRUE(table::isval(50, map) && !table::isval(5, map) && table::isval('d', list));
    EXPECT_TRUE(table::length(map) == 2 && !table::empty(map));

    // The end is exclusive, so 1 to 3 gives two elements, and a missing end means the end of the
    // list. Positions out of range are clamped: -3 acts as 0 and does not count from the back.
    EXPECT_THAT(table::sub(list, 1, 3), ElementsAre('b', 'c'));
    EXPECT_THAT(table::sub(list, 2), ElementsAre('c', 'd'));
    EXPECT_EQ(table::sub(list, -3, 9), list);
    EXPECT_THAT(table::sub(list, 3, 1), IsEmpty());
}

TEST(StringEx, SplitsAtAPattern) {
    // Empty pieces are kept, even after a last separator, but empty text or an empty separator
    // gives no pieces at all. The separator is a pattern, as the digits show, yet a lone "|" or
    // "(" splits as a plain character.
    const struct {
        std::string text, separator;
        std::vector<std::string> pieces;
    } cases[] = {{"a,,b,", ",", {"a", "", "b", ""}},
                 {"甲、乙", "、", {"甲", "乙"}},
                 {"a1b22c", "[0-9]+", {"a", "b", "c"}},
                 {"a|b", "|", {"a", "b"}},
                 {"a(b", "(", {"a", "b"}},
                 {"a", ",", {"a"}},
                 {"", ",", {}},
                 {"a", "", {}}};
    for (const auto& [text, separator, pieces] : cases) EXPECT_EQ(stringEx::split(text, separator), pieces) << text;
}

} // namespace
} // namespace frameworks
