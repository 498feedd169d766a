/*
 * Keeps preferences in a map in memory and mirrors it to a JSON file. Reads and writes both go
 * through values(), which loads the file once; set then rewrites the whole file from the map.
 */
#include "engine/core/UserDefault.h"

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/FileUtils.h"

namespace engine {

using nlohmann::json;

void UserDefault::set(const std::string& key, Value value) {
    values()[key] = std::move(value);

    json stored = json::object();
    for (const auto& [name, entry] : values()) stored[name] = std::visit([](const auto& v) { return json(v); }, entry);
    // Text that is not valid UTF-8 is written with replacement characters, where dump would
    // otherwise throw.
    if (!replaceFile(file_, stored.dump(2, ' ', false, json::error_handler_t::replace))) {
        console::print("cannot write {}", file_.string());
    }
}

std::map<std::string, UserDefault::Value>& UserDefault::values() {
    if (values_) return *values_;

    // Filled in before parsing, so a missing or broken file counts as loaded and gives an empty
    // store.
    auto& values = values_.emplace();
    const json stored = json::parse(readFile(file_).value_or(""), nullptr, false);
    if (!stored.is_object()) return values;
    for (const auto& [key, value] : stored.items()) {
        if (value.is_boolean()) values[key] = value.get<bool>();
        if (value.is_number_integer()) values[key] = value.get<std::int64_t>();
        if (value.is_number_float()) values[key] = value.get<double>();
        if (value.is_string()) values[key] = value.get<std::string>();
    }
    return values;
}

} // namespace engine
