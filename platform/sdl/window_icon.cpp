// The game's window icon, carried in the program as a 32x32 picture: a dark
// tower with a lit window under a crescent moon, drawn one character per
// pixel below. The start-up names the icon by its resource number; both the
// large (102) and the small (103) icon are this picture, and the window
// system scales it to whatever size it shows.
#include <SDL.h>

#include <cstdint>

#include "sdl_backend.h"

namespace {

constexpr int ICON_SIZE = 32;

struct IconColour {
    char key;
    uint8_t r, g, b, a;
};

constexpr IconColour ICON_PALETTE[] = {
    {'.', 0, 0, 0, 0},          // outside the rounded square: see-through
    {'k', 22, 16, 38, 255},     // outline, tower edge and roof
    {'p', 58, 36, 96, 255},     // night sky
    {'q', 104, 52, 112, 255},   // dusk near the hills
    {'s', 236, 232, 255, 255},  // star
    {'m', 250, 236, 168, 255},  // moon
    {'h', 40, 28, 58, 255},     // hills
    {'t', 64, 60, 98, 255},     // tower wall
    {'y', 250, 200, 72, 255},   // lit window
    {'r', 220, 44, 52, 255},    // flag
};

constexpr const char* ICON_ART[ICON_SIZE] = {
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..", ".kppppppppppppppppppppppppppppk.", "kppppppppppppkrrrppppppppppppppk",
    "kppppppppppppkrrpppppppppppppppk", "kpppspppppppskpppppppppmpppppppk", "kppppppppppppkpppppppmmmpppppppk",
    "kppppppppppppkkppppppmmppppppppk", "kpppppppppppkkkkppppmmmppppppppk", "kppppppppppkkkkkkpppmmmmpppppppk",
    "kpppppppspkkkkkkkkppmmmmpppppppk", "kppppppppkkkkkkkkkkpmmmmmppppppk", "kppppppppkttttttttkppmmmmmmmmppk",
    "kppppppppkttttttttkppmmmmmmmmppk", "kppppppppkttttttttkppppmmmmppppk", "kppspppppktttyytttkppppppppppppk",
    "kppppppppktttyytttkppppppppspppk", "kppppppppkttttttttkppppppppppppk", "kppppppppkttttttttkppppppppppppk",
    "kqqqqqqqqkttttttttkqqqqqqqqqqqqk", "kqqqqqqqqktttyytttkqqqqqqqqqqqqk", "kqqqqqqqqktttyytttkqqqqqqqqqqqqk",
    "kqqqqqqqqkttttttttkhhhqqqqqqqqqk", "kqqqqqqqqkttttttttkhhhhhqqqqqsqk", "kqqqqqqqqkttttttttkhhhhhhhqqqqqk",
    "khqqqqqqqktttyytttkhhhhhhhhqqqqk", "khhhqqqqqktttyytttkhhhhhhhhhhqqk", "khhhhhhhhkttttttttkhhhhhhhhhhhhk",
    "khhhhhhhhkttttttttkhhhhhhhhhhhhk", "khhhhhhhhkttttttttkhhhhhhhhhhhhk", "khhhhhhhhkttttttttkhhhhhhhhhhhhk",
    ".hhhhhhhhkttttttttkhhhhhhhhhhhh.", "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
};

constexpr int LARGE_ICON_RESOURCE = 102;
constexpr int SMALL_ICON_RESOURCE = 103;

const IconColour& ColourOf(char key) {
    for (const IconColour& colour : ICON_PALETTE) {
        if (colour.key == key) return colour;
    }
    return ICON_PALETTE[0];
}

}  // namespace

bool IsWindowIconResource(int resourceId) {
    return resourceId == LARGE_ICON_RESOURCE || resourceId == SMALL_ICON_RESOURCE;
}

SDL_Surface* CreateWindowIcon(int resourceId) {
    if (!IsWindowIconResource(resourceId)) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, ICON_SIZE, ICON_SIZE, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    for (int y = 0; y < ICON_SIZE; ++y) {
        uint8_t* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < ICON_SIZE; ++x) {
            const IconColour& colour = ColourOf(ICON_ART[y][x]);
            row[x * 4 + 0] = colour.r;
            row[x * 4 + 1] = colour.g;
            row[x * 4 + 2] = colour.b;
            row[x * 4 + 3] = colour.a;
        }
    }
    return surface;
}
