/*
 * Keeps JSON documents as files below the writable directory. Loading and saving pass the name
 * through the same check, which turns it into a path, so a refused name never reaches the disk.
 * Text that cannot be parsed or encoded ends in an empty optional or false, not in an exception
 * from the JSON library.
 */
#include "frameworks/global/GameStorage.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/FileUtils.h"

namespace frameworks {
namespace {

namespace fs = std::filesystem;
using engine::console::print;
using nlohmann::json;

std::optional<fs::path> pathOf(const std::string& name) {
    const fs::path relative(name);
    // Compares whole path parts, so "a/../b" is refused while "a..b" passes. A zero byte is
    // refused because system calls would end the name there.
    const bool inside = !relative.has_root_path() && std::count(relative.begin(), relative.end(), "..") == 0 &&
                        name.find('\0') == std::string::npos;
    if (inside && relative.has_filename() && relative.filename() != ".") {
        return engine::files().writablePath() / "localData" / relative;
    }
    print("[ERROR] GameStorage - invalid name \"{}\"", name);
    return std::nullopt;
}

std::optional<std::string> encode(const json& data) {
    try {
        return data.dump();
    } catch (const json::type_error&) { // a text that is not UTF-8
        return std::nullopt;
    }
}

} // namespace

std::optional<json> GameStorage::load(const std::string& name) const {
    const auto path = pathOf(name);
    if (!path) return std::nullopt;

    const auto text = engine::readFile(*path);
    if (!text) {
        print("[INFO] GameStorage.load() - file \"{}\" not found", path->string());
        return std::nullopt;
    }
    // With exceptions off, a syntax error gives a discarded value, which gets the console line and
    // then becomes nothing. A bare number such as 5 gets the line too, but is still returned.
    json data = json::parse(*text, nullptr, false);
    if (!data.is_structured()) print("[ERROR] GameStorage.load() - invalid data");
    return data.is_discarded() ? std::nullopt : std::make_optional(std::move(data));
}

bool GameStorage::save(const json& data, const std::string& name) const {
    if (!data.is_structured()) {
        print("[ERROR] GameStorage.save() - listener return invalid data");
        return false;
    }
    const auto path = pathOf(name);
    const auto text = encode(data);
    if (!path || !text) return false;

    std::error_code ignored; // the write then fails
    fs::create_directories(path->parent_path(), ignored);
    return engine::replaceFile(*path, *text);
}

} // namespace frameworks
