// Floor items and the exit door: where a drop comes to rest, where the door
// stands, and how both are shown (disguised in the dark stages).
#include "game/stage/floor_items.h"

#include "game/frame/scene.h"
#include "game/frame/sprites.h"
#include "game/frame/system_images.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "game/stage/area_map_draw.h"
#include "game/stage/tile_map.h"

FloorItem g_floorItems[MAX_FLOOR_ITEMS];
ExitDoor g_exitDoor;

namespace {

constexpr int SEARCH_TRIES = 9;
constexpr int FLOOR_SEARCH_ROWS = 99;
constexpr int DROP_STEP = 8;
constexpr int ICON_LIFT = 24;  // the icon's top sits this far above the rest point
constexpr int FLOOR_ITEM_LAYER = 9;
constexpr int EXIT_DOOR_LAYER = 19;  // behind everything else
constexpr int DOOR_HALF_WIDTH = EXIT_DOOR_SIZE / 2;
constexpr int DOOR_SIDE_CLEARANCE = 3;  // columns kept free on each side of the door's middle

int ShownStage() { return g_sceneState == SCENE_ATTRACT ? 1 : g_progress.stage; }

}  // namespace

void SpawnFloorItem(int kind, int x, int y) {
    // A code that names no item with an icon is no item: nothing lands.
    if (!HasItemIcon(kind)) return;
    const int chipW = AreaChipWidth();
    const int chipH = AreaChipHeight();
    const PlayerRecord& hero = g_player;

    int index = 0;
    for (int i = 1; i < MAX_FLOOR_ITEMS; ++i) {
        if (g_floorItems[i].kind == 0) {
            index = i;
            break;
        }
    }
    FloorItem& item = g_floorItems[index];
    // Record 0 is taken over again and again once the others are full. Its
    // previous item gives its slot back first, so that a long run of drops
    // cannot use up the draw list (only an item, never a kind-0 drop, took
    // a slot of its own).
    if (index == 0 && item.kind != 0 && item.spriteSlot >= FIRST_DYNAMIC_SLOT && item.spriteSlot <= LAST_DYNAMIC_SLOT) {
        ReleaseSpriteSlot(item.spriteSlot);
    }
    item.kind = kind;

    // Away from side walls.
    const int row = y / chipH;
    bool squeezed = true;
    for (int i = 0; i < SEARCH_TRIES; ++i) {
        const int column = x / chipW;
        if (IsAreaWallCell(column - 1, row)) {
            x += DROP_STEP;
        } else if (IsAreaWallCell(column + 1, row)) {
            x -= DROP_STEP;
        } else {
            squeezed = false;
            break;
        }
    }
    if (squeezed) x = hero.x + hero.width / 2;

    // Up off the floor.
    const int column = x / chipW;
    bool buried = true;
    for (int i = 0; i < SEARCH_TRIES; ++i) {
        if (IsAreaWallCell(column, y / chipH + 3)) {
            y -= DROP_STEP;
        } else {
            buried = false;
            break;
        }
    }
    if (buried) y = hero.y + hero.height / 2;

    item.x = x;
    item.y = y - ICON_LIFT;
    if (kind == ITEM_NONE) {
        item.spriteSlot = SLOT_EMPTY_DROP;
        g_keyPosition.x = item.x;
        g_keyPosition.y = item.y;
    } else {
        item.spriteSlot = FindFreeSpriteSlot();
    }
    // No picture yet: SubmitItemAndDoorSprites gives one to the shown items,
    // so a kind-0 drop and an item in record 0 stay invisible.
    SetWorldSprite(item.spriteSlot, item.x, item.y, nullptr, FLOOR_ITEM_LAYER);
}

void PlaceExitDoor(int x, int y) {
    const int chipW = AreaChipWidth();
    const int chipH = AreaChipHeight();
    const PlayerRecord& hero = g_player;
    int column = x / chipW;
    int row = y / chipH;

    bool squeezed = true;
    for (int i = 0; i < SEARCH_TRIES; ++i) {
        if (IsAreaWallCell(column - DOOR_SIDE_CLEARANCE, row)) {
            ++column;
        } else if (IsAreaWallCell(column + DOOR_SIDE_CLEARANCE, row)) {
            --column;
        } else {
            squeezed = false;
            break;
        }
    }
    if (squeezed) column = (hero.x + hero.width / 2) / chipW - 2;

    bool buried = true;
    for (int i = 0; i < SEARCH_TRIES; ++i) {
        if (IsAreaWallCell(column, row)) {
            --row;
        } else {
            buried = false;
            break;
        }
    }
    if (buried) row = (hero.y + hero.height / 2) / chipH;

    for (int k = 1; k <= FLOOR_SEARCH_ROWS; ++k) {
        if (IsAreaWallCell(column, row + k)) {
            g_exitDoor.spriteSlot = SLOT_EXIT_DOOR;
            g_exitDoor.open = 0;
            g_exitDoor.x = column * chipW - DOOR_HALF_WIDTH;
            g_exitDoor.y = (row + k) * chipH - EXIT_DOOR_SIZE;
            return;
        }
    }
}

void SubmitItemAndDoorSprites() {
    const int stage = ShownStage();
    const bool darkStage = stage >= FIRST_DARK_STAGE;
    for (int i = 1; i < MAX_FLOOR_ITEMS; ++i) {
        const FloorItem& item = g_floorItems[i];
        if (item.kind == 0) continue;
        const int32_t* image = nullptr;  // a kind without an icon draws nothing
        if (HasItemIcon(item.kind)) {
            const bool disguised = item.kind == ITEM_KEY && darkStage && !OwnsItem(INV_KEY_SIGHT);
            image = &g_itemImages[disguised ? ITEM_NONE : item.kind];
        }
        SetWorldSprite(item.spriteSlot, item.x, item.y, image, FLOOR_ITEM_LAYER);
    }
    const ExitDoor& door = g_exitDoor;
    if (door.x != 0 || door.y != 0) {
        const int32_t* image = nullptr;
        if (darkStage && !OwnsItem(INV_DOOR_SIGHT)) {
            image = &g_itemImages[ITEM_NONE];
        } else if (door.open >= 0 && door.open < DOOR_IMAGE_COUNT) {
            image = &g_doorImages[door.open];
        }
        SetWorldSprite(SLOT_EXIT_DOOR, door.x, door.y, image, EXIT_DOOR_LAYER);
    }
}

void ClearFloorItemsAndDoor() {
    for (FloorItem& item : g_floorItems) {
        item.kind = 0;
        item.x = 0;
        item.y = 0;
        ReleaseSpriteSlot(item.spriteSlot);
    }
    g_exitDoor.x = 0;
    g_exitDoor.y = 0;
    g_exitDoor.open = 0;
    ReleaseSpriteSlot(g_exitDoor.spriteSlot);
}
