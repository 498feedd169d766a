// Preloaded into a program, this prints the Unix time in milliseconds once its first frame is shown, and ends it. So
// the game and the floor are timed in the same way, and neither knows of it.
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

extern "C" void SDL_RenderPresent(void* renderer) {
    reinterpret_cast<void (*)(void*)>(dlsym(RTLD_NEXT, "SDL_RenderPresent"))(renderer);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
    std::fflush(stdout);
    std::_Exit(0);
}
