/*
 * Reworks numbers and texts in plain passes over the input, keeping no state between calls.
 * Malformed input raises no error here: blank text, missing item fields and out-of-range limits
 * each lead to a defined result.
 */
#include "app/base/common/Texts.h"

#include <algorithm>
#include <bit>

#include "frameworks/components/JsonReader.h"
#include "frameworks/extends/StringEx.h"

namespace client::common {

namespace stringEx = frameworks::stringEx;

// The clamp to 1 keeps a negative `n` from turning into a huge unsigned number. 5 gives 8, and the
// largest int gives 2^31, which still fits the unsigned type.
std::int64_t getPowSize(int n) {
    return std::bit_ceil(static_cast<std::uint32_t>(std::max(n, 1)));
}

void appendTimePart(std::vector<std::string>& parts, std::int64_t value, std::string_view unit, bool allowZero) {
    if (value > 0 || (allowZero && value == 0)) parts.push_back(fmt::format("{}{}", value, unit));
}

std::int64_t stringToInt(std::string_view text) {
    // Unsigned, because overflow then wraps by definition, which a signed number does not.
    std::uint64_t number = 0;
    for (const unsigned char c : text) number = number * 10 + c - '0';
    return static_cast<std::int64_t>(number);
}

std::string trim(std::string_view text) {
    constexpr std::string_view Space = " \t\n\v\f\r";
    // For blank text the search gives `npos`, so the minimum removes everything; below, `npos + 1`
    // is 0 and the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(Space), text.size()));
    return std::string(text.substr(0, text.find_last_not_of(Space) + 1));
}

std::optional<std::string> getGsubStr(const std::vector<std::string>& values, std::string text) {
    if (values.empty()) return std::nullopt;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string mark = fmt::format("#v{}#", i + 1);
        // The search goes on behind the inserted value, so a value that contains its own mark
        // cannot loop forever.
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size())) {
            text.replace(at, mark.size(), values[i]);
        }
    }
    return text;
}

std::vector<std::string> split(const std::string& text, const std::string& separator, int max) {
    auto pieces = stringEx::split(text, separator);
    if (pieces.empty()) return {text};
    if (max >= 1 && max < std::ssize(pieces)) pieces.resize(static_cast<std::size_t>(max));
    return pieces;
}

std::string checkStringLegal(std::string text) {
    for (char& c : text) {
        if (c == '&' || c == '#' || c == '<' || c == '>') c = '*';
    }
    return text;
}

std::vector<ItemAmount> parseItemWithComma(const std::string& text) {
    std::vector<ItemAmount> items;
    for (const std::string& piece : stringEx::split(text, ",")) {
        auto fields = stringEx::split(piece, "_");
        // Makes indexes 0 to 2 valid for any piece: missing fields become empty texts and surplus
        // ones are dropped.
        fields.resize(3);
        const auto number = [&](std::size_t i) {
            return static_cast<std::int64_t>(frameworks::toNumber(fields[i]).value_or(0));
        };
        items.push_back({number(0), number(1), number(2)});
    }
    return items;
}

} // namespace client::common
