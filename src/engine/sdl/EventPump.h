#pragma once

#include "engine/sdl/Painter.h"

namespace engine::sdl {

/// Hands SDL's events to the engine, and keeps the system's text input on while a field has the focus.
class EventPump {
public:
    struct Outcome {
        bool quit = false;
        bool exposed = false; ///< the window must be drawn again
        bool texturesLost = false;
    };

    /// `viewport` is in the window's own coordinates.
    Outcome poll(const Viewport& viewport);

private:
    void followFocus(const Viewport& viewport);

    SDL_Rect candidateAnchor_{};
};

} // namespace engine::sdl
