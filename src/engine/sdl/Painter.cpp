/*
 * Paints a draw list with an SDL renderer, caching a texture for each picture or text at the pixel
 * size it is shown. `paint` clears the target and passes the commands that touch it to `draw`,
 * which fills a plain box, or gets a texture from `fetch` and hands it to `copy`. `fetch`
 * rasterizes what the cache lacks and stamps what it returns with the frame number. `trim` goes by
 * those stamps and runs after the last command, so no texture is dropped while a command still
 * needs it.
 */
#include "engine/sdl/Painter.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Console.h"

namespace engine::sdl {
namespace {

constexpr float CachedScreenfuls = 6;
constexpr std::size_t MaxCachedTextures = 600;
constexpr int MaxTextureSide = 8192;
constexpr Uint32 TextureFormat = SDL_PIXELFORMAT_BGRA32; // every renderer's fastest
constexpr Color Letterbox{36, 25, 39};

int pixel(float value) {
    constexpr float Far = 1e6F;
    // The bias keeps an edge that two boxes compute apart from rounding both ways at exactly a half.
    return static_cast<int>(std::floor(std::fmax(-Far, std::fmin(value, Far)) + 0.49F));
}

SDL_Rect between(Vec2 topLeft, Vec2 bottomRight) {
    const int x = pixel(topLeft.x);
    const int y = pixel(topLeft.y);
    return {x, y, pixel(bottomRight.x) - x, pixel(bottomRight.y) - y};
}

/// The box and the pixels around it that rounding may have touched.
SDL_Rect padded(const SDL_Rect& box) {
    constexpr int Slack = 2;
    return {box.x - Slack, box.y - Slack, box.w + 2 * Slack, box.h + 2 * Slack};
}

void fill(SDL_Renderer& renderer, const SDL_Rect* box, Color color) {
    SDL_SetRenderDrawBlendMode(&renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(&renderer, box);
}

} // namespace

// The smaller ratio fits the whole screen in, and the margin centres it: 100 x 100 in 300 x 200
// gives scale 2 and margin (50, 0).
Viewport::Viewport(Size screenSize, Size output)
    : screen(screenSize),
      scale(std::min(output.width / screen.width, output.height / screen.height)),
      margin(output.centre() - screen.centre() * scale) {}

// Scene y grows upwards and pixel y downwards, so the box's top gives the upper edge.
SDL_Rect Viewport::toPixels(const Rect& box) const {
    return between(toPixels(Vec2{box.x, box.top()}), toPixels(Vec2{box.right(), box.y}));
}

Bitmap decodePicture(const std::filesystem::path& file) {
    const SurfacePtr decoded(IMG_Load(file.string().c_str()));
    if (!decoded) return {};
    Bitmap bitmap(decoded->w, decoded->h);
    // Without this, see-through pixels would be blended into the bitmap instead of copied with
    // their alpha.
    SDL_SetSurfaceBlendMode(decoded.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(decoded.get(), nullptr, surfaceOver(bitmap).get(), nullptr);
    return bitmap;
}

// The surface borrows the bitmap's pixels: the bitmap must outlive it, and freeing the surface
// leaves them alone.
SurfacePtr surfaceOver(Bitmap& bitmap) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(bitmap.pixels.data(), bitmap.width, bitmap.height, 32,
                                                         bitmap.width * 4, SDL_PIXELFORMAT_RGBA32));
}

std::size_t Painter::KeyHash::operator()(const Key& key) const {
    return std::hash<const Texture*>()(key.picture) ^ std::hash<std::u32string>()(key.text.text);
}

void Painter::paint(const DrawList& list, const Viewport& viewport, std::optional<Rect> area) {
    ++frame_;
    SDL_Rect target{};
    SDL_GetRendererOutputSize(&renderer_, &target.w, &target.h);
    if (area) target = padded(viewport.toPixels(*area));
    // A clip left from the last paint would cut the fill.
    SDL_RenderSetClipRect(&renderer_, nullptr);
    fill(renderer_, &target, Letterbox);

    for (const DrawCommand& command : list) {
        const SDL_Rect reach = padded(viewport.toPixels(command.bounds()));
        const SDL_Rect ownClip = viewport.toPixels(command.clip);
        SDL_Rect clip;
        if (!SDL_HasIntersection(&reach, &target) || !SDL_IntersectRect(&ownClip, &target, &clip)) continue;
        SDL_RenderSetClipRect(&renderer_, &clip);
        draw(command, viewport);
    }

    // Decoded pictures last for one paint, so several sizes of one picture decode its file once.
    decoded_.clear();
    const Size pixels = viewport.screen * viewport.scale;
    trim(static_cast<std::size_t>(CachedScreenfuls * pixels.width * pixels.height) * sizeof(Color));
}

void Painter::draw(const DrawCommand& command, const Viewport& viewport) {
    if (command.text) {
        const Cached& text = fetch({.text = *command.text, .textScale = viewport.scale * command.scale});
        const Size size{static_cast<float>(text.width), static_cast<float>(text.height)};
        const Vec2 corner = viewport.toPixels(command.box.centre()) - size.centre();
        return copy(text, {pixel(corner.x), pixel(corner.y)}, command);
    }

    const SDL_Rect box = viewport.toPixels(command.box);
    if (!command.texture) return fill(renderer_, &box, command.tint);
    if (SDL_RectEmpty(&box) || std::max(box.w, box.h) > MaxTextureSide) return;
    copy(fetch({command.texture, command.region, box.w, box.h}), {box.x, box.y}, command);
}

void Painter::copy(const Cached& source, SDL_Point corner, const DrawCommand& command) {
    SDL_Texture* texture = source.texture.get();
    if (!texture) return;
    const bool upright = command.degrees == 0;
    // Blending is skipped only when no pixel can show what is behind it.
    const bool opaque = command.texture && command.texture->opaque && command.tint.a == 255 && upright;
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, upright ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, command.tint.r, command.tint.g, command.tint.b);
    SDL_SetTextureAlphaMod(texture, command.tint.a);
    const SDL_Rect to{corner.x, corner.y, source.width, source.height};
    SDL_RenderCopyEx(&renderer_, texture, nullptr, &to, command.degrees, nullptr, SDL_FLIP_NONE);
}

const Painter::Cached& Painter::fetch(const Key& key) {
    const auto [entry, isNew] = cache_.try_emplace(key);
    Cached& cached = entry->second;
    cached.lastFrame = frame_;
    // A texture that could not be made stays here as null, and is not tried again while its entry
    // lasts.
    if (!isNew) return cached;

    Bitmap bitmap = rasterize(key);
    cached.texture.reset(
        SDL_CreateTexture(&renderer_, TextureFormat, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height));
    if (!cached.texture) return cached;

    // Bitmaps hold red first, the texture format blue first.
    for (Color& color : bitmap.pixels) std::swap(color.r, color.b);
    SDL_UpdateTexture(cached.texture.get(), nullptr, bitmap.pixels.data(), bitmap.width * 4);
    cached.width = bitmap.width;
    cached.height = bitmap.height;
    cachedBytes_ += cached.bytes();
    return cached;
}

Bitmap Painter::rasterize(const Key& key) {
    if (!key.picture) return fonts().get(key.text.style.fontName).rasterize(key.text, key.textScale);

    const auto [source, isNew] = decoded_.try_emplace(key.picture);
    if (isNew) source->second = decodePicture(key.picture->file);
    if (source->second.pixels.empty()) console::fault("picture cannot be decoded: {}", key.picture->file.string());
    return source->second.resampled(key.region, key.width, key.height);
}

void Painter::trim(std::size_t maxBytes) {
    while (cachedBytes_ > maxBytes || cache_.size() > MaxCachedTextures) {
        const auto oldest =
            std::ranges::min_element(cache_, {}, [](const auto& entry) { return entry.second.lastFrame; });
        // If even the oldest entry served this frame, all did. The cache then stays over its
        // limits, as dropping entries would mean rebuilding them for the next frame that shows
        // them.
        if (oldest->second.lastFrame == frame_) return;
        // The sum must match the entries, so that it is 0 once the cache is empty and the loop
        // ends.
        cachedBytes_ -= oldest->second.bytes();
        cache_.erase(oldest);
    }
}

void Painter::forgetAll() {
    cache_.clear();
    cachedBytes_ = 0;
}

} // namespace engine::sdl
