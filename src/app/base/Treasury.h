#pragma once

#include <cstdint>
#include <functional>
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
/// A change is written into the save before it leaves, and crossed out in the same step that gives what it paid for.
/// Each balance has a line (`BalanceLine`) that sends its changes one at a time and settles them by readings of the
/// balance. The treasury keeps the groups of changes that are told together, tells them, and hears every reading of
/// a balance that the backend sends. It takes up the save's list by itself, as the player's record arrives and after
/// any step that the save did not keep. Other writers of the column leave the list as it is.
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
        /// The walk or fight of this kind that was paid for is over: it is crossed out in the step that writes these
        /// changes down, so that a kill gives either its price back or what it won, never both.
        std::optional<goods::Play> ends = std::nullopt;
    };

    Treasury(const frameworks::BackendClient& backend, frameworks::Event& bus);
    ~Treasury() override;

    /// Pays `price` and then gives `goods`. Refused at once, with the shortage, when the balance does not cover it,
    /// and with "网络连接失败" while a change of that balance is unsettled.
    void buy(Change price, std::vector<Goods> goods, Options options);
    /// Owes the player these changes: each is sent until the backend has made it, and never twice.
    void owe(const std::vector<Change>& changes, Options options);

    /// What the player can spend of a currency now: the balance less every price that is written down and not yet
    /// settled, each counted once however requests and replies are delayed.
    std::int64_t spendable(domain::Currency currency);
    /// The same from a reading asked for now; `then` is not called when the request fails, which the player is told.
    void askSpendable(domain::Currency currency, std::function<void(std::int64_t spendable)> then);
    /// The balance once everything that is written down has been made; a floor, the highest that it will reach.
    std::int64_t expected(Balance balance);

private:
    using Entry = Journal::Entry;

    struct Group {
        std::function<void(frameworks::Outcome)> onEnd;
        std::string told;
        double since = 0;     ///< steady time at which it was written down
        bool doubted = false; ///< the player has been told that the network failed
        bool refusalTold = false;
        std::map<Balance, std::int64_t> moved; ///< what its balances have moved by so far
    };

    // The line's port.
    double steady() const override;
    std::optional<std::int64_t> backendTime() const override;
    void send(const Change& change, std::function<void(frameworks::Outcome)> then) override;
    void read(Balance balance, std::function<void(std::optional<Reading>)> then) override;
    void after(double seconds, std::function<void()> then) override;

    // The line's ledger.
    std::vector<Entry*> entriesOf(Balance balance) override;
    bool write() override;
    bool made(Entry& entry, bool late) override;
    bool notMade(Entry& entry, frameworks::Outcome outcome) override;
    void doubted(Entry& entry) override;
    void givenUp(Entry& entry) override;
    void refused(Entry& entry) override;
    void madeTwice(const Entry& entry) override;
    bool watch(Entry twin) override;
    void forget(Entry& entry) override;

    BalanceLine& line(Balance balance);
    /// The reading in a reply that holds readings, offered to the lines that were asked of when it left.
    void heard(const frameworks::JsonReader& reply, const std::map<Balance, std::uint64_t>& epochs);
    /// The balance as the backend last showed it, before any change that is still unsettled.
    std::int64_t lastReading(Balance balance);
    std::int64_t unsettledPrices(Balance balance);

    /// Writes the entries down as one group; `options.onEnd` hears when the save did not keep them.
    void add(std::vector<Entry> entries, Options options);
    /// Crosses out, within the step under way, the walk or fight of that kind that this run has under way.
    void endPlay(goods::Play play);
    /// Gives back the price of every walk or fight that an earlier run paid for and did not end.
    void giveBackPlays();
    void pumpSoon();
    void pumpAll();
    /// Runs the writes and the list as one step of the save, and tells whether it kept them; when it did not, the
    /// list is read from the save again.
    bool keep(const std::function<void()>& writes);
    void save();
    /// Reads the list once the player's record is there, and again after a step that the save did not keep.
    bool load();

    void doubt(std::int64_t group);
    void finish(std::int64_t group, frameworks::Outcome outcome);
    void tellNewsSoon();
    void tellNews();

    bool hasEntries(std::int64_t group) const;

    const frameworks::BackendClient& backend_;
    Journal journal_;
    bool loaded_ = false;
    int failuresSeen_ = 0; ///< the steps that the save did not keep, as of the last reading of the list
    std::map<Balance, BalanceLine> lines_;
    std::map<std::int64_t, Group> groups_;
    bool newsDue_ = false;
    double newsSince_ = 0;
    std::set<std::string> toldUnreadable_;
    std::int64_t nextId_ = 1;
    std::set<std::int64_t> ownPlays_; ///< the walks and fights under way that this run paid for
    bool ownRead_ = false; ///< a reading of the treasury's own is on its way out, which its line hears itself
    bool pumpDue_ = false;
    std::vector<engine::Subscription> subscriptions_;
    frameworks::Timer timer_;
    engine::Lifetime lifetime_;
};

} // namespace client
