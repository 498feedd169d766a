#include "domain/TimeAway.h"

#include <gtest/gtest.h>

#include <limits>

namespace domain {
namespace {

TEST(TimeAway, PaysByLevelAndTimeUpToEightHoursAndAHundredStamina) {
    struct Case {
        int level;
        std::int64_t stamina, seconds;
        const char* time;
        std::int64_t exp, coin;
        std::optional<std::int64_t> granted;
        std::int64_t shown;
    };
    const Case cases[] = {
        {12, 40, 725, "12分", 435, 121, 3, 2},     {1, 50, 0, "0分", 0, 0, {}, 0},
        {1, 50, 59, "0分", 3, 10, {}, 0},          {1, 50, 60, "1分", 3, 10, {}, 0},
        {5, 50, 300, "5分", 50, 50, {}, 1},        {4, 50, 301, "5分", 81, 51, 2, 1},
        {0, 98, 900, "15分", 0, 150, 2, 2},        {1, 0, 28799, "479分", 1200, 4800, 96, 95},
        {1, 95, 36000, "8小时", 1200, 4800, 5, 5}, {1, 0, 36000, "8小时", 1200, 4800, 100, 100},
        {1, 100, 900, "15分", 38, 150, 0, 0},      {1, 101, 900, "15分", 38, 150, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s with stamina " << c.stamina);
        const OfflineEarnings paid = offlineEarnings({.level = c.level, .powerValue = c.stamina}, c.seconds, 100);
        EXPECT_EQ(paid.report.time, c.time);
        EXPECT_EQ(paid.report.hp, c.exp);
        EXPECT_EQ(paid.report.coin, c.coin);
        EXPECT_EQ(paid.stamina, c.granted);
        EXPECT_EQ(paid.report.power, c.shown);
        EXPECT_EQ(paid.worthReporting, c.seconds >= 60);
    }
}

TEST(TimeAway, TheCoinRateGrowsWithTheMapAndIsARangeForAnyMap) {
    EXPECT_EQ(offlineCoinRate(3).low, 80);
    EXPECT_EQ(offlineCoinRate(3).high, 156);
    for (const int mapid : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        EXPECT_LE(offlineCoinRate(mapid).low, offlineCoinRate(mapid).high);
    }
}

TEST(TimeAway, TheBackendsClockIsTheTenDigitsThatItsReplyBeginsWith) {
    const std::pair<std::string_view, std::optional<UnixTime>> replies[] = {
        {"1700000000", 1'700'000'000},
        {"1700000000123", 1'700'000'000},
        {"0000000042\n", 42},
        {"170000", std::nullopt},
        {"", std::nullopt},
        {"<html>Bad Gateway</html>", std::nullopt},
        {"17000 0000", std::nullopt},
        {"-170000000", std::nullopt},
        {"1.70000000e9", std::nullopt},
    };
    for (const auto& [reply, time] : replies) EXPECT_EQ(serverTime(reply), time) << reply;
}

TEST(TimeAway, TwoReadingsOfTheClockAgreeWhenTheyDifferByTheTimeBetweenThemGiveOrTakeAMinute) {
    const struct {
        UnixTime earlier, later;
        double apart;
        bool agree;
    } readings[] = {
        {1'700'000'000, 1'700'000'005, 5, true},  {1'700'000'000, 1'700'000'050, 0.5, true},
        {1'700'000'000, 1'700'000'000, 55, true}, {1'700'000'000, 1'700'000'100, 5, false},
        {1'700'000'000, 1'699'999'000, 5, false}, {1'700'000'000, 1'702'592'000, 5, false},
    };
    for (const auto& r : readings) EXPECT_EQ(agree(r.earlier, r.later, r.apart), r.agree) << r.later - r.earlier;
}

TEST(HubClock, EndsAPeriodEvery302TicksOnceTheTimeIsKnown) {
    HubClock clock;
    for (int i = 0; i < 400; ++i) ASSERT_FALSE(clock.tick());

    clock.now_time = 1000;
    std::vector<int> ends;
    for (int tick = 1; tick <= 1000; ++tick) {
        if (clock.tick()) ends.push_back(tick);
    }
    EXPECT_EQ(ends, (std::vector{302, 604, 906}));
    EXPECT_EQ(clock.now_time, 2000);
}

} // namespace
} // namespace domain
