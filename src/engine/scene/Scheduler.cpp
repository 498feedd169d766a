#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/core/Console.h"

namespace engine {

Subscription Scheduler::schedule(double interval, Callback callback) {
    return entries_.add({std::move(callback), interval, time_, time_ + interval});
}

void Scheduler::update(double dt) {
    time_ += dt;
    entries_.forEach([this](Entry& entry) {
        if (time_ + TimeSlack < entry.due) return;
        // Counting from the due time keeps a repeating entry from drifting; after a stall it does not catch up.
        entry.due = std::max(entry.due + entry.interval, time_);
        const double elapsed = time_ - std::exchange(entry.previous, time_);
        console::guarded([&] { entry.callback(elapsed); });
    });
}

} // namespace engine
