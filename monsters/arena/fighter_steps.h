// Small steps the arena fighters share (the duellists, giants, grapplers,
// brutes, summoners and casters): facing the hero, the kind's numbers read as
// safe step lengths, a guarded sideways move, the idle and walk that most of
// them share, action tables closed by ANIM_END, children spawned into the
// first free record, the few places whose two facings are not mirrors, and
// the zone rule that puts a fighter to sleep or wakes it with its gates.
// Kept in their own namespace so they never meet another family's helpers.
#pragma once

#include <cstdint>

#include "game/frame/sound.h"
#include "game/geometry.h"
#include "game/hero/player.h"
#include "game/stage/camera.h"
#include "game/stage/effects.h"  // ANIM_END
#include "monsters/arena/arena.h"
#include "monsters/core/monster_shape.h"
#include "monsters/core/monster_steps.h"
#include "monsters/monsters.h"
#include "platform.h"  // RollRandom

namespace fighter_steps {

// Longest frame step taken from the kind table. Steps are multiplied (up to
// 15 times) into counters and limits, so an absurd table value is held
// where that arithmetic stays in range.
constexpr int MAX_STEP_FRAMES = 1 << 20;

constexpr int FIGHTER_SOUND_VOLUME = 180;

// The states every fighter that walks numbers alike; each family numbers its
// attacks from 4 on.
enum FighterState : int {
    FIGHTER_ASLEEP = 0,
    FIGHTER_IDLE = 1,
    FIGHTER_STEP_TOWARD = 2,  // toward the side it faces
    FIGHTER_STEP_AWAY = 3,
};

// The swaying idle and the walk of most fighters (a walk ends on its idle
// frame 1).
constexpr int SWAYING_IDLE[] = {0, 0, 0, 1, 1, 1, 0, 0, 0, 2, 2, 2, ANIM_END};
constexpr int STEP_TOWARD[] = {3, 4, 5, 6, 7, 8, 9, 1, ANIM_END};
constexpr int STEP_AWAY[] = {9, 8, 7, 6, 5, 4, 3, 1, ANIM_END};

constexpr int WALK_PIXELS = 2;      // per table entry of a walk
constexpr int PUSH_KNOCKBACK = 20;  // a blow that pushes the hero away
constexpr int SLAM_VOLUME = 230;    // a slam or a landing

// A dash or a leap moves RUSH_PIXELS a frame over half a step, and rises and
// falls on a table of this many entries, one a step.
constexpr int RUSH_PIXELS = 6;
constexpr int FLIGHT_ENTRIES = 6;
constexpr int LAST_FLIGHT_ENTRY = FLIGHT_ENTRIES - 1;

// Faces the hero: right when his centre is at or right of the fighter's.
inline void FaceHero(MonsterRecord& m) { m.facing = FacingTowardHero(m); }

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

// One step forward (toward the facing side), or back for a negative count.
inline int Forward(const MonsterRecord& m, int pixels) { return FacingSign(m.facing) * pixels; }

// Back to the idle state, its table and timer started over.
inline void ReturnToIdle(MonsterRecord& m) {
    m.animCounter = 0;
    m.timer = 0;
    m.state = FIGHTER_IDLE;
}

// The recovery after the flight of a dash or a leap: once the flight table
// is done (the timer past its last entry), `frame` shows until the timer
// passes `steps` steps, then the fighter is idle again. True while it
// recovers: nothing else happens in such a frame.
inline bool RecoverAfterFlight(MonsterRecord& m, int step, int frame, int steps) {
    if (m.timer / step <= LAST_FLIGHT_ENTRY) return false;
    m.frame = frame;
    ++m.timer;
    if (m.timer > steps * step) ReturnToIdle(m);
    return true;
}

// The sideways move of a frame of a dash or a leap of step `step`.
inline int RushPixels(const MonsterRecord& m, int step) {
    int half = step / 2;
    if (half < 1) half = 1;
    return Forward(m, RUSH_PIXELS) / half;
}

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
        m.state = FIGHTER_IDLE;
        return;
    }
    m.frame = table[entry];
    ++m.animCounter;
    const int next = m.animCounter / step;
    if (next >= N - 1 || table[next] == ANIM_END) {
        m.animCounter = 0;
        m.state = FIGHTER_IDLE;
    }
}

// The idle cycle's walk choice: 1 chance in P4 + 1 for each direction.
// True when a walk was chosen.
inline bool ChooseWalk(MonsterRecord& m) {
    const int r = RollRandom(KindParam(m, P4));
    if (r > 1) return false;
    m.state = r == 0 ? FIGHTER_STEP_TOWARD : FIGHTER_STEP_AWAY;
    m.animCounter = 0;
    return true;
}

// A step of a walk: WALK_PIXELS forward or back on the first frame of each
// table entry, the facing kept, then the state's table.
template <int N, int M>
void WalkFighter(int slot, int step, const int (&toward)[N], const int (&away)[M]) {
    MonsterRecord& m = g_monsters[slot];
    const bool forward = m.state == FIGHTER_STEP_TOWARD;
    if (m.animCounter % step == 0) MoveFighter(slot, Forward(m, forward ? WALK_PIXELS : -WALK_PIXELS));
    if (forward) {
        PlayTable(m, toward, step);
    } else {
        PlayTable(m, away, step);
    }
}

// The idle and walking states of a fighter that sways and walks on the
// tables above, showing sheet 0 while it walks, with its standard boxes set
// again after each step. False for any other state, which the caller runs.
inline bool RunIdleOrWalk(int slot, int step, const MonsterShape& shape) {
    MonsterRecord& m = g_monsters[slot];
    if (m.state == FIGHTER_IDLE) {
        PlayTable(m, SWAYING_IDLE, step);
        return true;
    }
    if (m.state != FIGHTER_STEP_TOWARD && m.state != FIGHTER_STEP_AWAY) return false;
    m.sheet = 0;
    WalkFighter(slot, step, STEP_TOWARD, STEP_AWAY);
    PlaceMonsterBoxes(m, shape);
    return true;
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

// A child of `kind` at (x, y) in the first free record: the new record, or
// null when no record was free or the spawn did not take (nothing is
// created then).
inline MonsterRecord* SpawnChild(int kind, int x, int y) {
    const int slot = FindFreeMonsterSlot();
    if (slot == 0) return nullptr;
    SpawnMonster(kind, slot, x, y);
    return FindLiveMonster(slot);
}

// A child as above, owned by the record at `parent` and facing `facing`.
inline MonsterRecord* SpawnOwnedChild(int kind, int parent, int x, int y, int facing) {
    MonsterRecord* child = SpawnChild(kind, x, y);
    if (child == nullptr) return nullptr;
    child->facing = facing;
    child->parent = parent;
    return child;
}

// The arena's zone rule, after the frame's size and boxes are written: true
// when the fighter sleeps this frame because the hero is in another zone (its
// frame ends here); a sleeping fighter in the hero's zone wakes, closes the
// arena and runs its state machine from state 1.
inline bool SleepOutsideHeroZone(int slot) { return ApplyArenaZoneRule(slot) == ARENA_ASLEEP; }

}  // namespace fighter_steps
