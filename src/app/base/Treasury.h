#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/base/BalanceLine.h"
#include "app/base/Goods.h"
#include "app/base/Journal.h"
#include "engine/core/Lifetime.h"
#include "frameworks/global/Outcome.h"
#include "frameworks/global/Timer.h"

namespace frameworks {
class BackendClient;
class Event;
class JsonReader;
} // namespace frameworks

namespace client {

/// Pays first and gives after, and sends what the game owes the player until the backend has made it. Every change
/// of a balance that the backend owns goes through here, so that a screen only says what it costs and what it gives:
///
///     app().treasury.buy({Balance::Coin, -price}, {goods::HeroLevel{id, level + 1}}, {.shortage = "金币数量不够"});
///     app().treasury.owe({{Balance::Diamonds, reward.gold}, {Balance::Coin, reward.coin}}, {.told = text});
///
/// A change is written into the save's ledger before it leaves, and crossed out in the same step that gives what it
/// paid for. Each balance has a line (`BalanceLine`) that sends its changes and settles them by readings of the
/// balance. The treasury keeps the groups of changes that are told together, tells them, and hears every reading of
/// a balance that the backend sends. It takes up the ledger by itself, as the player's record arrives and after any
/// step that the save did not keep, and is the ledger's one writer.
class Treasury final : BalanceLine::Port, BalanceLine::Ledger {
public:
    struct Options {
        std::string shortage; ///< told when the balance does not cover a price, or the backend says no to it
        std::string told;     ///< told once everything is given
        /// The balance that covers a price is asked of the backend first, rather than taken from the last reading.
        bool askFirst = false;
        /// Asked once the balance covers the price: a text that it gives is told, and nothing is paid.
        std::function<std::string()> refusal = {};
        /// Runs in this run once all is given, or with the first outcome that was not a clear yes. Something owed
        /// stays owed after that.
        std::function<void(frameworks::Outcome)> onEnd = {};
        /// Runs in this run once all is given, however late and whatever was told before.
        std::function<void()> onGiven = {};
        /// The walk or fight of this kind that was paid for is over: it is crossed out in the step that writes these
        /// changes down, so that a kill gives either its price back or what it won, never both.
        std::optional<goods::Play> ends = std::nullopt;
    };

    Treasury(const frameworks::BackendClient& backend, frameworks::Event& bus);
    ~Treasury() override;

    /// Pays `price` and then gives `goods`. Refused at once, with the shortage, when what can be spent does not
    /// cover it.
    void buy(Change price, std::vector<Goods> goods, Options options);
    /// Owes the player these changes: each is sent until the backend has made it, and had once.
    void owe(const std::vector<Change>& changes, Options options);

    /// What the player can spend of a currency now: the confirmed balance less every price that is written down and
    /// may still be taken, each counted once however requests and replies are delayed.
    std::int64_t spendable(domain::Currency currency);
    /// The same from a reading asked for now; `then` is not called when the request fails, which the player is told.
    void askSpendable(domain::Currency currency, std::function<void(std::int64_t spendable)> then);
    /// The balance once everything that is written down has been made; a floor, the highest that it will reach.
    std::int64_t expected(Balance balance);

private:
    using Entry = Journal::Entry;
    using Fate = BalanceLine::Fate;

    /// What finishes this much later than it was written down is told with the other late news, in one prompt.
    static constexpr double LateAfter = 10;

    struct Group {
        std::function<void(frameworks::Outcome)> onEnd;
        std::function<void()> onGiven;
        std::string told;
        double since = 0;     ///< steady time at which it was written down
        bool doubted = false; ///< the player has been told that the network failed
        bool refusalTold = false;
        bool notYetTold = false;
        std::map<Balance, std::int64_t> moved; ///< what its balances have moved by so far
    };
    /// What a settlement has to tell once the save has kept it.
    struct Telling {
        std::int64_t group = 0;
        frameworks::Outcome outcome = frameworks::Outcome::Accepted;
        std::string text;
    };

    // The line's port.
    double steady() const override;
    std::optional<std::int64_t> backendTime() const override;
    void send(const Change& change, std::function<void(frameworks::Outcome)> then) override;
    void read(Balance balance, std::function<void(std::optional<Reading>)> then) override;
    void after(double seconds, std::function<void()> then) override;

    // The line's ledger.
    std::vector<Entry*> entriesOf(Balance balance) override;
    std::optional<Journal::Confirmed> confirmed(Balance balance) override;
    bool leaving(Entry& entry, const Journal::Send& send) override;
    bool settle(Balance balance, const BalanceLine::Verdict& verdict) override;
    void doubted(Entry& entry) override;
    void notYet(Entry& entry) override;

    /// Within a settlement: what a making of the entry gives.
    void made(Entry& entry, bool late, std::vector<Telling>& tellings);
    /// Within a settlement: a second making of something owed, taken back where the backend can take it back.
    void madeTwice(const Entry& entry);
    /// Within a settlement: a send that will not land.
    void lost(Entry& entry, Fate fate, std::vector<Telling>& tellings);

    BalanceLine& line(Balance balance);
    /// The reading in a reply that holds readings, offered to the lines that were asked of when it left.
    void heard(const frameworks::JsonReader& reply, const std::map<Balance, std::uint64_t>& epochs);
    /// The balance as it was last confirmed, before any change that may still land.
    std::int64_t lastReading(Balance balance);
    /// The prices written down that may still be taken.
    std::int64_t unsettledPrices(Balance balance);

    /// Writes the entries down as one group; `options.onEnd` hears when the save did not keep them.
    void add(std::vector<Entry> entries, Options options);
    /// Crosses out, within the step under way, the walk or fight of that kind that this run has under way.
    void endPlay(goods::Play play);
    /// Gives back the price of every walk or fight that an earlier run paid for and did not end.
    void giveBackPlays();
    void pumpSoon();
    void pumpAll();
    /// Runs the writes as one step of the save, and tells whether it kept them; when it did not, the ledger is read
    /// from the save again.
    bool keep(const std::function<void()>& writes);
    /// Within a step: writes the entry's row, or crosses it out once nothing of it is left to settle.
    void store(const Entry& entry);
    void erase(std::int64_t id);
    Entry* find(std::int64_t id);
    /// Reads the ledger once the player's record is there, and again after a step that the save did not keep.
    bool load();
    /// Moves a list that an earlier game kept in the player's column into the ledger's rows.
    void moveFromColumn();

    void doubt(std::int64_t group);
    void finish(std::int64_t group, frameworks::Outcome outcome);
    void tell(const std::vector<Telling>& tellings);
    void tellNewsSoon();
    void tellNews();

    /// Whether the group has an entry still to be made, other than `except`.
    bool hasEntries(std::int64_t group, std::int64_t except = 0) const;

    const frameworks::BackendClient& backend_;
    bool loaded_ = false;
    int failuresSeen_ = 0;     ///< the steps that the save did not keep, as of the last reading of the ledger
    std::list<Entry> entries_; ///< the changes, in the order written down; references stay put
    std::map<Balance, Journal::Confirmed> confirmed_;
    std::vector<std::pair<std::int64_t, Journal::News>> news_;
    std::int64_t highestId_ = 0; ///< of every row, those that cannot be read included
    std::map<Balance, BalanceLine> lines_;
    std::map<std::int64_t, Group> groups_;
    bool newsDue_ = false;
    double newsSince_ = 0;
    std::set<std::int64_t> toldUnreadable_;
    std::set<std::int64_t> ownPlays_; ///< the walks and fights under way that this run paid for
    bool ownRead_ = false; ///< a reading of the treasury's own is on its way out, which its line hears itself
    bool pumpDue_ = false;
    std::vector<engine::Subscription> subscriptions_;
    frameworks::Timer timer_;
    engine::Lifetime lifetime_;
};

} // namespace client
