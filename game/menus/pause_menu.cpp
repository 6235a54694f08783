// The pause menu of stage play: six rows over the frozen area. Two rows
// change display options on the spot; the window size forces every image of
// the area to be loaded again.
#include "game/menus/pause_menu.h"

#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/game_state.h"
#include "game/stage/area_assets.h"
#include "platform.h"

int g_menuCursorY = PAUSE_FIRST_ROW_Y;

namespace {

constexpr int ROW_RESUME = 80;
constexpr int ROW_RETRY = 96;
constexpr int ROW_LEAVE = 112;
constexpr int ROW_WINDOW_SIZE = 128;
constexpr int ROW_MONSTER_INFO = 144;
constexpr int ROW_GIVE_UP = 160;

constexpr int SLOT_CURSOR = 254;

void PlaceRows(int screenSize, int monsterInfo) {
    SetScreenSprite(250, 140, 56, &g_labelImages[12]);
    SetScreenSprite(251, 124, 80, &g_labelImages[LABEL_CONTINUE]);
    SetScreenSprite(252, 124, 96, &g_labelImages[13]);
    SetScreenSprite(255, 124, 112, &g_labelImages[28]);
    SetScreenSprite(256, 124, 128, &g_labelImages[14]);
    SetScreenSprite(257, 220, 128, DigitGlyph(DIGIT_SECOND_STYLE_BASE + 1 + screenSize));
    SetScreenSprite(258, 124, 144, &g_labelImages[15]);
    SetScreenSprite(
        259, 228, 144,
        monsterInfo == 0 ? &g_labelImages[LABEL_VALUE_OFF] : DigitGlyph(DIGIT_SECOND_STYLE_BASE + monsterInfo));
    SetScreenSprite(253, 124, 160, &g_labelImages[30]);
}

// Every image is released by a window-mode change, so the whole area's
// pictures are loaded again. Sprite slots point into the handle tables and
// pick up the new handles by themselves.
void ChangeScreenSize() {
    StepScreenSize();
    LoadPlayerSheets();
    LoadMonsterSheets();
    LoadEffectSheets();
    LoadImageTiles("grp/item.png", ITEM_ICON_COUNT, 6, 10, 16, 16, g_itemImages);
    g_pickupHighlight = PickupHighlight{};
    LoadAreaAssets(g_progress.stage, g_progress.area);
}

}  // namespace

int UpdatePauseMenu() {
    // The value glyphs show the options as they were at the start of the
    // call, so a change shows from the next frame.
    const int screenSize = g_optionScreenSize;
    const int monsterInfo = g_optionMonsterInfo;
    PlaceRows(screenSize, monsterInfo);

    if (IsKeyPressed(GAME_KEY_UP) && g_menuCursorY > ROW_RESUME) {
        PlayMenuSound(SE_CURSOR, SE_MODE_SKIP_IF_PLAYING);
        g_menuCursorY -= PAUSE_ROW_STEP;
    }
    if (IsKeyPressed(GAME_KEY_DOWN) && g_menuCursorY < ROW_GIVE_UP) {
        PlayMenuSound(SE_CURSOR, SE_MODE_SKIP_IF_PLAYING);
        g_menuCursorY += PAUSE_ROW_STEP;
    }
    if (IsKeyPressed(GAME_KEY_ESC)) {
        PlayMenuSound(SE_CONFIRM, SE_MODE_SKIP_IF_PLAYING);
        StartTuneLooped(g_areaTune);
        return PAUSE_RESUME;
    }
    if (IsKeyPressed(GAME_KEY_X) || IsKeyPressed(GAME_KEY_Z)) {
        PlayMenuSound(SE_CONFIRM, SE_MODE_SKIP_IF_PLAYING);
        switch (g_menuCursorY) {
            case ROW_RESUME:
                StartTuneLooped(g_areaTune);
                return PAUSE_RESUME;
            case ROW_RETRY:
                return PAUSE_RETRY;
            case ROW_LEAVE:
                g_escapedArea = 1;
                return PAUSE_ESCAPE;
            case ROW_WINDOW_SIZE:
                ChangeScreenSize();
                break;
            case ROW_MONSTER_INFO:
                g_optionMonsterInfo = (monsterInfo + 1) % MONSTER_INFO_COUNT;
                break;
            case ROW_GIVE_UP:
                return PAUSE_GIVE_UP;
            default:
                break;
        }
    }
    SetScreenSprite(SLOT_CURSOR, 112, g_menuCursorY, &g_cursorImage);
    return PAUSE_STAY;
}
