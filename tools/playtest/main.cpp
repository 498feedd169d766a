/*
 * Starts the driver from the command line, then answers each line of standard input with one line
 * on standard output until the input ends.
 */
#include <iostream>

#include "CommandLine.h"
#include "playtest/Commands.h"
#include "playtest/Driver.h"

int main(int argc, char** argv) try {
    double now = engine::SystemClock().now();
    CommandLine command("Plays Beast Trail by commands from standard input, without a display.", "playtest");
    command.get_option("--data-dir")->required();
    command.add_option("--now", now, "The clock at the start")->type_name("UNIX_SECONDS")->check(CLI::Range(0.0, 1e11));
    CLI11_PARSE(command, argc, argv);

    playtest::Driver driver({command.config, command.size.value_or(command.config.designResolution), now});
    // `std::endl` flushes, so a program at the other end of a pipe gets each answer before it
    // sends the next command.
    for (std::string line; std::getline(std::cin, line);) std::cout << playtest::answer(driver, line) << std::endl;
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << "playtest: " << error.what() << '\n';
    return EXIT_FAILURE;
}
