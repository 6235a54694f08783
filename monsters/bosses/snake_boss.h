// The snake boss: a small head that wanders in diagonal waves, falls, rises
// and shoots an extending chain, trailed by a body of segments that repeat
// the head's moves a few frames later; three of them drop flame pillars.
#pragma once

constexpr int SNAKE_SEGMENT_COUNT = 19;

// Entry 0 the head's slot, entry k the slot of segment k (0: missing). One
// snake is awake at a time, so these are shared by every snake head.
extern int g_snakeSlots[SNAKE_SEGMENT_COUNT + 1];
// Waves or rise frames left in the head's current state.
extern int g_snakeStepsLeft;

void UpdateSnakeBoss(int slot);
void UpdateSnakeSegment(int slot);
