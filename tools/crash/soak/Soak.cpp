/*
 * Plays rounds of random acts over a spoiled line and checks that the save moved by one of the
 * sums the act allows. play() makes a rich player and repeats round(), which goes to the hub,
 * draws an act and its line rules, reads the holdings, performs the act, perhaps restarts the
 * game, clears the line, waits and reads again. The acts return their possible outcomes, and one
 * of them has to fit the change. wait() and command() gather the prompts and faults that the
 * verdict rests on, and wait() also sets seen_ once watched_ holds.
 */
#include "crash/soak/Soak.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <regex>

#include "app/App.h"
#include "app/base/BalanceLine.h"
#include "domain/BattleRewards.h"
#include "domain/Growth.h"
#include "domain/Shop.h"
#include "domain/Tables.h"
#include "domain/TimeAway.h"
#include "playtest/Commands.h"
#include "server/db/DbFile.h"

namespace soak {
namespace {

// The simulated clock begins here, and play() subtracts it to tell the hours played.
constexpr double StartTime = 1'700'000'000;

/// The pulls that tell the game a balance.
constexpr std::array<std::string_view, 5> Pulls{"getplayerdata", "getgolddata", "getcoindata", "getbossdata",
                                                "getsportdata"};

/// The buttons that lead back towards the hub.
constexpr std::array<std::string_view, 3> WaysBack{"btn_close", "btn_back", "MainView/btn1"};

/// The shop's slots of each kind that a round buys from.
bool isDiamondSlot(const domain::ShopSlot& slot) {
    return slot.goods.kind == domain::Goods::Kind::Item && slot.currency == domain::Currency::Diamonds;
}
bool isCoinSlot(const domain::ShopSlot& slot) {
    return slot.goods.kind == domain::Goods::Kind::Item && slot.currency == domain::Currency::Coin;
}
bool isCoinPack(const domain::ShopSlot& slot) {
    return slot.goods.kind == domain::Goods::Kind::Coins;
}
bool isStaminaPack(const domain::ShopSlot& slot) {
    return slot.goods.kind == domain::Goods::Kind::Stamina;
}

/// Adds up the amounts that the prompts announce by the pattern's one group.
double announced(const std::vector<std::string>& prompts, const std::string& pattern) {
    // The group must capture digits, as std::stod throws on anything else. Several matches within
    // one prompt add up.
    const std::regex amount(pattern);
    double sum = 0;
    for (const std::string& prompt : prompts) {
        for (std::sregex_iterator found(prompt.begin(), prompt.end(), amount), end; found != end; ++found) {
            sum += std::stod((*found)[1]);
        }
    }
    return sum;
}

/// What the prompts announce as got, the amount before or after its word ("金币50", "50个金币", "50金币"); a coin
/// that a gift box lost counts against.
Holdings announcedGains(const std::vector<std::string>& prompts) {
    // A loss also holds digits before the word for coins, so "掉了我5金币" would count as 5 gained.
    // Such prompts are therefore left out of `gains`, and their amount is subtracted: 50 gained
    // and 5 lost give 45.
    static const std::string Loss = "掉了我([0-9]+)金币";
    std::vector<std::string> gains;
    std::ranges::copy_if(prompts, std::back_inserter(gains),
                         [](const std::string& prompt) { return !std::regex_search(prompt, std::regex(Loss)); });
    const auto gained = [&](const std::string& word) {
        return announced(gains, word + "([0-9]+)") + announced(gains, "([0-9]+)(?:个)?" + word);
    };
    return {{"experience", gained("经验")},
            {"diamonds", gained("钻石")},
            {"coins", gained("金币") - announced(prompts, Loss)}};
}

} // namespace

// dice_ reads the member, as the parameter has been moved from by then; options_ must therefore be
// declared before dice_.
Soak::Soak(Options options) : options_(std::move(options)), dice_(options_.seed), now_(StartTime) {}

void Soak::start() {
    // Opens the same data directory at now_, so a start after stop() goes on with the same save at
    // the same moment.
    driver_.emplace(playtest::Driver::Options{{.dataDir = options_.dataDir}, {720, 1280}, now_});
}

void Soak::stop() {
    // The clock belongs to the driver, so its time is saved before the driver is destroyed.
    // Without this the next start would go back in time.
    now_ = driver_->clock().now();
    driver_.reset();
}

void Soak::createPlayer() {
    // The game runs once so that it makes its databases and a player. It is stopped before they
    // are edited, so that the running game neither overwrites the edits nor holds older values in
    // its models.
    start();
    wait(0.5);
    tap("SelectRoleView/btnSkip");
    wait(8);
    stop();
    // Riches enough for every round, and stamina far above what regenerates, so that only the rounds move it.
    server::DbFile backend(options_.dataDir / "backend.db");
    backend.run("UPDATE player SET level = 40, exp = 0, gold = 10000000, coin = 100000000, powerValue = 10000");
    // A leader strong enough to win now and then, and with levels to strengthen up to.
    server::DbFile roles(options_.dataDir / "role.db");
    roles.run("UPDATE role SET level = 20");
    // No time away is ever paid, as though every second of it had been paid early: a round that closes the game
    // and starts it again is judged by the money that the round moved alone.
    server::DbFile player(options_.dataDir / "player.db");
    std::string prepaid;
    for (const std::string_view earning : domain::EarningNames) {
        // Each earning adds a path and a value to the one json_set call below. The value is 2^40,
        // or 1099511627776, more seconds than a run could spend away.
        prepaid += fmt::format(", '$.{}.{}', {}", domain::PrepaidKey, earning, std::int64_t{1} << 40);
    }
    player.run(fmt::format("UPDATE player SET PlayerExpand = json_set(PlayerExpand{})", prepaid));
    server::DbFile items(options_.dataDir / "item.db");
    items.run(
        fmt::format("INSERT INTO item(playerId, type, itemId, itemCount, ItemExpand) VALUES (1, 1, {}, 100000, '')",
                    domain::item::DemonStone));
    start();
    wait(10);
    driver_->takePrompts();
}

// Runs frame by frame until `done` holds or the time is up, and does not say which, so a caller
// that needs to know looks for itself. `done` is asked after a frame, so one frame passes even if
// it held before. The prompts and faults are collected at the end, once for the whole wait.
void Soak::wait(double seconds, const std::function<bool()>& done) {
    for (double waited = 0; waited < seconds; waited += playtest::FrameTime) {
        driver_->frames();
        // Looked at after each frame and kept once true, so a screen that has closed again before
        // the wait ends still counts as seen.
        if (watched_ && watched_()) seen_ = true;
        if (done && done()) break;
    }
    for (std::string& prompt : driver_->takePrompts()) {
        log_.push_back("told: " + prompt);
        prompts_.push_back(std::move(prompt));
    }
    for (std::string& fault : driver_->takeFaults()) faults_.push_back(std::move(fault));
}

// Gives the driver one text command and files the prompts and faults of its reply where wait()
// puts its own. A reply without either key makes at() throw, which ends the run when it happens
// within a round.
void Soak::command(const std::string& line, std::string_view note) {
    log_.push_back(note.empty() ? line : fmt::format("{} # {}", line, note));
    const auto reply = nlohmann::json::parse(playtest::answer(*driver_, line));
    for (const auto& prompt : reply.at("prompts")) {
        log_.push_back("told: " + prompt.get<std::string>());
        prompts_.push_back(prompt.get<std::string>());
    }
    for (const auto& fault : reply.at("faults")) faults_.push_back(fault.get<std::string>());
}

// A target that is missing or refuses the touch is logged and is not a fault. Callers may ignore
// the result: an act whose tap did not happen changes nothing, and the outcomes allow for that.
bool Soak::tap(std::string_view path) {
    const engine::Node* node = playtest::find(path);
    if (!node || playtest::refusalFor(*node)) {
        log_.push_back(fmt::format("# {} cannot be tapped", path));
        return false;
    }
    // The centre is taken at the moment of the tap, as the node may have moved since an earlier
    // one.
    const engine::Vec2 centre = node->worldBox().centre();
    command(fmt::format("touch {:.2f} {:.2f}", centre.x, centre.y), path);
    return true;
}

void Soak::goHome() {
    // One step per attempt, with a second for the screen to change, since several dialogs and
    // screens may lie above the hub.
    for (int attempt = 0; attempt < 30; ++attempt) {
        const engine::Node* shop = playtest::find("MainView/btn_Shop");
        // Finding the button is not enough: it must also accept a tap, or the hub still lies under
        // something.
        if (shop && !playtest::refusalFor(*shop)) return;
        if (playtest::find("AbortlistLayer") || playtest::find("BlacklistLayer")) {
            // As a player would, who can do nothing else. The start pays the time since the last mark.
            log_.push_back("# a blocking notice: the game starts again");
            // round() then gives no verdict on the money, as the start may have paid some of its
            // own.
            blocked_ = true;
            stop();
            start();
            wait(15);
        } else if (const auto way = std::ranges::find_if(WaysBack, [](auto path) { return playtest::find(path); });
                   way == WaysBack.end() || !tap(*way)) {
            command("touch 5 5"); // out of a dialog
        }
        wait(1);
    }
    // play() catches this and ends the run, since the next round could not begin either.
    throw std::runtime_error("the hub cannot be reached");
}

bool Soak::heardDefeat() const {
    return std::ranges::any_of(prompts_, [](const std::string& prompt) { return prompt.starts_with("战斗失败"); });
}

// Gives 0 when the player has no first role. The callers build the name of a holding from the
// number, such as "hero 3 level".
int Soak::teamLeader() const {
    int leader = 0;
    server::DbFile player(options_.dataDir / "player.db", server::DbFile::Access::ReadOnly);
    player.run("SELECT role1 FROM player", {}, [&](const server::DbFile::Values& row) {
        if (row.at(0)) leader = static_cast<int>(std::get<double>(*row.at(0)));
    });
    return leader;
}

// Taps its way to a button and pays there up to `times` times. The last of `taps` is the one that
// pays, and it alone is repeated, so it must stay on the screen after a purchase. `made` tells
// what a given number of payments moves.
std::vector<Soak::Outcome> Soak::payFor(const std::vector<std::string>& taps, int times,
                                        const std::function<Holdings(int)>& made) {
    for (const std::string& path : taps) {
        // The addresses are compared, not the texts, as the same path may occur twice in a row.
        // The pause lets the screen opened by the tap before come up.
        if (&path != &taps.front()) wait(0.7);
        tap(path);
    }
    // Quick taps again meet the one-tap locks; later ones, a change of that balance that is still unsettled, or one
    // that was settled just before.
    for (int again = 1; again < times; ++again) {
        const double kind = uniform(0, 1);
        wait(kind < 0.3 ? 0.05 : kind < 0.7 ? uniform(0.3, 4) : uniform(4, 20));
        // New delays for this tap, so that its reply may overtake that of the tap before. With one
        // fixed delay the replies would keep their order.
        for (const std::string& path : jittered_) command(jitter(path));
        tap(taps.back());
    }
    wait(uniform(0.5, 5));
    // Some of the taps may be refused or given back, so each count from 0 to `times` is allowed:
    // three taps give four outcomes. A payment without its goods, or goods without their payment,
    // fits none of them.
    std::vector<Outcome> outcomes{{"neither, or given back", {}}};
    for (int paid = 1; paid <= times; ++paid) {
        outcomes.push_back({fmt::format("{} of {} paid and given", paid, times), made(paid)});
    }
    return outcomes;
}

std::vector<Soak::Outcome> Soak::buy(int page, int number, int times) {
    // The result is used unchecked, so the page and number must be those of a slot in the table.
    // pickAct() takes them from there.
    const domain::ShopSlot& slot = *std::ranges::find_if(
        domain::shopSlots(), [&](const auto& each) { return each.page == page && each.number == number; });
    // One purchase as a single change: a pack of 500 coins for 10 diamonds is diamonds -10 and
    // coins +500.
    Holdings one{
        {slot.currency == domain::Currency::Diamonds ? "diamonds" : "coins", -static_cast<double>(slot.price)}};
    switch (slot.goods.kind) {
        case domain::Goods::Kind::Item: one.add(fmt::format("item {}", slot.goods.itemId), slot.count); break;
        case domain::Goods::Kind::Stamina: one.add("stamina", slot.count); break;
        case domain::Goods::Kind::Coins: one.add("coins", slot.count); break;
    }
    std::vector<std::string> taps{"MainView/btn_Shop"};
    // The shop opens on its first page, so page 1 needs no turn and page 3 needs two.
    taps.insert(taps.end(), page - 1, "Button_next");
    taps.push_back(fmt::format("Image_shop_{0}/btn_{0}", number));
    return payFor(taps, times, [&](int paid) {
        Holdings made;
        for (int each = 0; each < paid; ++each) made = made.plus(one);
        return made;
    });
}

std::vector<Soak::Outcome> Soak::levelUp(const Holdings& before, int times) {
    const std::string level = fmt::format("hero {} level", teamLeader());
    return payFor({"MainView/btn3", "RoleView/btn_upgrade"}, times, [&](int paid) {
        Holdings made{{level, paid}};
        // The price follows the level, so it is summed step by step: two payments from level 20
        // cost the price at 20 plus the price at 21.
        for (int each = 0; each < paid; ++each) {
            made.add("coins",
                     -static_cast<double>(domain::levelUpPrice(static_cast<std::int64_t>(before[level]) + each)));
        }
        return made;
    });
}

std::vector<Soak::Outcome> Soak::strengthen(const Holdings& before, int times) {
    const std::string strength = fmt::format("hero {} strengthening", teamLeader());
    return payFor({"MainView/btn3", "RoleView/btn_add", "btn_addtion"}, times, [&](int paid) {
        Holdings made{{strength, paid}};
        // As with a level-up, each step is priced from the strengthening reached by the one
        // before. Coins and stones stand in the same outcome, so losing one without the other does
        // not fit.
        for (int each = 0; each < paid; ++each) {
            const domain::StrengthenCost cost =
                domain::strengthenCost(static_cast<std::int64_t>(before[strength]) + each);
            made.add("coins", -static_cast<double>(cost.coins));
            made.add(fmt::format("item {}", domain::item::DemonStone), -static_cast<double>(cost.stones));
        }
        return made;
    });
}

std::vector<Soak::Outcome> Soak::climbTower(const Holdings& before) {
    const auto floor = static_cast<std::int64_t>(before["floor"]);
    // The fight is for the floor above the one held, so its reward is worked out before the fight
    // can raise the number.
    const domain::Purse reward = domain::towerReward(floor + 1);
    // Set before the taps, so that the fight is noticed even if it is over before the long wait
    // below.
    watched_ = [] { return playtest::find("TowerFightView") != nullptr; };
    tap("MainView/btn_Tower");
    wait(0.5);
    tap("TowerView/btnFight");
    wait(2);
    // Ends with the fight, or after the first frame if the fight did not open.
    wait(90, [] { return !playtest::find("TowerFightView"); });
    std::vector<Outcome> outcomes{{"neither (lost, or not made)", {}}};
    // Once a defeat has been announced, winning is no longer allowed, so a reward paid for a lost
    // fight is reported. A win that went unpaid still fits the first outcome, which does not ask
    // whether the fight was seen.
    if (!heardDefeat()) {
        outcomes.push_back({"won and paid",
                            {{"floor", 1},
                             {"diamonds", static_cast<double>(reward.gold)},
                             {"coins", static_cast<double>(reward.coin)}},
                            true});
    }
    return outcomes;
}

std::vector<Soak::Outcome> Soak::fightForAttempt(const std::string& hubButton, const std::string& lobby,
                                                 const std::string& attempts) {
    // The lobby decides which screen counts as the fight; a name other than "BossView" means the
    // arena.
    const std::string screen = lobby == "BossView" ? "BossFightView" : "SportFightView";
    watched_ = [screen] { return playtest::find(screen) != nullptr; };
    tap("MainView/" + hubButton);
    wait(1);
    tap(lobby + "/btnFight");
    wait(3);
    wait(90, [&] { return !playtest::find(screen); });
    // The flag ties the price to the fight: an unchanged count fits if no fight was seen, and a
    // lost attempt fits if one was. A fight that cost nothing, or a price without a fight, fits
    // neither.
    std::vector<Outcome> outcomes{{"neither, or given back", {}, false}, {"paid and fought", {{attempts, -1}}, true}};
    if (lobby == "SportView" && !heardDefeat()) {
        outcomes.push_back({"paid, fought and won",
                            {{attempts, -1},
                             {"diamonds", static_cast<double>(domain::ArenaReward.gold)},
                             {"coins", static_cast<double>(domain::ArenaReward.coin)}},
                            true});
    }
    return outcomes;
}

std::vector<Soak::Outcome> Soak::walk() {
    // Read anew each time: a blocking notice starts the game again, with models of its own.
    const auto walking = [] { return !client::app().playerModel.stop_jump; };
    tap("MainView/btn_Spirit");
    wait(1);
    // Set once the map is open, so that a moment in the hub cannot count as walking.
    watched_ = walking;
    tap("BattleView/btnFight");
    // Its stamina may be taken as late as the line gives up on the answer.
    wait(engine::HttpTransport::TimeLimit + 5, [this] { return seen_; });
    // Along the path: take what stands in the way, fight it if need be, and walk on to the end.
    bool tookEvent = false, walkedOn = false;
    const auto ended = [this] {
        return !playtest::find("Image_my_hero") || announcedGains(prompts_)["experience"] > 0;
    };
    // Runs in steps of half a second, for 150 seconds at most, and not at all if the walk did not
    // begin. While the hero walks or fights there is nothing to tap.
    for (double waited = 0; seen_ && waited < 150 && !walkedOn && !ended(); waited += 0.5) {
        wait(0.5);
        if (playtest::find("BattleFightView") || walking()) continue;
        if (!tookEvent) {
            // Tried again at each step until a gift or a monster accepts the tap; the second is
            // tapped when the first cannot be.
            tookEvent = tap("Image_gift") || tap("Image_monster");
        } else {
            // The button that began the walk also continues it. Once that tap is made the loop
            // ends, and the wait below sees the walk out.
            walkedOn = tap("BattleView/btnFight");
        }
    }
    wait(30, [&] { return !walking() && !playtest::find("BattleFightView"); });
    // The rewards are not known beforehand, so the second outcome names the stamina alone and asks
    // round() to add what the prompts announced.
    return {{"neither, or given back", {}, false},
            {"paid, walked, and given what it announced", {{"stamina", -1}}, true, true}};
}

// Draws what the round does, with the backend paths it uses, which pickLine() may spoil. Paying
// acts are tapped once with odds of 0.6, twice with 0.4 × 0.6 = 0.24, and three times with the
// remaining 0.16.
Soak::Act Soak::pickAct() {
    const auto shopSlot = [this](bool (*kind)(const domain::ShopSlot&)) {
        std::vector<const domain::ShopSlot*> slots;
        for (const domain::ShopSlot& slot : domain::shopSlots())
            if (kind(slot)) slots.push_back(&slot);
        // Needs at least one slot of that kind in the table, as there is no index to draw from an
        // empty list.
        return *slots[pick(slots.size())];
    };
    // A change that costs something is tapped once, or again before its answer has come.
    const int times = chance(0.6) ? 1 : chance(0.6) ? 2 : 3;
    const std::string tapped = times == 1 ? "" : fmt::format(", tapped {} times", times);
    const auto shop = [&](const char* what, bool (*kind)(const domain::ShopSlot&)) {
        const domain::ShopSlot slot = shopSlot(kind);
        const bool gold = slot.currency == domain::Currency::Diamonds;
        // The price is one request and a pack's goods are another, so the line may spoil one and
        // let the other through. Items add no path of their own.
        std::vector<std::string> paths{gold ? "reducegold" : "reducecoin"};
        if (slot.goods.kind == domain::Goods::Kind::Coins) paths.emplace_back("addcoin");
        if (slot.goods.kind == domain::Goods::Kind::Stamina) paths.emplace_back("addpowervalue");
        // The slot and the count are captured by value, as round() performs the act after this
        // method has returned.
        return Act{fmt::format("{}, page {} slot {}{}", what, slot.page, slot.number, tapped), paths,
                   [this, slot, times](const Holdings&) { return buy(slot.page, slot.number, times); }};
    };
    // Draws 0 to 9, so `default` stands for 9 alone.
    switch (pick(10)) {
        case 0: return shop("a diamond slot", isDiamondSlot);
        case 1: return shop("a coin slot", isCoinSlot);
        case 2: return shop("a coin pack", isCoinPack);
        case 3: return shop("a stamina pack", isStaminaPack);
        case 4:
            return {"a hero's level-up" + tapped, {"reducecoin"}, [this, times](const Holdings& before) {
                        return levelUp(before, times);
                    }};
        case 5:
            return {"a strengthening" + tapped, {"reducecoin"}, [this, times](const Holdings& before) {
                        return strengthen(before, times);
                    }};
        case 6:
            return {"a tower fight", {"updatelayernum", "addgold", "addcoin"}, [this](const Holdings& b) {
                        return climbTower(b);
                    }};
        case 7:
            return {"a boss fight", {"reducebosstimes", "addbosstimes"}, [this](const Holdings&) {
                        return fightForAttempt("btn_Offline", "BossView", "boss attempts");
                    }};
        case 8:
            return {"an arena fight",
                    {"reducesporttimes", "addsporttimes", "addgold", "addcoin"},
                    [this](const Holdings&) { return fightForAttempt("btn_Sports", "SportView", "arena attempts"); }};
        default:
            // The last field makes round() leave out changes whose names begin with "item ", so
            // what a walk adds to the bag is not judged.
            return {"a walk",
                    {"reducepowervalue", "addpowervalue", "addgold", "addcoin", "AddExp", "reducecoin"},
                    [this](const Holdings&) { return walk(); },
                    "item "};
    }
}

std::string Soak::jitter(const std::string& path) {
    // Gives a rule such as "net addcoin 2.31 0.87": that many seconds late on the way out and on
    // the way back.
    return fmt::format("net {} {:.2f} {:.2f}", path, uniform(0, 6), uniform(0, 6));
}

// Draws the rules that spoil the line for this round. The paths come from the act and from the
// pulls that tell a balance, as a late or wrong reading can upset a change just as a late answer
// can.
std::vector<std::string> Soak::pickLine(const std::vector<std::string>& paths) {
    std::vector<std::string> chosen;
    // A sound line has no rules, so the acts are judged without disturbance.
    if (options_.sound) return {};
    if (chance(0.2)) {
        chosen.emplace_back("*");
    } else {
        std::vector<std::string> all = paths;
        all.insert(all.end(), Pulls.begin(), Pulls.end());
        // Draws one to three paths. The same one may come up twice and then gets two rules.
        for (std::size_t count = 1 + pick(3); count > 0; --count) chosen.push_back(all[pick(all.size())]);
    }
    const std::size_t kind = pick(5);
    std::vector<std::string> commands;
    // Now and then a reading before the change is well formed and wrong.
    if (chance(0.25)) commands.push_back(fmt::format("fail {} wrong", Pulls[pick(Pulls.size())]));
    for (const std::string& path : chosen) {
        // The chosen paths tend to share one kind of trouble, but each may draw its own instead,
        // so mixed lines occur too.
        switch (chance(0.6) ? kind : pick(5)) {
            case 0: // reordered: each path's replies late by a few seconds of its own, drawn anew for each tap
                // Remembered so that payFor() can draw new delays before it taps again.
                jittered_.push_back(path);
                commands.push_back(jitter(path));
                break;
            case 1: { // late past the limit: the answer is given up on, the change arrives when it arrives
                // The way back is at least what is still lacking to the limit and half a second
                // more. If the way out takes 2 seconds less than the limit, the way back takes at
                // least 2.5, so the answer comes too late in either case.
                const double out = uniform(0, 40);
                commands.push_back(
                    fmt::format("net {} {:.2f} {:.2f}", path, out,
                                uniform(std::max(0.0, engine::HttpTransport::TimeLimit + 0.5 - out), 30)));
                break;
            }
            // The backend may act on a request up to the horizon after the gateway gave up on it.
            case 2:
                commands.push_back(
                    fmt::format("fail {} gateway {:.2f}", path, uniform(1, client::BalanceLine::Horizon)));
                break;
            case 3: commands.push_back(fmt::format("fail {} down", path)); break;
            default: commands.push_back(fmt::format("fail {} garbage", path));
        }
    }
    return commands;
}

// Plays one round and judges it. The order matters: the hub is reached before the holdings are
// read, and the line is cleared and left to settle before they are read again, so that the
// difference belongs to this act.
Soak::Verdict Soak::round(int number, Tally& tally) {
    log_.clear();
    prompts_.clear();
    // Faults are cleared here and not again after the way home, so a fault on that way counts for
    // this round.
    faults_.clear();
    // The condition of the round before would otherwise still be asked during goHome() and could
    // set seen_.
    watched_ = {};
    seen_ = false;
    jittered_.clear();
    goHome();
    wait(1);
    // A notice met on the way to the hub has been dealt with by now and must not spoil the verdict
    // on this round.
    blocked_ = false;
    // Prompts are cleared a second time, as announcedGains() and heardDefeat() would take late
    // ones of the round before for this round's.
    prompts_.clear();
    log_.clear();

    const Act act = pickAct();
    const std::vector<std::string> line = pickLine(act.paths);
    // Read while the line is still clear and before the act starts. The acts also work out their
    // prices from it.
    const Holdings before = Holdings::read(options_.dataDir);
    for (const std::string& rule : line) command(rule);
    if (std::ranges::any_of(line, [](const std::string& rule) { return rule.find(" gateway ") != std::string::npos; }))
        ++tally.late;
    std::vector<Outcome> outcomes = act.perform(before);
    if (chance(options_.kills)) {
        ++tally.closed;
        // A fight or walk that the game closed on gives its price back at the next start.
        outcomes.push_back({"seen, closed on and given back", {}, true});
        // Closed at a moment of its own, while what the round changed settles, and started again at once.
        wait(uniform(0, client::BalanceLine::Horizon / 2));
        log_.push_back("# the game is closed and started again");
        stop();
        start();
    }
    // Clears the delays and failures for all paths, so that the way home and the settling run over
    // a sound line.
    command("net * 0 0");
    command("fail * none");
    goHome();
    // Gives changes that are still under way the time to land, or to be given back, before the
    // save is read.
    wait(options_.settle);
    // An empty prefix begins any name and would erase the whole change, so an act that ignores
    // nothing passes a character that none of the names starts with.
    const Holdings change =
        Holdings::read(options_.dataDir).since(before).without(act.ignored.empty() ? "\x7f" : act.ignored);

    // What a walk paid is what it announced: a gift's coins or diamonds, a lost coin, the path end's rewards.
    for (Outcome& outcome : outcomes) {
        // A walk that announced 30 experience and 45 coins is expected to change stamina by -1,
        // experience by +30 and coins by +45.
        if (outcome.asAnnounced) outcome.change = outcome.change.plus(announcedGains(prompts_));
    }
    // Experience has no way down: when its grant is made past the minute, the second send that went after it may land
    // too, and it is had twice.
    const bool expLate = std::ranges::any_of(line, [](const std::string& rule) {
        double late = 0;
        // The delay is the number after the last space: "fail AddExp gateway 75.00" gives 75.
        return (rule.starts_with("fail AddExp gateway ") || rule.starts_with("fail * gateway ")) &&
               std::sscanf(rule.c_str() + rule.rfind(' '), "%lf", &late) == 1 && late > client::BalanceLine::Minute;
    });
    if (expLate) {
        // The count is fixed first, as the loop appends to the list it reads.
        const std::size_t count = outcomes.size();
        for (std::size_t each = 0; each < count; ++each) {
            if (!outcomes[each].asAnnounced) continue;
            // A copy, as push_back may move the elements and leave a reference dangling. It
            // already holds the announced experience once, so adding it again makes 30 into 60.
            Outcome twice = outcomes[each];
            twice.name += ", the experience had twice";
            twice.change.add("experience", announcedGains(prompts_)["experience"]);
            outcomes.push_back(std::move(twice));
        }
    }
    // An outcome without `happened` fits whether or not the fight or walk was seen.
    const auto fits = [&](const Outcome& outcome) {
        return change.matches(outcome.change) && (!outcome.happened || *outcome.happened == seen_);
    };
    const auto kept = std::ranges::find_if(outcomes, fits);
    // A fault outweighs the rest, and a blocking notice outweighs the money, which is not judged
    // then.
    const Verdict verdict = !faults_.empty()         ? Verdict::Faulted
                            : blocked_               ? Verdict::Stopped
                            : kept == outcomes.end() ? Verdict::Apart
                                                     : Verdict::Kept;
    if (verdict == Verdict::Kept && !options_.verbose) return verdict;

    fmt::print("{} seed {}, round {}: {} over a line of {}\n",
               verdict == Verdict::Kept ? "round" : "FAILED:", options_.seed, number, act.what, fmt::join(line, "; "));
    for (const std::string& fault : faults_) fmt::print("  fault: {}\n", fault);
    if (blocked_) {
        fmt::print(
            "  a blocking notice stopped the game, which started again; that start pays up to a minute of play "
            "as time away, so the money is not judged\n");
    }
    // Faulted and stopped rounds come here as well if their change happened to fit.
    if (kept != outcomes.end()) {
        fmt::print("  {}: {}\n", kept->name, change.str());
    } else {
        const bool told =
            std::ranges::any_of(outcomes, [](const Outcome& outcome) { return outcome.happened.has_value(); });
        fmt::print("  seen: {}{}\n", change.str(), !told ? "" : seen_ ? ", with the fight or walk" : ", without it");
        for (const Outcome& outcome : outcomes) {
            fmt::print("  expected, {}: {}{}\n", outcome.name, outcome.change.str(),
                       !outcome.happened   ? ""
                       : *outcome.happened ? ", with the fight or walk"
                                           : ", without it");
        }
    }
    // The steps are printed for rounds that went wrong; a kept round shown by `verbose` gets its
    // summary alone.
    if (verdict != Verdict::Kept) {
        for (const std::string& entry : log_) fmt::print("    {}\n", entry);
    }
    return verdict;
}

// Returns counts of what went wrong; kept rounds add nothing to them. An exception from
// createPlayer() is not caught here, as there is no round to blame.
Soak::Tally Soak::play() {
    createPlayer();
    Tally tally;
    for (int number = 1; number <= options_.rounds; ++number) {
        try {
            switch (round(number, tally)) {
                case Verdict::Kept: break;
                case Verdict::Apart: ++tally.apart; break;
                case Verdict::Stopped: ++tally.stopped; break;
                case Verdict::Faulted: ++tally.faulted; break;
            }
        } catch (const std::exception& error) {
            // The game cannot go on: the rest of the rounds would tell nothing.
            fmt::print("FAILED: seed {}, round {}: {}\n", options_.seed, number, error.what());
            // round() did not get as far as printing its steps, so they are printed here.
            for (const std::string& entry : log_) fmt::print("    {}\n", entry);
            ++tally.faulted;
            break;
        }
    }
    // Empty if the exception came while the game was being started again.
    if (driver_) {
        fmt::print("{:.1f} hours of play on the simulated clock\n", (driver_->clock().now() - StartTime) / 3600);
        stop();
    }
    return tally;
}

} // namespace soak
