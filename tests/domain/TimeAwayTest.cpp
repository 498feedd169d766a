/*
 * Covers what a player earns while away and the clocks by which that time is measured.
 * offlineEarnings turns seconds into pay, serverTime and agree judge clock readings, and
 * settleEarning decides how many seconds are still owed. The settlement keeps its state in a
 * PaidTo, whose mark says up to when time has been paid and whose prepaid says how much was paid
 * too early. Each settlement must start from the state that the one before it saved, which the run
 * helper imitates, including saves that were lost.
 */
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
    // Coins come at 100 for each 600 s and round up: 725 s give 120.8, paid as 121. Stamina comes
    // at one point for each 300 s, rounded up when granted but down when shown, so 725 s grant 3
    // and show 2. Exactly 300 s grant nothing, and 301 s grant 2. The total stops at 100, so 98
    // gets only 2. Eight full hours fill the stamina up: from 0 they grant 100, although 28800 /
    // 300 is 96.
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
        // An empty value and 0 are different results: stamina of exactly 100 is granted 0, while
        // 101, already above the limit, is granted nothing at all.
        EXPECT_EQ(paid.stamina, c.granted);
        EXPECT_EQ(paid.report.power, c.shown);
        // Less than a minute is still paid, as the case of 59 s shows, but is not worth a report.
        EXPECT_EQ(paid.worthReporting, c.seconds >= 60);
    }
}

TEST(TimeAway, TheCoinRateGrowsWithTheMapAndIsARangeForAnyMap) {
    EXPECT_EQ(offlineCoinRate(3).low, 80);
    EXPECT_EQ(offlineCoinRate(3).high, 156);
    // The extreme map numbers would overflow in plain int arithmetic, which could leave a low end
    // above the high end.
    for (const int mapid : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        EXPECT_LE(offlineCoinRate(mapid).low, offlineCoinRate(mapid).high);
    }
}

TEST(TimeAway, TheBackendsClockIsTheTenDigitsThatItsReplyBeginsWith) {
    // Whatever follows the tenth digit is ignored, so a reply in milliseconds reads as seconds.
    // The first ten characters must all be digits: the reply with a minus sign is ten characters
    // long and still refused, and so is the one with a space inside.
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
        // The clocks' difference is compared with the time that really passed: 50 s read within
        // 0.5 s is 49.5 off and agrees, while 100 s within 5 s is 95 off and does not.
        bool agree;
    } readings[] = {
        {1'700'000'000, 1'700'000'005, 5, true},  {1'700'000'000, 1'700'000'050, 0.5, true},
        {1'700'000'000, 1'700'000'000, 55, true}, {1'700'000'000, 1'700'000'100, 5, false},
        {1'700'000'000, 1'699'999'000, 5, false}, {1'700'000'000, 1'702'592'000, 5, false},
    };
    for (const auto& r : readings) EXPECT_EQ(agree(r.earlier, r.later, r.apart), r.agree) << r.later - r.earlier;
}

/// Starts of the game, each after some time away on the true clock, settled by a clock that may be wrong; or play,
/// which moves the mark on by the seconds played. A step that a kill cut short leaves the earning as it was.
struct Step {
    std::int64_t away;       ///< true seconds since the step before
    std::int64_t wrong = 0;  ///< how far the clock read is ahead of the true time
    // Time in the game is not time away, so the settlement must leave it unpaid and still move the
    // mark past it.
    std::int64_t played = 0; ///< since the mark last moved, before the clock was read
    // When false, run throws the new state away and counts the pay as 0, as if the game had ended
    // before saving.
    bool kept = true;
    enum Kind { Start, Play } kind = Start;
};

constexpr std::int64_t Minute = 60;
constexpr std::int64_t Hour = 60 * Minute;
constexpr UnixTime Epoch = 1'700'000'000;

/// Each start's pay, in seconds, and the earning's standing after the last step.
std::pair<std::vector<std::int64_t>, PaidTo> run(const std::vector<Step>& steps, std::int64_t unit = 1) {
    PaidTo paid{.mark = Epoch};
    UnixTime truth = Epoch;
    std::vector<std::int64_t> pays;
    for (const Step& step : steps) {
        truth += step.away;
        if (step.kind == Step::Play) {
            // A lost play step moves the true time but not the mark, so the next start pays those
            // seconds as time away.
            if (step.kept) paid.mark += step.away;
            continue;
        }
        truth += step.played;
        // The wrong part is added to the reading only and never to the true time, so it is gone by
        // the next step unless that step has its own.
        const Settled settled = settleEarning(paid, truth + step.wrong, step.played, unit);
        pays.push_back(step.kept ? settled.seconds : 0);
        if (step.kept) paid = settled.next;
    }
    return {pays, paid};
}

// Makes pairs of starts, the first with the clock ahead and the second with it right again, as
// when a player keeps moving the device's clock.
std::vector<Step> loops(int count, std::int64_t ahead, std::int64_t apart) {
    std::vector<Step> steps;
    for (int loop = 0; loop < count; ++loop) {
        steps.push_back({apart, ahead});
        steps.push_back({apart, 0});
    }
    return steps;
}

TEST(TimeAway, NoClockPaysAStretchTwiceAndAClockThatWasWrongPaysAtMostEightHoursEarlyOnce) {
    constexpr std::int64_t Month = 30 * 24 * Hour;
    constexpr std::int64_t Years = 10 * 365 * 24 * Hour;
    // A reading behind the mark pays nothing, moves the mark back and notes the distance as
    // prepaid, at most eight hours; later pay is reduced by it. With the clock two hours ahead,
    // the first start pays 130 minutes, and the second, at 20 minutes, notes 110 as prepaid. The
    // third reads 150, a stretch of 130, and pays the remaining 20.
    const struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::int64_t> pays;
        std::int64_t prepaidAfter;
    } cases[] = {
        {"a right clock", {{Hour}, {10 * Hour}, {5 * Minute}}, {Hour, 8 * Hour, 5 * Minute}, 0},
        {"play before the clock could be read", {{Hour, 0, 30 * Minute}, {Minute, 0, 2 * Hour}}, {Hour, Minute}, 0},
        {"nine hours ahead and back, five times, ten minutes apart",
         loops(5, 9 * Hour, 10 * Minute),
         {8 * Hour, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         8 * Hour},
        {"two hours ahead and back, ten minutes apart",
         loops(3, 2 * Hour, 10 * Minute),
         {2 * Hour + 10 * Minute, 0, 20 * Minute, 0, 20 * Minute, 0},
         110 * Minute},
        {"a month ahead for one start, then right",
         {{Hour, Month}, {Hour}, {8 * Hour}, {Hour}},
         {8 * Hour, 0, 0, Hour},
         0},
        {"ten years behind for one start, then right", {{Hour, -Years}, {Hour}, {Hour}}, {0, 0, Hour}, 0},
        {"an hour behind for one start, then right", {{0, -Hour}, {20 * Minute}}, {0, 20 * Minute}, 0},
        {"an hour behind for two starts, then right", {{Hour, -Hour}, {Hour, -Hour}, {Hour}}, {0, Hour, 2 * Hour}, 0},
        {"a clock read as zero", {{Hour, -Epoch - Hour}, {Hour}}, {0, 0}, 0},
        {"a settlement killed before its save", {{Hour, 0, 0, false}, {Hour}}, {0, 2 * Hour}, 0},
        {"a settlement killed, then the clock ahead",
         {{Hour, 9 * Hour, 0, false}, {Hour, 9 * Hour}, {Hour}},
         {0, 8 * Hour, 0},
         8 * Hour},
        {"play kept, then a kill loses the last minute of it",
         {{Hour}, {30 * Minute, 0, 0, true, Step::Play}, {Minute, 0, 0, false, Step::Play}, {Hour}},
         {Hour, Hour + Minute},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [pays, after] = run(c.steps);
        EXPECT_EQ(pays, c.pays);
        EXPECT_EQ(after.prepaid, c.prepaidAfter);
    }
}

TEST(TimeAway, AttemptsMoveByWholeHoursAndCarryTheRest) {
    // After 40 minutes nothing is paid and the mark stays. At 80 one hour is paid and 20 minutes
    // are carried, which with the next 40 complete the second hour.
    const auto [pays, after] = run({{40 * Minute}, {40 * Minute}, {40 * Minute}, {9 * Hour}}, Hour);
    EXPECT_EQ(pays, (std::vector<std::int64_t>{0, Hour, Hour, 8 * Hour}));
    EXPECT_EQ(after.prepaid, 0);
    // The carried part of an hour counts towards the next.
    const Settled carried = settleEarning({.mark = Epoch}, Epoch + 90 * Minute, 0, Hour);
    EXPECT_EQ(carried.seconds, Hour);
    EXPECT_EQ(carried.next.mark, Epoch + Hour);
}

TEST(TimeAway, ARecordWithoutMarksIsPaidFromItsStampByTheEarlierOfBothClocks) {
    const struct {
        const char* what;
        UnixTime now, deviceNow;
        std::int64_t played, away;
    } cases[] = {
        {"both right", Epoch + Hour, Epoch + Hour, 0, Hour},
        {"the device set nine hours ahead since", Epoch + Hour, Epoch + 10 * Hour, 0, Hour},
        {"the backend ahead", Epoch + 10 * Hour, Epoch + Hour, 0, Hour},
        {"a day away", Epoch + 24 * Hour, Epoch + 24 * Hour, 0, 8 * Hour},
        {"play since the start", Epoch + Hour, Epoch + Hour, 20 * Minute, 40 * Minute},
        {"the device set back since", Epoch + Hour, Epoch - Hour, 0, 0},
    };
    // The away time is the earlier clock minus the stamp and the time played, kept between 0 and
    // eight hours. Taking the earlier one means that a single clock set ahead gains nothing.
    for (const auto& c : cases) EXPECT_EQ(unmarkedAway(Epoch, c.now, c.deviceNow, c.played), c.away) << c.what;
}

TEST(HubClock, EndsAPeriodEvery302TicksOnceTheTimeIsKnown) {
    HubClock clock;
    // Ticks before the time is known must not count towards the period; otherwise the first end
    // below would come before tick 302.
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
