// Drawing the area map, checked on the back screen: background at half
// scroll, wrapping main layer, darkness and the light mask, fog covers, the
// white flash and the stage 12 sky bands.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

#include "fmf_fixture.h"
#include "game/frame/scene.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "game/stage/area_assets.h"
#include "game/stage/area_map_draw.h"
#include "game/stage/camera.h"
#include "game/stage/tile_map.h"
#include "headless.h"
#include "map_picture_fixture.h"
#include "platform.h"
#include "test_support.h"

namespace {

// Tile of a cell in the fixtures: its column names red, its row green, so a
// wrong column or row shows as a wrong colour.
int CellTile(int r, int c) { return 1 + c % 15 + 16 * (r % 8); }

constexpr uint32_t RING_COLOUR = 0xFF0000FFu;  // opaque blue rim of the light mask
constexpr int RING = 4;

// The light mask: a 4-pixel blue rim, transparent inside.
void WriteLightMask() {
    WriteRgbaPng("grp/light.png", 136, 136, [](int x, int y) -> uint32_t {
        bool rim = x < RING || y < RING || x >= 136 - RING || y >= 136 - RING;
        return rim ? RING_COLOUR : 0;
    });
}

class MapDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHeadlessGame();
        ReleaseAllImages();
        WriteNamedTileSet("grp/area_tower.png");
        WriteNamedTileSet("grp/area_doukutu.png");
        WriteLightMask();
        g_inventory = Inventory{};
        g_sceneState = SCENE_STAGE_PLAY;
        g_progress.stage = 1;
        g_player.x = 0;
        g_player.y = 0;
        g_player.width = 24;
        g_player.height = 32;
        ResetCamera(CAMERA_FOLLOW);
        g_camera.flashFramesLeft = 0;
        g_camera.flashPeriod = 0;
    }
    void TearDown() override { ReleaseAllImages(); }

    // Writes, loads and dresses an area: layers given per (layer, row, column).
    void LoadArea(int stage, int area, FmfHeader header, const std::function<int(int, int, int)>& value) {
        char path[64];
        std::snprintf(path, sizeof path, "mapdata/stage%d_%d.fmf", stage, area);
        WriteFmf(path, header, value);
        LoadAreaMap(stage, area);
        LoadAreaAssets(stage, area);
        g_progress.stage = stage;
    }

    void Draw() {
        ClearRenderTarget(nullptr);
        DrawAreaMap();
    }

    TempWorkDir dir_;
};

TEST_F(MapDrawTest, BackgroundScrollsAtHalfSpeedAndNeverVertically) {
    LoadArea(1, 2, {100, 40, 5}, [](int l, int r, int c) { return l == MAP_LAYER_BACKGROUND ? CellTile(r, c) : 0; });
    g_camera.x = 100;  // background x 50: column 6, 2 pixels in
    g_camera.y = 80;
    Draw();
    for (int sy = 0; sy < 240; sy += 3)
        for (int sx = 0; sx < 320; sx += 3) {
            int col = 6 + (sx + 2) / 8;
            int row = sy / 8;
            ASSERT_EQ(TileAtPixel(sx, sy), CellTile(row, col)) << "pixel " << sx << "," << sy;
        }
}

TEST_F(MapDrawTest, BackgroundTakesHalfTheShake) {
    LoadArea(1, 2, {100, 40, 5}, [](int l, int r, int c) { return l == MAP_LAYER_BACKGROUND ? CellTile(r, c) : 0; });
    g_camera.x = 100;
    g_camera.shakeOffsetX = 6;  // a finished shake leaves its offsets
    g_camera.shakeOffsetY = 4;
    Draw();
    for (int sy = 0; sy < 232; sy += 5)
        for (int sx = 0; sx < 320; sx += 5) {
            int col = 6 + (sx + 5) / 8;  // x 50 + 3
            int row = (sy + 2) / 8;      // y offset 2
            ASSERT_EQ(TileAtPixel(sx, sy), CellTile(row, col)) << "pixel " << sx << "," << sy;
        }
}

// The background is copied from a kept strip: long scrolls that leave it,
// a cell changed between frames and pictures released since must all show
// as a cell-by-cell draw would.
TEST_F(MapDrawTest, BackgroundKeepsUpWithLongScrollsChangedCellsAndReleases) {
    LoadArea(1, 2, {800, 40, 5}, [](int l, int r, int c) { return l == MAP_LAYER_BACKGROUND ? CellTile(r, c) : 0; });
    auto expectBackground = [](int cameraX) {
        const int bx = cameraX / 2;
        for (int sy = 0; sy < 240; sy += 7)
            for (int sx = 0; sx < 320; sx += 3) {
                const int col = bx / 8 + (sx + bx % 8) / 8;
                ASSERT_EQ(TileAtPixel(sx, sy), CellTile(sy / 8, col))
                    << "camera x " << cameraX << ", pixel " << sx << "," << sy;
            }
    };
    for (int x : {0, 100, 2000, 2002, 5000, 12000, 11990, 700, 0}) {
        g_camera.x = x;
        Draw();
        expectBackground(x);
    }

    g_camera.x = 100;  // background column 6 at the left edge
    Draw();
    SetMapCell(g_areaMap, MAP_LAYER_BACKGROUND, 6, 0, 200);
    SetMapCell(g_areaMap, MAP_LAYER_BACKGROUND, 7, 1, 0);  // tile 0 is transparent
    Draw();
    EXPECT_EQ(TileAtPixel(0, 0), 200);
    EXPECT_EQ(TileAtPixel(8, 8), -1);
    EXPECT_EQ(TileAtPixel(16, 8), CellTile(1, 8));

    // Pictures released and not loaded again draw nothing.
    ReleaseAllImages();
    Draw();
    int lit = 0;
    for (int i = 0; i < BACK_SCREEN_WIDTH * BACK_SCREEN_HEIGHT; ++i) lit += GetBackScreenPixels()[i] != 0;
    EXPECT_EQ(lit, 0);
}

TEST_F(MapDrawTest, MainLayerFollowsTheCameraAndWrapsAtTheFarEdges) {
    LoadArea(1, 2, {50, 35, 5}, [](int l, int r, int c) { return l == MAP_LAYER_MAIN ? CellTile(r, c) : 0; });
    g_camera.x = 84;  // column 10, 4 pixels in: the 41st column (50) shows at x 316
    g_camera.y = 44;  // row 5, 4 pixels in: the 31st row (35) shows at y 236
    Draw();
    for (int sy = 0; sy < 240; sy += 3)
        for (int sx = 0; sx < 320; sx += 3) {
            int col = (10 + (sx + 4) / 8) % 50;
            int row = (5 + (sy + 4) / 8) % 35;
            ASSERT_EQ(TileAtPixel(sx, sy), CellTile(row, col)) << "pixel " << sx << "," << sy;
        }
    EXPECT_EQ(TileAtPixel(319, 239), CellTile(0, 0));
}

TEST_F(MapDrawTest, MainLayerWrapsNegativeCellsToTheFarEnd) {
    LoadArea(1, 2, {30, 20, 5}, [](int l, int r, int c) { return l == MAP_LAYER_MAIN ? CellTile(r, c) : 0; });
    UpdateCamera(0, 0, 1);  // a map smaller than the view: x and y become -80
    ASSERT_EQ(g_camera.x, -80);
    ASSERT_EQ(g_camera.y, -80);
    Draw();
    EXPECT_EQ(TileAtPixel(0, 0), CellTile(10, 20));
    EXPECT_EQ(TileAtPixel(80, 80), CellTile(0, 0));
    EXPECT_EQ(TileAtPixel(79, 79), CellTile(19, 29));
}

TEST_F(MapDrawTest, MainLayerTakesTheFullShake) {
    LoadArea(1, 2, {50, 35, 5}, [](int l, int r, int c) { return l == MAP_LAYER_MAIN ? CellTile(r, c) : 0; });
    g_camera.x = 80;
    g_camera.y = 40;
    StartCameraShake(16.0f, 16.0f, 16);
    Draw();  // offsets -16, -16
    EXPECT_EQ(TileAtPixel(0, 0), CellTile(3, 8));
    EXPECT_EQ(TileAtPixel(16, 16), CellTile(5, 10));
}

TEST_F(MapDrawTest, CodesOutsideTheTileSetDrawNothing) {
    LoadArea(1, 2, {40, 30, 5}, [](int, int, int) { return 0; });
    SetMapCell(g_areaMap, MAP_LAYER_MAIN, 0, 0, 300);
    SetMapCell(g_areaMap, MAP_LAYER_MAIN, 1, 0, -5);
    SetMapCell(g_areaMap, MAP_LAYER_BACKGROUND, 2, 0, 1000000);
    SetMapCell(g_areaMap, MAP_LAYER_MAIN, 3, 0, 7);
    Draw();
    EXPECT_EQ(GetBackScreenPixels()[0], 0);
    EXPECT_EQ(GetBackScreenPixels()[9], 0);
    EXPECT_EQ(GetBackScreenPixels()[17], 0);
    EXPECT_EQ(TileAtPixel(25, 0), 7);
}

// ---- darkness and the light mask -------------------------------------------------

bool InMaskRim(int x, int y, int left, int top) {
    int mx = x - left, my = y - top;
    if (mx < 0 || my < 0 || mx >= 136 || my >= 136) return false;
    return mx < RING || my < RING || mx >= 136 - RING || my >= 136 - RING;
}

TEST_F(MapDrawTest, DarkAreaShowsOnlyTheLightWindowAndTheMask) {
    LoadArea(6, 3, {60, 40, 5}, [](int l, int r, int c) { return l == MAP_LAYER_MAIN ? CellTile(r, c) : 0; });
    ASSERT_TRUE(IsAreaDark());
    g_player.x = 160;  // centre (172, 136): cell column 21, row 17
    g_player.y = 120;
    Draw();
    const int left = 172 - 68, top = 136 - 72;
    for (int row = 0; row < 30; ++row)
        for (int col = 0; col < 40; ++col) {
            // Any pixel of the cell that the mask's rim does not cover.
            int sx = -1, sy = -1;
            for (int d = 0; d < 64 && sx < 0; ++d)
                if (!InMaskRim(8 * col + d % 8, 8 * row + d / 8, left, top)) {
                    sx = 8 * col + d % 8;
                    sy = 8 * row + d / 8;
                }
            bool lit = row > 17 - 9 && row < 17 + 7 && col > 21 - 8 && col < 21 + 8;
            ASSERT_EQ(TileAtPixel(sx, sy), lit ? CellTile(row, col) : DARK_TILE) << "cell " << col << "," << row;
        }
    // The mask's top-left sits at the player's centre less (68, 72).
    int r, g, b;
    BackScreenRgb(left, top, &r, &g, &b);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(r, 0);
    BackScreenRgb(left + 135, top + 135, &r, &g, &b);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(TileAtPixel(left - 1, top), DARK_TILE);
    EXPECT_EQ(TileAtPixel(left + 136, top + 50), DARK_TILE);  // no mask past its right edge
}

TEST_F(MapDrawTest, DarkAreaFollowsTheCameraAndShake) {
    LoadArea(7, 3, {100, 60, 5}, [](int l, int r, int c) { return l == MAP_LAYER_MAIN ? CellTile(r, c) : 0; });
    g_player.x = 400;  // centre (412, 216): column 51, row 27
    g_player.y = 200;
    g_camera.x = 300;
    g_camera.y = 100;
    g_camera.shakeOffsetX = 2;
    Draw();
    const int left = 412 - 68 - 300 - 2, top = 216 - 72 - 100;
    int r, g, b;
    BackScreenRgb(left, top, &r, &g, &b);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(r, 0);
    // Window edge columns 44 and 58: cell 44 is lit, 43 is dark (row 20 is lit).
    // Cell (col, row) starts at screen (8 col - 302, 8 row - 100); the samples
    // keep clear of the mask's 4-pixel rim (x 42..45 and 174..177, y 44..47
    // and 176..179).
    auto screenX = [](int col, int in = 3) { return col * 8 - 302 + in; };
    auto screenY = [](int row, int in = 3) { return row * 8 - 100 + in; };
    EXPECT_EQ(TileAtPixel(screenX(44), screenY(20)), CellTile(20, 44));
    EXPECT_EQ(TileAtPixel(screenX(43, 6), screenY(20)), DARK_TILE);
    EXPECT_EQ(TileAtPixel(screenX(58), screenY(33)), CellTile(33, 58));
    EXPECT_EQ(TileAtPixel(screenX(59, 1), screenY(33)), DARK_TILE);
    EXPECT_EQ(TileAtPixel(screenX(50), screenY(34, 1)), DARK_TILE);
    EXPECT_EQ(TileAtPixel(screenX(50), screenY(19)), CellTile(19, 50));
    EXPECT_EQ(TileAtPixel(screenX(50), screenY(18, 6)), DARK_TILE);
}

TEST_F(MapDrawTest, LightItemLightsADarkStage) {
    LoadArea(6, 3, {60, 40, 5}, [](int l, int r, int c) { return l == MAP_LAYER_MAIN ? CellTile(r, c) : 0; });
    g_inventory[INV_LIGHT] = 1;
    g_player.x = 160;
    g_player.y = 120;
    Draw();
    for (int sy = 0; sy < 240; sy += 4)
        for (int sx = 0; sx < 320; sx += 4)
            ASSERT_EQ(TileAtPixel(sx, sy), CellTile(sy / 8, sx / 8)) << sx << "," << sy;  // no mask either
}

struct DarkCase {
    const char* name;
    int loadedStage;
    int loadedArea;
    int progressStage;
    int scene;
    int lightSlot;  // -1: no light item
    bool dark;
};

std::ostream& operator<<(std::ostream& out, const DarkCase& c) { return out << c.name; }

class DarkAreaTest : public ::testing::TestWithParam<DarkCase> {};

TEST_P(DarkAreaTest, Rule) {
    const DarkCase& d = GetParam();
    g_loadedStage = d.loadedStage;
    g_loadedArea = d.loadedArea;
    g_progress.stage = d.progressStage;
    g_sceneState = d.scene;
    g_inventory = Inventory{};
    if (d.lightSlot >= 0) g_inventory[d.lightSlot] = 1;
    EXPECT_EQ(IsAreaDark(), d.dark);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, DarkAreaTest,
    ::testing::Values(DarkCase{"stage5", 5, 3, 5, SCENE_STAGE_PLAY, -1, false},
                      DarkCase{"stage6", 6, 3, 6, SCENE_STAGE_PLAY, -1, true},
                      DarkCase{"stage11Boss", 11, 15, 11, SCENE_STAGE_PLAY, -1, true},
                      DarkCase{"stage6WithLight", 6, 3, 6, SCENE_STAGE_PLAY, INV_LIGHT, false},
                      DarkCase{"stage6WithThreeAreaLight", 6, 3, 6, SCENE_STAGE_PLAY, INV_LIGHT_3F, false},
                      DarkCase{"stage12Area14", 12, 14, 12, SCENE_STAGE_PLAY, -1, false},
                      DarkCase{"stage12Area15", 12, 15, 12, SCENE_STAGE_PLAY, -1, true},
                      DarkCase{"stage12Area15WithLight", 12, 15, 12, SCENE_STAGE_PLAY, INV_LIGHT, false},
                      DarkCase{"attractParadeLit", 1, 0, 8, SCENE_ATTRACT, -1, false},
                      DarkCase{"fallbackMapOfStage7", 7, 4, 7, SCENE_STAGE_PLAY, -1, true}),
    [](const ::testing::TestParamInfo<DarkCase>& info) { return std::string(info.param.name); });

// ---- fog zones ------------------------------------------------------------------------

class FogTest : public MapDrawTest {
protected:
    void SetUp() override {
        MapDrawTest::SetUp();
        // Rows 0..9: fog zone 20 in columns 0..9, fog zone 21 in 10..19,
        // ordinary zone 16 in 20..29. Main tile 5 everywhere.
        LoadArea(1, 4, {40, 30, 5}, [](int l, int r, int c) {
            if (l == MAP_LAYER_MAIN) return 5;
            if (l != MAP_LAYER_ATTRIBUTES || r >= 10) return 0;
            return c < 10 ? 20 : c < 20 ? 21 : c < 30 ? 16 : 0;
        });
    }
    // What a cell shows: 0 plain tile 5, 1 covered at alpha 180.
    int Cover(int col, int row) {
        uint16_t p = GetBackScreenPixels()[(8 * row + 3) * 320 + 8 * col + 3];
        if (p == plain_) return 0;
        if (p == covered_) return 1;
        return -1;
    }
    void MeasureColours() {
        int r, g, b, dr, dg, db;
        TileColour(5, &r, &g, &b);
        TileColour(DARK_TILE, &dr, &dg, &db);
        auto store = [](int r8, int g8, int b8) { return uint16_t((r8 >> 3) << 11 | (g8 >> 2) << 5 | (b8 >> 3)); };
        plain_ = store(r, g, b);
        // The destination as the back screen holds it, expanded by bit replication.
        int r5 = r >> 3, g6 = g >> 2, b5 = b >> 3;
        int er = r5 << 3 | r5 >> 2, eg = g6 << 2 | g6 >> 4, eb = b5 << 3 | b5 >> 2;
        covered_ = store(er + (dr - er) * 180 / 255, eg + (dg - eg) * 180 / 255, eb + (db - eb) * 180 / 255);
    }
    uint16_t plain_ = 0;
    uint16_t covered_ = 0;
};

TEST_F(FogTest, OwnFogZoneIsClearOthersAreCovered) {
    MeasureColours();
    g_player.x = 16;  // columns 2 and 4 at row 4: zone 20
    g_player.y = 16;
    Draw();
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 40; ++col) {
            bool fog21 = row < 10 && col >= 10 && col < 20;
            ASSERT_EQ(Cover(col, row), fog21 ? 1 : 0) << col << "," << row;
        }
}

TEST_F(FogTest, StraddlingTwoZonesCoversEveryFogZone) {
    MeasureColours();
    g_player.x = 72;  // columns 9 (zone 20) and 11 (zone 21): zone 0
    g_player.y = 16;
    Draw();
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 40; ++col) {
            bool fog = row < 10 && col < 20;
            ASSERT_EQ(Cover(col, row), fog ? 1 : 0) << col << "," << row;
        }
}

TEST_F(FogTest, CoversLeaveBlendingOpaque) {
    g_player.x = 100;
    g_player.y = 16;
    Draw();
    // A picture drawn after the map is drawn plainly again.
    BlitImage(0, 200, g_areaTiles[9], 1);
    EXPECT_EQ(TileAtPixel(3, 203), 9);
}

// ---- the white flash ----------------------------------------------------------------------

bool ScreenIsWhite() {
    const uint16_t* p = GetBackScreenPixels();
    for (int i = 0; i < 320 * 240; ++i)
        if (p[i] != 0xFFFF) return false;
    return true;
}

struct FlashCase {
    int frames;
    int period;
    int whiteFrames;
};

std::ostream& operator<<(std::ostream& out, const FlashCase& c) {
    return out << c.frames << " frames, period " << c.period;
}

class FlashTest : public MapDrawTest, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(FlashTest, WhiteOnMultiplesOfThePeriodOnly) {
    LoadArea(1, 2, {40, 30, 5}, [](int l, int r, int c) { return l == MAP_LAYER_MAIN ? CellTile(r, c) : 0; });
    const FlashCase& f = GetParam();
    StartCameraFlash(f.frames, f.period);
    int white = 0;
    for (int frame = 0; frame < f.frames + 3; ++frame) {
        int left = g_camera.flashFramesLeft;
        Draw();
        bool expectWhite = left > 0 && left % f.period == 0;
        ASSERT_EQ(ScreenIsWhite(), expectWhite) << "frame " << frame;
        if (!expectWhite) {
            ASSERT_EQ(TileAtPixel(100, 100), CellTile(12, 12));
        }
        white += expectWhite;
    }
    EXPECT_EQ(white, f.whiteFrames);
    EXPECT_EQ(g_camera.flashFramesLeft, 0);
}

INSTANTIATE_TEST_SUITE_P(Flashes, FlashTest,
                         ::testing::Values(FlashCase{8, 4, 2}, FlashCase{50, 4, 12}, FlashCase{1, 1, 1}));

TEST_F(MapDrawTest, FlashOfEightShowsWhiteOnItsFirstAndFifthFrames) {
    LoadArea(1, 2, {40, 30, 5}, [](int l, int r, int c) { return l == MAP_LAYER_MAIN ? CellTile(r, c) : 0; });
    StartCameraFlash(8, 4);
    bool white[8];
    for (bool& w : white) {
        Draw();
        w = ScreenIsWhite();
    }
    const bool expected[8] = {true, false, false, false, true, false, false, false};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(white[i], expected[i]) << i;
}

TEST_F(MapDrawTest, FlashWithoutPeriodCountsDownWithoutDividingByZero) {
    LoadArea(1, 2, {40, 30, 5}, [](int l, int r, int c) { return l == MAP_LAYER_MAIN ? CellTile(r, c) : 0; });
    StartCameraFlash(3, 0);
    Draw();
    EXPECT_FALSE(ScreenIsWhite());
    EXPECT_EQ(g_camera.flashFramesLeft, 2);
}

// ---- stage 12 sky bands -----------------------------------------------------------------

class SkyBandTest : public MapDrawTest {
protected:
    void SetUp() override {
        MapDrawTest::SetUp();
        WriteNamedTileSet("grp/area_quenna2.png");
        WriteNamedTileSet("grp/area_zorvek2.png");
        // Flash pictures: image 0 red, image 1 green, 40 x 160 each.
        WriteRgbaPng("grp/area_zorvek_obj.png", 80, 160,
                     [](int x, int) -> uint32_t { return x < 40 ? 0xFFFF0000u : 0xFF00FF00u; });
    }
    // Band 0 (rows 0..31) shows its columns; band 2 has one tile at row 60,
    // column 3; the rest of the band layer, background and main are empty.
    static int SkyCell(int l, int r, int c) {
        if (l != MAP_LAYER_PARALLAX) return 0;
        if (r < 30) return CellTile(r, c);
        if (r == 60 && c == 3) return 2 + 16 * 9;
        return 0;
    }
};

TEST_F(SkyBandTest, AreaOneBandsScrollAtOneTwoAndThreePixels) {
    LoadArea(12, 1, {200, 100, 5}, SkyCell);
    Draw();
    EXPECT_EQ(g_camera.parallaxOffset[0], 1);
    EXPECT_EQ(g_camera.parallaxOffset[1], 2);
    EXPECT_EQ(g_camera.parallaxOffset[2], 3);
    // Band 0 one pixel in; band 2's tile at column 3 three pixels in.
    EXPECT_EQ(TileAtPixel(6, 0), CellTile(0, 0));
    EXPECT_EQ(TileAtPixel(7, 0), CellTile(0, 1));
    EXPECT_EQ(TileAtPixel(20, 9), CellTile(1, 2));
    EXPECT_EQ(TileAtPixel(21, 2), 2 + 16 * 9);
    EXPECT_EQ(TileAtPixel(28, 7), 2 + 16 * 9);
    EXPECT_EQ(TileAtPixel(29, 7), CellTile(0, 3));
    for (int frame = 1; frame < 700; ++frame) Draw();
    EXPECT_EQ(g_camera.parallaxOffset[0], 700 % 640);
    EXPECT_EQ(g_camera.parallaxOffset[1], 1400 % 640);
    EXPECT_EQ(g_camera.parallaxOffset[2], 2100 % 640);
}

TEST_F(SkyBandTest, OtherStageTwelveAreasKeepTheirBandsStill) {
    LoadArea(12, 7, {200, 100, 5}, SkyCell);
    g_camera.parallaxOffset[1] = 9;
    for (int frame = 0; frame < 5; ++frame) Draw();
    EXPECT_EQ(g_camera.parallaxOffset[0], 0);
    EXPECT_EQ(g_camera.parallaxOffset[1], 9);
    EXPECT_EQ(g_camera.parallaxOffset[2], 0);
}

TEST_F(SkyBandTest, AreaFifteenFlashesLightOnItsBands) {
    LoadArea(12, 15, {200, 100, 5}, [](int, int, int) { return 0; });
    g_inventory[INV_LIGHT] = 1;  // lit, so nothing covers the flashes
    int flashesSeen = 0;
    for (int frame = 0; frame < 400; ++frame) {
        BandFlash before[BAND_FLASH_COUNT];
        std::copy(std::begin(g_bandFlashes), std::end(g_bandFlashes), before);
        Draw();
        for (int i = 0; i < BAND_FLASH_COUNT; ++i) {
            const BandFlash& f = g_bandFlashes[i];
            ASSERT_LE(f.framesLeft, 3);
            ASSERT_GE(f.framesLeft, 0);
            bool drawn = f.framesLeft < 3 && (f.framesLeft < before[i].framesLeft || before[i].framesLeft == 0);
            if (!drawn || (f.framesLeft == before[i].framesLeft)) continue;
            ASSERT_EQ(f.y, 16);
            ASSERT_GE(f.x, 0);
            ASSERT_LE(f.x, 280);
            int r, g, b;
            BackScreenRgb(f.x + 20, 16 + 80, &r, &g, &b);
            bool red = r == 255 && g == 0, green = r == 0 && g == 255;
            EXPECT_TRUE(red || green) << "flash " << i << " frame " << frame;
            ++flashesSeen;
        }
    }
    EXPECT_GT(flashesSeen, 5);  // about 3 starts in 51 frames
    EXPECT_EQ(g_camera.parallaxOffset[0], 400 % 640);
    EXPECT_EQ(g_camera.parallaxOffset[1], 1200 % 640);
    EXPECT_EQ(g_camera.parallaxOffset[2], 2000 % 640);
}

// A flash rolls its band, mirror, image and x in that order, right after the
// chance roll that starts it; the seed is chosen so that swapping any two of
// those rolls gives a different record.
TEST_F(SkyBandTest, FlashRollsBandMirrorImageAndXInThatOrder) {
    LoadArea(12, 15, {200, 100, 5}, [](int, int, int) { return 0; });
    uint32_t seed = 0;
    int band = -1, mirror = -1, image = -1, x = -1;
    for (uint32_t s = 1; s < 200000 && seed == 0; ++s) {
        SeedRandom(s);
        if (RollRandom(50) != 0) continue;
        band = RollRandom(2);
        mirror = RollRandom(1);
        image = RollRandom(1);
        x = RollRandom(280);
        if (band == 2 && mirror != image && x > 2) seed = s;
    }
    ASSERT_NE(seed, 0u);
    for (BandFlash& f : g_bandFlashes) f = BandFlash{};
    SeedRandom(seed);
    Draw();
    const BandFlash& f = g_bandFlashes[0];
    EXPECT_EQ(f.band, band);
    EXPECT_EQ(f.mirror, mirror);
    EXPECT_EQ(f.image, image);
    EXPECT_EQ(f.x, x);
    EXPECT_EQ(f.y, 16);
    EXPECT_EQ(f.framesLeft, 2) << "started on band 0's turn, drawn once on its own band's turn";
}

TEST_F(SkyBandTest, BandsAreDrawnOnlyOnStageTwelve) {
    LoadArea(11, 1, {200, 100, 5}, SkyCell);
    Draw();
    EXPECT_EQ(g_camera.parallaxOffset[0], 0);
    EXPECT_EQ(TileAtPixel(6, 0), -1);
}

}  // namespace
