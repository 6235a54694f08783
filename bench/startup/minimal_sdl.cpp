// The start-up reference: the least an SDL2 program does to show the game's
// window. It opens the same 640x480 window and renderer (v-sync asked for,
// logical size 320x240), makes the same 5-6-5 streaming texture, presents one
// black frame and ends. scripts/bench-startup times it beside the game.
#include <SDL.h>

#include <cstdint>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Vellmarch  ver2.01", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640,
                                          480, SDL_WINDOW_SHOWN);
    if (window == nullptr) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) return 1;
    SDL_RenderSetLogicalSize(renderer, 320, 240);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, 320, 240);
    if (texture == nullptr) return 1;
    static uint16_t pixels[320 * 240];
    SDL_UpdateTexture(texture, nullptr, pixels, 320 * 2);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
