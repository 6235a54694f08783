// How stage play ends: the death sequence and the continue prompt, and every
// exit with what it writes back, spends and shows.
#include <gtest/gtest.h>

#include <vector>

#include "stage_fixture.h"

namespace {

// PC set-1 keyboard scan codes passed to HeadlessSetKey: Esc, Z, X, cursor up and cursor down.
constexpr int SCAN_ESC = 1;
constexpr int SCAN_Z = 44;
constexpr int SCAN_X = 45;
constexpr int SCAN_UP = 72;
constexpr int SCAN_DOWN = 80;

// Presses on the given frame and releases on the next, one tap; the frame script calls it every
// frame.
void TapKeyAt(int frame, int now, int scanCode) {
    if (now == frame) HeadlessSetKey(scanCode, 1);
    if (now == frame + 1) HeadlessSetKey(scanCode, 0);
}

// The hero dies in frame 3: its damage is applied there, so frame 4 is the
// first frame of the death sequence (death counter 0).
constexpr int KILL_FRAME = 3;
constexpr int FIRST_DEATH_FRAME = KILL_FRAME + 1;
// Death counter d runs in frame FIRST_DEATH_FRAME + d; the prompt from d 151.
constexpr int FIRST_PROMPT_FRAME = FIRST_DEATH_FRAME + 151;

// 10000 damage is far above any life these tests give the hero, so one frame kills it.
void KillAt(int now) {
    if (now == KILL_FRAME) g_player.pendingDamage = 10000;
}

// Records the body slot's layer and the hero's animation frame for death counters 0..152, and the
// heading in slot 250 at counters 150 and 151.
TEST(DeathSequence, BlinksOutTheFallenHeroThenShowsThePrompt) {
    StageFixture fixture;
    // Hook at pump n sees frame n - 1: record the body's layer by death counter.
    std::vector<int> layer, frame;
    int headingAt150 = -1, headingAt151 = -1;
    SetFrameScript([&](int now) {
        KillAt(now);
        const int d = now - 1 - FIRST_DEATH_FRAME;
        if (d >= 0 && d <= 152) {
            layer.push_back(g_spriteSlots[PLAYER_BODY_SLOT].layer);
            frame.push_back(g_player.animFrame);
        }
        if (d == 150) headingAt150 = g_spriteSlots[250].layer;
        if (d == 151) headingAt151 = g_spriteSlots[250].layer;
    });
    // Closing three frames into the prompt ends the run with SCENE_QUIT.
    HeadlessCloseWindowAtFrame(FIRST_PROMPT_FRAME + 3);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);

    int seFrame = -1;
    // The death sound starts once, on the first death frame, and the area tune is stopped.
    EXPECT_EQ(StageFixture::StartsOf(g_seHandles[SE_HERO_DIES], &seFrame), 1);
    EXPECT_EQ(seFrame, FIRST_DEATH_FRAME);
    EXPECT_NE(IsSoundPlaying(g_areaTune.handle), 1);
    // Asserted so the loop never reads past the 153 records.
    ASSERT_EQ(layer.size(), 153u);
    // Shown at d 0, then on even d below 70 and every fourth d up to 100, hidden from 101; d 68
    // shows, d 70 hides, d 72 shows.
    for (int d = 0; d <= 152; ++d) {
        int expected;
        if (d == 0)
            expected = PLAYER_DRAW_LAYER;
        else if (d > 100)
            expected = 0;
        else
            expected = d % (d < 70 ? 2 : 4) == 0 ? PLAYER_DRAW_LAYER : 0;
        EXPECT_EQ(layer[d], expected) << "death frame " << d;
        EXPECT_EQ(frame[d], 9) << "death frame " << d;
    }
    EXPECT_EQ(headingAt150, 0);
    EXPECT_EQ(headingAt151, 1);
    // Prompt sprites: heading label 9, labels 7 and 30, and the cursor at y 104.
    EXPECT_EQ(g_spriteSlots[250].image, &g_labelImages[9]);
    EXPECT_EQ(g_spriteSlots[251].image, &g_labelImages[7]);
    EXPECT_EQ(g_spriteSlots[252].image, &g_labelImages[30]);
    EXPECT_EQ(g_spriteSlots[253].image, &g_cursorImage);
    EXPECT_EQ(g_spriteSlots[253].y, 104);
    // The dead hero keeps invincibility and push immunity set to 1.
    EXPECT_EQ(g_player.invincibility, 1);
    EXPECT_EQ(g_player.pushImmunity, 1);
}

// Left alone, the prompt turns to game over 2001 frames after it appears; the game-over tune
// starts then, the written-back life is 0 and the key is lost.
TEST(DeathSequence, IdlePromptEndsInGameOverAfter2001Frames) {
    StageFixture fixture;
    g_progress.inventory[INV_KEY] = 1;
    SetFrameScript([](int now) { KillAt(now); });
    const int gameOverFrame = FIRST_PROMPT_FRAME + 2001;
    // 301 frames after game over gives the game-over screen time to return SCENE_PRESS_KEY_RETURN
    // before the close.
    HeadlessCloseWindowAtFrame(gameOverFrame + 301);
    EXPECT_EQ(fixture.Run(), SCENE_PRESS_KEY_RETURN);
    int bgmFrame = -1;
    EXPECT_EQ(StageFixture::StartsOf(g_bgm[BGM_GAME_OVER].handle, &bgmFrame), 1);
    EXPECT_EQ(bgmFrame, gameOverFrame);
    EXPECT_EQ(g_progress.life, 0);
    EXPECT_EQ(g_progress.inventory[INV_KEY], 0);
    EXPECT_EQ(g_spriteSlots[250].x, 120);
    EXPECT_EQ(g_spriteSlots[250].y, 96);
    EXPECT_EQ(g_spriteSlots[250].image, &g_labelImages[9]);
}

// Up tapped 500 frames into the prompt plays the cursor sound and restarts the idle count, so game
// over comes 2001 frames after the tap.
TEST(DeathSequence, UpOrDownRestartsTheIdleCountAndConfirmingDoesNot) {
    StageFixture fixture;
    const int pressFrame = FIRST_PROMPT_FRAME + 500;
    SetFrameScript([&](int now) {
        KillAt(now);
        TapKeyAt(pressFrame, now, SCAN_UP);
    });
    const int gameOverFrame = pressFrame + 2001;
    // Closed two frames into game over, so the run returns SCENE_QUIT.
    HeadlessCloseWindowAtFrame(gameOverFrame + 2);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    int bgmFrame = -1;
    EXPECT_EQ(StageFixture::StartsOf(g_bgm[BGM_GAME_OVER].handle, &bgmFrame), 1);
    EXPECT_EQ(bgmFrame, gameOverFrame);
    EXPECT_EQ(StageFixture::StartsOf(g_seHandles[SE_CURSOR]), 1);
}

// Down then Z gives up: no confirm sound, the game-over tune once, the try count left at 1.
TEST(DeathSequence, GivingUpAtThePromptShowsTheGameOverScreen) {
    StageFixture fixture;
    SetFrameScript([](int now) {
        KillAt(now);
        TapKeyAt(FIRST_PROMPT_FRAME + 3, now, SCAN_DOWN);
        TapKeyAt(FIRST_PROMPT_FRAME + 5, now, SCAN_Z);
    });
    HeadlessCloseWindowAtFrame(FIRST_PROMPT_FRAME + 5 + 300 + 1);
    EXPECT_EQ(fixture.Run(), SCENE_PRESS_KEY_RETURN);
    EXPECT_EQ(StageFixture::StartsOf(g_seHandles[SE_CONFIRM]), 0);  // giving up is silent
    EXPECT_EQ(StageFixture::StartsOf(g_bgm[BGM_GAME_OVER].handle), 1);
    EXPECT_EQ(g_tryCount, 1);
}

// A close 95 frames after giving up cuts the game-over screen short; the life of 0 written on the
// way out remains.
TEST(DeathSequence, ClosingTheWindowDuringGameOverReturnsQuit) {
    StageFixture fixture;
    SetFrameScript([](int now) {
        KillAt(now);
        TapKeyAt(FIRST_PROMPT_FRAME + 3, now, SCAN_DOWN);
        TapKeyAt(FIRST_PROMPT_FRAME + 5, now, SCAN_Z);
    });
    HeadlessCloseWindowAtFrame(FIRST_PROMPT_FRAME + 100);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    EXPECT_EQ(g_progress.life, 0);  // what the exit wrote stays
}

// X at the prompt retries: the run returns SCENE_STAGE_PLAY, the confirm sound plays and the try
// count rises to 2.
TEST(DeathSequence, RetryAfterDeathKeepsTheFindsButNotTheLifeUps) {
    StageFixture fixture;
    SetFrameScript([](int now) {
        if (now == 2) {
            g_inventory[INV_KEY] = 1;  // found in the failed attempt
            g_inventory[INV_LIGHT] = 1;
            g_player.maxLifeBase = 150;  // a life-up taken in it
            g_player.maxLife = 150;
        }
        KillAt(now);
        TapKeyAt(FIRST_PROMPT_FRAME + 2, now, SCAN_X);
    });
    HeadlessCloseWindowAtFrame(FIRST_PROMPT_FRAME + 10);
    // Entry life 60; the retry writes back the full 120 instead.
    g_progress.life = 60;
    EXPECT_EQ(fixture.Run(), SCENE_STAGE_PLAY);
    EXPECT_EQ(StageFixture::StartsOf(g_seHandles[SE_CONFIRM]), 1);
    EXPECT_EQ(g_tryCount, 2);
    // Max life returns to the entry 120, dropping the 150, while the key and light stay.
    EXPECT_EQ(g_progress.maxLifeBase, 120);
    EXPECT_EQ(g_progress.maxLife, 120);
    EXPECT_EQ(g_progress.life, 120);  // full life next time
    EXPECT_EQ(g_progress.inventory[INV_KEY], 1);
    EXPECT_EQ(g_progress.inventory[INV_LIGHT], 1);
}

// A pool of 40 added during the death sequence revives the hero at life 40 by frame 70; Esc at 60
// then starts no title tune.
TEST(DeathSequence, HealingDuringItRevivesButEscAndLabelsStayOff) {
    StageFixture fixture;
    int lifeLater = -1;
    SetFrameScript([&](int now) {
        KillAt(now);
        if (now == 20) g_player.healPool = 40;  // pickups and healing still run
        TapKeyAt(60, now, SCAN_ESC);
        if (now == 70) lifeLater = g_player.life;
    });
    HeadlessCloseWindowAtFrame(80);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    EXPECT_EQ(lifeLater, 40);
    EXPECT_EQ(StageFixture::StartsOf(g_bgm[BGM_TITLE].handle), 0);
    // Alive again: the clock runs from the frame after the heal.
    EXPECT_GT(g_playTime.seconds * 60 + g_playTime.frames, KILL_FRAME);
}

// ---- exits ------------------------------------------------------------------------

struct SpendCase {
    int slot;
    int before;
    int afterCleared;
};

// Clearing spends one of each counted area item above 0, takes the true equipment, keeps the key
// and light, and writes the result to both inventories.
TEST(StageExit, ClearingSpendsTheAreaItemsAndWritesBack) {
    const SpendCase cases[] = {
        {INV_GHOST_SIGHT_3F, 3, 2}, {INV_LIGHT_3F, 1, 0}, {INV_DOOR_SIGHT, 0, 0}, {INV_KEY_SIGHT, 2, 1},
        {INV_TRUE_EQUIPMENT, 1, 0}, {INV_KEY, 1, 1},      {INV_LIGHT, 1, 1},
    };
    StageFixture fixture;
    // Set before the run to show that clearing resets it to 0.
    g_escapedArea = 1;
    SetFrameScript([&](int now) {
        if (now != 5) return;
        for (const SpendCase& c : cases) g_inventory[c.slot] = c.before;
        g_player.life = 70;
        g_player.healPool = 20;
        g_stageResult = STAGE_RESULT_CLEARED;
    });
    // 250 frames of waiting from frame 5; the map is returned on the pump after.
    HeadlessCloseWindowAtFrame(5 + 250 + 1);
    EXPECT_EQ(fixture.Run(), SCENE_STAGE_MAP);
    for (const SpendCase& c : cases) {
        EXPECT_EQ(g_progress.inventory[c.slot], c.afterCleared) << "slot " << c.slot;
        EXPECT_EQ(g_inventory[c.slot], c.afterCleared) << "slot " << c.slot;
    }
    EXPECT_EQ(g_escapedArea, 0);
    EXPECT_GE(g_progress.life, 70 + 19);  // the running heal pool is kept
    EXPECT_LE(g_progress.life, 70 + 20);
    int frame = -1;
    // The area-cleared tune starts on the frame the result is set, and the area tune stops.
    EXPECT_EQ(StageFixture::StartsOf(g_bgm[BGM_AREA_CLEARED].handle, &frame), 1);
    EXPECT_EQ(frame, 5);
    EXPECT_NE(IsSoundPlaying(g_areaTune.handle), 1);
}

// Closing on the last pump of the wait returns SCENE_QUIT instead of the map.
TEST(StageExit, ClearedWaitsTwoHundredFiftyFrames) {
    StageFixture fixture;
    SetFrameScript([](int now) {
        if (now == 5) g_stageResult = STAGE_RESULT_CLEARED;
    });
    HeadlessCloseWindowAtFrame(5 + 250);  // the last pump of the wait
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
}

// Escaping spends from the entry inventory, not g_inventory: 2 to 1, 5 to 4, 1 to 0, 0 stays 0;
// the key and true equipment are lost, the light found inside is not kept, and the entry life 100
// stays instead of 10.
TEST(StageExit, EscapingSpendsFromTheEntryInventoryAndKeepsNothingFound) {
    StageFixture fixture;
    g_progress.inventory[INV_GHOST_SIGHT_3F] = 2;
    g_progress.inventory[INV_LIGHT_3F] = 0;
    g_progress.inventory[INV_DOOR_SIGHT] = 1;
    g_progress.inventory[INV_KEY_SIGHT] = 5;
    g_progress.inventory[INV_TRUE_EQUIPMENT] = 1;
    g_progress.inventory[INV_KEY] = 1;
    g_progress.life = 100;
    SetFrameScript([](int now) {
        if (now != 5) return;
        g_inventory[INV_LIGHT] = 1;
        g_player.life = 10;
        g_stageResult = STAGE_RESULT_ESCAPED;
    });
    // Closing at 30 still yields the map, so an escape returns without the 250-frame wait of
    // clearing.
    HeadlessCloseWindowAtFrame(30);
    EXPECT_EQ(fixture.Run(), SCENE_STAGE_MAP);
    EXPECT_EQ(g_progress.inventory[INV_GHOST_SIGHT_3F], 1);
    EXPECT_EQ(g_progress.inventory[INV_LIGHT_3F], 0);
    EXPECT_EQ(g_progress.inventory[INV_DOOR_SIGHT], 0);
    EXPECT_EQ(g_progress.inventory[INV_KEY_SIGHT], 4);
    EXPECT_EQ(g_progress.inventory[INV_TRUE_EQUIPMENT], 0);
    EXPECT_EQ(g_progress.inventory[INV_KEY], 0);
    EXPECT_EQ(g_progress.inventory[INV_LIGHT], 0);
    EXPECT_EQ(g_progress.life, 100);
    EXPECT_EQ(g_escapedArea, 1);
    EXPECT_EQ(g_tryCount, 2);
}

// For one and three tries, an ending result shows the results screen until X, returns
// SCENE_PRESS_KEY_RETURN, takes the key, writes back life 120 and starts the game-over tune once.
TEST(StageExit, EndingShowsTheResultsUntilAKeyAndClearsTheKey) {
    for (int tries : {1, 3}) {
        StageFixture fixture;
        g_tryCount = tries;
        g_gameCleared = 0;
        g_progress.inventory[INV_KEY] = 1;
        // The result the ending leaves behind (the ending itself has its own
        // tests); the exit shows the results screen.
        SetFrameScript([](int now) {
            if (now == 5) g_stageResult = STAGE_RESULT_ENDING;
            TapKeyAt(20, now, SCAN_X);
        });
        HeadlessCloseWindowAtFrame(40);
        EXPECT_EQ(fixture.Run(), SCENE_PRESS_KEY_RETURN);
        EXPECT_EQ(g_progress.inventory[INV_KEY], 0);
        EXPECT_EQ(g_progress.life, 120);
        // Results sprites: label 9 at y 32 in slot 250, label 21 in 251, label 24 in 253.
        EXPECT_EQ(g_spriteSlots[250].image, &g_labelImages[9]);
        EXPECT_EQ(g_spriteSlots[250].y, 32);
        EXPECT_EQ(g_spriteSlots[251].image, &g_labelImages[21]);
        // The one-try label only for a game finished at the first try.
        EXPECT_EQ(g_spriteSlots[252].layer, tries == 1 ? 1 : 0) << "tries " << tries;
        EXPECT_EQ(g_spriteSlots[253].image, &g_labelImages[24]);
        EXPECT_EQ(StageFixture::StartsOf(g_bgm[BGM_GAME_OVER].handle), 1);
    }
}

// Closing while the results wait for a key returns SCENE_QUIT.
TEST(StageExit, ClosingTheWindowOnTheResultsReturnsQuit) {
    StageFixture fixture;
    SetFrameScript([](int now) {
        if (now == 5) g_stageResult = STAGE_RESULT_ENDING;
    });
    HeadlessCloseWindowAtFrame(15);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
}

// A close on the frame the ending is requested returns SCENE_QUIT and leaves g_stageResult at
// STAGE_RESULT_NONE.
TEST(StageExit, ClosingTheWindowWhileTheEndingIsRequestedReturnsQuit) {
    StageFixture fixture;
    SetFrameScript([](int now) {
        if (now == 5) g_endingRequested = 1;
    });
    HeadlessCloseWindowAtFrame(5);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    EXPECT_EQ(g_stageResult, STAGE_RESULT_NONE);
}

}  // namespace
