// Stand-in for the stage objects until their behaviours are built: the kind
// table and the object array exist, but no area gets any object, so every
// per-frame routine walks an empty array.
#include "monsters.h"

#include "sprites.h"

MonsterKind g_monsterKinds[MONSTER_KIND_COUNT];
MonsterRecord g_monsters[MAX_MONSTERS];
int32_t g_monsterDigits[MONSTER_DIGIT_COUNT];
KeyPosition g_keyPosition;

void ReadMonsterData() {}

void LoadMonsterSheets() {}

void SpawnMapMonsters() {
    for (int slot = 0; slot < MAX_MONSTERS; ++slot) {
        FreeMonster(slot);
    }
}

void SpawnMonster(int, int, int, int) {}

void FreeMonster(int slot) {
    if (slot < 0 || slot >= MAX_MONSTERS) {
        return;
    }
    MonsterRecord& m = g_monsters[slot];
    if (m.spriteSlot >= FIRST_DYNAMIC_SLOT && m.spriteSlot <= LAST_DYNAMIC_SLOT) {
        ReleaseSpriteSlot(m.spriteSlot);
    }
    // A freed record keeps only what its rules say it keeps.
    const MonsterRecord kept = m;
    m = MonsterRecord{};
    m.spriteSlot = PARKED_SPRITE_SLOT;
    m.y = kept.y;
    for (int i = 0; i < MONSTER_EXTRA_SLOTS; ++i) {
        m.extraSlots[i] = kept.extraSlots[i];
    }
    m.bounceDir = kept.bounceDir;
    m.spawnY = kept.spawnY;
}

int FindFreeMonsterSlot() {
    for (int slot = 1; slot < MAX_MONSTERS; ++slot) {
        if (g_monsters[slot].hp == 0) {
            return slot;
        }
    }
    return 0;
}

void SubmitMonsterSprites() {}

int TestMonsterWall(int, int, int) { return 0; }

void UpdateMonsters() {}

void DamageMonster(int, int, int, int) {}

void DrawMonsterLabels(int) {}
