#include "WindowedGame.h"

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
               config.visibleSize(portraitFrame(window_.size())), config.designResolution}),
      game_(config) {
    window_.setIcon("icon/app.png");
}
