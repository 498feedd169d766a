#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace engine {

/// A member that lets callbacks find out whether their owner still exists.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    /// Wraps `callback` so that it does nothing once this lifetime has ended.
    template <class Callback>
    auto guard(Callback callback) const {
        return [alive = watch(), callback = std::move(callback)]<class... Args>(
                   Args&&... args) mutable -> std::void_t<std::invoke_result_t<Callback&, Args...>> {
            if (!alive.expired()) callback(std::forward<Args>(args)...);
        };
    }

    std::weak_ptr<void> watch() const {
        if (!token_) token_ = std::make_shared<char>();
        return token_;
    }

    /// Silences every callback guarded so far. Later ones live again.
    void end() { token_.reset(); }

private:
    mutable std::shared_ptr<void> token_;
};

/// Something that runs until this handle is destroyed or reset: a listener, a scheduler entry.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription other) noexcept {
        std::swap(cancel_, other.cancel_);
        return *this;
    }
    ~Subscription() { reset(); }

    void reset() {
        if (const auto cancel = std::exchange(cancel_, nullptr)) cancel();
    }
    explicit operator bool() const { return cancel_ != nullptr; }

private:
    std::function<void()> cancel_;
};

} // namespace engine
