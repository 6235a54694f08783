// The sideways dash of the hovering, charging and invisible bosses, and the
// fading after-images the hovering and invisible bosses leave behind them.
#pragma once

#include "monsters/core/monster_shape.h"
#include "monsters/monsters.h"

// How far the dash's choice looks for a wall on the side it would take.
constexpr int BOSS_DASH_WALL_PROBE = 4;
// A dash runs `fastSpeed` pixels a frame until its timer reaches
// BOSS_DASH_SLOW_FROM, then BOSS_DASH_SLOW_SPEED, and ends once its timer has
// passed BOSS_DASH_LAST_TIMER (41 frames), or at once at a wall.
constexpr int BOSS_DASH_SLOW_FROM = 30;
constexpr int BOSS_DASH_SLOW_SPEED = 2;
constexpr int BOSS_DASH_LAST_TIMER = 40;
// An after-image is left on every eighth frame of a dash.
constexpr int BOSS_AFTER_IMAGE_EVERY = 8;

// One kind's dash: its two states, its first speed, whether it leaves
// after-images and whether it turns to the hero when its time is up.
struct BossDash {
    int leftState;
    int rightState;
    int fastSpeed;
    bool leavesAfterImages;
    bool facesHeroAtEnd;
};

// Starts a dash toward the right (or left), or the other way when a wall
// stands BOSS_DASH_WALL_PROBE pixels that way; its timer starts at 0.
void StartBossDash(int slot, const BossDash& dash, bool right);

// One frame of a dash in progress: its move along x (the caller makes it).
// At its end (time up, or a wall in the way) the boss is back in its think
// state (1) and the move is 0.
int StepBossDash(int slot, const BossDash& dash);

// The opening of every record of a kind that leaves after-images: each takes
// the kind's shape, then an after-image (a record of the kind with variant 1)
// or a dying boss plays out its own frame over it: true then, and the frame
// is over. False for the living boss, which acts through its hit stun.
//
// An after-image stays where it was left, blinks ever more sparsely, sinks
// behind the other sprites and is freed on its 22nd update or once its
// boss's record is free.
bool OpenDashingBossFrame(int slot, const MonsterShape& shape);
