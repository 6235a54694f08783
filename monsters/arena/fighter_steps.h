// Small steps the arena fighters share (the duellists, giants, grapplers and
// brutes): facing the hero, the kind's numbers read as safe step lengths, a
// guarded sideways move, action tables closed by ANIM_END and the zone rule
// that puts a fighter to sleep or wakes it with its gates.
// Kept in their own namespace so they never meet another family's helpers.
#pragma once

#include <cstdint>

#include "game/frame/sound.h"
#include "game/hero/player.h"
#include "game/stage/camera.h"
#include "game/stage/effects.h"  // ANIM_END
#include "monsters/arena/arena.h"
#include "monsters/core/monster_steps.h"
#include "monsters/monsters.h"

namespace fighter_steps {

// Longest frame step taken from the kind table. Steps are multiplied (up to
// 15 times) into counters and limits, so an absurd table value is held
// where that arithmetic stays in range.
constexpr int MAX_STEP_FRAMES = 1 << 20;

constexpr int FIGHTER_SOUND_VOLUME = 180;

// Faces the hero: right when his centre is at or right of the fighter's.
inline void FaceHero(MonsterRecord& m) { m.facing = HeroCentreX() >= CentreX(m) ? 1 : 0; }

// The kind's attack (P1).
inline int KindAttack(const MonsterRecord& m) { return g_monsterKinds[m.kind].attack; }

// A number of frames used as a divisor or a step: at least 1 (the table
// reader already raises these), and never so large that the multiples the
// fighters count to leave the int range.
inline int StepFrames(int frames) {
    if (frames < 1) return 1;
    return frames > MAX_STEP_FRAMES ? MAX_STEP_FRAMES : frames;
}

// The kind's P4, the step length of every fighter here.
inline int StepParam(const MonsterRecord& m) { return StepFrames(KindParam(m, P4)); }

// An attack value times num / den, truncated toward zero and kept inside
// the int range whatever the table holds.
inline int32_t ScaledAttack(int attack, int num, int den) {
    int64_t v = static_cast<int64_t>(attack) * num / den;
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    return static_cast<int32_t>(v);
}

// Moves dx pixels along x unless the box would touch a wall there.
inline void MoveFighter(int slot, int dx) {
    MonsterRecord& m = g_monsters[slot];
    if (TestMonsterWall(slot, m.x + dx, m.y) == 0) m.x += dx;
}

// One step forward (toward the facing side, sign +1) or back (sign -1).
inline int Forward(const MonsterRecord& m, int pixels) { return m.facing == 1 ? pixels : -pixels; }

inline void PlayFighterSound(const MonsterRecord& m, int number, int volume, int mode) {
    PlaySoundEffect(number, volume, mode, CentreX(m), CentreY(m));
}

// The ground shake of a slam or a landing.
inline void ShakeGround() { StartCameraShake(0.0f, 16.0f, 40); }

// One frame of an action table closed by ANIM_END. Unlike StepAnimation
// (monster_steps.h), the end of an action puts the fighter back to idle, and
// a counter past the end shows the last entry: `frame` shows the entry at
// animCounter / step, the counter rises, and when the next entry is the
// end the counter starts over and the fighter is back in state 1 (an idle
// table simply loops). A counter that points at or past the end (its step
// changed in the middle of a table) shows the last entry and ends the table.
template <int N>
void PlayTable(MonsterRecord& m, const int (&table)[N], int step) {
    static_assert(N >= 2, "a table holds at least one entry and its end");
    step = StepFrames(step);
    if (m.animCounter < 0) m.animCounter = 0;
    const int entry = m.animCounter / step;
    if (entry >= N - 1 || table[entry] == ANIM_END) {
        m.frame = table[N - 2];
        m.animCounter = 0;
        m.state = 1;
        return;
    }
    m.frame = table[entry];
    ++m.animCounter;
    const int next = m.animCounter / step;
    if (next >= N - 1 || table[next] == ANIM_END) {
        m.animCounter = 0;
        m.state = 1;
    }
}

// The entry in force of a table (the last real entry for a counter at or
// past its end), without advancing it.
template <int N>
int TableEntry(const MonsterRecord& m, const int (&table)[N], int step) {
    step = StepFrames(step);
    int entry = m.animCounter < 0 ? 0 : m.animCounter / step;
    if (entry > N - 2) entry = N - 2;
    return table[entry];
}

// The arena's zone rule, after the frame's size and boxes are written: true
// when the fighter sleeps this frame because the hero is in another zone (its
// frame ends here); a sleeping fighter in the hero's zone wakes, closes the
// arena and runs its state machine from state 1.
inline bool SleepOutsideHeroZone(int slot) { return ApplyArenaZoneRule(slot) == ARENA_ASLEEP; }

}  // namespace fighter_steps
