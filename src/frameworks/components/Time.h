#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "frameworks/components/Component.h"

namespace frameworks {

/// The device's clock in whole seconds. With the flag `Time::split`, an answer also comes in hours, minutes and
/// seconds.
class Time : public Component {
public:
    struct Parts {
        std::int64_t hours = 0; ///< not reduced to a day
        int minutes = 0;
        int seconds = 0;
        std::int64_t total = 0;

        bool operator==(const Parts&) const = default;
    };

    static constexpr struct Split {
    } split{};

    std::int64_t getTime() const;
    Parts getTime(Split) const;

    /// The seconds since `time`.
    std::int64_t getSubTime(std::int64_t time) const { return getTime() - time; }
    Parts getSubTime(std::int64_t time, Split) const;
    /// Nothing when the text is not a number.
    std::optional<std::int64_t> getSubTime(std::string_view time) const;
    std::optional<Parts> getSubTime(std::string_view time, Split) const;
};

} // namespace frameworks
