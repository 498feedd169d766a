#pragma once

#include <functional>

namespace client {

/// The device's store, which takes real money for a pack.
class Store {
public:
    enum class Result { Paid, Cancelled, Unavailable };

    virtual ~Store() = default;

    /// Calls `done` once, on the game's thread, now or later, but not after the store has been destroyed.
    virtual void purchase(int pack, std::function<void(Result)> done) = 0;
};

/// The store of a device that has none, such as a desktop.
class NoStore final : public Store {
public:
    void purchase(int, std::function<void(Result)> done) override { done(Result::Unavailable); }
};

} // namespace client
