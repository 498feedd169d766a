#pragma once

#include "engine/core/Geometry.h"

namespace frameworks {

/// The pale colour of the framework's texts.
inline constexpr engine::Color TextColor{220, 224, 203};

} // namespace frameworks
