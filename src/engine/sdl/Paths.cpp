#include "engine/sdl/Paths.h"

#include <SDL.h>

#include <memory>
#include <stdexcept>

namespace engine::sdl {
namespace {

std::filesystem::path adopt(char* path, const std::string& what) {
    const std::unique_ptr<char, decltype(&SDL_free)> owner(path, &SDL_free);
    if (!path) throw std::runtime_error("cannot find " + what + ": " + SDL_GetError());
    return path;
}

} // namespace

std::filesystem::path programDirectory() {
    return adopt(SDL_GetBasePath(), "the program's directory");
}

std::filesystem::path userDataDirectory(const std::string& application) {
    return adopt(SDL_GetPrefPath("", application.c_str()), "the user's data directory");
}

} // namespace engine::sdl
