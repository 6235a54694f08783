// The start-up value of every global record, in one place, so tests (and
// anything else that must begin again) can put them all back with one call.
// A new global record is added here; the records_reset test fails until it
// is. Scratch buffers rewritten before every read hold no record and are
// left alone: s_layerSlots, s_layerCounts (the draw list's layers),
// s_cellImages (the map draw's cells) and s_cellBuffer (the map reader's
// bytes); s_frameTimerReady and s_mapHeadersSet only mark the start-up work
// done below too.
#include "game/frame/record_reset.h"

#include <cstring>
#include <type_traits>

#include "game/frame/save_file.h"
#include "game/game_state.h"
#include "game/overview/overview_map.h"
#include "game/stage/area_map_draw.h"

namespace {

// Zero-filled, as static storage starts.
template <typename T>
void Clear(T& record) {
    static_assert(std::is_trivially_copyable_v<T>, "a record is plain data");
    std::memset(&record, 0, sizeof record);
}

// A copy of a start-up value, byte for byte (padding included, which a
// plain assignment may leave as it was).
template <typename T>
void Restore(T& record, const T& atStart) {
    static_assert(std::is_trivially_copyable_v<T>, "a record is plain data");
    std::memcpy(&record, &atStart, sizeof record);
}

void ResetFrameRecords() {
    g_sceneState = SCENE_PRESS_KEY;
    Clear(g_progress);
    g_optionScreenSize = 0;
    g_itemSelectMode = 0;
    g_escapedArea = 0;
    g_gameCleared = 0;
    Restore(g_frameTimer, FRAME_TIMER_AT_START);
    InitFrameTimer();
    Clear(g_keyHold);
    Clear(g_spriteSlots);
    Clear(g_seHandles);
    Clear(g_bgm);
    Clear(g_areaTune);
    Clear(g_endingTune);
    g_systemAtlas = -1;
    g_cursorImage = -1;
    Clear(g_digitGlyphs);
    Clear(g_labelImages);
    Clear(g_smallGlyphs);
    Clear(g_doorImages);
    g_tryCount = 0;
    Clear(g_playTime);
    Clear(g_ending);
    ForgetSaveFaults();  // a new run names a failing save again
}

void ResetMenuRecords() {
    g_menuCursorY = PAUSE_FIRST_ROW_Y;
    g_optionMonsterInfo = 0;
    g_optionShowPlayTime = 0;
    g_easyMode = 0;
    g_optionMapItems = 0;
    g_optionsCursorRow = 0;
    g_soundTestTrack = 0;
}

// The sheet frame counts are the hero's sheet layout, which LoadPlayerSheets
// writes again.
constexpr int32_t PLAYER_SHEET_FRAMES_AT_START[PLAYER_POSE_COUNT] = {17, 10, 14, 11, 16, 8};

void ResetHeroRecords() {
    Clear(g_player);
    Restore(g_playerSheetFrames, PLAYER_SHEET_FRAMES_AT_START);
    Clear(g_playerImages);
    Clear(g_tapBuffer);
    g_tapCount = 0;
    g_tapTimer = 0;
    g_lifeDrainTimer = 0;
    g_jumpLatch = 0;
    g_guardPressTimer = 0;
    g_comboQueued = 0;
    g_comboLoopQueued = 0;
    Clear(g_inventory);
    Clear(g_pickupHighlight);
    Clear(g_itemImages);
    Clear(g_keyPosition);
}

void ResetStageRecords() {
    ResetMapRecords();
    Restore(g_camera, CAMERA_AT_START);
    ForgetBackgroundStrip();
    Clear(g_areaTiles);
    Clear(g_areaTiles2);
    Clear(g_bandFlashImages);
    g_lightImage = 0;
    Clear(g_fontGlyphs);
    Clear(g_bandFlashes);
    Clear(g_effectKinds);
    Clear(g_effects);
    Clear(g_floorItems);
    Clear(g_exitDoor);
    g_lifeBlinkCounter = 0;
    g_compassBlinkCounter = 0;
    g_stageResult = 0;
    g_endingRequested = 0;
}

void ResetOverviewRecords() {
    Clear(g_stageTiles);
    Clear(g_areaIconImages);
    Clear(g_miniItemImages);
    Clear(g_mapPlayerImages);
    Clear(g_areas);
    Clear(g_mapWalker);
    Clear(g_mapInventory);
    g_mapStage = 1;  // the first stage, as the program starts
    g_mapRefill = 0;
    g_mapEntering = 0;
}

}  // namespace

void ResetAllRecords() {
    ResetFrameRecords();
    ResetMenuRecords();
    ResetHeroRecords();
    ResetStageRecords();
    ResetOverviewRecords();
    ResetMonsterRecords();
}
