// The frame every boss shares: its level, the dying blink, the opening of
// each frame, sleeping and waking with the room, table animation, the step
// time, the stepping walk, and its parts and shots placed by its facing.
//
// A boss's update runs, each frame:
//   if (UpdateBossDeath(slot)) return;          // dying: blink, then freed
//   OpenBossFrame(m, SHAPE);                    // its shape; acting through hit stun
//   switch (ApplyArenaZoneRule(slot)) {         // arena.h
//       case ARENA_ASLEEP: return;              // dormant, frame 0
//       case ARENA_WOKE:   <the kind's waking step, e.g. SpawnBossPart>
//       case ARENA_AWAKE:  break;
//   }
//   <the kind's state machine: ThinkBoss, StepBoss, PlayBossTable ...>
#pragma once

#include <cstddef>

#include "game/frame/sound_effects.h"
#include "game/geometry.h"
#include "monsters/arena/arena.h"
#include "monsters/core/monster_shape.h"
#include "monsters/core/monster_steps.h"
#include "monsters/monsters.h"

// States every boss shares; the kinds number their own from 4 up.
constexpr int BOSS_STATE_DORMANT = 0;
constexpr int BOSS_STATE_THINK = 1;
constexpr int BOSS_STATE_STEP_FORWARD = 2;
constexpr int BOSS_STATE_STEP_BACK = 3;

// Dying: shown every other frame until the death timer reaches
// BOSS_DEATH_SLOW_BLINK, then one frame in four; freed once it passes
// BOSS_DEATH_FRAMES.
constexpr int BOSS_DEATH_FRAMES = 100;
constexpr int BOSS_DEATH_SLOW_BLINK = 70;

// The step forward tests the boss's own box this far ahead of it.
constexpr int BOSS_STEP_LOOKAHEAD = 96;

// The stomp of a foot-fall.
constexpr float BOSS_FOOTFALL_SHAKE_Y = 4.0f;
constexpr int BOSS_FOOTFALL_SHAKE_FRAMES = 10;
constexpr int BOSS_SOUND_VOLUME = 180;

// Attack odds: 1 chance in (BOSS_ATTACK_LEVELS - L) x P3 + 1 per frame.
constexpr int BOSS_ATTACK_LEVELS = 17;

// The walk of the stepping bosses: pixels per step, the tables of the two
// step states and the frames whose step start stomps.
struct BossWalk {
    int stride;
    const int* forwardTable;
    size_t forwardLength;
    const int* backTable;
    size_t backLength;
    const int* footFalls;
    size_t footFallCount;
};

// Frames per table entry: max(minimum, P4 - L/2) for the record's kind.
int GetBossStepTime(int kind, int minimum);

// (17 - L) x P3 of the kind: the n of RollRandom(n) for the attack roll.
int GetBossAttackOdds(int kind);

// The dying sequence, for a record whose hp is 1 or less: attack boxes
// cleared, not solid, invulnerable, blinking through `hidden`, freed after
// BOSS_DEATH_FRAMES. True while dying (the boss's frame is over, and the
// record may already be free); false for a living boss.
bool UpdateBossDeath(int slot);

// The opening of a living boss's frame, and of its parts': shown, solid,
// open to the sword, in its shape for its facing, every attack box cleared,
// and acting through its own hit stun. A kind that is untouchable or not
// solid says so after it.
void OpenBossFrame(MonsterRecord& m, const MonsterShape& shape);

// One frame of a table animation with stepTime frames per entry: frame := the entry
// in force, then the counter moves on; at the table's end the counter
// restarts and the boss goes back to think (state 1). A counter that points
// outside the table starts it again from the top.
void PlayBossTable(MonsterRecord& m, const int* table, size_t length, int stepTime);
template <size_t N>
void PlayBossTable(MonsterRecord& m, const int (&table)[N], int stepTime) {
    PlayBossTable(m, table, N, stepTime);
}

// The entry of the table in force at the record's animCounter (stepTime frames per
// entry); ANIM_END when the counter points at or past the table's end.
int GetBossTableEntry(const MonsterRecord& m, const int* table, size_t length, int stepTime);
template <size_t N>
int GetBossTableEntry(const MonsterRecord& m, const int (&table)[N], int stepTime) {
    return GetBossTableEntry(m, table, N, stepTime);
}

// Turns the record toward the hero (FacingTowardHero), the sheet back to 0.
void FaceBossToPlayer(MonsterRecord& m);

// The think state of the stepping bosses: faces the hero; on the first frame
// of every table entry one roll in stepTime + 1 starts a step forward and one a step
// back (animCounter := 0). Then the attack roll of every frame: true when it
// came up (the caller picks its attack state and sets animCounter to 0).
bool ThinkBoss(int slot, int stepTime, int attackOdds);

// States 2 and 3 of the stepping bosses: on the first frame of each entry the
// boss moves `stride` pixels (forward toward its facing, back away from it)
// unless a wall is in the way, in which case it turns to the other step
// state without moving; a stomp on foot-fall entries; then the table step of
// the state it is in. Returns true when it reversed this frame.
bool StepBoss(int slot, int stepTime, const BossWalk& walk);

// Screen shake and the stomp sound at the boss's centre.
void PlayBossFootFall(const MonsterRecord& m);

// Spawns a part or shot of the boss at `bossSlot` into the first free record
// with its parent set; returns its slot, or 0 when none was made (nothing is
// written then). The caller sets facing or variant where it needs them.
int SpawnBossPart(int bossSlot, int kind, int x, int y);

// Where a boss's shot, part or effect appears: its top-left corner relative
// to the boss's, as the boss stands facing right, and its width, by which a
// left-facing boss mirrors it across its own middle.
struct BossChildPlace {
    int32_t x;
    int32_t y;
    int32_t width;
};

// The world x of a child at `place` for the boss's width and facing.
inline int BossChildX(const MonsterRecord& boss, const BossChildPlace& place) {
    return AheadX(boss, place.x, place.width);
}

// Spawns a shot or part at its place ahead of the boss at `bossSlot`, facing
// the boss's way, with the boss as its parent; its slot, or 0 when none was
// made.
int SpawnBossChild(int bossSlot, int kind, const BossChildPlace& place);

// The boss a part follows: the live record its parent names, or null for a
// part that names none. A part whose parent is gone, dying (hit points below
// 2) or asleep is freed: true then, and the part's frame is over.
bool FreeLostBossPart(int slot, const MonsterRecord*& boss);
