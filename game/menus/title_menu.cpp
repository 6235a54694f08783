// The title menu and the continue scene. Both draw only fixed sprite slots;
// the continue, options and item-select scenes keep drawing with the system
// images the title menu loaded.
#include "game/menus/title_menu.h"

#include "game/frame/frame.h"
#include "game/frame/save_file.h"
#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/frame/sprites.h"
#include "game/frame/system_images.h"
#include "game/hero/items.h"
#include "game/stage/camera.h"
#include "platform.h"

namespace {

// The cursor stands this many pixels left of a row's label: the New Game label at x 124 puts it at
// x 116.
constexpr int CURSOR_OFFSET_X = 8;

struct TitleRow {
    int slot;
    int x;
    int y;
    int label;
};

// Indexed by the TITLE_ROW_* numbers, so the order must follow them. Slots 201 and 204 are reused
// by the continue scene, which clears all slots before drawing.
constexpr TitleRow TITLE_ROWS[TITLE_MENU_ROW_COUNT] = {
    {201, 124, 164, LABEL_NEW_GAME}, {204, 124, 172, LABEL_CONTINUE}, {205, 124, 180, LABEL_ITEM_SELECT_MODE},
    {206, 124, 188, LABEL_OPTIONS},  {207, 144, 204, LABEL_QUIT},
};

constexpr int SLOT_CONTINUE_STAGE_LABEL = 201;
constexpr int SLOT_CONTINUE_SUFFIX_LABEL = 202;
constexpr int SLOT_CONTINUE_TENS = 203;
constexpr int SLOT_CONTINUE_ONES = 204;

bool IsConfirmPressed() { return IsKeyPressed(GAME_KEY_Z) || IsKeyPressed(GAME_KEY_X); }

}  // namespace

int RunTitleMenuScene() {
    const int title = LoadImageFile("grp/title01.png", 0);
    LoadSystemImages();
    ClearAllSpriteSlots();
    ResetCamera(CAMERA_FREE);
    // Which rows the player can use is decided once, at entry.
    const bool showContinue = g_progress.stage > 1 || g_progress.area > 0;
    const bool showItemSelect = g_gameCleared > 0;
    // Hidden rows leave their slots empty, because every slot was cleared above.
    for (int row = 0; row < TITLE_MENU_ROW_COUNT; ++row) {
        if ((row == TITLE_ROW_CONTINUE && !showContinue) || (row == TITLE_ROW_ITEM_SELECT && !showItemSelect)) {
            continue;
        }
        const TitleRow& r = TITLE_ROWS[row];
        SetScreenSprite(r.slot, r.x, r.y, &g_labelImages[r.label]);
    }
    int row = TITLE_ROW_NEW_GAME;
    int idleFrames = 0;
    for (;;) {
        PaceFrame();
        if (PumpMessages() != 0) {
            return SCENE_QUIT;
        }
        ReadInput();
        // The cursor is placed before this frame's keys are read, so a move shows from the next
        // frame.
        SetScreenSprite(SLOT_MENU_CURSOR, TITLE_ROWS[row].x - CURSOR_OFFSET_X, TITLE_ROWS[row].y, &g_cursorImage);
        // Down skips hidden rows in order. With both hidden, 0 becomes 1, then 2, then 3. From
        // Quit it becomes 5, which the modulo below wraps to 0.
        if (IsKeyPressed(GAME_KEY_DOWN)) {
            idleFrames = 0;
            PlayMenuSound(SE_CURSOR, SE_MODE_RESTART);
            ++row;
            if (row == TITLE_ROW_CONTINUE && !showContinue) {
                row = TITLE_ROW_ITEM_SELECT;
            }
            if (row == TITLE_ROW_ITEM_SELECT && !showItemSelect) {
                row = TITLE_ROW_OPTIONS;
            }
        }
        // Item Select is tested before Continue so that, with both hidden, Options (3) falls
        // through 2 and 1 to 0. Up from row 0 gives -1, which wraps to Quit.
        if (IsKeyPressed(GAME_KEY_UP)) {
            idleFrames = 0;
            PlayMenuSound(SE_CURSOR, SE_MODE_SKIP_IF_PLAYING);
            --row;
            if (row == TITLE_ROW_ITEM_SELECT && !showItemSelect) {
                row = TITLE_ROW_CONTINUE;
            }
            if (row == TITLE_ROW_CONTINUE && !showContinue) {
                row = TITLE_ROW_NEW_GAME;
            }
            if (row < 0) {
                row = TITLE_ROW_QUIT;
            }
        }
        // Only 5 from Down can reach here out of range; negatives were already turned into Quit.
        row %= TITLE_MENU_ROW_COUNT;
        if (IsConfirmPressed()) {
            // Quit leaves without the confirm sound.
            if (row == TITLE_ROW_QUIT) {
                return SCENE_QUIT;
            }
            PlayMenuSound(SE_CONFIRM, SE_MODE_SKIP_IF_PLAYING);
            switch (row) {
                case TITLE_ROW_NEW_GAME:
                    ApplyNewGameDefaults(1);
                    ReleaseAllImages();
                    return SCENE_STAGE_MAP;
                case TITLE_ROW_CONTINUE:
                    // Only Continue counts a try here; the continue scene itself picks the stage.
                    ++g_tryCount;
                    return SCENE_CONTINUE;
                case TITLE_ROW_ITEM_SELECT:
                    return SCENE_ITEM_SELECT;
                default:
                    return SCENE_OPTIONS;
            }
        }
        DrawHudTryCount();
        PlaceModeLabels();
        ClearRenderTarget(nullptr);
        BlitImage(0, 0, title, 1);
        DrawSprites();
        // Only Up or Down resets the count, and a confirm leaves the scene, so 2000 frames without
        // either return to the press-key scene.
        ++idleFrames;
        if (idleFrames >= TITLE_MENU_IDLE_LIMIT) {
            ClearRenderTarget(nullptr);
            ReleaseAllImages();
            return SCENE_PRESS_KEY;
        }
    }
}

int RunContinueScene() {
    // The current stage is first folded into highestStage, so the stage being played can always be
    // offered.
    int chosen = g_progress.stage;
    if (g_progress.highestStage < g_progress.stage) {
        g_progress.highestStage = g_progress.stage;
    }
    // Only stages that exist can be offered, whatever the progress says.
    const int highest = g_progress.highestStage < STAGE_COUNT ? g_progress.highestStage : STAGE_COUNT;
    // The start is clamped to 1..highest, so a stage of 0 starts at 1.
    chosen = chosen < 1 ? 1 : (chosen > highest ? highest : chosen);
    ClearAllSpriteSlots();
    SetScreenSprite(SLOT_CONTINUE_STAGE_LABEL, 112, 88, &g_labelImages[LABEL_STAGE]);
    SetScreenSprite(SLOT_CONTINUE_SUFFIX_LABEL, 160, 88, &g_labelImages[LABEL_CONTINUE_SUFFIX]);
    // One frame is paced before the loop, since the loop paces only at its end.
    PaceFrame();
    if (PumpMessages() != 0) {
        return SCENE_QUIT;
    }
    for (;;) {
        ReadInput();
        if (IsKeyPressed(GAME_KEY_UP)) {
            PlayMenuSound(SE_CURSOR, SE_MODE_RESTART);
            // The sound plays even at the limit, where the stage does not change.
            if (chosen < highest) {
                ++chosen;
            }
        }
        if (IsKeyPressed(GAME_KEY_DOWN)) {
            PlayMenuSound(SE_CURSOR, SE_MODE_RESTART);
            if (chosen > 1) {
                --chosen;
            }
        }
        if (IsConfirmPressed()) {
            PlayMenuSound(SE_CONFIRM, SE_MODE_RESTART);
            ClearRenderTarget(nullptr);
            ReleaseAllImages();
            // g_escapedArea is cleared after the stage starts, so the overview places the figure
            // on its return marker, not an escape marker.
            BeginStageAtOverview(chosen);
            g_escapedArea = 0;
            return SCENE_STAGE_MAP;
        }
        // For 12 the digits are 1 and 2. For 7 the tens glyph 0 is set, then hidden by layer 0,
        // leaving only the 7.
        const int tens = chosen / 10;
        SetScreenSprite(SLOT_CONTINUE_TENS, 152, 104, &g_digitGlyphs[DIGIT_SECOND_STYLE_BASE + tens % 10]);
        if (tens == 0) {
            g_spriteSlots[SLOT_CONTINUE_TENS].layer = 0;
        }
        SetScreenSprite(SLOT_CONTINUE_ONES, 160, 104, &g_digitGlyphs[DIGIT_SECOND_STYLE_BASE + chosen % 10]);
        DrawHudTryCount();
        PlaceModeLabels();
        ClearRenderTarget(nullptr);
        DrawSprites();
        PaceFrame();
        if (PumpMessages() != 0) {
            return SCENE_QUIT;
        }
    }
}
