#include "engine/sdl/Paths.h"

#include "engine/sdl/Handles.h"

namespace engine::sdl {

std::filesystem::path programDirectory() {
    const TextPtr path(SDL_GetBasePath());
    require(path != nullptr, "find the program's directory");
    return path.get();
}

std::filesystem::path userDataDirectory(const std::string& application) {
    const TextPtr path(SDL_GetPrefPath("", application.c_str()));
    require(path != nullptr, "make the user's data directory");
    return path.get();
}

} // namespace engine::sdl
