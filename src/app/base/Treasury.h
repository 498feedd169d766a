#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "domain/Records.h"
#include "engine/core/Lifetime.h"
#include "frameworks/components/JsonReader.h"
#include "frameworks/global/Outcome.h"
#include "frameworks/global/Timer.h"

namespace client {

/// A balance that the backend keeps and the game changes.
enum class Balance { Gold, Coin, Stamina, Exp, Floor, BossHours, SportHours };

/// What a payment buys, as data, so that a payment that was made is still given for after a restart.
struct Goods {
    enum class Kind {
        Live,      ///< only this run can give it, such as a fight: when the answer was not clear, the price goes back
        Loss,      ///< nothing: the price is only lost, as to a gift box
        Items,     ///< `count` of the bag item `id`
        Grant,     ///< `count` more of `balance`, which is owed until the backend has made it
        HeroLevel, ///< hero `id` rises to level `count`
        Strengthening, ///< hero `id` rises to strengthening stage `count`, for `stones` demon stones
    };
    Kind kind = Kind::Live;
    int id = 0;
    std::int64_t count = 0;
    Balance balance = Balance::Stamina;
    int stones = 0;
};

/// A change of one balance: a price when `amount` is negative, something owed otherwise. For the floor, `amount` is
/// the floor to reach.
struct Change {
    Balance balance;
    std::int64_t amount;
};

/// Pays first and gives after, and sends what the game owes the player until the backend has made it. Every change
/// of a balance that the backend owns goes through here, so that a screen only says what it costs and what it gives.
///
///     app().treasury.buy({Balance::Coin, -price}, {{.kind = Goods::Kind::HeroLevel, .id = id, .count = level + 1}},
///                        {.shortage = "金币数量不够", .onEnd = cheered});
///
/// A change is written into the save before it leaves, and crossed out in the same transaction that gives what it
/// paid for. `code` 1 is a yes and `code` 0 a no; any other answer, or none, leaves the change unsettled until a
/// pull of its balance tells whether the backend made it. So the changes of one balance go one at a time, each from
/// a balance that is known, and a spend of a balance that is unsettled is refused. After a restart the save's
/// unsettled changes are settled the same way. A spend that was made gives what it paid for, or gives the price back
/// when that can no longer be given; a change that is owed and was not made is sent again.
class Treasury {
public:
    struct Options {
        std::string shortage; ///< told when the backend says no; nothing when empty
        std::string told;     ///< told once everything is given
        /// Runs in this run once all is given, or with the first outcome that was not a clear yes. A change that is
        /// owed stays owed after that.
        std::function<void(frameworks::Outcome)> onEnd = {};
    };

    /// Pays `price` and then gives `goods`. Refused at once, with "网络连接失败", while that balance is unsettled.
    void buy(Change price, std::vector<Goods> goods, Options options);
    /// Owes the player these changes: each is sent until the backend has made it, and never twice.
    void owe(const std::vector<Change>& changes, Options options);

    /// The highest floor that is owed and not yet known to be made.
    std::optional<int> pendingFloor() const;
    /// The payments in that currency that are written down but have not yet left.
    std::int64_t waitingSpend(domain::Currency currency) const;

    /// Takes up the changes that the save holds; called once the player's record is known, and again at any time.
    void resume();
    /// Reads the changes from the save again, after a step that the save did not keep.
    void reload();
    /// Every change of a balance calls this as it leaves, and what it returns once its request has ended. One sent
    /// around this piece makes what it knows of the balances out of date.
    std::function<void()> changeLeaving();
    /// Taken as a pull of the player record leaves: nothing when a change is on its way, which the pull may or may
    /// not show.
    std::optional<std::uint64_t> stamp() const;
    /// A pull that left with that stamp has landed: if no change has left since, it tells the balances exactly.
    void pulled(std::optional<std::uint64_t> stamp, const frameworks::JsonReader& reply);
    /// The same for a lobby's count of attempts.
    void counted(Balance attempts, std::optional<std::uint64_t> stamp, const frameworks::JsonReader& reply);

private:
    /// What a pull tells of a balance: the value, and for the experience also the level.
    using Reading = std::array<std::int64_t, 2>;

    struct Entry {
        std::int64_t id = 0;
        std::int64_t group = 0; ///< entries that are told together
        Change change;
        std::vector<Goods> goods;
        std::string shortage;
        std::string told;
        std::optional<Reading> before; ///< the balance as the change left
        bool sent = false;             ///< it may have been made; a pull settles it
    };
    struct Run {
        bool inFlight = false;
        bool reading = false;
        bool unsettled = false; ///< sent, and the answer did not tell
        bool waiting = false;   ///< a try is due after a pause
    };
    struct Group {
        std::function<void(frameworks::Outcome)> onEnd;
        std::string told;
        bool doubted = false; ///< the player has been told that the network failed
    };

    static bool isOwed(const Entry& entry);
    /// Whether a change of that balance waits for a pull that tells whether it was made.
    bool isUnsettled(Balance balance) const;

    /// Writes the entries down as one group, and gives its number; 0 when the save did not keep them.
    std::int64_t add(std::vector<Entry> entries);
    void pump(Balance balance);
    void pumpSoon();
    void send(Balance balance);
    void answered(Balance balance, std::int64_t id, frameworks::Outcome outcome);
    /// Runs the writes as one step of the save, and tells whether it kept them. Nothing is sent meanwhile.
    bool keep(const std::function<void()>& writes);
    void read(Balance balance, std::function<void(std::optional<Reading>)> then);
    void settle(Balance balance);
    /// The backend made the change: crosses it out and gives what it bought, in one step.
    void made(std::int64_t id, bool doubted);
    /// The backend did not make it: a price is crossed out, something owed is sent again later.
    void notMade(std::int64_t id, bool refused);
    void retryLater(Balance balance);
    /// The player is told, once for the group, that the network failed; its screen hears of it.
    void doubt(std::int64_t group, frameworks::Outcome outcome);
    /// Tells the group's screen of `outcome`, or once all is given, the player too.
    void finish(std::int64_t group, frameworks::Outcome outcome);
    bool hasGroup(std::int64_t group) const;

    Entry* head(Balance balance);
    Entry* find(std::int64_t id);
    /// Reads the changes from the save. The first time, those that may have left are taken as unsettled.
    void load(bool first);
    void save() const;

    std::vector<Entry> entries_;
    std::map<Balance, Run> runs_;
    std::map<Balance, Reading> known_;
    std::map<std::int64_t, Group> groups_;
    std::int64_t nextId_ = 1;
    bool loaded_ = false;
    bool sending_ = false;
    bool writing_ = false;
    std::uint64_t changesSent_ = 0;
    int changesUnderWay_ = 0;
    frameworks::Timer timer_;
    engine::Lifetime lifetime_;
};

} // namespace client
