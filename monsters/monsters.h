// Chief header of the stage objects: the monster kind table, the object
// array, spawning, the per-frame dispatcher, damage and the labels.
#pragma once

#include <cstdint>

#include "game/geometry.h"
#include "monsters/core/monster_kind_ids.h"

constexpr int MONSTER_SHEET_COUNT = 3;
constexpr int MONSTER_SHEET_FRAMES = 30;
constexpr int MONSTER_PARAM_COUNT = 9;
constexpr int MAX_MONSTERS = 150;
constexpr int MAX_MONSTER_SPAWNS = 150;
constexpr int MONSTER_ATTACK_BOXES = 5;
constexpr int MONSTER_EXTRA_SLOTS = 20;
constexpr int MONSTER_MOVE_HISTORY = 4;
constexpr int MONSTER_LINKS = 4;
constexpr int MONSTER_DIGIT_COUNT = 10;
constexpr int FIRST_MONSTER_SLOT = 1;  // slot 0 never holds an object

// Kinds 0..89 have behaviours; 90..99 have neither behaviour nor pictures.
constexpr int MONSTER_BEHAVIOUR_KINDS = MONSTER_SPARE_90;

// One kind's numbers (columns P0..P12 of "grp/monster_data.csv") and pictures.
struct MonsterKind {
    int32_t hp;                           // P0
    int32_t attack;                       // P1
    int32_t drawLayer;                    // P2
    int32_t params[MONSTER_PARAM_COUNT];  // P3..P11
    int32_t floorRaise;                   // P12
    int32_t images[MONSTER_SHEET_COUNT][MONSTER_SHEET_FRAMES];
};

// One stage object; free while hp is 0. Slot 0 never holds an object.
struct MonsterRecord {
    int32_t kind;
    int32_t spriteSlot;
    int32_t extraSlots[MONSTER_EXTRA_SLOTS];
    int32_t hp;
    int32_t attack;
    int32_t attackDamage;
    int32_t drawLayer;
    int32_t x;
    int32_t y;
    int32_t drawOffsetX;
    int32_t drawOffsetY;
    int32_t width;
    int32_t height;
    Rect bodyBox;
    Rect hurtBox;
    int32_t attackBoxX[MONSTER_ATTACK_BOXES];
    int32_t attackBoxY[MONSTER_ATTACK_BOXES];
    int32_t attackBoxW[MONSTER_ATTACK_BOXES];
    int32_t attackBoxH[MONSTER_ATTACK_BOXES];
    int32_t facing;
    int32_t state;
    int32_t bounceDir;
    int32_t guard;
    int32_t hitStun;
    int32_t impactKind;
    int32_t knockback;
    int32_t vanishOnHit;
    int32_t carriedItem;
    int32_t sheet;
    int32_t frame;
    int32_t animCounter;
    int32_t timer;
    int32_t notSolid;
    int32_t invulnerable;
    int32_t childCount;
    int32_t parent;
    int32_t hidden;
    int32_t ignoresHitStun;
    int32_t lastAttackId;
    int32_t hasHitPlayer;
    int32_t moveHistory[MONSTER_MOVE_HISTORY];
    int32_t head;
    int32_t variant;
    int32_t linked[MONSTER_LINKS];
    int32_t spawnY;
};

extern MonsterKind g_monsterKinds[MONSTER_KIND_COUNT];
extern MonsterRecord g_monsters[MAX_MONSTERS];
extern int32_t g_monsterDigits[MONSTER_DIGIT_COUNT];

// A kind's value in column P0..P12 of "grp/monster_data.csv" (see
// KindColumn); 0 for a kind or a column outside the table.
inline int KindParam(int kind, int column) {
    if (kind < 0 || kind >= MONSTER_KIND_COUNT) return 0;
    const MonsterKind& k = g_monsterKinds[kind];
    if (column >= P3 && column <= P11) return k.params[column - P3];
    if (column == P0) return k.hp;
    if (column == P1) return k.attack;
    if (column == P2) return k.drawLayer;
    if (column == P12) return k.floorRaise;
    return 0;
}
inline int KindParam(const MonsterRecord& m, int column) { return KindParam(m.kind, column); }

// Kind table and sheets. The reader keeps rows inside the table and brings
// the parameters the behaviours divide by into range.
void ReadMonsterData();
void LoadMonsterSheets();

// The picture a record of `kind` shows for (sheet, frame), or null when the
// numbers fall outside the kind's handle table.
const int32_t* MonsterImage(int kind, int sheet, int frame);

// Object array.
void SpawnMapMonsters();
void SpawnMonster(int kind, int slot, int x, int y);
void FreeMonster(int slot);
int FindFreeMonsterSlot();
void SubmitMonsterSprites();
int TestMonsterWall(int slot, int x, int y);

// What becomes of a mover that has run off the map without meeting a wall.
enum OffMapRule : int {
    FREED_OFF_MAP = 0,  // freed once its box lies wholly outside the map
    KEPT_OFF_MAP = 1,   // left to its own end
};
// One step of a mover that travels along its facing, `pixels` forward:
// freed instead when the step would put it into a wall, and (FREED_OFF_MAP)
// freed after the step once it has left the map. False when it was freed,
// and then it does nothing more this frame.
bool StepAlongFacing(int slot, int pixels, OffMapRule offMap);

// The record at `slot` when it names a live object (slots 1..149, hp not 0),
// else null: links between objects are followed only through it.
MonsterRecord* FindLiveMonster(int slot);

// The level L the objects scale with: the stage, or 1 in the attract parade.
int GetMonsterLevel();

// Zones: the player's (both edge columns at his centre row in one cell
// value, else 0) and the cell under a record's centre.
int GetPlayerZone();
int GetMonsterZone(int slot);
// The zone wait of a field monster placed in a zone: true while it must stay
// hidden and inert this frame; false once it is out (hidden then 0).
bool WaitForPlayerZone(int slot);

// Every global record of the stage objects back to its start-up value (part
// of ResetAllRecords).
void ResetMonsterRecords();

// Per-frame dispatcher and the sword's damage rule.
void UpdateMonsters();
void DamageMonster(int slot, int stun, int damage, int attackId);
// True for the kinds whose family plays its own death at defeat; the others
// vanish at once.
bool PlaysOwnDeath(int kind);

// Behaviours the dispatcher calls, each with the record's slot.
void UpdateTreasureChest(int slot);
void UpdateFloorHazard(int slot);
void UpdateStraightBolt(int slot);
void UpdateShockwave(int slot);

// Name and hit-point labels over the monsters; mode 0 off, 1 name and hit
// points, 2 name only, 3 hit points only.
void DrawMonsterLabels(int mode);
