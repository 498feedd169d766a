#pragma once

#include <string>
#include <vector>

#include "engine/core/Console.h"

namespace support {

/// Keeps the console's lines while it lives. A fault that the test has not taken fails the test.
class ConsoleCapture {
public:
    ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;
    ~ConsoleCapture();

    const std::vector<std::string>& lines() const { return lines_; }
    /// How many lines hold `text`.
    int count(std::string_view text) const;
    bool printed(std::string_view text) const { return count(text) > 0; }
    void clear() { lines_.clear(); }

    std::vector<std::string> takeFaults() { return std::exchange(faults_, {}); }

private:
    std::vector<std::string> lines_;
    std::vector<std::string> faults_;
    engine::console::Sink previous_;
};

} // namespace support
