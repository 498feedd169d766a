/*
 * Draws the running scene in software straight into a bitmap's pixels, and writes bitmaps as PNG
 * files.
 */
#include "engine/sdl/Screenshot.h"

#include <SDL_image.h>

#include "engine/scene/Director.h"
#include "engine/sdl/Painter.h"

namespace engine::sdl {

Bitmap renderScene(Size pixels) {
    Bitmap bitmap(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
    const SurfacePtr surface = surfaceOver(bitmap);
    const RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    require(renderer != nullptr, "draw the scene");

    Painter painter(*renderer);
    painter.paint(director().drawList(), Viewport(director().visibleSize(), pixels));
    // The renderer collects its commands, so without the flush the bitmap could be returned before
    // they have reached its pixels.
    SDL_RenderFlush(renderer.get());
    return bitmap;
}

void writePng(Bitmap bitmap, const std::filesystem::path& file) {
    require(IMG_SavePNG(surfaceOver(bitmap).get(), file.string().c_str()) == 0, "write " + file.string());
}

} // namespace engine::sdl
