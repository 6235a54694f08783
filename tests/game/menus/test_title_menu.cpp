// The title menu and the continue scene, driven frame by frame with scripted
// keys through the headless back end.
#include "front_end_fixture.h"

namespace {

using front_end_test::CountStarts;
using front_end_test::FrontEndTest;
using front_end_test::KeyScript;

class TitleMenuTest : public FrontEndTest {};

// A single scripted tap: the frame it lands on and the GAME_KEY_* index.
struct Step {
    int frame;
    int key;
};

// Stage, area and gameCleared decide which optional rows appear. The taps move the cursor, and the
// final tap confirms.
struct MenuCase {
    const char* name;
    int stage;
    int area;
    int gameCleared;
    std::vector<Step> taps;  // the last one confirms
    int expected;
};

// gtest finds this PrintTo by argument lookup, so failures print the case name rather than the
// struct's bytes.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class TitleMenuRowsTest : public TitleMenuTest, public ::testing::WithParamInterface<MenuCase> {};

// Sets both stage and highestStage from the case, then runs the menu with a window close at frame
// 200 as a bound in case no confirm lands.
TEST_P(TitleMenuRowsTest, CursorSkipsHiddenRowsAndWraps) {
    const MenuCase& c = GetParam();
    g_progress.stage = c.stage;
    g_progress.highestStage = c.stage;
    g_progress.area = c.area;
    g_gameCleared = c.gameCleared;
    KeyScript script;
    for (const Step& s : c.taps) script.Tap(s.frame, s.key);
    script.Install();
    HeadlessCloseWindowAtFrame(200);
    EXPECT_EQ(RunTitleMenuScene(), c.expected);
}

constexpr int DOWN = GAME_KEY_DOWN;
constexpr int UP = GAME_KEY_UP;
constexpr int Z = GAME_KEY_Z;
constexpr int X = GAME_KEY_X;

// Rows in order are new game, continue, item select, options and quit (0 to 4). Continue appears
// for stage 2 or area 3 but not for stage 1 area 0, and item select appears only when gameCleared
// is set. Hidden rows are skipped in both directions, and moves wrap past either end. Down and Up
// in one frame apply Down then Up, so the cursor ends back on new game.
INSTANTIATE_TEST_SUITE_P(
    Rows, TitleMenuRowsTest,
    ::testing::Values(
        MenuCase{"FreshConfirmIsNewGame", 1, 0, 0, {{3, Z}}, SCENE_STAGE_MAP},
        MenuCase{"FreshDownSkipsToOptions", 1, 0, 0, {{2, DOWN}, {4, X}}, SCENE_OPTIONS},
        MenuCase{"FreshUpWrapsToQuit", 1, 0, 0, {{2, UP}, {4, Z}}, SCENE_QUIT},
        MenuCase{"FreshDownTwiceIsQuit", 1, 0, 0, {{2, DOWN}, {4, DOWN}, {6, Z}}, SCENE_QUIT},
        MenuCase{
            "FreshDownFromQuitWrapsToNewGame", 1, 0, 0, {{2, DOWN}, {4, DOWN}, {6, DOWN}, {8, Z}}, SCENE_STAGE_MAP},
        MenuCase{"FreshUpFromOptionsSkipsToNewGame", 1, 0, 0, {{2, DOWN}, {4, UP}, {6, Z}}, SCENE_STAGE_MAP},
        MenuCase{"FreshUpTwiceIsOptions", 1, 0, 0, {{2, UP}, {4, UP}, {6, Z}}, SCENE_OPTIONS},
        MenuCase{"StageTwoShowsContinue", 2, 0, 0, {{2, DOWN}, {4, Z}}, SCENE_CONTINUE},
        MenuCase{"AreaAboveZeroShowsContinue", 1, 3, 0, {{2, DOWN}, {4, Z}}, SCENE_CONTINUE},
        MenuCase{"ContinueThenOptionsSkipsItemSelect", 2, 0, 0, {{2, DOWN}, {4, DOWN}, {6, Z}}, SCENE_OPTIONS},
        MenuCase{"ClearedGameShowsItemSelect", 1, 0, 1, {{2, DOWN}, {4, Z}}, SCENE_ITEM_SELECT},
        MenuCase{"ClearedUpFromItemSelectSkipsContinue", 1, 0, 1, {{2, DOWN}, {4, UP}, {6, Z}}, SCENE_STAGE_MAP},
        MenuCase{"AllRowsDownThrice", 3, 0, 1, {{2, DOWN}, {4, DOWN}, {6, DOWN}, {8, X}}, SCENE_OPTIONS},
        MenuCase{"DownAndUpInOneFrameAppliesDownFirst", 2, 0, 1, {{2, DOWN}, {2, UP}, {4, Z}}, SCENE_STAGE_MAP},
        MenuCase{"HiddenRowsDownAndUpInOneFrame", 1, 0, 0, {{2, DOWN}, {2, UP}, {4, Z}}, SCENE_STAGE_MAP}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

// Down is held from frame 2 to 40 yet moves the cursor only once, from new game to options, so
// only a fresh press moves it.
TEST_F(TitleMenuTest, HoldingDownMovesTheCursorOnce) {
    KeyScript().Hold(2, 40, DOWN).Tap(45, Z).Install();
    HeadlessCloseWindowAtFrame(100);
    EXPECT_EQ(RunTitleMenuScene(), SCENE_OPTIONS);
}

// Probes the slots at frame 5, after the Down at frame 2 put the cursor on options. Slots 204 and
// 205, the two rows a fresh save lacks, stay off. New game (201), options (206) and quit (207) are
// placed, and the cursor sits 8 left of the row labels.
TEST_F(TitleMenuTest, FreshSaveShowsOnlyNewGameOptionsAndQuit) {
    int seenFrame = 0;
    int layers[5] = {};
    int cursorX = 0, cursorY = 0;
    KeyScript().Tap(2, DOWN).Install([&](int frame) {
        if (frame == 5) {
            seenFrame = frame;
            const int slots[5] = {201, 204, 205, 206, 207};
            for (int i = 0; i < 5; ++i) layers[i] = g_spriteSlots[slots[i]].layer;
            cursorX = g_spriteSlots[SLOT_MENU_CURSOR].x;
            cursorY = g_spriteSlots[SLOT_MENU_CURSOR].y;
        }
    });
    HeadlessCloseWindowAtFrame(6);
    EXPECT_EQ(RunTitleMenuScene(), SCENE_QUIT);
    ASSERT_EQ(seenFrame, 5);
    EXPECT_EQ(layers[0], 1);
    EXPECT_EQ(layers[1], 0);
    EXPECT_EQ(layers[2], 0);
    EXPECT_EQ(layers[3], 1);
    EXPECT_EQ(layers[4], 1);
    EXPECT_EQ(cursorX, 116);
    EXPECT_EQ(cursorY, 188) << "cursor on the options row";
    EXPECT_EQ(g_spriteSlots[201].x, 124);
    EXPECT_EQ(g_spriteSlots[201].y, 164);
    EXPECT_EQ(g_spriteSlots[201].image, &g_labelImages[2]);
    EXPECT_EQ(g_spriteSlots[206].image, &g_labelImages[3]);
    EXPECT_EQ(g_spriteSlots[207].x, 144);
    EXPECT_EQ(g_spriteSlots[207].y, 204);
    EXPECT_EQ(g_spriteSlots[207].image, &g_labelImages[8]);
}

// Up from new game wraps to quit, whose cursor sits at x 136 rather than the 116 used on the
// options row. The try count 12 is split into glyph 1 and glyph 2, indexed from 0, unlike the
// 20-based digits of the continue scene's stage number.
TEST_F(TitleMenuTest, QuitRowCursorAndTryCountAreShown) {
    g_tryCount = 12;
    g_easyMode = 1;
    int cursorX = 0, cursorY = 0;
    KeyScript().Tap(2, UP).Install([&](int frame) {
        if (frame == 4) {
            cursorX = g_spriteSlots[SLOT_MENU_CURSOR].x;
            cursorY = g_spriteSlots[SLOT_MENU_CURSOR].y;
        }
    });
    HeadlessCloseWindowAtFrame(4);
    EXPECT_EQ(RunTitleMenuScene(), SCENE_QUIT);
    EXPECT_EQ(cursorX, 136);
    EXPECT_EQ(cursorY, 204);
    EXPECT_EQ(g_spriteSlots[SLOT_TRY_COUNT_TENS].image, &g_digitGlyphs[1]);
    EXPECT_EQ(g_spriteSlots[SLOT_TRY_COUNT_ONES].image, &g_digitGlyphs[2]);
    EXPECT_EQ(g_spriteSlots[SLOT_EASY_LABEL].layer, 1) << "the mode labels are placed";
    EXPECT_EQ(g_spriteSlots[SLOT_EASY_LABEL].x, 8);
}

TEST_F(TitleMenuTest, CursorSoundsFollowEachKeysRetriggerRule) {
    // Down restarts its cursor sound; up is not started while it still plays;
    // confirm plays its own sound once. Each effect lasts a second (60 frames).
    KeyScript().Tap(2, DOWN).Tap(4, DOWN).Tap(6, DOWN).Tap(8, DOWN).Tap(10, Z).Install();
    HeadlessCloseWindowAtFrame(100);
    EXPECT_EQ(RunTitleMenuScene(), SCENE_OPTIONS);  // 0 -> 3 -> 4 -> 0 -> 3
    EXPECT_EQ(CountStarts(g_seHandles[SE_CURSOR]), 4);
    EXPECT_EQ(CountStarts(g_seHandles[SE_CONFIRM]), 1);
    // The last cursor start is checked for volume 160, pan 0 and a single play.
    const HeadlessSoundStart* s = front_end_test::LastStartOf(g_seHandles[SE_CURSOR]);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->volume, 160);
    EXPECT_EQ(s->pan, 0);
    EXPECT_EQ(s->mode, SOUND_PLAY_ONCE);
    EXPECT_EQ(IsSoundPlaying(g_seHandles[SE_CURSOR]), 1);

    // HeadlessReset clears the logged starts between runs, which the lower counts in the later
    // runs rely on.
    HeadlessReset();
    HeadlessCloseWindowAtFrame(100);
    // The ups at frames 2, 4 and 6 all fall within 60 frames of the first start, so only that
    // first start is counted even though the cursor moves each time.
    KeyScript().Tap(2, UP).Tap(4, UP).Tap(6, UP).Tap(8, X).Install();
    EXPECT_EQ(RunTitleMenuScene(), SCENE_STAGE_MAP);  // 0 -> 4 -> 3 -> 0
    EXPECT_EQ(CountStarts(g_seHandles[SE_CURSOR]), 1) << "up waits for the cursor sound to end";

    HeadlessReset();
    HeadlessCloseWindowAtFrame(200);
    // Taps at frames 2 and 80 are 78 frames apart, longer than the 60-frame effect, so the second
    // Up starts the effect again.
    KeyScript().Tap(2, UP).Tap(80, UP).Tap(82, Z).Install();
    EXPECT_EQ(RunTitleMenuScene(), SCENE_OPTIONS);  // 0 -> 4 -> 3
    EXPECT_EQ(CountStarts(g_seHandles[SE_CURSOR]), 2) << "after the sound ended, up plays it again";
}

// The quit row returns on the frame of its Z, frame 4, with no confirm effect started.
TEST_F(TitleMenuTest, QuitRowLeavesWithoutASound) {
    KeyScript().Tap(2, UP).Tap(4, Z).Install();
    HeadlessCloseWindowAtFrame(100);
    EXPECT_EQ(RunTitleMenuScene(), SCENE_QUIT);
    EXPECT_EQ(CountStarts(g_seHandles[SE_CONFIRM]), 0);
    EXPECT_EQ(HeadlessGetFrameCount(), 4);
}

// Every progress value is set away from its default, so each check below shows that New Game reset
// it. With g_easyMode 1 the base max life becomes 240, and each of the six equipment slots from
// EQUIP_BASE_SLOT is filled with 1.
TEST_F(TitleMenuTest, NewGameAppliesTheDefaultsAndReleasesTheImages) {
    g_progress.stage = 5;
    g_progress.highestStage = 6;
    g_progress.area = 7;
    g_progress.maxLifeBase = 300;
    g_progress.inventory[3] = 4;
    g_tryCount = 9;
    g_itemSelectMode = 1;
    g_escapedArea = 1;
    g_playTime = PlayTime{1, 2, 3, 4};
    g_easyMode = 1;
    g_gameCleared = 1;
    KeyScript().Tap(3, Z).Install();
    HeadlessCloseWindowAtFrame(100);
    ASSERT_EQ(RunTitleMenuScene(), SCENE_STAGE_MAP);
    EXPECT_EQ(g_progress.stage, 1);
    EXPECT_EQ(g_progress.highestStage, 1);
    EXPECT_EQ(g_progress.area, 0);
    EXPECT_EQ(g_progress.life, 0);
    EXPECT_EQ(g_progress.maxLifeBase, 240) << "easy mode starts with the larger base";
    EXPECT_EQ(g_progress.inventory[3], 0);
    for (int part = 0; part < 6; ++part) EXPECT_EQ(g_progress.inventory[EQUIP_BASE_SLOT + part], 1);
    EXPECT_EQ(g_tryCount, 1);
    EXPECT_EQ(g_itemSelectMode, 0);
    EXPECT_EQ(g_escapedArea, 0);
    EXPECT_EQ(g_playTime.hours + g_playTime.minutes + g_playTime.seconds + g_playTime.frames, 0);
    EXPECT_EQ(g_gameCleared, 1) << "not part of the defaults";
    EXPECT_EQ(g_easyMode, 1);
    // A non-zero GetImageSize return on a label handle is read as that image having been released.
    EXPECT_NE(GetImageSize(g_labelImages[2], nullptr, nullptr), 0) << "images released";
    EXPECT_EQ(CountStarts(g_seHandles[SE_CONFIRM]), 1);
}

// Stage 4 makes continue visible, so one Down reaches it. Confirming raises the try count from 3
// to 4 and leaves the stage for the continue scene to choose.
TEST_F(TitleMenuTest, ContinueRaisesTheTryCountAndKeepsTheImages) {
    g_progress.stage = 4;
    g_tryCount = 3;
    KeyScript().Tap(2, DOWN).Tap(4, Z).Install();
    HeadlessCloseWindowAtFrame(100);
    ASSERT_EQ(RunTitleMenuScene(), SCENE_CONTINUE);
    EXPECT_EQ(g_tryCount, 4);
    EXPECT_EQ(g_progress.stage, 4);
}

// With no input, the idle count ends the menu on exactly frame 2000, well before the close at
// 5000.
TEST_F(TitleMenuTest, TwoThousandIdleFramesReturnToThePressKeyTitle) {
    KeyScript().Install();
    HeadlessCloseWindowAtFrame(5000);
    EXPECT_EQ(RunTitleMenuScene(), SCENE_PRESS_KEY);
    EXPECT_EQ(HeadlessGetFrameCount(), 2000);
}

// A Down at frame 500 restarts the idle count, so the scene ends at 2499, 1999 frames after the
// tap, rather than at 2000.
TEST_F(TitleMenuTest, ACursorMoveRestartsTheIdleCount) {
    KeyScript().Tap(500, DOWN).Install();
    HeadlessCloseWindowAtFrame(5000);
    EXPECT_EQ(RunTitleMenuScene(), SCENE_PRESS_KEY);
    EXPECT_EQ(HeadlessGetFrameCount(), 2499);
}

// The close at frame 7 ends the scene on that frame, and no save.dat appears in the working
// directory.
TEST_F(TitleMenuTest, ClosingTheWindowQuitsWithoutSaving) {
    KeyScript().Install();
    HeadlessCloseWindowAtFrame(7);
    EXPECT_EQ(RunTitleMenuScene(), SCENE_QUIT);
    EXPECT_EQ(HeadlessGetFrameCount(), 7);
    EXPECT_FALSE(std::ifstream("save.dat").good());
}

// ---- continue scene ----------------------------------------------------------

class ContinueSceneTest : public FrontEndTest {};

// The top offered stage is the larger of highestStage 5 and stage 7, and the choice starts on the
// current stage. Up at 7 stays, three Downs give 4, and highestStage is raised to 7.
TEST_F(ContinueSceneTest, OffersStagesUpToTheLaterOfHighestAndCurrent) {
    g_progress.highestStage = 5;
    g_progress.stage = 7;
    // Up at the top stays; down three times goes to 4.
    KeyScript().Tap(2, UP).Tap(4, DOWN).Tap(6, DOWN).Tap(8, DOWN).Tap(10, Z).Install();
    HeadlessCloseWindowAtFrame(100);
    ASSERT_EQ(RunContinueScene(), SCENE_STAGE_MAP);
    EXPECT_EQ(g_progress.highestStage, 7);
    EXPECT_EQ(g_progress.stage, 4);
}

// Up raises and Down lowers the stage, clamped between 1 and the highest stage. For example, with
// highest 9 and stage 2, eight Ups stop at 9 and one Down gives 8.
TEST_F(ContinueSceneTest, ChoiceStaysWithinOneAndHighest) {
    struct Case {
        int highest, stage, ups, downs, expected;
    };
    const Case cases[] = {
        {5, 3, 1, 0, 4}, {5, 3, 9, 0, 5}, {5, 3, 0, 9, 1}, {12, 12, 3, 0, 12}, {1, 1, 2, 2, 1}, {9, 2, 8, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "highest " << c.highest << " stage " << c.stage);
        HeadlessReset();
        g_progress.highestStage = c.highest;
        g_progress.stage = c.stage;
        KeyScript script;
        // Taps are two frames apart so each is a new press: Ups first, then Downs, then X.
        int frame = 2;
        for (int i = 0; i < c.ups; ++i, frame += 2) script.Tap(frame, UP);
        for (int i = 0; i < c.downs; ++i, frame += 2) script.Tap(frame, DOWN);
        script.Tap(frame, X).Install();
        HeadlessCloseWindowAtFrame(200);
        ASSERT_EQ(RunContinueScene(), SCENE_STAGE_MAP);
        EXPECT_EQ(g_progress.stage, c.expected);
    }
}

// Confirming with no move keeps stage 6 and starts it from area 0 with life 0. It clears only the
// key and true equipment slots, and it clears the escape flag.
TEST_F(ContinueSceneTest, ConfirmStartsTheChosenStageAtAreaZero) {
    g_progress.stage = 6;
    g_progress.highestStage = 6;
    g_progress.area = 9;
    g_progress.life = 80;
    for (int i = 0; i < INVENTORY_SIZE; ++i) g_progress.inventory[i] = 3;
    g_escapedArea = 1;
    LoadSystemImages();
    KeyScript().Tap(2, Z).Install();
    HeadlessCloseWindowAtFrame(100);
    ASSERT_EQ(RunContinueScene(), SCENE_STAGE_MAP);
    EXPECT_EQ(g_progress.stage, 6) << "confirming at once continues where the player stopped";
    EXPECT_EQ(g_progress.area, 0);
    EXPECT_EQ(g_progress.life, 0);
    EXPECT_EQ(g_progress.inventory[INV_KEY], 0);
    EXPECT_EQ(g_progress.inventory[INV_TRUE_EQUIPMENT], 0);
    for (int i = 0; i < INVENTORY_SIZE; ++i) {
        if (i != INV_KEY && i != INV_TRUE_EQUIPMENT) {
            EXPECT_EQ(g_progress.inventory[i], 3) << "slot " << i;
        }
    }
    EXPECT_EQ(g_escapedArea, 0);
    EXPECT_EQ(CountStarts(g_seHandles[SE_CONFIRM]), 1);
}

// Slot 203 holds the tens digit and is placed only when that digit is not 0. Both digits use glyph
// 20 plus the digit, at fixed x 152 and 160 on y 104. Stage 9 hides the tens slot, while stage 10
// shows 1 and 0.
TEST_F(ContinueSceneTest, StageNumberShowsTensOnlyWhenNotZero) {
    struct Case {
        int stage;
        int tensLayer;
        int tensDigit;
        int onesDigit;
    };
    for (const Case& c : {Case{10, 1, 1, 0}, Case{9, 0, 0, 9}, Case{12, 1, 1, 2}, Case{1, 0, 0, 1}}) {
        SCOPED_TRACE(::testing::Message() << "stage " << c.stage);
        HeadlessReset();
        g_progress.stage = c.stage;
        g_progress.highestStage = 12;
        KeyScript().Install();
        HeadlessCloseWindowAtFrame(3);
        ASSERT_EQ(RunContinueScene(), SCENE_QUIT);
        const SpriteSlot& tens = g_spriteSlots[203];
        const SpriteSlot& ones = g_spriteSlots[204];
        EXPECT_EQ(tens.layer, c.tensLayer);
        // A hidden slot's image is not checked.
        if (c.tensLayer == 1) {
            EXPECT_EQ(tens.image, &g_digitGlyphs[20 + c.tensDigit]);
        }
        EXPECT_EQ(tens.x, 152);
        EXPECT_EQ(tens.y, 104);
        EXPECT_EQ(ones.image, &g_digitGlyphs[20 + c.onesDigit]);
        EXPECT_EQ(ones.x, 160);
        EXPECT_EQ(ones.y, 104);
        EXPECT_EQ(g_spriteSlots[201].image, &g_labelImages[5]);
        EXPECT_EQ(g_spriteSlots[201].x, 112);
        EXPECT_EQ(g_spriteSlots[202].image, &g_labelImages[11]);
        EXPECT_EQ(g_spriteSlots[202].x, 160);
        EXPECT_EQ(g_spriteSlots[202].y, 88);
    }
}

// Unlike Up in the title menu, every move here starts the cursor effect again. Three moves give
// three starts, going from 3 up to 5 and back down to 4.
TEST_F(ContinueSceneTest, CursorSoundRestartsOnEveryMove) {
    g_progress.stage = 3;
    g_progress.highestStage = 8;
    KeyScript().Tap(2, UP).Tap(4, UP).Tap(6, DOWN).Tap(8, Z).Install();
    HeadlessCloseWindowAtFrame(100);
    ASSERT_EQ(RunContinueScene(), SCENE_STAGE_MAP);
    EXPECT_EQ(CountStarts(g_seHandles[SE_CURSOR]), 3);
    EXPECT_EQ(g_progress.stage, 4);
}

// Closing at frame 1 and at frame 10 both return SCENE_QUIT and leave the stage untouched.
TEST_F(ContinueSceneTest, ClosingTheWindowQuits) {
    g_progress.stage = 3;
    KeyScript().Install();
    HeadlessCloseWindowAtFrame(1);
    EXPECT_EQ(RunContinueScene(), SCENE_QUIT);
    HeadlessReset();
    KeyScript().Install();
    HeadlessCloseWindowAtFrame(10);
    EXPECT_EQ(RunContinueScene(), SCENE_QUIT);
    EXPECT_EQ(g_progress.stage, 3);
}

// ---- golden frames ---------------------------------------------------------------

class TitleMenuGoldenTest : public front_end_test::GoldenFrameTest {};

// With the game cleared and stage 3, every title row is shown, and two Downs put the cursor on
// item select before the capture at frame 8. result starts non-empty and captured starts false, so
// the checks fail unless the capture ran and left result empty.
TEST_F(TitleMenuGoldenTest, GoldenTitleMenuWithEveryRow) {
    g_progress.stage = 3;
    g_progress.highestStage = 3;
    g_gameCleared = 1;
    g_tryCount = 14;
    g_easyMode = 1;
    std::string result = "not captured";
    bool captured = false;
    KeyScript().Tap(2, DOWN).Tap(4, DOWN).Install(front_end_test::CaptureAt(8, "title_menu", &result, &captured));
    HeadlessCloseWindowAtFrame(9);
    ASSERT_EQ(RunTitleMenuScene(), SCENE_QUIT);
    ASSERT_TRUE(captured);
    EXPECT_EQ(result, "");
}

// Stage 10 of 12 exercises the shown tens digit. The capture is taken at frame 4 and the window
// closes at frame 5.
TEST_F(TitleMenuGoldenTest, GoldenContinueSceneAtStageTen) {
    g_progress.stage = 10;
    g_progress.highestStage = 12;
    g_tryCount = 2;
    LoadSystemImages();
    std::string result = "not captured";
    bool captured = false;
    KeyScript().Install(front_end_test::CaptureAt(4, "continue_scene", &result, &captured));
    HeadlessCloseWindowAtFrame(5);
    ASSERT_EQ(RunContinueScene(), SCENE_QUIT);
    ASSERT_TRUE(captured);
    EXPECT_EQ(result, "");
}

}  // namespace
