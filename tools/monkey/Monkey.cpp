/*
 * Runs the game by text commands, drawn at random or read from a log, and checks it after each one
 * it carries out. step draws an action and hands it to perform, which writes the command down,
 * executes it and calls check; replay feeds perform from the log instead. A check that does not
 * hold throws Failed through fail, and play or replay turns it into the report's failure. start
 * makes the driver and stop drops it, so elapsed() begins anew with each restart while
 * playedBefore_ carries the total.
 */
#include "monkey/Monkey.h"

#include <fmt/format.h>

#include <array>
#include <nlohmann/json.hpp>

#include "app/App.h"
#include "domain/Tables.h"
#include "engine/scene/Director.h"
#include "engine/scene/Input.h"
#include "playtest/Commands.h"

namespace monkey {
namespace {

using engine::Node;

constexpr double StartTime = 1'700'000'000;

/// The backend's paths, for the weather to pick from.
constexpr std::array<std::string_view, 34> Paths{
    "creatplayer",
    "getplayerdata",
    "updateplayerdata",
    "getroledata",
    "updateroledata",
    "updateitemdata",
    "updatepay",
    "AddExp",
    "updatelayernum",
    "getgolddata",
    "getcoindata",
    "addgold",
    "addcoin",
    "addpowervalue",
    "reducegold",
    "reducecoin",
    "reducepowervalue",
    "addbosstimes",
    "addsporttimes",
    "reducebosstimes",
    "reducesporttimes",
    "getbossdata",
    "getsportdata",
    "updatefightrank",
    "updatetowerrank",
    "updatebossrank",
    "getfightranklist",
    "gettowerranklist",
    "getbosshurtranklist",
    "getnowtime",
    "getblacklist",
    "getmaingonggao",
    "getgonggao",
    "getqq",
};

// check uses these views as the keys of fightsSince_, so they must refer to text that outlives the
// monkey, as literals do.
constexpr std::array<std::string_view, 4> FightScreens{"TowerFightView", "BattleFightView", "BossFightView",
                                                       "SportFightView"};

/// What the player types into a field.
constexpr std::array<std::string_view, 8> Texts{
    "阿宝",    "兽",
    " ",       "'); drop table player; --",
    "😀\\n<b>", "<color=255,0,0>红</color>",
    "%s%n{}",  "兽兽兽兽兽兽兽兽兽兽兽兽兽兽兽兽兽兽兽兽兽兽兽兽兽兽兽兽兽兽"};

/// Seconds between two runs of the game.
constexpr std::array<double, 5> AwayTimes{0, 5, 600, 3 * 3600, 30 * 3600};

/// The buttons that lead back towards the hub.
constexpr std::array<std::string_view, 4> WaysBack{"btn_back", "btn_close", "btn1", "btnSkip"};

/// The buttons that start fights or fill the team for them: few among many, on screens with little else worth a tap.
constexpr std::array<std::string_view, 6> Favoured{"btnFight",   "btnSaodang", "Image_monster",
                                                   "Image_gift", "btnMap",     "btnPutOn"};

/// Ways from the hub to each part of the game, which a random walk would seldom take to their ends. Each fight is
/// there twice.
const std::vector<std::vector<std::string_view>> Routes{
    {"MainView/btn_Tower", "TowerView/btnFight"},
    {"MainView/btn_Tower", "TowerView/btnSaodang"},
    {"MainView/btn_Tower", "TowerView/btnRank"},
    {"MainView/btn_Offline", "BossView/btnFight"},
    {"MainView/btn_Offline", "BossView/btnRank"},
    {"MainView/btn_Sports", "SportView/btnFight"},
    {"MainView/btn_Spirit", "BattleView/btnFight"},
    {"MainView/btn_Spirit", "BattleView/btnMap"},
    {"MainView/btn_Tower", "TowerView/btnFight"},
    {"MainView/btn_Offline", "BossView/btnFight"},
    {"MainView/btn_Sports", "SportView/btnFight"},
    {"MainView/btn_Spirit", "BattleView/btnFight"},
    {"MainView/btn_Shop"},
    {"MainView/btn_Shop", "ShopLayer/Button_next"},
    {"MainView/btn3"},
    {"MainView/btn3", "RoleView/btn_replace"},
    {"MainView/btn4"},
    {"MainView/btn_Boss"},
    {"MainView/btn5"},
    {"MainView/btn6"},
    {"MainView/btn_Setting"},
    {"MainView/btn_note"},
};

/// The prompts that end a fight.
constexpr std::array<std::string_view, 3> FightEnds{"战斗胜利", "战斗失败", "战斗结束"};

/// Visits the drawn nodes of the running scene, each before its children.
template <class Visit>
void visitDrawn(Node& node, const Visit& visit) {
    if (!node.isDrawn()) return;
    visit(node);
    for (const auto& child : node.children()) visitDrawn(*child, visit);
}

template <class Visit>
void visitScene(const Visit& visit) {
    if (Node* scene = engine::director().runningScene()) visitDrawn(*scene, visit);
}

/// The visible nodes that would take a tap at their centre for themselves.
std::vector<Node*> targets() {
    // The pointers are good only until the next command, which may destroy nodes; callers read
    // what they need before they perform one.
    std::vector<Node*> found;
    visitScene([&found](Node& node) {
        const engine::Rect box = node.worldBox();
        if (box.width > 0 && box.height > 0 && node.claimsTouch(box.centre()) && !playtest::refusalFor(node)) {
            found.push_back(&node);
        }
    });
    return found;
}

std::vector<const Node*> lists() {
    std::vector<const Node*> found;
    visitScene([&found](const Node& node) {
        if (dynamic_cast<const engine::Scrollable*>(&node)) found.push_back(&node);
    });
    return found;
}

// Must stay in step with the sscanf pattern in replay, which reads the size as whole numbers. The
// leading # makes perform write the line down without executing it.
std::string header(std::uint64_t seed, double now, engine::Size size) {
    return fmt::format("# monkey seed {} now {} size {}x{}", seed, now, size.width, size.height);
}

} // namespace

// options_ is declared before dice_, so it is filled first; the seed is read from it because the
// parameter has been moved from by then.
Monkey::Monkey(Options options) : options_(std::move(options)), dice_(options_.seed), now_(StartTime) {
    outerSink_ = engine::console::setSink([this](engine::console::Level level, std::string_view line) {
        // Only noted here, since the sink is called from within the game; failOnFaults throws once
        // control is back in the monkey.
        if (level == engine::console::Level::Fault) faults_.emplace_back(line);
        console_.emplace_back(line);
        if (console_.size() > 30) console_.pop_front();
    });
    if (!options_.log.empty()) log_.open(options_.log);
}

Monkey::~Monkey() {
    // The game goes first, while the sink that captures this can still take its last lines. The
    // outer sink must be back before this object is gone.
    driver_.reset();
    engine::console::setSink(outerSink_);
}

// The time is compared between steps only, so the last step may run past options_.seconds. The
// total includes the earlier runs of the game, so a restart does not begin the count again.
Monkey::Report Monkey::play() {
    try {
        perform(header(options_.seed, now_, options_.size));
        start();
        while (playedBefore_ + elapsed() < options_.seconds) step();
        stop();
    } catch (const Failed& failed) {
        report_.failure = failed.what;
    }
    return report_;
}

// The log already holds the outcome of the draws, so dice_ is not used. Counts that step and
// goHome keep, such as fightSteps and homings, stay 0 here.
Monkey::Report Monkey::replay(std::istream& log) {
    try {
        std::string line;
        std::getline(log, line);
        unsigned long long seed = 0;
        unsigned width = 0, height = 0;
        if (std::sscanf(line.c_str(), "# monkey seed %llu now %lf size %ux%u", &seed, &now_, &width, &height) != 4) {
            fail("a log begins with its header line");
        }
        options_.seed = seed;
        options_.size = {static_cast<float>(width), static_cast<float>(height)};
        // Without a log file this puts the header first in actions_, so that the actions listed in
        // a failure can themselves be replayed.
        perform(line);
        start();
        while (std::getline(log, line)) {
            if (line.empty() || line.starts_with('#')) continue;
            // One for each command, whereas a step of play may perform several, so the step number
            // in a failure can differ between the two.
            ++report_.steps;
            perform(line);
        }
        stop();
    } catch (const Failed& failed) {
        report_.failure = failed.what;
    }
    return report_;
}

void Monkey::start() {
    try {
        driver_.emplace(playtest::Driver::Options{{.dataDir = options_.dataDir}, options_.size, now_});
    } catch (const std::exception& error) {
        fail(fmt::format("the game did not start: {}", error.what()));
    }
    // These three hold times of the earlier run's clock, which mean nothing on the new one. With 0
    // here the first step of the run draws new weather.
    weatherUntil_ = 0;
    suspicions_.clear();
    fightsSince_.clear();
}

void Monkey::stop() {
    // The clock belongs to the driver, so both times must be read before the driver goes. Faults
    // and nodes are looked at after that, to include what the teardown reports or leaves alive.
    now_ = driver_->clock().now();
    playedBefore_ += elapsed();
    report_.played = playedBefore_;
    driver_.reset();
    failOnFaults();

    report_.nodesLeft = Node::liveCount();
    if (report_.nodesLeft > 0) fail(fmt::format("{} nodes outlive the game", report_.nodesLeft));
}

void Monkey::perform(const std::string& command) {
    // Kept in memory only without a log, so that a long run measures the game's memory rather than its own.
    if (log_.is_open()) {
        // Written and flushed before the command runs, so that the log of a crash ends with the
        // command that was under way.
        log_ << command << std::endl;
    } else {
        actions_.push_back(command);
    }
    if (command.starts_with('#')) return;

    // gift and restart are carried out here, as playtest::answer would refuse them as unknown
    // commands.
    if (command == "gift") {
        giveRiches();
    } else if (command.starts_with("restart ")) {
        // "restart 600" gives 600 from position 8. stop sets now_ to the end of the run, so the
        // time away is added after it and before start uses it.
        const double away = std::stod(command.substr(8));
        stop();
        now_ += away;
        report_.away += away;
        ++report_.restarts;
        start();
    } else {
        const auto reply = nlohmann::json::parse(playtest::answer(*driver_, command));
        if (!reply.at("ok").get<bool>()) fail("the command was refused: " + reply.value("error", ""));
        failOnFaults();
        noteFightEnds(reply.at("prompts").get<std::vector<std::string>>());
    }
    report_.played = playedBefore_ + elapsed();
    check();
}

void Monkey::failOnFaults() {
    if (!faults_.empty()) fail("fault: " + faults_.front());
}

void Monkey::noteFightEnds(const std::vector<std::string>& prompts) {
    for (const std::string& prompt : prompts) {
        report_.fightsEnded +=
            static_cast<int>(std::ranges::count_if(FightEnds, [&](auto end) { return prompt.starts_with(end); }));
    }
}

void Monkey::check() {
    const Census census = Census::take();
    report_.peak.raise(census);
    // 5400 s of play give index 1, the second hour. After a wait that skips an hour, resize fills
    // the gap with zero counts.
    const auto hour = static_cast<std::size_t>(report_.played / 3600);
    if (report_.hourlyPeaks.size() <= hour) report_.hourlyPeaks.resize(hour + 1);
    report_.hourlyPeaks[hour].raise(census);
    if (const std::string excess = census.excess(Limit); !excess.empty()) fail("too much piles up: " + excess);

    visitScene([this](const Node& node) {
        if (std::string name = node.describe().className; !name.empty()) report_.screens.insert(std::move(name));
    });

    for (const std::string_view screen : FightScreens) {
        const int round = roundOf(screen);
        // A round of 1 or less forgets the fight, so its time runs from the first check that sees
        // a later round, and the next fight on the same screen starts afresh.
        if (round <= 1) {
            fightsSince_.erase(screen);
            continue;
        }
        // try_emplace keeps a time already stored. A fight first seen at 100 s and still on at
        // 1950 s has lasted 1850 s, above the limit of 1800.
        const double lasted = elapsed() - fightsSince_.try_emplace(screen, elapsed()).first->second;
        report_.longestFight = std::max(report_.longestFight, lasted);
        if (lasted > LongestFight)
            fail(fmt::format("the fight of {} has lasted {:.0f} s, to round {}", screen, lasted, round));
    }

    // A rule may be broken for a moment, as a change waits to be saved; one that stays broken is a fault.
    constexpr double Grace = 2;
    // Holds only the rules broken at this check. One that has been mended drops out when this
    // replaces suspicions_, and its grace begins again if it breaks later.
    std::map<std::string, double> still;
    for (std::string& rule : brokenRules(options_.dataDir)) {
        const double since = suspicions_.try_emplace(rule, elapsed()).first->second;
        // A rule first seen broken at 10 s passes at 11.9 s and fails at 12 s. Whether it held
        // between two checks is not noticed.
        if (elapsed() - since >= Grace) fail("broken rule: " + rule);
        still.emplace(std::move(rule), since);
    }
    suspicions_ = std::move(still);
}

// Does not return. Failed is not derived from std::exception, so a handler for those lets it pass
// up to play or replay.
void Monkey::fail(std::string what) {
    // Takes the time from report_.played rather than elapsed(), since start and stop can fail
    // while there is no driver.
    std::string text =
        fmt::format("seed {}, step {} ({:.1f} s of play): {}", options_.seed, report_.steps, report_.played, what);
    text += "\nthe latest lines of the console:";
    for (const std::string& line : console_) text += "\n  " + line;
    if (log_.is_open()) {
        text += "\nthe actions, for monkey --replay: " + options_.log.string();
    } else {
        text += "\nthe actions:";
        for (const std::string& action : actions_) text += '\n' + action;
    }
    throw Failed{std::move(text)};
}

void Monkey::step() {
    ++report_.steps;
    if (elapsed() >= weatherUntil_) {
        changeWeather();
    } else if (jittery_) {
        jitter();
    }
    // nextHoming_ starts at 0, so the very first step goes home. The next homing is due 15 to 74
    // steps later, as pick(60) gives 0 to 59.
    if (report_.steps >= nextHoming_) {
        nextHoming_ = report_.steps + 15 + static_cast<long>(pick(60));
        return goHome();
    }
    if (chance(0.002)) return perform(fmt::format("restart {}", AwayTimes[pick(AwayTimes.size())]));
    if (chance(0.002)) return perform("gift");

    // A fight takes a step every two seconds.
    const bool fighting = std::ranges::any_of(FightScreens, [](auto screen) { return playtest::find(screen); });
    report_.fightSteps += fighting ? 1 : 0;
    // In a fight the roll starts at 0.75, out of reach of tapSomething: 8% are touches at a random
    // point, 32% are drags, and the rest is typing or waits, which let the fight run on.
    const double roll = uniform(fighting ? 0.75 : 0, 1);
    if (roll < 0.72) {
        tapSomething();
    } else if (roll < 0.77) {
        const engine::Size screen = engine::director().visibleSize();
        perform(fmt::format("touch {:.2f} {:.2f}", uniform(0, screen.width), uniform(0, screen.height)));
    } else if (roll < 0.85) {
        dragSomewhere();
    } else if (roll < 0.88 && engine::input().focus()) {
        perform(fmt::format("type {}", Texts[pick(Texts.size())]));
    } else {
        // 85% of these waits are short, 13% last 3 to 30 s and 2% last 30 to 300 s. The return
        // skips the pause that follows the other actions.
        const double length = uniform(0, 1);
        return perform(fmt::format("wait {:.2f}", length < 0.85   ? uniform(0.2, fighting ? 10 : 3)
                                                  : length < 0.98 ? uniform(3, 30)
                                                                  : uniform(30, 300)));
    }
    // Quick taps find the races between a tap and the replies to the one before.
    perform(fmt::format("wait {:.2f}", chance(0.25) ? 0.02 : uniform(0.1, 1.2)));
}

void Monkey::tapSomething() {
    const std::vector<Node*> found = targets();
    if (found.empty()) return perform("wait 1");

    // The less often a thing has been tapped, the likelier it is to be tapped now. A backdrop as large as a screen
    // is mostly a way out, and fights are worth seeking.
    const engine::Size screen = engine::director().visibleSize();
    std::vector<double> weights;
    for (const Node* node : found) {
        const engine::Rect box = node->worldBox();
        const double favour = box.width * box.height > screen.width * screen.height / 2 ? 0.15
                              : std::ranges::count(Favoured, node->name()) > 0          ? 4
                                                                                        : 1;
        // A favoured node tapped three times weighs 4 / (1 + 3) = 1, as much as a plain one never
        // tapped. Counts go by path, so they outlast the nodes and restarts.
        weights.push_back(favour / (1 + taps_[playtest::pathOf(node)]));
    }
    const Node& chosen = *found[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(dice_)];
    // Counted before the tap, which may destroy the chosen node and with it the path.
    ++taps_[playtest::pathOf(&chosen)];
    tap(chosen);
}

void Monkey::tap(const Node& node) {
    const engine::Vec2 centre = node.worldBox().centre();
    perform(fmt::format("touch {:.2f} {:.2f}", centre.x, centre.y));
}

void Monkey::dragSomewhere() {
    const engine::Size screen = engine::director().visibleSize();
    const std::vector<const Node*> found = lists();
    if (found.empty() || chance(0.3)) {
        return perform(fmt::format("drag {:.2f} {:.2f} {:.2f} {:.2f}", uniform(0, screen.width),
                                   uniform(0, screen.height), uniform(0, screen.width), uniform(0, screen.height)));
    }
    const engine::Rect box = found[pick(found.size())]->worldBox();
    const float x = box.x + box.width / 2;
    // For a box from y 200 with height 400 the drag starts between 200 and 600 and ends up to 400
    // away in either direction, so it can leave the list.
    const double from = uniform(box.y, box.y + box.height);
    perform(fmt::format("drag {:.2f} {:.2f} {:.2f} {:.2f}", x, from, x, from + uniform(-box.height, box.height)));
}

void Monkey::changeWeather() {
    weatherUntil_ = elapsed() + uniform(30, 600);
    jittery_ = false;
    // The calm state is set for * before the draw, so the first kind below needs no command of its
    // own.
    perform("net * 0 0");
    perform("fail * none");
    const auto somePaths = [this](std::size_t most) {
        std::vector<std::string_view> chosen;
        for (std::size_t count = 1 + pick(most); count > 0; --count) chosen.push_back(Paths[pick(Paths.size())]);
        return chosen;
    };

    // The shares are 35% sound, 20% one slow setting for all paths, 7% jitter, 8% delays by path,
    // and 15% each for down and garbage.
    const double kind = uniform(0, 1);
    if (kind < 0.35) return; // sound
    if (kind < 0.55) return perform(fmt::format("net * {:.2f} {:.2f}", uniform(0, 3), uniform(0.5, 10)));
    if (kind < 0.62) {
        // A new delay for the requests of each step: the replies to one path overtake each other.
        jittery_ = true;
        return jitter();
    }
    if (kind < 0.7) {
        for (const auto path : somePaths(6))
            perform(fmt::format("net {} {:.2f} {:.2f}", path, uniform(0, 6), uniform(0, 6)));
        return;
    }
    const char* failure = kind < 0.85 ? "down" : "garbage";
    if (chance(0.3)) return perform(fmt::format("fail * {}", failure));
    for (const auto path : somePaths(4)) perform(fmt::format("fail {} {}", path, failure));
}

void Monkey::jitter() {
    perform(fmt::format("net * {:.2f} {:.2f}", uniform(0, 4), uniform(0, 4)));
}

void Monkey::goHome() {
    ++report_.homings;
    constexpr int Tries = 80;
    // Each attempt that goes on taps at most once and then waits a second, so the search takes
    // some 80 simulated seconds or more before it fails.
    for (int attempt = 0; attempt < Tries; ++attempt) {
        if (blocked()) {
            ++report_.notices;
            return perform("restart 0");
        }
        if (atHub()) return chance(0.7) ? followRoute() : void();
        // Where the backend is needed on the way, as for creating a player, it must first come back.
        if (attempt == Tries / 2) {
            perform("net * 0 0");
            perform("fail * none");
        }

        std::vector<Node*> found = targets();
        std::vector<Node*> back;
        std::ranges::copy_if(found, std::back_inserter(back),
                             [](const Node* node) { return std::ranges::count(WaysBack, node->name()) > 0; });
        // Without a button that leads back, a random target is tried half the time; otherwise the
        // game just gets a second to move on.
        if (!back.empty() || (!found.empty() && chance(0.5))) {
            tap(back.empty() ? *found[pick(found.size())] : *back[pick(back.size())]);
        }
        perform("wait 1");
    }
    fail("the hub cannot be reached again");
}

void Monkey::followRoute() {
    for (const std::string_view path : Routes[pick(Routes.size())]) {
        // Looked up only now, as a later entry's screen opens through the tap before it. A node
        // that is missing or refuses the tap ends the route quietly, without a failure.
        const Node* node = playtest::find(path);
        if (!node || playtest::refusalFor(*node)) return;
        tap(*node);
        perform(fmt::format("wait {:.2f}", uniform(0.5, 1.5)));
    }
}

void Monkey::giveRiches() {
    client::App& app = client::app();
    // Before a player exists the gift does nothing, though the command is still logged and
    // replayed.
    if (!app.playerModel.hasPlayer()) return;
    app.treasury.owe({{client::Balance::Diamonds, 5'000}, {client::Balance::Coin, 50'000}}, {});
    for (const domain::Grade grade : domain::Grades)
        app.bagControl.bagAddReq({.itemId = shardOf(grade), .itemCount = 60});
    for (const int item : {domain::item::DemonStone, domain::item::HpPotion, domain::item::AttackPotion,
                           domain::item::MagicBox, domain::item::AdvancedMagicBox, 10001}) {
        app.bagControl.bagAddReq({.itemId = item, .itemCount = 10});
    }
}

bool Monkey::atHub() const {
    // Finding the button is not enough: while it refuses a tap, goHome goes on looking for a way
    // back.
    const Node* shop = playtest::find("MainView/btn_Shop");
    return shop && !playtest::refusalFor(*shop);
}

bool Monkey::blocked() const {
    return playtest::find("AbortlistLayer") || playtest::find("BlacklistLayer");
}

} // namespace monkey
