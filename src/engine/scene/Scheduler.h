#pragma once

#include <functional>

#include "engine/core/Roster.h"

namespace engine {

/// Calls back at intervals of game time, from the frame loop.
class Scheduler {
public:
    /// Receives the seconds since its previous call.
    using Callback = std::function<void(double elapsed)>;

    /// Calls `callback` every `interval` seconds (0: every frame), at most once a frame, until the handle ends.
    /// Entries that fall due together run in the order of their scheduling.
    Subscription schedule(double interval, Callback callback);

    void update(double dt);

    /// Seconds of game time since the start.
    double time() const { return time_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Callback callback;
        double interval;
        double previous;
        double due;
    };

    Roster<Entry> entries_;
    double time_ = 0;
};

/// Sums of frame times are compared with this much slack, so that 30 frames of 1/60 s make half a second.
inline constexpr double TimeSlack = 1e-5;

/// The running engine's scheduler.
Scheduler& scheduler();

} // namespace engine
