// The whole program on the sample data, driven headless from a key script:
// WinMain from the press-key title onward, with frames compared against the
// golden pictures in tests/golden.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/frame/save_file.h"
#include "game/game_state.h"
#include "headless.h"
#include "platform.h"
#include "test_support.h"

namespace {

struct Step {
    int frame;              // from this pump on...
    std::vector<int> keys;  // ...exactly these keys are held
};

struct Capture {
    int frame;
    const char* golden;
};

struct ScriptRun {
    std::vector<Step> steps;
    std::vector<Capture> captures;
    int closeAt;
    std::map<int, int> scenes;  // scene state seen at a pump
};

// Runs WinMain with the script; returns the golden mismatches found.
std::vector<std::string> PlayScript(ScriptRun& run) {
    std::vector<std::string> failures;
    size_t next = 0;
    SetFrameScript([&](int frame) {
        while (next < run.steps.size() && run.steps[next].frame <= frame) {
            HeadlessReleaseAllKeys();
            for (int k : run.steps[next].keys) HeadlessSetKey(k, 1);
            ++next;
        }
        run.scenes[frame] = g_sceneState;
        for (const Capture& c : run.captures) {
            if (c.frame != frame) continue;
            const std::string diff = CompareWithGolden(c.golden);
            if (!diff.empty()) failures.push_back(std::string(c.golden) + ": " + diff);
        }
    });
    HeadlessCloseWindowAtFrame(run.closeAt);
    WinMain();
    ReleaseScript();
    return failures;
}

class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SampleDataExists()) GTEST_SKIP() << "sample data not generated";
        ResetHeadlessGame();
    }
    TempWorkDir dir{true};
};

TEST_F(EndToEndTest, GoldenPressKeyTitleAndTitleMenu) {
    ScriptRun run;
    run.steps = {{1, {}}, {40, {GAME_KEY_X}}, {41, {}}};
    run.captures = {{30, "press_key_title"}, {80, "title_menu_from_title"}};
    run.closeAt = 90;
    for (const std::string& f : PlayScript(run)) ADD_FAILURE() << f;
    EXPECT_EQ(run.scenes[39], SCENE_PRESS_KEY);
    EXPECT_EQ(run.scenes[60], SCENE_TITLE_MENU);
    EXPECT_EQ(g_sceneState, SCENE_QUIT);
}

// New game, the stage 1 overview, into area 1, walk, jump, pause, leave the
// area and come back to the overview.
TEST_F(EndToEndTest, GoldenNewGameIntoAnAreaAndBackToTheOverview) {
    ScriptRun run;
    run.steps = {
        {1, {}},
        {40, {GAME_KEY_X}},
        {41, {}},  // press-key title
        {100, {GAME_KEY_X}},
        {101, {}},  // NEW GAME
        {200, {GAME_KEY_RIGHT}},
        {201, {}},  // walk to the first junction
        {400, {GAME_KEY_UP}},
        {401, {}},  // up to area 1: entering it
        {900, {GAME_KEY_RIGHT}},
        {960, {}},  // walk
        {980, {GAME_KEY_UP}},
        {1000, {}},  // jump
        {1020, {GAME_KEY_LEFT}},
        {1040, {}},
        {1100, {GAME_KEY_ESC}},
        {1101, {}},  // pause
        {1150, {GAME_KEY_DOWN}},
        {1151, {}},
        {1160, {GAME_KEY_DOWN}},
        {1161, {}},
        {1170, {GAME_KEY_X}},
        {1171, {}},  // leave the area
    };
    run.captures = {{300, "e2e_stage_map"},
                    {560, "e2e_area_title_card"},
                    {990, "e2e_area_play"},
                    {1130, "e2e_pause_menu"},
                    {1250, "e2e_stage_map_after_escape"}};
    run.closeAt = 1260;
    for (const std::string& f : PlayScript(run)) ADD_FAILURE() << f;
    EXPECT_EQ(run.scenes[150], SCENE_STAGE_MAP);
    EXPECT_EQ(run.scenes[600], SCENE_STAGE_PLAY);
    EXPECT_EQ(run.scenes[1250], SCENE_STAGE_MAP);
    EXPECT_EQ(g_progress.stage, 1);
    EXPECT_EQ(g_tryCount, 2);  // leaving an area counts as another try
    // Quitting from the overview wrote the save file.
    EXPECT_TRUE(std::ifstream("save.dat").good());
}

// After the game was finished once, the title menu offers the item-select
// start: two pieces chosen, then START begins stage 1 with them.
TEST_F(EndToEndTest, GoldenItemSelectStart) {
    g_gameCleared = 1;
    ApplyNewGameDefaults(0);
    WriteSave();  // the finished game, as the next start reads it
    g_gameCleared = 0;

    ScriptRun run;
    run.steps = {
        {1, {}},
        {40, {GAME_KEY_X}},
        {41, {}},  // press-key title
        {100, {GAME_KEY_DOWN}},
        {101, {}},  // NEW GAME to the item-select row
        {120, {GAME_KEY_X}},
        {121, {}},
        {200, {GAME_KEY_X}},
        {201, {}},  // the first piece on
        {210, {GAME_KEY_RIGHT}},
        {211, {}},
        {220, {GAME_KEY_X}},
        {221, {}},  // the second piece on
        {230, {GAME_KEY_LEFT}},
        {231, {}},
        {240, {GAME_KEY_LEFT}},
        {241, {}},  // before the first piece: START
        {300, {GAME_KEY_X}},
        {301, {}},
    };
    run.captures = {{250, "e2e_item_select"}};
    run.closeAt = 400;
    for (const std::string& f : PlayScript(run)) ADD_FAILURE() << f;
    EXPECT_EQ(run.scenes[110], SCENE_TITLE_MENU);
    EXPECT_EQ(run.scenes[250], SCENE_ITEM_SELECT);
    EXPECT_EQ(run.scenes[390], SCENE_STAGE_MAP);
    EXPECT_EQ(g_itemSelectMode, 1);
    EXPECT_EQ(g_progress.stage, 1);
    EXPECT_EQ(g_gameCleared, 1);
}

}  // namespace
