// The item-select start: after the game has been finished once, a new game
// can start from stage 1 owning equipment chosen on a 6 x 4 grid.
// RunItemSelectScene() is declared with the other scenes in scene.h.
#pragma once

#include "game/hero/items.h"

constexpr int ITEM_SELECT_COLUMNS = 6;
constexpr int ITEM_SELECT_CELL_COUNT = 24;                          // cells 0..23: equipment of tiers 1..3 and special
constexpr int ITEM_SELECT_START = 24;                               // the START entry after the cells
constexpr int ITEM_SELECT_FIRST_SLOT = EquipSlot(0, EQUIP_TIER_1);  // cell n is slot 30 + n
constexpr int ITEM_SELECT_CHOSEN = 3;                               // the counter of a chosen item

// The max life of a game started here: the best chosen helmet decides, the
// special helmet tested last; at most MAX_LIFE_CAP.
int ItemSelectMaxLife(const Inventory& inventory, int maxLifeBase, int maxLife);
