// The per-frame update of every object by kind, the small kinds handled in
// the dispatcher itself (floor hazard, straight bolt, shockwave), and the
// one way the sword hurts an object, with defeat and drops.
#include <array>

#include "monsters/arena/arena.h"
#include "monsters/arena/duellists.h"
#include "monsters/arena/giants.h"
#include "monsters/arena/summoners.h"
#include "monsters/bosses/armored_boss.h"
#include "monsters/children/boss_projectiles.h"
#include "monsters/bosses/charging_boss.h"
#include "monsters/children/child_objects.h"
#include "game/hero/combat.h"
#include "monsters/field/ambushers.h"
#include "monsters/field/patrollers_crawlers_ghosts.h"
#include "monsters/field/crawler_curler_spark.h"
#include "monsters/bosses/fire_breath_boss.h"
#include "game/game_services.h"
#include "monsters/bosses/hovering_boss.h"
#include "monsters/bosses/invisible_boss.h"
#include "game/hero/items.h"
#include "monsters/monsters.h"
#include "monsters/bosses/snake_boss.h"
#include "monsters/set_pieces/statues_and_doors.h"
#include "game/stage/tile_map.h"

KeyPosition g_keyPosition;

namespace {

using MonsterBehaviour = void (*)(int slot);

void UpdateFloorHazard(int slot);
void UpdateStraightBolt(int slot);
void UpdateShockwave(int slot);

// Which behaviour runs each kind. A null behaviour leaves the object inert:
// it stays where it stands and is drawn there. Kinds whose behaviour is not
// written yet are listed with the routine that will take them.
struct BehaviourRange {
    int firstKind;
    int lastKind;
    MonsterBehaviour update;
};

constexpr BehaviourRange BEHAVIOUR_RANGES[] = {
    {0, 5, UpdateHopper},
    {6, 8, UpdateCeilingDropper},
    {9, 12, UpdateLedgeStabber},
    {13, 16, UpdateTeleportCaster},
    {81, 81, UpdateTeleportCaster},
    {17, 21, UpdateThrustPatroller},
    {22, 25, UpdateEdgeCrawler},
    {26, 28, UpdateGhost},
    {29, 30, UpdateKind29Duelist},
    {31, 32, UpdateKind31Duelist},
    {33, 34, UpdateMirrorDuelist},
    {35, 36, UpdateShieldGiant},
    {80, 80, UpdateShieldGiant},
    {37, 38, UpdateGrappler},
    {39, 40, UpdateLeapingBrute},
    {48, 48, UpdateLeapingBrute},
    {41, 42, UpdateMinionSummoner},
    {43, 46, UpdateChainCaster},
    {82, 82, UpdateChainCaster},
    {47, 47, UpdateArmoredCrawler},
    {49, 49, UpdateBroodMother},
    {50, 50, UpdateCurlingWalker},
    {51, 51, UpdateBouncingSpark},
    {52, 52, UpdateFloorHazard},
    {53, 53, nullptr},   // the inert object never acts
    {54, 54, UpdateFireBreathBoss},
    {55, 55, UpdateArmoredBoss},
    {56, 56, UpdateSnakeBoss},
    {57, 57, UpdateHoveringBoss},
    {58, 58, UpdateChargingBoss},
    {59, 59, UpdateInvisibleBoss},
    {60, 60, UpdateMinion},
    {MONSTER_STRAIGHT_BOLT, MONSTER_STRAIGHT_BOLT, UpdateStraightBolt},
    {62, 64, UpdateStraightShot},
    {65, 65, UpdateFlamePillar},
    {66, 66, UpdateArenaGate},
    {67, 67, UpdateBreath},
    {68, 68, UpdateExtendingChain},
    {69, 69, UpdateBossHitbox},
    {70, 70, UpdateFireBlast},
    {MONSTER_BITING_CHEST, MONSTER_TREASURE_CHEST, UpdateTreasureChest},
    {MONSTER_SHOCKWAVE, MONSTER_SHOCKWAVE, UpdateShockwave},
    {74, 74, UpdateSnakeSegment},
    {75, 75, UpdateBossHand},
    {76, 76, UpdateBossEye},
    {77, 77, UpdateGroundWave},
    {78, 78, UpdateLaserBeam},
    {MONSTER_SEALED_GUARDIAN, MONSTER_SEALED_GUARDIAN, UpdateSealedGuardian},
    {MONSTER_GAUNTLET_STATUE, MONSTER_GAUNTLET_STATUE, UpdateGauntletStatue},
    {MONSTER_TRIGGER_STATUE, MONSTER_TRIGGER_STATUE, UpdateTriggerStatue},
    {MONSTER_ITEM_DOOR, MONSTER_ITEM_DOOR, UpdateItemDoor},
    {MONSTER_FINAL_GATE, MONSTER_FINAL_GATE, UpdateFinalGate},
    {87, 87, UpdateLightningPiece},
    {88, 88, UpdateFallingBlock},
    {89, 89, UpdateFlyingWheel},
    // 90..99: no behaviour.
};

constexpr std::array<MonsterBehaviour, MONSTER_KIND_COUNT> BuildBehaviourTable() {
    std::array<MonsterBehaviour, MONSTER_KIND_COUNT> table{};
    for (const BehaviourRange& r : BEHAVIOUR_RANGES) {
        for (int k = r.firstKind; k <= r.lastKind; ++k) table[k] = r.update;
    }
    return table;
}
constexpr std::array<MonsterBehaviour, MONSTER_KIND_COUNT> BEHAVIOURS = BuildBehaviourTable();

constexpr int HAZARD_SIZE_W = 48;
constexpr int HAZARD_SIZE_H = 16;
constexpr int HAZARD_ANIM[] = {0, 1, 2, ANIM_END};
constexpr int BOLT_W = 32;
constexpr int BOLT_H = 16;
constexpr int SHOCKWAVE_SIZE = 56;
constexpr int SHOCKWAVE_STEP = 8;

constexpr int SE_MONSTER_HIT = 11;
constexpr int HIT_VOLUME = 180;
constexpr int CHEST_DROP_OFFSET_X = 12;
constexpr int CHEST_DROP_OFFSET_Y = 8;

void ClearAttackBoxes(MonsterRecord& m) {
    for (int i = 0; i < MONSTER_ATTACK_BOXES; ++i) {
        m.attackBoxX[i] = 0;
        m.attackBoxY[i] = 0;
        m.attackBoxW[i] = 0;
        m.attackBoxH[i] = 0;
    }
}

void SetAttackBox(MonsterRecord& m, int x, int y, int w, int h) {
    m.attackBoxX[0] = x;
    m.attackBoxY[0] = y;
    m.attackBoxW[0] = w;
    m.attackBoxH[0] = h;
}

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
    SetAttackBox(m, m.x, m.y + 4, HAZARD_SIZE_W, 12);
    int step = g_monsterKinds[m.kind].params[0];  // P3, raised to 1 when the table is read
    if (step < 1) step = 1;
    constexpr int entries = static_cast<int>(sizeof HAZARD_ANIM / sizeof HAZARD_ANIM[0]);
    int entry = m.animCounter / step;
    if (entry < 0 || entry >= entries || HAZARD_ANIM[entry] == ANIM_END) {
        m.animCounter = 0;
        entry = 0;
    }
    m.frame = HAZARD_ANIM[entry];
    ++m.animCounter;
    const int next = m.animCounter / step;
    if (next >= entries || HAZARD_ANIM[next] == ANIM_END) m.animCounter = 0;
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
    const int speed = g_monsterKinds[m.kind].params[1];  // P4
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
    SetAttackBox(m, m.x, m.y, BOLT_W, BOLT_H);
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
    SetAttackBox(m, m.x, m.y + 16, 40, 32);
    m.frame = 0;
}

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
    return (kind >= 54 && kind <= 70) || (kind >= 72 && kind <= 79) || kind >= 83;
}

void UpdateMonsters() {
    for (int slot = FIRST_MONSTER_SLOT; slot < MAX_MONSTERS; ++slot) {
        MonsterRecord& m = g_monsters[slot];
        if (m.hp != 0 && (m.hitStun == 0 || m.ignoresHitStun == 1) && m.kind >= 0 && m.kind < MONSTER_KIND_COUNT) {
            if (MonsterBehaviour update = BEHAVIOURS[m.kind]) update(slot);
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
    PlaySoundEffect(SE_MONSTER_HIT, HIT_VOLUME, SE_MODE_RESTART, struck->x + struck->width / 2,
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
