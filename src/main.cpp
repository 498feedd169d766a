/*
 * Reads the options, then runs the game frame by frame until it ends; an exception on the way is
 * reported and becomes a failing exit code.
 */
#include <iostream>

#include "CommandLine.h"
#include "Refusal.h"
#include "WindowedGame.h"
#include "engine/sdl/MessageBox.h"

int main(int argc, char** argv) try {
    CommandLine command("Beast Trail (妖兽行), a portrait role-playing game.", Config::ProgramName);
    command.get_option("--data-dir")->description("Where the save is kept (default: the user's data directory)");
    command.get_option("--size")->description("The size of the window in pixels (default: it fits the desktop)");
    command.add_flag_callback(
        "--no-fps", [&command] { command.config.showFps = false; }, "Hide the frame rate");
    // Returns from main here on a help request or a bad option, before a window is made.
    CLI11_PARSE(command, argc, argv);

    WindowedGame game(command.config, command.size);
    while (game.frame()) {
    }
    return game.started() ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    // The game is already destroyed when this handler runs.
    engine::sdl::MessageBox window;
    tellRefusal(error, std::cerr, window);
    return EXIT_FAILURE;
}
