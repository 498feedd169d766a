#include <gmock/gmock.h>

#include <fmt/format.h>

#include "app/base/Journal.h"

namespace client {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(JournalTest, ReadsWhatEarlierGamesWroteAndWritesItBackWithTheColumnsOtherMembers) {
    // "leftAt" was the device's time, which may have been set anywhere: it is not read.
    const std::string column =
        R"({"owed":[{"amount":-100,"balance":"gold","before":[5000,0],"goods":[{"count":10,"id":50001,"kind":"items"}],)"
        R"("group":1,"id":1,"leftAt":1700000000,"sent":true,"told":"成功购买"},)"
        R"({"amount":20,"balance":"layer_num","id":2,"refusals":2}],"paidTo":{"exp":1700000000},"test1":1})";
    Journal journal = Journal::read(column);
    ASSERT_EQ(journal.entries.size(), 2U);
    const Journal::Entry& price = journal.entries[0];
    EXPECT_EQ(price.change.balance, Balance::Diamonds);
    EXPECT_EQ(price.before, Reading{5000});
    EXPECT_FALSE(price.sentAt);
    EXPECT_EQ(journal.entries[1].group, 2) << "a group of its own";
    EXPECT_EQ(journal.entries[1].refusals, 2);

    journal.entries[0].sentAt = 1'700'000'100;
    journal.entries[0].watched = true;
    journal.news.push_back({"2笔已到账", {{Balance::Coin, 300}}});
    const auto written = journal.writeInto(column);
    ASSERT_TRUE(written);
    EXPECT_THAT(*written, testing::HasSubstr(R"("paidTo":{"exp":1700000000},"test1":1)"));
    const Journal again = Journal::read(*written);
    ASSERT_EQ(again.entries.size(), 2U);
    EXPECT_EQ(again.entries[0].sentAt, 1'700'000'100);
    EXPECT_TRUE(again.entries[0].watched);
    ASSERT_EQ(again.news.size(), 1U);
    EXPECT_EQ(again.news[0].moved.at(Balance::Coin), 300);

    // Once nothing is left, neither member is written.
    Journal done = again;
    done.entries.clear();
    done.news.clear();
    EXPECT_EQ(done.writeInto(*written), R"({"paidTo":{"exp":1700000000},"test1":1})");
}

TEST(JournalTest, AnEntryThatCannotBeRealIsKeptAsWrittenAndTakenUpByNothing) {
    const std::string items = R"({"amount":-100,"balance":"gold","goods":[{"count":%,"id":#,"kind":"items"}],"id":1})";
    const auto withItems = [&items](const std::string& count, const std::string& id) {
        std::string entry = items;
        entry.replace(entry.find('%'), 1, count);
        entry.replace(entry.find('#'), 1, id);
        return entry;
    };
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
        const std::string column = R"({"owed":[)" + entry + "]}";
        Journal journal = Journal::read(column);
        EXPECT_THAT(journal.entries, IsEmpty());
        EXPECT_EQ(journal.writeInto(column), column);
    }
}

TEST(JournalTest, AListThatIsNoListIsNeverWrittenOver) {
    for (const char* owed : {R"({"id":1})", R"("many")", "5", "null"}) {
        SCOPED_TRACE(owed);
        const std::string column = fmt::format(R"({{"owed":{}}})", owed);
        Journal journal = Journal::read(column);
        EXPECT_THAT(journal.entries, IsEmpty());
        journal.entries.push_back({.id = 1, .change = {Balance::Coin, 5}});
        EXPECT_EQ(journal.writeInto(column), std::nullopt);
    }
}

TEST(JournalTest, OfALongListAFewAreTakenUpAndTheRestIsWrittenBackAsItWasRead) {
    std::string list;
    std::string rest; ///< what is not taken up
    for (int id = 1; id <= 10'000; ++id) {
        const std::string entry = fmt::format(R"({{"amount":{},"balance":"coin","id":{}}})", id, id);
        list += (id == 1 ? "" : ",") + entry;
        if (id > static_cast<int>(Journal::TakenUp)) rest += "," + entry;
    }
    const std::string column = R"({"owed":[)" + list + "]}";
    Journal journal = Journal::read(column);
    ASSERT_EQ(journal.entries.size(), Journal::TakenUp);
    EXPECT_EQ(journal.entries.back().id, static_cast<std::int64_t>(Journal::TakenUp));
    EXPECT_EQ(journal.highestId, 10'000) << "a new entry is numbered past those that wait";
    EXPECT_THAT(journal.writeInto(column), testing::Optional(testing::EndsWith(rest + "]}")));

    // The first is crossed out; the next start takes up one more.
    journal.entries.erase(journal.entries.begin());
    const auto written = journal.writeInto(column);
    ASSERT_TRUE(written);
    const Journal next = Journal::read(*written);
    EXPECT_EQ(next.entries.front().id, 2);
    EXPECT_EQ(next.entries.back().id, static_cast<std::int64_t>(Journal::TakenUp) + 1);
    EXPECT_EQ(next.entries.size() + next.waiting.size(), 9'999U);
}

goods::Play playOf(const Journal::Entry& entry) {
    return std::get<goods::Live>(entry.goods.at(0)).play;
}

TEST(JournalTest, AWalkOrFightUnderWayIsReadBackApartAndAnEarlierSavesFightAsBefore) {
    Journal journal = Journal::read(R"({"owed":[
        {"id":1,"balance":"powerValue","amount":-1,"goods":[{"kind":"live","id":0,"count":0}],"sent":true},
        {"id":2,"balance":"boss_times","amount":-1,"goods":[{"kind":"live","id":0,"count":0,"play":"boss"}],
         "playing":true},
        {"id":3,"balance":"sport_times","amount":-1,"goods":[{"kind":"live","id":0,"count":0,"play":"chess"}]}]})");
    ASSERT_EQ(journal.entries.size(), 1U);
    EXPECT_EQ(playOf(journal.entries[0]), goods::Play::Unknown);
    ASSERT_EQ(journal.playing.size(), 1U);
    EXPECT_EQ(playOf(journal.playing[0]), goods::Play::Boss);
    EXPECT_EQ(journal.unreadable.size(), 1U) << "a play of no known kind is kept as written";

    const Journal again = Journal::read(journal.writeInto(R"({"paidTo":{}})").value());
    ASSERT_EQ(again.playing.size(), 1U);
    EXPECT_EQ(again.playing[0].id, 2);
    EXPECT_EQ(playOf(again.playing[0]), goods::Play::Boss);
    EXPECT_EQ(again.entries.size(), 1U);
    EXPECT_EQ(again.unreadable.size(), 1U);
}

} // namespace
} // namespace client
