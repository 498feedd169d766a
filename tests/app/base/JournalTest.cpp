#include <gtest/gtest.h>

#include "app/base/Journal.h"

namespace client {
namespace {

goods::Play playOf(const Journal::Entry& entry) {
    return std::get<goods::Live>(entry.goods.at(0)).play;
}

TEST(Journal, AWalkOrFightUnderWayIsReadBackApartAndAnEarlierSavesFightAsBefore) {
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
