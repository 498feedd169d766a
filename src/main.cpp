#include <iostream>

#include "CommandLine.h"
#include "Game.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/net/CurlTransport.h"
#include "engine/sdl/Paths.h"
#include "engine/sdl/Window.h"

namespace {

constexpr const char* ProgramName = "beast-trail";

/// The part of a window that the game fills. The screens need the design's height, so a squatter window gets margins
/// at its sides.
engine::Size portraitFrame(engine::Size window, engine::Size design) {
    return {std::min(window.width, window.height * design.width / design.height), window.height};
}

void play(Config config, std::optional<engine::Size> windowSize) {
    if (config.dataDir.empty()) config.dataDir = engine::sdl::userDataDirectory(ProgramName);
    engine::sdl::Window window({.title = "妖兽行", .shape = config.designResolution, .size = windowSize});

    const engine::SystemClock clock;
    const auto random = engine::makeRandom();
    engine::CurlTransport network;
    engine::Engine runtime({clock, *random, network, engine::sdl::programDirectory(), config.dataDir,
                            config.visibleSize(portraitFrame(window.size(), config.designResolution))});

    const Game game(config);
    window.setIcon("icon/app.png");
    window.run(runtime, config.showFps);
}

} // namespace

int main(int argc, char** argv) try {
    CommandLine command(
        "Beast Trail (妖兽行). By default the window fits the desktop, and the save is kept in the "
        "user's data directory.",
        ProgramName);
    command.add_flag_callback(
        "--no-fps", [&command] { command.config.showFps = false; }, "Hide the frame rate");
    CLI11_PARSE(command, argc, argv);

    play(command.config, command.size);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << ProgramName << ": " << error.what() << '\n';
    return EXIT_FAILURE;
}
