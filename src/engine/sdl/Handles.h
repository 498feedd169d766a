/*
 * Ties SDL objects to unique pointers that free them with SDL's matching function, and turns
 * failed SDL calls into exceptions.
 */
#pragma once

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace engine::sdl {

// The function is part of the type, so the deleter holds no state.
template <auto Destroy>
struct Destroyer {
    void operator()(auto* object) const { Destroy(object); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, Destroyer<SDL_FreeSurface>>;
using TexturePtr = std::unique_ptr<SDL_Texture, Destroyer<SDL_DestroyTexture>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, Destroyer<SDL_DestroyRenderer>>;
using WindowPtr = std::unique_ptr<SDL_Window, Destroyer<SDL_DestroyWindow>>;
using TextPtr = std::unique_ptr<char, Destroyer<SDL_free>>;

/// Throws "cannot <doing>: <SDL's reason>" unless `succeeded`.
inline void require(bool succeeded, const std::string& doing) {
    // SDL keeps just the latest error, so check a call before making another.
    if (!succeeded) throw std::runtime_error("cannot " + doing + ": " + SDL_GetError());
}

} // namespace engine::sdl
