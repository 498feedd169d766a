#pragma once

#include <memory>

#include "engine/scene/Text.h"

namespace engine::sdl {

/// Fonts read from the TrueType files of the search paths. Needs no display.
std::unique_ptr<FontLibrary> makeTrueTypeFonts();

} // namespace engine::sdl
