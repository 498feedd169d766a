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

namespace client {

using frameworks::JsonReader;
using frameworks::Outcome;

namespace {

/// What finishes this much later than it was written down is told with the other late news, in one prompt.
constexpr double LateAfter = 10;
constexpr double LargestLevel = 1e6;

bool isOwed(const Change& change) {
    return change.balance == Balance::Floor || change.amount > 0;
}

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
    const auto value = wholeIn(reply, nameOf(balance), 0, static_cast<double>(domain::factsOf(balance).largest));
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
    const bool adds = amount > 0 || change.balance == Balance::Floor;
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
    for (Entry& entry : journal_.entries) {
        if (entry.change.balance == balance) entries.push_back(&entry);
    }
    return entries;
}

bool Treasury::write() {
    return keep([] {});
}

bool Treasury::made(Entry& settled, bool late) {
    const Entry entry = settled;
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
    // A walk or a fight stays written down until it is over.
    const bool plays = givable && liveIn(entry.goods) != nullptr;
    const bool isLate = group.doubted || late || steady() - group.since >= LateAfter;
    std::map<Balance, std::int64_t> moved = group.moved;
    if (balance != Balance::Floor && !domain::isAttempts(balance)) moved[balance] += entry.change.amount;
    const bool kept = keep([&] {
        if (givable) {
            for (const Goods& goods : entry.goods) give(goods, owed);
        }
        std::erase_if(journal_.entries, [&entry](const Entry& e) { return e.id == entry.id; });
        if (plays) {
            Entry playing = entry;
            playing.playing = true;
            journal_.playing.push_back(std::move(playing));
        }
        for (const Change& change : owed) {
            journal_.entries.push_back({.id = nextId_++, .group = entry.group, .change = change, .told = told});
        }
        // Late news is written down with what it tells of, so that closing the game first does not lose it.
        if (isLate && !told.empty() && !hasEntries(entry.group)) journal_.news.push_back({told, moved});
    });
    if (!kept) return false;
    if (plays) ownPlays_.insert(entry.id);
    Group& state = groups_[entry.group];
    if (!told.empty()) state.told = told;
    state.moved = moved;
    if (isLate) state.doubted = true;
    finish(entry.group, Outcome::Accepted);
    pumpSoon();
    return true;
}

bool Treasury::notMade(Entry& entry, Outcome outcome) {
    const std::int64_t id = entry.id;
    const std::int64_t group = entry.group;
    const std::string shortage = entry.shortage;
    if (!keep([this, id] { std::erase_if(journal_.entries, [id](const Entry& e) { return e.id == id; }); }))
        return false;
    if (outcome == Outcome::Refused && !shortage.empty()) Helper::showProText(shortage);
    if (outcome == Outcome::Failed) doubt(group);
    finish(group, outcome);
    pumpSoon();
    return true;
}

void Treasury::doubted(Entry& entry) {
    doubt(entry.group);
}

void Treasury::givenUp(Entry& entry) {
    if (isOwed(entry.change)) return;
    // The backend may still take it, and then gives what it bought: the player hears only what is known.
    const Balance balance = entry.change.balance;
    const std::int64_t price = -entry.change.amount;
    if (groups_[entry.group].doubted) Helper::showProText("未完成，暂未扣除" + domain::amountText(balance, price));
    finish(entry.group, Outcome::Unknown);
}

void Treasury::refused(Entry& entry) {
    if (entry.refusals == 1 && !std::exchange(groups_[entry.group].refusalTold, true)) {
        Helper::showProText("服务器暂未发放，稍后会自动补发");
    }
    finish(entry.group, Outcome::Refused);
}

void Treasury::madeTwice(const Entry& twin) {
    const Change change = twin.change;
    const std::int64_t id = twin.id;
    // Taken back as a price that buys nothing, where the backend can take it back.
    const bool takeBack = !domain::factsOf(change.balance).reducePath.empty() && !domain::isAttempts(change.balance);
    engine::console::print("{} {} was made twice{}", nameOf(change.balance), change.amount,
                           takeBack ? "; the second is taken back" : "");
    keep([&] {
        std::erase_if(journal_.entries, [id](const Entry& e) { return e.id == id; });
        if (takeBack) {
            const std::int64_t back = nextId_++;
            journal_.entries.push_back(
                {.id = back, .group = back, .change = {change.balance, -change.amount}, .goods = {goods::Loss{}}});
        }
    });
    pumpSoon();
}

bool Treasury::watch(Entry twin) {
    const std::int64_t sentBy = twin.group;
    // It tells nothing of its own: its group ends when the change sent again is made.
    twin.id = nextId_++;
    twin.group = twin.id;
    twin.told.clear();
    return keep([&] {
        // In view before the change that is sent again, as it left first.
        const auto again = std::ranges::find_if(journal_.entries, [&](const Entry& e) {
            return e.group == sentBy && e.change.balance == twin.change.balance && !e.watched;
        });
        journal_.entries.insert(again, std::move(twin));
    });
}

void Treasury::forget(Entry& entry) {
    const std::int64_t id = entry.id;
    const std::int64_t group = entry.group;
    if (!keep([this, id] { std::erase_if(journal_.entries, [id](const Entry& e) { return e.id == id; }); })) return;
    finish(group, Outcome::Unknown);
}

// The face.

void Treasury::buy(Change price, std::vector<Goods> goods, Options options) {
    const auto covered = [this, price, goods = std::move(goods), options](std::optional<std::int64_t> spendable) {
        if (!isOwed(price) && line(price.balance).isUnsettled()) {
            Helper::showNetworkError();
            if (options.onEnd) options.onEnd(Outcome::Unknown);
            return;
        }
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
        return;
    }
    add(std::move(owed), std::move(options));
}

void Treasury::add(std::vector<Entry> entries, Options options) {
    const std::int64_t group = nextId_;
    // Written down, all in one, before any can leave, so that a crash cannot lose them.
    const bool kept = keep([&] {
        for (Entry& entry : entries) {
            entry.id = nextId_++;
            entry.group = group;
            journal_.entries.push_back(std::move(entry));
        }
        if (options.ends) endPlay(*options.ends);
    });
    if (!kept) {
        // The player has heard that the save failed.
        if (options.onEnd) options.onEnd(Outcome::Unknown);
        return;
    }
    groups_[group] = {.onEnd = std::move(options.onEnd), .told = std::move(options.told), .since = steady()};
    // Not at once: the step that wrote the change down may be part of a larger one that the save has yet to keep.
    pumpSoon();
}

void Treasury::endPlay(goods::Play play) {
    const auto found = std::ranges::find_if(journal_.playing, [this, play](const Entry& e) {
        return ownPlays_.contains(e.id) && liveIn(e.goods) && liveIn(e.goods)->play == play;
    });
    if (found == journal_.playing.end()) return;
    ownPlays_.erase(found->id);
    journal_.playing.erase(found);
}

void Treasury::giveBackPlays() {
    std::vector<Entry> stale;
    for (const Entry& entry : journal_.playing) {
        if (!ownPlays_.contains(entry.id)) stale.push_back(entry);
    }
    if (stale.empty()) return;
    std::vector<std::pair<std::int64_t, std::string>> groups;
    const bool kept = keep([&] {
        std::erase_if(journal_.playing, [this](const Entry& e) { return !ownPlays_.contains(e.id); });
        for (const Entry& entry : stale) {
            const std::int64_t id = nextId_++;
            groups.emplace_back(id, givenBackText(entry));
            journal_.entries.push_back(
                {.id = id, .group = id, .change = refundOf(entry.change), .told = groups.back().second});
        }
    });
    if (!kept) return;
    for (auto& [group, told] : groups) groups_[group] = {.told = std::move(told), .since = steady()};
}

std::int64_t Treasury::lastReading(Balance balance) {
    if (const auto base = line(balance).base()) return base->value;
    const auto shown = domain::factsOf(balance).shown;
    return shown ? shown(app().playerModel) : 0;
}

std::int64_t Treasury::unsettledPrices(Balance balance) {
    std::int64_t prices = 0;
    // A price in view is not counted: should the backend take it late, it refuses whatever the balance no longer
    // covers.
    for (const Entry* entry : entriesOf(balance)) {
        if (entry->change.amount < 0 && !entry->watched) prices -= entry->change.amount;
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
    const auto onReply = [this, balance, currency, then = std::move(then)](const JsonReader& reply) {
        const auto reading = readingIn(reply, balance);
        // A reply that says no, or nothing of use, buys nothing and is not told.
        if (!reading) return;
        if (line(balance).isExact()) return then(spendable(currency));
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
        if (entry->watched) continue;
        value = balance == Balance::Floor ? std::max(value, entry->change.amount) : value + entry->change.amount;
    }
    return value;
}

// The save.

void Treasury::pumpSoon() {
    if (std::exchange(pumpDue_, true)) return;
    timer_.runOnce([this] {
        pumpDue_ = false;
        pumpAll();
    });
}

void Treasury::pumpAll() {
    if (!load() || app().playerModel.playerid == 0) return;
    // Nothing leaves before the outermost step that wrote it down has been kept.
    if (server::sapp().isWriting()) return pumpSoon();
    giveBackPlays();
    for (auto& [balance, line] : lines_) line.pump();
}

bool Treasury::keep(const std::function<void()>& writes) {
    if (app().step([&] {
            writes();
            save();
        })) {
        // Those that waited are taken up once the others are done.
        if (journal_.entries.empty() && !journal_.waiting.empty()) {
            loaded_ = false;
            load();
        }
        return true;
    }
    // The save holds the list as it was: it is read again.
    load();
    return false;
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

bool Treasury::load() {
    const auto player = server::sapp().playerDb.localPlayer();
    if (!player) return false;
    if (loaded_ && failuresSeen_ == app().saveFailures()) return true;
    const bool first = !loaded_;
    loaded_ = true;
    failuresSeen_ = app().saveFailures();

    // What this run knows of each entry, which the save does not hold.
    std::map<std::int64_t, double> leftSteady;
    for (const Entry& entry : journal_.entries) {
        if (entry.leftSteady) leftSteady[entry.id] = *entry.leftSteady;
    }
    journal_ = Journal::read(player->PlayerExpand);
    for (const std::string& unreadable : journal_.unreadable) {
        if (toldUnreadable_.insert(unreadable).second) {
            engine::console::print("owed: an entry that cannot be read stays as it was written: {}", unreadable);
        }
    }
    const double now = steady();
    nextId_ = std::max(nextId_, journal_.highestId + 1);
    for (Entry& entry : journal_.entries) {
        // What the backend may still be at is counted from the time it left, or else from now.
        if (const auto known = leftSteady.find(entry.id); known != leftSteady.end()) {
            entry.leftSteady = known->second;
        } else if (entry.sent) {
            entry.leftSteady = now;
        }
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
    for (auto& [balance, line] : lines_) line.reset();
    // What a settlement had yet to tell when the game closed.
    if (first && !journal_.news.empty()) tellNewsSoon();
    return true;
}

// The groups and what the player hears.

void Treasury::doubt(std::int64_t group) {
    Group& state = groups_[group];
    if (std::exchange(state.doubted, true)) return;
    Helper::showNetworkError();
    if (state.onEnd) std::exchange(state.onEnd, {})(Outcome::Unknown);
}

void Treasury::finish(std::int64_t group, Outcome outcome) {
    const auto found = groups_.find(group);
    if (found == groups_.end()) return;
    Group& state = found->second;
    if (outcome != Outcome::Accepted && state.onEnd) std::exchange(state.onEnd, {})(outcome);
    if (hasEntries(group)) return;

    if (outcome == Outcome::Accepted) {
        // Late news was written down with the last crossing out, and is told with the rest of it.
        if (state.doubted) {
            tellNewsSoon();
        } else if (!state.told.empty()) {
            Helper::showProText(state.told);
        }
        if (state.onEnd) std::exchange(state.onEnd, {})(outcome);
    }
    groups_.erase(found);
}

void Treasury::tellNewsSoon() {
    if (std::exchange(newsDue_, true)) return;
    newsSince_ = steady();
    timer_.runOnce(
        [this] {
            newsDue_ = false;
            tellNews();
        },
        1);
}

void Treasury::tellNews() {
    if (!load() || journal_.news.empty()) return;
    const bool underWay = std::ranges::any_of(lines_, [](const auto& line) {
        const auto state = line.second.state();
        return state == BalanceLine::State::Reading || state == BalanceLine::State::Sending ||
               state == BalanceLine::State::Settling;
    });
    // One piece of news waits for what is under way, which may join it; several wait a few seconds at most.
    if (journal_.news.size() == 1) newsSince_ = steady();
    if (underWay && steady() - newsSince_ < LateAfter) {
        newsDue_ = true;
        timer_.runOnce(
            [this] {
                newsDue_ = false;
                tellNews();
            },
            1);
        return;
    }
    const std::vector<Journal::News> news = std::exchange(journal_.news, {});
    // Told once the save no longer holds it; a kill in between tells it again at the next start.
    if (!keep([] {})) return;
    if (news.size() == 1) return Helper::showProText(news.front().text);
    std::map<Balance, std::int64_t> total;
    for (const Journal::News& item : news) {
        for (const auto& [balance, amount] : item.moved) total[balance] += amount;
    }
    std::string parts;
    for (const auto& [balance, amount] : total) {
        if (amount == 0 || domain::isAttempts(balance)) continue;
        parts += (parts.empty() ? "：" : "，") +
                 (amount < 0 ? "扣除" + domain::amountText(balance, -amount) : domain::amountText(balance, amount));
    }
    Helper::showProText(fmt::format("{}笔已到账{}", news.size(), parts));
}

bool Treasury::hasEntries(std::int64_t group) const {
    return std::ranges::any_of(journal_.entries, [group](const Entry& e) { return e.group == group; });
}

} // namespace client
