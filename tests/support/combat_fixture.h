// Stage objects made in the test for the hero's contacts with them: live
// records with a body, an armed attack or a hurt box, filled in directly, and
// a hero standing on the fight map with his standard boxes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "fight_fixture.h"
#include "game/hero/combat.h"
#include "monsters/monsters.h"

inline void ClearMonsters() {
    for (MonsterRecord& m : g_monsters) {
        m = MonsterRecord{};
        m.spriteSlot = PARKED_SPRITE_SLOT;
    }
}

// A live, solid, open record with nothing armed; kind 0 is an ordinary kind.
inline MonsterRecord& LiveMonster(int slot) {
    MonsterRecord& m = g_monsters[slot];
    m = MonsterRecord{};
    m.spriteSlot = PARKED_SPRITE_SLOT;
    m.hp = 100;
    m.width = 16;
    m.height = 16;
    return m;
}

inline MonsterRecord& SolidBody(int slot, Rect body) {
    MonsterRecord& m = LiveMonster(slot);
    m.x = body.x;
    m.y = body.y;
    m.bodyBox = body;
    return m;
}

// A monster whose armed attack box 0 is `box`.
inline MonsterRecord& Attacker(int slot, Rect box, int damage, int impact = IMPACT_LIGHT, int knockback = 20,
                               int facing = 0) {
    MonsterRecord& m = LiveMonster(slot);
    m.notSolid = 1;
    m.attackBoxX[0] = box.x;
    m.attackBoxY[0] = box.y;
    m.attackBoxW[0] = box.w;
    m.attackBoxH[0] = box.h;
    m.attackDamage = damage;
    m.impactKind = impact;
    m.knockback = knockback;
    m.facing = facing;
    return m;
}

// A monster whose hurt box is `box`, open (guard 0) or deflecting (guard 1).
inline MonsterRecord& Target(int slot, Rect box, int guard = 0) {
    MonsterRecord& m = LiveMonster(slot);
    m.notSolid = 1;
    m.x = box.x;
    m.y = box.y;
    m.hurtBox = box;
    m.guard = guard;
    return m;
}

// The hero standing with his standard boxes: at (100, 128) his hurt box is
// (104, 132, 16, 24) and his push box (104, 136, 16, 28). Open, idle and
// unhurt; his swing id is kept.
inline void StandHero(int x, int y = STAND_Y, int facing = 1) {
    PlayerRecord& p = g_player;
    p.action = ACTION_NONE;
    p.guard = 0;
    p.knockbackTimer = 0;
    p.guardSlideFrames = 0;
    p.lastImpactKind = 0;
    p.pushImmunity = 0;
    p.invincibility = 0;
    p.pendingDamage = 0;
    p.lastHitBy = 0;
    p.lastHitByFacing = 0;
    g_guardPressTimer = 0;
    PlaceHero(x, y, GROUND_STANDING, facing);
    SetStandardPlayerBoxes();
    ClearPlayerAttackBoxes();
    g_player.walkSpeed = 2;
}

constexpr Rect ON_HERO{100, 136, 16, 16};  // meets the hurt box of StandHero(100)

inline void Own(int slot) { g_inventory[slot] = 1; }

// The first RollRandom(n) after SeedRandom(seed), drawn the same way.
inline int FirstRoll(uint32_t seed, int n) {
    std::mt19937 g(seed);
    const uint64_t r = g();
    return static_cast<int>((r * (static_cast<uint64_t>(n) + 1)) >> 32);
}

// A seed whose first RollRandom(8) is 0 (zero) or is not (!zero).
inline uint32_t SeedForRoll(bool zero) {
    for (uint32_t seed = 1; seed < 100000; ++seed) {
        if ((FirstRoll(seed, 8) == 0) == zero) return seed;
    }
    return 0;
}

inline bool HasSpark(int x, int y, int mirror) {
    for (int i = 1; i < MAX_EFFECTS; ++i) {
        const EffectInstance& e = g_effects[i];
        if ((e.x != 0 || e.y != 0) && e.kind == EFFECT_SPARK && e.x == x && e.y == y && e.mirror == mirror) {
            return true;
        }
    }
    return false;
}

inline void SetHeroBox(int k, Rect box) {
    g_player.attackBoxX[k] = box.x;
    g_player.attackBoxY[k] = box.y;
    g_player.attackBoxW[k] = box.w;
    g_player.attackBoxH[k] = box.h;
}

class CombatTest : public ::testing::Test {
protected:
    CombatTest() {
        ClearMonsters();
        StandHero(100);
    }
    ~CombatTest() override { ClearMonsters(); }
    FightWorld world_;
};
