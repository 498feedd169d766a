/*
 * Reads two clocks through std::chrono as fractional seconds: the system clock, which can be set,
 * and the steady one, which never runs backwards.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace engine {

double SystemClock::now() const {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double SystemClock::steady() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace engine
