// What the game is measured against: the least that an SDL program can do to show one full-screen picture and one
// Chinese label 60 times a second. Usage: bench-floor PICTURE FONT
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 3 || SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 720, 1280, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_Texture* picture = IMG_LoadTexture(renderer, argv[1]);
    SDL_Surface* letters = TTF_RenderUTF8_Blended(TTF_OpenFont(argv[2], 48), "妖兽行", {255, 255, 255, 255});
    if (!picture || !letters) return 1;
    SDL_Texture* label = SDL_CreateTextureFromSurface(renderer, letters);
    const SDL_Rect place{100, 100, letters->w, letters->h};

    for (auto due = std::chrono::steady_clock::now(); !SDL_QuitRequested(); std::this_thread::sleep_until(due)) {
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderCopy(renderer, label, nullptr, &place);
        SDL_RenderPresent(renderer);
        due += std::chrono::microseconds(16'667);
    }
    SDL_Quit();
    return 0;
}
