#include "WindowedGame.h"

#include <cstdlib>
#include <iostream>

#include "Refusal.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sdl/Paths.h"

namespace {

/// The part of a window that the game fills. The screens are laid out for shapes from 3:4 to 9:20, so a squatter
/// window gets margins at its sides.
engine::Size portraitFrame(engine::Size window) {
    constexpr float SquattestShape = 3.0F / 4;
    return {std::min(window.width, window.height * SquattestShape), window.height};
}

} // namespace

WindowedGame::WindowedGame(const Config& config, std::optional<engine::Size> windowSize)
    : window_({"妖兽行", config.designResolution, windowSize, config.showFps}),
      engine_({clock_, *random_, network_, engine::sdl::resourceRoot(Config::ProgramName),
               config.dataDir.empty() ? engine::sdl::userDataDirectory(Config::ProgramName) : config.dataDir,
               config.visibleSize(portraitFrame(window_.size())), config.designResolution}) {
    try {
        game_.emplace(config);
    } catch (const std::exception& error) {
        printRefusal(error, std::cerr);
        tellInWindow(explainRefusal(error, engine::files().writablePath()));
    }
    window_.setIcon("icon/app.png");
}

void WindowedGame::tellInWindow(const RefusalText& text) {
    // The drivers that draw nowhere, as under test, would wait for a tap that never comes.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string_view chosen = driver ? driver : "";
    closed_ = chosen == "dummy" || chosen == "offscreen";
    if (closed_) return;
    try {
        engine::director().runScene(refusalScene(text, [this] { closed_ = true; }));
        engine::director().endFrame();
    } catch (const std::exception&) {
        // Without the game's pictures and type, the terminal has told it.
        closed_ = true;
    }
}
