/*
 * Fills the engine's shared caches from property lists: first the frames cut from a sheet, then
 * the animations built from those frames by name. The readers throw on bad data, and forEachEntry
 * turns that into one console fault per file. The member `cache` remembers which frame names each
 * set brought in, so that remove can take the same ones out again.
 */
#include "frameworks/global/Animation.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Console.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/Images.h"
#include "frameworks/global/PropertyList.h"

namespace frameworks {
namespace {

using nlohmann::json;

/// Reads a text such as "{{0,0},{32,48}}".
template <std::size_t Count>
std::array<float, Count> numbersOf(const std::string& text) {
    std::string spaced = text;
    std::ranges::replace_if(
        spaced, [](char c) { return c == '{' || c == '}' || c == ','; }, ' ');
    std::istringstream stream(spaced);
    std::array<float, Count> numbers{};
    for (float& number : numbers) stream >> number;
    // Fails when the text holds fewer numbers than asked for; further ones are ignored. Reaching
    // the end of the text on the last number is no failure.
    if (!stream) throw std::runtime_error("bad numbers \"" + text + "\"");
    return numbers;
}

engine::SpriteFrame readFrame(const json& entry, const engine::Texture* sheet) {
    const auto [x, y, width, height] = numbersOf<4>(entry.at("frame"));
    const auto [offsetX, offsetY] = numbersOf<2>(entry.value("offset", "{0,0}"));
    // Without "sourceSize" the frame counts as untrimmed, and its own size is the whole size.
    const auto whole = entry.contains("sourceSize") ? numbersOf<2>(entry["sourceSize"]) : std::array{width, height};
    const bool rotated = entry.value("rotated", false);
    // A rotated frame lies on its side in the sheet, so its region swaps the sides: a frame of 32
    // by 48 takes up 48 by 32 there. The size keeps the upright measures.
    return {.texture = sheet,
            .region = rotated ? engine::Rect{x, y, height, width} : engine::Rect{x, y, width, height},
            .size = {whole[0], whole[1]},
            .offset = {offsetX, offsetY},
            .rotated = rotated};
}

engine::FrameAnimation readAnimation(const json& entry) {
    engine::FrameAnimation animation{.delayPerFrame = entry.at("delay")};
    for (const std::string name : entry.at("frames")) {
        // The lookup covers the frames of any set, but they must have been added before the
        // animation is read.
        const engine::SpriteFrame* frame = engine::spriteFrames().find(name);
        if (!frame) throw std::runtime_error("no frame " + name);
        animation.frames.push_back(*frame);
    }
    return animation;
}

/// Calls `use` with the name and the value of each entry in one dictionary of the file.
template <class Use>
void forEachEntry(const std::string& file, const char* dictionary, Use use) {
    const auto xml = engine::files().readResource(file);
    if (!xml) return engine::console::fault("animation file not found: {}", file);
    try {
        const json content = parsePropertyList(*xml);
        // Entries take effect one by one. If one throws, those before it stay and those after it
        // are not read.
        for (const auto& entry : content.at(dictionary).items()) use(entry.key(), entry.value());
    } catch (const std::exception& error) {
        engine::console::fault("bad animation file {}: {}", file, error.what());
    }
}

} // namespace

void Animation::add(const std::string& name) {
    if (cache.contains(name)) return;
    // The set is entered before its files are read, so a later add does nothing even if this load
    // failed, until remove takes the entry out.
    auto& frameNames = cache[name];

    const std::string stem = fmt::format("animation/{0}/{0}", name);
    forEachEntry(stem + ".plist", "frames", [&](const std::string& frame, const json& entry) {
        engine::spriteFrames().add(frame, readFrame(entry, engine::textures().load(stem + ".png")));
        frameNames.push_back(frame);
    });
    forEachEntry(stem + "_ani.plist", "animations", [](const std::string& action, const json& entry) {
        engine::animations().add(action, readAnimation(entry));
    });
}

void Animation::remove(const std::string& name) {
    // Taking the entry out also lets a later add read the files again.
    const auto set = cache.extract(name);
    if (!set) return;
    for (const std::string& frame : set.mapped()) engine::spriteFrames().remove(frame);
}

const engine::FrameAnimation* Animation::getAction(const std::string& name) const {
    return engine::animations().find(name);
}

} // namespace frameworks
