#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "app/base/Journal.h"
#include "frameworks/global/Outcome.h"

namespace client {

/// The changes of one balance on their way to the backend, and how each is known to be made. The rules, in full:
///
/// 1. A send may land up to `Horizon` after it left, and never later; until then it is open.
/// 2. The line keeps `V`, the balance confirmed before every open send: by two readings in a row that agree, or by a
///    clear answer. A change leaves only from a confirmed `V`.
/// 3. A reading `R` is explained by the sets `S` of open sends with `R = V + S` (the backend's hourly refills of the
///    attempts allowed for). When two readings in a row agree on `R` and one set explains it (sets that differ only
///    by sends that come to the same count as one), or one set that every other holds, the sends in `S` are made and
///    `V = R`. Open sends past the horizon that it leaves out did not land. Anything else decides nothing, and the
///    balance is read again. A change waits while a reading could not tell it from the open sends.
/// 4. A price counts as spent while it is open. Something owed is sent a second time once its first send is a
///    minute old and a judgement since has left it out; never a third while either is open. A second making is
///    taken back where the backend has a way down.
/// 5. `V` and every send are the save's, written in the step of the judgement that moves them.
///
/// The line holds no money itself: what a verdict gives, crosses out and tells is the ledger's. Times are steady
/// within a run and the backend's across runs, so setting the device's clock moves nothing.
class BalanceLine {
public:
    using Entry = Journal::Entry;
    using Send = Journal::Send;
    using Confirmed = Journal::Confirmed;

    /// How long after it left a send may still land.
    static constexpr double Horizon = 600;
    /// How long something owed waits for its first send to show before it is sent a second time.
    static constexpr double Minute = 60;
    /// Readings in a row that must agree before anything is judged.
    static constexpr int ReadingsThatAgree = 2;
    /// How long a confirmed balance serves before a change that leaves from it reads it again: the player may have
    /// changed it elsewhere.
    static constexpr double ConfirmedFor = 30;
    /// How many sends of one balance may be open at once; a further change waits its turn.
    static constexpr std::size_t MostOpen = 6;
    /// Before a reading that failed is asked again, or something owed whose answer failed is sent again.
    static constexpr double RetryDelay = 5;
    /// Between looks at a balance whose open sends are past their minute.
    static constexpr double LookEvery = 15;
    /// How long a price waits for the open sends that a reading could not tell from it, before it is not paid.
    static constexpr double MostWaitToLeave = 5;
    /// The backend gives an attempt back at each hour of its clock.
    static constexpr std::int64_t RefillHour = 3600;

    enum class State {
        Idle,    ///< nothing under way
        Reading, ///< a reading of the balance is on its way
        Sending, ///< a change is on its way, and its answer awaited
        Pausing, ///< waiting before the next look
    };
    enum class Event { Read, Heard, Send, Answered, Pause, Wake };
    struct Transition {
        State from;
        Event event;
        State to;
    };
    /// Every move that a line makes; any other is a fault.
    static constexpr std::array<Transition, 6> Transitions{{
        {State::Idle, Event::Read, State::Reading},
        {State::Reading, Event::Heard, State::Idle},
        {State::Idle, Event::Send, State::Sending},
        {State::Sending, Event::Answered, State::Idle},
        {State::Idle, Event::Pause, State::Pausing},
        {State::Pausing, Event::Wake, State::Idle},
    }};

    /// What a send came to.
    enum class Fate {
        Made,    ///< the backend took it
        Expired, ///< past its horizon, and never shown made
        Refused, ///< the backend said no
        Failed,  ///< the backend changed nothing, or the balance could not be confirmed before it left
        Short,   ///< a price that the confirmed balance does not cover: it never left
    };
    struct Verdict {
        struct Of {
            std::int64_t entry = 0;
            int attempt = 1;
            Fate fate = Fate::Made;
            bool late = false; ///< past the minute
        };
        std::vector<Of> sends;
        std::optional<Confirmed> confirmed; ///< the new `V`
    };

    /// What a line needs of the world: the treasury gives it the game's, a test a fake.
    class Port {
    public:
        virtual ~Port() = default;
        /// Seconds on a clock that nothing sets, within this run.
        virtual double steady() const = 0;
        /// The backend's time, once this run knows it.
        virtual std::optional<std::int64_t> backendTime() const = 0;
        /// Puts the change on its way; `then` hears how its request ended.
        virtual void send(const Change& change, std::function<void(frameworks::Outcome)> then) = 0;
        /// Reads the balance afresh; `then` hears nothing for a request that failed or a reply that holds no number.
        virtual void read(Balance balance, std::function<void(std::optional<Reading>)> then) = 0;
        virtual void after(double seconds, std::function<void()> then) = 0;
    };

    /// What the verdicts do to the save and the player: the treasury's part.
    class Ledger {
    public:
        virtual ~Ledger() = default;
        /// This balance's entries in the save, in the order in which they were written down.
        virtual std::vector<Entry*> entriesOf(Balance balance) = 0;
        /// The balance as the save last confirmed it.
        virtual std::optional<Confirmed> confirmed(Balance balance) = 0;
        /// Writes a send that leaves now into its entry, in one step; false when the save did not keep it.
        virtual bool leaving(Entry& entry, const Send& send) = 0;
        /// Gives, crosses out, tells and confirms all that the verdict says, in one step; false when not kept.
        virtual bool settle(Balance balance, const Verdict& verdict) = 0;
        /// Its answer was unclear: only readings settle it now.
        virtual void doubted(Entry& entry) = 0;
        /// A price that a reading past its minute showed not yet taken; it stays spent until it expires.
        virtual void notYet(Entry& entry) = 0;
    };

    BalanceLine(Balance balance, Port& port, Ledger& ledger);

    /// Looks for work: a change to send, or open sends to look for.
    void pump();
    /// Whether a reading that leaves now is of use: a reading counts only while the line's account stands as it
    /// stood when the reading left.
    std::uint64_t epoch() const { return epoch_; }
    /// A reading of the balance from anywhere, which left at `epoch`.
    void offer(const Reading& reading, std::uint64_t epoch);

    State state() const { return state_; }
    /// The balance confirmed before every open send.
    std::optional<Confirmed> confirmed() const { return ledger_.confirmed(balance_); }
    /// Whether a send of this balance may still land.
    bool hasOpen();
    /// Takes up the save's entries again, once they have been read from the save anew.
    void reset();

private:
    struct OpenSend {
        Entry* entry;
        const Send* send;
    };
    void move(Event event);

    std::vector<OpenSend> openSends();
    /// The changes that may leave now, in the order written down, each with the attempt it would be.
    std::vector<std::pair<Entry*, int>> candidates();
    /// The first of them.
    std::optional<std::pair<Entry*, int>> next();
    /// Whether the confirmed balance covers the price, every open price counted as spent.
    bool covers(const Confirmed& confirmed, const Entry& price);
    double age(const Send& send) const;
    /// How many refills the backend may have made since `V` was confirmed.
    int refillsSince(const Confirmed& confirmed) const;
    /// Whether a refill may have moved the balance since it was confirmed, so that a change must not leave from it.
    bool isStale(const Confirmed& confirmed) const;

    /// Whether every set of the open sends and this change leaves a balance of its own, so that a reading tells
    /// which were made.
    bool toldApart(const Entry& candidate);
    /// Since when a change has waited to leave.
    double waitingSince(const Entry& entry);
    void read();
    void heard(std::optional<Reading> reading, std::uint64_t leftAt, double leftSteady);
    enum class Pairing { More, Judged, Undecided }; ///< more readings wanted, or what the judgement came to
    /// Counts a reading in with those in a row that agree with it, and judges it once there are enough.
    Pairing pair(const Reading& reading, std::optional<double> leftSteady);
    /// Judges a reading that two agreed on, which left at `leftSteady` when known; false when nothing is decided.
    bool judge(const Reading& reading, std::optional<double> leftSteady);
    void send(Entry& entry, int attempt);
    void answered(std::int64_t id, double leftSteady, frameworks::Outcome outcome);
    /// Keeps what the clear answers came to, oldest first; false when the save did not keep one, which waits.
    bool keepAnswers();
    Verdict verdictOf(const Entry& entry, const Send& sent, frameworks::Outcome outcome);
    /// The sets of open sends that explain the reading, one of each kind that comes to the same.
    std::vector<std::vector<OpenSend>> accountsOf(const Reading& reading, const std::vector<OpenSend>& open);
    bool apply(Verdict verdict);
    void pauseThenPump(double seconds);
    void lookSoon();
    /// Pumps once the first refused entry may be tried again.
    void wakeForParked();

    Balance balance_;
    Port& port_;
    Ledger& ledger_;
    State state_ = State::Idle;
    std::uint64_t epoch_ = 0;
    struct Last {
        Reading reading;
        std::uint64_t epoch;
        int agreeing; ///< readings in a row that showed it
    };
    /// The latest reading, with the epoch it left at: once enough in a row agree, it is judged.
    std::optional<Last> last_;
    /// `V` was confirmed in this run, so that a change may leave from it.
    bool fresh_ = false;
    int unconfirmed_ = 0;                   ///< readings in a row that did not let the next change leave
    std::optional<double> confirmedSteady_; ///< when this run last confirmed the balance
    /// Steady time at which the reading of the latest judgement left.
    std::optional<double> judgedAt_;
    std::map<std::int64_t, double> parkedUntil_; ///< steady times before which a refused entry is not sent again
    std::set<std::int64_t> toldNotYet_;          ///< prices told as not yet taken
    std::map<std::int64_t, double> waitingSince_;
    /// A clear answer to a send, which the save is yet to keep.
    struct Answer {
        std::int64_t entry;
        double leftSteady;
        frameworks::Outcome outcome;
    };
    std::deque<Answer> unkept_;
    bool lookDue_ = false;
    bool lookNow_ = false; ///< the next look is at once
    std::optional<double> wakeAt_;
};

} // namespace client
