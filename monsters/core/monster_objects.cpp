// The object array: spawning an area's objects from its map, spawning and
// freeing single records, the free-slot search, the per-frame sprite copy,
// the wall test every mover uses and the step of the movers that travel
// along their facing.
#include "game/frame/scene.h"
#include "game/frame/sprites.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "game/stage/tile_map.h"
#include "monsters/monsters.h"

MonsterRecord g_monsters[MAX_MONSTERS];

namespace {

constexpr int BOSS_SCALING_STAGES = 13;   // stage 0..12
constexpr int LAST_HP_SCALED_STAGE = 10;  // stages 11 and 12 take P0

// Attack multiplier by stage, and the base of the boss hit points (times
// 10, 15 or 20 by stage group) for the bosses and the snake segment.
constexpr int BOSS_ATTACK_FACTOR[BOSS_SCALING_STAGES] = {1, 1, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6};
constexpr int BOSS_HP_BASE[LAST_HP_SCALED_STAGE + 1] = {10, 15, 15, 2, 17, 25, 25, 20, 2, 25, 30};
constexpr int SEGMENT_HP_BASE[LAST_HP_SCALED_STAGE + 1] = {10, 15, 15, 5, 17, 25, 25, 20, 6, 25, 30};

// Item-select games swap equipment drops for heals.
constexpr int FIRST_EQUIPMENT_ITEM = 36;
constexpr int LAST_EQUIPMENT_ITEM = 59;
constexpr int TRUE_EQUIPMENT_ITEM = 10;

bool IsStageScaled(int kind) {
    return (kind >= MONSTER_FIRE_BREATH_BOSS && kind <= MONSTER_INVISIBLE_BOSS) || kind == MONSTER_SNAKE_SEGMENT;
}

int HpGroupFactor(int stage) {
    if (stage <= 3) return 10;
    if (stage <= 6) return 15;
    return 20;
}

// The kind a monster cell of the object layer places, or -1.
int KindOfObjectCell(int value) {
    if (value >= FIRST_MONSTER_CODE && value <= LAST_LOW_MONSTER_CODE) return value - FIRST_MONSTER_CODE;
    if (value >= FIRST_HIGH_MONSTER_CODE && value - HIGH_MONSTER_KIND_OFFSET < MONSTER_KIND_COUNT) {
        return value - HIGH_MONSTER_KIND_OFFSET;
    }
    return -1;
}

int CarriedItemFromCell(int value) {
    if (value < CARRIED_ITEM_CODE_BASE) return ITEM_NONE;
    int item = value - CARRIED_ITEM_CODE_BASE;
    if (!IsItemKind(item)) return ITEM_NONE;
    if (g_itemSelectMode == 1) {
        if (item >= FIRST_EQUIPMENT_ITEM && item <= LAST_EQUIPMENT_ITEM) item = ITEM_HEAL;
        if (item == TRUE_EQUIPMENT_ITEM) item = ITEM_FULL_HEAL;
    }
    return item;
}

bool IsDynamicSpriteSlot(int slot) { return slot >= FIRST_DYNAMIC_SLOT && slot <= LAST_DYNAMIC_SLOT; }

bool IsObjectSlot(int slot) { return slot >= FIRST_MONSTER_SLOT && slot < MAX_MONSTERS; }

// A mover whose box lies wholly past the map's edges.
bool IsOutsideMap(const MonsterRecord& m) {
    const int mapW = g_areaMap.width * g_areaMap.chipWidth;
    const int mapH = g_areaMap.height * g_areaMap.chipHeight;
    return m.x + m.width <= 0 || m.x >= mapW || m.y + m.height <= 0 || m.y >= mapH;
}

}  // namespace

int GetMonsterLevel() { return g_sceneState == SCENE_ATTRACT ? 1 : g_progress.stage; }

MonsterRecord* FindLiveMonster(int slot) {
    if (!IsObjectSlot(slot) || g_monsters[slot].hp == 0) return nullptr;
    return &g_monsters[slot];
}

void SpawnMapMonsters() {
    for (int slot = 0; slot < MAX_MONSTERS; ++slot) FreeMonster(slot);
    const TileMap& map = g_areaMap;
    const int playerCentreX = g_player.x + g_player.width / 2;
    int monsterCells = 0;
    for (int row = 0; row < map.height; ++row) {
        for (int col = 0; col < map.width; ++col) {
            const int kind = KindOfObjectCell(GetMapCell(map, MAP_LAYER_OBJECTS, col, row));
            if (kind < 0) continue;
            ++monsterCells;
            const int slot = FindFreeMonsterSlot();
            if (slot != 0) {
                int y = row * map.chipHeight;
                if (GetMapCell(map, MAP_LAYER_ATTRIBUTES, col, row + 1) == CELL_WALL) {
                    y = (row - g_monsterKinds[kind].floorRaise) * map.chipHeight;
                }
                const int x = col * map.chipWidth;
                SpawnMonster(kind, slot, x, y);
                MonsterRecord& m = g_monsters[slot];
                if (m.hp != 0) {
                    m.carriedItem =
                        row > 0 ? CarriedItemFromCell(GetMapCell(map, MAP_LAYER_OBJECTS, col, row - 1)) : ITEM_NONE;
                    const int cell = GetMapCell(map, MAP_LAYER_ATTRIBUTES, col, row);
                    m.hidden = cell > 0 ? cell : 0;
                    m.facing = FacingToward(playerCentreX >= x);
                }
            }
            if (monsterCells >= MAX_MONSTER_SPAWNS) return;
        }
    }
}

void SpawnMonster(int kind, int slot, int x, int y) {
    if (!IsObjectSlot(slot) || kind < 0 || kind >= MONSTER_KIND_COUNT) return;
    const MonsterKind& k = g_monsterKinds[kind];
    MonsterRecord& m = g_monsters[slot];
    m.kind = kind;
    m.x = x;
    m.y = y;
    m.spawnY = y;
    m.drawLayer = k.drawLayer;
    if (IsStageScaled(kind)) {
        int level = GetMonsterLevel();
        if (level < 0) level = 0;
        if (level >= BOSS_SCALING_STAGES) level = BOSS_SCALING_STAGES - 1;
        m.attack = static_cast<int32_t>(static_cast<float>(k.attack) * static_cast<float>(BOSS_ATTACK_FACTOR[level]));
        if (level <= LAST_HP_SCALED_STAGE) {
            const int* base = kind == MONSTER_SNAKE_SEGMENT ? SEGMENT_HP_BASE : BOSS_HP_BASE;
            m.hp = base[level] * HpGroupFactor(level);
        } else {
            m.hp = k.hp;
        }
    } else {
        m.attack = k.attack;
        m.hp = k.hp;
    }
    m.sheet = 0;
    m.frame = 0;
    m.animCounter = 0;
    m.timer = 0;
    // A record with no hit points would be free yet hold a sprite; a kind
    // without hit points in the table is not spawned.
    const int sprite = m.hp >= 1 ? FindFreeSpriteSlot() : 0;
    if (sprite == 0) {
        m.spriteSlot = 0;
        FreeMonster(slot);
        return;
    }
    m.spriteSlot = sprite;
    SpriteSlot& s = g_spriteSlots[sprite];
    s.x = m.x + m.drawOffsetX;
    s.y = m.y + m.drawOffsetY;
    s.image = MonsterImage(kind, 0, m.frame);
    s.mirror = 0;
    s.worldCoords = 1;
    s.flash = 0;
    s.layer = m.drawLayer;
}

void FreeMonster(int slot) {
    if (slot < 0 || slot >= MAX_MONSTERS) return;
    MonsterRecord& m = g_monsters[slot];
    const int sprite = m.spriteSlot;
    // A freed record keeps only what its rules say it keeps.
    const MonsterRecord kept = m;
    m = MonsterRecord{};
    m.y = kept.y;
    for (int i = 0; i < MONSTER_EXTRA_SLOTS; ++i) m.extraSlots[i] = kept.extraSlots[i];
    m.bounceDir = kept.bounceDir;
    m.spawnY = kept.spawnY;
    m.spriteSlot = PARKED_SPRITE_SLOT;
    // Only a sprite the record really held is released; the parking slot
    // belongs to nobody.
    if (IsDynamicSpriteSlot(sprite)) ReleaseSpriteSlot(sprite);
}

int FindFreeMonsterSlot() {
    for (int slot = FIRST_MONSTER_SLOT; slot < MAX_MONSTERS; ++slot) {
        if (g_monsters[slot].hp == 0) return slot;
    }
    return 0;
}

void SubmitMonsterSprites() {
    for (int slot = FIRST_MONSTER_SLOT; slot < MAX_MONSTERS; ++slot) {
        const MonsterRecord& m = g_monsters[slot];
        if (m.hp <= 0 || !IsDynamicSpriteSlot(m.spriteSlot)) continue;
        SpriteSlot& s = g_spriteSlots[m.spriteSlot];
        s.x = m.x + m.drawOffsetX;
        s.y = m.y + m.drawOffsetY;
        s.image = MonsterImage(m.kind, m.sheet, m.frame);
        s.mirror = m.facing;
        s.worldCoords = 1;
        s.layer = m.hidden != 0 ? 0 : m.drawLayer;
        s.flash = m.hitStun;
    }
}

int TestMonsterWall(int slot, int x, int y) {
    if (slot < 0 || slot >= MAX_MONSTERS) return 0;
    const MonsterRecord& m = g_monsters[slot];
    const int corners[4][2] = {
        {x, y}, {x + m.width - 1, y}, {x, y + m.height - 1}, {x + m.width - 1, y + m.height - 1}};
    for (const auto& c : corners) {
        if (GetMapCellAtPixel(g_areaMap, MAP_LAYER_ATTRIBUTES, c[0], c[1]) == CELL_WALL) return 1;
    }
    return 0;
}

bool StepAlongFacing(int slot, int pixels, OffMapRule offMap) {
    if (slot < 0 || slot >= MAX_MONSTERS) return false;
    MonsterRecord& m = g_monsters[slot];
    const int step = FacingSign(m.facing) * pixels;
    if (TestMonsterWall(slot, m.x + step, m.y) == 1) {
        FreeMonster(slot);
        return false;
    }
    m.x += step;
    if (offMap == FREED_OFF_MAP && IsOutsideMap(m)) {
        FreeMonster(slot);
        return false;
    }
    return true;
}
