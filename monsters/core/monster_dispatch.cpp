// The per-frame update of every object by kind, the small kinds handled in
// the dispatcher itself (floor hazard, straight bolt, shockwave), and the
// one way the sword hurts an object, with defeat and drops.
#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/geometry.h"
#include "game/hero/combat.h"
#include "game/hero/items.h"
#include "game/stage/effects.h"
#include "game/stage/floor_items.h"
#include "game/stage/tile_map.h"
#include "monsters/arena/arena.h"
#include "monsters/core/monster_families.h"
#include "monsters/core/monster_steps.h"
#include "monsters/monsters.h"

namespace {

constexpr int HAZARD_SIZE_W = 48;
constexpr int HAZARD_SIZE_H = 16;
constexpr int HAZARD_ANIM[] = {0, 1, 2, ANIM_END};
constexpr int BOLT_W = 32;
constexpr int BOLT_H = 16;
constexpr int SHOCKWAVE_SIZE = 56;
constexpr int SHOCKWAVE_STEP = 8;

constexpr int HIT_VOLUME = 180;
constexpr int CHEST_DROP_OFFSET_X = 12;
constexpr int CHEST_DROP_OFFSET_Y = 8;

// The attack a child deals is its parent's; a child whose parent is gone
// keeps the last value it had.
void TakeParentAttack(MonsterRecord& m) {
    if (const MonsterRecord* parent = FindLiveMonster(m.parent)) m.attackDamage = parent->attack;
}

// A mover that ran past the map's edges without meeting a wall.
bool IsOutsideMap(const MonsterRecord& m) {
    const int mapW = g_areaMap.width * g_areaMap.chipWidth;
    const int mapH = g_areaMap.height * g_areaMap.chipHeight;
    return m.x + m.width <= 0 || m.x >= mapW || m.y + m.height <= 0 || m.y >= mapH;
}

}  // namespace

void UpdateFloorHazard(int slot) {
    MonsterRecord& m = g_monsters[slot];
    m.width = HAZARD_SIZE_W;
    m.height = HAZARD_SIZE_H;
    m.drawOffsetX = 0;
    m.drawOffsetY = 0;
    m.bodyBox = Rect{m.x, m.y, HAZARD_SIZE_W, HAZARD_SIZE_H};
    m.hurtBox = m.bodyBox;
    m.notSolid = 1;
    m.invulnerable = 1;
    m.attackDamage = g_monsterKinds[m.kind].attack;
    m.impactKind = IMPACT_HEAVY;
    m.knockback = 5;
    m.vanishOnHit = 0;
    m.hasHitPlayer = 0;
    SetAttackBox(m, 0, m.x, m.y + 4, HAZARD_SIZE_W, 12);
    PlayAnimation(m, HAZARD_ANIM, KindParam(m, P3), TABLE_LOOPS);
}

void UpdateStraightBolt(int slot) {
    MonsterRecord& m = g_monsters[slot];
    m.width = BOLT_W;
    m.height = BOLT_H;
    m.bodyBox = Rect{};
    m.hurtBox = Rect{};
    m.notSolid = 1;
    m.invulnerable = 1;
    TakeParentAttack(m);
    m.impactKind = IMPACT_LIGHT;
    m.knockback = 40;
    m.vanishOnHit = 1;
    const int speed = KindParam(m, P4);
    const int step = m.facing == 1 ? speed : -speed;
    if (TestMonsterWall(slot, m.x + step, m.y) == 1) {
        FreeMonster(slot);
        return;
    }
    m.x += step;
    if (IsOutsideMap(m)) {
        FreeMonster(slot);
        return;
    }
    SetAttackBox(m, 0, m.x, m.y, BOLT_W, BOLT_H);
    m.frame = m.animCounter / 4;
    m.animCounter = (m.animCounter + 1) % 8;
}

void UpdateShockwave(int slot) {
    MonsterRecord& m = g_monsters[slot];
    m.width = SHOCKWAVE_SIZE;
    m.height = SHOCKWAVE_SIZE;
    m.invulnerable = 1;
    m.notSolid = 0;
    m.hasHitPlayer = 0;
    TakeParentAttack(m);
    m.impactKind = IMPACT_PUSH;
    m.knockback = 20;
    m.vanishOnHit = 0;
    const int step = m.facing == 1 ? SHOCKWAVE_STEP : -SHOCKWAVE_STEP;
    if (TestMonsterWall(slot, m.x + step, m.y) == 1) {
        FreeMonster(slot);
        return;
    }
    m.x += step;
    if (IsOutsideMap(m)) {
        FreeMonster(slot);
        return;
    }
    m.bodyBox = Rect{m.x + 16, m.y + 16, 24, 40};
    m.hurtBox = Rect{m.x + 16, m.y, 24, 56};
    SetAttackBox(m, 0, m.x, m.y + 16, 40, 32);
    m.frame = 0;
}

namespace {

// The first free record other than `taken`, or 0.
int FindFreeSlotExcept(int taken) {
    for (int slot = FIRST_MONSTER_SLOT; slot < MAX_MONSTERS; ++slot) {
        if (slot != taken && g_monsters[slot].hp == 0) return slot;
    }
    return 0;
}

// What a defeated record leaves: the exit door, or a chest with its item.
void DropCarriedItem(int target) {
    const MonsterRecord& m = g_monsters[target];
    const int item = m.carriedItem;
    if (item == ITEM_EXIT_DOOR) {
        PlaceExitDoor(m.x + m.width / 2, m.y);
        return;
    }
    if (item <= 0 || !IsItemKind(item)) return;
    const int slot = FindFreeSlotExcept(target);
    if (slot == 0) return;
    const int kind = item == ITEM_MIMIC ? MONSTER_BITING_CHEST : MONSTER_TREASURE_CHEST;
    SpawnMonster(kind, slot, m.x + m.width / 2 - CHEST_DROP_OFFSET_X, m.y - CHEST_DROP_OFFSET_Y);
    MonsterRecord& chest = g_monsters[slot];
    if (chest.hp == 0) return;  // no sprite for it: the item is lost
    if (kind == MONSTER_TREASURE_CHEST) chest.carriedItem = item;
    chest.facing = 0;
}

}  // namespace

bool PlaysOwnDeath(int kind) {
    const MonsterFamily* family = FindMonsterFamily(kind);
    return family != nullptr && family->playsOwnDeath;
}

void UpdateMonsters() {
    for (int slot = FIRST_MONSTER_SLOT; slot < MAX_MONSTERS; ++slot) {
        MonsterRecord& m = g_monsters[slot];
        if (m.hp != 0 && (m.hitStun == 0 || m.ignoresHitStun == 1)) {
            const MonsterFamily* family = FindMonsterFamily(m.kind);
            if (family != nullptr && family->update != nullptr) family->update(slot);
        }
        if (m.hitStun > 0) --m.hitStun;
        if (m.guard > 1) --m.guard;
        if (m.carriedItem == ITEM_KEY) {
            g_keyPosition.x = m.x;
            g_keyPosition.y = m.y;
        }
    }
}

void DamageMonster(int slot, int stun, int damage, int attackId) {
    MonsterRecord* struck = FindLiveMonster(slot);
    if (struck == nullptr) return;
    struck->hitStun = stun;
    struck->lastAttackId = attackId;
    ClearAttackBoxes(*struck);
    PlaySoundEffect(SE_SWORD_HIT, HIT_VOLUME, SE_MODE_RESTART, struck->x + struck->width / 2,
                    struck->y + struck->height / 2);

    int target = slot;
    if (MonsterRecord* parent = FindLiveMonster(struck->parent)) {
        // A stunned or guarding parent shrugs the hit off for everyone.
        if (parent->hitStun > 0 || parent->guard > 0) return;
        parent->hitStun = stun;
        parent->lastAttackId = attackId;
        ClearAttackBoxes(*parent);
        target = struck->parent;
    }

    MonsterRecord& t = g_monsters[target];
    t.hp -= damage;
    const bool ownDeath = PlaysOwnDeath(t.kind);
    if (t.hp >= (ownDeath ? 2 : 1)) return;

    DropCarriedItem(target);
    if (ownDeath) {
        SpawnEffect(EFFECT_EXPLOSION, t.x + t.width / 2 - 8, t.y + t.height / 2 - 24, t.facing);
        t.hp = 1;
        t.timer = 0;
        t.invulnerable = 1;
        // The drop is made once: a dying record that could be struck again
        // gives nothing more.
        t.carriedItem = ITEM_NONE;
    } else {
        SpawnEffect(EFFECT_PUFF, t.x + t.width / 2 - 8, t.y + t.height / 2 - 16, t.facing);
        FreeMonster(target);
    }
}
