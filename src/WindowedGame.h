#pragma once

#include <optional>

#include "Game.h"
#include "Refusal.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/net/CurlTransport.h"
#include "engine/sdl/Window.h"

/// The game as a player runs it: in a window, on the system's clock and the real network.
class WindowedGame {
public:
    /// Without a size the window fits the desktop. A game that cannot start on the save is told in the window, and
    /// on the terminal. Throws when there is no window to tell it in.
    WindowedGame(const Config& config, std::optional<engine::Size> windowSize);

    /// Waits for the next frame and runs it. Gives false when the player has asked to quit.
    bool frame() { return !closed_ && window_.frame(engine_) && !closed_; }
    /// Whether the game runs; if not, the window tells why.
    bool started() const { return game_.has_value(); }

private:
    void tellInWindow(const RefusalText& text);

    engine::sdl::Window window_;
    engine::SystemClock clock_;
    std::unique_ptr<engine::Random> random_ = engine::makeRandom();
    engine::CurlTransport network_;
    engine::Engine engine_;
    std::optional<Game> game_;
    bool closed_ = false;
};
