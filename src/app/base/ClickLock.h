#pragma once

#include "engine/scene/Scheduler.h"

namespace client {

/// Turns away a tap that follows the last accepted one too closely.
class ClickLock {
public:
    static constexpr double Duration = 0.5;

    /// Sets the lock, unless it is still set.
    bool tryLock() {
        const double now = engine::scheduler().time();
        if (now + engine::TimeSlack < clearsAt_) return false;
        clearsAt_ = now + Duration;
        return true;
    }

private:
    double clearsAt_ = 0;
};

} // namespace client
