/*
 * Runs a coroutine slice by slice from scheduler ticks, creating it on entering the scene and
 * dropping it on leaving.
 */
#include "frameworks/global/LoadDelay.h"

#include "engine/scene/Scheduler.h"

namespace frameworks {

void LoadDelay::onEnter() {
    finished_ = false;
    coroutine_ = std::make_shared<Job>(func(*this));
    if (!resumeFlag_) scheduler_ = engine::scheduler().schedule(time_, [this](double) { resume(); });
}

void LoadDelay::onExit() {
    scheduler_.reset();
    coroutine_.reset();
}

void LoadDelay::resume() {
    const auto job = coroutine_; // held here, as a slice may remove its own loader
    if (!job || pause_ || job->done()) return;

    job->resume();
    // A slice that makes the node leave and enter again has put a new job in `coroutine_`, whose
    // ticks must go on.
    if (job->done() && job == coroutine_) {
        finished_ = true;
        scheduler_.reset();
    }
}

} // namespace frameworks
