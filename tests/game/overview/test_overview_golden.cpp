// Sample overviews as the player first sees them on arriving at a stage:
// every path ends at the foot of its area's icon.
#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "headless.h"
#include "platform.h"
#include "test_support.h"

namespace {

// The same frame drives both the golden comparison in the frame script and the headless window
// close, so the scene quits right after the capture. Moving this number moves both.
constexpr int CAPTURE_FRAME = 20;  // the life gauge is still filling; nothing else moves

struct OverviewCase {
    const char* golden;
    int stage;
};

void PrintTo(const OverviewCase& c, std::ostream* os) { *os << c.golden; }

class OverviewGolden : public ::testing::TestWithParam<OverviewCase> {};

TEST_P(OverviewGolden, PathsEndAtTheirIcons) {
    if (!SampleDataExists()) GTEST_SKIP() << "no sample data";
    const OverviewCase& c = GetParam();
    ResetHeadlessGame();
    TempWorkDir dir(true);
    LoadSounds();
    g_sceneState = SCENE_STAGE_MAP;
    g_progress = Progress{};
    g_progress.maxLifeBase = 200;
    g_progress.maxLife = 200;
    g_progress.stage = c.stage;
    g_progress.highestStage = c.stage;
    g_progress.area = 0;
    // Marks the base tier of every equipment part as owned, so each golden is taken with the same
    // fixed inventory.
    for (int part = 0; part < EQUIP_PART_COUNT; ++part) g_progress.inventory[EquipSlot(part, EQUIP_TIER_BASE)] = 1;
    g_tryCount = 3;
    g_optionMapItems = 0;
    g_escapedArea = 0;
    // Starts non-empty so the final check fails if the script never reaches CAPTURE_FRAME; only
    // CompareWithGolden can make it empty.
    std::string diff = "not captured";
    SetFrameScript([&](int frame) {
        if (frame == CAPTURE_FRAME) diff = CompareWithGolden(c.golden);
    });
    HeadlessCloseWindowAtFrame(CAPTURE_FRAME);
    // The window close at CAPTURE_FRAME is what ends the scene, so SCENE_QUIT is the only expected
    // result.
    EXPECT_EQ(RunStageMapScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life, &g_progress.stage,
                               &g_progress.area, &g_progress.inventory),
              SCENE_QUIT);
    ReleaseScript();
    EXPECT_EQ(diff, "");
}

// Each case's golden name doubles as the test name, so a failing stage shows up under its
// picture's name.
INSTANTIATE_TEST_SUITE_P(Stages, OverviewGolden,
                         ::testing::Values(OverviewCase{"overview_stage6", 6}, OverviewCase{"overview_stage12", 12}),
                         [](const ::testing::TestParamInfo<OverviewCase>& info) {
                             return std::string(info.param.golden);
                         });

}  // namespace
