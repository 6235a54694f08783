// The plain geometry the game and the stage objects share: a box in world
// pixels. No dependencies.
#pragma once

#include <cstdint>

// A box in world pixels.
struct Rect {
    int32_t x;
    int32_t y;
    int32_t w;
    int32_t h;
};
