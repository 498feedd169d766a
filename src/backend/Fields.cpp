/*
 * Turns a request into named members and checks each one as it is asked for. A GET's query gives
 * members that are all text; for other methods the body must be a JSON object. The getters fetch
 * through `member`, which throws for a missing key, and `whole` builds on `real`, so both share
 * its range check.
 */
#include "backend/Fields.h"

#include <charconv>
#include <cmath>

namespace backend {
namespace {

using nlohmann::json;

constexpr std::size_t MaxNameBytes = 1024; // 256 characters of any kind
constexpr int MaxDepth = 8;

/// Writing JSON out recurses, so a deep body could exhaust the stack.
bool refuseDeepNesting(int depth, json::parse_event_t, json&) {
    if (depth > MaxDepth) throw BadRequest("the body is nested too deeply");
    return true;
}

/// NaN when the value is no number.
double toNumber(const json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return NAN;

    const auto& text = value.get_ref<const std::string&>();
    const char* const end = text.data() + text.size();
    double number = 0;
    // The number must fill the whole text: "12" gives 12, while "12a" and " 12" give NaN.
    const auto parsed = std::from_chars(text.data(), end, number);
    return parsed.ec == std::errc() && parsed.ptr == end ? number : NAN;
}

} // namespace

Fields::Fields(const Request& request) {
    if (request.method == "GET") {
        // When a key is sent more than once, its last value is kept.
        for (const auto& [key, value] : request.query) members_[key] = value;
        return;
    }
    // With exceptions off, a malformed body yields a discarded value, which is no object and so is
    // refused below. The `BadRequest` for deep nesting still passes through the parser.
    members_ = json::parse(request.body, refuseDeepNesting, /*allow_exceptions=*/false);
    if (!members_.is_object()) throw BadRequest("the body is not a JSON object");
}

double Fields::real(const std::string& key) const {
    const double number = toNumber(member(key));
    // NaN has to be caught first, since both comparisons below are false for it and would let it
    // through.
    if (std::isnan(number)) throw BadRequest(key + " is not a number");
    if (number < 0 || number > MaxNumber) throw BadRequest(key + " is out of range");
    return number;
}

std::int64_t Fields::whole(const std::string& key) const {
    const double number = real(key);
    // A number written as 3.0 passes as 3, and 3.5 is refused rather than cut.
    if (number != std::floor(number)) throw BadRequest(key + " is not a whole number");
    return static_cast<std::int64_t>(number);
}

std::string Fields::name() const {
    const auto* text = member("name").get_ptr<const std::string*>();
    if (!text || text->empty()) throw BadRequest("name must be some text");
    if (text->size() > MaxNameBytes) throw BadRequest("name is too long");
    return *text;
}

std::string Fields::nested(const std::string& key) const {
    const json& value = member(key);
    if (!value.is_structured()) throw BadRequest(key + " is neither a list nor an object");
    return value.dump();
}

const json& Fields::member(const std::string& key) const {
    if (!has(key)) throw BadRequest(key + " is missing");
    return members_.at(key);
}

} // namespace backend
