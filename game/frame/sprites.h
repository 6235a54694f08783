// The one draw list of the whole game: 300 sprite slots drawn back to front
// by layer after each frame's direct drawing.
#pragma once

#include <cstdint>

constexpr int SPRITE_SLOT_COUNT = 300;
constexpr int SPRITE_LAYER_COUNT = 19;
constexpr int TINTED_SLOT_LIMIT = 10;
constexpr int PARKED_SPRITE_SLOT = 10;
constexpr int FIRST_DYNAMIC_SLOT = 11;
constexpr int LAST_DYNAMIC_SLOT = 249;
constexpr int SLOT_MENU_CURSOR = 200;
constexpr int SLOT_PRESS_KEY_LABEL = 200;
constexpr int SLOT_EXIT_DOOR = 208;
constexpr int SLOT_EMPTY_DROP = 209;

struct SpriteSlot {
    int32_t x;
    int32_t y;
    const int32_t* image;  // read at draw time, so a slot follows reloaded images
    int32_t mirror;
    int32_t layer;  // 0 not drawn; 19 furthest back, 1 in front
    int32_t worldCoords;
    int32_t flash;
};

extern SpriteSlot g_spriteSlots[SPRITE_SLOT_COUNT];

void DrawSprites();
int FindFreeSpriteSlot();

// Releases every slot (layer, x and y to 0), as scenes do when they start.
void ClearAllSpriteSlots();

// Fills a fixed screen-label slot: not mirrored, screen coordinates, no
// flash, on the given layer (1, in front, unless said otherwise).
void SetScreenSprite(int slot, int x, int y, const int32_t* image, int layer = 1);

// Fills a slot that shows a picture in the world: at world pixels (x, y),
// mirrored or not, no flash, on the given layer. Slot 0, which is never
// drawn, and slots outside the list are left alone.
void SetWorldSprite(int slot, int x, int y, const int32_t* image, int layer, int mirror = 0);

// The address of entry `index` of a picture handle table, or null (a slot
// showing it draws nothing) when the index falls outside the table.
const int32_t* ImageTableEntry(const int32_t* table, int count, int index);
// Releases one slot.
void ReleaseSpriteSlot(int slot);
