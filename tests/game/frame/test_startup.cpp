// Start-up, the press-key title and the scene loop, driven headless.
#include <gtest/gtest.h>

#include <fstream>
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

TEST_F(WinMainTest, StartsWithNoDataAtAllAndQuitsWhenTheWindowCloses) {
    TempWorkDir empty;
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
        TempWorkDir empty;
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
        TempWorkDir empty;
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
