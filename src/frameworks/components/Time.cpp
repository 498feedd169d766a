/*
 * Gives the clock, or the seconds since a given time, as a plain count or split into parts.
 */
#include "frameworks/components/Time.h"

#include <chrono>

#include "engine/core/Clock.h"
#include "frameworks/components/JsonReader.h"

namespace frameworks {
namespace {

Time::Parts partsOf(std::int64_t total) {
    const std::chrono::seconds whole(total);
    // Rounds down, not toward zero, so the rest stays within 0 to 3599 for a negative count too:
    // -1 becomes hour -1, 59 minutes and 59 seconds.
    const auto hours = std::chrono::floor<std::chrono::hours>(whole);
    const auto rest = static_cast<int>((whole - hours).count());
    return {hours.count(), rest / 60, rest % 60, total};
}

} // namespace

std::int64_t Time::getTime() const {
    return engine::unixTime();
}

Time::Parts Time::getTime(Split) const {
    return partsOf(getTime());
}

Time::Parts Time::getSubTime(std::int64_t time, Split) const {
    return partsOf(getSubTime(time));
}

std::optional<std::int64_t> Time::getSubTime(std::string_view time) const {
    const auto number = toNumber(time);
    // A fraction in the number is cut off before the subtraction.
    return number ? std::optional(getSubTime(static_cast<std::int64_t>(*number))) : std::nullopt;
}

std::optional<Time::Parts> Time::getSubTime(std::string_view time, Split) const {
    const auto elapsed = getSubTime(time);
    return elapsed ? std::optional(partsOf(*elapsed)) : std::nullopt;
}

} // namespace frameworks
