#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/base/Goods.h"
#include "app/base/Journal.h"
#include "domain/Records.h"
#include "engine/core/Lifetime.h"
#include "frameworks/components/JsonReader.h"
#include "frameworks/global/Outcome.h"
#include "frameworks/global/Timer.h"

namespace frameworks {
class BackendClient;
}

namespace client {

/// Pays first and gives after, and sends what the game owes the player until the backend has made it. Every change
/// of a balance that the backend owns goes through here, so that a screen only says what it costs and what it gives:
///
///     app().treasury.buy({Balance::Coin, -price}, {goods::HeroLevel{id, level + 1}}, {.shortage = "金币数量不够"});
///     app().treasury.owe({{Balance::Gold, reward.gold}, {Balance::Coin, reward.coin}}, {.told = text});
///
/// A change is written into the save before it leaves, and crossed out in the same step that gives what it paid for.
/// The changes of one balance leave one at a time, each from a balance that a pull showed exactly. `code` 1 is a yes
/// and `code` 0 a no. Any other answer leaves the change unsettled: pulls of its balance tell whether the backend
/// made it, and it is taken as not made only once a pull that left a minute after it still does not show it. Until
/// then a further spend of that balance is refused. A spend that was made gives what it bought, or the price back when
/// that can no longer be given; something owed that was not made, or that the backend refused, is sent again.
class Treasury {
public:
    struct Options {
        std::string shortage; ///< told when the backend says no to a price
        std::string told;     ///< told once everything is given
        /// Runs in this run once all is given, or with the first outcome that was not a clear yes. Something owed
        /// stays owed after that.
        std::function<void(frameworks::Outcome)> onEnd = {};
    };

    /// Pays `price` and then gives `goods`. Refused at once, with "网络连接失败", while that balance is unsettled.
    void buy(Change price, std::vector<Goods> goods, Options options);
    /// Owes the player these changes: each is sent until the backend has made it, and never twice.
    void owe(const std::vector<Change>& changes, Options options);

    /// What the player can spend of a currency now: the balance less every price that is written down and not yet
    /// settled, each counted once however requests and replies are delayed.
    std::int64_t spendable(domain::Currency currency) const;
    /// The same from a reading asked for now; `then` is not called when the request fails, which the player is told.
    void askSpendable(domain::Currency currency, std::function<void(std::int64_t spendable)> then);
    /// The balance once everything that is written down has been made.
    std::int64_t expected(Balance balance) const;
    /// The highest floor that is owed and not yet known to be made.
    std::optional<int> pendingFloor() const;

    /// Hears every reading of a balance that the backend sends.
    void listen(const frameworks::BackendClient& backend);
    /// Takes up the changes that the save holds; called once the player's record is known, and again at any time.
    void resume();
    /// Reads the changes from the save again, after a step that the save did not keep.
    void reload();

private:
    using Entry = Journal::Entry;

    /// What is known of one balance and its changes in this run.
    struct Line {
        bool busy = false;                    ///< a change or a read of it is under way
        bool pauseDue = false;                ///< the next try waits
        std::uint64_t changesOut = 0;         ///< how many of its changes have left in this run
        std::optional<std::int64_t> inFlight; ///< the change whose answer is awaited
        std::optional<Reading> known;         ///< what the backend holds, exactly
        std::int64_t knownAt = 0;             ///< Unix time of that reading
        std::int64_t readFor = 0;             ///< the change that the latest reading was asked for
    };
    struct Group {
        std::function<void(frameworks::Outcome)> onEnd;
        std::string told;
        std::int64_t since = 0; ///< Unix time at which it was written down
        bool doubted = false;   ///< the player has been told that the network failed
        bool refusalTold = false;
        std::map<Balance, std::int64_t> moved; ///< what its balances have moved by so far
    };
    /// What a group came to, told once a burst of late news has passed.
    struct News {
        std::string text;
        std::map<Balance, std::int64_t> moved;
    };

    bool ready() const;
    /// The balance as the backend last showed it, before any change that is still unsettled.
    std::int64_t lastReading(Balance balance) const;
    std::int64_t unsettledPrices(Balance balance) const;
    /// Writes the entries down as one group; `options.onEnd` hears when the save did not keep them.
    void add(std::vector<Entry> entries, Options options);
    void pump(Balance balance);
    void pumpAll();
    void send(Entry& entry);
    /// Puts one change on its way; `then` hears the backend's answer.
    static void sendChange(Change change, std::function<void(frameworks::Outcome)> then);
    void answered(Balance balance, std::int64_t id, frameworks::Outcome outcome);
    void settle(Balance balance, std::int64_t id);
    void read(Balance balance, std::function<void(std::optional<Reading>, std::int64_t askedAt)> then);
    /// A reply that holds readings: each counts for a balance that no change touched while it was on its way.
    void heard(const frameworks::JsonReader& reply, const std::map<Balance, std::uint64_t>& quietAtLeaving);
    /// The backend made it: crosses it out and gives what it bought, in one step.
    void made(std::int64_t id);
    /// The backend did not make it: a price is crossed out, something owed is sent again later.
    void notMade(std::int64_t id, frameworks::Outcome outcome);
    void pauseThenPump(Balance balance, double seconds);
    /// Runs the writes as one step of the save, and tells whether it kept them.
    bool keep(const std::function<void()>& writes);
    void save();

    void doubt(std::int64_t group);
    void finish(std::int64_t group, frameworks::Outcome outcome, std::map<Balance, std::int64_t> moved = {});
    void tellNewsSoon();
    void tellNews();

    Entry* head(Balance balance);
    Entry* find(std::int64_t id);
    bool hasEntries(std::int64_t group) const;
    bool isUnsettled(Balance balance) const;
    /// Whether no change of that balance is on its way or unsettled, so that a reading of it is exact.
    bool isQuiet(Balance balance) const;
    void load();

    Journal journal_;
    bool loaded_ = false;
    std::map<Balance, Line> lines_;
    std::map<std::int64_t, Group> groups_;
    std::map<std::int64_t, std::int64_t> parkedUntil_; ///< Unix times before which a refused entry is not sent
    std::vector<News> news_;
    std::int64_t newsSince_ = 0;
    bool newsDue_ = false;
    std::set<std::string> toldUnreadable_;
    std::int64_t nextId_ = 1;
    std::vector<engine::Subscription> watches_;
    frameworks::Timer timer_;
    engine::Lifetime lifetime_;
};

} // namespace client
