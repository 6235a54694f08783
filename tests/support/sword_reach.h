// Where the hero's sword reaches: the blades of the standing slash and the
// air slash entry by entry (as the hero's moves place them), and whether a
// slash started now, standing or together with a jump, would cross a box on
// its way. The key-driven bot reads this to choose where to stand and when
// to strike.
#pragma once

#include <vector>

#include "game/geometry.h"
#include "hero_route.h"

// Frames each table entry of a single slash lasts with the owned gauntlets.
int SlashStepFrames();

// Where the hero's top-left corner is in each frame of a move started now:
// entry m is his place when the move's frame m places its blades.
using SwingPath = std::vector<HeroPose>;

// The path of a standing slash (he does not move) and of a jump started
// with `dir` held (-1, 0, 1) and the slash in the same frame, flown by the
// movement model until he lands or the slash ends.
SwingPath StandingSwingPath(const HeroPose& from);
SwingPath JumpSwingPath(const RouteWorld& world, const HeroPose& from, int dir);
// An air slash started now in the middle of a jump or fall (no keys held).
SwingPath AirSwingPath(const RouteWorld& world, const HeroPose& from);

// The path of a jump slash started standing on open level ground, with his
// top-left corner starting at (0, 0): shift it to any place on a floor.
const SwingPath& OpenGroundJumpPath(int dir);

// True when a blade of the slash crosses `box` somewhere on the path, the
// hero facing `facing` and shifted by (dx, dy) from the path's places. A box
// that moves (vx, vy) a frame is followed along.
struct BoxMotion {
    int vx = 0, vy = 0;
};
bool SwingReaches(const SwingPath& path, bool air, int facing, const Rect& box, int dx = 0, int dy = 0,
                  BoxMotion motion = {});
