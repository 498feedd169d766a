#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "monkey/Checks.h"
#include "playtest/Driver.h"

namespace monkey {

/// A player that taps at random whatever the screen offers, among random points, drags, typing and waits, while the
/// backend is by turns sound, slow, reordering, down and answering garbage. It checks the game as it goes, and stops at
/// the first broken rule. Every action is written down as a command of the scripted player, so that a run can be
/// replayed; the same seed repeats the same run.
class Monkey {
public:
    struct Options {
        std::uint64_t seed = 1;
        double seconds = 600; ///< of play on the simulated clock; time away between two runs of the game is extra
        std::filesystem::path dataDir;
        std::filesystem::path log; ///< where the actions go as they happen; empty: nowhere
        engine::Size size{720, 1280};
    };

    struct Report {
        long steps = 0;
        double played = 0; ///< simulated seconds
        double away = 0;
        int restarts = 0;
        long fightSteps = 0; ///< taken while a fight screen shows
        int fightsEnded = 0;
        double longestFight = 0; ///< simulated seconds
        int notices = 0;         ///< blocking notices met
        int homings = 0;         ///< returns to the hub
        Census peak;
        std::size_t nodesLeft = 0; ///< alive once the game has ended
        std::vector<Census> hourlyPeaks;
        std::set<std::string> screens; ///< the classes of the screens and dialogs seen
        std::string failure;           ///< empty when every check held
    };

    explicit Monkey(Options options);
    ~Monkey();

    /// Plays for the time of the options.
    Report play();
    /// Does the actions of a log that `play` wrote, with the same checks.
    Report replay(std::istream& log);

    /// The most that the census may reach.
    static constexpr Census Limit{.nodes = 4'000, .timers = 200, .listeners = 300};
    /// How long one fight may last, in simulated seconds.
    static constexpr double LongestFight = 1800;

private:
    struct Failed {
        std::string what;
    };

    void start();
    void stop();
    /// Performs one command, writes it down and checks the game.
    void perform(const std::string& command);
    void check();
    void fail(std::string what);
    /// Exceptions that escaped a callback, and missing resources, are faults.
    void failOnFaults();
    void noteFightEnds(const std::vector<std::string>& prompts);

    void step();
    void tapSomething();
    /// At its centre, where it takes the touch.
    void tap(const engine::Node& node);
    void dragSomewhere();
    void changeWeather();
    void jitter();
    /// Goes back to the hub, and from there often along one of the routes.
    void goHome();
    void followRoute();
    /// Money, shards, potions and equipment, through the controls as a purchase would bring them, so that the player
    /// reaches what costs much: new heroes, training, strengthening, decomposing.
    void giveRiches();
    bool atHub() const;
    bool blocked() const;

    double uniform(double low, double high) { return std::uniform_real_distribution(low, high)(dice_); }
    std::size_t pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(dice_); }
    bool chance(double p) { return uniform(0, 1) < p; }
    /// The simulated seconds that this run of the game has lasted.
    double elapsed() const { return driver_->clock().elapsed(); }

    Options options_;
    std::mt19937_64 dice_;
    double now_;
    std::optional<playtest::Driver> driver_;
    engine::console::Sink outerSink_;
    std::deque<std::string> console_; ///< the latest lines
    std::vector<std::string> faults_;
    std::vector<std::string> actions_;
    std::ofstream log_;
    Report report_;
    double playedBefore_ = 0; ///< by the earlier runs of the game
    std::map<std::string, int> taps_;
    std::map<std::string, double> suspicions_;       ///< broken rules, by when they were first seen
    std::map<std::string_view, double> fightsSince_; ///< by screen, the start of a fight under way
    double weatherUntil_ = 0;
    bool jittery_ = false;
    long nextHoming_ = 0;
};

} // namespace monkey
