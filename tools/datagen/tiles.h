// Tile index layout shared by every area tile set and by the map compiler.
#pragma once
#include "image.h"

constexpr int TILE_BLANK = 0;
constexpr int TILE_WALL = 16;      // 16..31: wall, + bit 0 open above, 1 right, 2 below, 3 left
constexpr int TILE_FILL = 32;      // 32..35: inner wall variants
constexpr int TILE_PLATFORM = 40;  // 40 left end, 41 middle, 42 right end
constexpr int TILE_LADDER = 48;
constexpr int TILE_LADDER_TOP = 49;
constexpr int TILE_TORCH = 56;
constexpr int TILE_WINDOW = 57;
constexpr int TILE_CHAIN = 58;
constexpr int TILE_BANNER = 59;
constexpr int TILE_TUFT = 60;
constexpr int TILE_PILLAR = 61;
constexpr int TILE_GEM = 62;
constexpr int TILE_BACK = 64;  // 64..79 backdrop variants (background layer)
constexpr int TILE_SKY = 80;   // 80..83 sky rows of the backdrop
constexpr int TILE_DARK = 254;

// Second (sky-band) tile sets of stage 12.
constexpr int BAND_SKY = 16;    // 16..31 gradient rows
constexpr int BAND_CLOUD = 32;  // 32..47 cloud strip, 8 across x 2 down
constexpr int BAND_SOLID = 48;
constexpr int BAND_NEAR_CLOUD = 64;  // 64..79 near cloud strip, 8 across x 2 down
constexpr int BAND_NEAR_SOLID = 80;

Image MakeTileSet(int kind);
