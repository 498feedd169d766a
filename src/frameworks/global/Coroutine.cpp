/*
 * Runs a job's slices and keeps the balance of pauses and resumes in `count`.
 */
#include "frameworks/global/Coroutine.h"

#include "engine/core/Console.h"

namespace frameworks {

void Coroutine::start() {
    // The flag keeps the body from resuming itself while it runs.
    if (running_ || co.done()) return engine::console::print("coroutine failed: it is not suspended");

    running_ = true;
    try {
        co.resume();
    } catch (const std::exception& error) {
        engine::console::print("coroutine failed: {}", error.what());
    }
    running_ = false;
}

void Coroutine::resume() {
    // After one pause, two resumes take the count from 1 to -1; a third stops here.
    if (count < 0) return;
    --count;
    start();
}

Job::Yield Coroutine::yield() {
    ++count;
    return {};
}

} // namespace frameworks
