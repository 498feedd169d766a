#include "engine/sdl/Painter.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Console.h"

namespace engine::sdl {
namespace {

constexpr std::size_t MaxCachedBytes = std::size_t{20} << 20;
constexpr std::size_t MaxCachedTextures = 600;
constexpr int MaxHalvings = 4;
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

Bitmap halvedPicture(const Texture& picture, int halvings) {
    Bitmap bitmap = decodePicture(picture.file);
    if (bitmap.pixels.empty()) console::fault("picture cannot be decoded: {}", picture.file.string());
    while (halvings-- > 0) bitmap = bitmap.halved();
    return bitmap;
}

} // namespace

Viewport::Viewport(Size screenSize, Size output)
    : screen(screenSize),
      scale(std::min(output.width / screen.width, output.height / screen.height)),
      margin(output.centre() - screen.centre() * scale) {}

SDL_Rect Viewport::toPixels(const Rect& box) const {
    return between(toPixels(Vec2{box.x, box.top()}), toPixels(Vec2{box.right(), box.y}));
}

Bitmap decodePicture(const std::filesystem::path& file) {
    const SurfacePtr decoded(IMG_Load(file.string().c_str()));
    if (!decoded) return {};
    Bitmap bitmap(decoded->w, decoded->h);
    SDL_SetSurfaceBlendMode(decoded.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(decoded.get(), nullptr, surfaceOver(bitmap).get(), nullptr);
    return bitmap;
}

SurfacePtr surfaceOver(Bitmap& bitmap) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(bitmap.pixels.data(), bitmap.width, bitmap.height, 32,
                                                         bitmap.width * 4, SDL_PIXELFORMAT_RGBA32));
}

std::size_t Painter::KeyHash::operator()(const Key& key) const {
    return std::hash<const Texture*>()(key.picture) ^ std::hash<std::u32string>()(key.text.text);
}

void Painter::paint(const DrawList& list, const Viewport& viewport) {
    ++frame_;
    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_SetRenderDrawColor(&renderer_, Letterbox.r, Letterbox.g, Letterbox.b, Letterbox.a);
    SDL_RenderClear(&renderer_);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);

    for (const DrawCommand& command : list) {
        const SDL_Rect clip = viewport.toPixels(command.clip);
        if (SDL_RectEmpty(&clip)) continue;
        SDL_RenderSetClipRect(&renderer_, &clip);
        if (command.texture) {
            paintPicture(command, viewport);
        } else if (command.text) {
            paintText(command, viewport);
        } else {
            const SDL_Rect box = viewport.toPixels(command.box);
            SDL_SetRenderDrawColor(&renderer_, command.tint.r, command.tint.g, command.tint.b, command.tint.a);
            SDL_RenderFillRect(&renderer_, &box);
        }
    }
    trim();
}

void Painter::paintPicture(const DrawCommand& command, const Viewport& viewport) {
    const Rect& region = command.region;
    if (region.empty()) return;
    float zoom = viewport.scale * std::max(command.box.width / region.width, command.box.height / region.height);
    int halvings = 0;
    for (; zoom <= 0.5F && halvings < MaxHalvings; zoom *= 2) ++halvings;

    const float shrink = 1.0F / static_cast<float>(1 << halvings);
    const SDL_Rect from = between(Vec2{region.x, region.y} * shrink, Vec2{region.right(), region.top()} * shrink);
    copy(fetch({command.texture, halvings}), from, viewport.toPixels(command.box), command);
}

void Painter::paintText(const DrawCommand& command, const Viewport& viewport) {
    const Cached& text = fetch({.text = *command.text, .textScale = viewport.scale});
    const Size size = Size{static_cast<float>(text.width), static_cast<float>(text.height)} * command.scale;
    const Vec2 corner = viewport.toPixels(command.box.centre()) - size.centre();
    copy(text, {0, 0, text.width, text.height},
         {pixel(corner.x), pixel(corner.y), pixel(size.width), pixel(size.height)}, command);
}

void Painter::copy(const Cached& source, const SDL_Rect& from, const SDL_Rect& to, const DrawCommand& command) {
    SDL_Texture* texture = source.texture.get();
    if (!texture || SDL_RectEmpty(&to)) return;
    const bool opaque = command.texture && command.texture->opaque && command.tint.a == 255 && command.degrees == 0;
    const bool scaled = from.w != to.w || from.h != to.h || command.degrees != 0;
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, scaled || !opaque ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(texture, command.tint.r, command.tint.g, command.tint.b);
    SDL_SetTextureAlphaMod(texture, command.tint.a);
    SDL_RenderCopyEx(&renderer_, texture, &from, &to, command.degrees, nullptr, SDL_FLIP_NONE);
}

const Painter::Cached& Painter::fetch(const Key& key) {
    const auto [entry, isNew] = cache_.try_emplace(key);
    Cached& cached = entry->second;
    cached.lastFrame = frame_;
    if (!isNew) return cached;

    Bitmap bitmap = key.picture ? halvedPicture(*key.picture, key.halvings)
                                : fonts().get(key.text.style.fontName).rasterize(key.text, key.textScale);
    if (!key.picture || !key.picture->opaque) bitmap.bleedEdges();
    cached.texture.reset(
        SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height));
    if (!cached.texture) return cached;

    SDL_UpdateTexture(cached.texture.get(), nullptr, bitmap.pixels.data(), bitmap.width * 4);
    cached.width = bitmap.width;
    cached.height = bitmap.height;
    cachedBytes_ += cached.bytes();
    return cached;
}

void Painter::trim() {
    while (cachedBytes_ > MaxCachedBytes || cache_.size() > MaxCachedTextures) {
        const auto oldest =
            std::ranges::min_element(cache_, {}, [](const auto& entry) { return entry.second.lastFrame; });
        if (oldest->second.lastFrame == frame_) return;
        cachedBytes_ -= oldest->second.bytes();
        cache_.erase(oldest);
    }
}

void Painter::forgetAll() {
    cache_.clear();
    cachedBytes_ = 0;
}

} // namespace engine::sdl
