// The stage-play scene driven headless: entry, intro, play clock, pickups,
// damage and healing, and the pause hook.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "stage_fixture.h"

namespace {

// Scan code the tests press to open and close the pause menu; the sample test at the end passes
// the same value with an Esc label.
constexpr int SCAN_ESC = 1;

// One key held for exactly one pump.
void TapKeyAt(int frame, int now, int scanCode) {
    // Meant to be called on every pump from a frame script: setting the key on pump frame and
    // clearing it on frame + 1 holds it for exactly one pump. The scene sees one press rather than
    // a held key.
    if (now == frame) HeadlessSetKey(scanCode, 1);
    if (now == frame + 1) HeadlessSetKey(scanCode, 0);
}

// One start-cell layout for the stage map, with the pixel position and facing the hero must have
// after entry.
struct StartCase {
    const char* name;
    // Cells handed to StageFixture as (column, row, marker). The order in this list does not
    // decide which one wins; see the LaterRowWins and LaterColumnWins cases.
    std::vector<StartCell> starts;
    int x;
    int y;
    // 1 for a right-facing start and 0 for a left-facing one, as the cases below pair them with
    // MARKER_START_RIGHT and MARKER_START_LEFT.
    int facing;
};

class StageEntry : public ::testing::TestWithParam<StartCase> {};

TEST_P(StageEntry, HeroStartsOnTheLastStartCellFacingByItsCode) {
    const StartCase& c = GetParam();
    // A first argument of 0 means no jingle, so the scene is already past the intro on its first
    // pump.
    StageFixture fixture(0, c.starts);
    // Closing after the first pump means the values read below are the ones entry set, before any
    // play moved the hero.
    HeadlessCloseWindowAtFrame(1);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    // A start cell's pixel position is its cell times 8: cell (10, 16) gives (80, 128).
    EXPECT_EQ(g_player.x, c.x);
    EXPECT_EQ(g_player.y, c.y);
    EXPECT_EQ(g_player.facing, c.facing);
    // The hero enters in the falling ground state even when placed on a floor row.
    EXPECT_EQ(g_player.groundState, GROUND_FALLING);
    // The view is centred on the hero's box.
    EXPECT_EQ(g_camera.x, c.x - (VIEW_COLS * 8) / 2 + 12);
    // 12 and 16 are half of the hero's 24 by 32 pixel box; the tests below give its centre as (92,
    // 144) when it stands at (80, 128).
    EXPECT_EQ(g_camera.y, c.y - (VIEW_ROWS * 8) / 2 + 16);
}

// The cells are scanned row by row, then column by column, and the last start cell found wins. Row
// 16 comes after row 15 even though it is listed first, and column 30 comes after column 5 in the
// same row. With no start cell the hero stays at (0, 0) facing 0.
INSTANTIATE_TEST_SUITE_P(
    StartCells, StageEntry,
    ::testing::Values(StartCase{"OneRight", {{10, 16, MARKER_START_RIGHT}}, 80, 128, 1},
                      StartCase{"OneLeft", {{12, 16, MARKER_START_LEFT}}, 96, 128, 0},
                      StartCase{"LaterRowWins", {{5, 16, MARKER_START_LEFT}, {30, 15, MARKER_START_RIGHT}}, 40, 128, 0},
                      StartCase{
                          "LaterColumnWins", {{30, 16, MARKER_START_LEFT}, {5, 16, MARKER_START_RIGHT}}, 240, 128, 0},
                      StartCase{"NoneStartsAtTheOrigin", {}, 0, 0, 0}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// Life and inventory come in from the progress record. A run ended by closing the window has no
// stage result, so the progress record keeps its 77 untouched.
TEST(StagePlay, EntryCopiesTheProgressInAndWritesNothingBackWhenClosed) {
    StageFixture fixture;
    g_progress.life = 77;
    g_progress.inventory[INV_LIGHT] = 3;
    HeadlessCloseWindowAtFrame(4);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    EXPECT_EQ(g_player.maxLife, 120);
    EXPECT_EQ(g_player.life, 77);
    EXPECT_EQ(g_inventory[INV_LIGHT], 3);
    EXPECT_EQ(g_stageResult, STAGE_RESULT_NONE);
    EXPECT_EQ(g_progress.life, 77);
}

TEST(StagePlay, EntryClearsWhatAnEarlierVisitLeft) {
    StageFixture fixture;
    // Stale records as an earlier visit could leave them; entry must blank each one even though
    // this fixture never touched them.
    g_floorItems[3] = FloorItem{10, 0, 40, 40};
    g_effects[2].kind = 1;
    g_effects[2].x = 50;
    g_effects[2].y = 60;
    g_effects[2].age = 7;
    g_exitDoor.x = 100;
    g_exitDoor.y = 100;
    g_exitDoor.open = 1;
    g_pickupHighlight = PickupHighlight{6, 50};
    HeadlessCloseWindowAtFrame(1);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    EXPECT_EQ(g_floorItems[3].kind, 0);
    EXPECT_EQ(g_effects[2].kind, 0);
    EXPECT_EQ(g_effects[2].x, 0);
    EXPECT_EQ(g_effects[2].age, 0);
    EXPECT_EQ(g_exitDoor.x, 0);
    EXPECT_EQ(g_exitDoor.open, 0);
    EXPECT_EQ(g_pickupHighlight.framesLeft, 0);
    // Entry also resets the camera to follow the hero.
    EXPECT_EQ(g_camera.mode, CAMERA_FOLLOW);
}

TEST(StagePlay, EntryStartsTheJingleAndStopsTheStageMapTune) {
    // Jingle length 40: long enough that the intro is still running when the window closes at pump
    // 2.
    StageFixture fixture(40);
    // Starts the stage-map tune looping, as the map scene would leave it, so the test can check
    // that entry stops it.
    StartSound(g_bgm[BGM_STAGE_MAP].handle, SOUND_PLAY_LOOP, 1);
    // Clearing the log leaves only the starts made by the scene itself for StartsOf to count.
    HeadlessClearSoundLog();
    HeadlessCloseWindowAtFrame(2);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    EXPECT_NE(IsSoundPlaying(g_bgm[BGM_STAGE_MAP].handle), 1);
    // -2 is a sentinel: if StartsOf left frame alone, the check against 0 fails.
    int frame = -2;
    // StartsOf returns how many times a handle was started and writes the pump of the start into
    // frame.
    EXPECT_EQ(StageFixture::StartsOf(g_bgm[BGM_AREA_JINGLE].handle, &frame), 1);
    EXPECT_EQ(frame, 0);  // before the first pass of anything
}

TEST(StagePlay, IntroLastsAsLongAsTheJingleAndHidesTheHeroUntilPass151) {
    constexpr int JINGLE = 320;
    StageFixture fixture(JINGLE);
    // Both vectors are filled with -1 for pumps not yet recorded, so a gap shows up as a mismatch.
    std::vector<int> bodyLayer, bodyX;  // index: pump number
    // The script runs once per pump, so entry frame of these vectors holds the hero's body sprite
    // as that pump found it.
    SetFrameScript([&](int frame) {
        if (int(bodyLayer.size()) <= frame) {
            bodyLayer.resize(frame + 1, -1);
            bodyX.resize(frame + 1, -1);
        }
        bodyLayer[frame] = g_spriteSlots[PLAYER_BODY_SLOT].layer;
        bodyX[frame] = g_spriteSlots[PLAYER_BODY_SLOT].x;
    });
    // 20 pumps past the jingle lets the intro end and a few play frames run before the window
    // closes.
    HeadlessCloseWindowAtFrame(JINGLE + 20);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);

    // The area tune starts when the intro ends; its pump count is the number
    // of intro passes.
    int tuneFrame = -1;
    ASSERT_EQ(StageFixture::StartsOf(g_areaTune.handle, &tuneFrame), 1);
    const int passes = tuneFrame;
    // The intro may run one pass more or less than the jingle length.
    EXPECT_LE(std::abs(passes - JINGLE), 1) << "intro passes " << passes;

    // The pump of pass m + 2 sees what pass m drew.
    for (int m = 0; m + 2 < passes; ++m) {
        int expected;
        // Passes 0 to 150 leave the body unplaced. Passes 151 to 249 show it only on odd passes,
        // and 250 to 300 hide it on every fourth pass. From 301 it stays shown. For example, pass
        // 252 is hidden because 252 % 4 == 0, and pass 253 is shown.
        if (m <= 150) {
            expected = 0;  // never placed: only the title card is up
        } else if (m > 300) {
            expected = PLAYER_DRAW_LAYER;
        } else {
            const int k = m < 250 ? 2 : 4;
            expected = m % k != 0 ? PLAYER_DRAW_LAYER : 0;
        }
        ASSERT_EQ(bodyLayer[m + 2], expected) << "intro pass " << m;
        // Until pass 151 the hero's sprite is not even placed.
        ASSERT_EQ(bodyX[m + 2], m <= 150 ? 0 : 80) << "intro pass " << m;
    }
    // When the intro ends the hero's own draw layer is the play layer.
    EXPECT_EQ(g_player.drawLayer, PLAYER_DRAW_LAYER);
    // Nothing moved and the clock did not run during the intro.
    EXPECT_EQ(g_playTime.frames + 60 * g_playTime.seconds, JINGLE + 19 - passes);
}

// With jingle length 0 there is no intro: the area tune starts on pump 0 and is still playing at
// the close.
TEST(StagePlay, WithoutAJingleTheAreaTuneStartsAtOnce) {
    StageFixture fixture(0);
    HeadlessCloseWindowAtFrame(1);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    int frame = -2;
    EXPECT_EQ(StageFixture::StartsOf(g_areaTune.handle, &frame), 1);
    EXPECT_EQ(frame, 0);
    EXPECT_EQ(IsSoundPlaying(g_areaTune.handle), 1);
}

// Converts the clock to frames at 60 frames a second, 60 seconds a minute and 60 minutes an hour.
// For example, 1 s 40 f is 100.
int ClockFrames() {
    return ((g_playTime.hours * 60 + g_playTime.minutes) * 60 + g_playTime.seconds) * 60 + g_playTime.frames;
}

TEST(StagePlay, PlayClockCountsLiveFrames) {
    StageFixture fixture;
    HeadlessCloseWindowAtFrame(101);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    // Closing at pump 101 leaves 100 counted frames, which is 1 second and 40 frames.
    EXPECT_EQ(ClockFrames(), 100);
    EXPECT_EQ(g_playTime.seconds, 1);
    EXPECT_EQ(g_playTime.frames, 40);
}

TEST(StagePlay, PlayClockStopsWhilePaused) {
    StageFixture fixture;
    SetFrameScript([](int frame) {
        TapKeyAt(11, frame, SCAN_ESC);  // opens at the end of frame 11
        TapKeyAt(31, frame, SCAN_ESC);  // resumes in frame 31
    });
    HeadlessCloseWindowAtFrame(101);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    // Of the 100 counted pumps, the 20 from the opening press at 11 to the resuming press at 31
    // are not counted, leaving 80.
    EXPECT_EQ(ClockFrames(), 11 + (100 - 31));
}

TEST(StagePlay, PlayClockStopsWhenTheHeroDies) {
    StageFixture fixture;
    SetFrameScript([](int frame) {
        // 1000 points of damage empty any life, so the hero dies on this pump.
        if (frame == 50) g_player.pendingDamage = 1000;
    });
    HeadlessCloseWindowAtFrame(101);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    // Only the 50 pumps before the fatal damage are counted.
    EXPECT_EQ(ClockFrames(), 50);
}

// One clock value before AdvancePlayTime and the value expected after it.
struct ClockCase {
    PlayTime before;
    PlayTime after;
};

class PlayClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(PlayClock, AdvancesOneFrameAndSaturates) {
    // AdvancePlayTime is called directly on the global clock, with no scene running.
    g_playTime = GetParam().before;
    AdvancePlayTime();
    const PlayTime& a = GetParam().after;
    EXPECT_EQ(g_playTime.hours, a.hours);
    EXPECT_EQ(g_playTime.minutes, a.minutes);
    EXPECT_EQ(g_playTime.seconds, a.seconds);
    EXPECT_EQ(g_playTime.frames, a.frames);
}

// Each field carries into the next at 60. Hours stop at 59, so the largest value is 59:59:59:59,
// which stays where it is. Any clock holding 60 or more hours, such as 60:00:00:00 or
// 2000:03:04:05, is clamped to that maximum.
INSTANTIATE_TEST_SUITE_P(
    Carries, PlayClock,
    ::testing::Values(ClockCase{{0, 0, 0, 0}, {0, 0, 0, 1}}, ClockCase{{0, 0, 0, 59}, {0, 0, 1, 0}},
                      ClockCase{{0, 0, 59, 59}, {0, 1, 0, 0}}, ClockCase{{0, 59, 59, 59}, {1, 0, 0, 0}},
                      ClockCase{{58, 59, 59, 59}, {59, 0, 0, 0}}, ClockCase{{59, 59, 59, 59}, {59, 59, 59, 59}},
                      ClockCase{{60, 0, 0, 0}, {59, 59, 59, 59}}, ClockCase{{2000, 3, 4, 5}, {59, 59, 59, 59}}),
    [](const ::testing::TestParamInfo<ClockCase>& info) {
        // Builds names such as From0h0m0s59f from the starting clock.
        const PlayTime& t = info.param.before;
        return "From" + std::to_string(t.hours) + "h" + std::to_string(t.minutes) + "m" + std::to_string(t.seconds) +
               "s" + std::to_string(t.frames) + "f";
    });

TEST(StagePlay, EscOpensThePauseMenuWithBgm01AndStopsTheAreaTune) {
    StageFixture fixture;
    int menuLayer = -1;
    SetFrameScript([&](int frame) {
        TapKeyAt(5, frame, SCAN_ESC);
        // Sampled three pumps after the press, when the menu has been drawn.
        if (frame == 8) menuLayer = g_spriteSlots[PAUSE_FIRST_SLOT].layer;
    });
    HeadlessCloseWindowAtFrame(10);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    int frame = -1;
    EXPECT_EQ(StageFixture::StartsOf(g_bgm[BGM_TITLE].handle, &frame), 1);
    // The title tune starts on the same pump as the Esc press, and the area tune stops.
    EXPECT_EQ(frame, 5);
    EXPECT_NE(IsSoundPlaying(g_areaTune.handle), 1);
    EXPECT_EQ(menuLayer, 1);
    // The menu cursor opens at y 80.
    EXPECT_EQ(g_menuCursorY, 80);
}

TEST(StagePlay, EscIsIgnoredDuringTheDeathSequence) {
    StageFixture fixture;
    SetFrameScript([](int frame) {
        // The hero dies at pump 3; the Esc press at 10 falls inside the death sequence.
        if (frame == 3) g_player.pendingDamage = 1000;
        TapKeyAt(10, frame, SCAN_ESC);
    });
    HeadlessCloseWindowAtFrame(20);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    EXPECT_EQ(StageFixture::StartsOf(g_bgm[BGM_TITLE].handle), 0);
    // The pause menu's first sprite slot was never put on a layer.
    EXPECT_EQ(g_spriteSlots[PAUSE_FIRST_SLOT].layer, 0);
}

TEST(StagePlay, EscInTheFrameLifeRunsOutStillOpensThePause) {
    StageFixture fixture;
    SetFrameScript([](int frame) {
        if (frame == 3) g_player.pendingDamage = 1000;
        // Damage and Esc land on the same pump. The pause takes effect first, so the death
        // sequence never begins before the window closes.
        TapKeyAt(3, frame, SCAN_ESC);
    });
    HeadlessCloseWindowAtFrame(10);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    EXPECT_EQ(StageFixture::StartsOf(g_bgm[BGM_TITLE].handle), 1);
    // Paused: the death sequence has not started, no death sound.
    EXPECT_EQ(StageFixture::StartsOf(g_seHandles[SE_HERO_DIES]), 0);
}

TEST(StagePlay, ItemIsPickedUpOnlyWhenItsCentreIsStrictlyInsideTheHero) {
    // A fresh fixture for each inset, so a pickup in the first pass cannot carry into the second.
    for (int inset : {0, 1}) {
        StageFixture fixture;
        SetFrameScript([inset](int frame) {
            // The item is placed once, at pump 5, and the run closes two pumps later.
            if (frame != 5) return;
            FloorItem& item = g_floorItems[1];
            // A floor kind equal to ITEM_FIRST_SLOT plus an inventory slot stands for that slot;
            // the int{} conversion lets the constant add with INV_LIGHT.
            item.kind = int{ITEM_FIRST_SLOT} + INV_LIGHT;
            // The item's centre is taken as x + 8, so inset 0 puts it exactly on the hero's left
            // edge, which does not count. Inset 1 puts it one pixel inside.
            item.x = g_player.x - 8 + inset;  // centre on the left edge, or one pixel in
            item.y = g_player.y + 8;
        });
        HeadlessCloseWindowAtFrame(7);
        EXPECT_EQ(fixture.Run(), SCENE_QUIT);
        EXPECT_EQ(g_inventory[INV_LIGHT] > 0, inset == 1) << "inset " << inset;
        // A pickup both fills the inventory slot and empties the floor record.
        EXPECT_EQ(g_floorItems[1].kind == 0, inset == 1) << "inset " << inset;
    }
}

TEST(StagePlay, AFloorRecordNamingNoItemIsTakenAwayAsNothing) {
    StageFixture fixture;
    Inventory before{};
    SetFrameScript([&](int frame) {
        if (frame != 5) return;
        // The inventory is copied on the same pump the record is placed, so any later change could
        // only come from the pickup.
        before = g_inventory;
        // 200 is used here as a kind that names no item.
        g_floorItems[2].kind = 200;
        g_floorItems[2].x = g_player.x + 4;
        g_floorItems[2].y = g_player.y + 8;
    });
    HeadlessCloseWindowAtFrame(7);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    EXPECT_EQ(g_floorItems[2].kind, 0);
    for (int s = 0; s < INVENTORY_SIZE; ++s) EXPECT_EQ(g_inventory[s], before[s]) << "slot " << s;
}

// The key and the exit door only come from monsters and chests; here the
// calls those make are made by the test. The hero jumps for the key lying
// above him, lands in the doorway, and up opens the door.
TEST(StagePlay, KeyFromADropOpensTheDoorAndClearsTheArea) {
    // Scan code the test holds for up, as the test's name for it says.
    constexpr int SCAN_UP = 72;
    StageFixture fixture;
    // Short silent files for the two effects, loaded so their handles exist and their starts are
    // logged.
    for (int effect : {SE_EXIT_DOOR, SE_KEY_PICKUP}) WriteSilentWav(SoundEffectPath(effect), 5);
    LoadSounds();
    HeadlessClearSoundLog();
    // Each value is -1 until the pump where its condition first holds.
    int keyPump = -1, clearedPump = -1, keyY = -1, doorImageAfterClear = -1;
    ExitDoor door{};
    FloorItem key{};
    SetFrameScript([&](int now) {
        // The door and key are placed at pump 20 and copied at once, so the checks below see where
        // the calls put them before play moves anything.
        if (now == 20) {
            // The hero stands at (80, 128) on the floor of row 20.
            PlaceExitDoor(96, 100);
            SpawnFloorItem(ITEM_KEY, 84, 130);
            door = g_exitDoor;
            key = g_floorItems[1];
        }
        // Up is held from pump 21 on; it makes the hero jump for the key and then opens the door
        // once he stands in the doorway.
        HeadlessSetKey(SCAN_UP, now >= 21);
        // Records the first pump the key is owned and the hero's y at that moment.
        if (keyPump < 0 && g_inventory[INV_KEY] > 0) {
            keyPump = now;
            keyY = g_player.y;
        }
        if (clearedPump < 0 && g_stageResult == STAGE_RESULT_CLEARED) {
            clearedPump = now;
            doorImageAfterClear = g_exitDoor.open;
        }
    });
    // The closing pump is only a bound: clearing the area ends the run early with SCENE_STAGE_MAP.
    HeadlessCloseWindowAtFrame(20 + 400);
    EXPECT_EQ(fixture.Run(), SCENE_STAGE_MAP);

    // Where the calls put them: the door on the floor, the key off it.
    EXPECT_EQ(door.x, 12 * 8 - 20);
    // The door's x 96 is column 12, and the door sits 20 pixels left of it. Its y drops from 100
    // to 40 above row 20, which begins at 160, the hero's feet.
    EXPECT_EQ(door.y, 20 * 8 - 40);
    EXPECT_EQ(door.open, 0);
    EXPECT_EQ(door.spriteSlot, SLOT_EXIT_DOOR);
    EXPECT_EQ(key.kind, ITEM_KEY);
    EXPECT_EQ(key.x, 84);
    // The key lands 24 pixels above the y it was spawned at.
    EXPECT_EQ(key.y, 130 - 24);

    // The key is taken only after up is pressed, so it is reached by the jump.
    ASSERT_GT(keyPump, 21);
    EXPECT_LT(keyY, 128) << "taken in the air, above the standing height";
    ASSERT_GT(clearedPump, keyPump);
    EXPECT_EQ(doorImageAfterClear, 1);
    EXPECT_EQ(g_floorItems[1].kind, 0);
    EXPECT_EQ(g_spriteSlots[key.spriteSlot].layer, 0) << "the key's slot was released";
    EXPECT_EQ(g_spriteSlots[SLOT_EXIT_DOOR].image, &g_doorImages[1]) << "the clear screen shows the open door";
    // The clear uses up the key and writes the empty slot back to the progress record.
    EXPECT_EQ(g_inventory[INV_KEY], 0) << "the key is used up";
    EXPECT_EQ(g_progress.inventory[INV_KEY], 0);
    int keySound = -1, doorSound = -1;
    EXPECT_EQ(StageFixture::StartsOf(g_seHandles[SE_KEY_PICKUP], &keySound), 1);
    EXPECT_EQ(StageFixture::StartsOf(g_seHandles[SE_EXIT_DOOR], &doorSound), 1);
    // The frame script sees a change one pump after the sound for it is logged, so each sound's
    // pump is one less than the pump where the script saw the key or the clear.
    EXPECT_EQ(keySound, keyPump - 1);
    EXPECT_EQ(doorSound, clearedPump - 1);
    EXPECT_EQ(StageFixture::StartsOf(g_bgm[BGM_AREA_CLEARED].handle), 1);
}

// From stage 6 on the key and the door lie disguised as item icon 0 until
// their sight is owned.
struct DisguiseCase {
    // Stage number the area map is written for and the progress record is set to.
    int stage;
    bool keySight;
    bool doorSight;
    // Whether the key's sprite should use its own item image rather than the disguise.
    bool keyShown;
    bool doorShown;
};

class StageDisguise : public ::testing::TestWithParam<DisguiseCase> {};

TEST_P(StageDisguise, KeyAndDoorShowAsTheStageAndSightsSay) {
    const DisguiseCase& c = GetParam();
    StageFixture fixture;
    // The stage number is part of the map file's name, so each case writes its own map with a
    // start cell at area 1.
    WriteStageMap("mapdata/stage" + std::to_string(c.stage) + "_1.fmf", {{10, 16, MARKER_START_RIGHT}});
    g_progress.stage = c.stage;
    // Only 0 and 2 are tried for each sight.
    g_progress.inventory[INV_KEY_SIGHT] = c.keySight ? 2 : 0;
    g_progress.inventory[INV_DOOR_SIGHT] = c.doorSight ? 2 : 0;
    const int32_t* keyImage = nullptr;
    const int32_t* doorImage = nullptr;
    int keySlot = 0;
    SetFrameScript([&](int now) {
        if (now == 5) {
            SpawnFloorItem(ITEM_KEY, 200, 130);
            PlaceExitDoor(300, 100);
            // The key's sprite slot is read right after the spawn; both images are sampled two
            // pumps later, at pump 7.
            keySlot = g_floorItems[1].spriteSlot;
        }
        if (now == 7) {
            keyImage = g_spriteSlots[keySlot].image;
            doorImage = g_spriteSlots[SLOT_EXIT_DOOR].image;
        }
    });
    HeadlessCloseWindowAtFrame(8);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    // A slot of 0 means the spawned key was never given a sprite.
    ASSERT_GT(keySlot, 0);
    EXPECT_EQ(keyImage, c.keyShown ? &g_itemImages[ITEM_KEY] : &g_itemImages[0]);
    EXPECT_EQ(doorImage, c.doorShown ? &g_doorImages[0] : &g_itemImages[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, StageDisguise,
    ::testing::Values(DisguiseCase{1, false, false, true, true}, DisguiseCase{5, false, false, true, true},
                      DisguiseCase{6, false, false, false, false}, DisguiseCase{6, true, false, true, false},
                      DisguiseCase{6, false, true, false, true}, DisguiseCase{12, true, true, true, true},
                      DisguiseCase{12, false, false, false, false}),
    [](const ::testing::TestParamInfo<DisguiseCase>& info) {
        const DisguiseCase& c = info.param;
        return "Stage" + std::to_string(c.stage) + (c.keySight ? "KeySight" : "") + (c.doorSight ? "DoorSight" : "");
    });

// A kind-0 drop (a monster that carried the key) only records where the key
// is; the compass of the inventory bar points there until the key is owned.
TEST(StagePlay, KeyCompassPointsToAKindZeroDropUntilTheKeyIsOwned) {
    StageFixture fixture;
    // The key compass is owned for the whole run.
    g_progress.inventory[INV_KEY_COMPASS] = 3;
    const int32_t* glyphBefore = nullptr;
    const int32_t* glyphAfter = nullptr;
    int keyXBefore = -1;
    SetFrameScript([&](int now) {
        // The hero stands at (80, 128), centre (92, 144).
        if (now == 20) SpawnFloorItem(ITEM_NONE, 292, 130);
        if (now == 22) {
            // Sprite slot 240 is where this test reads the compass glyph.
            glyphBefore = g_spriteSlots[240].image;
            keyXBefore = g_keyPosition.x;
            // The key is given directly rather than picked up, so only the owning of it changes.
            g_inventory[INV_KEY] = 3;
        }
        if (now == 24) glyphAfter = g_spriteSlots[240].image;
    });
    HeadlessCloseWindowAtFrame(25);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    // A kind-0 drop keeps the x it was spawned at.
    EXPECT_EQ(keyXBefore, 292);
    EXPECT_EQ(glyphBefore, &g_smallGlyphs[6]) << "far to the right, level with the hero";
    EXPECT_EQ(glyphAfter, &g_smallGlyphs[0]);
    // Once the key is owned the recorded position is reset to (0, 0).
    EXPECT_EQ(g_keyPosition.x, 0);
    EXPECT_EQ(g_keyPosition.y, 0);
}

TEST(StagePlay, PendingDamageEmptiesLifeAndShownLifeFollowsOnePointPerFrame) {
    StageFixture fixture;
    std::vector<int> life, shown;
    SetFrameScript([&](int frame) {
        if (frame == 5) {
            g_player.life = 30;
            g_player.shownLife = 30;
            // 50 points of damage against 30 points of life.
            g_player.pendingDamage = 50;
        }
        if (frame >= 6 && frame <= 9) {
            life.push_back(g_player.life);
            shown.push_back(g_player.shownLife);
        }
    });
    HeadlessCloseWindowAtFrame(10);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    // Life goes straight to 0 and does not go below it, while the shown life falls one point per
    // pump from 30. The whole pending damage is used even though only 30 of it applied.
    EXPECT_EQ(life, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(shown, (std::vector<int>{29, 28, 27, 26}));
    EXPECT_EQ(g_player.pendingDamage, 0);
}

TEST(StagePlay, HealPoolRefillsOnePointPerFrameWithShownLifeOneBehind) {
    StageFixture fixture;
    std::vector<int> life, shown, pool;
    SetFrameScript([&](int frame) {
        if (frame == 5) {
            g_player.life = 100;
            g_player.shownLife = 100;
            // A pool of 3 points, with life well under the hero's maximum.
            g_player.healPool = 3;
        }
        if (frame >= 6 && frame <= 9) {
            life.push_back(g_player.life);
            shown.push_back(g_player.shownLife);
            pool.push_back(g_player.healPool);
        }
    });
    HeadlessCloseWindowAtFrame(10);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    // Life rises one point per pump until the pool is empty. The shown life reaches each value one
    // pump later.
    EXPECT_EQ(life, (std::vector<int>{101, 102, 103, 103}));
    EXPECT_EQ(shown, (std::vector<int>{100, 101, 102, 103}));
    EXPECT_EQ(pool, (std::vector<int>{2, 1, 0, 0}));
}

TEST(StagePlay, WorldStandsStillWhilePaused) {
    StageFixture fixture;
    int lifeAtPause = -1;
    SetFrameScript([&](int frame) {
        TapKeyAt(5, frame, SCAN_ESC);
        if (frame == 7) {
            // Damage is set two pumps after the pause opens; the paused world must neither apply
            // it nor clear it.
            g_player.pendingDamage = 10;
            lifeAtPause = g_player.life;
        }
    });
    HeadlessCloseWindowAtFrame(20);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    EXPECT_EQ(g_player.life, lifeAtPause);
    EXPECT_EQ(g_player.pendingDamage, 10);
}

}  // namespace

namespace {

// The sample data set: a real area of stage 1 with its jingle, tune, tiles
// and pictures, played for a few seconds with the hero walking and jumping.
TEST(StagePlaySample, RealAreaPlaysThroughTheIntroAndPauses) {
    // Skips rather than fails on a checkout without the sample files.
    if (!SampleDataExists()) GTEST_SKIP() << "no sample data";
    TempWorkDir dir(true);
    // This test builds the game state by hand instead of using StageFixture: a new game at stage
    // 1, area 1, with full life.
    ResetHeadlessGame();
    LoadSounds();
    HeadlessClearSoundLog();
    g_sceneState = SCENE_STAGE_PLAY;
    ApplyNewGameDefaults(1);
    g_progress.life = g_progress.maxLife;
    g_progress.stage = 1;
    g_progress.area = 1;
    int tuneFrame = -1;
    int startX = -1, walkedX = -1;
    SetFrameScript([&](int frame) {
        // Polled on each pump until the area tune has started, which marks the end of the intro;
        // no keys are pressed before that.
        if (tuneFrame < 0) StageFixture::StartsOf(g_areaTune.handle, &tuneFrame);
        if (tuneFrame < 0) return;
        // t counts pumps since the intro ended.
        const int t = frame - tuneFrame;
        if (t == 1) startX = g_player.x;
        if (t == 100) walkedX = g_player.x;
        // Right is held for pumps 1 to 89 after the intro, so the hero's x at pump 100 must be
        // past his x at pump 1.
        HeadlessSetKey(205, t >= 1 && t < 90);   // right arrow
        HeadlessSetKey(44, t == 30 || t == 31);  // Z: guard
        // The pause is pressed well after walking and guarding are over.
        HeadlessSetKey(1, t == 120);             // Esc: pause
    });
    // Pump 2000 only bounds the run.
    HeadlessCloseWindowAtFrame(2000);
    // The scene is called directly, with the progress fields passed by pointer.
    const int scene = RunStagePlayScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life,
                                        g_progress.stage, g_progress.area, &g_progress.inventory);
    ReleaseScript();
    EXPECT_EQ(scene, SCENE_QUIT);
    ASSERT_GT(tuneFrame, 0) << "the jingle never ended";
    EXPECT_EQ(StageFixture::StartsOf(g_bgm[BGM_TITLE].handle), 1);
    EXPECT_GT(g_player.life, 0);
    EXPECT_GT(walkedX, startX);
    EXPECT_EQ(g_stageResult, STAGE_RESULT_NONE);
    ReleaseAllImages();
    ReleaseAllSounds();
}

}  // namespace
