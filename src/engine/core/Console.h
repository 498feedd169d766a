#pragma once

#include <fmt/core.h>

#include <exception>
#include <functional>
#include <string_view>
#include <utility>

/// The game's console: standard error, unless a tool or test listens in its place.
namespace engine::console {

enum class Level {
    Info,
    Fault, ///< a defect of the program: an exception that escaped a callback, or a resource that is missing
};

using Sink = std::function<void(Level, std::string_view line)>;

/// Sends every later line to `sink` and returns the sink that it replaces.
Sink setSink(Sink sink);
void write(Level level, std::string_view line);

template <class... Args>
void print(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void fault(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Fault, fmt::format(format, std::forward<Args>(args)...));
}

/// Runs a callback of the frame loop. An exception is reported and ends that callback only.
template <class Callback>
void guarded(Callback&& callback) {
    try {
        callback();
    } catch (const std::exception& error) {
        fault("error in callback: {}", error.what());
    }
}

} // namespace engine::console
