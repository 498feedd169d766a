#pragma once

#include <any>
#include <functional>

#include "frameworks/global/Job.h"

namespace frameworks {

/// A function that runs in slices and counts its pauses: a `resume` beyond the last pause shuts it for good. The
/// function pauses with `co_await coroutine.yield()`. A failure is printed.
class Coroutine {
public:
    /// `owner` is only kept, for whoever wants to know whose work this is.
    Coroutine(std::any owner, std::function<Job()> fn) : owner(std::move(owner)), fn_(std::move(fn)), co(fn_()) {}
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;

    void start();
    void resume();
    Job::Yield yield();

    const std::any owner;

private:
    std::function<Job()> fn_; // holds what the running body has captured
    Job co;
    int count = 0;
    bool running_ = false;
};

} // namespace frameworks
