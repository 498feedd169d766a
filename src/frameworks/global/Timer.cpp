/*
 * Registers callbacks with the engine's scheduler and keeps each subscription under its handle.
 */
#include "frameworks/global/Timer.h"

#include "engine/scene/Scheduler.h"

namespace frameworks {

Timer::Handle Timer::add(Callback callback, double interval, std::optional<int> count) {
    const Handle handle = ++lastHandle_;
    auto tick = [this, handle, count, callback = std::move(callback)](double elapsed) mutable {
        // Killed before the last call, so `isRunning` is already false inside it. A count of 0
        // still gives one call.
        if (count && --*count <= 0) kill(handle);
        callback(elapsed, handle);
    };
    _timers.emplace(handle, engine::scheduler().schedule(interval, std::move(tick)));
    return handle;
}

} // namespace frameworks
