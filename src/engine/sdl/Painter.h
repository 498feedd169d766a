#pragma once

#include <unordered_map>

#include "engine/scene/Canvas.h"
#include "engine/sdl/Handles.h"

namespace engine::sdl {

/// Where the screen lies in an output: as large as fits, centred, never distorted.
struct Viewport {
    Viewport(Size screen, Size output);

    /// Between design units and the output's pixels, which count from the top left.
    Vec2 toPixels(Vec2 point) const {
        return {margin.x + point.x * scale, margin.y + (screen.height - point.y) * scale};
    }
    Vec2 toDesign(Vec2 pixel) const {
        return {(pixel.x - margin.x) / scale, screen.height - (pixel.y - margin.y) / scale};
    }
    /// Rounds the edges, not the size, so that boxes which touch leave no seam.
    SDL_Rect toPixels(const Rect& box) const;

    Size screen;
    float scale;
    Vec2 margin;
};

/// A picture file as straight-alpha pixels; empty when it cannot be decoded.
Bitmap decodePicture(const std::filesystem::path& file);
/// A view of the bitmap's pixels.
SurfacePtr surfaceOver(Bitmap& bitmap);

/// Draws frames with an SDL renderer. Pictures and text are brought to the very size at which they show, once, so
/// that drawing only copies pixels. They are kept within a bound, the least recently used being the first to go.
class Painter {
public:
    explicit Painter(SDL_Renderer& renderer) : renderer_(renderer) {}

    /// With an `area`, in design units, the rest of the output stays as it is.
    void paint(const DrawList& list, const Viewport& viewport, std::optional<Rect> area = std::nullopt);
    /// Call when the renderer has lost its textures.
    void forgetAll();

private:
    struct Key {
        const Texture* picture = nullptr;
        Rect region;
        int width = 0;
        int height = 0;
        TextLine text;
        float textScale = 0;

        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Cached {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastFrame = 0;

        std::size_t bytes() const { return sizeof(Color) * width * height; }
    };

    void draw(const DrawCommand& command, const Viewport& viewport);
    void copy(const Cached& source, SDL_Point corner, const DrawCommand& command);
    const Cached& fetch(const Key& key);
    Bitmap rasterize(const Key& key);
    void trim(std::size_t maxBytes);

    SDL_Renderer& renderer_;
    std::unordered_map<Key, Cached, KeyHash> cache_;
    std::size_t cachedBytes_ = 0;
    std::uint64_t frame_ = 0;
    std::unordered_map<const Texture*, Bitmap> decoded_; ///< for one frame, in which a picture may serve many times
};

} // namespace engine::sdl
