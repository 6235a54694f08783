// Stage play: the death sequence with its continue prompt, and the exits of
// the scene by result, with what each writes back and spends.
#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/game_state.h"
#include "game/stage/area_map_draw.h"
#include "platform.h"

namespace {

constexpr int PROMPT_RETRY_Y = 104;
constexpr int PROMPT_GIVE_UP_Y = 120;
constexpr int LABEL_GAME_HEADING = 9;
constexpr int LABEL_GIVE_UP = 30;
// The results screen's own places of the try count and the play clock.
constexpr int RESULTS_TRY_COUNT_X = 104;
constexpr int RESULTS_TRY_COUNT_Y = 80;
constexpr int RESULTS_PLAY_TIME_X = 120;
constexpr int RESULTS_PLAY_TIME_Y = 172;

void WriteBackLife(int32_t* maxLifeBase, int32_t* maxLife, int32_t* life) {
    *maxLifeBase = g_player.maxLifeBase;
    *maxLife = g_player.maxLife;
    *life = g_player.life + g_player.healPool;  // a running heal pool is not lost
}

// The items that last a few areas each lose one area; the true equipment
// lasts one area only.
void SpendAreaItems(Inventory& inventory) {
    const int limited[] = {INV_GHOST_SIGHT_3F, INV_LIGHT_3F, INV_DOOR_SIGHT, INV_KEY_SIGHT};
    for (int slot : limited) {
        if (inventory[slot] > 0) --inventory[slot];
    }
    inventory[INV_TRUE_EQUIPMENT] = 0;
}

// The continue prompt, from the 151st frame of the death sequence.
void UpdateContinuePrompt() {
    PlayerRecord& p = g_player;
    SetScreenSprite(250, 120, 80, &g_labelImages[LABEL_GAME_HEADING]);
    SetScreenSprite(251, 128, 104, &g_labelImages[LABEL_CONTINUE]);
    SetScreenSprite(252, 128, 120, &g_labelImages[LABEL_GIVE_UP]);
    p.drawLayer = 0;

    if (IsKeyPressed(GAME_KEY_UP)) {
        p.stateTimer = 0;
        PlayMenuSound(SE_CURSOR, SE_MODE_SKIP_IF_PLAYING);
        g_menuCursorY = PROMPT_RETRY_Y;
    }
    if (IsKeyPressed(GAME_KEY_DOWN)) {
        p.stateTimer = 0;
        PlayMenuSound(SE_CURSOR, SE_MODE_SKIP_IF_PLAYING);
        g_menuCursorY = PROMPT_GIVE_UP_Y;
    }
    if (IsKeyPressed(GAME_KEY_X) || IsKeyPressed(GAME_KEY_Z)) {
        if (g_menuCursorY == PROMPT_RETRY_Y) {
            PlayMenuSound(SE_CONFIRM, SE_MODE_SKIP_IF_PLAYING);
            g_stageResult = STAGE_RESULT_RETRY;
        } else {
            g_stageResult = STAGE_RESULT_GAME_OVER;
        }
        return;
    }
    if (p.stateTimer > CONTINUE_IDLE_LIMIT) {
        g_stageResult = STAGE_RESULT_GAME_OVER;
        return;
    }
    SetScreenSprite(253, 120, g_menuCursorY, &g_cursorImage);
    ++p.stateTimer;
}

// Frames of a closing screen; 1 when the window was closed meanwhile.
int WaitFrames(int frames, bool redrawSprites) {
    for (int i = 0; i < frames; ++i) {
        PaceFrame();
        if (redrawSprites) DrawSprites();
        if (PumpMessages() != 0) return 1;
    }
    return 0;
}

int ExitCleared(int32_t* maxLifeBase, int32_t* maxLife, int32_t* life, Inventory* inventory) {
    g_escapedArea = 0;
    WriteBackLife(maxLifeBase, maxLife, life);
    SpendAreaItems(g_inventory);
    *inventory = g_inventory;
    HaltSound(g_areaTune.handle);
    StartTuneOnce(g_bgm[BGM_AREA_CLEARED]);
    ClearStageEffects();
    for (int slot = 0; slot < MAX_MONSTERS; ++slot) {
        FreeMonster(slot);
    }
    // The hero, the floor items, the door and the HUD keep last frame's
    // slots: the area without monsters and effects, the bar after spending.
    SubmitMonsterSprites();
    SubmitEffectSprites();
    ClearRenderTarget(nullptr);
    DrawAreaMap();
    DrawLifeGauge(g_player.maxLife, g_player.life, g_player.healPool, g_player.shownLife);
    DrawInventoryBar(g_inventory);
    DrawSprites();
    if (WaitFrames(CLEARED_WAIT_FRAMES, false) != 0) return SCENE_QUIT;
    ReleaseAllImages();
    return SCENE_STAGE_MAP;
}

// The game leaves stage play for the title: the tune stops, the key is not
// kept, and life and inventory are written back.
void WriteBackLeavingPlay(int32_t* maxLifeBase, int32_t* maxLife, int32_t* life, Inventory* inventory) {
    HaltSound(g_areaTune.handle);
    g_inventory[INV_KEY] = 0;
    WriteBackLife(maxLifeBase, maxLife, life);
    *inventory = g_inventory;
}

int ExitGameOver(int32_t* maxLifeBase, int32_t* maxLife, int32_t* life, Inventory* inventory) {
    WriteBackLeavingPlay(maxLifeBase, maxLife, life, inventory);
    if (g_player.life != 0) {
        // Given up from the pause menu: no game-over screen.
        ReleaseAllImages();
        return SCENE_PRESS_KEY_RETURN;
    }
    ClearAllSpriteSlots();
    ClearRenderTarget(nullptr);
    SetScreenSprite(250, 120, 96, &g_labelImages[LABEL_GAME_HEADING]);
    DrawHudTryCount();
    DrawHudPlayTime();
    PlaceModeLabels();
    StartTuneOnce(g_bgm[BGM_GAME_OVER]);
    DrawSprites();
    if (WaitFrames(GAME_OVER_WAIT_FRAMES, true) != 0) return SCENE_QUIT;
    ReleaseAllImages();
    return SCENE_PRESS_KEY_RETURN;
}

int ExitRetry(const int32_t* maxLifeBase, int32_t* life, Inventory* inventory) {
    HaltSound(g_areaTune.handle);
    ++g_tryCount;
    if (g_player.life == 0) {
        // After a death: life-ups of the failed attempt are lost, the rest of
        // what was gathered stays, and the next attempt starts at full life.
        g_player.maxLifeBase = *maxLifeBase;
        RecomputePlayerStats();
        *life = g_player.maxLife;
        *inventory = g_inventory;
    }
    ReleaseAllImages();
    return SCENE_STAGE_PLAY;
}

int ExitEnding(int32_t* maxLifeBase, int32_t* maxLife, int32_t* life, Inventory* inventory) {
    WriteBackLeavingPlay(maxLifeBase, maxLife, life, inventory);

    ClearAllSpriteSlots();
    ClearRenderTarget(nullptr);
    SubmitPlayerSprites();
    SubmitMonsterSprites();
    SetScreenSprite(250, 120, 32, &g_labelImages[LABEL_GAME_HEADING]);
    SetScreenSprite(251, 168, 80, &g_labelImages[21]);
    if (g_tryCount == 1) SetScreenSprite(252, 104, 64, &g_labelImages[22]);
    if (g_optionShowPlayTime == 1) SetScreenSprite(253, 120, 160, &g_labelImages[24]);
    DrawTryCount(RESULTS_TRY_COUNT_X, RESULTS_TRY_COUNT_Y);
    DrawPlayTime(RESULTS_PLAY_TIME_X, RESULTS_PLAY_TIME_Y);
    PlaceModeLabels();
    StartTuneOnce(g_bgm[BGM_GAME_OVER]);
    DrawSprites();
    for (;;) {
        PaceFrame();
        DrawSprites();
        if (PumpMessages() != 0) return SCENE_QUIT;
        ReadInput();
        if (IsKeyPressed(GAME_KEY_X) || IsKeyPressed(GAME_KEY_Z) || IsKeyPressed(GAME_KEY_C)) {
            ReleaseAllImages();
            return SCENE_PRESS_KEY_RETURN;
        }
    }
}

int ExitEscaped(Inventory* inventory) {
    ++g_tryCount;
    // The entry inventory pays: everything gathered in the visit is lost.
    SpendAreaItems(*inventory);
    (*inventory)[INV_KEY] = 0;
    g_escapedArea = 1;
    HaltSound(g_areaTune.handle);
    ReleaseAllImages();
    return SCENE_STAGE_MAP;
}

}  // namespace

void ClearStageEffects() {
    for (int i = 0; i < MAX_EFFECTS; ++i) {
        FreeEffect(i);
    }
}

void UpdateDeathSequence(int deathCounter) {
    PlayerRecord& p = g_player;
    if (deathCounter == 0) {
        HaltSound(g_areaTune.handle);
        PlaySoundEffect(SE_HERO_DIES, 180, SE_MODE_SKIP_IF_PLAYING, p.x, p.y);
        p.invincibility = 1;
        p.pushImmunity = 1;
        ClearPlayerAttackBoxes();
        p.stateTimer = 0;
        p.drawOffsetX = 0;
        p.drawOffsetY = 0;
        p.lastHitBy = 0;
        g_menuCursorY = PROMPT_RETRY_Y;
        p.pose = 0;
        p.animFrame = 9;
        p.drawLayer = PLAYER_DRAW_LAYER;
        return;
    }
    if (deathCounter <= DEATH_PROMPT_FRAME) {
        // The fallen hero blinks out and is hidden from frame 101.
        p.pose = 0;
        p.animFrame = 9;
        const int k = deathCounter < 70 ? 2 : 4;
        p.drawLayer = (deathCounter % k == 0 && deathCounter <= 100) ? PLAYER_DRAW_LAYER : 0;
        return;
    }
    UpdateContinuePrompt();
}

int RunStageExit(int32_t* maxLifeBase, int32_t* maxLife, int32_t* life, Inventory* inventory) {
    switch (g_stageResult) {
        case STAGE_RESULT_CLEARED:
            return ExitCleared(maxLifeBase, maxLife, life, inventory);
        case STAGE_RESULT_GAME_OVER:
            return ExitGameOver(maxLifeBase, maxLife, life, inventory);
        case STAGE_RESULT_RETRY:
            return ExitRetry(maxLifeBase, life, inventory);
        case STAGE_RESULT_ENDING:
            return ExitEnding(maxLifeBase, maxLife, life, inventory);
        case STAGE_RESULT_ESCAPED:
        default:
            return ExitEscaped(inventory);
    }
}
