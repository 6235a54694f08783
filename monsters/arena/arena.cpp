// Arenas: the sleep and wake rule of arena monsters and bosses, closing the
// room behind the hero, and the gates that hold it shut while their owner
// lives and stays awake.
#include "monsters/arena/arena.h"

#include "game/geometry.h"
#include "game/stage/tile_map.h"
#include "monsters/arena/fighter_steps.h"
#include "monsters/core/monster_shape.h"

namespace {

constexpr int NO_GATE = -1;

// A gate spans four cell columns; facing right (the left gate, facing into
// the arena) its arena-side column is its last, GATE_ARENA_COLUMN, and the
// right gate mirrors it to its first.
constexpr int GATE_CELL_COLUMNS = GATE_ARENA_COLUMN + 1;

// The gate's body and hurt box, two pixels wider than the gate on each side.
constexpr ShapeBox GATE_BOX = {-2, 0, GATE_WIDTH + 4, GATE_HEIGHT_ABOVE_FLOOR};

// Direction of a gate search along the owner's bottom row.
constexpr int SEARCH_LEFT = -1;
constexpr int SEARCH_RIGHT = 1;

// How many cells from `startCol` (in direction `dir`) the first cell of the
// row lies that is neither the zone nor a wall, or NO_GATE when a wall comes
// first, the zone runs on past the search limit, or the search leaves the
// map: the map's edge closes the room like a wall.
int FindGateDistance(int startCol, int row, int zone, int dir) {
    const TileMap& map = g_areaMap;
    if (row < 0 || row >= map.height) return NO_GATE;
    for (int i = 0; i < GATE_SEARCH_LIMIT; ++i) {
        const int col = startCol + dir * i;
        if (col < 0 || col >= map.width) return NO_GATE;
        const int cell = GetMapCell(map, MAP_LAYER_ATTRIBUTES, col, row);
        if (cell == zone) continue;
        if (cell == CELL_WALL) return NO_GATE;
        return i;
    }
    return NO_GATE;
}

// Spawns a gate owned by `ownerSlot` with its left edge at gx moved toward
// zero onto the cell grid. No free record or sprite: that side stays open.
void PlaceGate(int ownerSlot, int gx, int gy, int facing) {
    gx -= gx % g_areaMap.chipWidth;
    fighter_steps::SpawnOwnedChild(MONSTER_ARENA_GATE, ownerSlot, gx, gy, facing);
}

// Writes `value` into the gate's column of seven cells on the arena side:
// the left gate's fourth column, the right gate's first.
void SetGateColumn(const MonsterRecord& gate, int value) {
    TileMap& map = g_areaMap;
    if (map.chipWidth <= 0 || map.chipHeight <= 0) return;
    const int col = gate.x / map.chipWidth + MirrorOffsetX(GATE_ARENA_COLUMN, 1, GATE_CELL_COLUMNS, gate.facing);
    const int top = gate.y / map.chipHeight;
    for (int k = 0; k < GATE_CELL_COUNT; ++k) SetMapCell(map, MAP_LAYER_ATTRIBUTES, col, top + k, value);
}

// A gate keeps the room shut while its owner lives and is awake; a gate with
// no owner holds for as long as it exists.
bool IsOwnerHolding(const MonsterRecord& gate) {
    if (gate.parent == 0) return true;
    if (gate.parent < 0 || gate.parent >= MAX_MONSTERS) return false;
    const MonsterRecord& owner = g_monsters[gate.parent];
    return owner.hp >= 1 && owner.state != 0;
}

}  // namespace

ArenaWake ApplyArenaZoneRule(int slot) {
    MonsterRecord* m = FindLiveMonster(slot);
    if (m == nullptr) return ARENA_ASLEEP;
    if (GetPlayerZone() != GetMonsterZone(slot)) {
        m->state = 0;
        m->animCounter = 0;
        m->timer = 0;
        m->sheet = 0;
        m->frame = 0;
        return ARENA_ASLEEP;
    }
    if (m->state != 0) return ARENA_AWAKE;
    CloseArena(slot);
    return ARENA_WOKE;
}

void CloseArena(int slot) {
    if (FindLiveMonster(slot) == nullptr) return;
    MonsterRecord& owner = g_monsters[slot];
    owner.state = 1;
    const int zone = GetMonsterZone(slot);
    if (zone == 0) return;
    const TileMap& map = g_areaMap;
    if (map.chipWidth <= 0 || map.chipHeight <= 0) return;

    const int bottom = owner.y + owner.height;
    const int row = (bottom - 1) / map.chipHeight;
    const int startCol = owner.x / map.chipWidth;
    const int gy = bottom - GATE_HEIGHT_ABOVE_FLOOR;

    const int left = FindGateDistance(startCol, row, zone, SEARCH_LEFT);
    // Each gate faces into the arena.
    if (left != NO_GATE) PlaceGate(slot, owner.x - map.chipWidth * left - GATE_LEFT_OFFSET, gy, FACING_RIGHT);
    const int right = FindGateDistance(startCol, row, zone, SEARCH_RIGHT);
    if (right != NO_GATE) PlaceGate(slot, owner.x + map.chipWidth * right, gy, FACING_LEFT);
}

void UpdateArenaGate(int slot) {
    MonsterRecord& gate = g_monsters[slot];
    if (!IsOwnerHolding(gate)) {
        // The column opens to plain ground, whatever the map held there.
        SetGateColumn(gate, CELL_OPEN);
        FreeMonster(slot);
        return;
    }
    gate.width = GATE_WIDTH;
    gate.height = GATE_HEIGHT;
    gate.bodyBox = gate.hurtBox = PlaceMonsterBox(gate, GATE_BOX);
    gate.invulnerable = 1;
    gate.notSolid = 0;
    gate.frame = 0;
    gate.sheet = 0;
    // Rewritten every frame, so nothing else can open the room while it holds.
    SetGateColumn(gate, CELL_WALL);
}
