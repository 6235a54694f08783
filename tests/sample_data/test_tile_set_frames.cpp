// Golden frames of the sample data's seven area tile sets: one area of each,
// lit by the light the hero carries, with the monsters that live there. The
// hero is set down at a place of each area where its monsters are in view.
#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "game/hero/items.h"
#include "headless.h"
#include "sample_stage_driver.h"
#include "test_support.h"

namespace {

struct TileSetFrame {
    const char* golden;
    int stage;
    int area;
    int heroCol;  // cell where the hero is set down after the intro
    int heroRow;  // (the row his feet stand on is heroRow + 4)
};

const TileSetFrame FRAMES[] = {
    {"tile_set_1_cave", 6, 3, 58, 30},    {"tile_set_2_old_castle", 6, 2, 24, 30}, {"tile_set_3_ruins", 7, 3, 46, 35},
    {"tile_set_4_volcano", 7, 1, 30, 26}, {"tile_set_5_tower", 7, 2, 10, 25},      {"tile_set_6", 6, 1, 36, 22},
    {"tile_set_7", 9, 1, 26, 24},
};

constexpr int SET_DOWN_FRAME = 330;                 // no tune is loaded, so the intro is long over
constexpr int CAPTURE_FRAME = SET_DOWN_FRAME + 40;  // the camera has caught up

class TileSetFrameTest : public ::testing::TestWithParam<TileSetFrame> {
protected:
    void SetUp() override {
        if (!SampleDataExists()) GTEST_SKIP() << "sample data not generated";
        ResetHeadlessGame();
    }
    TempWorkDir dir{true};
};

// A hero who carries the light and the tier-two pieces, so the dark areas
// show and his gear is the one the frames were drawn with.
void EquipForTheFrames() {
    g_progress.maxLifeBase = 300;
    g_progress.maxLife = 300;
    g_progress.life = 300;
    for (int part = 0; part < EQUIP_PART_COUNT; ++part) g_progress.inventory[EquipSlot(part, EQUIP_TIER_2)] = 1;
    g_progress.inventory[INV_LIGHT] = 1;
    g_tryCount = 1;
}

TEST_P(TileSetFrameTest, GoldenAreaWithItsMonsters) {
    const TileSetFrame f = GetParam();
    std::string diff = "not captured";
    PrepareSampleProgress(f.stage, f.area);
    EquipForTheFrames();
    PlaySampleArea(
        [&](int frame) {
            g_player.invincibility = 60;
            g_player.life = g_player.maxLife;
            if (frame == SET_DOWN_FRAME) {
                g_player.x = f.heroCol * 8;
                g_player.y = f.heroRow * 8;
            }
            if (frame < CAPTURE_FRAME) return true;
            diff = CompareWithGolden(f.golden);
            return false;
        },
        CAPTURE_FRAME + 1);
    EXPECT_EQ(diff, "") << f.golden;
}

INSTANTIATE_TEST_SUITE_P(SampleData, TileSetFrameTest, ::testing::ValuesIn(FRAMES),
                         [](const ::testing::TestParamInfo<TileSetFrame>& info) {
                             return std::string(info.param.golden);
                         });

}  // namespace
