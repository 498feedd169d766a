/*
 * Reads and writes settings whose type follows from the first letter of the key. Both set and get
 * find the type and hand over to store and read, which can also be called directly with a type.
 * Values are converted before they are stored, so the store holds the kind that read asks for.
 */
#include "frameworks/global/Data.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Console.h"
#include "frameworks/components/JsonReader.h"

namespace frameworks {
namespace {

using Type = Data::Type;
using Value = Data::Value;

std::optional<Type> typeOf(std::string_view key) {
    // Position 0 means that the key begins with one of the letters. An empty key gives npos and
    // leaves here, before front() is called.
    if (key.find_first_of("nbfds") != 0) return std::nullopt;
    // The enumerators have these letters as their values, so the two lists must stay the same.
    return static_cast<Type>(key.front());
}

std::optional<Value> convert(const Value& value, Type type) {
    const std::string text = std::visit([](const auto& held) { return fmt::to_string(held); }, value);
    if (type == Type::String) return text;
    if (type == Type::Boolean) return std::holds_alternative<bool>(value) ? std::optional(value) : std::nullopt;
    // Kept as it is, because a double cannot hold every integer beyond 2^53.
    if (type == Type::Integer && std::holds_alternative<std::int64_t>(value)) return value;

    const double* real = std::get_if<double>(&value);
    const auto number = real && std::isfinite(*real) && type != Type::Integer ? *real : toNumber(text);
    if (!number) return std::nullopt;
    // Cuts the fraction off: 2.9 becomes 2.
    if (type == Type::Integer) return static_cast<std::int64_t>(*number);
    if (type == Type::Double) return *number;
    constexpr double Largest = std::numeric_limits<float>::max();
    // Rounded to what a float can hold but stored as a double. The clamp comes first, so 1e300
    // becomes the largest float.
    return double{static_cast<float>(std::clamp(*number, -Largest, Largest))};
}

} // namespace

void Data::set(const std::string& key, const Value& value) {
    engine::console::print("{}", key.substr(0, 1));
    if (const auto type = typeOf(key)) store(key, *type, value);
}

std::optional<Value> Data::get(const std::string& key) {
    const auto type = typeOf(key);
    return type ? std::optional(read(key, *type)) : std::nullopt;
}

void Data::store(const std::string& key, Type type, const Value& value) {
    // A failed conversion leaves the earlier value in place.
    if (auto converted = convert(value, type)) engine::userDefault().set(key, std::move(*converted));
}

Value Data::read(const std::string& key, Type type) {
    auto& stored = engine::userDefault();
    switch (type) {
        case Type::Integer: return stored.get<std::int64_t>(key);
        case Type::Boolean: return stored.get<bool>(key);
        case Type::String: return stored.get<std::string>(key);
        // Float and Double share this branch, as convert gives a double for both.
        default: return stored.get<double>(key);
    }
}

} // namespace frameworks
