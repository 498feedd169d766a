#include "engine/sdl/MessageBox.h"

#include <SDL.h>

#include <string>

namespace engine::sdl {

void MessageBox::show(std::string_view title, std::string_view text) {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    const std::string_view chosen = driver ? driver : "";
    if (chosen == "dummy" || chosen == "offscreen") return;
    // Without a display this fails at once, and the terminal has told it already.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, std::string(title).c_str(), std::string(text).c_str(), nullptr);
}

} // namespace engine::sdl
