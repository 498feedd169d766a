#pragma once

#include "engine/core/FileUtils.h"
#include "engine/sdl/Screenshot.h"

namespace support {

/// Puts the animation set "fox" of tests/fixtures below `folder`, with a blank sheet, and makes it a search path.
inline void installAnimationFixture(const std::filesystem::path& folder) {
    std::filesystem::copy(TEST_FIXTURES, folder, std::filesystem::copy_options::recursive);
    engine::sdl::writePng(engine::sdl::renderScene({90, 60}), folder / "animation/fox/fox.png");
    engine::files().addSearchPath(folder);
}

} // namespace support
