// The key-driven bot's route search: from where the hero rests (standing,
// or holding a ladder) to a goal, over the model of his movement, by short
// key patterns flown frame by frame. The route it gives is the keys of every
// frame and the pose each must leave, so the bot can follow it and search
// again from wherever the hero really is when a monster knocks him off it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/geometry.h"
#include "hero_model.h"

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
