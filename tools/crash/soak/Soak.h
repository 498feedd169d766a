#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/base/BalanceLine.h"
#include "crash/soak/Holdings.h"
#include "playtest/Driver.h"

namespace soak {

/// Plays rounds of purchases, level-ups, strengthenings and fights, each over a line that reorders, delays, loses or
/// spoils the backend's answers, or a gateway that answers 504 while the backend makes the change up to the horizon
/// later, with a reading wrong once now and then and the game closed at a moment of its own in some. After each
/// round the line is mended and the game given time to settle; then the backend's balances and the save's goods must
/// have moved as one: paid and given, or neither (or given back), never paid or given twice. The same seed plays the
/// same rounds.
class Soak {
public:
    struct Options {
        std::uint64_t seed = 1;
        int rounds = 40;
        /// Simulated seconds from the mended line to the check: enough for the horizon of a second send to pass.
        double settle = 2 * client::BalanceLine::Horizon + 120;
        /// How often a round closes the game while its changes settle, and starts it again.
        double kills = 0.3;
        std::filesystem::path dataDir; ///< empty at the start
        bool verbose = false;          ///< tells every round, not only those that fail
        bool sound = false;            ///< keeps the line sound, to show that the check finds nothing then
    };

    /// How many rounds failed, by the reason.
    struct Tally {
        int apart = 0;   ///< the money and the goods
        int stopped = 0; ///< by a blocking notice
        int faulted = 0; ///< the console reported a fault
        int closed = 0;  ///< rounds that closed the game while their changes settled, of all
        int late = 0;    ///< rounds whose line made a change late behind a gateway's 504, of all

        bool clean() const { return apart + stopped + faulted == 0; }
    };

    explicit Soak(Options options);

    /// Plays the rounds.
    Tally play();

private:
    /// A way that the change may have gone, and what it leaves changed. `happened`, when set, says whether the fight
    /// or walk must have been seen for it. With `asAnnounced`, what the round's prompts announce as got is added to
    /// the change once the round has settled.
    struct Outcome {
        std::string name;
        Holdings change;
        std::optional<bool> happened;
        bool asAnnounced = false;
    };
    struct Act {
        std::string what;
        std::vector<std::string> paths; ///< that the change goes through, for the line to pick from
        std::function<std::vector<Outcome>(const Holdings& before)> perform;
        std::string ignored; ///< the values whose names begin so are left out of the check
    };

    void start();
    void stop();
    void createPlayer();
    /// Runs frames, noting whether `watched_` held meanwhile, and stops early once `done` holds.
    void wait(double seconds, const std::function<bool()>& done = {});
    /// Does a command of the scripted player, and writes it down with the note.
    void command(const std::string& line, std::string_view note = {});
    bool tap(std::string_view path);
    void goHome();

    Act pickAct();
    std::vector<std::string> pickLine(const std::vector<std::string>& paths);
    /// A command that delays the path's requests by a few seconds each way.
    std::string jitter(const std::string& path);
    enum class Verdict { Kept, Apart, Stopped, Faulted };
    /// Plays one round, and tells how it went.
    Verdict round(int number, Tally& tally);

    /// Taps along the paths to a change, and the last `times` times in all. Gives the outcomes of none to all of them
    /// made, where `made(n)` is what the first n leave changed.
    std::vector<Outcome> payFor(const std::vector<std::string>& taps, int times,
                                const std::function<Holdings(int)>& made);
    std::vector<Outcome> buy(int page, int slot, int times);
    std::vector<Outcome> levelUp(const Holdings& before, int times);
    std::vector<Outcome> strengthen(const Holdings& before, int times);
    std::vector<Outcome> climbTower(const Holdings& before);
    std::vector<Outcome> fightForAttempt(const std::string& hubButton, const std::string& lobby,
                                         const std::string& attempts);
    std::vector<Outcome> walk();
    int teamLeader() const;
    /// Whether a fight of this round was told lost, which pays nothing.
    bool heardDefeat() const;

    double uniform(double low, double high) { return std::uniform_real_distribution(low, high)(dice_); }
    std::size_t pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(dice_); }
    bool chance(double p) { return uniform(0, 1) < p; }

    Options options_;
    std::mt19937_64 dice_;
    double now_;
    std::optional<playtest::Driver> driver_;
    std::vector<std::string> log_;     ///< the commands and what was told, in this round
    std::vector<std::string> prompts_; ///< in this round
    std::vector<std::string> faults_;
    std::function<bool()> watched_;     ///< whether the round's fight or walk is under way, which `wait` looks out for
    bool seen_ = false;                 ///< once `watched_` has held in this round
    bool blocked_ = false;              ///< a blocking notice stopped the game in this round
    std::vector<std::string> jittered_; ///< the paths whose delays this round draws anew for each tap
};

} // namespace soak
