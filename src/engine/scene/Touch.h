#pragma once

#include <functional>

#include "engine/core/Geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// A finger or the pressed mouse, in screen coordinates.
struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Vec2 location;
    Vec2 start;
};

/// Lets any node take touches. It swallows those that it claims.
struct TouchListener {
    std::function<bool(Vec2 location)> claims;
    std::function<void(const Touch&)> handle;
};

} // namespace engine
