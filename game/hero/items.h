// Everything the hero carries: the 60-counter inventory, item kinds,
// equipment parts and tiers, and the stats they give.
#pragma once

#include <cstdint>

constexpr int INVENTORY_SIZE = 60;

// 60 counters indexed by inventory slot; a slot is owned while its counter is
// above 0. A plain record so it copies by assignment between progress, stage
// play and the save file.
struct Inventory {
    int32_t counts[INVENTORY_SIZE];
    int32_t& operator[](int slot) { return counts[slot]; }
    const int32_t& operator[](int slot) const { return counts[slot]; }
};

constexpr int EQUIP_BASE_SLOT = 24;

// Inventory slots 0..23; slots 24..53 are equipment, 54..59 are never filled.
enum InventorySlot : int {
    INV_KEY = 0,
    INV_KEY_COMPASS = 1,
    INV_GHOST_SIGHT_3F = 2,
    INV_GHOST_SIGHT = 3,
    INV_TRUE_EQUIPMENT = 4,
    INV_MIMIC_BREAKER = 5,
    INV_LIGHT_3F = 6,
    INV_LIGHT = 7,
    INV_DOOR_SIGHT = 8,
    INV_KEY_SIGHT = 9,
    INV_GUARDIAN_KEY = 10,
    INV_SEE_INVISIBLE = 11,
    INV_SHOT_WARD = 12,
    INV_FLAME_WARD = 13,
    INV_GUARD_SPECIALS = 14,
    INV_CRAWLER_WARD_A = 15,
    INV_CRAWLER_WARD_B = 16,
    INV_CRAWLER_WARD = 17,
    INV_SHOCKWAVE_SPELL = 18,
    INV_QUAKE_SPELL = 19,
    INV_SCREEN_SPELL = 20,
    INV_SPARE_21 = 21,
    INV_SPARE_22 = 22,
    INV_MAGIC_CHARGES = 23,
};

// An item kind is also the index of its icon in g_itemImages.
enum ItemKind : int {
    ITEM_NONE = 0,
    ITEM_LIFE_UP = 1,
    ITEM_HEAL = 2,
    ITEM_POISON = 3,
    ITEM_MIMIC = 4,
    ITEM_FULL_HEAL = 5,
    ITEM_FIRST_SLOT = 6,  // kinds 6..59 fill inventory slot kind - 6
    ITEM_KEY = 6,
    ITEM_MAGIC_CHARGE = 29,
    ITEM_EXIT_DOOR = 64,  // never picked up: places the exit door
};

constexpr int ITEM_ICON_COUNT = 60;  // icons 0..59, one per kind below 60

enum EquipPart : int {
    EQUIP_WEAPON = 0,
    EQUIP_SHIELD = 1,
    EQUIP_HELMET = 2,
    EQUIP_ARMOR = 3,
    EQUIP_GAUNTLET = 4,
    EQUIP_BOOTS = 5,
};
constexpr int EQUIP_PART_COUNT = 6;

enum EquipTier : int {
    EQUIP_TIER_BASE = 0,
    EQUIP_TIER_1 = 1,
    EQUIP_TIER_2 = 2,
    EQUIP_TIER_3 = 3,
    EQUIP_TIER_SPECIAL = 4,  // the cursed pieces; counts above tier 3
};
constexpr int EQUIP_TIER_COUNT = 5;

// Inventory slot of one equipment piece.
constexpr int EquipSlot(int part, int tier) { return EQUIP_BASE_SLOT + 6 * tier + part; }

struct PickupHighlight {
    int32_t slot;        // inventory slot whose icon blinks
    int32_t framesLeft;  // frames of blinking left
};
constexpr int HIGHLIGHT_FRAMES = 100;

// Where the area's key is, for the key compass: the monster carrying it or
// the dropped key; (0, 0) when there is none to point at, also while the hero
// holds it.
struct KeyPosition {
    int32_t x;
    int32_t y;
};

extern Inventory g_inventory;  // the live copy of one area of stage play
extern PickupHighlight g_pickupHighlight;
extern int32_t g_itemImages[ITEM_ICON_COUNT];  // "grp/item.png", icon k shows kind k
extern KeyPosition g_keyPosition;

// True when the slot's counter is above 0 (false for a slot outside 0..59).
bool OwnsItem(int slot);

// The highest tier owned of a part, the special tier counting above tier 3;
// -1 when no tier of that part is owned.
int HighestEquipTier(const Inventory& inventory, int part);

// True for a code that names an item kind: 0..59 or ITEM_EXIT_DOOR. Codes
// from maps and tables that name none are no item.
bool IsItemKind(int code);

// True for a kind that has an icon and can lie on the floor (0..59).
bool HasItemIcon(int kind);

// Applies one picked-up item to g_player and g_inventory.
void ApplyItemPickup(int kind);

// Attack power and max life from the owned weapon and helmet, then the
// limits of life, shown life and heal pool.
void RecomputePlayerStats();
