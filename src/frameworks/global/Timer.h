#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>

#include "engine/core/Lifetime.h"

namespace frameworks {

/// One object's timers on the engine's scheduler. They all stop with `killAll`, or when this is destroyed, so a
/// callback may capture the object that owns the `Timer`.
class Timer {
public:
    using Handle = std::uint64_t;
    using Callback = std::function<void(double elapsed, Handle self)>;

    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    /// Calls `callback` every `interval` seconds (0: every frame), `count` times or without end. The callback takes
    /// nothing, or the seconds since its previous call, or those and its own handle.
    template <class F>
    Handle start(F callback, double interval = 0, std::optional<int> count = std::nullopt) {
        if constexpr (std::is_invocable_v<F&>) {
            return add([f = std::move(callback)](double, Handle) mutable { f(); }, interval, count);
        } else if constexpr (std::is_invocable_v<F&, double>) {
            return add([f = std::move(callback)](double elapsed, Handle) mutable { f(elapsed); }, interval, count);
        } else {
            return add(std::move(callback), interval, count);
        }
    }

    template <class F>
    Handle runOnce(F callback, double delay = 0) {
        return start(std::move(callback), delay, 1);
    }

    void kill(Handle handle) { _timers.erase(handle); }
    void killAll() { _timers.clear(); }
    bool isRunning(Handle handle) const { return _timers.contains(handle); }

private:
    Handle add(Callback callback, double interval, std::optional<int> count);

    std::map<Handle, engine::Subscription> _timers;
    Handle lastHandle_ = 0;
};

using GTimer = Timer;

} // namespace frameworks
