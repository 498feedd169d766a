#include <iostream>

#include "CommandLine.h"
#include "WindowedGame.h"

int main(int argc, char** argv) try {
    CommandLine command(
        "Beast Trail (妖兽行). By default the window fits the desktop, and the save is kept in the user's data "
        "directory.",
        Config::ProgramName);
    command.add_flag_callback(
        "--no-fps", [&command] { command.config.showFps = false; }, "Hide the frame rate");
    CLI11_PARSE(command, argc, argv);

    WindowedGame game(command.config, command.size);
    while (game.frame()) {
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << Config::ProgramName << ": " << error.what() << '\n';
    return EXIT_FAILURE;
}
