/*
 * Keeps the one sink that console lines go to, standard error at first, and passes each line to
 * it.
 */
#include "engine/core/Console.h"

#include <cstdio>
#include <string>

namespace engine::console {
namespace {

Sink& currentSink() {
    static Sink sink = [](Level, std::string_view text) {
        // Joined with its newline so that both go out in one call.
        const std::string line = std::string(text) + '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    };
    return sink;
}

} // namespace

Sink setSink(Sink sink) {
    return std::exchange(currentSink(), std::move(sink));
}

void write(Level level, std::string_view line) {
    currentSink()(level, line);
}

} // namespace engine::console
