#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

/// The game's window and its frame loop. The scene keeps its shape at any window size. It draws with the GPU where
/// there is one, and only when something changed.
class Window {
public:
    struct Options {
        std::string title;
        Size shape;               ///< the proportions of a window that is sized to fit the desktop
        std::optional<Size> size; ///< in place of that
        bool showFrameRate = true;
    };

    /// Throws when there is no display.
    explicit Window(const Options& options);
    ~Window();

    Size size() const;
    void setIcon(const std::string& image);

    /// Waits until the next frame is due, 60 times a second, and runs it: input, update, drawing. Gives false once the
    /// window has been closed, or SIGINT or SIGTERM has arrived.
    bool frame(Engine& engine);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::sdl
