// The slashes' blades as the hero's moves place them (written for the hero
// facing right and mirrored about his 24-pixel body for the left), and the
// paths along which they are swung.
#include "sword_reach.h"

#include "game/hero/items.h"
#include "game/hero/player.h"

namespace {

// Entry by entry: the slash's table, then the blades of entries 1 to 5
// (0 is the wind-up, 6 and 7 the blade at rest).
constexpr int SLASH_TABLE[] = {0, 1, 2, 3, 4, 5, 6, 6, 7, 7, 7, 7};
constexpr int SLASH_TABLE_LENGTH = sizeof SLASH_TABLE / sizeof SLASH_TABLE[0];
constexpr int LAST_BLADE_ENTRY = 5;

struct Blades {
    Rect first, second;  // relative to the hero's top-left, facing right; w 0 = none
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

Rect Place(const Rect& blade, int x, int y, int facing) {
    const int bx = facing == FACING_RIGHT ? blade.x : PLAYER_WIDTH - blade.x - blade.w;
    return Rect{x + bx, y + blade.y, blade.w, blade.h};
}

bool Crosses(const Rect& a, const Rect& b) {
    return a.w > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

int SlashFrames() { return SLASH_TABLE_LENGTH * SlashStepFrames(); }

// Flies the hero on from `p` with no keys until the slash is over or he
// lands (the landing crouch takes the blade away).
void FlyOn(const RouteWorld& world, HeroPose p, SwingPath& path) {
    path.push_back(p);
    const int frames = SlashFrames();
    for (int m = 1; m < frames; ++m) {
        StepHeroPose(world, p, 0);
        if (p.ground == GROUND_LANDING || p.ground == GROUND_STANDING) {
            path.pop_back();  // the frame before the landing places no blade that counts
            return;
        }
        path.push_back(p);
    }
}

}  // namespace

int SlashStepFrames() {
    if (OwnsItem(EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_SPECIAL))) return 4;
    if (OwnsItem(EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_2))) return 2;
    return 3;
}

SwingPath StandingSwingPath(const HeroPose& from) { return SwingPath(SlashFrames(), from); }

SwingPath JumpSwingPath(const RouteWorld& world, const HeroPose& from, int dir) {
    HeroPose p = from;
    StepHeroPose(world, p, ROUTE_UP | (dir < 0 ? ROUTE_LEFT : dir > 0 ? ROUTE_RIGHT : 0));
    SwingPath path;
    if (p.ground != GROUND_JUMPING) return path;  // a ladder caught him, or no jump
    FlyOn(world, p, path);
    return path;
}

SwingPath AirSwingPath(const RouteWorld& world, const HeroPose& from) {
    HeroPose p = from;
    StepHeroPose(world, p, 0);
    SwingPath path;
    if (p.ground == GROUND_LANDING || p.ground == GROUND_STANDING || p.ground == GROUND_LADDER) return path;
    FlyOn(world, p, path);
    return path;
}

const SwingPath& OpenGroundJumpPath(int dir) {
    static SwingPath paths[3];
    static int stepFrames[3] = {0, 0, 0};
    const int i = dir < 0 ? 0 : dir > 0 ? 2 : 1;
    if (stepFrames[i] != SlashStepFrames()) {
        // A floor of walls with room above it, far from every edge.
        constexpr int COLS = 80, ROWS = 40, FLOOR_ROW = 30;
        RouteWorld open;
        open.width = COLS;
        open.height = ROWS;
        open.cells.assign((size_t)COLS * ROWS, 0);
        for (int c = 0; c < COLS; ++c) open.cells[(size_t)FLOOR_ROW * COLS + c] = RouteWorld::WALL;
        HeroPose start;
        start.x = COLS * 4;
        start.y = FLOOR_ROW * 8 - PLAYER_HEIGHT;
        start.ground = GROUND_STANDING;
        paths[i] = JumpSwingPath(open, start, dir);
        for (HeroPose& p : paths[i]) {
            p.x -= start.x;
            p.y -= start.y;
        }
        stepFrames[i] = SlashStepFrames();
    }
    return paths[i];
}

bool SwingReaches(const SwingPath& path, bool air, int facing, const Rect& box, int dx, int dy, BoxMotion motion) {
    const int step = SlashStepFrames();
    const Blades* blades = air ? AIR_BLADES : STANDING_BLADES;
    for (size_t m = 0; m < path.size(); ++m) {
        const size_t at = m / step;
        const int entry = at < (size_t)SLASH_TABLE_LENGTH ? SLASH_TABLE[at] : 0;
        if (entry < 1 || entry > LAST_BLADE_ENTRY) continue;
        const int x = path[m].x + dx, y = path[m].y + dy;
        // The blade of move frame m is tested after the foe's step of that frame.
        const int ahead = (int)m + 1;
        const Rect moved{box.x + motion.vx * ahead, box.y + motion.vy * ahead, box.w, box.h};
        if (Crosses(Place(blades[entry].first, x, y, facing), moved)) return true;
        if (Crosses(Place(blades[entry].second, x, y, facing), moved)) return true;
    }
    return false;
}
