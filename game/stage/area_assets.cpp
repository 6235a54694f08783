// Pictures and tune of the current area.
#include "game/stage/area_assets.h"

#include "game/frame/sound.h"
#include "game/overview/overview_map.h"
#include "game/stage/tile_map.h"
#include "platform.h"

int32_t g_areaTiles[AREA_TILE_COUNT];
int32_t g_areaTiles2[AREA_TILE_COUNT];
int32_t g_bandFlashImages[BAND_FLASH_IMAGE_COUNT];
int32_t g_lightImage;
int32_t g_fontGlyphs[FONT_GLYPH_COUNT];
BandFlash g_bandFlashes[BAND_FLASH_COUNT];

namespace {

constexpr int SKY_STAGE = 12;
constexpr int BOSS_AREA = 15;
constexpr int FIRST_KIND = 1;
constexpr int LAST_KIND = 7;
constexpr int KIND_OLD_CASTLE = 2;
constexpr int KIND_RUINS = 3;

// Tile set by area kind 1..7; any other kind has none and gets the cave set.
constexpr const char* TILE_SET_FILES[LAST_KIND + 1] = {
    nullptr,
    "grp/area_doukutu.png",
    "grp/area_kojyou.png",
    "grp/area_haikyo.png",
    "grp/area_kazan.png",
    "grp/area_tower.png",
    "grp/area_zorvek.png",
    "grp/area_quenna.png",
};
constexpr const char* CAVE_TILE_SET = "grp/area_doukutu.png";

// Area 0 of every stage is a tower; the others take the kind of their icon
// on the stage overview (0 when the area has no icon, or the number is out of
// the table: no tile set of its own).
int AreaKindOf(int area) {
    if (area < 1) return AREA_KIND_TOWER;
    if (area >= AREA_COUNT) return 0;
    return g_areas[area].kind;
}

int LoadTileSet(const char* path, int32_t* handles, const TileMap& map) {
    if (path == nullptr) {
        for (int i = 0; i < AREA_TILE_COUNT; ++i) handles[i] = -1;
        return -1;
    }
    return LoadImageTiles(path, AREA_TILE_COUNT, AREA_TILES_ACROSS, AREA_TILES_DOWN, map.chipWidth, map.chipHeight,
                          handles);
}

}  // namespace

int ChooseAreaTune(int stage, int area, int kind) {
    int code = MUSIC_MAIN05;
    if (kind == KIND_RUINS) code = MUSIC_MAIN09;
    if (kind == KIND_OLD_CASTLE) code = MUSIC_MAIN08;
    if (stage < SKY_STAGE) {
        if (area == BOSS_AREA) code = MUSIC_BOSS01;
        if (stage == 11 && (area == 1 || area == 3)) code = MUSIC_MAIN07;
    } else if (stage == SKY_STAGE) {
        if (area == BOSS_AREA) code = MUSIC_MAIN06;
        if (area == 1) code = MUSIC_MAIN07;
    }
    return code;
}

void LoadAreaAssets(int stage, int area) {
    const TileMap& map = g_areaMap;
    int kind = AreaKindOf(area);
    const char* tileSet = kind >= FIRST_KIND && kind <= LAST_KIND ? TILE_SET_FILES[kind] : nullptr;
    if (LoadTileSet(tileSet, g_areaTiles, map) == -1) LoadTileSet(CAVE_TILE_SET, g_areaTiles, map);

    if (g_loadedStage == SKY_STAGE) {
        if (g_loadedArea == 15) {
            LoadTileSet("grp/area_zorvek2.png", g_areaTiles2, map);
            LoadImageTiles("grp/area_zorvek_obj.png", BAND_FLASH_IMAGE_COUNT, 2, 1, BAND_FLASH_WIDTH, BAND_FLASH_HEIGHT,
                           g_bandFlashImages);
            for (BandFlash& flash : g_bandFlashes) flash = BandFlash{};
        } else if (g_loadedArea == 1) {
            LoadTileSet("grp/area_quenna2.png", g_areaTiles2, map);
        }
    }

    int32_t light[1];
    LoadImageTiles("grp/light.png", 1, 1, 1, LIGHT_IMAGE_SIZE, LIGHT_IMAGE_SIZE, light);
    g_lightImage = light[0];

    LoadImageTiles("grp/font.png", FONT_GLYPH_COUNT, FONT_GLYPHS_ACROSS, FONT_GLYPHS_DOWN, map.chipWidth,
                   map.chipHeight, g_fontGlyphs);
    // Only 16 x 10 glyphs exist; the codes past them draw nothing.
    for (int i = FONT_GLYPHS_ACROSS * FONT_GLYPHS_DOWN; i < FONT_GLYPH_COUNT; ++i) g_fontGlyphs[i] = -1;

    LoadAreaTune(ChooseAreaTune(stage, area, kind));
}

int GetAreaTileImage(int tile) { return tile >= 0 && tile < AREA_TILE_COUNT ? g_areaTiles[tile] : -1; }
int GetAreaTile2Image(int tile) { return tile >= 0 && tile < AREA_TILE_COUNT ? g_areaTiles2[tile] : -1; }
int GetFontGlyphImage(int code) { return code >= 0 && code < FONT_GLYPH_COUNT ? g_fontGlyphs[code] : -1; }
