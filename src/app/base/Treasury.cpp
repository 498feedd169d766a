#include "app/base/Treasury.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "app/App.h"
#include "app/base/Helper.h"
#include "server/ServerApp.h"

namespace client {

using frameworks::JsonReader;
using frameworks::Outcome;
using Json = nlohmann::json;

namespace {

/// The key of the player's expansion column under which the changes are written down.
constexpr std::string_view JournalKey = "owed";
/// Before a pull is tried again, or something owed is sent again.
constexpr double RetryDelay = 5;
/// The backend keeps at most this many attempts of each kind.
constexpr std::int64_t AttemptCap = 8;

struct BalanceInfo {
    Balance balance;
    std::string_view name;
    std::string_view unit; ///< in what is given back
};
constexpr BalanceInfo Balances[] = {
    {Balance::Gold, "gold", "{}钻石"},
    {Balance::Coin, "coin", "{}金币"},
    {Balance::Stamina, "powerValue", "{}点体力值"},
    {Balance::Exp, "exp", "{}经验"},
    {Balance::Floor, "layer_num", "第{}层"},
    {Balance::BossHours, "boss_times", "{}次战斗次数"},
    {Balance::SportHours, "sport_times", "{}次战斗次数"},
};

const BalanceInfo& infoOf(Balance balance) {
    return *std::ranges::find(Balances, balance, &BalanceInfo::balance);
}

std::optional<Balance> balanceNamed(std::string_view name) {
    const auto info = std::ranges::find(Balances, name, &BalanceInfo::name);
    return info == std::end(Balances) ? std::nullopt : std::optional(info->balance);
}

bool isAttempts(Balance balance) {
    return balance == Balance::BossHours || balance == Balance::SportHours;
}

constexpr std::string_view KindNames[] = {"live", "loss", "items", "grant", "level", "strengthening"};

Json toJson(const Goods& goods) {
    return {{"kind", KindNames[static_cast<std::size_t>(goods.kind)]},
            {"id", goods.id},
            {"count", goods.count},
            {"balance", infoOf(goods.balance).name},
            {"stones", goods.stones}};
}

std::optional<Goods> goodsFrom(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto kind = std::ranges::find(KindNames, json.value("kind", std::string()));
    const auto balance = balanceNamed(json.value("balance", std::string()));
    if (kind == std::end(KindNames) || !balance) return std::nullopt;
    return Goods{.kind = static_cast<Goods::Kind>(kind - std::begin(KindNames)),
                 .id = json.value("id", 0),
                 .count = json.value("count", std::int64_t{0}),
                 .balance = *balance,
                 .stones = json.value("stones", 0)};
}

/// Sends one change on its way; `then` hears the backend's answer.
void sendChange(Change change, std::function<void(Outcome)> then) {
    PlayerControl& control = app().playerControl;
    const std::int64_t amount = change.amount;
    switch (change.balance) {
        case Balance::Gold: return amount < 0 ? control.Reducegold(-amount, then) : control.Addgold(amount, then);
        case Balance::Coin: return amount < 0 ? control.ReduceCoin(-amount, then) : control.Addcoin(amount, then);
        case Balance::Stamina:
            return amount < 0 ? control.ReducePowerValue(-amount, then) : control.AddPowerValue(amount, then);
        case Balance::Exp: return control.AddExp(amount, then);
        case Balance::Floor: return control.SavePlayer_layer_num(static_cast<int>(amount), then);
        case Balance::BossHours:
        case Balance::SportHours: break;
    }
    const bool boss = change.balance == Balance::BossHours;
    const std::string_view field = infoOf(change.balance).name;
    frameworks::JsonBody body{{"playerid", app().playerModel.playerid}};
    if (amount > 0) body = {{"playerid", app().playerModel.playerid}, {field, domain::attemptHours(amount)}};
    const std::string_view path = amount < 0 ? (boss ? "/v2/reducebosstimes.php" : "/v2/reducesporttimes.php")
                                             : (boss ? "/v2/addbosstimes.php" : "/v2/addsporttimes.php");
    const auto ended = [then = std::move(then), done = app().treasury.changeLeaving()](Outcome outcome) {
        done();
        then(outcome);
    };
    app().backend.post(path, body, {}, {.printReply = false, .onEnd = ended});
}

/// A count of attempts, from a reply that does not say no. The query of a count may leave its `code` out.
std::optional<std::int64_t> countIn(const JsonReader& reply, std::string_view field) {
    const auto code = reply.number("code");
    if (code && code != 1) return std::nullopt;
    return reply.integer(field);
}

/// The bag's models may not be loaded yet when a restart settles a strengthening.
std::int64_t stonesInSave() {
    std::int64_t stones = 0;
    for (const auto& [id, row] : server::sapp().itemDb.getAll()) {
        if (row->itemId == domain::item::DemonStone && row->invalid == 0) stones += row->itemCount;
    }
    return stones;
}

} // namespace

bool Treasury::isOwed(const Entry& entry) {
    return entry.change.balance == Balance::Floor || entry.change.amount > 0;
}

void Treasury::buy(Change price, std::vector<Goods> goods, Options options) {
    load(true);
    const auto refuse = [&options] {
        Helper::showNetworkError();
        if (options.onEnd) options.onEnd(Outcome::Unknown);
    };
    if (price.amount < 0 && isUnsettled(price.balance)) return refuse();
    std::vector<Entry> entry;
    entry.push_back(
        {.change = price, .goods = std::move(goods), .shortage = std::move(options.shortage), .told = options.told});
    const std::int64_t id = add(std::move(entry));
    if (id == 0) return refuse();
    groups_[id] = {.onEnd = std::move(options.onEnd), .told = std::move(options.told)};
    pumpSoon();
}

void Treasury::owe(const std::vector<Change>& changes, Options options) {
    load(true);
    std::vector<Entry> owed;
    for (const Change& change : changes) {
        if (change.amount == 0 && change.balance != Balance::Floor) continue;
        owed.push_back({.change = change, .told = options.told});
    }
    const std::int64_t group = add(std::move(owed));
    if (group == 0) {
        if (options.onEnd) options.onEnd(changes.empty() ? Outcome::Accepted : Outcome::Unknown);
        return;
    }
    groups_[group] = {.onEnd = std::move(options.onEnd), .told = std::move(options.told)};
    pumpSoon();
}

std::int64_t Treasury::add(std::vector<Entry> entries) {
    if (entries.empty()) return 0;
    const std::int64_t group = nextId_;
    for (Entry& entry : entries) {
        entry.id = nextId_++;
        entry.group = group;
        entries_.push_back(std::move(entry));
    }
    // Written down, all in one, before any can leave, so that a crash cannot lose them.
    if (!keep([this] { save(); })) {
        entries_.resize(entries_.size() - entries.size());
        return 0;
    }
    return group;
}

std::function<void()> Treasury::changeLeaving() {
    ++changesSent_;
    ++changesUnderWay_;
    if (!sending_) known_.clear();
    return lifetime_.guard([this] { --changesUnderWay_; });
}

std::optional<std::uint64_t> Treasury::stamp() const {
    return changesUnderWay_ == 0 ? std::optional(changesSent_) : std::nullopt;
}

void Treasury::pulled(std::optional<std::uint64_t> stamp, const JsonReader& reply) {
    if (!stamp || *stamp != changesSent_ || changesUnderWay_ != 0 || !reply.succeeded()) return;
    for (const BalanceInfo& info : Balances) {
        if (isAttempts(info.balance) || runs_[info.balance].unsettled) continue;
        const auto value = reply.integer(info.name);
        const auto level = reply.integer("level");
        if (value && (info.balance != Balance::Exp || level)) {
            known_[info.balance] = {*value, info.balance == Balance::Exp ? *level : 0};
        }
    }
}

void Treasury::counted(Balance attempts, std::optional<std::uint64_t> stamp, const JsonReader& reply) {
    const auto count = countIn(reply, infoOf(attempts).name);
    if (!stamp || *stamp != changesSent_ || changesUnderWay_ != 0 || !count || runs_[attempts].unsettled) return;
    known_[attempts] = {*count, 0};
}

std::optional<int> Treasury::pendingFloor() const {
    std::optional<int> floor;
    for (const Entry& entry : entries_) {
        if (entry.change.balance == Balance::Floor)
            floor = std::max(floor.value_or(0), static_cast<int>(entry.change.amount));
    }
    return floor;
}

bool Treasury::isUnsettled(Balance balance) const {
    const auto run = runs_.find(balance);
    return run != runs_.end() && run->second.unsettled;
}

std::int64_t Treasury::waitingSpend(domain::Currency currency) const {
    const Balance balance = currency == domain::Currency::Gold ? Balance::Gold : Balance::Coin;
    std::int64_t waiting = 0;
    for (const Entry& entry : entries_) {
        if (entry.change.balance == balance && entry.change.amount < 0 && !entry.sent) waiting -= entry.change.amount;
    }
    return waiting;
}

void Treasury::resume() {
    load(true);
    for (const BalanceInfo& info : Balances) pump(info.balance);
}

void Treasury::pumpSoon() {
    // Not at once: the step that wrote the change down may be part of a larger one that the save has yet to keep.
    timer_.runOnce([this] { resume(); });
}

Treasury::Entry* Treasury::head(Balance balance) {
    const auto entry = std::ranges::find(entries_, balance, [](const Entry& e) { return e.change.balance; });
    return entry == entries_.end() ? nullptr : &*entry;
}

Treasury::Entry* Treasury::find(std::int64_t id) {
    const auto entry = std::ranges::find(entries_, id, &Entry::id);
    return entry == entries_.end() ? nullptr : &*entry;
}

bool Treasury::keep(const std::function<void()>& writes) {
    // A failed step makes the models ask for their records again, and their replies would send changes from entries
    // that the save does not hold.
    const bool wasWriting = std::exchange(writing_, true);
    const bool kept = app().step(writes);
    writing_ = wasWriting;
    if (!kept) pumpSoon();
    return kept;
}

void Treasury::pump(Balance balance) {
    if (writing_) return;
    Run& run = runs_[balance];
    Entry* entry = head(balance);
    if (!entry || run.inFlight || run.reading || run.waiting || app().playerModel.playerid == 0) return;
    if (entry->sent) return settle(balance);
    if (known_.contains(balance)) return send(balance);

    run.reading = true;
    read(balance, [this, balance](std::optional<Reading> reading) {
        runs_[balance].reading = false;
        if (reading) {
            known_[balance] = *reading;
            return pump(balance);
        }
        // A price that cannot be paid now is not paid at all; what is owed waits.
        Entry* entry = head(balance);
        if (entry && !isOwed(*entry)) return notMade(entry->id, false);
        retryLater(balance);
    });
}

void Treasury::send(Balance balance) {
    Entry& entry = *head(balance);
    entry.before = known_.at(balance);
    entry.sent = true;
    if (!keep([this] { save(); })) {
        reload();
        return retryLater(balance);
    }
    runs_[balance].inFlight = true;
    sending_ = true;
    sendChange(entry.change,
               lifetime_.guard([this, balance, id = entry.id](Outcome outcome) { answered(balance, id, outcome); }));
    sending_ = false;
}

void Treasury::answered(Balance balance, std::int64_t id, Outcome outcome) {
    runs_[balance].inFlight = false;
    Entry* entry = find(id);
    if (!entry) return pump(balance);
    if (outcome == Outcome::Accepted) return made(id, false);
    if (outcome == Outcome::Refused) return notMade(id, true);

    runs_[balance].unsettled = true;
    known_.erase(balance);
    doubt(entry->group, outcome);
    settle(balance);
}

void Treasury::settle(Balance balance) {
    Run& run = runs_[balance];
    if (run.reading) return;
    run.unsettled = true;
    run.reading = true;
    read(balance, [this, balance](std::optional<Reading> after) {
        Run& run = runs_[balance];
        run.reading = false;
        Entry* entry = head(balance);
        if (!entry) return;
        if (!after || !entry->before) {
            if (after && !entry->before) { // it never left
                known_[balance] = *after;
                run.unsettled = false;
                return notMade(entry->id, false);
            }
            return retryLater(balance);
        }
        const Reading& before = *entry->before;
        bool wasMade = *after != before;
        if (balance == Balance::Floor) wasMade = (*after)[0] == entry->change.amount;
        // Adding to a full count changes nothing, whether it was made or not; and so do fractions of an hour.
        if (isAttempts(balance) && entry->change.amount > 0 &&
            (before[0] >= AttemptCap || entry->change.amount < 3600)) {
            wasMade = true;
        }
        known_[balance] = *after;
        run.unsettled = false;
        if (wasMade) return made(entry->id, true);
        notMade(entry->id, false);
    });
}

void Treasury::read(Balance balance, std::function<void(std::optional<Reading>)> then) {
    const std::string_view field = infoOf(balance).name;
    // Told once, whether or not a reply of use came.
    const auto told = std::make_shared<bool>(false);
    const auto tell = [told, then](std::optional<Reading> reading) {
        if (!std::exchange(*told, true)) then(reading);
    };
    const auto reader = [tell, field, balance](const JsonReader& reply) {
        const auto value = reply.integer(field);
        const auto level = reply.integer("level");
        if (!reply.succeeded() || !value || (balance == Balance::Exp && !level)) return tell(std::nullopt);
        tell(Reading{*value, balance == Balance::Exp ? *level : 0});
    };
    const std::int64_t playerid = app().playerModel.playerid;
    if (!isAttempts(balance)) {
        // Whatever balance it is for, the record tells them all.
        const auto all = [this, reader, asked = stamp()](const JsonReader& reply) {
            pulled(asked, reply);
            reader(reply);
        };
        app().backend.post(
            "/v2/getplayerdata.php", {{"playerid", playerid}}, all,
            {.owner = &lifetime_, .printReply = false, .onEnd = [tell](Outcome) { tell(std::nullopt); }});
        return;
    }
    const char* path = balance == Balance::BossHours ? "/v2/getbossdata.php" : "/v2/getsportdata.php";
    const auto readText = [tell, field](const std::string& text) {
        const auto reply = JsonReader::parse(text);
        const auto count = reply ? countIn(*reply, field) : std::nullopt;
        tell(count ? std::optional(Reading{*count, 0}) : std::nullopt);
    };
    app().backend.getText(fmt::format("{}?playerid={}", path, playerid), readText,
                          {.owner = &lifetime_, .onFailure = [tell] { tell(std::nullopt); }});
}

void Treasury::made(std::int64_t id, bool doubted) {
    Entry entry = *find(id);
    const Balance balance = entry.change.balance;
    if (known_.contains(balance)) {
        if (balance == Balance::Floor) {
            known_[balance][0] = entry.change.amount;
        } else if (balance == Balance::Exp || (isAttempts(balance) && entry.change.amount > 0)) {
            known_.erase(balance); // the backend's rules decide what it comes to
        } else if (isAttempts(balance)) {
            --known_[balance][0];
        } else {
            known_[balance][0] += entry.change.amount;
        }
    }

    // What cannot be given any more is paid back.
    std::vector<Change> owed;
    bool refunded = false;
    const auto canGive = [&](const Goods& goods) {
        using enum Goods::Kind;
        const auto row = server::sapp().roleDb.get(goods.id);
        switch (goods.kind) {
            case Live: return !doubted;
            case HeroLevel: return row && row->invalid == 0 && row->level == goods.count - 1;
            case Strengthening:
                return row && row->invalid == 0 && row->addition_time == goods.count - 1 &&
                       stonesInSave() >= goods.stones;
            default: return true;
        }
    };
    const bool givable = std::ranges::all_of(entry.goods, canGive);
    if (!givable && !isOwed(entry)) {
        refunded = true;
        owed.push_back({balance, isAttempts(balance) ? 3600 : -entry.change.amount});
    }

    const auto give = [&] {
        if (givable) {
            for (const Goods& goods : entry.goods) {
                using enum Goods::Kind;
                switch (goods.kind) {
                    case Items:
                        app().bagControl.bagAddReq({.itemId = goods.id, .itemCount = static_cast<int>(goods.count)});
                        break;
                    case Grant:
                        if (goods.count != 0) owed.push_back({goods.balance, goods.count});
                        break;
                    case HeroLevel: app().roleControl.SaveRoleLevel(goods.id, static_cast<int>(goods.count)); break;
                    case Strengthening:
                        app().bagControl.DelByItemIdReq(domain::item::DemonStone, goods.stones);
                        app().roleControl.AdditionTime(goods.id, static_cast<int>(goods.count));
                        break;
                    case Live:
                    case Loss: break;
                }
            }
        }
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
        const std::string told = refunded ? fmt::format(fmt::runtime("已退还" + std::string(infoOf(balance).unit)),
                                                        isAttempts(balance) ? 1 : -entry.change.amount)
                                          : entry.told;
        for (const Change& change : owed) {
            entries_.push_back({.id = nextId_++, .group = entry.group, .change = change, .told = told});
        }
        if (refunded) groups_[entry.group].told = told;
        save();
    };
    if (!keep(give)) {
        reload();
        return retryLater(balance);
    }
    if (refunded) doubt(entry.group, Outcome::Unknown);
    finish(entry.group, Outcome::Accepted);
    for (const Change& change : owed) pump(change.balance);
    pump(balance);
}

void Treasury::notMade(std::int64_t id, bool refused) {
    Entry& entry = *find(id);
    const Balance balance = entry.change.balance;
    const std::int64_t group = entry.group;
    if (isOwed(entry)) {
        // The backend may say no to what it owes for now, as to a player it does not know yet: it is asked again.
        entry.sent = false;
        entry.before.reset();
        if (!keep([this] { save(); })) reload();
        if (refused) doubt(group, frameworks::Outcome::Refused);
        return retryLater(balance);
    }

    if (refused && !entry.shortage.empty()) Helper::showProText(entry.shortage);
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    if (!keep([this] { save(); })) {
        // Crossed out once the save has room again; what the player was told stands.
        reload();
        return retryLater(balance);
    }
    // A price that was not paid has been told as a failure already, unless it could not even leave.
    if (!refused) doubt(group, Outcome::Unknown);
    finish(group, refused ? Outcome::Refused : Outcome::Unknown);
    pump(balance);
}

void Treasury::retryLater(Balance balance) {
    Run& run = runs_[balance];
    if (run.waiting) return;
    run.waiting = true;
    timer_.runOnce(
        [this, balance] {
            runs_[balance].waiting = false;
            pump(balance);
        },
        RetryDelay);
}

bool Treasury::hasGroup(std::int64_t group) const {
    return std::ranges::any_of(entries_, [group](const Entry& e) { return e.group == group; });
}

void Treasury::doubt(std::int64_t group, Outcome outcome) {
    Group& state = groups_[group];
    if (std::exchange(state.doubted, true)) return;
    Helper::showNetworkError();
    if (state.onEnd) std::exchange(state.onEnd, {})(outcome);
}

void Treasury::finish(std::int64_t group, Outcome outcome) {
    Group& state = groups_[group];
    const bool over = !hasGroup(group);
    if (outcome != Outcome::Accepted) {
        if (state.onEnd) std::exchange(state.onEnd, {})(outcome);
    } else if (over) {
        if (!state.told.empty()) Helper::showProText(state.told);
        if (state.onEnd) std::exchange(state.onEnd, {})(outcome);
    }
    if (over) groups_.erase(group);
}

void Treasury::reload() {
    entries_.clear();
    loaded_ = false;
    load(false);
}

void Treasury::load(bool first) {
    if (loaded_) return;
    const auto player = server::sapp().playerDb.localPlayer();
    if (!player) return;
    loaded_ = true;
    entries_.clear();
    const Json expand = Json::parse(player->PlayerExpand, nullptr, false);
    if (!expand.is_object() || !expand.contains(JournalKey) || !expand[std::string(JournalKey)].is_array()) return;
    for (const Json& item : expand[std::string(JournalKey)]) {
        if (!item.is_object()) continue;
        const auto balance = balanceNamed(item.value("balance", std::string()));
        if (!balance) continue;
        Entry entry{.id = item.value("id", std::int64_t{0}),
                    .group = item.value("group", std::int64_t{0}),
                    .change = {*balance, item.value("amount", std::int64_t{0})},
                    .shortage = item.value("shortage", std::string()),
                    .told = item.value("told", std::string()),
                    .sent = item.value("sent", false)};
        if (const auto found = item.find("before"); found != item.end() && found->is_array() && found->size() == 2) {
            entry.before = Reading{(*found)[0].get<std::int64_t>(), (*found)[1].get<std::int64_t>()};
        }
        if (const auto found = item.find("goods"); found != item.end() && found->is_array()) {
            for (const Json& goods : *found) {
                if (const auto read = goodsFrom(goods)) entry.goods.push_back(*read);
            }
        }
        nextId_ = std::max(nextId_, entry.id + 1);
        if (entry.group == 0) entry.group = entry.id;
        // A change that may have left before a restart waits for a pull, and what it is for is told when it ends.
        if (first && entry.sent) runs_[*balance].unsettled = true;
        if (first) groups_[entry.group] = {.told = entry.told, .doubted = true};
        entries_.push_back(std::move(entry));
    }
}

void Treasury::save() const {
    server::PlayerDb& table = server::sapp().playerDb;
    const auto player = table.localPlayer();
    if (!player) return;
    Json expand = Json::parse(player->PlayerExpand, nullptr, false);
    if (!expand.is_object()) expand = Json::object();
    Json journal = Json::array();
    for (const Entry& entry : entries_) {
        Json goods = Json::array();
        for (const Goods& item : entry.goods) goods.push_back(toJson(item));
        Json item{{"id", entry.id},
                  {"group", entry.group},
                  {"balance", infoOf(entry.change.balance).name},
                  {"amount", entry.change.amount},
                  {"goods", goods},
                  {"shortage", entry.shortage},
                  {"told", entry.told},
                  {"sent", entry.sent}};
        if (entry.before) item["before"] = {(*entry.before)[0], (*entry.before)[1]};
        journal.push_back(std::move(item));
    }
    if (journal.empty()) {
        expand.erase(std::string(JournalKey));
    } else {
        expand[std::string(JournalKey)] = std::move(journal);
    }
    player->PlayerExpand = expand.dump();
    table.save(*player);
}

} // namespace client
