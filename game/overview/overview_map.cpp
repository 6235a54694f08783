// The stage overview map: loading, the area table, the walking figure and
// the sprites of icons and figure.
#include "game/overview/overview_map.h"

#include <cstdio>

#include "game/frame/scene.h"
#include "game/frame/sprites.h"
#include "game/stage/tile_map.h"
#include "platform.h"

int32_t g_stageTiles[STAGE_TILE_COUNT];
int32_t g_areaIconImages[AREA_ICON_COUNT];
int32_t g_miniItemImages[MINI_ITEM_COUNT];
int32_t g_mapPlayerImages[MAP_PLAYER_SHEET_COUNT][MAP_PLAYER_SHEET_SIZE];

AreaEntry g_areas[AREA_COUNT];
MapWalker g_mapWalker;
Inventory g_mapInventory;
int32_t g_mapStage = 1;

namespace {

constexpr int AREA_ICON_SIZE = 32;
constexpr int AREA_ICON_LAYER = 15;
constexpr int AREA_ICON_DRAW_DROP = 2;
constexpr int BOSS_AREA = 15;
constexpr int LAST_STAGE = 12;

// The marker cell directly above an icon marker holds its area number; the
// icon stands centred over the marker with its bottom on the cell's bottom.
constexpr int ICON_OFFSET_X = -12;
constexpr int ICON_OFFSET_Y = -24;

// Cell geometry of the figure's walk: it rests 4 pixels into a cell and 1
// pixel below its top, and steps cell by cell.
constexpr int WALK_CELL = 8;
constexpr int REST_X = 4;
constexpr int REST_Y = 1;
constexpr int CORNER_DROP = 4;  // a turn downward aims below the row line
constexpr int STEPS_PER_FRAME = 3;
constexpr int STEP_CYCLE = 6;

// Equipment overlays: sprite slot, part and overlay row.
struct OverlayPart {
    int slot;
    int part;
    int row;
};
constexpr OverlayPart OVERLAY_PARTS[MAP_OVERLAY_ROWS] = {
    {2, EQUIP_HELMET, 0}, {3, EQUIP_ARMOR, 1}, {4, EQUIP_GAUNTLET, 2}, {5, EQUIP_SHIELD, 3}, {6, EQUIP_BOOTS, 4},
};

constexpr const char* OVERLAY_SHEETS[MAP_GRADE_COUNT] = {
    "grp/brem_st_gre00.png",
    "grp/brem_st_red00.png",
    "grp/brem_st_ble00.png",
    "grp/brem_st_blk00.png",
};

// Floor division, so a pixel left of or above the map lies in a cell outside it.
int FloorDiv(int value, int divisor) {
    int q = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --q;
    return q;
}

int RoundDownToCell(int value) { return FloorDiv(value, WALK_CELL) * WALK_CELL; }

// Finds the first cell holding the marker, row by row; false when none does.
bool FindMarker(int marker, int* column, int* row) {
    for (int r = 0; r < STAGE_MAP_ROWS; ++r) {
        for (int c = 0; c < STAGE_MAP_COLS; ++c) {
            if (GetMapCell(g_stageMap, STAGE_LAYER_MARKERS, c, r) == marker) {
                *column = c;
                *row = r;
                return true;
            }
        }
    }
    return false;
}

// What the figure does on arriving at a piece while moving in a direction.
enum PieceResponse : int {
    RESPONSE_BLOCKED,  // no path, or a piece not open toward the figure
    RESPONSE_ON,
    RESPONSE_STOP,
    RESPONSE_TURN,
};

struct Arrival {
    PieceResponse response;
    int turnDirection;  // for RESPONSE_TURN
    int drop;           // extra pixels below the row line of the target
};

// One row of the walking table: the step of a direction to the next cell and
// how each path piece receives the figure.
Arrival ArriveOnPiece(int direction, int piece) {
    switch (direction) {
        case WALK_RIGHT:
            switch (piece) {
                case PATH_HORIZONTAL:
                    return {RESPONSE_ON, 0, 0};
                case PATH_JUNCTION_LEFT_RIGHT_UP:
                case PATH_JUNCTION_LEFT_RIGHT_DOWN:
                case PATH_JUNCTION_LEFT_UP_DOWN:
                    return {RESPONSE_STOP, 0, 0};
                case PATH_CORNER_LEFT_DOWN:
                    return {RESPONSE_TURN, WALK_DOWN, CORNER_DROP};
                case PATH_CORNER_LEFT_UP:
                    return {RESPONSE_TURN, WALK_UP, 0};
                default:
                    break;
            }
            break;
        case WALK_LEFT:
            switch (piece) {
                case PATH_HORIZONTAL:
                    return {RESPONSE_ON, 0, 0};
                case PATH_JUNCTION_LEFT_RIGHT_UP:
                case PATH_JUNCTION_LEFT_RIGHT_DOWN:
                case PATH_JUNCTION_RIGHT_UP_DOWN:
                    return {RESPONSE_STOP, 0, 0};
                case PATH_CORNER_RIGHT_DOWN:
                    return {RESPONSE_TURN, WALK_DOWN, CORNER_DROP};
                case PATH_CORNER_RIGHT_UP:
                    return {RESPONSE_TURN, WALK_UP, 0};
                default:
                    break;
            }
            break;
        case WALK_UP:
            switch (piece) {
                case PATH_VERTICAL:
                    return {RESPONSE_ON, 0, 0};
                case PATH_JUNCTION_LEFT_RIGHT_DOWN:
                case PATH_JUNCTION_LEFT_UP_DOWN:
                case PATH_JUNCTION_RIGHT_UP_DOWN:
                    return {RESPONSE_STOP, 0, 0};
                case PATH_CORNER_RIGHT_DOWN:
                    return {RESPONSE_TURN, WALK_RIGHT, 0};
                case PATH_CORNER_LEFT_DOWN:
                    return {RESPONSE_TURN, WALK_LEFT, 0};
                default:
                    break;
            }
            break;
        case WALK_DOWN:
            switch (piece) {
                case PATH_VERTICAL:
                    return {RESPONSE_ON, 0, 0};
                case PATH_JUNCTION_LEFT_RIGHT_UP:
                case PATH_JUNCTION_LEFT_UP_DOWN:
                case PATH_JUNCTION_RIGHT_UP_DOWN:
                    return {RESPONSE_STOP, 0, 0};
                case PATH_CORNER_RIGHT_UP:
                    return {RESPONSE_TURN, WALK_RIGHT, 0};
                case PATH_CORNER_LEFT_UP:
                    return {RESPONSE_TURN, WALK_LEFT, 0};
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return {RESPONSE_BLOCKED, 0, 0};
}

// At the target: choose the next one from the piece ahead.
void ChooseNextTarget(MapWalker& w) {
    int stepX = 0;
    int stepY = 0;
    switch (w.direction) {
        case WALK_RIGHT:
            stepX = WALK_CELL;
            break;
        case WALK_LEFT:
            stepX = -WALK_CELL;
            break;
        case WALK_UP:
            stepY = -WALK_CELL;
            break;
        case WALK_DOWN:
            stepY = WALK_CELL;
            break;
        default:
            return;  // standing: nowhere to go
    }
    const int piece = GetStageCellAtPixel(STAGE_LAYER_PATHS, w.x + stepX, w.y + stepY);
    const Arrival arrival = ArriveOnPiece(w.direction, piece);
    if (arrival.response == RESPONSE_BLOCKED) {
        // Also a piece that is not open toward the figure: it stops in front
        // of it, so the player can still choose another way.
        w.direction = WALK_STANDING;
        return;
    }
    w.targetX = RoundDownToCell(w.x) + stepX + REST_X;
    w.targetY = RoundDownToCell(w.y) + stepY + REST_Y + arrival.drop;
    if (arrival.response == RESPONSE_STOP) w.direction = WALK_STANDING;
    if (arrival.response == RESPONSE_TURN) w.direction = arrival.turnDirection;
}

int Sign(int value) { return (value > 0) - (value < 0); }

// The first body frame of the walking pair of a direction; -1 for none.
int FramePairOf(int direction) {
    switch (direction) {
        case WALK_DOWN:
            return 0;
        case WALK_UP:
            return 2;
        case WALK_LEFT:
            return 4;
        case WALK_RIGHT:
            return 6;
        default:
            return -1;
    }
}

// One pixel toward the target, the longer distance first.
void StepTowardTarget(MapWalker& w) {
    const int dx = w.x - w.targetX;
    const int dy = w.y - w.targetY;
    const int adx = dx < 0 ? -dx : dx;
    const int ady = dy < 0 ? -dy : dy;
    const int stride = w.stepCounter / STEPS_PER_FRAME;
    if (adx > ady) {
        w.x -= Sign(dx);
        w.frame = stride + (dx < 0 ? FramePairOf(WALK_RIGHT) : FramePairOf(WALK_LEFT));
    } else if (ady > adx) {
        w.y -= Sign(dy);
        w.frame = stride + (dy < 0 ? FramePairOf(WALK_DOWN) : FramePairOf(WALK_UP));
    } else {
        w.x -= Sign(dx);
        w.y -= Sign(dy);
        const int pair = FramePairOf(w.direction);
        if (pair >= 0) w.frame = stride + pair;
    }
    w.stepCounter = (w.stepCounter + 1) % STEP_CYCLE;
}

// True when the overview holds an icon of an area that can be entered (1..15)
// by the rule BuildAreaTable reads them with.
bool HasAreaIcon() {
    for (int r = 1; r < STAGE_MAP_ROWS; ++r) {
        for (int c = 0; c < STAGE_MAP_COLS; ++c) {
            const int v = GetMapCell(g_stageMap, STAGE_LAYER_MARKERS, c, r);
            if (v < STAGE_MARKER_ICON_BASE || v >= STAGE_MARKER_ICON_BASE + AREA_COUNT) continue;
            const int a = GetMapCell(g_stageMap, STAGE_LAYER_MARKERS, c, r - 1);
            if (a >= 1 && a < AREA_COUNT) return true;
        }
    }
    return false;
}

}  // namespace

int GetStageCellAtPixel(int layer, int x, int y) {
    const TileMap& map = g_stageMap;
    if (map.chipWidth <= 0 || map.chipHeight <= 0) return 0;
    return GetMapCell(map, layer, FloorDiv(x, map.chipWidth), FloorDiv(y, map.chipHeight));
}

void LoadStageMap(int stage) {
    g_mapStage = stage;
    char path[64];
    std::snprintf(path, sizeof path, "mapdata/stage%d.fmf", stage);
    const char* loaded = path;
    if (ReadMapFile(path, &g_stageMap) != 0) {
        // A map whose header does not fit counts as missing too; when the
        // fallback fails as well, the previous overview stays.
        loaded = "mapdata/stage1.fmf";
        if (ReadMapFile(loaded, &g_stageMap) != 0) loaded = nullptr;
    }
    // A map that reads but holds no area icon is a dead end: no area of the
    // stage can be entered. Only the reader can see that; it names the file.
    if (loaded != nullptr && !HasAreaIcon()) {
        ReportDataFault(loaded, "holds no area icon (marker %d..%d with its area number above): no area can be entered",
                        STAGE_MARKER_ICON_BASE, STAGE_MARKER_ICON_BASE + AREA_COUNT - 1);
    }
    LoadImageTiles("grp/stage.png", STAGE_TILE_COUNT, 16, 1, g_stageMap.chipWidth, g_stageMap.chipHeight, g_stageTiles);
    LoadImageTiles("grp/area.png", AREA_ICON_COUNT, 4, 2, AREA_ICON_SIZE, AREA_ICON_SIZE, g_areaIconImages);
    LoadImageTiles("grp/mini_item.png", MINI_ITEM_COUNT, 16, 4, 8, 8, g_miniItemImages);
}

void LoadMapWalkerImages() {
    for (int32_t(&sheet)[MAP_PLAYER_SHEET_SIZE] : g_mapPlayerImages) {
        for (int32_t& handle : sheet) handle = -1;
    }
    LoadImageTiles("grp/brem_st_def00.png", MAP_BODY_FRAME_COUNT, 8, 1, 16, 16, g_mapPlayerImages[0]);
    for (int grade = 1; grade <= MAP_GRADE_COUNT; ++grade) {
        LoadImageTiles(OVERLAY_SHEETS[grade - 1], MAP_PLAYER_SHEET_SIZE, 8, 5, 16, 16, g_mapPlayerImages[grade]);
    }
}

void BuildAreaTable() {
    for (AreaEntry& entry : g_areas) entry = AreaEntry{};
    for (int r = 1; r < STAGE_MAP_ROWS; ++r) {
        for (int c = 0; c < STAGE_MAP_COLS; ++c) {
            const int v = GetMapCell(g_stageMap, STAGE_LAYER_MARKERS, c, r);
            if (v < STAGE_MARKER_ICON_BASE || v >= STAGE_MARKER_ICON_BASE + AREA_COUNT) continue;
            const int a = GetMapCell(g_stageMap, STAGE_LAYER_MARKERS, c, r - 1);
            if (a < 0 || a >= AREA_COUNT) continue;
            AreaEntry& entry = g_areas[a];
            entry.present = 1;
            entry.x = WALK_CELL * c + ICON_OFFSET_X;
            entry.y = WALK_CELL * r + ICON_OFFSET_Y;
            entry.kind = v - STAGE_MARKER_ICON_BASE;
        }
    }
}

void SubmitAreaIconSprites() {
    for (int a = 0; a < AREA_COUNT; ++a) {
        AreaEntry& entry = g_areas[a];
        bool shown = entry.present == 1;
        if (entry.blinkTimer > 0) {
            shown = entry.blinkTimer % 2 == 1;
            --entry.blinkTimer;
        }
        // Kinds without a picture (the sheet has 8) show nothing.
        SetScreenSprite(SLOT_AREA_ICON_FIRST + a, entry.x, entry.y + AREA_ICON_DRAW_DROP,
                        ImageTableEntry(g_areaIconImages, AREA_ICON_COUNT, entry.kind), shown ? AREA_ICON_LAYER : 0);
    }
}

void PlaceMapWalker(int area) {
    int column = 0;
    int row = 0;
    bool found = false;
    if (g_escapedArea == 1) {
        const int marker =
            area == BOSS_AREA && g_mapStage < LAST_STAGE ? STAGE_MARKER_ESCAPE_BASE : STAGE_MARKER_ESCAPE_BASE + area;
        g_escapedArea = 0;
        found = FindMarker(marker, &column, &row);
    }
    if (!found) found = FindMarker(STAGE_MARKER_RETURN_BASE + area, &column, &row);
    if (!found) return;
    MapWalker& w = g_mapWalker;
    w.x = w.targetX = WALK_CELL * column + REST_X;
    w.y = w.targetY = WALK_CELL * row + REST_Y;
    w.direction = WALK_STANDING;
}

void WalkMapPath() {
    MapWalker& w = g_mapWalker;
    if (w.x == w.targetX && w.y == w.targetY) {
        ChooseNextTarget(w);
    } else {
        StepTowardTarget(w);
    }
}

void SubmitMapWalkerSprites() {
    const MapWalker& w = g_mapWalker;
    const int x = w.x + w.drawOffsetX;
    const int y = w.y + w.drawOffsetY;
    SetScreenSprite(SLOT_MAP_WALKER, x, y, ImageTableEntry(g_mapPlayerImages[0], MAP_BODY_FRAME_COUNT, w.frame),
                    w.layer);
    const bool frameValid = w.frame >= 0 && w.frame < MAP_BODY_FRAME_COUNT;
    for (const OverlayPart& part : OVERLAY_PARTS) {
        const int tier = HighestEquipTier(g_mapInventory, part.part);
        if (tier < EQUIP_TIER_1 || !frameValid) {
            ReleaseSpriteSlot(part.slot);
            continue;
        }
        const int tile = MAP_BODY_FRAME_COUNT * part.row + w.frame;
        SetScreenSprite(part.slot, x, y, &g_mapPlayerImages[tier][tile], w.layer);
    }
}

namespace {

constexpr int MAP_ITEM_KIND_LIMIT = 15;  // kinds listed per area
constexpr int MAP_ITEM_ROW_LENGTH = 5;
constexpr int MAP_ITEM_SPACING = 9;
constexpr int MAP_ITEM_LAYER = 1;
constexpr int MAP_ITEMS_FIRST_AREA = 1;
constexpr int MAP_ITEMS_LAST_AREA = 14;
constexpr int STATUE_TREASURE_STAGE = 11;  // its area 1 gives kind 48 from a statue
constexpr int STATUE_TREASURE_AREA = 1;
constexpr int STATUE_TREASURE_KIND = 48;
constexpr int DISGUISE_STAGE = 10;  // its maps hide some items as others
constexpr int TRUE_EQUIPMENT_KIND = int(ITEM_FIRST_SLOT) + int(INV_TRUE_EQUIPMENT);

// Kinds that never show on the overview: heal, poison, mimic, full heal, the
// key, the true equipment and the magic charge.
bool IsHiddenMapItem(int kind) {
    switch (kind) {
        case ITEM_HEAL:
        case ITEM_POISON:
        case ITEM_MIMIC:
        case ITEM_FULL_HEAL:
        case ITEM_KEY:
        case TRUE_EQUIPMENT_KIND:
        case ITEM_MAGIC_CHARGE:
            return true;
        default:
            return false;
    }
}

bool IsSkippedOnStage(int stage, int code) {
    return stage == DISGUISE_STAGE && (code == 81 || code == 94 || code == 95);
}

// The distinct item kinds of g_areaMap's object layer, row by row, at most
// MAP_ITEM_KIND_LIMIT. Returns how many.
int CollectAreaItemKinds(int stage, int kinds[MAP_ITEM_KIND_LIMIT + 1]) {
    int n = 0;
    for (int r = 0; r < g_areaMap.height && n < MAP_ITEM_KIND_LIMIT; ++r) {
        for (int c = 0; c < g_areaMap.width && n < MAP_ITEM_KIND_LIMIT; ++c) {
            const int v = GetMapCell(g_areaMap, MAP_LAYER_OBJECTS, c, r);
            if (v < FIRST_MAP_ITEM_ICON_CODE || v > LAST_MAP_ITEM_ICON_CODE) continue;
            const int kind = v - CARRIED_ITEM_CODE_BASE;
            if (IsHiddenMapItem(kind) || IsSkippedOnStage(stage, v)) continue;
            bool seen = false;
            for (int i = 0; i < n; ++i) seen = seen || kinds[i] == kind;
            if (!seen) kinds[n++] = kind;
        }
    }
    return n;
}

}  // namespace

void BuildAreaItemIcons() {
    const int stage = g_mapStage;
    int slot = SLOT_MAP_ITEM_FIRST;
    for (int a = MAP_ITEMS_FIRST_AREA; a <= MAP_ITEMS_LAST_AREA; ++a) {
        const AreaEntry& area = g_areas[a];
        if (area.present != 1) continue;
        LoadAreaMap(stage, a);
        int kinds[MAP_ITEM_KIND_LIMIT + 1];
        int n = CollectAreaItemKinds(stage, kinds);
        const int shown = n;  // the statue's treasure shows only when there is room
        if (stage == STATUE_TREASURE_STAGE && a == STATUE_TREASURE_AREA) kinds[n++] = STATUE_TREASURE_KIND;
        const int count = shown < MAP_ITEM_KIND_LIMIT ? n : shown;
        const int lift = -(MAP_ITEM_SPACING * ((n - 1) / MAP_ITEM_ROW_LENGTH)) / 2;
        for (int l = 0; l < count; ++l) {
            // Icons stop short of the HUD's slots, however many areas list items.
            if (slot >= SLOT_MAP_ITEM_END) return;
            const int row = l / MAP_ITEM_ROW_LENGTH;
            const int column = l % MAP_ITEM_ROW_LENGTH;
            const int fullRows = n / MAP_ITEM_ROW_LENGTH;
            const int inRow = l < MAP_ITEM_ROW_LENGTH * fullRows ? MAP_ITEM_ROW_LENGTH : n % MAP_ITEM_ROW_LENGTH;
            static constexpr int ROW_SHIFT[3] = {0, MAP_ITEM_SPACING, -MAP_ITEM_SPACING};
            const int x = area.x + 16 + MAP_ITEM_SPACING * column - (MAP_ITEM_SPACING * inRow) / 2;
            const int y = area.y + ROW_SHIFT[row] + lift;
            SetScreenSprite(slot++, x, y, ImageTableEntry(g_miniItemImages, MINI_ITEM_COUNT, kinds[l]), MAP_ITEM_LAYER);
        }
    }
}
