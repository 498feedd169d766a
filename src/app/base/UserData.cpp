/*
 * Turns a type name into the engine store's own type and passes the read or write on to `Data`.
 */
#include "app/base/UserData.h"

namespace client::UserData {
namespace {

using frameworks::Data;

std::optional<Data::Type> typeNamed(std::string_view name) {
    using enum Data::Type;
    const std::map<std::string_view, Data::Type> types{
        {"bool", Boolean}, {"int", Integer}, {"string", String}, {"float", Float}, {"double", Double}};
    // The match is exact and case-sensitive: "Int" finds nothing, so a read returns nullopt
    // without touching the store and a write is dropped.
    const auto type = types.find(name);
    return type == types.end() ? std::nullopt : std::optional(type->second);
}

} // namespace

std::optional<Data::Value> GetClientUserData(const std::string& key, std::string_view type) {
    const auto known = typeNamed(type);
    return known ? std::optional(Data::read(key, *known)) : std::nullopt;
}

void SetClientUserData(const std::string& key, const Data::Value& value, std::string_view type) {
    if (const auto known = typeNamed(type)) Data::store(key, *known, value);
}

} // namespace client::UserData
