/*
 * Checks how balance changes are read from JSON text and written back. Journal::fromColumn splits
 * one saved column into entry rows, confirmed readings, news and whatever else the column held;
 * Journal::entryFrom turns one row into an entry, or into nothing if it breaks a rule;
 * Journal::textOf writes an entry as a row again. The tests pass text in and compare what comes
 * out, so they need neither a running application nor a backend.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "app/base/Journal.h"

namespace client {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(JournalTest, ALaterGamesListMovesOutOfTheColumnWithEachBalanceAsItsNewestChangeFoundIt) {
    // "leftAt" was the device's time, which may have been set anywhere: it is not read.
    const std::string column =
        R"({"owed":[{"amount":-100,"balance":"gold","before":[5000,0],"goods":[{"count":10,"id":50001,"kind":"items"}],)"
        R"("group":1,"id":1,"leftAt":1700000000,"sent":true,"sentAt":1700000100,"told":"成功购买"},)"
        R"({"amount":20,"balance":"layer_num","id":2,"refusals":2},"spoiled",)"
        R"({"amount":30,"balance":"coin","before":[70,0],"id":4,"sent":true,"watched":true}],)"
        R"("news":[{"text":"2笔已到账","moved":{"coin":300}}],"paidTo":{"exp":1700000000},"test1":1})";
    const auto moved = Journal::fromColumn(column);
    ASSERT_TRUE(moved);
    // "owed" and "news" have been taken out; keys that the move does not deal with stay in the
    // column.
    EXPECT_EQ(moved->rest, R"({"paidTo":{"exp":1700000000},"test1":1})");
    ASSERT_EQ(moved->entries.size(), 4U);
    // Ids 1, 2 and 4 are in use, so this one becomes 5. It keeps its place in the list, and its
    // text keeps the quotes because it is raw JSON.
    EXPECT_EQ(moved->entries[2], (std::pair<std::int64_t, std::string>{5, R"("spoiled")"}))
        << "one that cannot be read is moved as written, numbered past the others";
    // The reading is the first number of "before" in the entry for that balance; the column calls
    // Diamonds "gold".
    EXPECT_EQ(moved->confirmed.at(Balance::Diamonds).reading, Reading{5000});
    EXPECT_EQ(moved->confirmed.at(Balance::Coin).reading, Reading{70});
    ASSERT_EQ(moved->news.size(), 1U);
    EXPECT_EQ(Journal::newsFrom(moved->news[0])->moved.at(Balance::Coin), 300);

    const auto price = Journal::entryFrom(moved->entries[0].second);
    ASSERT_TRUE(price);
    ASSERT_EQ(price->sends.size(), 1U);
    EXPECT_EQ(price->sends[0].sentAt, 1'700'000'100);
    EXPECT_FALSE(price->given);
    const auto floor = Journal::entryFrom(moved->entries[1].second);
    EXPECT_EQ(floor->group, 2) << "a group of its own";
    EXPECT_EQ(floor->refusals, 2);
    EXPECT_THAT(floor->sends, IsEmpty());
    // Something owed that was judged not made was sent again under another entry: should it land, it is taken back.
    EXPECT_TRUE(Journal::entryFrom(moved->entries[3].second)->given);

    // Written as a row and read back, an entry is as it was.
    const auto again = Journal::entryFrom(Journal::textOf(*price));
    ASSERT_TRUE(again);
    // Comparing texts catches a field that is written but not read back. A field that textOf
    // leaves out would go unnoticed here.
    EXPECT_EQ(Journal::textOf(*again), Journal::textOf(*price));
    EXPECT_FALSE(Journal::fromColumn(R"({"paidTo":{}})")) << "nothing to move";
}

TEST(JournalTest, AnEntryThatCannotBeRealIsKeptAsWrittenAndTakenUpByNothing) {
    // % and # mark where the count and the id go; neither sign occurs elsewhere in the text, so
    // the first find hits the right place.
    const std::string items = R"({"amount":-100,"balance":"gold","goods":[{"count":%,"id":#,"kind":"items"}],"id":1})";
    const auto withItems = [&items](const std::string& count, const std::string& id) {
        std::string entry = items;
        entry.replace(entry.find('%'), 1, count);
        entry.replace(entry.find('#'), 1, id);
        return entry;
    };
    // The first test reads an entry with 10 of item 50001, so in the withItems cases the changed
    // number alone causes the refusal. The huge amount is 2^62, which still fits 64 bits: it is
    // refused for its size, not because it cannot be parsed.
    const std::string cases[] = {
        withItems("10", "-5"),                                               // no such item
        withItems("10", "99999"),                                            // no such item
        withItems("2147483647", "50001"),                                    // past the bag's limits
        withItems("0", "50001"),                                             // nothing
        R"({"amount":4611686018427387904,"balance":"coin","id":1})",         // more than a balance holds
        R"({"amount":0,"balance":"coin","id":1})",                           // no change
        R"({"amount":5,"balance":"coin","goods":[{"kind":"live"}],"id":1})", // a grant that buys something
        R"({"amount":-1,"balance":"coin","goods":[{"count":1,"id":7,"kind":"level"}],"id":1})", // no such level
        R"({"amount":"500","balance":"coin","id":1})",                                          // not a number
        R"({"amount":5,"balance":"rubies","id":1})",                                            // no such balance
        R"({"amount":5,"balance":"coin","id":0})",                                              // no id
        R"([5])",
    };
    for (const std::string& entry : cases) {
        SCOPED_TRACE(entry);
        EXPECT_FALSE(Journal::entryFrom(entry));
    }
}

TEST(JournalTest, AListThatIsNoListIsNeverMoved) {
    // All four are valid JSON, so what decides is that the value is no array. Giving nothing
    // leaves the column to the caller as it was.
    for (const char* owed : {R"({"id":1})", R"("many")", "5", "null"}) {
        SCOPED_TRACE(owed);
        // Doubled braces are fmt's escape for single ones: for "5" the column reads {"owed":5}.
        EXPECT_FALSE(Journal::fromColumn(fmt::format(R"({{"owed":{}}})", owed)));
    }
}

// The entry's first goods must be of the live kind; with others std::get throws and the test
// fails.
goods::Play playOf(const Journal::Entry& entry) {
    return std::get<goods::Live>(entry.goods.at(0)).play;
}

TEST(JournalTest, AWalkOrFightUnderWayIsReadBackAsSuchAndAnEarlierSavesFightAsBefore) {
    // Without a "play" name the entry is still read, with its kind of play Unknown.
    const auto sent = Journal::entryFrom(
        R"({"id":1,"balance":"powerValue","amount":-1,"goods":[{"kind":"live","id":0,"count":0}],"sent":true})");
    ASSERT_TRUE(sent);
    EXPECT_EQ(playOf(*sent), goods::Play::Unknown);
    const auto playing = Journal::entryFrom(
        R"({"id":2,"balance":"boss_times","amount":-1,"goods":[{"kind":"live","id":0,"count":0,"play":"boss"}],)"
        R"("playing":true})");
    ASSERT_TRUE(playing);
    EXPECT_TRUE(playing->playing);
    EXPECT_EQ(playOf(*playing), goods::Play::Boss);
    EXPECT_EQ(playOf(*Journal::entryFrom(Journal::textOf(*playing))), goods::Play::Boss);
    // A name that is present but not recognised refuses the whole entry instead of falling back to
    // Unknown, so its text is not rewritten with the name lost.
    EXPECT_FALSE(Journal::entryFrom(
        R"({"id":3,"balance":"sport_times","amount":-1,"goods":[{"kind":"live","id":0,"count":0,"play":"chess"}]})"))
        << "a play of no known kind is kept as written";
}

} // namespace
} // namespace client
