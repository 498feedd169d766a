#pragma once

#include <map>
#include <optional>
#include <string>

#include "frameworks/global/Timer.h"

namespace frameworks {

/// The base of an object with timers of its own, whose handles it may keep by name.
class TimerOwner {
public:
    void addTimer(const std::string& name, Timer::Handle handle) { timerHandlers[name] = handle; }
    std::optional<Timer::Handle> getTimer(const std::string& name) const {
        const auto entry = timerHandlers.find(name);
        return entry == timerHandlers.end() ? std::nullopt : std::optional(entry->second);
    }

protected:
    Timer timer_;

private:
    std::map<std::string, Timer::Handle> timerHandlers;
};

} // namespace frameworks
