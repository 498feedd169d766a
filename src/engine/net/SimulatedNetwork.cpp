#include "engine/net/SimulatedNetwork.h"

#include "engine/core/Console.h"
#include "engine/scene/Scheduler.h"

namespace engine {

void SimulatedNetwork::setDelay(std::string text, double out, double back) {
    delays_.set(std::move(text), {out, back});
}

void SimulatedNetwork::send(HttpRequest request, Completion completion) {
    const Delay* found = delays_.find(request.url);
    const Delay delay = found ? *found : Delay{};
    const double now = clock_.elapsed();
    if (delay.out + delay.back > TimeLimit) {
        returning_.emplace(now + TimeLimit, Trip{.completion = std::move(completion), .response = {.reached = true}});
        leaving_.emplace(now + delay.out, Trip{.request = std::move(request)});
    } else {
        leaving_.emplace(now + delay.out, Trip{std::move(request), std::move(completion), delay.back});
    }
}

void SimulatedNetwork::deliver() {
    deliverUntil(clock_.elapsed());
}

void SimulatedNetwork::flush() {
    exchangeUntil(clock_.elapsed());
}

void SimulatedNetwork::drain(double seconds) {
    const double deadline = clock_.elapsed() + seconds;
    const auto anyDue = [deadline](const Queue& queue) { return !queue.empty() && queue.begin()->first <= deadline; };
    while (anyDue(leaving_) || anyDue(returning_)) {
        exchangeUntil(deadline);
        deliverUntil(deadline);
    }
    leaving_.clear();
    returning_.clear();
}

void SimulatedNetwork::exchangeUntil(double time) {
    while (!leaving_.empty() && leaving_.begin()->first <= time + TimeSlack) {
        auto due = leaving_.extract(leaving_.begin());
        Trip& trip = due.mapped();
        trip.response = exchange_(trip.request);
        if (!trip.completion) continue; // given up on
        due.key() = std::max(due.key(), clock_.elapsed()) + trip.back;
        returning_.insert(std::move(due));
    }
}

void SimulatedNetwork::deliverUntil(double time) {
    while (!returning_.empty() && returning_.begin()->first <= time + TimeSlack) {
        const auto due = returning_.extract(returning_.begin());
        const Trip& trip = due.mapped();
        if (trip.completion) console::guarded([&] { trip.completion(trip.response); });
    }
}

} // namespace engine
