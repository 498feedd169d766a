#pragma once

#include <filesystem>

#include "engine/core/Bitmap.h"

namespace engine::sdl {

/// Draws the running scene into a bitmap of that many pixels. Needs no display.
Bitmap renderScene(Size pixels);

/// Throws when the file cannot be written.
void writePng(Bitmap bitmap, const std::filesystem::path& file);

} // namespace engine::sdl
