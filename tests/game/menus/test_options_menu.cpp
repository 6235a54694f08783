// The options screen, driven through its real frame loop with scripted keys.
#include "front_end_fixture.h"

namespace {

using front_end_test::CountStarts;
using front_end_test::FrontEndTest;
using front_end_test::KeyScript;
using front_end_test::LastStartOf;

constexpr int DOWN = GAME_KEY_DOWN;
constexpr int UP = GAME_KEY_UP;
constexpr int LEFT = GAME_KEY_LEFT;
constexpr int RIGHT = GAME_KEY_RIGHT;
constexpr int Z = GAME_KEY_Z;
constexpr int X = GAME_KEY_X;
constexpr int ESC = GAME_KEY_ESC;

// Each test writes a solid system.png and cuts the system images from it, so the cursor and labels
// have real images to point at.
class OptionsMenuTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        WriteSolidPng("grp/system.png", 160, 144, 200, 100, 50);
        LoadSystemImages();
    }
};

TEST_F(OptionsMenuTest, CursorRowWrapsBothWays) {
    struct Case {
        int start, key, expected;
    };
    // Seven rows, 0 to 6: UP from 0 goes to 6 and DOWN from 6 goes to 0, while the other cases
    // move one row.
    for (const Case& c : {Case{0, UP, 6}, Case{6, DOWN, 0}, Case{2, DOWN, 3}, Case{3, UP, 2}, Case{5, DOWN, 6}}) {
        SCOPED_TRACE(::testing::Message() << "row " << c.start << " key " << c.key);
        HeadlessReset();
        g_optionsCursorRow = c.start;
        KeyScript().Tap(2, c.key).Install();
        HeadlessCloseWindowAtFrame(4);
        ASSERT_EQ(RunOptionsScene(), SCENE_QUIT);
        EXPECT_EQ(g_optionsCursorRow, c.expected);
    }
}

TEST_F(OptionsMenuTest, CursorSitsAtEachRowsPosition) {
    // Rows 0 to 5 step down 16 pixels from (88, 80); row 6 sits apart at (112, 176).
    const int expected[7][2] = {{88, 80}, {88, 96}, {88, 112}, {88, 128}, {88, 144}, {88, 160}, {112, 176}};
    for (int row = 0; row < 7; ++row) {
        HeadlessReset();
        g_optionsCursorRow = row;
        KeyScript().Install();
        HeadlessCloseWindowAtFrame(3);
        ASSERT_EQ(RunOptionsScene(), SCENE_QUIT);
        EXPECT_EQ(g_spriteSlots[SLOT_MENU_CURSOR].x, expected[row][0]) << "row " << row;
        EXPECT_EQ(g_spriteSlots[SLOT_MENU_CURSOR].y, expected[row][1]) << "row " << row;
        EXPECT_EQ(g_spriteSlots[SLOT_MENU_CURSOR].image, &g_cursorImage);
    }
}

struct ToggleCase {
    const char* name;
    int row;
    // Points at the global that the row changes, so one loop covers all five options.
    int* value;
    std::vector<int> sequence;  // after each confirm
};

// For each length n the scene runs afresh with n confirms, 3 frames apart, and the value is
// compared with the n-th entry. Screen size goes 1, 2, 3 and back to 0; the on/off options go 1,
// then 0.
TEST_F(OptionsMenuTest, ConfirmStepsEachOptionThroughItsValues) {
    const ToggleCase cases[] = {
        {"screen size", 0, &g_optionScreenSize, {1, 2, 3, 0}}, {"monster info", 1, &g_optionMonsterInfo, {1, 2, 3, 0}},
        {"play clock", 2, &g_optionShowPlayTime, {1, 0}},      {"easy mode", 3, &g_easyMode, {1, 0}},
        {"map items", 4, &g_optionMapItems, {1, 0}},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t n = 1; n <= c.sequence.size(); ++n) {
            HeadlessReset();
            *c.value = 0;
            g_optionsCursorRow = c.row;
            KeyScript script;
            // Z and X alternate, which shows that both keys confirm.
            for (size_t i = 0; i < n; ++i) script.Tap(2 + 3 * static_cast<int>(i), i % 2 ? X : Z);
            script.Install();
            HeadlessCloseWindowAtFrame(3 + 3 * static_cast<int>(n));
            ASSERT_EQ(RunOptionsScene(), SCENE_QUIT);
            EXPECT_EQ(*c.value, c.sequence[n - 1]) << n << " confirms";
        }
        *c.value = 0;
    }
}

// Each option's value slot shows what the frame drew: 0 and 1 show labels 16 and 17, and numbers
// use g_digitGlyphs[20 + digit]. For example, sound test track 13 is drawn by slots 214 and 215 as
// glyphs 21 and 23.
TEST_F(OptionsMenuTest, ValuesShowTheStateOfTheFrame) {
    g_optionScreenSize = 2;
    g_optionMonsterInfo = 0;
    g_optionShowPlayTime = 1;
    g_easyMode = 0;
    g_optionMapItems = 1;
    g_soundTestTrack = 13;
    KeyScript().Install();
    HeadlessCloseWindowAtFrame(3);
    ASSERT_EQ(RunOptionsScene(), SCENE_QUIT);
    struct Expect {
        int slot, x, y;
        const int32_t* image;
    };
    const Expect expected[] = {
        {201, 136, 56, &g_labelImages[3]},   {202, 96, 80, &g_labelImages[14]},   {203, 96, 96, &g_labelImages[15]},
        {204, 96, 112, &g_labelImages[19]},  {205, 96, 128, &g_labelImages[25]},  {208, 96, 144, &g_labelImages[29]},
        {206, 96, 160, &g_labelImages[26]},  {207, 192, 160, &g_labelImages[27]}, {219, 120, 176, &g_labelImages[30]},
        {209, 208, 80, &g_digitGlyphs[23]},  {210, 200, 96, &g_labelImages[16]},  {211, 200, 112, &g_labelImages[17]},
        {212, 200, 128, &g_labelImages[16]}, {213, 200, 144, &g_labelImages[17]}, {214, 200, 160, &g_digitGlyphs[21]},
        {215, 208, 160, &g_digitGlyphs[23]},
    };
    for (const Expect& e : expected) {
        const SpriteSlot& s = g_spriteSlots[e.slot];
        EXPECT_EQ(s.layer, 1) << "slot " << e.slot;
        EXPECT_EQ(s.x, e.x) << "slot " << e.slot;
        EXPECT_EQ(s.y, e.y) << "slot " << e.slot;
        EXPECT_EQ(s.image, e.image) << "slot " << e.slot;
    }

    // A second run with monster info 2 shows it as a digit glyph, moved right to x 208.
    HeadlessReset();
    g_optionMonsterInfo = 2;
    KeyScript().Install();
    HeadlessCloseWindowAtFrame(3);
    ASSERT_EQ(RunOptionsScene(), SCENE_QUIT);
    EXPECT_EQ(g_spriteSlots[210].image, &g_digitGlyphs[22]);
    EXPECT_EQ(g_spriteSlots[210].x, 208);
}

TEST_F(OptionsMenuTest, ScreenSizeChangeReloadsImagesAndClearsTheSlots) {
    // Item-select mode and easy mode are on, with their labels placed, so the checks show the
    // screen-size change hiding them.
    g_itemSelectMode = 1;
    g_easyMode = 1;
    PlaceModeLabels();
    const int32_t cursorBefore = g_cursorImage;
    bool checked = false;
    // One Z on frame 2 steps the screen size; the hook checks the frame after.
    KeyScript().Tap(2, Z).Install([&](int frame) {
        if (frame != 3) return;
        checked = true;
        // The frame of the change drew only the cursor and the try count.
        for (int slot = 1; slot < SPRITE_SLOT_COUNT; ++slot) {
            const bool expectedShown = slot == SLOT_MENU_CURSOR || (slot >= 260 && slot <= 262);
            if (slot == SLOT_TRY_COUNT_TENS) continue;  // hidden for a count below 10
            EXPECT_EQ(g_spriteSlots[slot].layer, expectedShown ? 1 : 0) << "slot " << slot;
        }
    });
    HeadlessCloseWindowAtFrame(4);
    ASSERT_EQ(RunOptionsScene(), SCENE_QUIT);
    EXPECT_TRUE(checked);
    EXPECT_EQ(g_optionScreenSize, 1);
    // The images are cut again into new handles. The old handle no longer has a size (-1), while
    // the new one reads 0.
    EXPECT_NE(g_cursorImage, cursorBefore) << "the system images were cut again";
    EXPECT_EQ(GetImageSize(g_cursorImage, nullptr, nullptr), 0);
    EXPECT_EQ(GetImageSize(cursorBefore, nullptr, nullptr), -1) << "the old images were released";
    EXPECT_EQ(g_spriteSlots[SLOT_EASY_LABEL].layer, 0);
    EXPECT_EQ(g_spriteSlots[SLOT_ITEM_SELECT_LABEL].layer, 0);
}

TEST_F(OptionsMenuTest, ScreenSizeSetsTheWindowModeAndScale) {
    struct Case {
        int confirms;
        int windowed;
        double scale;
    };
    // 3x, 4x, full screen (the 4x scale stays stored), and back to a 2x window.
    for (const Case& c : {Case{1, 1, 3.0}, Case{2, 1, 4.0}, Case{3, 0, 4.0}, Case{4, 1, 2.0}}) {
        SCOPED_TRACE(::testing::Message() << c.confirms << " confirms");
        HeadlessReset();
        // Each case starts from a 2x window; the confirms then step through 3x, 4x, full screen
        // and back.
        ChangeWindowMode(1);
        SetWindowScale(2.0, -1.0);
        g_optionScreenSize = 0;
        g_optionsCursorRow = 0;
        KeyScript script;
        for (int i = 0; i < c.confirms; ++i) script.Tap(2 + 2 * i, Z);
        script.Install();
        HeadlessCloseWindowAtFrame(3 + 2 * c.confirms);
        ASSERT_EQ(RunOptionsScene(), SCENE_QUIT);
        EXPECT_EQ(HeadlessGetWindowMode(), c.windowed);
        double sx = 0, sy = 0;
        HeadlessGetWindowScale(&sx, &sy);
        EXPECT_EQ(sx, c.scale);
        EXPECT_EQ(sy, c.scale) << "the vertical rate follows the horizontal one";
    }
    // Puts the global back so later tests start from size 0.
    g_optionScreenSize = 0;
}

TEST_F(OptionsMenuTest, EasyModeMovesTheLifeBaseAndItsLabel) {
    struct Case {
        int itemSelect;
        int labelX;
    };
    // The easy label sits at x 8 without item-select mode and at x 88 with it.
    for (const Case& c : {Case{0, 8}, Case{1, 88}}) {
        SCOPED_TRACE(::testing::Message() << "item select " << c.itemSelect);
        HeadlessReset();
        ClearAllSpriteSlots();
        g_easyMode = 0;
        g_itemSelectMode = c.itemSelect;
        // Switching easy on adds 120 to the base, from 150 to 270, and switching it off takes the
        // 120 away again.
        g_progress.maxLifeBase = 150;
        g_optionsCursorRow = 3;
        int baseAfterOn = 0, labelLayerOn = 0, labelXOn = 0, labelLayerOff = -1;
        // Z on frame 2 switches easy on and X on frame 80 switches it off; the hook reads the
        // result on the frame after each.
        KeyScript().Tap(2, Z).Tap(80, X).Install([&](int frame) {
            if (frame == 3) {
                baseAfterOn = g_progress.maxLifeBase;
                labelLayerOn = g_spriteSlots[SLOT_EASY_LABEL].layer;
                labelXOn = g_spriteSlots[SLOT_EASY_LABEL].x;
                EXPECT_EQ(g_spriteSlots[SLOT_EASY_LABEL].image, &g_labelImages[25]);
            }
            if (frame == 81) labelLayerOff = g_spriteSlots[SLOT_EASY_LABEL].layer;
        });
        HeadlessCloseWindowAtFrame(82);
        ASSERT_EQ(RunOptionsScene(), SCENE_QUIT);
        EXPECT_EQ(baseAfterOn, 270);
        EXPECT_EQ(labelLayerOn, 1);
        EXPECT_EQ(labelXOn, c.labelX);
        EXPECT_EQ(labelLayerOff, 0);
        EXPECT_EQ(g_progress.maxLifeBase, 150) << "twice leaves the base unchanged";
        EXPECT_EQ(g_easyMode, 0);
    }
    // Restores the global for later tests.
    g_itemSelectMode = 0;
}

// Switching easy off with a base of 10 leaves 10 as it is, since taking away 120 would make it
// negative.
TEST_F(OptionsMenuTest, EasyModeOffNeverTakesTheBaseBelowItsMinimum) {
    g_easyMode = 1;
    g_progress.maxLifeBase = 10;
    g_optionsCursorRow = 3;
    KeyScript().Tap(2, Z).Install();
    HeadlessCloseWindowAtFrame(4);
    ASSERT_EQ(RunOptionsScene(), SCENE_QUIT);
    EXPECT_EQ(g_easyMode, 0);
    EXPECT_EQ(g_progress.maxLifeBase, 10);
}

// Three confirms on row 1 step monster info from 0 to 3, but the confirm sound starts only on the
// first, because it is still playing on frames 4 and 6.
TEST_F(OptionsMenuTest, ConfirmSoundIsNotRestartedWhilePlaying) {
    g_optionsCursorRow = 1;
    KeyScript().Tap(2, Z).Tap(4, Z).Tap(6, Z).Install();
    HeadlessCloseWindowAtFrame(8);
    ASSERT_EQ(RunOptionsScene(), SCENE_QUIT);
    EXPECT_EQ(g_optionMonsterInfo, 3);
    EXPECT_EQ(CountStarts(g_seHandles[SE_CONFIRM]), 1);
    const HeadlessSoundStart* s = LastStartOf(g_seHandles[SE_CONFIRM]);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->volume, 160);
    EXPECT_EQ(s->pan, 0);
}

// The cursor goes from row 0 to 1, to 2 and back to 1; the cursor sound starts on each of the
// three moves.
TEST_F(OptionsMenuTest, CursorSoundRestartsOnEveryMove) {
    KeyScript().Tap(2, DOWN).Tap(4, DOWN).Tap(6, UP).Install();
    HeadlessCloseWindowAtFrame(8);
    ASSERT_EQ(RunOptionsScene(), SCENE_QUIT);
    EXPECT_EQ(CountStarts(g_seHandles[SE_CURSOR]), 3);
    EXPECT_EQ(g_optionsCursorRow, 1);
}

TEST_F(OptionsMenuTest, SoundTestTrackWrapsOnlyOnItsRow) {
    struct Case {
        int row, start, key, expected;
    };
    // The track runs 0 to 14 and wraps both ways on row 5. On rows 4 and 6, LEFT and RIGHT leave
    // it as it is.
    for (const Case& c : {Case{5, 0, LEFT, 14}, Case{5, 14, RIGHT, 0}, Case{5, 7, RIGHT, 8}, Case{5, 7, LEFT, 6},
                          Case{4, 0, LEFT, 0}, Case{6, 14, RIGHT, 14}}) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " track " << c.start);
        HeadlessReset();
        g_optionsCursorRow = c.row;
        g_soundTestTrack = c.start;
        KeyScript().Tap(2, c.key).Install();
        HeadlessCloseWindowAtFrame(4);
        ASSERT_EQ(RunOptionsScene(), SCENE_QUIT);
        EXPECT_EQ(g_soundTestTrack, c.expected);
        // Tens and units digits, so track 14 shows glyphs 21 and 24.
        EXPECT_EQ(g_spriteSlots[214].image, &g_digitGlyphs[20 + c.expected / 10]);
        EXPECT_EQ(g_spriteSlots[215].image, &g_digitGlyphs[20 + c.expected % 10]);
    }
}

constexpr int FILE_TUNE = -1;  // not a one-shot clip: a tune loaded from its file

struct TrackCase {
    int track;
    int bgm;      // a BgmClip, or FILE_TUNE
    bool ending;  // file tune into the ending record
    // The loop point expected for a looping file tune, 0 where no loop is expected.
    int loopMs;
    int volume;
};

// X on row 5 plays the chosen track. A BgmClip plays once from g_bgm and leaves the area tune
// alone. An ending file tune goes into g_endingTune with no loop point and plays once. Any other
// file tune replaces the area tune and loops.
TEST_F(OptionsMenuTest, SoundTestPlaysEachEntryWithoutAConfirmSound) {
    const TrackCase cases[] = {
        {0, BGM_TITLE, false, 0, 140},    {1, BGM_STAGE_MAP, false, 0, 140},    {2, BGM_AREA_JINGLE, false, 0, 150},
        {3, FILE_TUNE, false, 3234, 140}, {4, FILE_TUNE, false, 3682, 140},     {5, FILE_TUNE, false, 4088, 140},
        {6, FILE_TUNE, false, 6075, 190}, {7, BGM_AREA_CLEARED, false, 0, 150}, {8, FILE_TUNE, false, 1763, 140},
        {9, FILE_TUNE, false, 4580, 190}, {10, FILE_TUNE, false, 2420, 130},    {11, BGM_ENDING_FANFARE, false, 0, 150},
        {12, FILE_TUNE, true, 0, 120},    {13, FILE_TUNE, true, 0, 130},        {14, BGM_GAME_OVER, false, 0, 150},
    };
    for (const TrackCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "track " << c.track);
        HeadlessReset();
        g_optionsCursorRow = 5;
        g_soundTestTrack = c.track;
        // A copy of the area tune taken before the key, to tell whether the track replaced it.
        const MusicTrack areaBefore = g_areaTune;
        KeyScript().Tap(2, X).Install();
        HeadlessCloseWindowAtFrame(4);
        ASSERT_EQ(RunOptionsScene(), SCENE_QUIT);
        EXPECT_EQ(CountStarts(g_seHandles[SE_CONFIRM]), 0) << "no confirmation sound on the sound test";
        int clip;
        int mode = SOUND_PLAY_ONCE;
        if (c.bgm != FILE_TUNE) {
            clip = g_bgm[c.bgm].handle;
            EXPECT_EQ(g_areaTune.handle, areaBefore.handle) << "a one-shot tune leaves the area tune";
        } else if (c.ending) {
            clip = g_endingTune.handle;
            EXPECT_EQ(g_endingTune.loopMs, 0);
            EXPECT_EQ(g_endingTune.volume, c.volume);
        } else {
            clip = g_areaTune.handle;
            mode = SOUND_PLAY_LOOP;
            EXPECT_NE(g_areaTune.handle, areaBefore.handle) << "the area tune is replaced";
            EXPECT_EQ(g_areaTune.loopMs, c.loopMs);
            EXPECT_EQ(g_areaTune.volume, c.volume);
        }
        // Every track must give a valid handle that started playing at the case's volume.
        ASSERT_GT(clip, 0);
        const HeadlessSoundStart* s = LastStartOf(clip);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->volume, c.volume);
        EXPECT_EQ(s->mode, mode);
        EXPECT_EQ(IsSoundPlaying(clip), 1);
    }
}

TEST_F(OptionsMenuTest, MissingTuneFilePlaysNothing) {
    // Deletes the tune file that the test pairs with track 3 before the track is played.
    std::remove(TunePath(MUSIC_MAIN05).c_str());
    g_optionsCursorRow = 5;
    g_soundTestTrack = 3;
    KeyScript().Tap(2, Z).Install();
    HeadlessCloseWindowAtFrame(4);
    ASSERT_EQ(RunOptionsScene(), SCENE_QUIT);
    // With the file gone, no area tune is loaded and no sound starts at all.
    EXPECT_LE(g_areaTune.handle, 0);
    EXPECT_EQ(HeadlessSoundStartCount(), 0);
}

// Z on row 5 starts track 3, a looping area tune. DOWN moves to row 6, and X leaves for the title
// menu.
TEST_F(OptionsMenuTest, LeavingByTheLastRowStopsTheMusicAndSaves) {
    g_optionsCursorRow = 5;
    g_soundTestTrack = 3;  // a looping area tune
    g_optionMonsterInfo = 2;
    g_optionMapItems = 1;
    int tune = 0;
    KeyScript().Tap(2, Z).Tap(4, DOWN).Tap(6, X).Install([&](int frame) {
        if (frame == 4) tune = g_areaTune.handle;
    });
    HeadlessCloseWindowAtFrame(100);
    ASSERT_EQ(RunOptionsScene(), SCENE_TITLE_MENU);
    ASSERT_GT(tune, 0);
    // Leaving by the last row stops the tune that the sound test started.
    EXPECT_EQ(IsSoundPlaying(tune), 0);
    EXPECT_NE(GetImageSize(g_cursorImage, nullptr, nullptr), 0) << "images released on leaving";

    // The options were saved.
    g_optionMonsterInfo = 0;
    // Both options are cleared so that ReadSave must restore them from the file written on
    // leaving.
    g_optionMapItems = 0;
    ReadSave();
    EXPECT_EQ(g_optionMonsterInfo, 2);
    EXPECT_EQ(g_optionMapItems, 1);
}

// Esc on frame 4 leaves at once; the frame count shows that no frame ran after it, and the tune
// started on frame 2 keeps playing.
TEST_F(OptionsMenuTest, EscLeavesWithItsSoundAndTheMusicPlaying) {
    g_optionsCursorRow = 5;
    g_soundTestTrack = 4;
    int tune = 0;
    KeyScript().Tap(2, Z).Tap(4, ESC).Install([&](int frame) {
        if (frame == 4) tune = g_areaTune.handle;
    });
    HeadlessCloseWindowAtFrame(100);
    ASSERT_EQ(RunOptionsScene(), SCENE_TITLE_MENU);
    EXPECT_EQ(HeadlessGetFrameCount(), 4);
    ASSERT_GT(tune, 0);
    EXPECT_EQ(IsSoundPlaying(tune), 1);
    // The one confirm start comes from Esc, since the sound test on frame 2 plays none.
    EXPECT_EQ(CountStarts(g_seHandles[SE_CONFIRM]), 1);
    EXPECT_TRUE(std::ifstream("save.dat").good());
}

TEST_F(OptionsMenuTest, EscRestartsItsSound) {
    // The confirm sound is still playing from two frames earlier; Esc restarts it.
    g_optionsCursorRow = 2;
    KeyScript().Tap(2, Z).Tap(4, ESC).Install();
    HeadlessCloseWindowAtFrame(100);
    ASSERT_EQ(RunOptionsScene(), SCENE_TITLE_MENU);
    // Z's confirm on frame 2 and Esc's on frame 4 give two starts, whereas repeated confirms on
    // one row give only one.
    EXPECT_EQ(CountStarts(g_seHandles[SE_CONFIRM]), 2);
}

// Z on row 2 switches the play clock on, and then the window closes on frame 5. The scene returns
// SCENE_QUIT but still writes the save, so ReadSave restores the 1.
TEST_F(OptionsMenuTest, ClosingTheWindowStillWritesTheSave) {
    g_optionsCursorRow = 2;
    KeyScript().Tap(2, Z).Install();
    HeadlessCloseWindowAtFrame(5);
    ASSERT_FALSE(std::ifstream("save.dat").good());
    ASSERT_EQ(RunOptionsScene(), SCENE_QUIT);
    ASSERT_TRUE(std::ifstream("save.dat").good());
    g_optionShowPlayTime = 0;
    ReadSave();
    EXPECT_EQ(g_optionShowPlayTime, 1);
}

// ---- golden frames ---------------------------------------------------------------

class OptionsMenuGoldenTest : public front_end_test::GoldenFrameTest {};

TEST_F(OptionsMenuGoldenTest, GoldenOptionsScreen) {
    LoadSystemImages();
    g_tryCount = 5;
    g_optionMonsterInfo = 1;
    g_optionShowPlayTime = 1;
    g_soundTestTrack = 12;
    g_optionsCursorRow = 2;
    // result starts non-empty, so the test fails if CaptureAt never runs; the capture on frame 4
    // must leave it empty.
    std::string result = "not captured";
    bool captured = false;
    KeyScript().Install(front_end_test::CaptureAt(4, "options_screen", &result, &captured));
    HeadlessCloseWindowAtFrame(5);
    ASSERT_EQ(RunOptionsScene(), SCENE_QUIT);
    ASSERT_TRUE(captured);
    EXPECT_EQ(result, "");
}

}  // namespace
