#include <fmt/ranges.h>

#include <numeric>

#include "frameworks/components/JsonReader.h"
#include "server/ServerApp.h"
#include "support/PlayTest.h"

namespace client {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr std::int64_t Minute = 60;
constexpr std::int64_t Hour = 60 * Minute;

/// The time away, as the backend's grants and the hub's report show it. A new player has stamina 80, so three hours
/// restore 20.
class Absence : public support::PlayTest {
protected:
    void comeBackAfter(double seconds) {
        restart(seconds);
        requests.clear();
        prompts();
    }

    void startAnew() {
        if (driver) stop();
        for (const auto& file : std::filesystem::directory_iterator(dataDir.path())) std::filesystem::remove(file);
        startWithPlayer();
    }

    void startWithPlayer() {
        PlayTest::startWithPlayer();
        spendEveryAttempt();
    }

    /// The values of `field` in the requests that have reached that backend path, in order. None while the path is
    /// scripted, as the backend then hears nothing.
    std::vector<double> sent(const std::string& path, std::string_view field) const {
        std::vector<double> values;
        if (scripted.contains(path)) return values;
        for (const std::string& body : sentTo(path)) {
            values.push_back(frameworks::JsonReader::parse(body).value().number(field).value());
        }
        return values;
    }

    /// Each earning's grants, summed, since the requests were last cleared.
    struct Paid {
        double sportHours, bossHours, exp, coin, stamina;
        friend Paid operator+(const Paid& a, const Paid& b) {
            return {a.sportHours + b.sportHours, a.bossHours + b.bossHours, a.exp + b.exp, a.coin + b.coin,
                    a.stamina + b.stamina};
        }
    };
    Paid paid() const {
        const auto sum = [](const std::vector<double>& values) {
            return std::accumulate(values.begin(), values.end(), 0.0);
        };
        return {sum(sent("addsporttimes", "sport_times")), sum(sent("addbosstimes", "boss_times")),
                sum(sent("AddExp", "addExp")), sum(sent("addcoin", "coin")), sum(sent("addpowervalue", "powerValue"))};
    }

    /// Checks that three hours were paid in full.
    /// The attempts are full, so that hours added may be left out.
    static void expectThreeHours(const Paid& paid) {
        EXPECT_LE(paid.sportHours, 3.01);
        EXPECT_LE(paid.bossHours, 3.01);
        EXPECT_GE(paid.exp, 25 * 18); // the least that a level pays for three hours
        EXPECT_GE(paid.coin, 80 * 18);
        EXPECT_LE(paid.coin, 152 * 18 + 10);
        EXPECT_EQ(paid.stamina, 20);
    }

    /// Checks that this start reported and paid one hour.
    void expectAnHour() const {
        EXPECT_THAT(texts("OfflineView/time"), ElementsAre("离线时间:60分"));
        EXPECT_NEAR(paid().sportHours, 1, 0.01);
    }

    /// The expansion column as the file holds it.
    std::string savedExpand() const {
        std::string expand;
        server::DbFile(dataDir.path() / "player.db")
            .run("select PlayerExpand from player", {},
                 [&](const server::DbFile::Values& row) { expand = std::get<std::string>(row.at(0).value()); });
        return expand;
    }

    static std::int64_t shownNumber(std::string_view path) {
        const std::string shown = text(path);
        return std::stoll(shown.substr(shown.find(':') + 1));
    }
};

TEST_F(Absence, EachAbsenceIsPaidOnceAndInFullWhicheverWayTheDeviceClockIsWrong) {
    for (const std::int64_t ahead : {Hour, -Hour}) {
        SCOPED_TRACE(ahead > 0 ? "the device is an hour behind" : "the device is an hour ahead");
        clockAhead = ahead;
        startAnew();
        EXPECT_FALSE(shows("OfflineView"));

        for (int start = 1; start <= 3; ++start) {
            SCOPED_TRACE(start);
            comeBackAfter(Hour);
            wait(6);
            EXPECT_THAT(texts("OfflineView/time"), ElementsAre("离线时间:60分"));
            EXPECT_THAT(sent("addsporttimes", "sport_times"), ElementsAre(testing::DoubleNear(1, 0.01)));
            EXPECT_THAT(sent("addbosstimes", "boss_times"), ElementsAre(testing::DoubleNear(1, 0.01)));
            EXPECT_THAT(sent("AddExp", "addExp"), ElementsAre(shownNumber("OfflineView/hp")));
            EXPECT_THAT(sent("addcoin", "coin"), ElementsAre(shownNumber("OfflineView/coin")));
        }
    }
}

TEST_F(Absence, GrantsThatTheBackendDidNotMakeAreSentUntilItDoesAndNoneTwice) {
    const std::vector<std::string> grants{"addsporttimes", "addbosstimes", "AddExp", "addcoin", "addpowervalue"};
    struct Case {
        std::vector<std::string> lost;
        engine::HttpResponse answer;
        bool restart; ///< the game is closed while they are still owed
    };
    const Case cases[] = {
        {grants, {0}, true},
        {grants, {500, "<html>Internal Server Error</html>"}, false},
        {{"addcoin"}, {0}, true},
        {{"addsporttimes"}, {200, "<html>"}, false},
        {{"addpowervalue"}, {200, R"({"code":0})"}, true},
        {{"AddExp"}, {200, "{}"}, false},
        {{"addcoin"}, {200, R"({"code":""})"}, true},
        {{"addcoin"}, {0, "", true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            fmt::format("{} answered with status {} {}", fmt::join(c.lost, ", "), c.answer.status, c.answer.body));
        startAnew();
        for (const std::string& path : c.lost) scripted[path] = c.answer;
        comeBackAfter(3 * Hour);
        wait(8);
        // A clear no is told as it is.
        const bool refused = c.answer.body == R"({"code":0})";
        EXPECT_THAT(prompts(), Contains(refused ? "服务器暂未发放，稍后会自动补发" : "网络连接失败"));
        // The report waits for every grant.
        EXPECT_FALSE(shows("OfflineView"));
        const Paid first = paid();
        requests.clear();

        // What had no clear answer is sent again once pulls a minute after it left still do not show it.
        scripted.clear();
        if (c.restart) comeBackAfter(0);
        wait(40);
        const Paid second = paid();
        requests.clear();
        comeBackAfter(0);
        wait(40);
        const Paid third = paid();
        expectThreeHours(first + second + third);
    }
}

TEST_F(Absence, TimeInTheGameIsNotTimeAwayButWhatIsStillOwedStaysOwed) {
    startWithPlayer();
    scripted["addcoin"] = {0};
    comeBackAfter(Hour);
    wait(2 * Hour); // in the game, where the stamina comes back by itself

    // A kill would leave the marks as the file has them: at most a minute behind.
    const auto marks = frameworks::JsonReader::parse(savedExpand()).value().object("paidTo");
    for (const std::string_view earning : domain::EarningNames) {
        SCOPED_TRACE(earning);
        EXPECT_GE(marks.integer(earning).value_or(0), app().hubClock.now_time - Minute);
    }

    scripted.clear();
    requests.clear();
    comeBackAfter(0);
    wait(20);
    // Only the moments since the last keeping up count, and the coins of the hour away are paid once.
    EXPECT_THAT(sent("addsporttimes", "sport_times"), IsEmpty());
    const std::vector<double> coins = sent("addcoin", "coin");
    EXPECT_GE(std::accumulate(coins.begin(), coins.end(), 0.0), 80 * 6);
    EXPECT_LE(std::accumulate(coins.begin(), coins.end(), 0.0), 152 * 6 + 10);
}

TEST_F(Absence, ALateOrSpoiledClockStillLeadsToOneFullSettlement) {
    // Each comes into force as the game starts.
    const std::function<void()> troubles[] = {
        [this] { delay("getnowtime", 0, 3); },
        [this] { delay("getnowtime", 6, 0); },
        [this] { scripted["getnowtime"] = {0}; },
        [this] {
            scripted["getnowtime"] = {200, "<html>Bad Gateway</html>"};
        },
        [this] {
            scripted["getnowtime"] = {200, "170000"};
        },
    };
    startWithPlayer();
    for (std::size_t trouble = 0; trouble < std::size(troubles); ++trouble) {
        SCOPED_TRACE(trouble);
        comeBackAfter(Hour);
        troubles[trouble]();
        wait(7);
        scripted.clear();
        delay("getnowtime", 0, 0);
        waitUntil([] { return shows("OfflineView"); }, 15);
        EXPECT_THAT(texts("OfflineView/time"), ElementsAre("离线时间:60分"));
        wait(20);
        EXPECT_THAT(sent("addsporttimes", "sport_times"), ElementsAre(testing::DoubleNear(1, 0.02)));
        EXPECT_THAT(sentTo("addcoin"), SizeIs(1));
    }
}

TEST_F(Absence, AGameClosedDuringTheSettlementPaysTheRestOnceAtTheNextStart) {
    for (const char* held : {"addsporttimes", "addbosstimes", "AddExp", "addcoin", "addpowervalue"}) {
        SCOPED_TRACE(held);
        startAnew();
        comeBackAfter(3 * Hour);
        delay(held, 60, 0);
        wait(8);
        EXPECT_THAT(sentTo(held), IsEmpty());
        const Paid first = paid();

        // The held one may yet reach the backend, so it is sent again only once a pull a minute after it left does
        // not show it.
        comeBackAfter(0);
        wait(70);
        const Paid second = paid();
        expectThreeHours(first + second);
    }
}

TEST_F(Absence, NoClockPaysATimeAwayTwiceAndOneThatWasWrongPaysAtMostEightHoursEarlyOnce) {
    struct Start {
        std::int64_t away;  ///< true time since the game was closed
        std::int64_t ahead; ///< of the backend's clock, for the whole start
        std::int64_t paid;  ///< minutes
    };
    const auto loops = [](int count, std::int64_t ahead, std::int64_t apart, std::vector<std::int64_t> paid) {
        std::vector<Start> starts;
        for (int start = 0; start < 2 * count; ++start) {
            const auto at = static_cast<std::size_t>(start);
            starts.push_back({apart, start % 2 == 0 ? ahead : 0, at < paid.size() ? paid[at] : 0});
        }
        return starts;
    };
    constexpr std::int64_t Month = 30 * 24 * Hour;
    const struct {
        const char* how;
        bool builtIn; ///< the backend's clock is the device's, which the player sets
        std::vector<Start> starts;
    } cases[] = {
        {"nine hours ahead and back, five times, ten minutes apart", true, loops(5, 9 * Hour, 10 * Minute, {480})},
        {"nine hours ahead and back, twenty times, with no time between", true, loops(20, 9 * Hour, 0, {480})},
        {"two hours ahead and back, ten minutes apart", true, loops(3, 2 * Hour, 10 * Minute, {130, 0, 20, 0, 20})},
        {"an outside backend an hour behind for one start, then right 20 minutes later",
         false,
         {{0, -Hour, 0}, {20 * Minute, 0, 20}}},
        {"an outside backend a month ahead for one start, then right an hour later, and an hour away",
         false,
         {{Hour, Month, 480}, {Hour, 0, 0}, {Hour, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        clockAhead = 0;
        startAnew();
        std::int64_t minutes = 0;
        double hours = 0;
        for (std::size_t start = 0; start < c.starts.size(); ++start) {
            SCOPED_TRACE(start);
            const Start& next = c.starts[start];
            if (!c.builtIn) clockAhead = next.ahead;
            comeBackAfter(static_cast<double>(next.away));
            if (c.builtIn) driver->setClockWrong(static_cast<double>(next.ahead));
            wait(8);
            // The report tells what was paid, and a start that pays nothing shows none.
            const Paid got = paid();
            EXPECT_EQ(shows("OfflineView"), next.paid > 0);
            if (next.paid == 0) {
                EXPECT_EQ(got.coin, 0);
            } else {
                EXPECT_EQ(got.coin, shownNumber("OfflineView/coin"));
                EXPECT_GE(got.coin, 80 * (next.paid - 1) / 10);
                EXPECT_LE(got.coin, 152 * (next.paid + 1) / 10 + 1);
            }
            minutes += next.paid;
            hours += got.sportHours;
        }
        // Attempts move by whole hours, so never ahead of the time paid.
        EXPECT_LE(hours, static_cast<double>(minutes) / 60);
        EXPECT_GE(hours, static_cast<double>(minutes) / 60 - 1);
    }
}

TEST_F(Absence, OneReadingOfTheClockPaysNothingTillASecondAgrees) {
    constexpr std::int64_t Day = 24 * Hour;
    const struct {
        const char* how;
        std::vector<std::int64_t> slips; ///< of the first replies, each its own; the rest are true
    } cases[] = {
        {"a year behind, then a day behind", {-365 * Day, -Day}},
        {"a month ahead", {30 * Day}},
        {"a day ahead, then a year behind", {Day, -365 * Day}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        startAnew();
        comeBackAfter(Hour);
        std::size_t readings = 0;
        answering["getnowtime"] = [this, &readings, &c] {
            const std::size_t reading = readings++;
            const auto time = static_cast<std::int64_t>(trueTime()) + (reading < c.slips.size() ? c.slips[reading] : 0);
            return engine::HttpResponse{200, std::to_string(time)};
        };
        wait(20);
        EXPECT_GE(readings, c.slips.size() + 2);
        expectAnHour();

        // Nothing was paid early, so the next hour is paid as well.
        answering.clear();
        comeBackAfter(Hour);
        wait(8);
        expectAnHour();
    }
}

TEST_F(Absence, PlayIsNoTimeAwayWhenTheClockCannotBeRead) {
    const struct {
        const char* how;
        std::string down;
        double played;
    } cases[] = {
        {"the clock's request down for the first half hour of play", "getnowtime", 30 * Minute},
        {"the whole line down during an hour of play, then a new start", "*", Hour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        startAnew();
        comeBackAfter(90);
        scripted[c.down] = {0};
        wait(c.played);
        EXPECT_FALSE(shows("OfflineView"));
        scripted.clear();
        if (c.down == "*") comeBackAfter(0);
        waitUntil([] { return shows("OfflineView"); }, 30);
        EXPECT_THAT(texts("OfflineView/time"), ElementsAre("离线时间:1分"));
        EXPECT_LE(paid().coin, 152 * 2 / 10 + 1);
    }
}

TEST_F(Absence, AMarkThatCannotBeATimeIsReadAsNoneAndOneInTheFutureCountsAsPaidEarly) {
    const struct {
        std::string mark;
        bool paysTheHour; ///< at the start that finds it, and so the next hour
    } cases[] = {
        {"9007199254740993", true}, // 2^53 + 1
        {"-3600", true},
        {"9999999999", false},
        {std::to_string(static_cast<std::int64_t>(now) + 24 * Hour), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        startAnew();
        comeBackAfter(Hour);
        // As a damaged save holds it; the other earnings have no mark, and count from the device's stamp.
        server::sapp().playerDb.localPlayer()->PlayerExpand = fmt::format(R"({{"paidTo":{{"coin":{}}}}})", c.mark);
        wait(8);
        if (c.paysTheHour) {
            EXPECT_EQ(paid().coin, shownNumber("OfflineView/coin"));
            EXPECT_GE(paid().coin, 80 * 6);
            EXPECT_LE(paid().coin, 152 * 6 + 10);
        } else {
            EXPECT_THAT(texts("OfflineView/coin"), ElementsAre("获得金币:0"));
            EXPECT_EQ(paid().coin, 0);
        }
        EXPECT_NEAR(paid().sportHours, 1, 0.01);

        // The mark is a time again. A mark in the future is as a clock that was ahead: the coins of the next hours
        // were paid early.
        EXPECT_NEAR(frameworks::JsonReader::parse(savedExpand()).value().object("paidTo").number("coin").value(),
                    app().hubClock.now_time, Minute);
        comeBackAfter(Hour);
        wait(8);
        EXPECT_THAT(texts("OfflineView/time"), ElementsAre("离线时间:60分"));
        if (c.paysTheHour) {
            EXPECT_GE(paid().coin, 80 * 6);
            EXPECT_LE(paid().coin, 152 * 6 + 10);
        } else {
            EXPECT_EQ(paid().coin, 0);
        }
    }
}

TEST_F(Absence, AReportWaitsForItsGrantsAndAGameClosedFirstPaysThemOnceAndReportsNothingItDidNotPay) {
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed before the coins were made" : "left open");
        startAnew();
        comeBackAfter(Hour);
        delay("addcoin", 0, 60);
        wait(8);
        EXPECT_FALSE(shows("OfflineView"));
        ASSERT_THAT(sent("AddExp", "addExp"), SizeIs(1));
        if (closed) {
            delay("addcoin", 0, 0);
            comeBackAfter(0);
            wait(90);
            EXPECT_FALSE(shows("OfflineView")) << "the next start paid nothing of its own";
        } else {
            waitUntil([&] { return shows("OfflineView"); }, 90);
            EXPECT_THAT(texts("OfflineView/time"), ElementsAre("离线时间:60分"));
            wait(10);
            EXPECT_THAT(texts("OfflineView/time"), SizeIs(1)) << "told once";
        }
        EXPECT_THAT(sent("AddExp", "addExp"), SizeIs(1)) << "paid once";
        EXPECT_GE(backendRecord().integer("coin").value(), 80) << "the coins too";
    }
}

TEST_F(Absence, ANewPlayerWhoQuitsAtOnceIsPaidByTheBackendsClock) {
    start();
    tap("SelectRoleView/btnSkip");
    wait(1);
    ASSERT_TRUE(server::sapp().playerDb.localPlayer());
    spendEveryAttempt();

    // Meanwhile the device's clock was set a day ahead, and the backend's is right.
    clockAhead = -24 * Hour;
    comeBackAfter(25 * Hour);
    wait(6);
    EXPECT_THAT(texts("OfflineView/time"), ElementsAre("离线时间:60分"));
    EXPECT_THAT(sent("addsporttimes", "sport_times"), ElementsAre(testing::DoubleNear(1, 0.01)));
}

TEST_F(Absence, ASettlementThatTheSaveDidNotKeepMovesTheMarksOnlyByThePlayAndIsPaidAtTheNextStart) {
    startWithPlayer();
    comeBackAfter(Hour);
    const auto marks = [this] { return frameworks::JsonReader::parse(savedExpand()).value().object("paidTo"); };
    const std::vector<std::optional<std::int64_t>> before = [&] {
        std::vector<std::optional<std::int64_t>> read;
        for (const std::string_view earning : domain::EarningNames) read.push_back(marks().integer(earning));
        return read;
    }();
    // Another program holds the save while the time away is paid.
    std::optional<server::DbFile> holder(std::in_place, dataDir.path() / "player.db");
    ASSERT_TRUE(holder->run("begin immediate"));
    wait(6);
    holder.reset();
    EXPECT_THAT(prompts(), Contains("保存失败：存储空间不足或存档无法写入"));
    wait(3 * Minute);
    for (std::size_t earning = 0; earning < domain::EarningCount; ++earning) {
        SCOPED_TRACE(domain::EarningNames[earning]);
        ASSERT_TRUE(before[earning]);
        EXPECT_NEAR(static_cast<double>(marks().integer(domain::EarningNames[earning]).value_or(0)),
                    static_cast<double>(*before[earning] + 3 * Minute + 6), Minute);
    }

    requests.clear();
    comeBackAfter(0);
    wait(20);
    expectAnHour();
}

TEST_F(Absence, ARecordFromBeforeTheMarksPaysByTheBackendsClockButNoMoreThanTheDeviceMeasured) {
    const struct {
        const char* how;
        std::int64_t backendAhead; ///< of the device's clock, which was right at the last save
        std::int64_t deviceAheadSince;
        double away;
        const char* time;
        double hours;
    } cases[] = {
        {"the backend an hour ahead of the device", Hour, 0, 2 * Hour, "离线时间:120分", 2},
        {"the device set nine hours ahead since the last save", 0, 9 * Hour, Hour, "离线时间:60分", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        clockAhead = c.backendAhead;
        startAnew();
        comeBackAfter(c.away);
        if (c.deviceAheadSince != 0) setClockWrong(static_cast<double>(c.deviceAheadSince));
        // As such a save holds it: stamped by the device at its last save.
        const auto row = server::sapp().playerDb.localPlayer();
        row->PlayerExpand.clear();
        row->updateTime = static_cast<domain::UnixTime>(now - c.away);
        wait(6);
        EXPECT_THAT(texts("OfflineView/time"), ElementsAre(c.time));
        EXPECT_THAT(sent("addsporttimes", "sport_times"), ElementsAre(testing::DoubleNear(c.hours, 0.01)));
    }
}

TEST_F(Absence, ASettlementThatTheSaveDidNotKeepSendsNothingAndAKillThenCostsNothing) {
    startWithPlayer();
    comeBackAfter(3 * Hour);
    // Another program holds the save while the time away is paid; what the failure sets off must send nothing that
    // the save does not hold.
    std::optional<server::DbFile> holder(std::in_place, dataDir.path() / "player.db");
    ASSERT_TRUE(holder->run("begin immediate"));
    wait(12);
    holder.reset();
    EXPECT_THAT(prompts(), Contains("保存失败：存储空间不足或存档无法写入"));
    const Paid first = paid();
    EXPECT_EQ(first.exp + first.coin + first.stamina + first.sportHours + first.bossHours, 0);

    // Killed then, and started twice: the three hours are paid once.
    comeBackAfter(0);
    wait(90);
    const Paid second = paid();
    requests.clear();
    comeBackAfter(0);
    wait(20);
    expectThreeHours(second + paid());
}

} // namespace
} // namespace client
