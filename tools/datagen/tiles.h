// Tile index layout shared by every area tile set and by the map compiler.
#pragma once
#include "image.h"

constexpr int kTileBlank = 0;
constexpr int kTileWall = 16;      // 16..31: wall, + bit 0 open above, 1 right, 2 below, 3 left
constexpr int kTileFill = 32;      // 32..35: inner wall variants
constexpr int kTilePlatform = 40;  // 40 left end, 41 middle, 42 right end
constexpr int kTileLadder = 48;
constexpr int kTileLadderTop = 49;
constexpr int kTileTorch = 56;
constexpr int kTileWindow = 57;
constexpr int kTileChain = 58;
constexpr int kTileBanner = 59;
constexpr int kTileTuft = 60;
constexpr int kTilePillar = 61;
constexpr int kTileGem = 62;
constexpr int kTileBack = 64;  // 64..79 backdrop variants (background layer)
constexpr int kTileSky = 80;   // 80..83 sky rows of the backdrop
constexpr int kTileDark = 254;

// Second (sky-band) tile sets of stage 12.
constexpr int kBandSky = 16;    // 16..31 gradient rows
constexpr int kBandCloud = 32;  // 32..47 cloud strip, 8 across x 2 down
constexpr int kBandSolid = 48;
constexpr int kBandNearCloud = 64;  // 64..79 near cloud strip, 8 across x 2 down
constexpr int kBandNearSolid = 80;

Image MakeTileSet(int kind);
