// Arenas: the zone rule that puts arena monsters and bosses to sleep and
// wakes them, CloseArena, which shuts the zone behind the hero with two gates,
// and the gate object itself.
#pragma once

#include "monsters/monsters.h"

constexpr int GATE_SEARCH_LIMIT = 100;       // cells searched on each side of the owner
constexpr int GATE_CELL_COUNT = 7;           // wall cells a gate holds, one column
constexpr int GATE_LEFT_OFFSET = 24;         // the left gate stands this far left of its column's right side
constexpr int GATE_HEIGHT_ABOVE_FLOOR = 56;  // gate top above the owner's bottom edge
constexpr int GATE_WIDTH = 32;
constexpr int GATE_HEIGHT = 52;
constexpr int GATE_ARENA_COLUMN = 3;  // the left gate's wall column is its fourth

// What the zone rule decided for an arena monster this frame.
enum ArenaWake : int {
    ARENA_ASLEEP = 0,  // the hero is in another zone: counters and picture reset, the step ends
    ARENA_WOKE = 1,    // it was asleep and has just woken: CloseArena ran, state is 1
    ARENA_AWAKE = 2,   // it was awake already: its state machine runs
};

// The zone rule every arena duellist and boss applies each frame, after it
// has set its size and boxes and before its state machine: asleep while the
// hero's zone differs from the one under its centre (state, animCounter,
// timer, sheet and frame := 0), woken through CloseArena on a match.
ArenaWake ApplyArenaZoneRule(int slot);

// Wakes the record (state := 1) and, when it stands in a zone, shuts that
// zone with a gate on each side where the zone meets neither a wall nor the
// map's edge within GATE_SEARCH_LIMIT cells.
void CloseArena(int slot);

// Behaviour of the arena gate (kind 66).
void UpdateArenaGate(int slot);
