#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Geometry.h"

namespace engine {

class Clock;
class HttpTransport;
class Random;

/// What the engine is handed. The clock, the dice and the transport must outlive it.
struct Platform {
    const Clock& clock;
    Random& random;
    HttpTransport& http;
    std::filesystem::path resourceRoot; ///< what the search paths are relative to
    std::filesystem::path writablePath;
    Size visibleSize{720, 1280}; ///< the screen in design units
    Size designSize{720, 1280};  ///< the screen that the layouts are written for
};

/// Owns the engine's services and runs the frames. One engine exists at a time; while it does, functions such as
/// `scheduler()`, `director()` and `files()` reach its services.
class Engine {
public:
    explicit Engine(Platform platform);
    ~Engine();

    /// Moves the game on by `dt` seconds: replies, timers, actions, a change of scene. Draws nothing.
    void frame(double dt);

    struct Services;

private:
    std::unique_ptr<Services> services_;
};

} // namespace engine
