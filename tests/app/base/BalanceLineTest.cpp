#include <gmock/gmock.h>

#include <deque>
#include <list>
#include <map>

#include <fmt/format.h>

#include "app/base/BalanceLine.h"

namespace client {
namespace {

using frameworks::Outcome;
using testing::ElementsAre;
using testing::IsEmpty;
using State = BalanceLine::State;

/// One balance's line on a fake clock and backend, with a ledger that only takes notes: no game at all. The backend
/// is either answered by hand, or simulated: it makes each change `lateBy` seconds after it left, and answers every
/// request unclearly.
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
        confirmedBalance.reset();
        simulated.reset();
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
    /// Sends a change from a confirmed balance: two readings that agree.
    void sendFrom(std::int64_t base, std::int64_t amount) {
        add(amount);
        reading(base);
        reading(base);
        ASSERT_EQ(sends.size(), 1U);
    }

    /// The simulated backend: what it holds, and the changes it has yet to make.
    struct Simulated {
        std::int64_t balance = 0;
        double lateBy = 0;
        std::multimap<double, std::int64_t> pending;
        int sends = 0;
        int mostOpenSendsOfAGrant = 0;
    };
    void simulate(std::int64_t balanceHeld, double lateBy) {
        simulated = Simulated{.balance = balanceHeld, .lateBy = lateBy};
    }
    /// Runs the simulated backend for that long, a frame a second.
    void run(double seconds) {
        const double until = clock + seconds;
        while (clock < until) {
            makeDue();
            while (!reads.empty()) {
                makeDue();
                reading(simulated->balance);
            }
            while (!sends.empty()) answer(Outcome::Unknown);
            for (const auto& entry : entries) {
                if (entry.change.amount > 0)
                    simulated->mostOpenSendsOfAGrant =
                        std::max(simulated->mostOpenSendsOfAGrant, static_cast<int>(entry.sends.size()));
            }
            pass(1);
        }
    }
    void makeDue() {
        while (!simulated->pending.empty() && simulated->pending.begin()->first <= clock) {
            const std::int64_t amount = simulated->pending.begin()->second;
            simulated->pending.erase(simulated->pending.begin());
            // As the backend's reduce path: a spend larger than the balance changes nothing.
            if (amount >= 0 || simulated->balance + amount >= 0) simulated->balance += amount;
        }
    }

    Balance balance = Balance::Diamonds;
    std::optional<BalanceLine> line;
    std::list<Journal::Entry> entries;
    std::optional<Journal::Confirmed> confirmedBalance;
    std::vector<std::string> verdicts;
    std::deque<std::function<void(std::optional<Reading>)>> reads;
    std::deque<std::pair<Change, std::function<void(Outcome)>>> sends;
    std::multimap<double, std::function<void()>> timers;
    std::optional<Simulated> simulated;
    double clock = 0;
    std::optional<std::int64_t> backendNow;
    std::int64_t nextId = 1;
    int unkeptSettles = 0; ///< the next settlements that the save does not keep

private:
    double steady() const override { return clock; }
    std::optional<std::int64_t> backendTime() const override {
        return backendNow ? std::optional(*backendNow + static_cast<std::int64_t>(clock)) : std::nullopt;
    }
    void send(const Change& change, std::function<void(Outcome)> then) override {
        if (simulated) {
            ++simulated->sends;
            simulated->pending.emplace(clock + simulated->lateBy, change.amount);
        }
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
    std::optional<Journal::Confirmed> confirmed(Balance) override { return confirmedBalance; }
    bool leaving(Journal::Entry& entry, const Journal::Send& send) override {
        entry.sends.push_back(send);
        return true;
    }
    bool settle(Balance, const BalanceLine::Verdict& verdict) override {
        using Fate = BalanceLine::Fate;
        if (unkeptSettles > 0) {
            --unkeptSettles;
            return false;
        }
        for (const auto& of : verdict.sends) {
            const auto entry = std::ranges::find(entries, of.entry, &Journal::Entry::id);
            if (entry == entries.end()) continue;
            std::erase_if(entry->sends, [&of](const Journal::Send& s) { return s.attempt == of.attempt; });
            const bool owed = entry->change.amount > 0;
            static constexpr const char* Words[] = {"made", "expired", "refused", "failed", "short"};
            std::string word = Words[static_cast<int>(of.fate)];
            if (of.fate == Fate::Made && entry->given) word = "made twice";
            if (of.fate == Fate::Made && of.late && !entry->given) word = "made late";
            verdicts.push_back(fmt::format("{} {}", word, entry->change.amount));
            if (of.fate == Fate::Made && entry->given && owed && simulated) {
                // Taken back, as the treasury does, with a price that buys nothing.
                entries.push_back({.id = nextId++, .change = {balance, -entry->change.amount}, .given = false});
            }
            if (of.fate == Fate::Made) entry->given = true;
            if (of.fate == Fate::Refused && owed) ++entry->refusals;
            const bool done = entry->given ? entry->sends.empty() : !owed && of.fate != Fate::Made;
            if (done) entries.erase(entry);
        }
        if (verdict.confirmed) confirmedBalance = verdict.confirmed;
        return true;
    }
    void doubted(Journal::Entry&) override {}
    void notYet(Journal::Entry& entry) override { verdicts.push_back(fmt::format("not yet {}", entry.change.amount)); }
};

TEST_F(BalanceLineTest, TheLineMovesOnlyByItsTable) {
    // Through a spend: two readings, the send, an unclear answer, looks at the balance until it shows the price.
    std::vector<State> states{line->state()};
    const auto note = [&] { states.push_back(line->state()); };
    add(-100);
    note();
    reading(5000);
    note();
    reading(5000);
    note();
    answer(Outcome::Unknown);
    note();
    pass(BalanceLine::RetryDelay);
    note();
    reading(4900);
    reading(4900);
    note();
    EXPECT_THAT(states, ElementsAre(State::Idle, State::Reading, State::Reading, State::Sending, State::Idle,
                                    State::Reading, State::Idle));
    EXPECT_THAT(verdicts, ElementsAre("made -100"));
    EXPECT_EQ(confirmedBalance->reading.value, 4900);
    for (const auto& t : BalanceLine::Transitions) EXPECT_NE(t.from, t.to) << "every move changes the state";
}

TEST_F(BalanceLineTest, AnUnclearSpendIsJudgedByTheBalanceItMustLeaveAndByNothingElse) {
    const struct {
        const char* what;
        std::int64_t shown;
        double after; ///< seconds after it left
        std::vector<std::string> verdicts;
    } cases[] = {
        {"the price taken", 4900, 5, {"made -100"}},
        {"the price not taken, within the minute", 5000, 30, {}},
        {"the price not taken, past the minute: still spent", 5000, 61, {"not yet -100"}},
        {"the price not taken by the horizon", 5000, BalanceLine::Horizon + 20, {"not yet -100", "expired -100"}},
        {"a balance that fits neither", 4950, 61, {}},
        {"a balance that fits neither, past the horizon", 4950, BalanceLine::Horizon + 20, {"expired -100"}},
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

TEST_F(BalanceLineTest, ChangesLeaveOnlyFromABalanceThatTwoReadingsAgreedOn) {
    // One wrong reading, then one that fails: the price is not paid, and nothing left.
    add(-100);
    reading(5001);
    reading(std::nullopt);
    EXPECT_THAT(sends, IsEmpty());
    EXPECT_THAT(verdicts, ElementsAre("failed -100"));
    // A wrong reading offered by another request, then two of the line's own that agree.
    add(-100);
    line->offer(Reading{5001}, line->epoch());
    reading(5000);
    EXPECT_THAT(sends, IsEmpty());
    reading(5000);
    EXPECT_EQ(sends.size(), 1U);
}

TEST_F(BalanceLineTest, APriceThatMayStillLandCountsAsSpent) {
    sendFrom(150, -100);
    answer(Outcome::Unknown);
    readingsFor(BalanceLine::Minute + 30, 150);
    EXPECT_THAT(verdicts, ElementsAre("not yet -100"));
    // The second tap finds 50 to spend, not 150; a balance below nothing is a balance, and holds every spend back.
    add(-100);
    EXPECT_THAT(verdicts, ElementsAre("not yet -100", "short -100"));
    confirmedBalance.reset();
    readingsFor(BalanceLine::Horizon, -50);
    EXPECT_EQ(confirmedBalance->reading.value, -50);
    add(-10);
    readingsFor(1, -50);
    EXPECT_EQ(verdicts.back(), "short -10");
    EXPECT_THAT(sends, IsEmpty());
}

TEST_F(BalanceLineTest, ALateGrantIsHadOnceHoweverLateItsSendsLand) {
    // The worst line within the horizon: every answer unclear, every change made that late.
    for (const double late : {0.0, 61.0, 150.0, 300.0, 450.0, 590.0}) {
        SCOPED_TRACE(late);
        fresh();
        simulate(1000, late);
        add(100);
        run(2 * BalanceLine::Horizon + 120);
        EXPECT_EQ(simulated->balance, 1100) << "had once, a second making taken back";
        EXPECT_LE(simulated->mostOpenSendsOfAGrant, 2) << "never a third send while two may land";
        EXPECT_THAT(entries, IsEmpty());
        EXPECT_TRUE(simulated->pending.empty());
    }
}

TEST_F(BalanceLineTest, LateSpendsAndGrantsTogetherSettleExactly) {
    // A spend and a grant of one balance, each made late, while more spends follow: every price is taken once and
    // given once, and the grant is had once.
    simulate(500, 200);
    add(100);
    add(-300);
    run(30);
    add(-150);
    run(2 * BalanceLine::Horizon + 120);
    EXPECT_EQ(simulated->balance, 500 + 100 - 300 - 150);
    for (const char* price : {"-300", "-150"}) {
        EXPECT_EQ(std::ranges::count_if(
                      verdicts, [price](const std::string& v) { return v.starts_with("made") && v.ends_with(price); }),
                  1)
            << testing::PrintToString(verdicts);
    }
    EXPECT_THAT(entries, IsEmpty());
}

TEST_F(BalanceLineTest, TheHorizonIsSteadyAndAcrossRunsTheBackendsOwn) {
    // Taken up from the save at a start, a send that left a day ago by the backend's clock is past its horizon at
    // once; one that left a moment ago is not, whatever the device's clock says.
    for (const std::int64_t leftAgo : {86'400, 5}) {
        SCOPED_TRACE(leftAgo);
        fresh();
        backendNow = 1'700'000'000;
        confirmedBalance = Journal::Confirmed{.reading = {5000}};
        entries = {{.id = 1, .change = {balance, -100}, .sends = {{.sentAt = *backendNow - leftAgo, .leftSteady = 0}}}};
        line->reset();
        line->pump();
        readingsFor(2, 5000);
        const std::vector<std::string> past{"expired -100"};
        EXPECT_EQ(verdicts, leftAgo > BalanceLine::Horizon ? past : std::vector<std::string>{});
    }
}

TEST_F(BalanceLineTest, TheBackendsHourlyRefillsAreCountedWhenASpendOfAnAttemptIsJudged) {
    balance = Balance::BossAttempts;
    const struct {
        std::int64_t shown;
        bool acrossTheHour;
        std::vector<std::string> verdicts;
    } cases[] = {
        {4, false, {"made -1"}}, {5, false, {}}, {5, true, {}}, // made with a refill, or not made: nothing is decided
        {6, true, {}},                                          // not made, and refilled
        {4, true, {"made -1"}},                                 // made, and the refill still to come
        {6, false, {}},                                         // fits nothing within the hour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << (c.acrossTheHour ? " across the hour" : ""));
        backendNow = c.acrossTheHour ? 3600 * 100 - 10 : 3600 * 100;
        fresh();
        sendFrom(5, -1);
        answer(Outcome::Unknown);
        readingsFor(30, c.shown);
        EXPECT_EQ(verdicts, c.verdicts);
    }
}

TEST_F(BalanceLineTest, ClearAnswersSettleAtOnceAndARefusedGrantWaitsLongerEachTime) {
    sendFrom(5000, -100);
    answer(Outcome::Accepted);
    EXPECT_EQ(confirmedBalance->reading.value, 4900);
    add(-200);
    // The balance after an answer that said yes is confirmed: the next change leaves without a reading.
    ASSERT_EQ(sends.size(), 1U);
    answer(Outcome::Refused);
    EXPECT_THAT(verdicts, ElementsAre("made -100", "refused -200"));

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

TEST_F(BalanceLineTest, AClearAnswerThatTheSaveDidNotKeepIsKeptOnceItCan) {
    // Readings that go on showing the balance before it say nothing against the backend's own word.
    sendFrom(5000, -100);
    unkeptSettles = 2;
    answer(Outcome::Accepted);
    readingsFor(2 * BalanceLine::RetryDelay + 1, 5000);
    EXPECT_THAT(verdicts, ElementsAre("made -100"));
    EXPECT_THAT(entries, IsEmpty());
}

TEST_F(BalanceLineTest, EveryGrantWhoseSendFailedIsSentAgainInItsTurn) {
    // Two grants that fail a moment apart wait each its own pause, and both are tried again.
    add(63);
    readingsFor(0.5, 1000);
    ASSERT_EQ(sends.size(), 1U);
    answer(Outcome::Failed);
    pass(1);
    add(123);
    readingsFor(0.5, 1000);
    ASSERT_EQ(sends.size(), 1U);
    answer(Outcome::Failed);
    std::vector<std::int64_t> again;
    for (double waited = 0; waited < 30; waited += 0.5) {
        while (!sends.empty()) {
            again.push_back(sends.front().first.amount);
            answer(Outcome::Accepted);
        }
        readingsFor(0.5, 1000);
    }
    EXPECT_THAT(again, testing::UnorderedElementsAre(63, 123));
    EXPECT_THAT(entries, IsEmpty());
}

} // namespace
} // namespace client
