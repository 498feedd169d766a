/*
 * Finds pictures by name and describes them from their headers alone, without decoding pixels.
 * loadImage asks the registered sprite frames first and then the texture cache, which hands out
 * pointers into its own map; adding entries to a std::map does not move the others, so those
 * pointers stay good.
 */
#include "engine/scene/Images.h"

#include <array>
#include <fstream>

#include "engine/core/Console.h"
#include "engine/core/FileUtils.h"

namespace engine {
namespace {

std::optional<Texture> readPngHeader(const std::filesystem::path& file) {
    constexpr std::string_view Signature = "\x89PNG\r\n\x1a\n";
    constexpr int WidthAt = 16, HeightAt = 20, ColorTypeAt = 25, ColorWithoutAlpha = 2;

    std::array<char, ColorTypeAt + 1> header{};
    std::ifstream stream(file, std::ios::binary);
    // A file too short to hold the colour type fails here and counts as no picture.
    if (!stream.read(header.data(), header.size())) return std::nullopt;
    if (std::string_view(header.data(), Signature.size()) != Signature) return std::nullopt;

    const auto number = [&header](int at) {
        std::uint32_t value = 0;
        // The cast keeps bytes from 0x80 up from being sign-extended over the higher ones. The
        // bytes 0, 0, 1, 44 give 300.
        for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(header[at + i]);
        return static_cast<float>(value);
    };
    const Size size{number(WidthAt), number(HeightAt)};
    if (size.empty()) return std::nullopt;
    return Texture{file, size, header[ColorTypeAt] == ColorWithoutAlpha};
}

} // namespace

const Texture* TextureCache::find(const std::string& name) {
    if (const auto known = textures_.find(name); known != textures_.end()) return &known->second;

    const auto file = files().find(name);
    // A miss is not stored, so a file that turns up later is found by the next call.
    const auto texture = file ? readPngHeader(*file) : std::nullopt;
    if (!texture) return nullptr;
    // One entry a file, however many ways its name is spelled.
    return &textures_.emplace(std::filesystem::path(name).lexically_normal().generic_string(), *texture).first->second;
}

const Texture* TextureCache::load(const std::string& name) {
    const Texture* texture = find(name);
    // insert reports true only for a new name, which limits the message to one for each spelling.
    if (!texture && reported_.insert(name).second) console::fault("picture not found: {}", name);
    return texture;
}

SpriteFrame loadImage(const std::string& name) {
    if (name.empty()) return {};
    const std::string bare = name.substr(name.starts_with('#') ? 1 : 0);
    if (const SpriteFrame* frame = spriteFrames().find(bare)) return *frame;
    const Texture* texture = textures().load(bare);
    return texture ? SpriteFrame::whole(*texture) : SpriteFrame{};
}

} // namespace engine
