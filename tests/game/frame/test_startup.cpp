// Start-up, the press-key title and the scene loop, driven headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "game/frame/frame.h"
#include "game/frame/sound.h"
#include "game/game_state.h"
#include "headless.h"
#include "platform.h"
#include "test_support.h"

namespace {

class PressKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHeadlessGame();
        StartPlatform();
        LoadSounds();
    }
    void TearDown() override {
        ReleaseAllImages();
        ReleaseAllSounds();
        StopPlatform();
    }
    TempWorkDir dir{true};
};

TEST_F(PressKeyTest, LabelIsHiddenSixteenFramesThenBlinksEveryThirtyTwo) {
    struct Case {
        int closeAt;    // the pump that closes the window
        int lastLayer;  // layer left by the pass before it
    };
    // Pass k (counted from 0) shows the label when k mod 32 is 16..31.
    const Case cases[] = {{2, 0}, {17, 0}, {18, 1}, {33, 1}, {34, 0}, {50, 1}};
    for (const Case& c : cases) {
        ResetHeadlessGame();
        HeadlessCloseWindowAtFrame(c.closeAt);
        SCOPED_TRACE(c.closeAt);
        EXPECT_EQ(RunPressKeyScene(), SCENE_QUIT);
        EXPECT_EQ(g_spriteSlots[SLOT_PRESS_KEY_LABEL].layer, c.lastLayer);
        EXPECT_EQ(g_spriteSlots[SLOT_PRESS_KEY_LABEL].x, 88);
        EXPECT_EQ(g_spriteSlots[SLOT_PRESS_KEY_LABEL].y, 168);
    }
}

TEST_F(PressKeyTest, XOrZInTheFirstFrameGoesToTheTitleMenuWithBgm01) {
    for (int key : {GAME_KEY_X, GAME_KEY_Z}) {
        ResetHeadlessGame();
        LoadSounds();
        SetFrameScript([key](int frame) {
            if (frame == 1) HeadlessSetKey(key, 1);
        });
        EXPECT_EQ(RunPressKeyScene(), SCENE_TITLE_MENU);
        EXPECT_EQ(HeadlessGetFrameCount(), 1);
        ASSERT_EQ(HeadlessSoundStartCount(), 1);
        const HeadlessSoundStart* start = HeadlessGetSoundStart(0);
        EXPECT_EQ(start->clip, g_bgm[BGM_TITLE].handle);
        EXPECT_EQ(start->volume, 150);
        EXPECT_EQ(start->mode, SOUND_PLAY_ONCE);
        HaltSound(g_bgm[BGM_TITLE].handle);
    }
}

TEST_F(PressKeyTest, AKeyHeldFromBeforeDoesNotCount) {
    g_keyHold[GAME_KEY_X] = 5;  // held since the last scene
    HeadlessSetKey(GAME_KEY_X, 1);
    HeadlessCloseWindowAtFrame(40);
    EXPECT_EQ(RunPressKeyScene(), SCENE_QUIT);
}

TEST_F(PressKeyTest, AThousandIdleFramesStartTheAttractParade) {
    EXPECT_EQ(RunPressKeyScene(), SCENE_ATTRACT);
    EXPECT_EQ(HeadlessGetFrameCount(), 1000);
}

class WinMainTest : public ::testing::Test {
protected:
    void SetUp() override { ResetHeadlessGame(); }
};

TEST_F(WinMainTest, StartsInTheDataFolderAndQuitsWhenTheWindowCloses) {
    TempWorkDir play{true};
    HeadlessCloseWindowAtFrame(5);
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(g_sceneState, SCENE_QUIT);
    EXPECT_STREQ(HeadlessGetCaption(), "Vellmarch  ver2.01");
    EXPECT_EQ(HeadlessGetIcon(), 103);
    double sx = 0, sy = 0;
    HeadlessGetWindowScale(&sx, &sy);
    EXPECT_EQ(sx, 2.0);
    EXPECT_EQ(sy, 2.0);
    EXPECT_EQ(HeadlessGetWindowMode(), 1);
    EXPECT_EQ(HeadlessGetVBlankWait(), 1);
    EXPECT_EQ(HeadlessIsStarted(), 0);  // shut down again
    // Closing the title writes no save file.
    EXPECT_FALSE(std::ifstream("save.dat").good());
}

// The files the game cannot run without, as the start-up check lists them.
const std::vector<std::string> REQUIRED_FILES = {
    "grp/system.png",     "grp/monster_data.csv", "mapdata/stage0_0.fmf", "mapdata/stage1.fmf",  "mapdata/stage2.fmf",
    "mapdata/stage3.fmf", "mapdata/stage4.fmf",   "mapdata/stage5.fmf",   "mapdata/stage6.fmf",  "mapdata/stage7.fmf",
    "mapdata/stage8.fmf", "mapdata/stage9.fmf",   "mapdata/stage10.fmf",  "mapdata/stage11.fmf", "mapdata/stage12.fmf",
};

// Without them start-up ends before the platform starts (no window), with
// a non-zero status and one line naming what is missing, the folder it looked
// in and the play command of the README.
TEST_F(WinMainTest, AFolderWithoutTheDataEndsStartUpNamingTheMissingFiles) {
    struct Case {
        const char* name;
        std::vector<std::string> present;
        std::vector<std::string> named;     // must appear in the line
        std::vector<std::string> notNamed;  // must not
    };
    std::vector<std::string> allButStage7 = REQUIRED_FILES;
    allButStage7.erase(allButStage7.begin() + 9);
    const Case cases[] = {
        {"empty folder",
         {},
         {"grp/system.png", "grp/monster_data.csv", "mapdata/stage0_0.fmf", "mapdata/stage1.fmf", "and 11 more"},
         {}},
        {"one overview missing", allButStage7, {"(mapdata/stage7.fmf)"}, {"grp/system.png", "more"}},
        // A folder where a file belongs does not count as the file.
        {"a folder in its place", {"grp/monster_data.csv/x"}, {"grp/monster_data.csv"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHeadlessGame();
        TempWorkDir folder;
        for (const std::string& path : c.present) WriteFileBytes(path, "x", 1);
        HeadlessCloseWindowAtFrame(5);
        testing::internal::CaptureStderr();
        EXPECT_EQ(WinMain(), EXIT_DATA_MISSING);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(HeadlessGetPresentCount(), 0);
        EXPECT_EQ(HeadlessGetFrameCount(), 0);
        EXPECT_EQ(g_sceneState, SCENE_QUIT);
        ASSERT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.rfind("vellmarch: the game data is missing from " + folder.path(), 0), 0u) << err;
        EXPECT_NE(err.find("scripts/play"), std::string::npos) << err;
        EXPECT_NE(err.find("README.md"), std::string::npos) << err;
        for (const std::string& n : c.named) EXPECT_NE(err.find(n), std::string::npos) << n << " in " << err;
        for (const std::string& n : c.notNamed) EXPECT_EQ(err.find(n), std::string::npos) << n << " in " << err;
    }
}

// With every one present, even as files the loaders will find damaged, the
// game starts: damage is named when a file loads, and the game goes on.
TEST_F(WinMainTest, EveryRequiredFilePresentStartsTheGame) {
    TempWorkDir folder;
    for (const std::string& path : REQUIRED_FILES) WriteFileBytes(path, "x", 1);
    HeadlessCloseWindowAtFrame(3);
    testing::internal::CaptureStderr();
    EXPECT_EQ(WinMain(), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(HeadlessGetFrameCount(), 3);
    EXPECT_EQ(err.find("game data is missing"), std::string::npos) << err;
    EXPECT_NE(HeadlessFindDataFault("grp/system.png"), nullptr);
}

TEST_F(WinMainTest, ClosingTheWindowSavesOnlyFromTheScenesWithASavePoint) {
    struct Tap {
        int frame;
        int key;
    };
    struct Case {
        const char* name;
        std::vector<Tap> taps;
        int closeAt;
        int lastScene;  // the scene the window was closed in
        bool saved;
    };
    const Case cases[] = {
        {"title menu", {{1, GAME_KEY_X}}, 6, SCENE_TITLE_MENU, false},
        {"stage map", {{1, GAME_KEY_X}, {3, GAME_KEY_Z}}, 12, SCENE_STAGE_MAP, true},
        {"options", {{1, GAME_KEY_X}, {3, GAME_KEY_DOWN}, {5, GAME_KEY_Z}}, 9, SCENE_OPTIONS, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHeadlessGame();
        TempWorkDir play{true};
        int sceneAtClose = -1;
        const std::vector<Tap> taps = c.taps;
        const int closeAt = c.closeAt;
        SetFrameScript([&sceneAtClose, taps, closeAt](int frame) {
            HeadlessReleaseAllKeys();
            for (const Tap& t : taps) {
                if (t.frame == frame) HeadlessSetKey(t.key, 1);
            }
            if (frame == closeAt) sceneAtClose = g_sceneState;
        });
        HeadlessCloseWindowAtFrame(c.closeAt);
        EXPECT_EQ(WinMain(), 0);
        ReleaseScript();
        EXPECT_EQ(sceneAtClose, c.lastScene);
        EXPECT_EQ(std::ifstream("save.dat").good(), c.saved);
    }
}

TEST_F(WinMainTest, RegularVBlankIsTrustedAfterSixGoodIntervals) {
    struct Case {
        int64_t interval;
        int softwareTiming;
        int presentsBeforeLoop;
    };
    const Case cases[] = {
        {16666, 0, 7},   // the sixth good interval ends the test at once
        {17165, 0, 7},   // 16666 + 499 is still good
        {17166, 1, 31},  // 16666 + 500 is not
        {16167, 0, 7},   // 16666 - 499 is good
        {16166, 1, 31},  // 16666 - 500 is not
        {20000, 1, 31},  // another refresh rate
    };
    for (const Case& c : cases) {
        ResetHeadlessGame();
        TempWorkDir play{true};
        HeadlessSetPresentInterval(c.interval);
        HeadlessCloseWindowAtFrame(1);
        SCOPED_TRACE(c.interval);
        WinMain();
        EXPECT_EQ(g_frameTimer.softwareTiming, c.softwareTiming);
        // The press-key title presents once before its first pump.
        EXPECT_EQ(HeadlessGetPresentCount(), c.presentsBeforeLoop + 1);
    }
}

}  // namespace
