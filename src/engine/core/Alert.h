#pragma once

#include <string_view>

namespace engine {

/// Tells the person at the machine something that ends the program, in a window of its own, as a program started from
/// a desktop has no terminal to print it on.
class Alert {
public:
    virtual ~Alert() = default;
    /// Waits until it has been read. Does nothing where no window can be shown.
    virtual void show(std::string_view title, std::string_view text) = 0;
};

} // namespace engine
