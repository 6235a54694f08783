// Drawing the area map: one pass per frame, before the sprite list.
#include "game/stage/area_map_draw.h"

#include <cstring>

#include "game/frame/scene.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "game/stage/area_assets.h"
#include "game/stage/camera.h"
#include "game/stage/tile_map.h"
#include "platform.h"

namespace {

constexpr int SKY_STAGE = 12;
constexpr int FLASH_CHANCE = 50;  // RollRandom(50) == 0: 1 in 51 per band per frame
constexpr int FLASH_X_RANGE = 280;
constexpr int FLASH_Y = 16;
constexpr int FLASH_FRAMES = 3;
constexpr int FLASH_BAND_STEP[PARALLAX_BAND_COUNT] = {1, 3, 5};
constexpr int SCROLL_BAND_STEP[PARALLAX_BAND_COUNT] = {1, 2, 3};
// The lit window around the player's centre cell: 8 rows above, 6 below,
// 7 columns each side (the bounds are exclusive).
constexpr int LIGHT_ROWS_ABOVE = 9;
constexpr int LIGHT_ROWS_BELOW = 7;
constexpr int LIGHT_COLS_SIDE = 8;
constexpr int LIGHT_MASK_HALF = LIGHT_IMAGE_SIZE / 2;  // 68
constexpr int LIGHT_MASK_RAISE = 4;

int WrapIndex(int index, int size) {
    int r = index % size;
    return r < 0 ? r + size : r;
}

// Advances the shake and returns nothing: the offsets stay in the camera.
void AdvanceShake(Camera& cam) {
    int e = cam.shakeFramesLeft;
    if (e <= 0) return;
    if (cam.shakeDuration > 0) {
        // Single precision, truncated toward zero, as the offsets always were.
        float stepX = cam.shakeAmplitudeX / float(cam.shakeDuration);
        float stepY = cam.shakeAmplitudeY / float(cam.shakeDuration);
        cam.shakeOffsetX = int(stepX * float(e));
        cam.shakeOffsetY = int(stepY * float(e));
    } else {
        // A shake without a duration has no size to scale.
        cam.shakeOffsetX = 0;
        cam.shakeOffsetY = 0;
    }
    if (e % 4 == 0) {
        cam.shakeOffsetX = -cam.shakeOffsetX;
        cam.shakeOffsetY = -cam.shakeOffsetY;
    }
    cam.shakeFramesLeft = e - 1;
}

// True when this frame of the flash is white (the map is then not drawn).
bool AdvanceFlash(Camera& cam) {
    int f = cam.flashFramesLeft;
    if (f <= 0) return false;
    cam.flashFramesLeft = f - 1;
    return cam.flashPeriod > 0 && f % cam.flashPeriod == 0;
}

// The cells of one frame's layer as picture handles, row by row, drawn in one
// grid call.
int32_t s_cellImages[MAP_DRAW_ROWS * MAP_DRAW_COLS];

// The cell of a layer as GetMapCell reads it (0 outside the map), without the
// call: the draw reads every visible cell of every layer each frame.
inline int ReadCell(const TileMap& map, int layer, int col, int row) {
    if (col < 0 || col >= map.width || col >= MAP_COLS || row < 0 || row >= map.height || row >= MAP_ROWS) return 0;
    return map.cells[layer][row][col];
}

inline int32_t TileImage(const int32_t* tiles, int tile) {
    return tile >= 0 && tile < AREA_TILE_COUNT ? tiles[tile] : -1;
}

// Fills s_cellImages with the view of a layer that does not wrap: rows
// firstRow.., columns firstCol.., pictures from `tiles`.
void GatherLayer(const TileMap& map, int layer, int firstCol, int firstRow, const int32_t* tiles) {
    int32_t* out = s_cellImages;
    for (int j = 0; j < MAP_DRAW_ROWS; ++j)
        for (int k = 0; k < MAP_DRAW_COLS; ++k)
            *out++ = TileImage(tiles, ReadCell(map, layer, firstCol + k, firstRow + j));
}

void DrawGathered(const Camera& cam, const TileMap& map, int ox, int oy) {
    BlitImageGrid(cam.screenX - ox, cam.screenY - oy, MAP_DRAW_COLS, MAP_DRAW_ROWS, map.chipWidth, map.chipHeight,
                  s_cellImages, MAP_DRAW_COLS);
}

// The background is the first thing drawn on the cleared screen and moves
// at half speed, so the cells around the view are kept as a strip drawn once
// and copied each frame for as long as the visible cells are the same
// pictures; it is drawn again when the view leaves it or a cell changes.
struct BackgroundStrip {
    bool built;   // images describes the strip last handed to the platform
    bool usable;  // the platform kept it (no half-transparent tile in it)
    int firstCol;
    int32_t images[MAP_DRAW_ROWS][GRID_STRIP_COLUMNS];
};
BackgroundStrip s_strip;

// True when the strip holds the visible cells gathered in s_cellImages.
bool StripHolds(int firstCol) {
    if (!s_strip.built) return false;
    int offset = firstCol - s_strip.firstCol;
    if (offset < 0 || offset > GRID_STRIP_COLUMNS - MAP_DRAW_COLS) return false;
    for (int j = 0; j < MAP_DRAW_ROWS; ++j)
        if (std::memcmp(&s_strip.images[j][offset], s_cellImages + j * MAP_DRAW_COLS,
                        sizeof(int32_t) * MAP_DRAW_COLS) != 0)
            return false;
    return true;
}

// Copies the background from the strip (building it when needed); false
// when it must be drawn cell by cell.
bool CopyBackgroundStrip(const Camera& cam, const TileMap& map, int firstCol, int ox, int oy) {
    if (map.chipWidth != MAP_CHIP_SIZE || map.chipHeight != MAP_CHIP_SIZE) return false;
    if (!StripHolds(firstCol)) {
        s_strip.firstCol = firstCol - (GRID_STRIP_COLUMNS - MAP_DRAW_COLS) / 2;
        for (int j = 0; j < MAP_DRAW_ROWS; ++j)
            for (int k = 0; k < GRID_STRIP_COLUMNS; ++k)
                s_strip.images[j][k] =
                    TileImage(g_areaTiles, ReadCell(map, MAP_LAYER_BACKGROUND, s_strip.firstCol + k, j));
        s_strip.usable =
            BuildGridStrip(GRID_STRIP_COLUMNS, MAP_DRAW_ROWS, &s_strip.images[0][0], GRID_STRIP_COLUMNS) == 0;
        s_strip.built = true;
    }
    if (!s_strip.usable) return false;
    if (CopyGridStrip((firstCol - s_strip.firstCol) * MAP_CHIP_SIZE, 0, cam.screenX - ox, cam.screenY - oy,
                      MAP_DRAW_COLS * MAP_CHIP_SIZE, MAP_DRAW_ROWS * MAP_CHIP_SIZE) == 0)
        return true;
    s_strip.built = false;  // its pictures were released: build it again next time
    return false;
}

void DrawBackground(const Camera& cam, const TileMap& map) {
    int bx = cam.x / 2 + cam.shakeOffsetX / 2;
    int firstCol = bx / map.chipWidth;
    int ox = bx % map.chipWidth;
    int oy = (cam.shakeOffsetY / 2) % map.chipHeight;
    GatherLayer(map, MAP_LAYER_BACKGROUND, firstCol, 0, g_areaTiles);
    if (CopyBackgroundStrip(cam, map, firstCol, ox, oy)) return;
    DrawGathered(cam, map, ox, oy);
}

void StartBandFlash() {
    BandFlash flash;
    flash.band = RollRandom(2);
    flash.mirror = RollRandom(1);
    flash.image = RollRandom(1);
    flash.x = RollRandom(FLASH_X_RANGE);
    flash.y = FLASH_Y;
    flash.framesLeft = FLASH_FRAMES;
    int slot = 0;
    for (int i = 0; i < BAND_FLASH_COUNT; ++i)
        if (g_bandFlashes[i].framesLeft == 0) {
            slot = i;
            break;
        }
    g_bandFlashes[slot] = flash;
}

void DrawBandFlashes(int band) {
    for (BandFlash& flash : g_bandFlashes) {
        if (flash.framesLeft <= 0 || flash.band != band) continue;
        int image = flash.image >= 0 && flash.image < BAND_FLASH_IMAGE_COUNT ? g_bandFlashImages[flash.image] : -1;
        if (flash.mirror == 1)
            BlitImageMirrored(flash.x, flash.y, image, 1);
        else
            BlitImage(flash.x, flash.y, image, 1);
        --flash.framesLeft;
    }
}

void DrawSkyBand(const Camera& cam, const TileMap& map, int band) {
    int px = cam.parallaxOffset[band] + cam.shakeOffsetX;
    int firstCol = px / map.chipWidth;
    int ox = px % map.chipWidth;
    int oy = (cam.shakeOffsetY / 2) % map.chipHeight;
    int firstRow = (cam.shakeOffsetY / 2) / map.chipHeight + SKY_BAND_ROWS * band;
    GatherLayer(map, MAP_LAYER_PARALLAX, firstCol, firstRow, g_areaTiles2);
    DrawGathered(cam, map, ox, oy);
}

void DrawSkyBands(Camera& cam, const TileMap& map) {
    for (int b = 0; b < PARALLAX_BAND_COUNT; ++b) {
        if (g_loadedArea == SKY_AREA_FLASHING) {
            if (RollRandom(FLASH_CHANCE) == 0) StartBandFlash();
            DrawBandFlashes(b);
            cam.parallaxOffset[b] = (cam.parallaxOffset[b] + FLASH_BAND_STEP[b]) % PARALLAX_WRAP;
        } else if (g_loadedArea == SKY_AREA_SCROLLING) {
            cam.parallaxOffset[b] = (cam.parallaxOffset[b] + SCROLL_BAND_STEP[b]) % PARALLAX_WRAP;
        }
        DrawSkyBand(cam, map, b);
    }
}

// Main tiles (darkness outside the light window), then the fog covers over
// the same cells.
void DrawMainAndFog(const Camera& cam, const TileMap& map, bool dark) {
    int mx = cam.x + cam.shakeOffsetX;
    int my = cam.y + cam.shakeOffsetY;
    int firstCol = mx / map.chipWidth;
    int firstRow = my / map.chipHeight;
    int ox = mx % map.chipWidth;
    int oy = my % map.chipHeight;

    int centreRow = (g_player.y + g_player.height / 2) / map.chipHeight;
    int centreCol = (g_player.x + g_player.width / 2) / map.chipWidth;
    int darkImage = GetAreaTileImage(DARK_TILE);

    int wrappedCols[MAP_DRAW_COLS];
    for (int j = 0; j < MAP_DRAW_COLS; ++j) wrappedCols[j] = WrapIndex(firstCol + j, map.width);

    int32_t* out = s_cellImages;
    for (int i = 0; i < MAP_DRAW_ROWS; ++i) {
        int row = firstRow + i;
        int wrappedRow = WrapIndex(row, map.height);
        bool rowLit = row > centreRow - LIGHT_ROWS_ABOVE && row < centreRow + LIGHT_ROWS_BELOW;
        for (int j = 0; j < MAP_DRAW_COLS; ++j) {
            int col = firstCol + j;
            bool lit = rowLit && col > centreCol - LIGHT_COLS_SIDE && col < centreCol + LIGHT_COLS_SIDE;
            int image = darkImage;
            if (!dark || lit) image = TileImage(g_areaTiles, ReadCell(map, MAP_LAYER_MAIN, wrappedCols[j], wrappedRow));
            *out++ = image;
        }
    }
    DrawGathered(cam, map, ox, oy);

    // A cover with alpha 0 (the player's own zone) leaves every pixel as it
    // is, so only the others are drawn.
    int zone = GetBoxZone(g_player.x, g_player.y, g_player.width, g_player.height);
    out = s_cellImages;
    for (int i = 0; i < MAP_DRAW_ROWS; ++i) {
        int wrappedRow = WrapIndex(firstRow + i, map.height);
        for (int j = 0; j < MAP_DRAW_COLS; ++j) {
            int code = ReadCell(map, MAP_LAYER_ATTRIBUTES, wrappedCols[j], wrappedRow);
            *out++ = code > FOG_ZONE_LIMIT && code != zone ? darkImage : -1;
        }
    }
    // Leaves the blending opaque.
    ShadeImageGrid(cam.screenX - ox, cam.screenY - oy, MAP_DRAW_COLS, MAP_DRAW_ROWS, map.chipWidth, map.chipHeight,
                   s_cellImages, MAP_DRAW_COLS, FOG_COVER_ALPHA);
}

void DrawLightMask(const Camera& cam) {
    int pcx = g_player.x + g_player.width / 2;
    int pcy = g_player.y + g_player.height / 2;
    BlitImage(pcx - LIGHT_MASK_HALF + cam.screenX - cam.x - cam.shakeOffsetX,
              pcy - LIGHT_MASK_HALF - LIGHT_MASK_RAISE + cam.screenY - cam.y - cam.shakeOffsetY, g_lightImage, 1);
}

}  // namespace

bool IsAreaDark() {
    if (g_inventory[INV_LIGHT_3F] > 0 || g_inventory[INV_LIGHT] > 0) return false;
    if (g_loadedStage == SKY_STAGE && g_loadedArea == SKY_AREA_FLASHING) return true;
    return g_sceneState != SCENE_ATTRACT && g_progress.stage >= FIRST_DARK_STAGE && g_loadedStage != SKY_STAGE;
}

void ForgetBackgroundStrip() { s_strip = BackgroundStrip{}; }

void DrawAreaMap() {
    Camera& cam = g_camera;
    const TileMap& map = g_areaMap;
    AdvanceShake(cam);
    if (AdvanceFlash(cam)) {
        PaintRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, PackColor(255, 255, 255), 1);
        return;
    }
    // The records always hold a valid header; this only keeps a damaged one
    // from dividing by zero.
    if (map.chipWidth <= 0 || map.chipHeight <= 0 || map.width <= 0 || map.height <= 0) return;

    // The layers are drawn plain; the caller's blending or tint never
    // reaches them.
    SetBlending(BLEND_OPAQUE, 0);
    SetTint(255, 255, 255);
    bool dark = IsAreaDark();
    DrawBackground(cam, map);
    if (g_loadedStage == SKY_STAGE) DrawSkyBands(cam, map);
    DrawMainAndFog(cam, map, dark);
    if (dark) DrawLightMask(cam);
}
