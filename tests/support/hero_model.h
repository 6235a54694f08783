// A model of the hero's movement, frame by frame by the movement's own
// rules (walking, jumps and double jumps, falls and landings, ladders, the
// wrap around the map) for a hero who runs no sword move, does not guard and
// is not knocked back: the frames the key-driven bot plans. Poses are
// stepped with the direction keys held in each frame.
#pragma once

#include <cstdint>
#include <vector>

#include "game/stage/cell_codes.h"

// The direction keys a route holds in one frame, as bits.
enum RouteKey : int {
    ROUTE_LEFT = 1,
    ROUTE_RIGHT = 2,
    ROUTE_UP = 4,
    ROUTE_DOWN = 8,
};

// The part of the hero's record the movement reads and writes when no move,
// guard or knockback runs, and the keys held in the frame before.
struct HeroPose {
    int x = 0, y = 0;
    int ground = 0;  // GroundState
    int timer = 0;   // the record's stateTimer
    int airVelocityX = 0;
    int facing = 0;
    int jumpLatch = 0;
    int keys = 0;  // RouteKey bits held in the previous frame
};

// The walls and ladders of an area and the boots the hero has.
struct RouteWorld {
    int width = 0, height = 0;   // cells
    std::vector<uint8_t> cells;  // CELL_WALL, CELL_LADDER or CELL_OPEN, row by row
    bool doubleJump = false;

    // The current area map and the live inventory.
    static RouteWorld FromArea();
    // The cell at a pixel; positions wrap around the map as the hero's do.
    int At(int px, int py) const;
    bool Wall(int px, int py) const { return At(px, py) == CELL_WALL; }
    bool Ladder(int px, int py) const { return At(px, py) == CELL_LADDER; }
};

// The hero's pose as the game has it now.
HeroPose CurrentHeroPose(int keysHeldLastFrame);

// One frame of the hero's movement with the given keys held.
void StepHeroPose(const RouteWorld& world, HeroPose& pose, int keys);

// Standing (not in a landing crouch) or holding a ladder: the places a
// route is planned from.
bool IsRestingPose(const HeroPose& pose);
