// A model of the hero's walking, jumping, double jumping, falling and
// climbing, frame by frame by the movement's own rules, and a search over it
// for the keys that take him from where he is to a goal. The key-driven bot
// follows such a route frame by frame and searches again from wherever the
// hero really is when a monster knocks him off it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/geometry.h"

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
    std::vector<uint8_t> cells;  // CELL_WALL, CELL_LADDER or 0, row by row
    bool doubleJump = false;

    // The current area map and the live inventory.
    static RouteWorld FromArea();
    int At(int px, int py) const;
    bool Wall(int px, int py) const { return At(px, py) == WALL; }
    bool Ladder(int px, int py) const { return At(px, py) == LADDER; }

    static constexpr int WALL = 1;
    static constexpr int LADDER = 2;
};

// The hero's pose as the game has it now.
HeroPose CurrentHeroPose(int keysHeldLastFrame);

// One frame of the hero's movement with the given keys held.
void StepHeroPose(const RouteWorld& world, HeroPose& pose, int keys);

// Standing (not in a landing crouch) or holding a ladder: the places a
// route is planned from.
bool IsRestingPose(const HeroPose& pose);

// What a route must reach: a resting pose the test accepts (standing or on
// a ladder: opening a chest or the door needs him standing), or, with
// `touchPoint`, any pose whose body box holds the point (px, py) strictly
// inside, in the air too (picking up a floating item).
struct RouteGoal {
    std::function<bool(const HeroPose& pose)> reached;
    bool touchPoint = false;
    int px = 0, py = 0;
    int centreX = 0;  // where the goal lies, for the estimate of what is left
    int slack = 0;    // half its width
    // Places the hero's hurt box must not touch on the way (burning hazards).
    std::vector<Rect> avoid;
};

// Keys frame by frame and the pose each frame leaves.
struct Route {
    std::vector<int> keys;
    std::vector<HeroPose> poses;
};

// The search. It keeps the flights it has flown between resting places, so
// searching again over the same walls (after a knockback, toward a foe that
// moved) costs little; a change of the walls (a gate closing) starts afresh.
class RoutePlanner {
public:
    RoutePlanner();
    ~RoutePlanner();

    // Finds the quickest route the model knows from `start` (a resting pose)
    // to the goal; false when none is found within `nodeLimit` resting places.
    bool Find(const RouteWorld& world, const HeroPose& start, const RouteGoal& goal, Route& route,
              int nodeLimit = 20000);
    int LastExpanded() const { return expanded_; }
    void Forget();

private:
    struct Cache;
    std::unique_ptr<Cache> cache_;
    int expanded_ = 0;
};
