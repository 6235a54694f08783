// The whole program on the sample data, driven headless from a key script:
// WinMain from the press-key title onward, with frames compared against the
// golden pictures in tests/golden.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game_state.h"
#include "headless.h"
#include "platform.h"
#include "test_support.h"

namespace {

struct Step {
    int frame;                // from this pump on...
    std::vector<int> keys;    // ...exactly these keys are held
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

}  // namespace
