#pragma once

#include <stdexcept>

namespace server {

/// A member that makes its owner reachable process-wide for as long as it lives. There is one owner at a time.
template <class Owner>
class Published {
public:
    explicit Published(Owner& owner) {
        if (instance_) throw std::logic_error("a game is already running");
        instance_ = &owner;
    }
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;
    ~Published() { instance_ = nullptr; }

    static Owner& get() {
        if (!instance_) throw std::logic_error("no game is running");
        return *instance_;
    }

private:
    static inline Owner* instance_ = nullptr;
};

} // namespace server
