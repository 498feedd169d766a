#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace frameworks {

/// The result type of a coroutine that its owner runs a slice at a time. It starts suspended, and a slice ends at
/// `co_await Job::Yield{}`.
class [[nodiscard]] Job {
public:
    using Yield = std::suspend_always;

    struct promise_type {
        Job get_return_object() { return Job(std::coroutine_handle<promise_type>::from_promise(*this)); }
        Yield initial_suspend() { return {}; }
        Yield final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::exception_ptr error;
    };

    Job(Job&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Job& operator=(Job&&) = delete;
    ~Job() {
        if (handle_) handle_.destroy();
    }

    /// Whether the job has returned or failed.
    bool done() const { return handle_.done(); }

    /// Runs the next slice, if there is one. An exception that ends the job comes out here.
    void resume() {
        if (done()) return;
        handle_.resume();
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    explicit Job(std::coroutine_handle<promise_type> handle) : handle_(handle) {}

    std::coroutine_handle<promise_type> handle_;
};

} // namespace frameworks
