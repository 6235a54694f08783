// The codes a map cell holds, shared by the game and the map checker: the
// cell size, the layers of an area map, the attribute codes (walls, ladders,
// zones, fog) and the object codes (monsters, carried items, the exit door's
// carrier, the start markers). No dependencies.
#pragma once

// The cell size of every map of the game; also the size of a fresh record.
constexpr int MAP_CHIP_SIZE = 8;

// Layers of an area map, in file order.
constexpr int MAP_LAYER_COUNT = 5;
enum MapLayer : int {
    MAP_LAYER_BACKGROUND = 0,  // tile index into g_areaTiles, drawn at half scroll
    MAP_LAYER_MAIN = 1,        // tile index into g_areaTiles: the visible room
    MAP_LAYER_ATTRIBUTES = 2,  // collision and zone codes
    MAP_LAYER_OBJECTS = 3,     // monsters, carried items, start markers
    MAP_LAYER_PARALLAX = 4,    // stage 12 sky bands, tile index into g_areaTiles2
};

// Attribute codes (MAP_LAYER_ATTRIBUTES).
constexpr int CELL_OPEN = 0;
constexpr int CELL_WALL = 1;
constexpr int CELL_LADDER = 2;
constexpr int FIRST_ZONE_CODE = 3;  // 3..16: numbered zones
constexpr int FOG_ZONE_LIMIT = 16;  // codes above it are fog zones (17..255)

// Object codes (MAP_LAYER_OBJECTS).
constexpr int OBJECT_NONE = 0;
constexpr int FIRST_MONSTER_CODE = 1;  // 1..79: monster kind code - 1
constexpr int LAST_LOW_MONSTER_CODE = 79;
constexpr int CARRIED_ITEM_CODE_BASE = 80;  // 80..159: carried item kind code - 80 (80 = none)
constexpr int LAST_CARRIED_ITEM_CODE = 159;
constexpr int FIRST_MAP_ITEM_ICON_CODE = 81;  // the overview's item icons read 81..143
constexpr int LAST_MAP_ITEM_ICON_CODE = 143;
constexpr int EXIT_DOOR_ITEM_CODE = 144;  // carries the exit door (item kind 64)
constexpr int MARKER_START_RIGHT = 145;
constexpr int MARKER_START_LEFT = 146;
constexpr int FIRST_HIGH_MONSTER_CODE = 160;  // 160..255: monster kind code - 81
constexpr int HIGH_MONSTER_KIND_OFFSET = 81;
