// How the hero moves, in the numbers the game and the map checker share: his
// size, his speeds, the rise of his jumps and the pace of his falls, and the
// points of his box where he probes the attribute layer. No dependencies.
#pragma once

// The body box: x, y is its top-left corner.
constexpr int PLAYER_WIDTH = 24;
constexpr int PLAYER_HEIGHT = 32;

// Pixels a frame.
constexpr int PLAYER_WALK_SPEED = 2;
constexpr int PLAYER_DASH_SPEED = 4;         // the ground dash and the air dash
constexpr int PLAYER_CLIMB_SPEED = 2;        // up or down a ladder
constexpr int PLAYER_JUMP_SIDE_SPEED = 2;    // a jump with a direction held keeps it
constexpr int PLAYER_FALL_FIRST_PIXELS = 1;  // a fall moves this much more than its counter gives

// Rises and falls run on a counter c that moves the hero c / divisor pixels
// a frame: a rise counts down from its start, a fall counts up to its cap.
constexpr int PLAYER_RISE_DIVISOR = 5;
constexpr int PLAYER_JUMP_RISE = 18;         // 24 pixels in all
constexpr int PLAYER_DOUBLE_JUMP_RISE = 24;  // 46 pixels more
constexpr int PLAYER_LADDER_JUMP_RISE = 10;  // the sideways jump off a ladder: 5 pixels
constexpr int PLAYER_FALL_COUNTER_MAX = 35;  // at most 8 pixels a frame
constexpr int PLAYER_LANDING_FRAMES = 10;    // the crouch after a landing

// Probes, relative to the hero's top-left corner. A step sideways tests two
// rows of the column it enters: just under his head and at his feet
// (y + height - 1).
constexpr int PLAYER_SIDE_PROBE_Y = 8;
// A rise tests 2 pixels beside him whatever its speed.
constexpr int PLAYER_RISE_SIDE_PROBE = 2;
// A rise tests its head row (y - c / divisor + 8) under his left edge, this
// column and his right edge.
constexpr int PLAYER_HEAD_PROBE_Y = 8;
constexpr int PLAYER_HEAD_PROBE_MIDDLE_X = 16;

// Ladders. He holds on while a rung is in one of three columns at the row
// under his head, steps down onto a rung two pixels lower, and climbs up
// while the row 2 pixels above him is free.
constexpr int PLAYER_LADDER_COLUMNS_X[3] = {0, 8, 16};
constexpr int PLAYER_LADDER_HOLD_Y = 8;
constexpr int PLAYER_LADDER_STEP_DOWN_Y = 10;
constexpr int PLAYER_CLIMB_HEAD_PROBE = 2;
// Up reaches for a rung at his head row in two columns, which differ by the
// way he faces. The two sides are not mirror images of each other (facing
// left he reaches at 0 and 8, facing right at 16 and 12), so both are
// written out.
constexpr int PLAYER_LADDER_REACH_LEFT_X[2] = {0, 8};
constexpr int PLAYER_LADDER_REACH_RIGHT_X[2] = {16, 12};
