// The rules of an area map: header, start marker, carried items and carriers,
// monster placement (floor raise, walls, arenas, boss rooms and where a
// flying boss can sink into a wall), the exit door's
// landing, the stage 11 and 12 set pieces at their fixed positions, and the
// hero's walk from his start to what the area needs.
#include <algorithm>
#include <cstdio>
#include <string>

#include "boss_room_traps.h"
#include "game/hero/hero_motion.h"
#include "game/stage/cell_codes.h"
#include "hero_reach.h"
#include "item_rules.h"
#include "map_checker.h"

namespace mapcheck {
namespace {

// Checks one area map and appends a Finding for each rule it breaks. AreaChecker::Run first checks
// the header and stops if the grid cannot be indexed. It then collects the monsters once from the
// objects layer, and the start, object-code, monster, carrier, set-piece and item checks all work
// from that list. Those checks report cell problems directly and queue reach goals in
// beforeStatue, afterStatue and itemGoals. Only when a start marker exists are the goals walked
// with WalkHeroReach: once with any gauntlet statue column counted as wall, once with the area
// open. Goals share group numbers, so reaching any goal of a group meets them all, and items whose
// goals are all met go into context.offers when that list is given.
constexpr int CELL = MAP_CHIP_SIZE;
// Carriers of this code feed the key goals in CheckCarriers, and CollectItems skips them as
// offered items.
constexpr int CODE_KEY = CARRIED_ITEM_CODE_BASE + 6;  // the key's item kind
// Upper end of the item kinds CollectItems turns into offers: carried codes from
// CARRIED_ITEM_CODE_BASE + 1 to + 59.
constexpr int LAST_ITEM_KIND = 59;
// Each item's group is this plus the index of its first goal in itemGoals, and a chest item also
// uses group + 1. Consecutive items therefore never share a group, and no item group clashes with
// the fixed groups 1-3, 10-12 and 20-24 of the other goals.
constexpr int ITEM_GOAL_GROUPS = 100;  // walk groups of item goals start here

// CheckObjectCodes reports only the monster cell that is the 150th in row-major order.
constexpr int MAX_MONSTER_SPAWNS = 149;
// GateDistance gives up and returns -2 after this many cells.
constexpr int GATE_SEARCH_LIMIT = 100;
// Gate geometry used by CheckArenaBounds: a column of 7 cells whose top is 56 pixels above the
// arena floor. A left gate is first moved 24 pixels further left, snapped to a cell, and then
// moved 3 columns right.
constexpr int GATE_CELL_COUNT = 7;
constexpr int GATE_LEFT_OFFSET = 24;
constexpr int GATE_HEIGHT_ABOVE_FLOOR = 56;
constexpr int GATE_ARENA_COLUMN = 3;
// Door landing used by DoorPlace: a 40-pixel square door, 3 free columns on each side of its
// middle column, 9 tries for each shift, and a floor looked for up to 99 rows down.
constexpr int DOOR_SIZE = 40;
constexpr int DOOR_SIDE_CLEARANCE = 3;
constexpr int DOOR_SEARCH_TRIES = 9;
constexpr int DOOR_FLOOR_ROWS = 99;

constexpr int KIND_TREASURE_CHEST = 72;
constexpr int KIND_SEALED_GUARDIAN = 79;  // never sleeps: it ignores the zones
constexpr int KIND_GAUNTLET_STATUE = 83;
constexpr int KIND_TRIGGER_STATUE = 84;
// Height in cells of the wall column a gauntlet statue stands for. The same count of cells is
// marked in statueWalls and must fill a passage.
constexpr int STATUE_COLUMN_CELLS = 7;
constexpr int TRIGGER_GIFT_STAGE = 11;  // the trigger statue's chest (stage 12's raises the gate instead)
constexpr int TRIGGER_GIFT_ITEM = 48;
// Offset in pixels from the trigger statue's box corner to where its gift chest appears: (m.x + 4,
// m.y + 16).
constexpr int TRIGGER_GIFT_DX = 4;
constexpr int TRIGGER_GIFT_DY = 16;

// Wall-test box (width, height) of each kind; 0 for kinds with no box.
constexpr int KIND_BOX[100][2] = {
    {16, 16},   {16, 16}, {16, 16},   {16, 16}, {16, 16},  {16, 16},            // 0-5 hoppers
    {16, 16},   {16, 16}, {16, 16},                                             // 6-8 droppers
    {24, 32},   {24, 32}, {24, 32},   {24, 32},                                 // 9-12 stabbers
    {48, 40},   {48, 40}, {48, 40},   {48, 40},                                 // 13-16 casters
    {32, 32},   {32, 32}, {32, 32},   {32, 32}, {32, 32},                       // 17-21 patrollers
    {24, 24},   {24, 24}, {24, 24},   {24, 24},                                 // 22-25 edge crawlers
    {24, 24},   {24, 24}, {24, 24},                                             // 26-28 ghosts
    {32, 40},   {32, 40}, {32, 40},   {32, 40},                                 // 29-32 duellists
    {64, 40},   {64, 40},                                                       // 33-34 mirror duellists
    {40, 56},   {40, 56},                                                       // 35-36 shield giants
    {24, 56},   {24, 56},                                                       // 37-38 grapplers
    {48, 64},   {48, 64},                                                       // 39-40 brutes
    {40, 40},   {40, 40},                                                       // 41-42 summoners
    {56, 48},   {56, 48}, {56, 48},   {56, 48},                                 // 43-46 chain casters
    {16, 24},   {48, 64}, {64, 32},   {32, 40}, {8, 8},    {48, 16}, {0, 0},    // 47-53
    {112, 104}, {56, 80}, {16, 16},   {88, 80}, {64, 104}, {48, 88},            // 54-59 bosses
    {16, 16},   {32, 16}, {16, 16},   {16, 16}, {16, 16},  {24, 40}, {32, 52},  // 60-66
    {48, 32},   {8, 24},  {112, 104}, {72, 40}, {32, 24},  {32, 24}, {56, 56},  // 67-73
    {16, 16},   {24, 24}, {5, 6},     {40, 16}, {192, 56},                      // 74-78
    {48, 40},   {40, 56}, {48, 40},   {56, 48}, {32, 40},  {32, 40},            // 79-84
    {24, 32},   {24, 32}, {16, 16},   {48, 48}, {50, 50},                       // 85-89
    {0, 0},     {0, 0},   {0, 0},     {0, 0},   {0, 0},    {0, 0},   {0, 0},   {0, 0}, {0, 0}, {0, 0},
};

// Arena kinds are 29-46, 48 and 49. CheckMonsters gives them and the bosses a zone and gates.
bool IsArenaKind(int kind) { return (kind >= 29 && kind <= 46) || kind == 48 || kind == 49; }
// Kind 79 counts as a boss for zones, gates, wall sinking and the closed room, but CheckMonsters
// leaves it out of sleepingBosses.
bool IsBossKind(int kind) { return (kind >= 54 && kind <= 59) || kind == 79; }
// Kinds whose room must be closed above and below (climbers, falling hands
// and blocks): the bosses and the brood mother.
bool NeedsClosedRoom(int kind) { return IsBossKind(kind) || kind == 49; }

// Maps an objects-layer code to a monster kind, or -1 for any other code. The low range maps to
// kinds counted from 0, and the high range up to code 180 is shifted by HIGH_MONSTER_KIND_OFFSET.
// The result indexes KIND_BOX and kinds.floorRaise.
int KindOfCode(int code) {
    if (code >= FIRST_MONSTER_CODE && code <= LAST_LOW_MONSTER_CODE) return code - FIRST_MONSTER_CODE;
    if (code >= FIRST_HIGH_MONSTER_CODE && code <= 180) return code - HIGH_MONSTER_KIND_OFFSET;
    return -1;
}

// One monster cell from the objects layer. Its spawn box (x, y, w, h) is what the wall, zone, door
// and reach checks measure. Col and row serve the cell check and the positions in findings.
struct Monster {
    int col, row, kind;
    int x, y, w, h;  // spawn box in pixels (after the floor raise)
    int carried;     // object code above it (0 none)
};

// Holds the inputs by reference and the state the checks build up. One instance checks one map
// through Run. CheckMonsters fills sleepingBosses, and CheckCarriers, CheckSetPieces and
// CollectItems fill the goal lists that the walks at the end of Run use up.
struct AreaChecker {
    const MapFile& map;
    const KindTable& kinds;
    const AreaContext& context;
    // Shared output: every check appends here through Add, and nothing is ever removed.
    std::vector<Finding>& findings;
    std::vector<Monster> monsters;

    // A col and row of -1 mark a finding about the whole map rather than one cell.
    void Add(int col, int row, const char* rule, const std::string& detail) {
        findings.push_back(Finding{map.name, col, row, rule, detail});
    }
    // Wall and AttrAtPixel are built on this. AttrAtPixel turns pixels into cells by integer
    // division: pixel 23 with 8-pixel cells is cell 2.
    int Attr(int col, int row) const { return map.Cell(MAP_LAYER_ATTRIBUTES, col, row); }
    bool Wall(int col, int row) const { return Attr(col, row) == CELL_WALL; }
    bool Inside(int col, int row) const { return col >= 0 && col < map.width && row >= 0 && row < map.height; }
    int AttrAtPixel(int px, int py) const { return Attr(px / CELL, py / CELL); }

    // Reports every header problem but returns false only when the cells cannot be indexed. A size
    // outside 40..800 x 30..600 is still checked if it is at least 1 x 1 and within the upper
    // limits, so a 20 x 20 map is reported and checked, while 0 x 30 or 900 x 30 stops Run. A
    // wrong cell size never stops the run, and a wrong layer count stops it only below 4 layers.
    bool CheckHeader() {
        bool usable = true;
        if (map.width < 40 || map.width > 800 || map.height < 30 || map.height > 600) {
            Add(-1, -1, "header",
                "area map is " + std::to_string(map.width) + " x " + std::to_string(map.height) +
                    " cells; it must be 40..800 x 30..600");
            usable = map.width >= 1 && map.width <= 800 && map.height >= 1 && map.height <= 600;
        }
        if (map.cellWidth != CELL || map.cellHeight != CELL) {
            Add(-1, -1, "header",
                "cell size " + std::to_string(map.cellWidth) + " x " + std::to_string(map.cellHeight) +
                    "; it must be 8 x 8");
        }
        if (map.layers != MAP_LAYER_COUNT) {
            Add(-1, -1, "header", "layer count " + std::to_string(map.layers) + "; an area map has 5");
            if (map.layers < 4) usable = false;
        }
        return usable && !map.cells.empty();
    }

    // Scans row by row, so monsters keep row-major order and later findings follow it. A monster
    // with a wall cell directly below has its box lifted by kinds.floorRaise[kind] rows: a raise
    // of 2 at row 10 with 8-pixel cells gives y 64 instead of 80. The code in the cell above
    // becomes its carried value, and a monster on row 0 carries nothing.
    void CollectMonsters() {
        for (int row = 0; row < map.height; ++row) {
            for (int col = 0; col < map.width; ++col) {
                const int kind = KindOfCode(map.Cell(MAP_LAYER_OBJECTS, col, row));
                if (kind < 0) continue;
                Monster m{col, row, kind, col * CELL, row * CELL, KIND_BOX[kind][0], KIND_BOX[kind][1], 0};
                if (Wall(col, row + 1)) m.y = (row - kinds.floorRaise[kind]) * CELL;
                m.carried = row > 0 ? map.Cell(MAP_LAYER_OBJECTS, col, row - 1) : 0;
                monsters.push_back(m);
            }
        }
    }

    bool IsMonsterCell(int col, int row) const { return KindOfCode(map.Cell(MAP_LAYER_OBJECTS, col, row)) >= 0; }

    // Start markers; returns the winning one (the last in row-major order).
    bool CheckStart(int& startCol, int& startRow) {
        // Each marker overwrites startCol and startRow, so the last one found wins. parade records
        // whether any marker is MARKER_START_RIGHT.
        int count = 0;
        bool parade = false;
        for (int row = 0; row < map.height; ++row) {
            for (int col = 0; col < map.width; ++col) {
                const int code = map.Cell(MAP_LAYER_OBJECTS, col, row);
                if (code != MARKER_START_RIGHT && code != MARKER_START_LEFT) continue;
                ++count;
                startCol = col;
                startRow = row;
                if (code == MARKER_START_RIGHT) parade = true;
            }
        }
        // Returning false makes Run skip every reach walk.
        if (count == 0) {
            Add(-1, -1, "start-marker", "no start marker (145 or 146): the hero would start at (0, 0)");
            return false;
        }
        if (count > 1) Add(startCol, startRow, "start-marker", std::to_string(count) + " start markers; put one");
        // Stage 1 area 0 is the attract parade's map, the same pair that CheckMonsters exempts
        // from arenas.
        if (context.stage == 1 && context.area == 0 && !parade) {
            Add(-1, -1, "start-marker", "the attract parade's map needs a 145 marker");
        }
        // The 3 x 4 block of cells starting at the marker must lie in the map and hold no wall.
        // Only the first blocked cell is reported, and a cramped start still returns true, so the
        // walks run from it.
        for (int dr = 0; dr < 4; ++dr) {
            for (int dc = 0; dc < 3; ++dc) {
                if (Wall(startCol + dc, startRow + dr) || !Inside(startCol + dc, startRow + dr)) {
                    Add(startCol, startRow, "start-room",
                        "the start marker needs 3 open columns to its right and 4 open rows below it; cell (" +
                            std::to_string(startCol + dc) + ", " + std::to_string(startRow + dr) + ") is not open");
                    return true;
                }
            }
        }
        return true;
    }

    // Each objects-layer cell is also checked against the cell below it. The monster counter
    // matches exactly when it reaches 150, so only that one monster is reported, not every later
    // one.
    void CheckObjectCodes() {
        int monsterCells = 0;
        for (int row = 0; row < map.height; ++row) {
            for (int col = 0; col < map.width; ++col) {
                const int code = map.Cell(MAP_LAYER_OBJECTS, col, row);
                if (KindOfCode(code) >= 0 && ++monsterCells == MAX_MONSTER_SPAWNS + 1) {
                    Add(col, row, "monster-count", "more than 149 monsters: this one and every later one never spawn");
                }
                // Item codes, from just above CARRIED_ITEM_CODE_BASE up to and including
                // EXIT_DOOR_ITEM_CODE, only count as a monster's carried value, because
                // CollectMonsters takes the value from the cell directly above a monster.
                const bool aboveMonster = IsMonsterCell(col, row + 1);
                if (((code > CARRIED_ITEM_CODE_BASE && code < EXIT_DOOR_ITEM_CODE) || code == EXIT_DOOR_ITEM_CODE) &&
                    !aboveMonster) {
                    Add(col, row, "item-code", "item code " + std::to_string(code) + " not directly above a monster");
                }
                // The other way round: any code sitting on top of a monster becomes its carried
                // value. Start markers and codes from FIRST_HIGH_MONSTER_CODE up, which includes
                // monster codes, are flagged there.
                if (aboveMonster &&
                    (code == MARKER_START_RIGHT || code == MARKER_START_LEFT || code >= FIRST_HIGH_MONSTER_CODE)) {
                    Add(col, row, "above-monster",
                        "code " + std::to_string(code) + " directly above a monster is read as a carried item");
                }
            }
        }
    }

    // The zone search along an arena's bottom row, as the gate closing does:
    // the distance to the first cell neither zone nor wall, -1 for a wall,
    // -2 when the zone runs past the limit or leaves the map.
    int GateDistance(int startCol, int row, int zone, int dir) const {
        // Example going right from the arena's left column: zone cells at 0..5 and an open cell at
        // 6 return 6, and a wall at 6 returns -1. A result of 0 needs the start cell not to be the
        // zone, which CheckArenaBounds rules out beforehand.
        for (int i = 0; i < GATE_SEARCH_LIMIT; ++i) {
            const int col = startCol + dir * i;
            if (col < 0 || col >= map.width || row < 0 || row >= map.height) return -2;
            const int cell = Attr(col, row);
            if (cell == zone) continue;
            if (cell == CELL_WALL) return -1;
            return i;
        }
        return -2;
    }

    // One arena's zone and gates; `ownerX` and `bottom` in pixels.
    void CheckArenaBounds(int col, int row, const std::string& who, int zone, int ownerX, int bottom) {
        // bottom is the pixel just below the box, so bottom - 1 is its lowest pixel: a box ending
        // at y 120 with 8-pixel cells has bottomRow 14.
        const int bottomRow = (bottom - 1) / CELL;
        const int startCol = ownerX / CELL;
        if (Attr(startCol, bottomRow) != zone) {
            Add(col, row, "arena-zone",
                who + ": its bottom row (row " + std::to_string(bottomRow) + ") is not its zone " +
                    std::to_string(zone) + " under its left edge; the gate would close on it");
            return;
        }
        // dir is -1 and then 1, so the left side is checked before the right.
        for (int dir = -1; dir <= 1; dir += 2) {
            const int d = GateDistance(startCol, bottomRow, zone, dir);
            const char* side = dir < 0 ? "left" : "right";
            if (d == -2) {
                Add(col, row, "arena-bound",
                    who + ": zone " + std::to_string(zone) + " on row " + std::to_string(bottomRow) +
                        " is not bounded within 100 cells to the " + side + " (or reaches the map's edge)");
                continue;
            }
            // An end closed by a wall (-1) needs no gate; only an open end gets one.
            if (d < 0) continue;
            // Example with 8-pixel cells: a left gate with ownerX 160 and d 4 gives 160 - 32 - 24
            // = 104, column 13, plus 3 for gate column 16. A right gate sits d cells right of
            // ownerX with no extra column.
            int gx = dir < 0 ? ownerX - CELL * d - GATE_LEFT_OFFSET : ownerX + CELL * d;
            gx -= gx % CELL;
            const int gateCol = gx / CELL + (dir < 0 ? GATE_ARENA_COLUMN : 0);
            // A negative gy gives top -1, which Inside rejects, so the gate is reported as having
            // no room.
            const int gy = bottom - GATE_HEIGHT_ABOVE_FLOOR;
            const int top = gy >= 0 ? gy / CELL : -1;
            // Only the top and bottom cells of the 7-cell column are checked against the map's
            // bounds; walls between them are not looked at here.
            if (gx < 0 || !Inside(gateCol, top) || !Inside(gateCol, top + GATE_CELL_COUNT - 1)) {
                Add(col, row, "arena-gate-room",
                    who + ": no room for the 7-cell " + side + " gate (column " + std::to_string(gateCol) + ", rows " +
                        std::to_string(top) + ".." + std::to_string(top + GATE_CELL_COUNT - 1) + ")");
            }
        }
    }

    void CheckClosedRoom(const Monster& m, int zone) {
        // Flood the zone from the cell under the centre; every column of it
        // must meet a wall going up and going down inside the map.
        const int c0 = (m.x + m.w / 2) / CELL;
        const int r0 = (m.y + m.h / 2) / CELL;
        std::vector<uint8_t> seen(static_cast<size_t>(map.width) * map.height, 0);
        std::vector<std::pair<int, int>> stack{{c0, r0}};
        // For each column, top and bottom hold the highest and lowest zone rows the flood reached.
        // A top of -1 marks a column the flood never entered.
        std::vector<int> top(map.width, -1), bottom(map.width, -1);
        while (!stack.empty()) {
            const auto [c, r] = stack.back();
            stack.pop_back();
            // Cells outside the map or holding any other attribute stop the flood, so it stays
            // inside this zone.
            if (!Inside(c, r) || Attr(c, r) != zone) continue;
            uint8_t& s = seen[static_cast<size_t>(r) * map.width + c];
            if (s) continue;
            s = 1;
            if (top[c] < 0 || r < top[c]) top[c] = r;
            if (r > bottom[c]) bottom[c] = r;
            stack.push_back({c + 1, r});
            stack.push_back({c - 1, r});
            stack.push_back({c, r + 1});
            stack.push_back({c, r - 1});
        }
        // From each reached column's top and bottom zone cells, the search goes outward until it
        // meets a wall. Running off the map in either direction means the room is open there. Only
        // the first open column is reported.
        for (int c = 0; c < map.width; ++c) {
            if (top[c] < 0) continue;
            int r = top[c];
            while (r >= 0 && !Wall(c, r)) --r;
            int rb = bottom[c];
            while (rb < map.height && !Wall(c, rb)) ++rb;
            if (r < 0 || rb >= map.height) {
                Add(m.col, m.row, "boss-room-closed",
                    "kind " + std::to_string(m.kind) + ": its room (zone " + std::to_string(zone) + ") is open " +
                        (r < 0 ? "above" : "below") + " in column " + std::to_string(c) +
                        "; close it with walls above and below");
                return;
            }
        }
    }

    // The bosses that sleep while the hero is out of their zone, each with its zone.
    struct ZonedBoss {
        Monster boss;
        int zone;
    };
    // Filled by CheckMonsters and read by CheckHeroZoneInBossRooms once the start is known.
    std::vector<ZonedBoss> sleepingBosses;

    // Each zone is probed once even when several bosses share it, and only the first boss listed
    // in that zone is named. FindHeroZoneLoss fills `at` with the hero's pixel place where his
    // zone is lost.
    void CheckHeroZoneInBossRooms(int startCol, int startRow) {
        std::vector<int> checked;
        for (const ZonedBoss& b : sleepingBosses) {
            if (std::find(checked.begin(), checked.end(), b.zone) != checked.end()) continue;
            checked.push_back(b.zone);
            PixelPlace at;
            if (!FindHeroZoneLoss(map, startCol, startRow, context.doubleJump, b.zone, at)) continue;
            Add(b.boss.col, b.boss.row, "boss-room-zone-lost",
                "kind " + std::to_string(b.boss.kind) + ": the hero at (" + std::to_string(at.x) + ", " +
                    std::to_string(at.y) + ") has a side in a wall inside its room, so his zone reads 0 and " +
                    "the boss sleeps (the snake loses its body); a platform in a boss room must be at least 3 " +
                    "cells thick so the probes beside him stop him at it");
        }
    }

    // A monster that fails the floor-raise test skips every later check. An arena monster or boss
    // with no zone under its centre skips the gate, sink and closed-room checks.
    void CheckMonsters() {
        std::vector<int> closedZones;
        for (const Monster& m : monsters) {
            const std::string who = "kind " + std::to_string(m.kind);
            // The cell test uses the marker cell, not the raised box.
            const int cell = Attr(m.col, m.row);
            if (cell == CELL_WALL) {
                Add(m.col, m.row, "monster-cell", who + " placed on a wall cell: it never comes out");
            } else if (cell == CELL_LADDER) {
                Add(m.col, m.row, "monster-cell",
                    who + " placed on a ladder cell: put it on open space or its room's zone");
            }
            if (m.y < 0) {
                Add(m.col, m.row, "floor-raise", who + ": its floor raise lifts it above the map's top");
                continue;
            }
            // The box test runs only for kinds with a box and for monsters not already on a wall.
            // It covers every cell the box touches: a 24 x 32 box at (40, 72) with 8-pixel cells
            // spans columns 5..7 and rows 9..12.
            if (m.w > 0 && cell != CELL_WALL) {
                bool stuck = false;
                for (int r = m.y / CELL; r <= (m.y + m.h - 1) / CELL && !stuck; ++r) {
                    for (int c = m.x / CELL; c <= (m.x + m.w - 1) / CELL && !stuck; ++c) stuck = Wall(c, r);
                }
                if (stuck) {
                    Add(m.col, m.row, "monster-in-wall",
                        who + ": its " + std::to_string(m.w) + " x " + std::to_string(m.h) + " box at (" +
                            std::to_string(m.x) + ", " + std::to_string(m.y) +
                            ") overlaps a wall (check its row and its floor raise " +
                            std::to_string(kinds.floorRaise[m.kind]) + ")");
                }
            }
            if (!IsArenaKind(m.kind) && !IsBossKind(m.kind)) continue;
            // The attract parade walks no hero into any room: its arena
            // monsters and bosses are shown, not fought, so they need no arena.
            if (context.stage == 1 && context.area == 0) continue;
            // The zone is read at the box's centre pixel, after the floor raise.
            const int zone = AttrAtPixel(m.x + m.w / 2, m.y + m.h / 2);
            if (zone < FIRST_ZONE_CODE) {
                Add(m.col, m.row, "arena-zone",
                    who + " (arena monster or boss): the cell under its centre holds " + std::to_string(zone) +
                        ", not a zone code: " +
                        (zone == 0 ? "it wakes anywhere and no gate closes" : "it never wakes"));
                continue;
            }
            // The arena floor is the box's bottom edge, and the gate search starts under its left
            // edge.
            CheckArenaBounds(m.col, m.row, who, zone, m.x, m.y + m.h);
            // This way CheckHeroZoneInBossRooms probes only the rooms of bosses that can sleep.
            if (IsBossKind(m.kind) && m.kind != KIND_SEALED_GUARDIAN) sleepingBosses.push_back({m, zone});
            PixelPlace sink;
            if (IsBossKind(m.kind) && FindBossSinkPlace(map, m.kind, m.x, m.y, m.w, m.h, sink)) {
                Add(m.col, m.row, "boss-sinks-in-wall",
                    who + ": its flight passes into a wall thinner than its " + std::to_string(m.w) + " x " +
                        std::to_string(m.h) + " box and can leave its centre in the wall (box at " +
                        std::to_string(sink.x) + ", " + std::to_string(sink.y) +
                        "): it reads no zone there, sleeps and never wakes; make such walls as thick as its box");
            }
            // Closed-room flooding runs once per zone, for the first boss or brood mother found in
            // it.
            if (NeedsClosedRoom(m.kind) &&
                std::find(closedZones.begin(), closedZones.end(), zone) == closedZones.end()) {
                closedZones.push_back(zone);
                CheckClosedRoom(m, zone);
            }
        }
    }

    // Where the exit door lands for a carrier, as the drop places it; false
    // (with a finding) when the carrier gives it no floor.
    bool DoorPlace(const Monster& m, int& doorX, int& doorY) {
        // The door's middle column is under the box's centre, on the box's top row. This first
        // loop only reports a wall near the door; the loops below do the moving.
        int col = (m.x + m.w / 2) / CELL;
        int row = m.y / CELL;
        for (int c = col - DOOR_SIDE_CLEARANCE; c <= col + DOOR_SIDE_CLEARANCE; ++c) {
            if (Wall(c, row)) {
                Add(m.col, m.row, "door-sides",
                    "door carrier: wall at (" + std::to_string(c) + ", " + std::to_string(row) +
                        "); keep 3 free columns on each side of the door's middle column " + std::to_string(col));
                break;
            }
        }
        bool squeezed = true;
        // Each try moves the column one cell away from a wall 3 cells to the left, or else 3 cells
        // to the right. If the sides are still blocked after 9 tries, the door is not placed.
        for (int i = 0; i < DOOR_SEARCH_TRIES; ++i) {
            if (Wall(col - DOOR_SIDE_CLEARANCE, row)) {
                ++col;
            } else if (Wall(col + DOOR_SIDE_CLEARANCE, row)) {
                --col;
            } else {
                squeezed = false;
                break;
            }
        }
        if (squeezed) {
            Add(m.col, m.row, "door-sides", "door carrier: no room for the door; it would be put at the hero instead");
            return false;
        }
        bool buried = true;
        // The row then climbs out of any wall, for up to 9 rows. The door stands on the first wall
        // below: floor row 30 and column 20 with 8-pixel cells give a door at (140, 200).
        for (int i = 0; i < DOOR_SEARCH_TRIES; ++i) {
            if (Wall(col, row)) {
                --row;
            } else {
                buried = false;
                break;
            }
        }
        if (buried) {
            Add(m.col, m.row, "door-floor", "door carrier: buried in wall; the door would be put at the hero instead");
            return false;
        }
        for (int k = 1; k <= DOOR_FLOOR_ROWS; ++k) {
            if (Wall(col, row + k)) {
                doorX = col * CELL - DOOR_SIZE / 2;
                doorY = (row + k) * CELL - DOOR_SIZE;
                return true;
            }
        }
        Add(m.col, m.row, "door-floor",
            "door carrier: no wall within 99 rows below column " + std::to_string(col) + ": the door is never placed");
        return false;
    }

    // The box is widened to at least one cell each way, so kinds with a zero box still give a
    // one-cell target.
    static ReachTarget Touch(const Monster& m) {
        ReachTarget t;
        t.kind = ReachTarget::TOUCH;
        t.x0 = m.x;
        t.y0 = m.y;
        t.x1 = m.x + std::max(m.w, CELL);
        t.y1 = m.y + std::max(m.h, CELL);
        return t;
    }
    // Takes both x bounds before both y bounds.
    static ReachTarget StandAt(int x0, int x1, int y0, int y1) {
        ReachTarget t;
        t.kind = ReachTarget::STAND_AT;
        t.x0 = x0;
        t.x1 = x1;
        t.y0 = y0;
        t.y1 = y1;
        return t;
    }
    static ReachTarget CentreIn(int x0, int x1, int y0, int y1) {
        ReachTarget t = StandAt(x0, x1, y0, y1);
        t.kind = ReachTarget::CENTRE_IN;
        return t;
    }
    static ReachTarget InZone(int zone) {
        ReachTarget t;
        t.kind = ReachTarget::IN_ZONE;
        t.zone = zone;
        return t;
    }

    // Targets of the walk, each with the finding to give when it is missed.
    struct Goal {
        ReachTarget target;
        int col, row;
        std::string rule, detail;
        int group;  // goals of one group: reaching any one is enough
    };
    std::vector<Goal> beforeStatue;  // reached with the gauntlet statue's column still a wall
    // Goals walked with the area fully open: the door goals, the stage 12 set pieces and, once Run
    // appends them, the item goals.
    std::vector<Goal> afterStatue;

    // Runs only for clearable areas. All key carriers share group 1 and all door carriers group 2,
    // and their landed doors share group 3. One reachable key carrier and one reachable door
    // therefore meet every goal of that kind. Key goals are walked with the statue column walled.
    void CheckCarriers() {
        if (!context.clearable) return;
        int keys = 0, doors = 0;
        for (const Monster& m : monsters) {
            if (m.carried == CODE_KEY) {
                ++keys;
                beforeStatue.push_back({Touch(m), m.col, m.row, "reach-key",
                                        "the hero cannot reach the key carrier (kind " + std::to_string(m.kind) + ")",
                                        1});
            }
            if (m.carried == EXIT_DOOR_ITEM_CODE) {
                ++doors;
                afterStatue.push_back({Touch(m), m.col, m.row, "reach-door-carrier",
                                       "the hero cannot reach the door carrier (kind " + std::to_string(m.kind) + ")",
                                       2});
                int dx = 0, dy = 0;
                // A door that cannot land still leaves its carrier goal; DoorPlace has already
                // reported why.
                if (DoorPlace(m, dx, dy)) {
                    // The stand area is the door's inside, inset by one pixel, with room for the
                    // hero's width. His left x must fall between dx + 1 and dx + 40 - PLAYER_WIDTH
                    // - 1.
                    afterStatue.push_back(
                        {StandAt(dx + 1, dx + DOOR_SIZE - PLAYER_WIDTH - 1, dy + 1, dy + DOOR_SIZE - 1), m.col, m.row,
                         "reach-door",
                         "the hero cannot stand inside the exit door dropped at (" + std::to_string(dx) + ", " +
                             std::to_string(dy) + ")",
                         3});
                }
            }
        }
        if (keys == 0) Add(-1, -1, "key-carrier", "no monster or chest carries the key (86 above it)");
        if (doors == 0) Add(-1, -1, "door-carrier", "no monster or chest carries the exit door (144 above it)");
    }

    // True when every cell from c0 to c1 on the row, both included, is a wall. An empty range,
    // with c1 below c0, is true.
    bool WallRun(int row, int c0, int c1) const {
        for (int c = c0; c <= c1; ++c) {
            if (!Wall(c, row)) return false;
        }
        return true;
    }

    // Extra wall cells for the first walk, indexed row * width + col. It stays empty when there is
    // no gauntlet statue, and Run then passes null.
    std::vector<uint8_t> statueWalls;

    // Marks the statue's 7-cell column as wall for the before-statue walk and checks that it plugs
    // a passage. It then checks the places of the three fights.
    void CheckGauntletStatue(const Monster& s) {
        const int col = s.x / CELL;
        const int top = s.y / CELL;
        if (statueWalls.empty()) statueWalls.assign(static_cast<size_t>(map.width) * map.height, 0);
        for (int k = 0; k < STATUE_COLUMN_CELLS; ++k) {
            if (Inside(col, top + k)) statueWalls[static_cast<size_t>(top + k) * map.width + col] = 1;
        }
        // Row 0 counts as closed above, and the cell just below the column must be a wall.
        if (!(top == 0 || Wall(col, top - 1)) || !Wall(col, top + STATUE_COLUMN_CELLS)) {
            Add(s.col, s.row, "statue-passage",
                "gauntlet statue: its 7 wall cells (column " + std::to_string(col) + ", rows " + std::to_string(top) +
                    ".." + std::to_string(top + 6) + ") must fill a passage: wall above and below them");
        }
        // Fight 1: the shield giant at one of two fixed places.
        if (map.height < 90) {
            Add(s.col, s.row, "giant-place", "gauntlet statue: the map needs at least 90 rows for the shield giant");
        }
        // Both places use fixed cells: a floor under columns 32..36 on row 27 or 89, and a zone
        // read 4 rows above that floor at column 34. Each zone goal has its own group (10 and 11),
        // so both must be reachable.
        const int floors[2] = {27, 89};
        for (int i = 0; i < 2; ++i) {
            const int floorRow = floors[i];
            const std::string where = "shield giant place " + std::to_string(i + 1);
            if (!WallRun(floorRow, 32, 36)) {
                Add(32, floorRow, "giant-floor",
                    where + ": needs a wall floor on row " + std::to_string(floorRow) + " under columns 32..36");
            }
            const int zone = Attr(34, floorRow - 4);
            if (zone < FIRST_ZONE_CODE) {
                Add(34, floorRow - 4, "giant-zone",
                    where + ": cell (34, " + std::to_string(floorRow - 4) + ") must be an arena zone code (3 and up)");
                continue;
            }
            // The giant's box is taken to start at column 32, with its floor at floorRow: row 27
            // gives a bottom of 216 pixels with 8-pixel cells.
            CheckArenaBounds(34, floorRow - 4, where, zone, 32 * CELL, floorRow * CELL);
            beforeStatue.push_back({InZone(zone), 34, floorRow - 4, "giant-zone",
                                    where + ": the hero cannot enter zone " + std::to_string(zone), 10 + i});
        }
        // Fight 2: the caster and its decoys at (1048, 456).
        if (map.width < 137 || map.height < 62) {
            Add(s.col, s.row, "caster-place",
                "gauntlet statue: the map needs at least 137 x 62 cells for the caster fight");
        }
        // Fight 3: the chain caster 80 px left of the statue, 8 px lower.
        const int cx = s.x - 80;
        const int cy = s.y + 8;
        const int feetRow = (cy + 48) / CELL;
        if (cx < 0 || !(Wall(cx / CELL, feetRow) || Wall((cx + 55) / CELL, feetRow))) {
            Add(s.col, s.row, "chain-caster-floor",
                "gauntlet statue: the chain caster at (" + std::to_string(cx) + ", " + std::to_string(cy) +
                    ") needs a floor on row " + std::to_string(feetRow));
        } else {
            const int zone = AttrAtPixel(cx + 28, cy + 24);
            if (zone == CELL_WALL) {
                Add(s.col, s.row, "chain-caster-floor", "gauntlet statue: the chain caster's centre is in a wall");
            } else if (zone >= FIRST_ZONE_CODE) {
                beforeStatue.push_back({InZone(zone), cx / CELL, cy / CELL, "chain-caster-zone",
                                        "chain caster: the hero cannot enter its zone " + std::to_string(zone), 12});
            }
        }
    }

    // Checks the stage 12 final gate area against fixed pixel positions. Pixel x values become
    // columns by division by the cell size, and rows 24 and 46 are fixed floor rows.
    void CheckFinalGateArea(const Monster& trigger) {
        if (map.width < 344 || map.height < 47) {
            Add(-1, -1, "final-gate-size",
                "the final gate's area must be at least 344 x 47 cells (ending view and gate)");
        }
        if (!WallRun(24, 2060 / CELL, 2751 / CELL)) {
            Add(2060 / CELL, 24, "final-gate-floor", "the final gate needs a wall floor on row 24 from x 2060 to 2752");
        }
        if (!WallRun(46, 933 / CELL, 1043 / CELL)) {
            Add(933 / CELL, 46, "item-door-floor", "item door 0 needs a wall floor on row 46 under x 933..1043");
        }
        if (!WallRun(24, 933 / CELL, 1043 / CELL)) {
            Add(933 / CELL, 24, "item-door-floor", "item door 1 needs a wall floor on row 24 under x 933..1043");
        }
        if (!Wall(2004 / CELL, 24) || !Wall((2004 + PLAYER_WIDTH - 1) / CELL, 24)) {
            Add(2004 / CELL, 24, "ending-place",
                "the ending places the hero at (2004, 160): he needs a floor on row 24 there");
        }
        // The four rows above the floor at the ending place must be clear under the hero's width.
        // Setting r to 24 ends both loops once the first wall is reported.
        for (int r = 20; r < 24; ++r) {
            for (int c = 2004 / CELL; c <= (2004 + PLAYER_WIDTH - 1) / CELL; ++c) {
                if (Wall(c, r)) {
                    Add(c, r, "ending-place", "the ending's hero box at (2004, 160) overlaps a wall");
                    r = 24;
                    break;
                }
            }
        }
        // Each set piece has its own group (20-24), so all five must be reachable in the open
        // walk. The item door and final gate targets come from the centre ranges in their
        // messages, minus 12 in x and 16 in y.
        afterStatue.push_back({CentreIn(trigger.x - 32, trigger.x + 64, trigger.y, trigger.y + 40), trigger.col,
                               trigger.row, "reach-trigger", "the hero cannot walk through the trigger statue", 20});
        afterStatue.push_back({StandAt(945 - 12, 1031 - 12, 337 - 16, 367 - 16), 933 / CELL, 46, "reach-item-door",
                               "the hero cannot stand at item door 0 (centre x 945..1031, y 337..367)", 21});
        afterStatue.push_back({StandAt(945 - 12, 1031 - 12, 161 - 16, 191 - 16), 933 / CELL, 24, "reach-item-door",
                               "the hero cannot stand at item door 1 (row 24, centre x 945..1031)", 22});
        afterStatue.push_back({StandAt(2697 - 12, 2783 - 12, 0, 207 - 16), 2697 / CELL, 24, "reach-final-gate",
                               "the hero cannot reach the final gate (centre x 2697..2783, centre y below 208)", 23});
        afterStatue.push_back({StandAt(2007, 2023, 145, 175), 2007 / CELL, 24, "reach-ending-place",
                               "the hero cannot stand at the ending's place (x 2007..2023, y 145..175)", 24});
    }

    // A gauntlet statue is checked in any stage. A trigger statue gets the final gate checks only
    // in stage 12; in stage 11, CollectItems gives it a chest.
    void CheckSetPieces() {
        for (const Monster& m : monsters) {
            if (m.kind == KIND_GAUNTLET_STATUE) CheckGauntletStatue(m);
            if (m.kind == KIND_TRIGGER_STATUE && context.stage == 12) CheckFinalGateArea(m);
        }
    }

    // The items the area gives, each with the goals of the walk that get the
    // hero to it (beside its chest and into the item, or to its carrier).
    struct ItemGoals {
        OfferedItem item;
        size_t first, count;  // its goals in itemGoals
    };
    // Item goals in CollectItems order. Run appends them after the afterStatue goals, so their
    // indexes shift by that list's size.
    std::vector<Goal> itemGoals;
    std::vector<ItemGoals> items;

    // Any carried code from CARRIED_ITEM_CODE_BASE + 1 to + 59 other than the key is an item, and
    // items are collected even in areas that are not clearable. A chest gives two goals in
    // consecutive groups, and any other carrier one touch goal. An item whose chest never lands is
    // left out of items.
    void CollectItems() {
        for (const Monster& m : monsters) {
            const int kind = m.carried - CARRIED_ITEM_CODE_BASE;
            if (kind < 1 || kind > LAST_ITEM_KIND || m.carried == CODE_KEY) continue;
            const size_t first = itemGoals.size();
            const int group = ITEM_GOAL_GROUPS + static_cast<int>(first);
            if (m.kind == KIND_TREASURE_CHEST) {
                if (!AddChestItemGoals(kind, m, m.x, m.y, group)) continue;
            } else {
                itemGoals.push_back({Touch(m), m.col, m.row, "reach-item",
                                     "the hero cannot reach the carrier (kind " + std::to_string(m.kind) +
                                         ") of item " + std::to_string(kind),
                                     group});
            }
            // first and count locate this item's goals in itemGoals, and Run requires all of them.
            items.push_back({{kind, m.col, m.row}, first, itemGoals.size() - first});
        }
        // The stage 11 trigger statue gives a hero holding the true-equipment
        // charm a chest below its middle.
        for (const Monster& m : monsters) {
            if (m.kind != KIND_TRIGGER_STATUE || context.stage != TRIGGER_GIFT_STAGE) continue;
            const size_t first = itemGoals.size();
            if (!AddChestItemGoals(TRIGGER_GIFT_ITEM, m, m.x + TRIGGER_GIFT_DX, m.y + TRIGGER_GIFT_DY,
                                   ITEM_GOAL_GROUPS + static_cast<int>(first))) {
                continue;
            }
            items.push_back({{TRIGGER_GIFT_ITEM, m.col, m.row}, first, itemGoals.size() - first});
        }
    }

    // The two goals of an item in a chest that appears at (x, y): beside the
    // chest, and into the item. False (with a finding) when it never lands.
    bool AddChestItemGoals(int kind, const Monster& m, int x, int y, int group) {
        // FindChestItemTargets gives the two targets from the chest's starting pixel place. The
        // open goal uses group and the take goal uses group + 1, so both must be met for the item
        // to count.
        const std::string what = "item " + std::to_string(kind);
        ReachTarget open, take;
        if (!FindChestItemTargets(map, x, y, open, take)) {
            Add(m.col, m.row, "reach-item", what + ": its chest never comes to rest clear of the walls");
            return false;
        }
        itemGoals.push_back({open, m.col, m.row, "reach-item",
                             "the hero cannot stand beside the chest of " + what + " to open it", group});
        itemGoals.push_back({take, m.col, m.row, "reach-item",
                             "the hero cannot get into " + what + " where its chest drops it", group + 1});
        return true;
    }

    // Runs the walk for a list of goals; a group is met when any goal in it
    // is. Returns, goal by goal, whether its group was met.
    std::vector<bool> Walk(std::vector<Goal>& goals, int startCol, int startRow, const std::vector<uint8_t>* walls) {
        // An empty list skips the walk. WalkHeroReach sets reached on the copied targets. A goal
        // is met when any goal of its group was reached, and each unmet group is reported once, at
        // its first goal, together with the movement set that was used.
        if (goals.empty()) return {};
        std::vector<ReachTarget> targets;
        for (const Goal& g : goals) targets.push_back(g.target);
        WalkHeroReach(map, startCol, startRow, context.doubleJump, walls, targets);
        std::vector<int> metGroups;
        for (size_t i = 0; i < goals.size(); ++i) {
            if (targets[i].reached) metGroups.push_back(goals[i].group);
        }
        std::vector<int> reported;
        for (size_t i = 0; i < goals.size(); ++i) {
            const int group = goals[i].group;
            if (targets[i].reached || std::find(metGroups.begin(), metGroups.end(), group) != metGroups.end()) continue;
            if (std::find(reported.begin(), reported.end(), group) != reported.end()) continue;
            reported.push_back(group);
            std::string how = context.doubleJump ? " (walk, jump, double jump, ladders)"
                                                 : " (walk, jump, ladders; no double jump yet)";
            Add(goals[i].col, goals[i].row, goals[i].rule.c_str(), goals[i].detail + how);
        }
        // The flags are per goal but decided by group, so Run can look up an item's goals by
        // index.
        std::vector<bool> met(goals.size());
        for (size_t i = 0; i < goals.size(); ++i) {
            met[i] = std::find(metGroups.begin(), metGroups.end(), goals[i].group) != metGroups.end();
        }
        return met;
    }

    // The order matters. CheckMonsters must fill sleepingBosses before CheckHeroZoneInBossRooms,
    // and CheckSetPieces must fill statueWalls before the first walk. The walks run only with a
    // start marker, but every cell finding is made without one.
    void Run() {
        if (!CheckHeader()) return;
        CollectMonsters();
        int startCol = 0, startRow = 0;
        const bool hasStart = CheckStart(startCol, startRow);
        CheckObjectCodes();
        CheckMonsters();
        CheckCarriers();
        CheckSetPieces();
        CollectItems();
        if (!hasStart) return;
        CheckHeroZoneInBossRooms(startCol, startRow);
        // Statue columns count as walls only in the first walk.
        const std::vector<uint8_t>* walls = statueWalls.empty() ? nullptr : &statueWalls;
        Walk(beforeStatue, startCol, startRow, walls);
        // Items are walked to with the rest of the area open, in the same walk.
        const size_t firstItemGoal = afterStatue.size();
        afterStatue.insert(afterStatue.end(), itemGoals.begin(), itemGoals.end());
        const std::vector<bool> met = Walk(afterStatue, startCol, startRow, nullptr);
        // With no offers list the item results are not used, though Walk has already reported any
        // unmet item goals.
        if (context.offers == nullptr) return;
        for (const ItemGoals& g : items) {
            bool reached = true;
            // An item is offered only when every one of its goals was met. Without a start marker
            // Run returned earlier, and nothing is offered.
            for (size_t i = 0; i < g.count; ++i) reached = reached && met[firstItemGoal + g.first + i];
            if (reached) context.offers->push_back(g.item);
        }
    }
};

}  // namespace

// Builds a fresh checker for each call, so no state carries over between maps. The seven empty
// braces start every collected list empty.
void CheckAreaMap(const MapFile& map, const KindTable& kinds, const AreaContext& context,
                  std::vector<Finding>& findings) {
    AreaChecker checker{map, kinds, context, findings, {}, {}, {}, {}, {}, {}, {}};
    checker.Run();
}

}  // namespace mapcheck
