// Drawing the area map: one pass per frame, before the sprite list.
#include "game/stage/area_map_draw.h"

#include "game/stage/area_assets.h"
#include "game/stage/camera.h"
#include "game/hero/items.h"
#include "platform.h"
#include "game/hero/player.h"
#include "game/frame/scene.h"
#include "game/stage/tile_map.h"

namespace {

constexpr int SKY_STAGE = 12;
constexpr int FLASH_CHANCE = 50;       // RollRandom(50) == 0: 1 in 51 per band per frame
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

void DrawBackground(const Camera& cam, const TileMap& map) {
    int bx = cam.x / 2 + cam.shakeOffsetX / 2;
    int firstCol = bx / map.chipWidth;
    int ox = bx % map.chipWidth;
    int oy = (cam.shakeOffsetY / 2) % map.chipHeight;
    for (int j = 0; j < MAP_DRAW_ROWS; ++j)
        for (int k = 0; k < MAP_DRAW_COLS; ++k) {
            int tile = GetMapCell(map, MAP_LAYER_BACKGROUND, firstCol + k, j);
            BlitImage(k * map.chipWidth + cam.screenX - ox, j * map.chipHeight + cam.screenY - oy,
                      GetAreaTileImage(tile), 1);
        }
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
        int image = flash.image >= 0 && flash.image < BAND_FLASH_IMAGE_COUNT
                        ? g_bandFlashImages[flash.image]
                        : -1;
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
    for (int j = 0; j < MAP_DRAW_ROWS; ++j)
        for (int k = 0; k < MAP_DRAW_COLS; ++k) {
            int tile = GetMapCell(map, MAP_LAYER_PARALLAX, firstCol + k, firstRow + j);
            BlitImage(k * map.chipWidth + cam.screenX - ox, j * map.chipHeight + cam.screenY - oy,
                      GetAreaTile2Image(tile), 1);
        }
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

    for (int i = 0; i < MAP_DRAW_ROWS; ++i) {
        int row = firstRow + i;
        int wrappedRow = WrapIndex(row, map.height);
        bool rowLit = row > centreRow - LIGHT_ROWS_ABOVE && row < centreRow + LIGHT_ROWS_BELOW;
        for (int j = 0; j < MAP_DRAW_COLS; ++j) {
            int col = firstCol + j;
            bool lit = rowLit && col > centreCol - LIGHT_COLS_SIDE && col < centreCol + LIGHT_COLS_SIDE;
            int image = darkImage;
            if (!dark || lit)
                image = GetAreaTileImage(
                    GetMapCell(map, MAP_LAYER_MAIN, WrapIndex(col, map.width), wrappedRow));
            BlitImage(j * map.chipWidth + cam.screenX - ox, i * map.chipHeight + cam.screenY - oy,
                      image, 1);
        }
    }

    int zone = GetBoxZone(g_player.x, g_player.y, g_player.width, g_player.height);
    for (int i = 0; i < MAP_DRAW_ROWS; ++i) {
        int wrappedRow = WrapIndex(firstRow + i, map.height);
        for (int j = 0; j < MAP_DRAW_COLS; ++j) {
            int code = GetMapCell(map, MAP_LAYER_ATTRIBUTES, WrapIndex(firstCol + j, map.width),
                                  wrappedRow);
            if (code <= FOG_ZONE_LIMIT) continue;
            SetBlending(BLEND_ALPHA, code == zone ? 0 : FOG_COVER_ALPHA);
            BlitImage(j * map.chipWidth + cam.screenX - ox, i * map.chipHeight + cam.screenY - oy,
                      darkImage, 1);
        }
    }
    SetBlending(BLEND_OPAQUE, 0);
}

void DrawLightMask(const Camera& cam) {
    int pcx = g_player.x + g_player.width / 2;
    int pcy = g_player.y + g_player.height / 2;
    BlitImage(pcx - LIGHT_MASK_HALF + cam.screenX - cam.x - cam.shakeOffsetX,
              pcy - LIGHT_MASK_HALF - LIGHT_MASK_RAISE + cam.screenY - cam.y - cam.shakeOffsetY,
              g_lightImage, 1);
}

}  // namespace

bool IsAreaDark() {
    if (g_inventory[INV_LIGHT_3F] > 0 || g_inventory[INV_LIGHT] > 0) return false;
    if (g_loadedStage == SKY_STAGE && g_loadedArea == SKY_AREA_FLASHING) return true;
    return g_sceneState != SCENE_ATTRACT && g_progress.stage >= FIRST_DARK_STAGE &&
           g_loadedStage != SKY_STAGE;
}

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

    bool dark = IsAreaDark();
    DrawBackground(cam, map);
    if (g_loadedStage == SKY_STAGE) DrawSkyBands(cam, map);
    DrawMainAndFog(cam, map, dark);
    if (dark) DrawLightMask(cam);
}
