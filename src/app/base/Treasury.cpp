#include "app/base/Treasury.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "app/App.h"
#include "app/base/Helper.h"
#include "domain/TimeAway.h"
#include "engine/core/Clock.h"
#include "server/ServerApp.h"

namespace client {

using frameworks::JsonReader;
using frameworks::Outcome;

namespace {

/// Before a pull is tried again, or something owed is sent again.
constexpr double RetryDelay = 5;
/// A change that a pull this long after it left does not show was not made: the backend no longer works on it.
constexpr std::int64_t GivenUpAfter = 60;
/// A count of attempts grows by the hour on its own, so an older one is asked for again.
constexpr std::int64_t AttemptsKeptFor = 60;
/// Between the tries of something that the backend refused, the more often it did.
constexpr std::array<double, 5> RefusalPauses{5, 10, 20, 40, 60};
/// What finishes this much later than it was written down is told with the other late news, in one prompt.
constexpr std::int64_t LateAfter = 10;
/// The backend keeps at most this many attempts of each kind.
constexpr std::int64_t AttemptCap = 8;
/// No balance of a real player comes near this; a pulled number beyond it is spoiled.
constexpr double LargestBalance = 1e12;
constexpr double LargestLevel = 1e6;

constexpr std::array AllBalances{Balance::Gold,  Balance::Coin,         Balance::Stamina,      Balance::Exp,
                                 Balance::Floor, Balance::BossAttempts, Balance::SportAttempts};

bool isAttempts(Balance balance) {
    return balance == Balance::BossAttempts || balance == Balance::SportAttempts;
}

bool isOwed(const Change& change) {
    return change.balance == Balance::Floor || change.amount > 0;
}

Balance balanceOf(domain::Currency currency) {
    return currency == domain::Currency::Gold ? Balance::Gold : Balance::Coin;
}

/// How the player hears an amount of a balance, such as "100钻石".
std::string amountText(Balance balance, std::int64_t amount) {
    switch (balance) {
        case Balance::Gold: return fmt::format("{}钻石", amount);
        case Balance::Coin: return fmt::format("{}金币", amount);
        case Balance::Stamina: return fmt::format("{}点体力值", amount);
        case Balance::Exp: return fmt::format("{}经验", amount);
        case Balance::Floor: return fmt::format("第{}层", amount);
        case Balance::BossAttempts:
        case Balance::SportAttempts: return fmt::format("{}次战斗次数", amount);
    }
    return {};
}

/// A whole number that can be a balance, or nothing for one that is spoiled.
std::optional<std::int64_t> wholeIn(const JsonReader& reply, std::string_view field, double lowest, double highest) {
    const auto number = reply.number(field);
    if (!number || *number != std::floor(*number) || *number < lowest || *number > highest) return std::nullopt;
    return static_cast<std::int64_t>(*number);
}

/// The reading of that balance in a reply, when the reply does not say no and its number can be a balance.
std::optional<Reading> readingIn(const JsonReader& reply, Balance balance) {
    // The query of a count of attempts may leave its `code` out.
    const auto code = reply.number("code");
    if (isAttempts(balance) ? code && code != 1 : code != 1) return std::nullopt;
    const auto value = wholeIn(reply, nameOf(balance), 0, LargestBalance);
    if (!value) return std::nullopt;
    if (balance != Balance::Exp) return Reading{*value};
    const auto level = wholeIn(reply, "level", 1, LargestLevel);
    return level ? std::optional(Reading{*value, *level}) : std::nullopt;
}

/// What the backend holds once it has taken `change` from `before`; nothing where its own rules decide.
std::optional<Reading> afterTaking(const Reading& before, const Change& change) {
    switch (change.balance) {
        case Balance::Floor: return Reading{std::max(before.value, change.amount)};
        case Balance::Exp: return std::nullopt;
        case Balance::BossAttempts:
        case Balance::SportAttempts:
            if (change.amount > 0) return std::nullopt;
            return Reading{before.value - 1};
        default:
            if (before.value + change.amount < 0) return std::nullopt;
            return Reading{before.value + change.amount};
    }
}

/// Whether a pull that shows `after` tells that the change was made.
bool showsMade(const Change& change, const Reading& before, const Reading& after) {
    if (change.balance == Balance::Floor) return after.value >= change.amount;
    // Adding to a full count changes nothing, whether it was made or not; and so do fractions of an attempt.
    if (isAttempts(change.balance) && change.amount > 0 &&
        (before.value >= AttemptCap || change.amount < SecondsPerAttempt)) {
        return true;
    }
    return after != before;
}

/// The player model's balance, which the last pull brought.
std::int64_t shownBalance(Balance balance) {
    const PlayerModel& player = app().playerModel;
    switch (balance) {
        case Balance::Gold: return player.gold;
        case Balance::Coin: return player.coin;
        case Balance::Stamina: return player.powerValue;
        case Balance::Exp: return player.exp;
        case Balance::Floor: return player.layer_num;
        default: return 0;
    }
}

/// Whether the save can still give `goods`; a fight or a walk only in the run that paid for it.
bool canGive(const Goods& goods, bool sameRun) {
    const auto liveHero = [](int hero) {
        const auto row = server::sapp().roleDb.get(hero);
        return row && row->invalid == 0 ? row : nullptr;
    };
    if (std::holds_alternative<goods::Live>(goods)) return sameRun;
    if (const auto* level = std::get_if<goods::HeroLevel>(&goods)) {
        const auto hero = liveHero(level->hero);
        return hero && hero->level == level->level - 1;
    }
    if (const auto* stage = std::get_if<goods::Strengthening>(&goods)) {
        const auto hero = liveHero(stage->hero);
        return hero && hero->addition_time == stage->stage - 1 &&
               app().bagModel.getItemAmount(domain::item::DemonStone) >= stage->stones;
    }
    return true;
}

/// Gives `goods`; a grant joins `owed`.
void give(const Goods& goods, std::vector<Change>& owed) {
    if (const auto* items = std::get_if<goods::BagItems>(&goods)) {
        app().bagControl.bagAddReq({.itemId = items->itemId, .itemCount = items->count});
    } else if (const auto* grant = std::get_if<goods::Grant>(&goods)) {
        if (grant->amount != 0) owed.push_back({grant->balance, grant->amount});
    } else if (const auto* level = std::get_if<goods::HeroLevel>(&goods)) {
        app().roleControl.SaveRoleLevel(level->hero, level->level);
    } else if (const auto* stage = std::get_if<goods::Strengthening>(&goods)) {
        app().bagControl.DelByItemIdReq(domain::item::DemonStone, stage->stones);
        app().roleControl.AdditionTime(stage->hero, stage->stage);
    }
}

/// What the player hears of goods that were given late, when their screen told nothing of its own.
std::string toldLate(const std::vector<Goods>& goods) {
    for (const Goods& item : goods) {
        if (std::holds_alternative<goods::HeroLevel>(item)) return "升级成功";
        if (std::holds_alternative<goods::Strengthening>(item)) return "强化成功";
    }
    return {};
}

} // namespace

void Treasury::listen(const frameworks::BackendClient& backend) {
    const auto watch = [this, &backend](std::string path, std::vector<Balance> balances) {
        watches_.push_back(backend.watch(std::move(path), [this, balances] {
            // Only a balance that no change touches while the reading is on its way can be known from it.
            std::map<Balance, std::uint64_t> quiet;
            for (const Balance balance : balances) {
                if (isQuiet(balance)) quiet[balance] = lines_[balance].changesOut;
            }
            return lifetime_.guard([this, quiet](const JsonReader& reply) { heard(reply, quiet); });
        }));
    };
    watch("/v2/getplayerdata.php", {Balance::Gold, Balance::Coin, Balance::Stamina, Balance::Exp, Balance::Floor});
    watch("/v2/getgolddata.php", {Balance::Gold});
    watch("/v2/getcoindata.php", {Balance::Coin});
    watch("/v2/getbossdata.php", {Balance::BossAttempts});
    watch("/v2/getsportdata.php", {Balance::SportAttempts});
}

void Treasury::heard(const JsonReader& reply, const std::map<Balance, std::uint64_t>& quietAtLeaving) {
    for (const auto& [balance, changesOut] : quietAtLeaving) {
        Line& line = lines_[balance];
        if (line.changesOut != changesOut || !isQuiet(balance)) continue;
        if (const auto reading = readingIn(reply, balance)) {
            line.known = *reading;
            line.knownAt = engine::unixTime();
        }
    }
}

void Treasury::buy(Change price, std::vector<Goods> goods, Options options) {
    load();
    if (!isOwed(price) && isUnsettled(price.balance)) {
        Helper::showNetworkError();
        if (options.onEnd) options.onEnd(Outcome::Unknown);
        return;
    }
    std::vector<Entry> entry;
    entry.push_back({.change = price, .goods = std::move(goods), .shortage = options.shortage, .told = options.told});
    add(std::move(entry), std::move(options));
}

void Treasury::owe(const std::vector<Change>& changes, Options options) {
    load();
    std::vector<Entry> owed;
    for (const Change& change : changes) {
        if (change.amount != 0 || change.balance == Balance::Floor)
            owed.push_back({.change = change, .told = options.told});
    }
    if (owed.empty()) {
        if (options.onEnd) options.onEnd(Outcome::Accepted);
        return;
    }
    add(std::move(owed), std::move(options));
}

void Treasury::add(std::vector<Entry> entries, Options options) {
    const std::int64_t group = nextId_;
    for (Entry& entry : entries) {
        entry.id = nextId_++;
        entry.group = group;
        journal_.entries.push_back(std::move(entry));
    }
    // Written down, all in one, before any can leave, so that a crash cannot lose them.
    if (!keep([this] { save(); })) {
        std::erase_if(journal_.entries, [group](const Entry& e) { return e.group == group; });
        // The player has heard that the save failed.
        if (options.onEnd) options.onEnd(Outcome::Unknown);
        return;
    }
    groups_[group] = {.onEnd = std::move(options.onEnd), .told = std::move(options.told), .since = engine::unixTime()};
    // Not at once: the step that wrote the change down may be part of a larger one that the save has yet to keep.
    timer_.runOnce([this] { pumpAll(); });
}

std::int64_t Treasury::lastReading(Balance balance) const {
    const auto line = lines_.find(balance);
    if (line != lines_.end() && line->second.known) return line->second.known->value;
    // While a change is on its way, the balance as it left; it is still counted among those to be made.
    for (const Entry& entry : journal_.entries) {
        if (entry.change.balance == balance && entry.sent && entry.before) return entry.before->value;
    }
    return shownBalance(balance);
}

std::int64_t Treasury::unsettledPrices(Balance balance) const {
    std::int64_t prices = 0;
    for (const Entry& entry : journal_.entries) {
        if (entry.change.balance == balance && entry.change.amount < 0) prices -= entry.change.amount;
    }
    return prices;
}

std::int64_t Treasury::spendable(domain::Currency currency) const {
    const Balance balance = balanceOf(currency);
    return std::max<std::int64_t>(0, lastReading(balance) - unsettledPrices(balance));
}

void Treasury::askSpendable(domain::Currency currency, std::function<void(std::int64_t)> then) {
    const Balance balance = balanceOf(currency);
    const auto onReply = [this, balance, currency, then = std::move(then)](const JsonReader& reply) {
        const auto reading = readingIn(reply, balance);
        // A reply that says no, or nothing of use, buys nothing and is not told.
        if (!reading) return;
        if (lines_[balance].known) return then(spendable(currency));
        // A reading that a change may have crossed: every price not yet settled counts as still to be paid.
        then(std::max<std::int64_t>(0, std::min(reading->value, lastReading(balance)) - unsettledPrices(balance)));
    };
    const auto onEnd = [](Outcome outcome) {
        if (outcome == Outcome::Failed || outcome == Outcome::Unknown) Helper::showNetworkError();
    };
    app().backend.post(currency == domain::Currency::Gold ? "/v2/getgolddata.php" : "/v2/getcoindata.php",
                       {{"playerid", app().playerModel.playerid}}, onReply, {.owner = &lifetime_, .onEnd = onEnd});
}

std::int64_t Treasury::expected(Balance balance) const {
    std::int64_t value = lastReading(balance);
    for (const Entry& entry : journal_.entries) {
        if (entry.change.balance != balance) continue;
        value = balance == Balance::Floor ? std::max(value, entry.change.amount) : value + entry.change.amount;
    }
    return value;
}

std::optional<int> Treasury::pendingFloor() const {
    std::optional<int> floor;
    for (const Entry& entry : journal_.entries) {
        if (entry.change.balance == Balance::Floor)
            floor = std::max(floor.value_or(0), static_cast<int>(entry.change.amount));
    }
    return floor;
}

void Treasury::resume() {
    load();
    pumpAll();
}

void Treasury::pumpAll() {
    for (const Balance balance : AllBalances) pump(balance);
}

bool Treasury::ready() const {
    return loaded_ && app().playerModel.playerid != 0;
}

bool Treasury::isUnsettled(Balance balance) const {
    const auto line = lines_.find(balance);
    // Entries are numbered from 1.
    const std::int64_t inFlight = line != lines_.end() ? line->second.inFlight.value_or(0) : 0;
    return std::ranges::any_of(journal_.entries, [&](const Entry& entry) {
        return entry.change.balance == balance && entry.sent && entry.id != inFlight;
    });
}

bool Treasury::isQuiet(Balance balance) const {
    const auto line = lines_.find(balance);
    return !isUnsettled(balance) && (line == lines_.end() || !line->second.inFlight);
}

Treasury::Entry* Treasury::head(Balance balance) {
    const std::int64_t now = engine::unixTime();
    for (Entry& entry : journal_.entries) {
        if (entry.change.balance != balance) continue;
        // Something that the backend refused lets the others go first until its next try.
        const auto parked = parkedUntil_.find(entry.id);
        if (parked != parkedUntil_.end() && parked->second > now && !entry.sent) continue;
        return &entry;
    }
    return nullptr;
}

Treasury::Entry* Treasury::find(std::int64_t id) {
    const auto entry = std::ranges::find(journal_.entries, id, &Entry::id);
    return entry == journal_.entries.end() ? nullptr : &*entry;
}

bool Treasury::hasEntries(std::int64_t group) const {
    return std::ranges::any_of(journal_.entries, [group](const Entry& e) { return e.group == group; });
}

bool Treasury::keep(const std::function<void()>& writes) {
    return app().step(writes);
}

void Treasury::save() {
    server::PlayerDb& table = server::sapp().playerDb;
    const auto player = table.localPlayer();
    if (!player) return;
    const auto expand = journal_.writeInto(player->PlayerExpand);
    // A column that cannot be read is never written over; the step fails instead, and nothing leaves.
    if (!expand) throw std::runtime_error("the player's expansion column cannot be read");
    player->PlayerExpand = *expand;
    table.save(*player);
}

void Treasury::pump(Balance balance) {
    if (!ready()) return;
    // Nothing leaves before the outermost step that wrote it down has been kept.
    if (server::sapp().isWriting()) {
        timer_.runOnce([this] { pumpAll(); });
        return;
    }
    Line& line = lines_[balance];
    Entry* entry = head(balance);
    if (line.busy || line.pauseDue) return;
    if (!entry) return;
    if (entry->sent) return settle(balance, entry->id);
    if (isAttempts(balance) && line.known && engine::unixTime() - line.knownAt >= AttemptsKeptFor) line.known.reset();
    // A floor is set, not added to, so it leaves only after a reading of its own: one that another device raised
    // meanwhile must not be lowered.
    if (balance == Balance::Floor && line.readFor != entry->id) line.known.reset();
    // A higher floor than the one owed is never lowered: what is owed is made already.
    if (balance == Balance::Floor && line.known && line.known->value >= entry->change.amount) return made(entry->id);
    if (line.known) return send(*entry);

    line.busy = true;
    read(balance, lifetime_.guard([this, balance, readFor = entry->id](std::optional<Reading>, std::int64_t) {
        Line& line = lines_[balance];
        line.busy = false;
        if (line.known) {
            line.readFor = readFor;
            return pump(balance);
        }
        // A price that cannot be paid now is not paid at all; what is owed waits.
        Entry* entry = head(balance);
        if (entry && !isOwed(entry->change) && !entry->sent) return notMade(entry->id, Outcome::Failed);
        pauseThenPump(balance, RetryDelay);
    }));
}

void Treasury::send(Entry& entry) {
    Line& line = lines_[entry.change.balance];
    entry.sent = true;
    entry.before = line.known;
    entry.leftAt = engine::unixTime();
    const Balance balance = entry.change.balance;
    const std::int64_t id = entry.id;
    if (!keep([this] { save(); })) {
        reload();
        return pauseThenPump(balance, RetryDelay);
    }
    line.known.reset();
    line.busy = true;
    line.inFlight = id;
    ++line.changesOut;
    sendChange(find(id)->change,
               lifetime_.guard([this, balance, id](Outcome outcome) { answered(balance, id, outcome); }));
}

void Treasury::sendChange(Change change, std::function<void(Outcome)> then) {
    PlayerControl& control = app().playerControl;
    const std::int64_t amount = change.amount;
    switch (change.balance) {
        case Balance::Gold: return amount < 0 ? control.Reducegold(-amount, then) : control.Addgold(amount, then);
        case Balance::Coin: return amount < 0 ? control.ReduceCoin(-amount, then) : control.Addcoin(amount, then);
        case Balance::Stamina:
            return amount < 0 ? control.ReducePowerValue(-amount, then) : control.AddPowerValue(amount, then);
        case Balance::Exp: return control.AddExp(amount, then);
        case Balance::Floor: return control.SavePlayer_layer_num(static_cast<int>(amount), then);
        case Balance::BossAttempts:
        case Balance::SportAttempts: break;
    }
    const bool boss = change.balance == Balance::BossAttempts;
    frameworks::JsonBody body{{"playerid", app().playerModel.playerid}};
    if (amount > 0)
        body = {{"playerid", app().playerModel.playerid}, {nameOf(change.balance), domain::attemptHours(amount)}};
    const std::string_view path = amount < 0 ? (boss ? "/v2/reducebosstimes.php" : "/v2/reducesporttimes.php")
                                             : (boss ? "/v2/addbosstimes.php" : "/v2/addsporttimes.php");
    app().backend.post(path, body, {}, {.printReply = false, .onEnd = std::move(then)});
}

void Treasury::answered(Balance balance, std::int64_t id, Outcome outcome) {
    Line& line = lines_[balance];
    line.busy = false;
    line.inFlight.reset();
    line.readFor = 0;
    Entry* entry = find(id);
    if (!entry || !entry->before) return pump(balance);
    const Reading before = *entry->before;
    switch (outcome) {
        case Outcome::Accepted:
            line.known = afterTaking(before, entry->change);
            line.knownAt = engine::unixTime();
            return made(id);
        case Outcome::Refused:
        case Outcome::Failed: line.known = before; return notMade(id, outcome);
        case Outcome::Unknown: doubt(entry->group); return settle(balance, id);
    }
}

void Treasury::settle(Balance balance, std::int64_t id) {
    lines_[balance].busy = true;
    read(balance, lifetime_.guard([this, balance, id](std::optional<Reading> after, std::int64_t askedAt) {
        Line& line = lines_[balance];
        line.busy = false;
        Entry* entry = find(id);
        if (!entry || !entry->sent) return pump(balance);
        // A pull that failed, or whose number cannot be a balance, settles nothing.
        if (!after) return pauseThenPump(balance, RetryDelay);
        const bool shown = entry->before && showsMade(entry->change, *entry->before, *after);
        // The backend may still be working on it for a while after the line gave up on its answer.
        if (!shown && askedAt - entry->leftAt < GivenUpAfter) return pauseThenPump(balance, RetryDelay);
        line.known = *after;
        line.knownAt = askedAt;
        if (shown) return made(id);
        notMade(id, Outcome::Unknown);
    }));
}

void Treasury::read(Balance balance, std::function<void(std::optional<Reading>, std::int64_t)> then) {
    const std::int64_t askedAt = engine::unixTime();
    // Told once, whether or not a reply of use came.
    const auto told = std::make_shared<bool>(false);
    const auto tell = [told, then = std::move(then), askedAt](std::optional<Reading> reading) {
        if (!std::exchange(*told, true)) then(reading, askedAt);
    };
    const std::int64_t playerid = app().playerModel.playerid;
    if (!isAttempts(balance)) {
        // Whatever balance it is for, the record tells them all.
        app().backend.post(
            "/v2/getplayerdata.php", {{"playerid", playerid}},
            [tell, balance](const JsonReader& reply) { tell(readingIn(reply, balance)); },
            {.owner = &lifetime_, .printReply = false, .onEnd = [tell](Outcome) { tell(std::nullopt); }});
        return;
    }
    const char* path = balance == Balance::BossAttempts ? "/v2/getbossdata.php" : "/v2/getsportdata.php";
    const auto readText = [tell, balance](const std::string& text) {
        const auto reply = JsonReader::parse(text);
        tell(reply ? readingIn(*reply, balance) : std::nullopt);
    };
    app().backend.getText(fmt::format("{}?playerid={}", path, playerid), readText,
                          {.owner = &lifetime_, .onFailure = [tell] { tell(std::nullopt); }});
}

void Treasury::made(std::int64_t id) {
    const Entry entry = *find(id);
    const Balance balance = entry.change.balance;
    Group& group = groups_[entry.group];
    // A fight or a walk that was told as failed did not start, and one from another run never will.
    const bool sameRun = !group.doubted;
    // The stones are counted from the bag, which a start may not have read yet.
    if (std::ranges::any_of(entry.goods,
                            [](const Goods& g) { return std::holds_alternative<goods::Strengthening>(g); }))
        app().network_.send(domain::msg::BagListReq);
    const bool givable = std::ranges::all_of(entry.goods, [sameRun](const Goods& g) { return canGive(g, sameRun); });

    // What cannot be given any more is paid back.
    std::vector<Change> owed;
    std::string told = entry.told.empty() && !sameRun ? toldLate(entry.goods) : entry.told;
    if (!givable && !isOwed(entry.change)) {
        const std::int64_t price = -entry.change.amount;
        owed.push_back({balance, isAttempts(balance) ? price * SecondsPerAttempt : price});
        told = "已退还" + amountText(balance, price);
    }
    const bool kept = keep([&] {
        if (givable) {
            for (const Goods& goods : entry.goods) give(goods, owed);
        }
        std::erase_if(journal_.entries, [id](const Entry& e) { return e.id == id; });
        for (const Change& change : owed) {
            journal_.entries.push_back({.id = nextId_++, .group = entry.group, .change = change, .told = told});
        }
        save();
    });
    if (!kept) {
        reload();
        return pauseThenPump(balance, RetryDelay);
    }
    if (!told.empty()) groups_[entry.group].told = told;
    // What the balance moved by, for a summary; a price paid back moves it again, by the grant that pays it back.
    std::map<Balance, std::int64_t> moved;
    if (balance != Balance::Floor && !isAttempts(balance)) moved[balance] = entry.change.amount;
    finish(entry.group, Outcome::Accepted, moved);
    pumpAll();
}

void Treasury::notMade(std::int64_t id, Outcome outcome) {
    Entry& entry = *find(id);
    const Balance balance = entry.change.balance;
    const std::int64_t group = entry.group;
    if (isOwed(entry.change)) {
        entry.sent = false;
        entry.before.reset();
        entry.leftAt = 0;
        const bool refused = outcome == Outcome::Refused;
        if (refused) ++entry.refusals;
        const int refusals = entry.refusals;
        if (!keep([this] { save(); })) {
            reload();
            return pauseThenPump(balance, RetryDelay);
        }
        if (outcome == Outcome::Failed) doubt(group);
        if (!refused) return pauseThenPump(balance, RetryDelay);
        // A no holds up nothing else: it is asked again, less and less often, and at each start.
        const double pause = RefusalPauses[std::min<std::size_t>(refusals, RefusalPauses.size()) - 1];
        parkedUntil_[id] = engine::unixTime() + static_cast<std::int64_t>(pause);
        timer_.runOnce([this, balance] { pump(balance); }, pause);
        if (refusals == 1 && !std::exchange(groups_[group].refusalTold, true)) {
            Helper::showProText("服务器暂未发放，稍后会自动补发");
        }
        finish(group, outcome);
        return pump(balance);
    }

    const std::string shortage = entry.shortage;
    const std::int64_t price = -entry.change.amount;
    std::erase_if(journal_.entries, [id](const Entry& e) { return e.id == id; });
    if (!keep([this] { save(); })) {
        // Crossed out once the save has room again; what the player was told stands.
        reload();
        return pauseThenPump(balance, RetryDelay);
    }
    if (outcome == Outcome::Refused && !shortage.empty()) Helper::showProText(shortage);
    if (outcome == Outcome::Failed) doubt(group);
    // Once the player has heard that the network failed, what it came to.
    if (outcome == Outcome::Unknown && groups_[group].doubted) {
        Helper::showProText("未完成，没有扣除" + amountText(balance, isAttempts(balance) ? 1 : price));
    }
    finish(group, outcome);
    pump(balance);
}

void Treasury::pauseThenPump(Balance balance, double seconds) {
    Line& line = lines_[balance];
    if (std::exchange(line.pauseDue, true)) return;
    timer_.runOnce(
        [this, balance] {
            lines_[balance].pauseDue = false;
            pump(balance);
        },
        seconds);
}

void Treasury::doubt(std::int64_t group) {
    Group& state = groups_[group];
    if (std::exchange(state.doubted, true)) return;
    Helper::showNetworkError();
    if (state.onEnd) std::exchange(state.onEnd, {})(Outcome::Unknown);
}

void Treasury::finish(std::int64_t group, Outcome outcome, std::map<Balance, std::int64_t> moved) {
    const auto found = groups_.find(group);
    if (found == groups_.end()) return;
    Group& state = found->second;
    for (const auto& [balance, amount] : moved) state.moved[balance] += amount;
    if (outcome != Outcome::Accepted && state.onEnd) std::exchange(state.onEnd, {})(outcome);
    if (hasEntries(group)) return;

    if (outcome == Outcome::Accepted) {
        const bool late = state.doubted || engine::unixTime() - state.since >= LateAfter;
        if (late && !state.told.empty()) {
            news_.push_back({state.told, state.moved});
            tellNewsSoon();
        } else if (!state.told.empty()) {
            Helper::showProText(state.told);
        }
        if (state.onEnd) std::exchange(state.onEnd, {})(outcome);
    }
    groups_.erase(found);
}

void Treasury::tellNewsSoon() {
    if (news_.size() == 1) newsSince_ = engine::unixTime();
    if (std::exchange(newsDue_, true)) return;
    timer_.runOnce(
        [this] {
            newsDue_ = false;
            tellNews();
        },
        1);
}

void Treasury::tellNews() {
    if (news_.empty()) return;
    const bool underWay = std::ranges::any_of(lines_, [](const auto& line) { return line.second.busy; });
    if (underWay && engine::unixTime() - newsSince_ < LateAfter) return tellNewsSoon();
    if (news_.size() == 1) {
        Helper::showProText(news_.front().text);
    } else {
        std::map<Balance, std::int64_t> total;
        for (const News& news : news_) {
            for (const auto& [balance, amount] : news.moved) total[balance] += amount;
        }
        std::string parts;
        for (const auto& [balance, amount] : total) {
            if (amount == 0 || isAttempts(balance)) continue;
            parts += (parts.empty() ? "：" : "，") +
                     (amount < 0 ? "扣除" + amountText(balance, -amount) : amountText(balance, amount));
        }
        Helper::showProText(fmt::format("{}笔已到账{}", news_.size(), parts));
    }
    news_.clear();
}

void Treasury::reload() {
    loaded_ = false;
    load();
}

void Treasury::load() {
    if (loaded_) return;
    const auto player = server::sapp().playerDb.localPlayer();
    if (!player) return;
    loaded_ = true;
    journal_ = Journal::read(player->PlayerExpand);
    for (const std::string& unreadable : journal_.unreadable) {
        if (toldUnreadable_.insert(unreadable).second) {
            engine::console::print("owed: an entry that cannot be read stays as it was written: {}", unreadable);
        }
    }
    const std::int64_t now = engine::unixTime();
    for (Entry& entry : journal_.entries) {
        nextId_ = std::max(nextId_, entry.id + 1);
        // A save of an earlier game did not write when its change left: the backend may still be at it.
        if (entry.sent && entry.leftAt == 0) entry.leftAt = now;
        // What a restart takes up was told as under way already; what it comes to is told when it ends.
        if (!groups_.contains(entry.group)) groups_[entry.group] = {.told = entry.told, .since = now, .doubted = true};
    }
    // A group whose entries the save did not keep has ended, as the player was told.
    for (auto group = groups_.begin(); group != groups_.end();) {
        if (hasEntries(group->first)) {
            ++group;
            continue;
        }
        if (group->second.onEnd) std::exchange(group->second.onEnd, {})(Outcome::Unknown);
        group = groups_.erase(group);
    }
}

} // namespace client
