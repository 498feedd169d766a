/*
 * Builds JSON text piece by piece: each member is rendered when constructed, and `add()` joins the
 * pieces with commas.
 */
#include "frameworks/components/JsonBody.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace frameworks {
namespace {

std::string quote(std::string_view text) {
    // Invalid UTF-8 is replaced rather than making `dump` throw.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

JsonBody::Member::Member(std::string_view key, std::string_view text) : json_(label(key) + quote(text)) {}

JsonBody::Member::Member(std::string_view key, double number)
    : json_(label(key) + (std::isfinite(number) ? fmt::to_string(number) : "null")) {}

std::string JsonBody::Member::label(std::string_view key) {
    return quote(key) + ":";
}

JsonBody::JsonBody(std::initializer_list<Member> members) {
    for (const Member& member : members) add(member);
}

JsonBody& JsonBody::add(const Member& member) {
    // A key added twice is written twice.
    if (!members_.empty()) members_ += ',';
    members_ += member.json_;
    return *this;
}

} // namespace frameworks
