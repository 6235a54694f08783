// The stage overview map: its two layers (path pieces and markers), the table
// of the stage's 16 areas, the hero's walking figure, and the sprites of the
// area icons, the figure and the map-items icons.
#pragma once

#include <cstdint>

#include "game/hero/items.h"

// Layers of the overview map.
constexpr int STAGE_LAYER_PATHS = 0;
constexpr int STAGE_LAYER_MARKERS = 1;

// Only one screen of the overview is scanned and drawn.
constexpr int STAGE_MAP_COLS = 40;
constexpr int STAGE_MAP_ROWS = 30;

// Path pieces (STAGE_LAYER_PATHS) and the sides each one is open toward.
enum PathPiece : int {
    PATH_NONE = 0,
    PATH_HORIZONTAL = 1,                // left, right
    PATH_VERTICAL = 2,                  // up, down
    PATH_CORNER_RIGHT_DOWN = 3,         // right, down
    PATH_JUNCTION_LEFT_RIGHT_UP = 4,    // left, right, up
    PATH_CORNER_LEFT_DOWN = 5,          // left, down
    PATH_CORNER_RIGHT_UP = 6,           // right, up
    PATH_JUNCTION_LEFT_RIGHT_DOWN = 7,  // left, right, down
    PATH_CORNER_LEFT_UP = 8,            // left, up
    PATH_JUNCTION_LEFT_UP_DOWN = 9,     // left, up, down
    PATH_JUNCTION_RIGHT_UP_DOWN = 10,   // right, up, down
};

// Markers (STAGE_LAYER_MARKERS): 1..15 the entrance of that area; the bases
// below plus an area number (or an icon kind).
constexpr int STAGE_MARKER_RETURN_BASE = 16;  // 16: arrival; 16 + a: after clearing area a
constexpr int STAGE_MARKER_ICON_BASE = 32;    // 32 + kind, the area number in the cell above
constexpr int STAGE_MARKER_ESCAPE_BASE = 48;  // 48 + a: after leaving area a from the pause menu

constexpr int AREA_COUNT = 16;
constexpr int AREA_BLINK_FRAMES = 60;  // a cleared area's icon blinks this long

struct AreaEntry {
    int32_t present;     // 1 while the area is on the map and not cleared
    int32_t blinkTimer;  // frames the icon still blinks after a clear
    int32_t x;           // screen position of the 32 x 32 icon's top-left corner
    int32_t y;
    int32_t kind;  // area kind: icon picture and tile set
};

// Walking directions of the figure (the numeric-pad digits).
enum WalkDirection : int {
    WALK_STANDING = 0,
    WALK_DOWN = 2,
    WALK_LEFT = 4,
    WALK_RIGHT = 6,
    WALK_UP = 8,
};

struct MapWalker {
    int32_t x;  // screen pixels; at rest on cell (c, r): (8c + 4, 8r + 1)
    int32_t y;
    int32_t targetX;
    int32_t targetY;
    int32_t direction;  // WalkDirection
    int32_t drawOffsetX;
    int32_t drawOffsetY;
    int32_t layer;
    int32_t frame;        // 0-1 down, 2-3 up, 4-5 left, 6-7 right; even = standing
    int32_t stepCounter;  // 0..5
};

constexpr int WALKER_DRAW_OFFSET_X = -8;
constexpr int WALKER_DRAW_OFFSET_Y = -13;

// Picture tables.
constexpr int STAGE_TILE_COUNT = 16;
constexpr int AREA_ICON_COUNT = 8;
constexpr int MINI_ITEM_COUNT = 64;
constexpr int MAP_BODY_FRAME_COUNT = 8;
constexpr int MAP_GRADE_COUNT = 4;         // overlay sets of equipment tiers 1..4
constexpr int MAP_OVERLAY_ROWS = 5;        // helmet, armour, gauntlets, shield, boots
constexpr int MAP_PLAYER_SHEET_SIZE = 40;  // tiles of one overlay set
constexpr int MAP_PLAYER_SHEET_COUNT = 1 + MAP_GRADE_COUNT;

// Sprite slots of the overview.
constexpr int SLOT_MAP_WALKER = 1;        // the body; 2..6 the overlays
constexpr int SLOT_AREA_ICON_FIRST = 11;  // 11..26
constexpr int SLOT_MAP_ITEM_FIRST = 30;
constexpr int SLOT_MAP_ITEM_END = 200;  // the HUD's slots start here

extern int32_t g_stageTiles[STAGE_TILE_COUNT];     // "grp/stage.png": path pieces
extern int32_t g_areaIconImages[AREA_ICON_COUNT];  // "grp/area.png": icons by kind
extern int32_t g_miniItemImages[MINI_ITEM_COUNT];  // "grp/mini_item.png": icons by ItemKind
// Sheet 0: the figure's body frames (8 used); sheet g (1..4): the equipment
// overlays of tier g, tile 8 x row + frame.
extern int32_t g_mapPlayerImages[MAP_PLAYER_SHEET_COUNT][MAP_PLAYER_SHEET_SIZE];

extern AreaEntry g_areas[AREA_COUNT];
extern MapWalker g_mapWalker;
extern Inventory g_mapInventory;  // the stage map's copy of the progress inventory
extern int32_t g_mapStage;        // the stage LoadStageMap was last asked for

// Kept across visits of the overview scene.
extern int g_mapRefill;    // life still to be added, one point per frame
extern int g_mapEntering;  // 1 while the figure blinks before entering an area

// Loads "mapdata/stage<stage>.fmf" into g_stageMap (falling back to
// "mapdata/stage1.fmf"; when neither reads, the previous overview stays) and
// the path, area-icon and mini item pictures.
void LoadStageMap(int stage);
// Loads the figure's body frames and its four equipment overlay sets.
void LoadMapWalkerImages();

// Clears all 16 records and fills them from the icon markers.
void BuildAreaTable();
// Places the 16 area icons in slots 11..26; counts down the blink timers.
void SubmitAreaIconSprites();

// Puts the figure on its standing marker for an area of g_mapStage: the
// escape marker when g_escapedArea is 1 (which it clears) and that marker
// exists, else the return marker. No marker leaves the figure where it was.
void PlaceMapWalker(int area);
// One step of the figure: a new target when it stands on its target, else
// one pixel toward it.
void WalkMapPath();
// Places the figure (slot 1) and its equipment overlays (slots 2..6).
void SubmitMapWalkerSprites();

// Places the map-items icons beside every present area 1..14 of g_mapStage,
// from slot 30 on. Loads each area's map into g_areaMap.
void BuildAreaItemIcons();

// The overview cell of a layer under a screen pixel; outside the map 0.
int GetStageCellAtPixel(int layer, int x, int y);
