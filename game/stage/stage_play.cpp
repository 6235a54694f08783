// Stage play: entering an area, the intro with the start jingle, and the
// frame loop. How the scene ends is in stage_exit.cpp.
#include "game/stage/stage_play.h"

#include "game/frame/sound.h"
#include "game/game_state.h"
#include "game/stage/area_assets.h"
#include "game/stage/area_map_draw.h"
#include "game/stage/camera.h"
#include "game/stage/tile_map.h"
#include "platform.h"

int g_stageResult = 0;
int g_endingRequested = 0;

namespace {

constexpr int INTRO_HIDDEN_PASSES = 150;
constexpr int INTRO_FAST_BLINK_END = 250;
constexpr int INTRO_BLINK_END = 300;
constexpr int FLOOR_ITEM_SIZE = 16;

// The hero on the last start cell of the object layer, facing as it says.
void PlaceHeroOnStartCell() {
    g_player.x = 0;
    g_player.y = 0;
    for (int row = 0; row < g_areaMap.height; ++row) {
        for (int col = 0; col < g_areaMap.width; ++col) {
            const int cell = GetMapCell(g_areaMap, MAP_LAYER_OBJECTS, col, row);
            if (cell != MARKER_START_RIGHT && cell != MARKER_START_LEFT) continue;
            g_player.facing = FacingToward(cell == MARKER_START_RIGHT);
            g_player.x = col * g_areaMap.chipWidth;
            g_player.y = row * g_areaMap.chipHeight;
        }
    }
}

void EnterArea(const int32_t* maxLifeBase, const int32_t* maxLife, const int32_t* life, int stage, int area,
               const Inventory* inventory) {
    g_stageResult = STAGE_RESULT_NONE;
    g_endingRequested = 0;
    if (IsSoundPlaying(g_bgm[BGM_STAGE_MAP].handle) == 1) {
        HaltSound(g_bgm[BGM_STAGE_MAP].handle);
    }
    ClearRenderTarget(nullptr);
    LoadSystemImages();
    StartTuneOnce(g_bgm[BGM_AREA_JINGLE]);
    ClearAllSpriteSlots();

    // The card stays on screen while the area loads.
    ShowAreaTitleCard(stage, area);
    PresentFrame();

    g_player.maxLifeBase = *maxLifeBase;
    g_player.maxLife = *maxLife;
    g_player.life = *life;
    g_inventory = *inventory;

    ResetPlayer();
    RecomputePlayerStats();
    LoadPlayerSheets();
    ReadMonsterData();
    LoadMonsterSheets();
    LoadEffectSheets();
    ReadEffectData();
    LoadImageTiles("grp/item.png", ITEM_ICON_COUNT, 6, 10, 16, 16, g_itemImages);

    ResetCamera(CAMERA_FOLLOW);
    g_pickupHighlight = PickupHighlight{};

    ClearStageEffects();
    ClearFloorItemsAndDoor();

    LoadAreaMap(stage, area);
    LoadAreaAssets(stage, area);
    LoadTextMap("mapdata/monster_name.fmf");

    PlaceHeroOnStartCell();
    g_player.groundState = GROUND_FALLING;
    SpawnMapMonsters();

    // The hero's centre (half his 24 x 32 box) in the middle of the view.
    g_camera.x = g_player.x - (g_camera.viewCols * g_areaMap.chipWidth) / 2 + 12;
    g_camera.y = g_player.y - (g_camera.viewRows * g_areaMap.chipHeight) / 2 + 16;

    // Monsters take their first step (carried keys set the key position)
    // before anything is drawn.
    UpdateMonsters();
}

// Returns 1 when the window was closed during the intro.
int PlayIntro() {
    for (int m = 0; IsSoundPlaying(g_bgm[BGM_AREA_JINGLE].handle) == 1; ++m) {
        PaceFrame();
        if (PumpMessages() != 0) return 1;
        if (m <= INTRO_HIDDEN_PASSES) continue;
        // The hero blinks in: every other frame, then three frames in four.
        g_player.pose = 0;
        g_player.animFrame = 3;
        if (m > INTRO_BLINK_END) {
            g_player.drawLayer = PLAYER_DRAW_LAYER;
        } else {
            const int k = m < INTRO_FAST_BLINK_END ? 2 : 4;
            g_player.drawLayer = m % k != 0 ? PLAYER_DRAW_LAYER : 0;
        }
        DrawPlayFrame(PLAY_VIEW_FOLLOWS_HERO, 1);
    }
    g_player.drawLayer = PLAYER_DRAW_LAYER;
    StartTuneLooped(g_areaTune);
    return 0;
}

void PickUpFloorItems() {
    for (int i = 1; i < MAX_FLOOR_ITEMS; ++i) {
        FloorItem& item = g_floorItems[i];
        if (item.kind == 0) continue;
        const int cx = item.x + FLOOR_ITEM_SIZE / 2;
        const int cy = item.y + FLOOR_ITEM_SIZE / 2;
        const PlayerRecord& p = g_player;
        if (!(p.x < cx && cx < p.x + p.width && p.y < cy && cy < p.y + p.height)) continue;
        // A record holding a code that names no item is taken away as nothing.
        if (HasItemIcon(item.kind)) ApplyItemPickup(item.kind);
        item.kind = 0;
        item.x = 0;
        item.y = 0;
        ReleaseSpriteSlot(item.spriteSlot);
    }
}

void ApplyDamageAndHealing() {
    PlayerRecord& p = g_player;
    if (p.pendingDamage > 0) {
        p.life -= p.pendingDamage;
        p.pendingDamage = 0;
    }
    if (p.life < 0) p.life = 0;
    if (p.shownLife > p.life) {
        --p.shownLife;
    } else if (p.shownLife < p.life) {
        ++p.shownLife;
    }
    if (p.healPool > 0) {
        ++p.life;
        --p.healPool;
    }
}

// The view drifts back to its re-centre line only while the hero stands
// still, lands or dashes.
int CameraNoRecentre() {
    const PlayerRecord& p = g_player;
    if (p.groundState == GROUND_STANDING && p.knockbackTimer == 0) return 0;
    if (p.groundState == GROUND_LANDING || p.groundState == GROUND_DASH) return 0;
    return 1;
}

void OpenPauseMenu() {
    HaltSound(g_areaTune.handle);
    StartTuneOnce(g_bgm[BGM_TITLE]);
    g_menuCursorY = PAUSE_FIRST_ROW_Y;
}

}  // namespace

void DrawPlayFrame(PlayView view, int noRecentre) {
    SubmitPlayerSprites();
    SubmitMonsterSprites();
    SubmitEffectSprites();
    SubmitItemAndDoorSprites();
    if (view == PLAY_VIEW_FOLLOWS_HERO) UpdateCamera(g_player.x, g_player.y, noRecentre);
    DrawHudTryCount();
    DrawHudPlayTime();
    PlaceModeLabels();
    ClearRenderTarget(nullptr);
    DrawAreaMap();
    DrawLifeGauge(g_player.maxLife, g_player.life, g_player.healPool, g_player.shownLife);
    DrawInventoryBar(g_inventory);
    DrawSprites();
}

void AdvancePlayTime() {
    PlayTime& t = g_playTime;
    ++t.frames;
    if (t.frames > 59) {
        ++t.seconds;
        t.frames = 0;
    }
    if (t.seconds > 59) {
        ++t.minutes;
        t.seconds = 0;
    }
    if (t.minutes > 59) {
        ++t.hours;
        t.minutes = 0;
    }
    // The clock stops at 59:59:59:59; an hour count above 60 (only from an
    // altered save) ends there too.
    if (t.hours >= 60) {
        t.hours = 59;
        t.minutes = 59;
        t.seconds = 59;
        t.frames = 59;
    }
}

int RunStagePlayScene(int32_t* maxLifeBase, int32_t* maxLife, int32_t* life, int stage, int area,
                      Inventory* inventory) {
    EnterArea(maxLifeBase, maxLife, life, stage, area, inventory);
    if (PlayIntro() != 0) return SCENE_QUIT;

    int pauseState = 0;
    int deathCounter = 0;
    bool deathStarted = false;  // never goes back within one entry
    for (;;) {
        PaceFrame();
        if (PumpMessages() != 0) {
            if (g_endingRequested == 1) RunEndingScene();
            return SCENE_QUIT;
        }
        ReadInput();

        if (pauseState != 0) {
            const int r = UpdatePauseMenu();
            pauseState = r;
            if (r == PAUSE_RESUME) {
                for (int slot = PAUSE_FIRST_SLOT; slot <= PAUSE_LAST_SLOT; ++slot) {
                    ReleaseSpriteSlot(slot);
                }
            } else if (r == PAUSE_RETRY) {
                g_stageResult = STAGE_RESULT_RETRY;
            } else if (r == PAUSE_GIVE_UP) {
                g_stageResult = STAGE_RESULT_GAME_OVER;
            } else if (r == PAUSE_ESCAPE) {
                g_stageResult = STAGE_RESULT_ESCAPED;
            }
            // A key that acted in the menu counts 2 or more at the checks
            // below, so it does nothing there.
            ReadInput();
        } else {
            if (g_player.life >= 1 || g_player.healPool != 0) {
                UpdatePlayer();
                AdvancePlayTime();
            } else {
                UpdateDeathSequence(deathCounter);
                ++deathCounter;
                deathStarted = true;
            }
            UpdateMonsters();
            UpdateEffects();
            PushPlayerOutOfMonsters();
            HitPlayerWithMonsterAttacks();
            HitMonstersWithPlayerAttack();
            PickUpFloorItems();
            ApplyDamageAndHealing();
        }

        DrawPlayFrame(PLAY_VIEW_FOLLOWS_HERO, CameraNoRecentre());
        if (pauseState == 0 && !deathStarted) {
            DrawMonsterLabels(g_optionMonsterInfo);
        }

        if (IsKeyPressed(GAME_KEY_ESC) && !deathStarted) {
            OpenPauseMenu();
            pauseState = 1;
        }

        if (g_endingRequested == 1 && RunEndingScene() != 0) {
            return SCENE_QUIT;
        }
        if (g_stageResult > 0) {
            return RunStageExit(maxLifeBase, maxLife, life, inventory);
        }
    }
}
