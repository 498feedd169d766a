#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// General functions on numbers and texts.
namespace client::common {

constexpr bool numberIsOdd(std::int64_t n) {
    return n % 2 != 0;
}

constexpr bool numberIsEven(std::int64_t n) {
    return n % 2 == 0;
}

constexpr bool checkPlayerSexByItemId(int id) {
    return id >= 1 && id <= 3;
}

/// The smallest power of two that is at least `n`; 1 for anything below 1.
std::int64_t getPowSize(int n);

/// Appends such as "3天" when the value is above 0, or is 0 with `allowZero`.
void appendTimePart(std::vector<std::string>& parts, std::int64_t value, std::string_view unit, bool allowZero = false);

/// Takes every character for a digit, unchecked. A number too large for the result wraps around.
std::int64_t stringToInt(std::string_view text);

std::string trim(std::string_view text = {});

/// Puts the values in place of "#v1#", "#v2#" and so on. Nothing when there are no values.
std::optional<std::string> getGsubStr(const std::vector<std::string>& values, std::string text);

template <class... Values>
std::string fill(const std::string& text, const Values&... values) {
    return getGsubStr({fmt::to_string(values)...}, text).value_or(text);
}

/// As `stringEx::split`, but never empty, and with the pieces beyond `max` dropped when that is at least 1.
std::vector<std::string> split(const std::string& text, const std::string& separator, int max = 0);

/// Replaces the characters that mean something in markup by "*".
std::string checkStringLegal(std::string text);

struct ItemAmount {
    std::int64_t type = 0;
    std::int64_t itemId = 0;
    std::int64_t count = 0;

    bool operator==(const ItemAmount&) const = default;
};

/// Reads "1_50001_20,2_10001_1". A number that is missing or unreadable is 0.
std::vector<ItemAmount> parseItemWithComma(const std::string& text = {});

} // namespace client::common
