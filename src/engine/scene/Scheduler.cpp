#include "engine/scene/Scheduler.h"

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
        entry.due += entry.interval;
        if (entry.due < time_ + TimeSlack) entry.due = time_ + entry.interval;
        const double elapsed = time_ - std::exchange(entry.previous, time_);
        console::guarded([&] { entry.callback(elapsed); });
    });
}

} // namespace engine
