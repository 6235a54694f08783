// Small steps every monster family shares: where the hero's centre and a
// record's centre are, which way a record faces as a sign, the explosion
// over a defeated object, its attack boxes, and the one way a frame table
// closed by ANIM_END is stepped.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/hero/player.h"
#include "game/stage/effects.h"  // ANIM_END, SpawnEffect
#include "monsters/monsters.h"

inline int HeroCentreX() { return g_player.x + g_player.width / 2; }
inline int HeroCentreY() { return g_player.y + g_player.height / 2; }
inline int CentreX(const MonsterRecord& m) { return m.x + m.width / 2; }
inline int CentreY(const MonsterRecord& m) { return m.y + m.height / 2; }

// +1 facing right, -1 facing left.
inline int FacingSign(const MonsterRecord& m) { return FacingSign(m.facing); }

// The explosion over an object that plays its own death (or a statue that
// crumbles): it starts 8 pixels left of the object's centre and 24 above,
// mirrored as the object faces.
inline void SpawnExplosionOver(const MonsterRecord& m) {
    constexpr int EXPLOSION_DX = -8;
    constexpr int EXPLOSION_DY = -24;
    SpawnEffect(EFFECT_EXPLOSION, CentreX(m) + EXPLOSION_DX, CentreY(m) + EXPLOSION_DY, m.facing);
}

// Disarms all five attack boxes.
inline void ClearAttackBoxes(MonsterRecord& m) {
    for (int i = 0; i < MONSTER_ATTACK_BOXES; ++i) {
        m.attackBoxX[i] = 0;
        m.attackBoxY[i] = 0;
        m.attackBoxW[i] = 0;
        m.attackBoxH[i] = 0;
    }
}

// Sets attack box `box` (0..4) to (x, y, w, h); another number sets nothing.
inline void SetAttackBox(MonsterRecord& m, int box, int x, int y, int w, int h) {
    if (box < 0 || box >= MONSTER_ATTACK_BOXES) return;
    m.attackBoxX[box] = x;
    m.attackBoxY[box] = y;
    m.attackBoxW[box] = w;
    m.attackBoxH[box] = h;
}

// The blow the record's attack boxes deal when they meet the hero: `damage`
// with `impact` and `knockback`; the attacker stays (it does not vanish on
// the hit).
inline void SetBlow(MonsterRecord& m, int damage, int impact, int knockback) {
    m.attackDamage = damage;
    m.impactKind = impact;
    m.knockback = knockback;
    m.vanishOnHit = 0;
}

// What happens when a frame table reaches its ANIM_END.
enum TableEnd : int {
    TABLE_LOOPS = 0,  // the counter starts over
    TABLE_HOLDS = 1,  // the counter stays past the end; the caller decides
};

struct AnimationStep {
    int frame;   // the entry in force this frame
    bool ended;  // the entry at the advanced counter is ANIM_END
};

// One frame of a table closed by ANIM_END, `step` frames per entry (taken as
// 1 when lower): the entry at counter / step is shown, the counter rises by
// one, and `ended` tells that the next entry is the end. A counter that
// points outside the table, or at its end, starts the table again.
inline AnimationStep StepAnimation(const int* table, size_t length, int step, int32_t& counter, TableEnd end) {
    if (step < 1) step = 1;
    if (length == 0) return AnimationStep{0, true};
    if (counter < 0 || static_cast<size_t>(counter / step) >= length || table[counter / step] == ANIM_END) {
        counter = 0;
    }
    AnimationStep result{table[counter / step], false};
    ++counter;
    const size_t next = static_cast<size_t>(counter / step);
    if (next >= length || table[next] == ANIM_END) {
        result.ended = true;
        if (end == TABLE_LOOPS) counter = 0;
    }
    return result;
}
template <size_t N>
AnimationStep StepAnimation(const int (&table)[N], int step, int32_t& counter, TableEnd end) {
    return StepAnimation(table, N, step, counter, end);
}

// The same step on a record's own table: its frame shows the entry in force
// (plus frameOffset, for a table that runs over a later part of its sheet)
// and its animCounter moves on. True when the table has ended.
template <size_t N>
bool PlayAnimation(MonsterRecord& m, const int (&table)[N], int step, TableEnd end, int frameOffset = 0) {
    const AnimationStep a = StepAnimation(table, N, step, m.animCounter, end);
    m.frame = a.frame + frameOffset;
    return a.ended;
}
