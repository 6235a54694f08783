// The ending: the fanfare over the still-living last area, the end roll over
// the darkened area, the fade to black and the staff roll on black. Stage
// play shows the results afterwards.
#include "game/frame/ending.h"

#include "game/game_state.h"
#include "platform.h"

EndingState g_ending = {};

namespace {

constexpr int ENDING_HERO_X = 2004;
constexpr int ENDING_HERO_Y = 160;
constexpr int ENDING_HERO_OFFSET_X = -16;
constexpr int ENDING_HERO_OFFSET_Y = -24;
constexpr int ENDING_HERO_POSE = 1;
constexpr int ENDING_HERO_FRAME = 9;
constexpr int ENDING_VIEW_CENTRE_X = 2048;

// A tune whose file is missing has an invalid handle, for which the platform
// answers -1: it counts as stopped, or the ending would wait forever.
bool IsTunePlaying(int handle) { return IsSoundPlaying(handle) == 1; }

void StartEndingTune(int code) {
    LoadAreaTune(code);  // frees the area tune and the previous ending tune first
    StartTuneOnce(g_endingTune);
}

void DrawVeil(int alpha) {
    SetBlending(BLEND_ALPHA, alpha);
    PaintRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, PackColor(0, 0, 0), 1);
    SetBlending(BLEND_OPAQUE, 0);
}

// A text-map cell; rows and columns outside the record read as glyph 0, like
// the cleared cells past the file's extent.
int GetTextCell(int row, int col) {
    if (row < 0 || row >= MAP_ROWS || col < 0 || col >= MAP_COLS) return 0;
    return g_textMap.cells[row][col];
}

void EnterEnding() {
    HaltSound(g_areaTune.handle);
    PlayerRecord& p = g_player;
    p.x = ENDING_HERO_X;
    p.y = ENDING_HERO_Y;
    p.facing = FACING_RIGHT;
    p.drawOffsetX = ENDING_HERO_OFFSET_X;
    p.drawOffsetY = ENDING_HERO_OFFSET_Y;
    g_ending = EndingState{ENDING_FANFARE, 0, 0};
    StartTuneOnce(g_bgm[BGM_ENDING_FANFARE]);
    g_gameCleared = 1;
}

// The last area keeps living behind the rolls; the hero stands still in his
// closing pose and nothing reaches him.
void DrawLivingArea() {
    g_player.pose = ENDING_HERO_POSE;
    g_player.animFrame = ENDING_HERO_FRAME;
    UpdateMonsters();
    UpdateEffects();
    // The view is held still; placing it before the sprites are
    // submitted changes nothing, as they are kept in world pixels.
    g_camera.x = ENDING_VIEW_CENTRE_X - g_areaMap.chipWidth * g_camera.viewCols / 2;
    g_camera.y = g_player.y - g_areaMap.chipHeight * g_camera.viewRows / 2;
    DrawPlayFrame(PLAY_VIEW_HELD, 0);
}

// One frame of the end roll or the fade, after the area was drawn.
void StepRollAndFade() {
    EndingState& e = g_ending;
    if (e.phase == ENDING_END_ROLL) {
        if (e.scroll < END_ROLL_LENGTH || IsTunePlaying(g_endingTune.handle)) {
            DrawVeil(ENDING_VEIL_ALPHA);
            DrawTextWindow(e.scroll);
            e.subCounter = (e.subCounter + 1) % END_ROLL_STEP;
            if (e.subCounter == 0) ++e.scroll;
        } else {
            e.phase = ENDING_FADE;
            LoadTextMap("mapdata/staff_roll.fmf");
            StartEndingTune(MUSIC_END02);
            e.scroll = ENDING_FADE_START;
        }
    }
    if (e.phase == ENDING_FADE) {
        ++e.scroll;
        DrawVeil(e.scroll / 10);
        if (e.scroll >= ENDING_FADE_END) {
            e.phase = ENDING_STAFF_ROLL;
        }
    }
}

// Returns 1 when the window was closed.
int RunStaffRoll() {
    EndingState& e = g_ending;
    e.scroll = 0;
    e.subCounter = 0;
    PaceFrame();
    if (PumpMessages() != 0) return 1;
    for (;;) {
        ClearRenderTarget(nullptr);
        DrawTextWindow(e.scroll);
        e.subCounter = (e.subCounter + 1) % STAFF_ROLL_STEP;
        if (e.subCounter == 0 && e.scroll < STAFF_ROLL_LENGTH) ++e.scroll;
        if (e.scroll == STAFF_ROLL_LENGTH && !IsTunePlaying(g_endingTune.handle)) {
            g_stageResult = STAGE_RESULT_ENDING;
            return 0;
        }
        PaceFrame();
        if (PumpMessages() != 0) return 1;
    }
}

}  // namespace

void DrawTextWindow(int s) {
    if (s < 0) s = 0;
    const int firstRow = s / TEXT_GLYPH_SIZE;
    // Columns past the screen's right edge would draw nothing.
    int cols = g_textMap.width;
    if (cols > SCREEN_WIDTH / TEXT_GLYPH_SIZE) cols = SCREEN_WIDTH / TEXT_GLYPH_SIZE;
    for (int k = 0; k < TEXT_WINDOW_ROWS; ++k) {
        const int y = TEXT_GLYPH_SIZE * k - s % TEXT_GLYPH_SIZE;
        for (int col = 0; col < cols; ++col) {
            BlitImage(TEXT_GLYPH_SIZE * col, y, GetFontGlyphImage(GetTextCell(firstRow + k, col)), 1);
        }
    }
}

int RunEndingScene() {
    EnterEnding();
    while (g_ending.phase != ENDING_STAFF_ROLL) {
        PaceFrame();
        if (PumpMessages() != 0) return 1;
        if (g_ending.phase == ENDING_FANFARE && !IsTunePlaying(g_bgm[BGM_ENDING_FANFARE].handle)) {
            g_ending = EndingState{ENDING_END_ROLL, 0, 0};
            LoadTextMap("mapdata/end_roll.fmf");
            StartEndingTune(MUSIC_END01);
        }
        DrawLivingArea();
        StepRollAndFade();
    }
    return RunStaffRoll();
}
