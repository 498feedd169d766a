#pragma once

#include <optional>

#include "Game.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/net/CurlTransport.h"
#include "engine/sdl/Window.h"

/// The game as a player runs it: in a window, on the system's clock and the real network.
class WindowedGame {
public:
    /// Without a size the window fits the desktop. Throws, with a message for the player, when it cannot start.
    WindowedGame(const Config& config, std::optional<engine::Size> windowSize);

    /// Waits for the next frame and runs it. Gives false when the player has asked to quit.
    bool frame() { return window_.frame(engine_); }

private:
    engine::sdl::Window window_;
    engine::SystemClock clock_;
    std::unique_ptr<engine::Random> random_ = engine::makeRandom();
    engine::CurlTransport network_;
    engine::Engine engine_;
    Game game_;
};
