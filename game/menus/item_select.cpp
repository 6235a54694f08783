// The item-select scene: the 24 equipment icons of tiers 1..3 and the special
// tier as a grid the player switches on and off, then START begins a new game
// from stage 1 that owns the chosen pieces.
#include "game/menus/item_select.h"

#include "game/frame/frame.h"
#include "game/frame/scene.h"
#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/frame/sprites.h"
#include "game/frame/system_images.h"
#include "game/menus/options_menu.h"
#include "platform.h"

namespace {

constexpr int ITEM_SELECT_ENTRY_COUNT = ITEM_SELECT_CELL_COUNT + 1;
constexpr int ITEM_ICON_FIRST = ITEM_SELECT_FIRST_SLOT + ITEM_FIRST_SLOT;  // icon of cell 0: kind 36
// Cells sit 24 pixels apart and each icon is 16 pixels, which leaves an 8-pixel gap. Cell n is
// drawn at column n % 6 and row n / 6. For example, cell 7 is column 1, row 1, so its icon goes at
// (120, 88) and its cursor at (112, 92).
constexpr int CELL_PITCH = 24;
constexpr int ICON_LEFT = 96;
constexpr int ICON_TOP = 64;
constexpr int CURSOR_LEFT = 88;
constexpr int CURSOR_TOP = 68;
constexpr int START_CURSOR_X = 112;
constexpr int START_CURSOR_Y = 176;
constexpr int ICON_SIZE = 16;
constexpr int SHADE_ALPHA = 100;

constexpr int SLOT_HEADING = 201;
constexpr int SLOT_HEADING_SUFFIX = 202;
constexpr int SLOT_START_LABEL = 203;
constexpr int LABEL_SELECT_HEADING = 11;
constexpr int LABEL_SELECT_SUFFIX = 23;

// Maps a grid cell to its inventory slot; cell n and icon ITEM_ICON_FIRST + n name the same piece.
int CellSlot(int cell) { return ITEM_SELECT_FIRST_SLOT + cell; }

// Each arrow key pressed this frame moves the cursor and plays a sound, so two keys pressed
// together add up. LEFT and RIGHT run across row ends: RIGHT from cell 5 reaches 6, and from 23
// reaches START.
int MoveCursor(int n) {
    if (IsKeyPressed(GAME_KEY_LEFT)) {
        PlayMenuSound(SE_CURSOR, SE_MODE_RESTART);
        n -= 1;
    }
    if (IsKeyPressed(GAME_KEY_RIGHT)) {
        PlayMenuSound(SE_CURSOR, SE_MODE_RESTART);
        n += 1;
    }
    if (IsKeyPressed(GAME_KEY_UP)) {
        PlayMenuSound(SE_CURSOR, SE_MODE_RESTART);
        n -= ITEM_SELECT_COLUMNS;
    }
    if (IsKeyPressed(GAME_KEY_DOWN)) {
        PlayMenuSound(SE_CURSOR, SE_MODE_RESTART);
        // DOWN from the bottom row (cells 18..23) lands on START, and DOWN from START goes back to
        // cell 0. UP from START (24) gives 18, the bottom row's first cell.
        if (n >= ITEM_SELECT_CELL_COUNT - ITEM_SELECT_COLUMNS && n < ITEM_SELECT_CELL_COUNT) {
            n = ITEM_SELECT_START;
        } else if (n == ITEM_SELECT_START) {
            n = 0;
        } else {
            n += ITEM_SELECT_COLUMNS;
        }
    }
    // A negative result means LEFT from cell 0 or UP from the top row, and it lands on START. This
    // is done by hand because C++ % would keep the minus sign.
    if (n < 0) n = ITEM_SELECT_START;
    // Only 25 can reach here out of range (RIGHT from START), and it wraps to cell 0.
    return n % ITEM_SELECT_ENTRY_COUNT;
}

// START: a new game of stage 1 with the chosen pieces.
void StartChosenGame() {
    // The tune is stopped and every image released before the stage begins.
    PlayMenuSound(SE_CONFIRM, SE_MODE_SKIP_IF_PLAYING);
    HaltSound(g_areaTune.handle);
    ClearRenderTarget(nullptr);
    ReleaseAllImages();
    g_playTime = PlayTime{};
    BeginStageAtOverview(1);
    Progress& p = g_progress;
    // Flags this game as an item-select start; ToggleEasyMode reads the flag when it places its
    // label.
    g_itemSelectMode = 1;
    // Max life is worked out from the chosen helmets after the stage has begun, from g_progress as
    // it stands then.
    p.maxLife = ItemSelectMaxLife(p.inventory, p.maxLifeBase, p.maxLife);
}

void DrawGrid() {
    for (int n = 0; n < ITEM_SELECT_CELL_COUNT; ++n) {
        const int x = (n % ITEM_SELECT_COLUMNS) * CELL_PITCH + ICON_LEFT;
        const int y = (n / ITEM_SELECT_COLUMNS) * CELL_PITCH + ICON_TOP;
        BlitImage(x, y, g_itemImages[ITEM_ICON_FIRST + n], 1);
    }
    // Pieces not chosen are shown darkened.
    for (int n = 0; n < ITEM_SELECT_CELL_COUNT; ++n) {
        // Any non-zero counter counts as chosen, not only ITEM_SELECT_CHOSEN.
        if (g_progress.inventory[CellSlot(n)] != 0) continue;
        const int x = (n % ITEM_SELECT_COLUMNS) * CELL_PITCH + ICON_LEFT;
        const int y = (n / ITEM_SELECT_COLUMNS) * CELL_PITCH + ICON_TOP;
        // Blending is set and then reset to opaque for each shaded cell, so nothing drawn later
        // inherits the alpha.
        SetBlending(BLEND_ALPHA, SHADE_ALPHA);
        PaintRect(x, y, x + ICON_SIZE, y + ICON_SIZE, PackColor(0, 0, 0), 1);
        SetBlending(BLEND_OPAQUE, 0);
    }
}

}  // namespace

// Each helmet test overwrites the one before. Among tiers 1..3 the highest chosen wins, and a
// chosen special helmet overrides them all. The base is divided by 10 before scaling: base 125
// with tier 2 gives 12 * 14 = 168. Base 100 with tier 1 and special gives 80. With no helmet, the
// maxLife passed in is returned, still capped.
int ItemSelectMaxLife(const Inventory& inventory, int maxLifeBase, int maxLife) {
    int m = maxLife;
    if (inventory[EquipSlot(EQUIP_HELMET, EQUIP_TIER_1)] > 0) m = maxLifeBase / 10 * 12;
    if (inventory[EquipSlot(EQUIP_HELMET, EQUIP_TIER_2)] > 0) m = maxLifeBase / 10 * 14;
    if (inventory[EquipSlot(EQUIP_HELMET, EQUIP_TIER_3)] > 0) m = maxLifeBase / 10 * 16;
    if (inventory[EquipSlot(EQUIP_HELMET, EQUIP_TIER_SPECIAL)] > 0) m = maxLifeBase / 10 * 8;
    return m < MAX_LIFE_CAP ? m : MAX_LIFE_CAP;
}

int RunItemSelectScene() {
    ClearAllSpriteSlots();
    LoadImageTiles("grp/item.png", ITEM_ICON_COUNT, 6, 10, 16, 16, g_itemImages);
    ApplyNewGameDefaults(1);
    g_pickupHighlight = PickupHighlight{};
    SetScreenSprite(SLOT_HEADING, 120, 40, &g_labelImages[LABEL_SELECT_HEADING]);
    SetScreenSprite(SLOT_HEADING_SUFFIX, 176, 40, &g_labelImages[LABEL_SELECT_SUFFIX]);
    SetScreenSprite(SLOT_START_LABEL, 120, 176, &g_labelImages[LABEL_NEW_GAME]);
    LoadAreaTune(MUSIC_MAIN07);
    StartTuneLooped(g_areaTune);

    // The cursor starts on cell 0 each time the scene is entered.
    int n = 0;
    for (;;) {
        PaceFrame();
        // A non-zero result from the message pump ends the scene at once.
        if (PumpMessages() != 0) return SCENE_QUIT;
        ReadInput();
        n = MoveCursor(n);
        // X on a cell sets its counter to ITEM_SELECT_CHOSEN, and pressing again leaves it the
        // same. X on START begins the game instead.
        if (IsKeyPressed(GAME_KEY_X)) {
            if (n == ITEM_SELECT_START) {
                StartChosenGame();
                return SCENE_STAGE_MAP;
            }
            PlayMenuSound(SE_ITEM_PICKUP, SE_MODE_RESTART);
            g_progress.inventory[CellSlot(n)] = ITEM_SELECT_CHOSEN;
        }
        // Z clears a cell's counter and does nothing on START.
        if (IsKeyPressed(GAME_KEY_Z) && n != ITEM_SELECT_START) {
            g_progress.inventory[CellSlot(n)] = 0;
            PlayMenuSound(SE_CONFIRM, SE_MODE_SKIP_IF_PLAYING);
        }
        if (n == ITEM_SELECT_START) {
            SetScreenSprite(SLOT_MENU_CURSOR, START_CURSOR_X, START_CURSOR_Y, &g_cursorImage);
        } else {
            SetScreenSprite(SLOT_MENU_CURSOR, (n % ITEM_SELECT_COLUMNS) * CELL_PITCH + CURSOR_LEFT,
                            (n / ITEM_SELECT_COLUMNS) * CELL_PITCH + CURSOR_TOP, &g_cursorImage);
        }
        DrawHudTryCount();
        PlaceModeLabelsShowing(true);
        // Draw order each frame is clear, sprites, then the grid. The icons and their shading
        // therefore sit on top of every sprite.
        ClearRenderTarget(nullptr);
        DrawSprites();
        DrawGrid();
    }
}
