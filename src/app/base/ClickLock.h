#pragma once

#include "engine/scene/Scheduler.h"

namespace client {

/// Turns away a tap that follows the last accepted one too closely, or comes while a step waits for its payment.
class ClickLock {
public:
    static constexpr double Duration = 0.5;

    /// Sets the lock, unless it is still set.
    bool tryLock() {
        const double now = engine::scheduler().time();
        if (isHeld() || now + engine::TimeSlack < clearsAt_) return false;
        clearsAt_ = now + Duration;
        return true;
    }

    /// Keeps the lock set until the answer to a payment has come, and then passes the answer on.
    template <class Answer>
    Answer heldUntil(Answer then) {
        ++held_;
        return [this, then = std::move(then)](auto outcome) {
            --held_;
            then(outcome);
        };
    }
    bool isHeld() const { return held_ > 0; }

private:
    double clearsAt_ = 0;
    int held_ = 0;
};

} // namespace client
