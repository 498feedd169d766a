/*
 * Turns the Unix time into a seed in which the fastest-changing digit weighs most.
 */
#include "frameworks/global/Reseed.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

namespace frameworks {

void reseedFromClock() {
    std::uint64_t reversed = 0;
    for (std::int64_t rest = engine::unixTime(); rest > 0; rest /= 10) {
        // For 1230 this gives 0, 3, 32 and 321.
        reversed = reversed * 10 + static_cast<std::uint64_t>(rest % 10);
    }
    engine::dice().seed(reversed);
}

} // namespace frameworks
