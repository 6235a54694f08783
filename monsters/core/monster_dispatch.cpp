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
#include "monsters/core/monster_shape.h"
#include "monsters/core/monster_steps.h"
#include "monsters/monsters.h"

namespace {

// ---- shapes, facing right ------------------------------------------------------

// The hazard lies flat on the floor; its flames burn in the lower 12 pixels.
constexpr MonsterShape HAZARD_SHAPE = {48, 16, {0, 0, 48, 16}, {0, 0, 48, 16}, {0, 0, 48}};
constexpr ShapeBox HAZARD_FLAMES = {0, 4, 48, 12};
constexpr int HAZARD_ANIM[] = {0, 1, 2, ANIM_END};

constexpr MonsterShape BOLT_SHAPE = {32, 16, NO_SHAPE_BOX, NO_SHAPE_BOX, {0, 0, 32}};
constexpr ShapeBox BOLT_BLADE = {0, 0, 32, 16};

// The shockwave's body pushes; its blow stands at its left edge whichever
// way it runs, so that box is placed as written, never mirrored.
constexpr MonsterShape SHOCKWAVE_SHAPE = {56, 56, {16, 16, 24, 40}, {16, 0, 24, 56}, {0, 0, 56}};
constexpr ShapeBox SHOCKWAVE_BLOW = {0, 16, 40, 32};
constexpr int SHOCKWAVE_STEP = 8;

// What their blows do to the hero.
constexpr int HAZARD_KNOCKBACK = 5;
constexpr int BOLT_KNOCKBACK = 40;
constexpr int SHOCKWAVE_KNOCKBACK = 20;

constexpr int HIT_VOLUME = 180;
// The puff of an ordinary monster's defeat starts 8 pixels left of its
// centre and 16 above.
constexpr int PUFF_DX = -8;
constexpr int PUFF_DY = -16;
constexpr int CHEST_DROP_OFFSET_X = 12;
constexpr int CHEST_DROP_OFFSET_Y = 8;

// The attack a child deals is its parent's; a child whose parent is gone
// keeps the last value it had.
void TakeParentAttack(MonsterRecord& m) {
    if (const MonsterRecord* parent = FindLiveMonster(m.parent)) m.attackDamage = parent->attack;
}

}  // namespace

void UpdateFloorHazard(int slot) {
    MonsterRecord& m = g_monsters[slot];
    OpenAttackObjectFrame(m, HAZARD_SHAPE);
    SetBlow(m, g_monsterKinds[m.kind].attack, IMPACT_HEAVY, HAZARD_KNOCKBACK);
    m.hasHitPlayer = 0;
    SetShapeAttackBox(m, 0, HAZARD_FLAMES);
    PlayAnimation(m, HAZARD_ANIM, KindParam(m, P3), TABLE_LOOPS);
}

void UpdateStraightBolt(int slot) {
    MonsterRecord& m = g_monsters[slot];
    OpenAttackObjectFrame(m, BOLT_SHAPE);
    TakeParentAttack(m);
    m.impactKind = IMPACT_LIGHT;
    m.knockback = BOLT_KNOCKBACK;
    m.vanishOnHit = 1;
    if (!StepAlongFacing(slot, KindParam(m, P4), FREED_OFF_MAP)) return;
    SetShapeAttackBox(m, 0, BOLT_BLADE);
    m.frame = m.animCounter / 4;
    m.animCounter = (m.animCounter + 1) % 8;
}

void UpdateShockwave(int slot) {
    MonsterRecord& m = g_monsters[slot];
    OpenAttackObjectFrame(m, SHOCKWAVE_SHAPE);
    m.notSolid = 0;  // its body pushes the hero
    m.hasHitPlayer = 0;
    TakeParentAttack(m);
    m.impactKind = IMPACT_PUSH;
    m.knockback = SHOCKWAVE_KNOCKBACK;
    m.vanishOnHit = 0;
    if (!StepAlongFacing(slot, SHOCKWAVE_STEP, FREED_OFF_MAP)) return;
    PlaceMonsterBoxes(m, SHOCKWAVE_SHAPE);
    SetFixedAttackBox(m, 0, SHOCKWAVE_BLOW);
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
    chest.facing = FACING_LEFT;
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
        SpawnExplosionOver(t);
        t.hp = 1;
        t.timer = 0;
        t.invulnerable = 1;
        // The drop is made once: a dying record that could be struck again
        // gives nothing more.
        t.carriedItem = ITEM_NONE;
    } else {
        SpawnEffect(EFFECT_PUFF, CentreX(t) + PUFF_DX, CentreY(t) + PUFF_DY, t.facing);
        FreeMonster(target);
    }
}
