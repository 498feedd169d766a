/*
 * Plays the soak once with the options of the command line and turns its tally into a line of text
 * and an exit status. Rounds found apart, stopped or faulted make the run fail; those closed or
 * late are only told, as a measure of what was played. An exception from the setup or the rounds
 * ends in main's own handler, with the status of a failed run.
 */
#include <fmt/format.h>

#include <iostream>

#include "CommandLine.h"
#include "crash/soak/Soak.h"

int main(int argc, char** argv) try {
    soak::Soak::Options options;
    CommandLine command(
        "Buys, levels, strengthens and fights over a bad line, and checks that the backend's balances "
        "and the save's goods move together.",
        "soak");
    // get_option throws for a name it does not know, so CommandLine must have added --data-dir
    // before this.
    command.get_option("--data-dir")->required();
    command.add_option("--seed", options.seed, "Chooses the rounds");
    command.add_option("--rounds", options.rounds, "How many")->check(CLI::Range(1, 100000));
    command.add_option("--settle", options.settle, "Simulated seconds from the mended line to the check")
        ->check(CLI::Range(0.0, 86400.0));
    command.add_option("--kills", options.kills, "How often a round closes the game and starts it again")
        ->check(CLI::Range(0.0, 1.0));
    command.add_flag("--verbose", options.verbose, "Tells every round");
    command.add_flag("--sound", options.sound, "Keeps the line sound");
    // Returns from main on a bad option or --help, so `config` is read only below it.
    CLI11_PARSE(command, argc, argv);
    options.dataDir = command.config.dataDir;

    soak::Soak soak(options);
    const soak::Soak::Tally tally = soak.play();
    fmt::print("seed {}: {} of {} rounds found the money and the goods apart", options.seed, tally.apart,
               options.rounds);
    if (tally.stopped > 0) fmt::print("; {} stopped by a blocking notice", tally.stopped);
    if (tally.faulted > 0) fmt::print("; {} with a fault on the console", tally.faulted);
    fmt::print(" ({} closed the game while their changes settled, {} made a change late)\n", tally.closed, tally.late);
    if (tally.clean()) return EXIT_SUCCESS;
    fmt::print("The same seed plays the same rounds again; --rounds N stops after round N.\n");
    return EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cerr << "soak: " << error.what() << '\n';
    return EXIT_FAILURE;
}
