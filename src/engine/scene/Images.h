#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

/// A picture file. Only its header is read here; the renderer decodes it when it is first drawn.
struct Texture {
    std::filesystem::path file;
    Size size;
    bool opaque = false;
};

/// A picture, or a part of a sheet of pictures.
struct SpriteFrame {
    const Texture* texture = nullptr;
    Rect region;          ///< in the texture's pixels, from its top left
    Size size;            ///< before any clear border was trimmed off
    Vec2 offset;          ///< of the region's centre from the centre of `size`
    bool rotated = false; ///< the region lies in the sheet turned a quarter clockwise

    static SpriteFrame whole(const Texture& texture) { return {&texture, Rect::of(texture.size), texture.size}; }
};

struct FrameAnimation {
    std::vector<SpriteFrame> frames;
    double delayPerFrame = 0;
};

/// The PNG files of the search paths, by resource name.
class TextureCache {
public:
    /// Null when there is no such picture.
    const Texture* find(const std::string& name);
    /// The same for a picture that ought to exist: a missing one is reported, once.
    const Texture* load(const std::string& name);

private:
    std::map<std::string, Texture> textures_;
    std::set<std::string> reported_;
};

/// Values registered under names.
template <class T>
class NamedCache {
public:
    void add(const std::string& name, T value) { values_.insert_or_assign(name, std::move(value)); }
    void remove(const std::string& name) { values_.erase(name); }
    const T* find(const std::string& name) const {
        const auto it = values_.find(name);
        return it == values_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, T> values_;
};

/// The running engine's caches.
TextureCache& textures();
NamedCache<SpriteFrame>& spriteFrames();
NamedCache<FrameAnimation>& animations();

/// The sprite frame of that name, which may have "#" before it, or else the picture file. An empty name gives an empty
/// frame; so does a missing picture, which is reported.
SpriteFrame loadImage(const std::string& name);

} // namespace engine
