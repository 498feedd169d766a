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
    };

    /// Throws when there is no display.
    explicit Window(const Options& options);
    ~Window();

    Size size() const;
    void setIcon(const std::string& image);

    /// Runs frames until the window is closed, or SIGINT or SIGTERM arrives.
    void run(Engine& engine, bool showFrameRate);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::sdl
