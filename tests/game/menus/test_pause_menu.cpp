// The pause menu, one call at a time: cursor limits, confirmations, the
// option rows and the slots it places. Also its results inside stage play.
#include <gtest/gtest.h>

#include "stage_fixture.h"

namespace {

// Raw scan codes for HeadlessSetKey in the in-play test. The menu-only tests instead write
// GAME_KEY_* indices straight into g_keyHold.
constexpr int SCAN_ESC = 1;
constexpr int SCAN_X = 45;
constexpr int SCAN_DOWN = 80;

class PauseMenu : public ::testing::Test {
protected:
    // Every test starts from a reset headless game with silent effect and tune files loaded, both
    // option values at 0 and the cursor on the first row, so each case sees only what its own menu
    // call changes.
    void SetUp() override {
        ResetHeadlessGame();
        WriteSilentWav(SoundEffectPath(SE_CURSOR), 5);
        WriteSilentWav(SoundEffectPath(SE_CONFIRM), 5);
        WriteSilentWav(TunePath(MUSIC_MAIN05), 600);
        LoadSounds();
        LoadAreaTune(MUSIC_MAIN05);
        g_areaTune.volume = 140;
        // Clearing after the loads means StartsOf reports only starts made by UpdatePauseMenu.
        HeadlessClearSoundLog();
        g_optionScreenSize = 0;
        g_optionMonsterInfo = 0;
        g_escapedArea = 0;
        // 80 is the first row's y, and the six rows sit 16 apart down to 160: resume 80, retry 96,
        // leave 112, window size 128, monster labels 144 and give up 160.
        g_menuCursorY = 80;
    }
    // The window-size test leaves g_optionScreenSize non-zero, and the global outlives the
    // fixture.
    void TearDown() override { g_optionScreenSize = 0; }

    // One call with the given game keys pressed this frame (count 1).
    int Call(std::initializer_list<int> keys) {
        // Zero every entry first so a key from an earlier Call is not still held. A value of 1 is
        // the hold count of a key first pressed this frame.
        for (int32_t& k : g_keyHold) k = 0;
        for (int k : keys) g_keyHold[k] = 1;
        return UpdatePauseMenu();
    }

    TempWorkDir dir_;
};

// One frame of input on one row: the cursor y before and after, the result, and how many times the
// cursor and confirm effects were started.
struct MenuCase {
    const char* name;
    int cursorBefore;
    std::vector<int> keys;
    int result;
    int cursorAfter;
    int cursorSounds;
    int confirmSounds;
};

class PauseMenuRows : public PauseMenu, public ::testing::WithParamInterface<MenuCase> {};

// Runs one UpdatePauseMenu call. Besides the result and cursor, it checks side effects that must
// appear only for the matching result: the escape flag for leave, the cursor sprite while staying,
// and a tune start on resume.
TEST_P(PauseMenuRows, MovesConfirmsAndSounds) {
    const MenuCase& c = GetParam();
    g_menuCursorY = c.cursorBefore;
    for (int32_t& k : g_keyHold) k = 0;
    for (int k : c.keys) g_keyHold[k] = 1;
    EXPECT_EQ(UpdatePauseMenu(), c.result);
    EXPECT_EQ(g_menuCursorY, c.cursorAfter);
    EXPECT_EQ(StageFixture::StartsOf(g_seHandles[SE_CURSOR]), c.cursorSounds);
    EXPECT_EQ(StageFixture::StartsOf(g_seHandles[SE_CONFIRM]), c.confirmSounds);
    EXPECT_EQ(g_escapedArea, c.result == PAUSE_ESCAPE ? 1 : 0);
    // The cursor is placed only while the menu stays open.
    EXPECT_EQ(g_spriteSlots[254].layer, c.result == PAUSE_STAY ? 1 : 0);
    if (c.result == PAUSE_STAY) {
        EXPECT_EQ(g_spriteSlots[254].y, c.cursorAfter);
    }
    // Resuming starts the area tune again.
    EXPECT_EQ(StageFixture::StartsOf(g_areaTune.handle), c.result == PAUSE_RESUME ? 1 : 0);
}

// Moving at either end is silent and leaves the cursor in place. A move and a confirm in one frame
// move first, so Down and X at 80 confirm retry at 96. Esc resumes from any row and beats X, and Z
// and X both confirm.
INSTANTIATE_TEST_SUITE_P(
    Rows, PauseMenuRows,
    ::testing::Values(MenuCase{"UpOnFirstRowDoesNothing", 80, {GAME_KEY_UP}, PAUSE_STAY, 80, 0, 0},
                      MenuCase{"DownOnLastRowDoesNothing", 160, {GAME_KEY_DOWN}, PAUSE_STAY, 160, 0, 0},
                      MenuCase{"Down", 80, {GAME_KEY_DOWN}, PAUSE_STAY, 96, 1, 0},
                      MenuCase{"Up", 128, {GAME_KEY_UP}, PAUSE_STAY, 112, 1, 0},
                      MenuCase{"DownAndXConfirmTheRowBelow", 80, {GAME_KEY_DOWN, GAME_KEY_X}, PAUSE_RETRY, 96, 1, 1},
                      MenuCase{"ResumeRow", 80, {GAME_KEY_Z}, PAUSE_RESUME, 80, 0, 1},
                      MenuCase{"RetryRow", 96, {GAME_KEY_X}, PAUSE_RETRY, 96, 0, 1},
                      MenuCase{"LeaveRow", 112, {GAME_KEY_X}, PAUSE_ESCAPE, 112, 0, 1},
                      MenuCase{"GiveUpRow", 160, {GAME_KEY_Z}, PAUSE_GIVE_UP, 160, 0, 1},
                      MenuCase{"EscResumesFromAnyRow", 144, {GAME_KEY_ESC}, PAUSE_RESUME, 144, 0, 1},
                      MenuCase{"EscWinsOverX", 160, {GAME_KEY_ESC, GAME_KEY_X}, PAUSE_RESUME, 160, 0, 1},
                      MenuCase{"NoKeyStays", 112, {}, PAUSE_STAY, 112, 0, 0}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

// A call with no keys still lays out the whole menu in slots 250 to 259 on layer 1 in screen
// coordinates. Slot 254 is the cursor at x 112 on the current row. Slot 257 is the window-size
// digit (glyph 21 plus size 0), and slot 259 shows a label image while the monster option is 0.
TEST_F(PauseMenu, PlacesEveryRowAsAScreenSprite) {
    EXPECT_EQ(Call({}), PAUSE_STAY);
    struct Expect {
        int slot, x, y;
        const int32_t* image;
    };
    const Expect rows[] = {
        {250, 140, 56, &g_labelImages[12]},  {251, 124, 80, &g_labelImages[7]},   {252, 124, 96, &g_labelImages[13]},
        {255, 124, 112, &g_labelImages[28]}, {256, 124, 128, &g_labelImages[14]}, {257, 220, 128, &g_digitGlyphs[21]},
        {258, 124, 144, &g_labelImages[15]}, {259, 228, 144, &g_labelImages[16]}, {253, 124, 160, &g_labelImages[30]},
        {254, 112, 80, &g_cursorImage},
    };
    for (const Expect& e : rows) {
        const SpriteSlot& s = g_spriteSlots[e.slot];
        EXPECT_EQ(s.x, e.x) << "slot " << e.slot;
        EXPECT_EQ(s.y, e.y) << "slot " << e.slot;
        EXPECT_EQ(s.image, e.image) << "slot " << e.slot;
        EXPECT_EQ(s.layer, 1) << "slot " << e.slot;
        EXPECT_EQ(s.worldCoords, 0) << "slot " << e.slot;
    }
}

// On the monster-label row each X steps g_optionMonsterInfo through 1, 2, 3 and 0. Slot 259 is
// filled from the value read at the start of the call, so a change shows one call later. For i 0
// the confirming frame still shows label 16 and the next one shows glyph 21; values 1 to 3 show
// glyphs 21 to 23.
TEST_F(PauseMenu, MonsterLabelModeCyclesAndShowsFromTheNextFrame) {
    g_menuCursorY = 144;
    const int expectedGlyph[] = {21, 22, 23};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Call({GAME_KEY_X}), PAUSE_STAY);
        EXPECT_EQ(g_optionMonsterInfo, (i + 1) % 4);
        // This frame still shows the value read at its start.
        const int32_t* shown = i == 0 ? &g_labelImages[16] : &g_digitGlyphs[expectedGlyph[i - 1]];
        EXPECT_EQ(g_spriteSlots[259].image, shown);
        Call({});
        const int32_t* next = i < 3 ? &g_digitGlyphs[expectedGlyph[i]] : &g_labelImages[16];
        EXPECT_EQ(g_spriteSlots[259].image, next);
    }
}

// On row 128 each Z steps g_optionScreenSize through 1, 2, 3 and 0 without moving the cursor, and
// slot 257 shows glyph 21 plus the new size on the following call. The pickup highlight is set
// beforehand, so its frames left dropping to 0 shows that each change clears it.
TEST_F(PauseMenu, FourWindowSizeConfirmationsComeBackTo2x) {
    g_menuCursorY = 128;
    g_pickupHighlight = PickupHighlight{5, 40};
    const int expected[] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Call({GAME_KEY_Z}), PAUSE_STAY);
        EXPECT_EQ(g_optionScreenSize, expected[i]);
        EXPECT_EQ(g_pickupHighlight.framesLeft, 0);
        Call({});
        EXPECT_EQ(g_spriteSlots[257].image, &g_digitGlyphs[21 + expected[i]]);
        EXPECT_EQ(g_menuCursorY, 128);
    }
}

// Loads a real area (stage 1, area 1, empty map) so there is an area tune to reload. After the
// window-size change the handle differs and is positive, and resuming must start that new handle.
TEST_F(PauseMenu, WindowSizeChangeReloadsTheAreaTuneThatResumingStarts) {
    WriteStageMap("mapdata/stage1_1.fmf", {});
    g_progress.stage = 1;
    g_progress.area = 1;
    LoadAreaMap(1, 1);
    LoadAreaAssets(1, 1);
    const int before = g_areaTune.handle;
    g_menuCursorY = 128;
    Call({GAME_KEY_X});
    EXPECT_NE(g_areaTune.handle, before);
    EXPECT_GT(g_areaTune.handle, 0);
    g_menuCursorY = 80;
    // Clear the log so the single start counted below comes from the resume.
    HeadlessClearSoundLog();
    EXPECT_EQ(Call({GAME_KEY_X}), PAUSE_RESUME);
    EXPECT_EQ(StageFixture::StartsOf(g_areaTune.handle), 1);
    EXPECT_EQ(IsSoundPlaying(g_areaTune.handle), 1);
}

// ---- the menu's results inside stage play ------------------------------------

struct ChoiceCase {
    const char* name;
    // Number of Down taps from the first row, which picks the row that X confirms: 0 is resume and
    // 5 is give up.
    int downs;
    int scene;  // what the scene returns (SCENE_QUIT: still open at the close)
};

class PauseChoiceInPlay : public ::testing::TestWithParam<ChoiceCase> {};

// Runs a whole stage scene. Esc on frame 3 opens the menu, and on that same frame the player's
// life and g_inventory are changed, so each row's effect on g_progress shows whether those
// play-time values are written back.
TEST_P(PauseChoiceInPlay, EndsTheSceneAsTheRowSays) {
    const ChoiceCase& c = GetParam();
    StageFixture fixture;
    g_progress.inventory[INV_KEY] = 1;
    g_progress.inventory[INV_LIGHT_3F] = 2;
    g_progress.inventory[INV_TRUE_EQUIPMENT] = 1;
    g_progress.life = 100;
    SetFrameScript([&](int frame) {
        if (frame == 3) {
            HeadlessSetKey(SCAN_ESC, 1);
            g_player.life = 90;  // changed during the visit
            g_inventory[INV_LIGHT] = 1;
        }
        if (frame == 4) HeadlessSetKey(SCAN_ESC, 0);
        // Downs on frames 5, 7, ...; X after them.
        const int confirmFrame = 5 + 2 * c.downs;
        if (frame >= 5 && frame < confirmFrame) HeadlessSetKey(SCAN_DOWN, (frame - 5) % 2 == 0);
        if (frame == confirmFrame) HeadlessSetKey(SCAN_X, 1);
        if (frame == confirmFrame + 1) HeadlessSetKey(SCAN_X, 0);
    });
    // Frame 60 closes the window; rows that keep the scene running return SCENE_QUIT there.
    HeadlessCloseWindowAtFrame(60);
    const int scene = fixture.Run();
    EXPECT_EQ(scene, c.scene);

    switch (c.downs) {
        case 0:  // resume: the menu's slots are released, play goes on
            EXPECT_EQ(g_spriteSlots[250].layer, 0);
            EXPECT_EQ(g_spriteSlots[254].layer, 0);
            // Resuming adds a second start of the area tune.
            EXPECT_EQ(StageFixture::StartsOf(g_areaTune.handle), 2);
            break;
        case 1:  // retry: nothing written back
            // The try count goes from 1 to 2, while g_progress keeps life 100 and light 0 rather
            // than the 90 and 1 set during the visit.
            EXPECT_EQ(g_tryCount, 2);
            EXPECT_EQ(g_progress.life, 100);
            EXPECT_EQ(g_progress.inventory[INV_LIGHT], 0);
            EXPECT_EQ(g_progress.inventory[INV_KEY], 1);
            break;
        case 2:  // leave: the entry inventory pays
            EXPECT_EQ(g_escapedArea, 1);
            EXPECT_EQ(g_tryCount, 2);
            EXPECT_EQ(g_progress.life, 100);
            EXPECT_EQ(g_progress.inventory[INV_LIGHT], 0);
            // Leaving charges the entry inventory: light 3F drops from 2 to 1, and true equipment
            // and key drop from 1 to 0.
            EXPECT_EQ(g_progress.inventory[INV_LIGHT_3F], 1);
            EXPECT_EQ(g_progress.inventory[INV_TRUE_EQUIPMENT], 0);
            EXPECT_EQ(g_progress.inventory[INV_KEY], 0);
            break;
        case 3:
            EXPECT_EQ(g_optionScreenSize, 1);
            break;
        case 4:
            EXPECT_EQ(g_optionMonsterInfo, 1);
            break;
        case 5:  // give up with life left: no game-over screen
            EXPECT_EQ(StageFixture::StartsOf(g_bgm[BGM_GAME_OVER].handle), 0);
            // Giving up writes the visit's values back: life 90 and light 1 reach g_progress, the
            // key is gone and the try count stays at 1.
            EXPECT_EQ(g_progress.life, 90);
            EXPECT_EQ(g_progress.inventory[INV_KEY], 0);
            EXPECT_EQ(g_progress.inventory[INV_LIGHT], 1);
            EXPECT_EQ(g_tryCount, 1);
            break;
    }
    // Option changes made by rows 3 and 4 are global and would otherwise carry into later cases.
    g_optionScreenSize = 0;
    g_optionMonsterInfo = 0;
}

// Only retry, leave and give up end the scene before frame 60, each with the scene that follows
// it.
INSTANTIATE_TEST_SUITE_P(
    Choices, PauseChoiceInPlay,
    ::testing::Values(ChoiceCase{"Resume", 0, SCENE_QUIT}, ChoiceCase{"Retry", 1, SCENE_STAGE_PLAY},
                      ChoiceCase{"Leave", 2, SCENE_STAGE_MAP}, ChoiceCase{"WindowSize", 3, SCENE_QUIT},
                      ChoiceCase{"MonsterLabels", 4, SCENE_QUIT}, ChoiceCase{"GiveUp", 5, SCENE_PRESS_KEY_RETURN}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace
