#include <gmock/gmock.h>

#include <deque>
#include <map>

#include <fmt/format.h>

#include "app/base/BalanceLine.h"

namespace client {
namespace {

using frameworks::Outcome;
using testing::ElementsAre;
using testing::IsEmpty;

/// One balance's line on a fake clock and backend, with a ledger that only takes notes: no game at all.
class BalanceLineTest : public testing::Test, BalanceLine::Port, BalanceLine::Ledger {
protected:
    void SetUp() override { fresh(); }

    /// Starts again with no entries, at the steady time 0.
    void fresh() {
        entries.clear();
        verdicts.clear();
        reads.clear();
        sends.clear();
        timers.clear();
        clock = 0;
        line.emplace(balance, static_cast<Port&>(*this), static_cast<Ledger&>(*this));
    }

    /// Writes a change down and lets the line take it up.
    void add(std::int64_t amount) {
        entries.push_back({.id = nextId++, .change = {balance, amount}});
        line->pump();
    }
    /// Answers the oldest reading that is asked for; nothing for one that fails.
    void reading(std::optional<std::int64_t> value) {
        ASSERT_FALSE(reads.empty()) << "no reading is asked for";
        auto then = std::move(reads.front());
        reads.pop_front();
        then(value ? std::optional(Reading{*value}) : std::nullopt);
    }
    void answer(Outcome outcome) {
        ASSERT_FALSE(sends.empty()) << "nothing was sent";
        auto then = std::move(sends.front().second);
        sends.pop_front();
        then(outcome);
    }
    /// Lets that many seconds pass, running what falls due.
    void pass(double seconds) {
        const double until = clock + seconds;
        while (!timers.empty() && timers.begin()->first <= until) {
            clock = std::max(clock, timers.begin()->first);
            auto then = std::move(timers.begin()->second);
            timers.erase(timers.begin());
            then();
        }
        clock = until;
    }
    /// Answers every reading that is asked for within `seconds` with `value`.
    void readingsFor(double seconds, std::optional<std::int64_t> value) {
        const double until = clock + seconds;
        while (clock < until) {
            while (!reads.empty()) reading(value);
            pass(std::min(1.0, until - clock));
        }
        while (!reads.empty()) reading(value);
    }
    /// Sends a change from an exact base: two readings that agree.
    void sendFrom(std::int64_t base, std::int64_t amount) {
        add(amount);
        reading(base);
        pass(0);
        reading(base);
        ASSERT_EQ(sends.size(), 1U);
    }

    Balance balance = Balance::Diamonds;
    std::optional<BalanceLine> line;
    std::vector<Journal::Entry> entries;
    std::vector<std::string> verdicts;
    std::deque<std::function<void(std::optional<Reading>)>> reads;
    std::deque<std::pair<Change, std::function<void(Outcome)>>> sends;
    std::multimap<double, std::function<void()>> timers;
    double clock = 0;
    std::optional<std::int64_t> backendNow;
    std::int64_t nextId = 1;

private:
    double steady() const override { return clock; }
    std::optional<std::int64_t> backendTime() const override {
        return backendNow ? std::optional(*backendNow + static_cast<std::int64_t>(clock)) : std::nullopt;
    }
    void send(const Change& change, std::function<void(Outcome)> then) override {
        sends.emplace_back(change, std::move(then));
    }
    void read(Balance, std::function<void(std::optional<Reading>)> then) override { reads.push_back(std::move(then)); }
    void after(double seconds, std::function<void()> then) override {
        timers.emplace(clock + seconds, std::move(then));
    }

    std::vector<Journal::Entry*> entriesOf(Balance) override {
        std::vector<Journal::Entry*> all;
        for (Journal::Entry& entry : entries) all.push_back(&entry);
        return all;
    }
    bool write() override { return true; }
    void note(std::string verdict, const Journal::Entry& entry) {
        verdicts.push_back(fmt::format("{} {}", verdict, entry.change.amount));
    }
    void crossOut(const Journal::Entry& entry) {
        std::erase_if(entries, [id = entry.id](const Journal::Entry& e) { return e.id == id; });
    }
    bool made(Journal::Entry& entry, bool late) override {
        note(late ? "made late" : "made", entry);
        crossOut(entry);
        return true;
    }
    bool notMade(Journal::Entry& entry, Outcome) override {
        note("not made", entry);
        crossOut(entry);
        return true;
    }
    void doubted(Journal::Entry&) override {}
    void givenUp(Journal::Entry& entry) override { note("given up", entry); }
    void refused(Journal::Entry& entry) override { note("refused", entry); }
    void madeTwice(const Journal::Entry& entry) override {
        note("made twice", entry);
        crossOut(entry);
    }
    bool watch(Journal::Entry twin) override {
        twin.id = nextId++;
        entries.insert(entries.begin(), std::move(twin));
        return true;
    }
    void forget(Journal::Entry& entry) override {
        note("forgotten", entry);
        crossOut(entry);
    }
};

TEST_F(BalanceLineTest, AnUnclearSpendIsJudgedByTheBalanceItMustLeaveAndByNothingElse) {
    const struct {
        const char* what;
        std::int64_t shown;
        double after; ///< seconds after it left
        std::vector<std::string> verdicts;
    } cases[] = {
        {"the price taken", 4900, 5, {"made -100"}},
        {"the price not taken, within the minute", 5000, 30, {}},
        {"the price not taken, past the minute", 5000, 61, {"given up -100"}},
        {"a balance that fits neither", 4950, 61, {}},
        {"a balance that fits neither, even later", 5001, 300, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        sendFrom(5000, -100);
        answer(Outcome::Unknown);
        readingsFor(c.after, c.shown);
        EXPECT_EQ(verdicts, c.verdicts);
    }
}

TEST_F(BalanceLineTest, AReadingWrongOnceBeforeASpendSettlesNothingWrongly) {
    // Offered by another request, then read by the line itself: the two disagree, and a third settles it.
    add(-100);
    line->offer(Reading{5001}, line->epoch());
    reading(5000);
    pass(0);
    EXPECT_THAT(sends, IsEmpty());
    reading(5000);
    ASSERT_EQ(sends.size(), 1U);
    EXPECT_EQ(entries[0].before, Reading{5000});
    answer(Outcome::Unknown);
    readingsFor(65, 5000);
    EXPECT_THAT(verdicts, ElementsAre("given up -100"));
}

TEST_F(BalanceLineTest, ASpendGivenUpOnIsSettledAsMadeOnceALaterReadingShowsThePriceTaken) {
    sendFrom(5000, -100);
    answer(Outcome::Unknown);
    // A minute of readings that fail, then a stale one.
    readingsFor(61, std::nullopt);
    readingsFor(BalanceLine::RetryDelay, 5000);
    EXPECT_THAT(verdicts, ElementsAre("given up -100"));
    EXPECT_TRUE(entries.at(0).watched);
    // A sound spend of the same balance meanwhile, from the balance that the stale reading showed; then the backend
    // takes the first after all.
    add(-30);
    ASSERT_EQ(sends.size(), 1U);
    answer(Outcome::Accepted);
    EXPECT_THAT(verdicts, ElementsAre("given up -100", "made -30"));
    pass(BalanceLine::LookAgainAfter);
    reading(4870);
    EXPECT_THAT(verdicts, ElementsAre("given up -100", "made -30", "made late -100"));
    EXPECT_THAT(entries, IsEmpty());
}

TEST_F(BalanceLineTest, AGrantSentAgainThatTheBackendMadeBothTimesIsTakenBack) {
    sendFrom(50, 100);
    answer(Outcome::Unknown);
    readingsFor(61, 50);
    // Sent again, while the first stays in view.
    ASSERT_EQ(sends.size(), 1U);
    EXPECT_EQ(entries.size(), 2U);
    answer(Outcome::Accepted);
    EXPECT_THAT(verdicts, ElementsAre("given up 100", "made 100"));
    pass(BalanceLine::LookAgainAfter);
    reading(250);
    EXPECT_THAT(verdicts, ElementsAre("given up 100", "made 100", "made twice 100"));
}

TEST_F(BalanceLineTest, AGrantSentAgainThatOnlyOneOfTheTwoMadeIsPaidOnce) {
    sendFrom(50, 100);
    answer(Outcome::Unknown);
    readingsFor(61, 50);
    // The second leaves no clear answer either, and the balance shows one of the two made: which, does not matter.
    answer(Outcome::Unknown);
    readingsFor(5, 150);
    EXPECT_THAT(verdicts, ElementsAre("given up 100", "made 100"));
    readingsFor(BalanceLine::InViewFor, 150);
    EXPECT_THAT(verdicts, ElementsAre("given up 100", "made 100", "forgotten 100"));
    EXPECT_THAT(entries, IsEmpty());
}

TEST_F(BalanceLineTest, TheMinuteIsSteadyAndAcrossRunsTheBackendsOwn) {
    // Taken up from the save at a start, a change that left a day ago by the backend's clock is past its minute at
    // once; one that left a moment ago is not, whatever the device's clock says.
    for (const std::int64_t leftAgo : {86'400, 5}) {
        SCOPED_TRACE(leftAgo);
        fresh();
        backendNow = 1'700'000'000;
        entries = {{.id = 1, .change = {balance, -100}, .sent = true, .before = Reading{5000}}};
        entries[0].sentAt = *backendNow - leftAgo;
        line->reset();
        line->pump();
        reading(5000);
        const std::vector<std::string> pastTheMinute{"given up -100", "forgotten -100"};
        EXPECT_EQ(verdicts, leftAgo > 60 ? pastTheMinute : std::vector<std::string>{});
    }
}

TEST_F(BalanceLineTest, TheBackendsHourlyRefillsAreCountedWhenASpendOfAnAttemptIsJudged) {
    balance = Balance::BossAttempts;
    const struct {
        std::int64_t shown;
        bool acrossTheHour;
        std::vector<std::string> verdicts;
    } cases[] = {
        {4, false, {"made -1"}},
        {5, false, {"given up -1"}},
        {5, true, {"given up -1"}}, // made with a refill, or not made: past the minute it counts as not made
        {6, true, {"given up -1"}}, // not made, and refilled
        {4, true, {"made -1"}},     // made, and the refill is still to come
        {6, false, {}},             // fits nothing within the hour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << (c.acrossTheHour ? " across the hour" : ""));
        backendNow = c.acrossTheHour ? 3600 * 100 - 10 : 3600 * 100;
        fresh();
        sendFrom(5, -1);
        answer(Outcome::Unknown);
        readingsFor(65, c.shown);
        EXPECT_EQ(verdicts, c.verdicts);
    }
}

TEST_F(BalanceLineTest, ClearAnswersSettleAtOnceAndARefusedGrantWaitsLongerEachTime) {
    sendFrom(5000, -100);
    answer(Outcome::Accepted);
    add(-200);
    // The balance after an answer that said yes is exact: the next change leaves without a reading.
    ASSERT_EQ(sends.size(), 1U);
    EXPECT_EQ(entries.at(0).before, Reading{4900});
    answer(Outcome::Refused);
    EXPECT_THAT(verdicts, ElementsAre("made -100", "not made -200"));

    add(300);
    std::vector<double> tries;
    for (int refusal = 0; refusal < 4; ++refusal) {
        ASSERT_EQ(sends.size(), 1U);
        tries.push_back(clock);
        answer(Outcome::Refused);
        while (sends.empty() && clock < 600) {
            while (!reads.empty()) reading(4900);
            pass(0.5);
        }
    }
    EXPECT_THAT(tries, ElementsAre(0, testing::Ge(5), testing::Ge(15), testing::Ge(35)));
}

} // namespace
} // namespace client
