/*
 * Parses JSON from outside without throwing on malformed text and reads members leniently. Each
 * reader points at one value but shares ownership of the whole document, so readers from `list()`
 * and `object()` stay valid after their parent is gone. Lookups go through `member()`, which
 * stands in a null for whatever is absent.
 */
#include "frameworks/components/JsonReader.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace frameworks {
namespace {

using Json = nlohmann::json;

constexpr int DumpDepth = 8;

std::optional<double> usable(double number) {
    // NaN fails the comparison too, and so gives nothing.
    return std::abs(number) <= 0x1p53 ? std::optional(number) : std::nullopt;
}

std::string dump(const Json& value, int levelsLeft) {
    // Plain values are written even when no levels are left; only a list or object at the ninth
    // level becomes "...".
    if (!value.is_structured()) return value.dump();
    if (levelsLeft == 0) return "...";

    std::vector<std::string> parts;
    for (const auto& entry : value.items()) {
        if (entry.key() == "pwd") continue;
        const std::string label = value.is_object() ? Json(entry.key()).dump() + ":" : "";
        parts.push_back(label + dump(entry.value(), levelsLeft - 1));
    }
    // Doubled braces stand for literal ones, so an object's parts come out between { and }.
    return fmt::format(fmt::runtime(value.is_object() ? "{{{}}}" : "[{}]"), fmt::join(parts, ","));
}

} // namespace

std::optional<double> toNumber(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r\n";
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return std::nullopt;

    const char* const end = text.data() + text.find_last_not_of(Blanks) + 1;
    double number = 0;
    const auto [stop, error] = std::from_chars(text.data() + first, end, number);
    // The number must fill the text between the blanks: " 12 " gives 12, while "12px" and "+5"
    // give nothing. `from_chars` also accepts "inf" and "nan", which `usable()` then turns away.
    return error == std::errc{} && stop == end ? usable(number) : std::nullopt;
}

std::optional<JsonReader> JsonReader::parse(std::string_view text) {
    auto value = std::make_shared<const Json>(Json::parse(text, nullptr, /*allow_exceptions=*/false));
    // Malformed text yields a discarded value, which is not structured, so it ends here along with
    // bare numbers and strings.
    if (!value->is_structured()) return std::nullopt;
    return JsonReader(std::move(value));
}

const Json& JsonReader::member(std::string_view key) const {
    // Static, because callers get a reference and `object()` may keep pointing at it.
    static const Json Missing;
    // On a value that is not an object, `find` gives `end()`, so lists and plain values have no
    // members.
    const auto found = value_->find(key);
    return found == value_->end() ? Missing : *found;
}

std::optional<double> JsonReader::number(std::string_view key) const {
    const Json& value = member(key);
    if (value.is_string()) return toNumber(value.get_ref<const std::string&>());
    return value.is_number() ? usable(value.get<double>()) : std::nullopt;
}

std::optional<std::int64_t> JsonReader::integer(std::string_view key) const {
    const auto value = number(key);
    // The cast drops the fraction towards zero, so -2.7 gives -2. The limit in `usable()` keeps it
    // in range.
    return value ? std::optional(static_cast<std::int64_t>(*value)) : std::nullopt;
}

std::optional<std::string> JsonReader::text(std::string_view key) const {
    const Json& value = member(key);
    if (value.is_string()) return value.get<std::string>();
    // Written from the parsed number without passing through `number()`, so the 2^53 limit does
    // not apply to long integer ids.
    return value.is_number() ? std::optional(value.dump()) : std::nullopt;
}

std::vector<JsonReader> JsonReader::list(std::string_view key) const {
    std::vector<JsonReader> entries;
    if (const Json& value = member(key); value.is_structured()) {
        // For an object these are its values, without their keys.
        for (const Json& entry : value) entries.push_back(JsonReader({value_, &entry}));
    }
    return entries;
}

JsonReader JsonReader::object(std::string_view key) const {
    // A missing member gives a reader on null, so chained reads simply find nothing.
    return JsonReader({value_, &member(key)});
}

std::string JsonReader::describe() const {
    return dump(*value_, DumpDepth);
}

} // namespace frameworks
