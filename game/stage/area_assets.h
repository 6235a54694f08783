// The pictures an area needs (tile sets, stage 12 sky bands and flashes, the
// light mask, the font glyphs) and the choice of the area's tune.
#pragma once

#include <cstdint>

constexpr int AREA_TILE_COUNT = 256;
constexpr int AREA_TILES_ACROSS = 16;
constexpr int AREA_TILES_DOWN = 16;
constexpr int FONT_GLYPH_COUNT = 256;
constexpr int FONT_GLYPHS_ACROSS = 16;
constexpr int FONT_GLYPHS_DOWN = 10;  // codes 0..159 have a picture
constexpr int LIGHT_IMAGE_SIZE = 136;
constexpr int BAND_FLASH_IMAGE_COUNT = 2;
constexpr int BAND_FLASH_WIDTH = 40;
constexpr int BAND_FLASH_HEIGHT = 160;
constexpr int BAND_FLASH_COUNT = 10;
constexpr int AREA_KIND_TOWER = 5;  // area 0 of every stage

// A short flash of light on one sky band of stage 12 area 15.
struct BandFlash {
    int32_t x;  // screen pixels
    int32_t y;
    int32_t image;       // 0 or 1: index into g_bandFlashImages
    int32_t framesLeft;  // 0 = free
    int32_t mirror;      // 1 = drawn mirrored
    int32_t band;        // 0..2
};

extern int32_t g_areaTiles[AREA_TILE_COUNT];   // tile 254 is DARK_TILE
extern int32_t g_areaTiles2[AREA_TILE_COUNT];  // stage 12 sky bands
extern int32_t g_bandFlashImages[BAND_FLASH_IMAGE_COUNT];
extern int32_t g_lightImage;                    // 136 x 136 light mask
extern int32_t g_fontGlyphs[FONT_GLYPH_COUNT];  // only 0..159 get pictures
extern BandFlash g_bandFlashes[BAND_FLASH_COUNT];

// Loads the pictures and the tune (not started) of an area whose map
// LoadAreaMap has just loaded. Tile set and tune follow the area's kind and
// the arguments; the stage 12 extras follow g_loadedStage and g_loadedArea.
void LoadAreaAssets(int stage, int area);

// The tune of an area by kind, stage and area (a MusicCode).
int ChooseAreaTune(int stage, int area, int kind);

// Picture lookups for cell codes: any code outside the table gives -1 (an
// invalid handle that draws nothing).
int GetAreaTileImage(int tile);
int GetAreaTile2Image(int tile);
int GetFontGlyphImage(int code);
