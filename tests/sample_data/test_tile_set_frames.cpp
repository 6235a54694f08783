// Golden frames of the sample data's seven area tile sets: one area of each,
// lit by the light the hero carries, with the monsters that live there. The
// hero is set down at a place of each area where its monsters are in view.
#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "sample_area_driver.h"

namespace {

struct TileSetFrame {
    const char* golden;
    int stage;
    int area;
    int heroCol;  // cell where the hero is set down after the intro
    int heroRow;  // (the row his feet stand on is heroRow + 4)
};

const TileSetFrame FRAMES[] = {
    {"tile_set_1_cave", 6, 3, 58, 30},
    {"tile_set_2_old_castle", 6, 2, 24, 30},
    {"tile_set_3_ruins", 7, 3, 46, 35},
    {"tile_set_4_volcano", 7, 1, 30, 26},
    {"tile_set_5_tower", 7, 2, 10, 25},
    {"tile_set_6", 6, 1, 36, 22},
    {"tile_set_7", 9, 1, 26, 24},
};

constexpr int SET_DOWN_FRAME = SAMPLE_INTRO_FRAMES;
constexpr int CAPTURE_FRAME = SET_DOWN_FRAME + 40;  // the camera has caught up

class TileSetFrameTest : public ::testing::TestWithParam<TileSetFrame> {
protected:
    void SetUp() override {
        if (!SampleDataExists()) GTEST_SKIP() << "sample data not generated";
        ResetHeadlessGame();
    }
    TempWorkDir dir{true};
};

TEST_P(TileSetFrameTest, GoldenAreaWithItsMonsters) {
    const TileSetFrame f = GetParam();
    std::string diff = "not captured";
    PlaySampleArea(f.stage, f.area, CAPTURE_FRAME + 1, [&](int frame) {
        ShieldHero();
        if (frame == SET_DOWN_FRAME) {
            g_player.x = f.heroCol * 8;
            g_player.y = f.heroRow * 8;
        }
        if (frame == CAPTURE_FRAME) diff = CompareWithGolden(f.golden);
    });
    EXPECT_EQ(diff, "") << f.golden;
}

INSTANTIATE_TEST_SUITE_P(SampleData, TileSetFrameTest, ::testing::ValuesIn(FRAMES),
                         [](const ::testing::TestParamInfo<TileSetFrame>& info) {
                             return std::string(info.param.golden);
                         });

}  // namespace
