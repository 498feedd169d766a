#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "app/base/Journal.h"
#include "frameworks/global/Outcome.h"

namespace client {

/// The changes of one balance on their way to the backend. They leave one at a time, each from a balance that two
/// readings agreed on, and each is judged by the balance that it must leave, never by the balance having moved: a
/// reading that equals the balance before it with the change shows it made; one that equals it without the change,
/// taken a minute or more after it left, shows it not made; a reading that fits neither, or fits both, settles
/// nothing, and the balance is read again. A change judged not made stays in view for a while, so that a reading
/// that shows it made after all (the backend may act on a request long after the line gave up on it) settles it as
/// made. The backend's own hourly refills of the attempts are counted when a reading is judged.
///
/// The line holds no money itself: the entries are the save's, and what a verdict gives, crosses out and tells is the
/// ledger's. Times are steady: the minute cannot be moved by setting the device's clock.
class BalanceLine {
public:
    using Entry = Journal::Entry;

    enum class State {
        Idle,     ///< nothing under way
        Reading,  ///< reading the balance before a change leaves
        Sending,  ///< a change is on its way, and its answer awaited
        Settling, ///< a change left without a clear answer: reading the balance to learn whether it was made
        Pausing,  ///< waiting before the next try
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
        /// Reads the balance afresh; `then` hears nothing for a request that failed or a number that is no balance.
        virtual void read(Balance balance, std::function<void(std::optional<Reading>)> then) = 0;
        virtual void after(double seconds, std::function<void()> then) = 0;
    };

    /// What the verdicts do to the save and the player: the treasury's part.
    class Ledger {
    public:
        virtual ~Ledger() = default;
        /// This balance's entries in the save, in the order in which they were written down.
        virtual std::vector<Entry*> entriesOf(Balance balance) = 0;
        /// Writes the entries down as they are now, in one step; false when the save did not keep it.
        virtual bool write() = 0;
        /// The backend made it: gives what it bought and crosses it out, in one step. `late` when it had been judged
        /// not made. False when the save did not keep it.
        virtual bool made(Entry& entry, bool late) = 0;
        /// A price that the backend surely did not take: crosses it out, and tells why. False as above.
        virtual bool notMade(Entry& entry, frameworks::Outcome outcome) = 0;
        /// Its answer was unclear, and its settlement waits on readings.
        virtual void doubted(Entry& entry) = 0;
        /// A price judged not made, which stays in view, or something owed that is sent again.
        virtual void givenUp(Entry& entry) = 0;
        /// The backend refused something owed, for the `refusals`th time.
        virtual void refused(Entry& entry) = 0;
        /// Something owed that was made twice, as a late making showed: the second is taken back where it can be.
        virtual void madeTwice(const Entry& entry) = 0;
        /// Writes down `twin` as an entry of its own; false when the save did not keep it.
        virtual bool watch(Entry twin) = 0;
        /// Crosses out an entry in view that no reading showed made in time, or an entry that is no longer of use.
        virtual void forget(Entry& entry) = 0;
    };

    /// A change that a reading this long after it left does not show was not made.
    static constexpr double GivenUpAfter = 60;
    /// How long a change judged not made stays in view.
    static constexpr double InViewFor = 600;
    /// How many changes of one balance stay in view at most; the oldest gives way.
    static constexpr std::size_t MostInView = 4;
    /// Before a reading is asked again, or something owed is sent again.
    static constexpr double RetryDelay = 5;
    /// Between two readings that must agree before a change leaves.
    static constexpr double ConfirmDelay = 0;
    /// Between the readings that look for a change in view that was made after all.
    static constexpr double LookAgainAfter = 15;

    BalanceLine(Balance balance, Port& port, Ledger& ledger);

    /// Looks for work: a change to send or settle, or one in view to look for.
    void pump();
    /// Whether a reading that leaves now is of use: a reading counts only while the line's account stands as it
    /// stood when the reading left.
    std::uint64_t epoch() const { return epoch_; }
    /// A reading of the balance from anywhere, which left at `epoch`.
    void offer(const Reading& reading, std::uint64_t epoch);

    State state() const { return state_; }
    /// Whether a change has left and is not yet settled, so that a further spend must wait.
    bool isUnsettled();
    /// The balance as the latest reading that fits the account showed it, with no change in view made.
    std::optional<Reading> base() const { return base_; }
    /// Whether that reading is exact: two readings agreed on it, or an answer confirmed it.
    bool isExact() const { return exact_; }

    /// Takes up the save's entries again, once they have been read from the save anew.
    void reset();

private:
    Entry* head();
    std::vector<Entry*> inView();
    bool hasExactBase(const Entry& head);
    double elapsed(const Entry& entry) const;
    /// How many refills the backend may have made between the base and now.
    int refillsSinceBase() const;

    void readBase();
    void send(Entry& entry);
    void answered(std::int64_t id, frameworks::Outcome outcome);
    void settle();
    void lookAgain();
    void judge(const Reading& reading);
    void setBase(const Reading& reading, bool exact);
    void pauseThenPump(double seconds);
    /// Pumps once the first refused entry may be tried again.
    void wakeForParked();
    void expireInView();

    Balance balance_;
    Port& port_;
    Ledger& ledger_;
    State state_ = State::Idle;
    std::optional<Reading> base_;
    bool exact_ = false;
    double baseAt_ = 0;                    ///< steady time of the base
    std::optional<std::int64_t> baseTime_; ///< the backend's time of the base, when known
    std::int64_t baseFor_ = 0;             ///< the entry for which the base was read: a floor needs one of its own
    int unconfirmed_ = 0;                  ///< readings in a row that did not agree before a change could leave
    std::optional<Reading> misfit_;        ///< the latest reading that fitted no account
    std::uint64_t epoch_ = 0;
    std::int64_t inFlight_ = 0;        ///< the entry whose answer is awaited
    std::set<std::int64_t> knownMade_; ///< entries whose answer said made, which the save has yet to cross out
    std::map<std::int64_t, double> parkedUntil_; ///< steady times before which a refused entry is not sent again
    bool lookDue_ = false;
    std::optional<double> wakeAt_;
};

} // namespace client
