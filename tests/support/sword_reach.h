// Where the hero's sword reaches: the blades of the standing slash and the
// air slash entry by entry (as the hero's moves place them), the strikes a
// standing hero can start (a slash where he stands, after a turn, with a
// jump, with a jump doubled higher), the path each swings its blades along,
// and whether they cross a box on the way. The key-driven bot reads this to
// choose where to stand and when and how to strike.
#pragma once

#include <vector>

#include "game/geometry.h"
#include "hero_route.h"

// Frames each table entry of a single slash lasts with the owned gauntlets.
int SlashStepFrames();

// One way to strike from a standing start: the direction keys of its first
// frames (RouteKey bits, one entry a frame; the last is held on while the
// slash runs) and the frame in which X starts the slash.
struct Strike {
    std::vector<int> keys;
    int slashFrame = 0;
    bool air = false;
    int dir = 0;  // the side it turns him to: -1 left, 1 right, 0 the way he faces
};

// The strikes a standing hero may start, the double jumps only with the
// boots that give them.
const std::vector<Strike>& StandingStrikes(bool doubleJump);

// Where the hero's top-left corner is in each frame of a slash: entry m is
// his place when the move's frame m places its blades; `facing` is the way
// he faces while it runs. Empty when the strike cannot be made from there.
struct SwingPath {
    std::vector<HeroPose> poses;
    int facing = 0;
    bool air = false;
    int startFrame = 0;  // frames from now to the slash's first frame
};

// The path of a strike flown by the movement model from `from`.
SwingPath StrikePath(const RouteWorld& world, const HeroPose& from, const Strike& strike);
// An air slash started now in the middle of a jump or fall (no keys held).
SwingPath AirSwingPath(const RouteWorld& world, const HeroPose& from);
// The path of a strike started standing on open level ground facing
// `facing`, with his top-left corner starting at (0, 0): shift it to any
// place on a floor.
const SwingPath& OpenGroundPath(const Strike& strike, int facing);

// True when a blade of the slash crosses `box` somewhere on the path, the
// path shifted by (dx, dy). A box that moves (vx, vy) a frame is followed.
struct BoxMotion {
    int vx = 0, vy = 0;
};
bool SwingReaches(const SwingPath& path, const Rect& box, int dx = 0, int dy = 0, BoxMotion motion = {});
