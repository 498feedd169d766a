/*
 * Reads the options, plays or replays one run, and prints its report even when the run failed. The
 * exit code is success only for a report without a failure; the text of a failure goes to the
 * error stream.
 */
#include <fmt/ranges.h>

#include <chrono>
#include <fstream>
#include <iostream>

#include "CommandLine.h"
#include "monkey/Monkey.h"

namespace {

void print(const monkey::Monkey::Report& report, double wallSeconds) {
    const auto counts = [](const monkey::Census& census) {
        return fmt::format("{} nodes, {} timers, {} listeners", census.nodes, census.timers, census.listeners);
    };
    fmt::print(
        "steps {}, {:.2f} h of play and {:.2f} h away, {} restarts, {} returns to the hub, {} blocking notices\n",
        report.steps, report.played / 3600, report.away / 3600, report.restarts, report.homings, report.notices);
    fmt::print("{} steps in fights, {} fights ended, the longest {:.0f} s; wall time {:.1f} s\n", report.fightSteps,
               report.fightsEnded, report.longestFight, wallSeconds);
    fmt::print("peak: {}; {} nodes alive once the game has ended\n", counts(report.peak), report.nodesLeft);
    for (std::size_t hour = 0; hour < report.hourlyPeaks.size(); ++hour) {
        fmt::print("  hour {}: {}\n", hour + 1, counts(report.hourlyPeaks[hour]));
    }
    fmt::print("seen: {}\n", fmt::join(report.screens, " "));
}

} // namespace

// The try covers the whole body, so an exception that the monkey does not turn into a report still
// gives a message and a failing exit code.
int main(int argc, char** argv) try {
    monkey::Monkey::Options options;
    // The default comes to 900 s of simulated play, whatever the wall time.
    double hours = 0.25;
    std::string replay;
    CommandLine command("Plays Beast Trail at random against a fickle backend, and checks it as it goes.", "monkey");
    command.get_option("--data-dir")->required();
    command.add_option("--seed", options.seed, "Chooses the run");
    command.add_option("--hours", hours, "Of play on the simulated clock")->check(CLI::Range(0.0, 1000.0));
    command.add_option("--log", options.log, "Where the actions are written as they happen")->type_name("FILE");
    command.add_option("--replay", replay, "Does the actions of a log instead")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    // Returns from main on a bad command line or a request for help, so the options hold the
    // user's values only below this line.
    CLI11_PARSE(command, argc, argv);
    options.dataDir = command.config.dataDir;
    options.size = command.size.value_or(options.size);
    options.seconds = hours * 3600;
    // Opening a log for writing empties it, so without this a --log that names the file to replay
    // would wipe it before it is read.
    if (!replay.empty()) options.log.clear();

    const auto began = std::chrono::steady_clock::now();
    monkey::Monkey player(options);
    std::ifstream log(replay);
    const monkey::Monkey::Report report = replay.empty() ? player.play() : player.replay(log);
    print(report, std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    if (report.failure.empty()) return EXIT_SUCCESS;
    std::cerr << "monkey: " << report.failure << '\n';
    return EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cerr << "monkey: " << error.what() << '\n';
    return EXIT_FAILURE;
}
