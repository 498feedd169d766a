/*
 * Asks SDL where the program and the user's files lie and hands the answers on as paths; a failed
 * lookup throws.
 */
#include "engine/sdl/Paths.h"

#include "engine/sdl/Handles.h"

namespace engine::sdl {

std::filesystem::path programDirectory() {
    const TextPtr path(SDL_GetBasePath());
    require(path != nullptr, "find the program's directory");
    return path.get();
}

std::filesystem::path resourceRoot(const std::string& application) {
    const auto program = programDirectory();
    // The program's own directory is tried first. From /opt/x/bin/ with the application "game",
    // the second candidate is /opt/x/share/game.
    for (const auto& root : {program, (program / "../share" / application).lexically_normal()}) {
        if (std::error_code ignored; std::filesystem::is_directory(root / "res", ignored)) return root;
    }
    throw std::runtime_error("cannot find the resources: there is no " + (program / "res").string());
}

std::filesystem::path userDataDirectory(const std::string& application) {
    const TextPtr path(SDL_GetPrefPath("", application.c_str()));
    require(path != nullptr, "make the user's data directory");
    return path.get();
}

} // namespace engine::sdl
