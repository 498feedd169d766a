#include "app/base/Treasury.h"

#include <algorithm>
#include <array>

#include "app/App.h"
#include "app/base/Helper.h"
#include "domain/Tables.h"
#include "domain/TimeAway.h"
#include "engine/core/Clock.h"
#include "frameworks/components/JsonReader.h"
#include "frameworks/global/BackendClient.h"
#include "server/ServerApp.h"
#include "server/db/LedgerDb.h"

namespace client {

using frameworks::JsonReader;
using frameworks::Outcome;

namespace {

constexpr double LargestLevel = 1e6;

/// What gives a price back: attempts come back as seconds of recovery.
Change refundOf(const Change& price) {
    const std::int64_t amount = -price.amount;
    return {price.balance, domain::isAttempts(price.balance) ? amount * SecondsPerAttempt : amount};
}

const goods::Live* liveIn(const std::vector<Goods>& goods) {
    for (const Goods& item : goods) {
        if (const auto* live = std::get_if<goods::Live>(&item)) return live;
    }
    return nullptr;
}

/// What the player hears when a walk or a fight that the game closed on gives its price back.
std::string givenBackText(const Journal::Entry& entry) {
    const goods::Play play = liveIn(entry.goods) ? liveIn(entry.goods)->play : goods::Play::Unknown;
    const std::string_view why = play == goods::Play::Walk      ? "上次的冒险没有走完，"
                                 : play == goods::Play::Unknown ? ""
                                                                : "上次的战斗没有打完，";
    return fmt::format("{}已退还{}", why, domain::amountText(entry.change.balance, -entry.change.amount));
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
    if (domain::isAttempts(balance) ? code && code != 1 : code != 1) return std::nullopt;
    // A balance below nothing is still the balance: it holds every spend back, rather than counting as no reading.
    const auto largest = static_cast<double>(domain::factsOf(balance).largest);
    const auto value = wholeIn(reply, nameOf(balance), -largest, largest);
    if (!value) return std::nullopt;
    if (balance != Balance::Exp) return Reading{*value};
    const auto level = wholeIn(reply, "level", 1, LargestLevel);
    return level ? std::optional(Reading{*value, *level}) : std::nullopt;
}

} // namespace

Treasury::Treasury(const frameworks::BackendClient& backend, frameworks::Event& bus) : backend_(backend) {
    for (const domain::BalanceFacts& facts : domain::Balances) {
        lines_.emplace(std::piecewise_construct, std::forward_as_tuple(facts.balance),
                       std::forward_as_tuple(facts.balance, static_cast<BalanceLine::Port&>(*this),
                                             static_cast<BalanceLine::Ledger&>(*this)));
    }
    // Every reading that the backend sends counts, the record's for five balances at once.
    std::map<std::string_view, std::vector<Balance>> readers{{"/v2/getgolddata.php", {Balance::Diamonds}},
                                                             {"/v2/getcoindata.php", {Balance::Coin}}};
    for (const domain::BalanceFacts& facts : domain::Balances) readers[facts.readPath].push_back(facts.balance);
    for (auto& [path, balances] : readers) {
        subscriptions_.push_back(backend_.watch(std::string(path), [this, balances] {
            if (ownRead_) return frameworks::BackendClient::Handler{};
            std::map<Balance, std::uint64_t> epochs;
            for (const Balance balance : balances) epochs[balance] = line(balance).epoch();
            return frameworks::BackendClient::Handler(
                lifetime_.guard([this, epochs](const JsonReader& reply) { heard(reply, epochs); }));
        }));
    }
    // The record brings the player's id, and with it the list to take up.
    subscriptions_.push_back(
        bus.scoped(bus.on(domain::msg::PlayerResp, [this](const domain::Row<domain::PlayerRecord>&) { pumpSoon(); })));
}

Treasury::~Treasury() = default;

BalanceLine& Treasury::line(Balance balance) {
    return lines_.at(balance);
}

// The port.

double Treasury::steady() const {
    return engine::steadyTime();
}

std::optional<std::int64_t> Treasury::backendTime() const {
    const domain::UnixTime now = app().hubClock.now_time;
    return now != 0 ? std::optional(now) : std::nullopt;
}

void Treasury::send(const Change& change, std::function<void(Outcome)> then) {
    const domain::BalanceFacts& facts = domain::factsOf(change.balance);
    const std::int64_t playerid = app().playerModel.playerid;
    const std::int64_t amount = change.amount;
    const bool adds = isOwed(change);
    frameworks::JsonBody body{{"playerid", playerid}, {facts.name, adds ? amount : -amount}};
    if (change.balance == Balance::Exp) {
        body = {{"playerid", playerid},
                {"addExp", amount},
                {"levelUpNeedExp", domain::levelRow(app().playerModel.level).exp}};
    } else if (domain::isAttempts(change.balance)) {
        body = adds ? frameworks::JsonBody{{"playerid", playerid}, {facts.name, domain::attemptHours(amount)}}
                    : frameworks::JsonBody{{"playerid", playerid}};
    }
    backend_.post(adds ? facts.addPath : facts.reducePath, body, {},
                  {.owner = &lifetime_, .printReply = !domain::isAttempts(change.balance), .onEnd = std::move(then)});
    // The header follows the backend's record.
    timer_.runOnce([] { app().playerControl.requestServer(); }, BaseControl::PullDelay);
}

void Treasury::read(Balance balance, std::function<void(std::optional<Reading>)> then) {
    // Told once, whether or not a reply of use came.
    const auto told = std::make_shared<bool>(false);
    const auto tell = [told, then = std::move(then)](std::optional<Reading> reading) {
        if (!std::exchange(*told, true)) then(reading);
    };
    const std::int64_t playerid = app().playerModel.playerid;
    const std::string_view path = domain::factsOf(balance).readPath;
    ownRead_ = true;
    if (!domain::isAttempts(balance)) {
        backend_.post(path, {{"playerid", playerid}},
                      [tell, balance](const JsonReader& reply) { tell(readingIn(reply, balance)); },
                      {.owner = &lifetime_, .printReply = false, .onEnd = [tell](Outcome) { tell(std::nullopt); }});
    } else {
        const auto readText = [tell, balance](const std::string& text) {
            const auto reply = JsonReader::parse(text);
            tell(reply ? readingIn(*reply, balance) : std::nullopt);
        };
        backend_.getText(fmt::format("{}?playerid={}", path, playerid), readText,
                         {.owner = &lifetime_, .onFailure = [tell] { tell(std::nullopt); }});
    }
    ownRead_ = false;
}

void Treasury::after(double seconds, std::function<void()> then) {
    timer_.runOnce(std::move(then), seconds);
}

void Treasury::heard(const JsonReader& reply, const std::map<Balance, std::uint64_t>& epochs) {
    if (!load()) return;
    for (const auto& [balance, epoch] : epochs) {
        if (const auto reading = readingIn(reply, balance)) line(balance).offer(*reading, epoch);
    }
}

// The ledger.

std::vector<Journal::Entry*> Treasury::entriesOf(Balance balance) {
    load();
    std::vector<Entry*> entries;
    for (Entry& entry : entries_) {
        if (entry.change.balance == balance) entries.push_back(&entry);
    }
    return entries;
}

std::optional<Journal::Confirmed> Treasury::confirmed(Balance balance) {
    load();
    const auto found = confirmed_.find(balance);
    return found == confirmed_.end() ? std::nullopt : std::optional(found->second);
}

bool Treasury::leaving(Entry& entry, const Journal::Send& send) {
    const std::int64_t id = entry.id;
    return keep([&] {
        Entry* written = find(id);
        if (!written) return;
        written->sends.push_back(send);
        store(*written);
    });
}

bool Treasury::settle(Balance balance, const BalanceLine::Verdict& verdict) {
    std::vector<Telling> tellings;
    std::set<std::int64_t> ended;
    const bool kept = keep([&] {
        tellings.clear();
        for (const BalanceLine::Verdict::Of& of : verdict.sends) {
            Entry* entry = find(of.entry);
            if (!entry) continue;
            const auto send = std::ranges::find(entry->sends, of.attempt, &Journal::Send::attempt);
            if (send != entry->sends.end()) entry->sends.erase(send);
            if (of.fate == Fate::Made) {
                if (entry->given) {
                    madeTwice(*entry);
                } else {
                    made(*entry, of.late, tellings);
                }
            } else if (!entry->given) {
                lost(*entry, of.fate, tellings);
            }
            if (Entry* left = find(of.entry)) store(*left);
        }
        if (verdict.confirmed) {
            confirmed_[balance] = *verdict.confirmed;
            server::sapp().ledgerDb.put(server::LedgerDb::Kind::Balance, static_cast<std::int64_t>(balance),
                                        Journal::textOf(*verdict.confirmed));
        }
    });
    if (!kept) return false;
    tell(tellings);
    pumpSoon();
    return true;
}

void Treasury::made(Entry& entry, bool late, std::vector<Telling>& tellings) {
    const Balance balance = entry.change.balance;
    Group& group = groups_[entry.group];
    // A fight or a walk that was told as failed did not start, and one from another run never will.
    const bool sameRun = !group.doubted && !late;
    // The stones are counted from the bag, which a start may not have read yet.
    if (std::ranges::any_of(entry.goods,
                            [](const Goods& g) { return std::holds_alternative<goods::Strengthening>(g); }))
        app().network_.send(domain::msg::BagListReq);
    const bool givable = std::ranges::all_of(entry.goods, [sameRun](const Goods& g) { return canGive(g, sameRun); });

    // What cannot be given any more is paid back.
    std::vector<Change> owed;
    std::string told = entry.told.empty() && !sameRun ? toldLate(entry.goods) : entry.told;
    if (!givable && !isOwed(entry.change)) {
        owed.push_back(refundOf(entry.change));
        told = "已退还" + domain::amountText(balance, -entry.change.amount);
    }
    if (givable) {
        for (const Goods& goods : entry.goods) give(goods, owed);
    }
    const bool isLate = group.doubted || late || steady() - group.since >= LateAfter;
    if (balance != Balance::Floor && !domain::isAttempts(balance)) group.moved[balance] += entry.change.amount;
    if (!told.empty()) group.told = told;
    if (isLate) group.doubted = true;
    const std::int64_t groupId = entry.group;
    // A walk or a fight stays written down until it has given something.
    if (givable && liveIn(entry.goods) != nullptr) {
        entry.playing = true;
        ownPlays_.insert(entry.id);
    }
    // Something owed stays while its other send may still land, as given.
    entry.given = true;
    for (const Change& change : owed) {
        Entry refund{.id = ++highestId_, .group = groupId, .change = change, .told = told};
        entries_.push_back(refund);
        store(refund);
    }
    // What the group has moved so far goes with the entries still to be made, so that its news tells all of it
    // however many starts it takes.
    for (Entry& waiting : entries_) {
        if (waiting.group != groupId || waiting.id == entry.id || waiting.given || waiting.moved == group.moved)
            continue;
        waiting.moved = group.moved;
        store(waiting);
    }
    // Late news is written down with what it tells of, so that closing the game first does not lose it.
    if (!hasEntries(groupId, entry.id) && isLate && !told.empty()) {
        const std::int64_t id = ++highestId_;
        news_.emplace_back(id, Journal::News{told, group.moved});
        server::sapp().ledgerDb.put(server::LedgerDb::Kind::News, id, Journal::textOf(news_.back().second));
    }
    tellings.push_back({.group = groupId, .outcome = Outcome::Accepted});
}

void Treasury::madeTwice(const Entry& twice) {
    const Change change = twice.change;
    // Taken back as a price that buys nothing, where the backend can take it back.
    const bool takeBack = !domain::factsOf(change.balance).reducePath.empty() && !domain::isAttempts(change.balance) &&
                          change.balance != Balance::Floor;
    engine::console::print("{} {} was made twice{}", nameOf(change.balance), change.amount,
                           takeBack ? "; the second is taken back" : "");
    if (!takeBack) return;
    const std::int64_t back = ++highestId_;
    Entry price{.id = back, .group = back, .change = {change.balance, -change.amount}, .goods = {goods::Loss{}}};
    entries_.push_back(price);
    store(price);
}

void Treasury::lost(Entry& entry, Fate fate, std::vector<Telling>& tellings) {
    if (isOwed(entry.change)) {
        // Sent again in its turn: a no waits longer each time, and is told once.
        if (fate == Fate::Refused) {
            ++entry.refusals;
            if (entry.refusals == 1 && !std::exchange(groups_[entry.group].refusalTold, true))
                tellings.push_back({.group = 0, .text = "服务器暂未发放，稍后会自动补发"});
            tellings.push_back({.group = entry.group, .outcome = Outcome::Refused});
        }
        if (fate == Fate::Failed) tellings.push_back({.group = entry.group, .outcome = Outcome::Failed});
        return;
    }
    // A price that will not be taken buys nothing.
    const std::int64_t group = entry.group;
    const std::string shortage = entry.shortage;
    erase(entry.id);
    switch (fate) {
        case Fate::Refused:
        case Fate::Short: tellings.push_back({.group = group, .outcome = Outcome::Refused, .text = shortage}); break;
        case Fate::Failed: tellings.push_back({.group = group, .outcome = Outcome::Failed}); break;
        default: tellings.push_back({.group = group, .outcome = Outcome::Unknown}); break;
    }
}

void Treasury::doubted(Entry& entry) {
    doubt(entry.group);
}

void Treasury::notYet(Entry& entry) {
    Group& group = groups_[entry.group];
    if (std::exchange(group.notYetTold, true)) return;
    // The backend may still take it, and then gives what it bought: the player hears only what is known.
    if (group.doubted)
        Helper::showProText("未完成，暂未扣除" + domain::amountText(entry.change.balance, -entry.change.amount));
    finish(entry.group, Outcome::Unknown);
}

// The face.

void Treasury::buy(Change price, std::vector<Goods> goods, Options options) {
    const auto covered = [this, price, goods = std::move(goods), options](std::optional<std::int64_t> spendable) {
        const std::string refusal = spendable && *spendable < -price.amount ? options.shortage
                                    : options.refusal                       ? options.refusal()
                                                                            : std::string();
        if (!refusal.empty()) {
            Helper::showProText(refusal);
            if (options.onEnd) options.onEnd(Outcome::Refused);
            return;
        }
        std::vector<Entry> entry;
        entry.push_back({.change = price, .goods = goods, .shortage = options.shortage, .told = options.told});
        add(std::move(entry), options);
    };
    load();
    const bool currency = price.balance == Balance::Diamonds || price.balance == Balance::Coin;
    if (!currency || isOwed(price)) return covered(std::nullopt);
    const domain::Currency of =
        price.balance == Balance::Diamonds ? domain::Currency::Diamonds : domain::Currency::Coin;
    if (!options.askFirst) return covered(spendable(of));
    askSpendable(of, covered);
}

void Treasury::owe(const std::vector<Change>& changes, Options options) {
    load();
    std::vector<Entry> owed;
    for (const Change& change : changes) {
        if (change.amount != 0 || change.balance == Balance::Floor)
            owed.push_back({.change = change, .told = options.told});
    }
    if (owed.empty()) {
        if (options.ends && !keep([&] { endPlay(*options.ends); })) return;
        if (options.onEnd) options.onEnd(Outcome::Accepted);
        if (options.onGiven) options.onGiven();
        return;
    }
    add(std::move(owed), std::move(options));
}

void Treasury::add(std::vector<Entry> entries, Options options) {
    const std::int64_t group = highestId_ + 1;
    // Written down, all in one, before any can leave, so that a crash cannot lose them.
    const bool kept = keep([&] {
        for (Entry& entry : entries) {
            entry.id = ++highestId_;
            entry.group = group;
            entries_.push_back(entry);
            store(entry);
        }
        if (options.ends) endPlay(*options.ends);
    });
    if (!kept) {
        // The player has heard that the save failed.
        if (options.onEnd) options.onEnd(Outcome::Unknown);
        return;
    }
    groups_[group] = {.onEnd = std::move(options.onEnd),
                      .onGiven = std::move(options.onGiven),
                      .told = std::move(options.told),
                      .since = steady()};
    // Not at once: the step that wrote the change down may be part of a larger one that the save has yet to keep.
    pumpSoon();
}

void Treasury::endPlay(goods::Play play) {
    const auto found = std::ranges::find_if(entries_, [this, play](const Entry& e) {
        return e.playing && ownPlays_.contains(e.id) && liveIn(e.goods) && liveIn(e.goods)->play == play;
    });
    if (found == entries_.end()) return;
    ownPlays_.erase(found->id);
    erase(found->id);
}

void Treasury::giveBackPlays() {
    std::vector<Entry> stale;
    for (const Entry& entry : entries_) {
        if (entry.playing && !ownPlays_.contains(entry.id)) stale.push_back(entry);
    }
    if (stale.empty()) return;
    std::vector<std::pair<std::int64_t, std::string>> groups;
    const bool kept = keep([&] {
        groups.clear();
        for (const Entry& entry : stale) {
            erase(entry.id);
            const std::int64_t id = ++highestId_;
            groups.emplace_back(id, givenBackText(entry));
            Entry refund{.id = id, .group = id, .change = refundOf(entry.change), .told = groups.back().second};
            entries_.push_back(refund);
            store(refund);
        }
    });
    if (!kept) return;
    for (auto& [group, told] : groups) groups_[group] = {.told = std::move(told), .since = steady()};
}

std::int64_t Treasury::lastReading(Balance balance) {
    if (const auto known = confirmed(balance)) return known->reading.value;
    const auto shown = domain::factsOf(balance).shown;
    return shown ? shown(app().playerModel) : 0;
}

std::int64_t Treasury::unsettledPrices(Balance balance) {
    std::int64_t prices = 0;
    // A price that may still be taken counts as spent until it no longer can be.
    for (const Entry* entry : entriesOf(balance)) {
        if (entry->change.amount < 0 && !entry->given) prices -= entry->change.amount;
    }
    return prices;
}

std::int64_t Treasury::spendable(domain::Currency currency) {
    load();
    const Balance balance = domain::balanceOf(currency);
    return std::max<std::int64_t>(0, lastReading(balance) - unsettledPrices(balance));
}

void Treasury::askSpendable(domain::Currency currency, std::function<void(std::int64_t)> then) {
    const Balance balance = domain::balanceOf(currency);
    const std::uint64_t epoch = line(balance).epoch();
    const auto onReply = [this, balance, epoch, then = std::move(then)](const JsonReader& reply) {
        const auto reading = readingIn(reply, balance);
        // A reply that says no, or nothing of use, buys nothing and is not told.
        if (!reading) return;
        // With nothing on its way, before or since it left, the reading shows every price that has left.
        if (!line(balance).hasOpen() && line(balance).epoch() == epoch)
            return then(std::max<std::int64_t>(0, reading->value - unsettledPrices(balance)));
        // A reading that a change may have crossed: every price not yet settled counts as still to be paid.
        then(std::max<std::int64_t>(0, std::min(reading->value, lastReading(balance)) - unsettledPrices(balance)));
    };
    const auto onEnd = [](Outcome outcome) {
        if (outcome == Outcome::Failed || outcome == Outcome::Unknown) Helper::showNetworkError();
    };
    backend_.post(currency == domain::Currency::Diamonds ? "/v2/getgolddata.php" : "/v2/getcoindata.php",
                  {{"playerid", app().playerModel.playerid}}, onReply, {.owner = &lifetime_, .onEnd = onEnd});
}

std::int64_t Treasury::expected(Balance balance) {
    load();
    std::int64_t value = lastReading(balance);
    for (const Entry* entry : entriesOf(balance)) {
        if (entry->given) continue;
        value = balance == Balance::Floor ? std::max(value, entry->change.amount) : value + entry->change.amount;
    }
    return value;
}

} // namespace client
