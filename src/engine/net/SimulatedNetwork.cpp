/*
 * Plays a network on a simulated clock with two queues ordered by due time. send puts a request
 * into leaving_; flush passes due requests to the exchange function and moves their replies to
 * returning_; deliver runs the completions of due replies. drain alternates both steps on a time
 * of its own, which now() reports meanwhile.
 */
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
    const double now = this->now();
    // The trip is split in two. With out 10 and back 8, the caller gets status 0 after 15 seconds,
    // while the request still leaves after 10 without a completion.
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
    // The clock stands still meanwhile, so each round of exchanges counts as a frame: what the completions send
    // leaves in the next, and the closing time ends however much they send.
    const double deadline = clock_.elapsed() + seconds;
    for (draining_ = clock_.elapsed(); *draining_ <= deadline && !(leaving_.empty() && returning_.empty());
         *draining_ += DrainRound) {
        exchangeUntil(*draining_);
        deliverUntil(*draining_);
    }
    draining_.reset();
    leaving_.clear();
    returning_.clear();
}

void SimulatedNetwork::exchangeUntil(double time) {
    // Trips up to TimeSlack past the given time count as due.
    while (!leaving_.empty() && leaving_.begin()->first <= time + TimeSlack) {
        auto due = leaving_.extract(leaving_.begin());
        Trip& trip = due.mapped();
        trip.response = exchange_(trip.request);
        if (!trip.completion) continue; // given up on
        // The way back starts when the exchange really takes place. A request due at 1.00 but
        // exchanged at 1.01, with back 0.5, returns at 1.51.
        due.key() = std::max(due.key(), now()) + trip.back;
        returning_.insert(std::move(due));
    }
}

void SimulatedNetwork::deliverUntil(double time) {
    while (!returning_.empty() && returning_.begin()->first <= time + TimeSlack) {
        // Out of the queue before its completion runs, which may send again. Such a request enters
        // leaving_, so this loop does not meet its reply.
        const auto due = returning_.extract(returning_.begin());
        const Trip& trip = due.mapped();
        if (trip.completion) console::guarded([&] { trip.completion(trip.response); });
    }
}

} // namespace engine
