// The slashes' blades as the hero's moves place them (written for the hero
// facing right and mirrored about his 24-pixel body for the left), the
// strikes, and the paths along which their blades are swung.
#include "sword_reach.h"

#include <map>

#include "game/hero/items.h"
#include "game/hero/player.h"

namespace {

// Entry by entry: the slash's table, then the blades of entries 1 to 5
// (0 is the wind-up, 6 and 7 the blade at rest).
constexpr int SLASH_TABLE[] = {0, 1, 2, 3, 4, 5, 6, 6, 7, 7, 7, 7};
constexpr int SLASH_TABLE_LENGTH = sizeof SLASH_TABLE / sizeof SLASH_TABLE[0];
constexpr int LAST_BLADE_ENTRY = 5;
// Rise frames at which a strike doubles its jump.
constexpr int DOUBLE_JUMP_FRAMES[] = {4, 8, 12};

struct Blades {
    ShapeBox first, second;  // as they stand when the hero faces right; w 0 = none
};
constexpr Blades ARC_BEHIND = {{-8, -16, 16, 16}, {}};
constexpr Blades ARC_OVER = {{8, -24, 16, 24}, {}};
constexpr Blades ARC_FORWARD = {{24, -16, 24, 16}, {20, -24, 16, 32}};
constexpr Blades THRUST = {{16, 4, 40, 12}, {}};
constexpr Blades STANDING_BLADES[LAST_BLADE_ENTRY + 1] = {
    {}, ARC_BEHIND, ARC_OVER, ARC_FORWARD, THRUST, {{24, 16, 24, 16}, {}},
};
constexpr Blades AIR_BLADES[LAST_BLADE_ENTRY + 1] = {
    {}, ARC_BEHIND, ARC_OVER, ARC_FORWARD, THRUST, {{32, 24, 16, 16}, {16, 16, 16, 16}},
};

Rect Place(const ShapeBox& blade, int x, int y, int facing) { return PlaceShapeBox(blade, x, y, PLAYER_WIDTH, facing); }

bool Crosses(const Rect& a, const Rect& b) {
    return a.w > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

int SlashFrames() { return SLASH_TABLE_LENGTH * SlashStepFrames(); }

int DirKey(int dir) { return dir < 0 ? ROUTE_LEFT : (dir > 0 ? ROUTE_RIGHT : 0); }

bool Landed(const HeroPose& p) { return p.ground == GROUND_LANDING || p.ground == GROUND_STANDING; }

std::vector<Strike> MakeStrikes(bool doubleJump) {
    std::vector<Strike> v;
    v.push_back(Strike{{0}, 0, false, 0});
    v.push_back(Strike{{ROUTE_LEFT}, 0, false, -1});
    v.push_back(Strike{{ROUTE_RIGHT}, 0, false, 1});
    for (int dir = -1; dir <= 1; ++dir) v.push_back(Strike{{ROUTE_UP | DirKey(dir)}, 0, true, dir});
    if (!doubleJump) return v;
    for (int at : DOUBLE_JUMP_FRAMES) {
        for (int dir = -1; dir <= 1; ++dir) {
            Strike s{{ROUTE_UP | DirKey(dir)}, at, true, dir};
            for (int f = 1; f < at; ++f) s.keys.push_back(DirKey(dir));
            s.keys.push_back(ROUTE_UP | DirKey(dir));
            s.keys.push_back(DirKey(dir));
            v.push_back(s);
        }
    }
    return v;
}

}  // namespace

int SlashStepFrames() {
    if (OwnsItem(EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_SPECIAL))) return 4;
    if (OwnsItem(EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_2))) return 2;
    return 3;
}

const std::vector<Strike>& StandingStrikes(bool doubleJump) {
    static const std::vector<Strike> single = MakeStrikes(false);
    static const std::vector<Strike> doubled = MakeStrikes(true);
    return doubleJump ? doubled : single;
}

SwingPath StrikePath(const RouteWorld& world, const HeroPose& from, const Strike& strike) {
    SwingPath path;
    path.air = strike.air;
    path.startFrame = strike.slashFrame;
    HeroPose p = from;
    const int last = strike.keys.empty() ? 0 : strike.keys.back();
    int frame = 0;
    for (; frame <= strike.slashFrame; ++frame) {
        StepHeroPose(world, p, frame < (int)strike.keys.size() ? strike.keys[frame] : last);
    }
    path.facing = p.facing;
    if (strike.air ? (p.ground != GROUND_JUMPING && p.ground != GROUND_DOUBLE_JUMP) : p.ground != GROUND_STANDING) {
        return path;  // a ladder caught him, a wall stopped the turn into a fall, or no jump
    }
    if (!strike.air) {
        path.poses.assign(SlashFrames(), p);
        return path;
    }
    // The move's frame m places its blades before the movement of the
    // frame after: at the pose of m frames after the one that started it.
    // Landing ends the blade (the crouch clears it in the same frame).
    path.poses.push_back(p);
    const int frames = SlashFrames();
    for (int m = 1; m < frames; ++m, ++frame) {
        StepHeroPose(world, p, frame < (int)strike.keys.size() ? strike.keys[frame] : last);
        if (Landed(p)) {
            path.poses.pop_back();
            break;
        }
        path.poses.push_back(p);
    }
    return path;
}

SwingPath AirSwingPath(const RouteWorld& world, const HeroPose& from) {
    SwingPath path;
    path.air = true;
    path.facing = from.facing;
    HeroPose p = from;
    StepHeroPose(world, p, 0);
    if (Landed(p) || p.ground == GROUND_LADDER) return path;
    path.poses.push_back(p);
    const int frames = SlashFrames();
    for (int m = 1; m < frames; ++m) {
        StepHeroPose(world, p, 0);
        if (Landed(p)) {
            path.poses.pop_back();
            break;
        }
        path.poses.push_back(p);
    }
    return path;
}

const SwingPath& OpenGroundPath(const Strike& strike, int facing) {
    // By the strike's first keys and the facing, for the gauntlets of the
    // moment (they set the slash's pace).
    static std::map<std::vector<int>, SwingPath> paths;
    std::vector<int> key = strike.keys;
    key.push_back(strike.slashFrame);
    key.push_back(facing);
    key.push_back(SlashStepFrames());
    auto it = paths.find(key);
    if (it != paths.end()) return it->second;
    // A floor of walls with room above it, far from every edge.
    constexpr int COLS = 80, ROWS = 40, FLOOR_ROW = 30;
    RouteWorld open;
    open.width = COLS;
    open.height = ROWS;
    open.doubleJump = true;
    open.cells.assign((size_t)COLS * ROWS, 0);
    for (int c = 0; c < COLS; ++c) open.cells[(size_t)FLOOR_ROW * COLS + c] = CELL_WALL;
    HeroPose start;
    start.x = COLS * 4;
    start.y = FLOOR_ROW * 8 - PLAYER_HEIGHT;
    start.ground = GROUND_STANDING;
    start.facing = facing;
    SwingPath path = StrikePath(open, start, strike);
    for (HeroPose& p : path.poses) {
        p.x -= start.x;
        p.y -= start.y;
    }
    return paths.emplace(key, path).first->second;
}

bool SwingReaches(const SwingPath& path, const Rect& box, int dx, int dy, BoxMotion motion) {
    const int step = SlashStepFrames();
    const Blades* blades = path.air ? AIR_BLADES : STANDING_BLADES;
    for (size_t m = 0; m < path.poses.size(); ++m) {
        const size_t at = m / step;
        const int entry = at < (size_t)SLASH_TABLE_LENGTH ? SLASH_TABLE[at] : 0;
        if (entry < 1 || entry > LAST_BLADE_ENTRY) continue;
        const int x = path.poses[m].x + dx, y = path.poses[m].y + dy;
        // The blade of move frame m is tested after the foe's step of that
        // frame, which comes that many frames after the strike's start.
        const int ahead = path.startFrame + (int)m + 1;
        const Rect moved{box.x + motion.vx * ahead, box.y + motion.vy * ahead, box.w, box.h};
        if (Crosses(Place(blades[entry].first, x, y, path.facing), moved)) return true;
        if (Crosses(Place(blades[entry].second, x, y, path.facing), moved)) return true;
    }
    return false;
}
