// The hero's movement modelled frame by frame. Each step follows the
// movement's order of work for a hero with no sword move, guard or
// knockback: the landing crouch, a crouch, the ladder, the rise, walking,
// the up key (a ladder to catch or a jump), walking off a ledge and gravity,
// and the wrap around the map's edges.
#include "hero_model.h"

#include <algorithm>
#include <cstdlib>

#include "game/geometry.h"
#include "game/hero/hero_motion.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "game/stage/tile_map.h"

namespace {

constexpr int CELL = MAP_CHIP_SIZE;
constexpr int HERO_W = PLAYER_WIDTH;
constexpr int HERO_H = PLAYER_HEIGHT;
constexpr int WALK_SPEED = PLAYER_WALK_SPEED;
constexpr int SIDE_Y = PLAYER_SIDE_PROBE_Y;
constexpr int DIV = PLAYER_RISE_DIVISOR;
constexpr int JUMP_SIDE = PLAYER_JUMP_SIDE_SPEED;
constexpr int LADDER_ANIM_PERIOD = 16;
constexpr int WALK_ANIM_PERIOD = 32;

// Wraps a pixel coordinate into 0..size-1, so with size 320 a value of -3 gives -3 % 320 = -3 and
// then 317. A size of zero or less returns v unchanged, which keeps an empty map from dividing by
// zero.
int Wrap(int v, int size) {
    if (size <= 0) return v;
    v %= size;
    return v < 0 ? v + size : v;
}

// Steps the pose in place. keys holds this frame's RouteKey bits and p.keys the previous frame's,
// so Pressed is true only on the first frame a key goes down.
struct Model {
    const RouteWorld& w;
    HeroPose& p;
    int keys;

    bool Held(int k) const { return (keys & k) != 0; }
    bool Pressed(int k) const { return (keys & k) != 0 && (p.keys & k) == 0; }
    // Probes the row timer/DIV pixels below the feet, at both bottom corners.
    bool FloorProbeSolid() const {
        const int py = p.y + HERO_H + p.timer / DIV;
        return w.Wall(p.x, py) || w.Wall(p.x + HERO_W - 1, py);
    }
    // Rounds x down to a cell edge, so with 8-pixel cells x 13 becomes 8. SnapRight would make it
    // 16. An aligned x is left alone.
    void SnapLeft() {
        if (p.x % CELL != 0) p.x = CELL * (p.x / CELL);
    }
    void SnapRight() {
        if (p.x % CELL != 0) p.x = CELL * (p.x / CELL + 1);
    }
    void SnapDown() {
        if (p.y % CELL != 0) p.y = CELL * (p.y / CELL + 1);
    }
    // A step sideways tests the column `reach` pixels beyond his leading
    // edge at his head and feet; blocked, he snaps to the cell edge.
    bool SideOpen(int dir, int reach) const {
        const int px = dir > 0 ? p.x + HERO_W - 1 + reach : p.x - reach;
        return !w.Wall(px, p.y + SIDE_Y) && !w.Wall(px, p.y + HERO_H - 1);
    }
    void SnapToward(int dir) {
        if (dir > 0) {
            SnapRight();
        } else {
            SnapLeft();
        }
    }
    bool LadderInRow(int py) const {
        for (int dx : PLAYER_LADDER_COLUMNS_X) {
            if (w.Ladder(p.x + dx, py)) return true;
        }
        return false;
    }
    // Right is checked second, so with both keys held the hero aims and faces right.
    void AimByKeys() {
        p.airVelocityX = 0;
        if (Held(ROUTE_LEFT)) {
            p.airVelocityX = -JUMP_SIDE;
            p.facing = FACING_LEFT;
        }
        if (Held(ROUTE_RIGHT)) {
            p.airVelocityX = JUMP_SIDE;
            p.facing = FACING_RIGHT;
        }
    }

    // Aligning x to the cell first makes the three-column head probe below line up with the
    // ladder. Losing the ladder under the hold point sets falling, but the rest of the frame still
    // runs, so up, down or a sideways jump can still act this frame.
    void Ladder() {
        SnapLeft();
        if (!LadderInRow(p.y + PLAYER_LADDER_HOLD_Y)) {
            p.timer = 0;
            p.ground = GROUND_FALLING;
        }
        if (Held(ROUTE_UP)) {
            const int above = p.y - PLAYER_CLIMB_HEAD_PROBE;
            if (!w.Wall(p.x, above) && !w.Wall(p.x + CELL, above) && !w.Wall(p.x + 2 * CELL, above)) {
                p.y -= PLAYER_CLIMB_SPEED;
            } else {
                // Blocked overhead, y is rounded up to the top of its cell rather than moved.
                p.y = CELL * (p.y / CELL);
            }
            // The climbing animation advances whenever up is held, even when the head is blocked.
            p.timer = (p.timer + 1) % LADDER_ANIM_PERIOD;
        }
        if (Held(ROUTE_DOWN)) {
            const int below = p.y + HERO_H + 1;
            if (w.Wall(p.x, below) || w.Wall(p.x + CELL, below)) {
                SnapDown();
            } else if (LadderInRow(p.y + PLAYER_LADDER_STEP_DOWN_Y)) {
                p.y += PLAYER_CLIMB_SPEED;
                p.timer = (p.timer + 1) % LADDER_ANIM_PERIOD;
            } else {
                p.timer = 0;
                p.ground = GROUND_FALLING;
            }
        }
        // A sideways jump needs a fresh press. If both are pressed in the same frame, the right
        // jump overrides the left.
        if (Pressed(ROUTE_LEFT)) LadderJump(FACING_LEFT);
        if (Pressed(ROUTE_RIGHT)) LadderJump(FACING_RIGHT);
    }
    void LadderJump(int facing) {
        p.airVelocityX = FacingSign(facing) * JUMP_SIDE;
        p.facing = facing;
        p.ground = GROUND_JUMPING;
        p.timer = PLAYER_LADDER_JUMP_RISE;
        // The latch stops UpKey from grabbing or jumping until a falling frame clears it.
        p.jumpLatch = 1;
    }

    // True when the frame ends here.
    bool Rise() {
        // The head probe already subtracts this frame's rise. A ceiling hit zeroes the timer, so
        // the decrement and rise below do nothing and the timer < 1 test ends the frame as a fall.
        const int head = p.y - p.timer / DIV + PLAYER_HEAD_PROBE_Y;
        if (w.Wall(p.x, head) || w.Wall(p.x + PLAYER_HEAD_PROBE_MIDDLE_X, head) || w.Wall(p.x + HERO_W - 1, head)) {
            p.airVelocityX = 0;
            p.timer = 0;
            p.ground = GROUND_FALLING;
        }
        if (p.airVelocityX != 0) {
            const int dir = p.airVelocityX > 0 ? 1 : -1;
            if (SideOpen(dir, PLAYER_RISE_SIDE_PROBE)) {
                p.x += p.airVelocityX;
            } else {
                SnapToward(dir);
            }
        }
        // The timer drops before the move, so a timer of 10 rises (10-1)/DIV pixels.
        p.timer = std::max(p.timer - 1, 0);
        p.y -= p.timer / DIV;
        // Requiring GROUND_JUMPING allows only one double jump, and none after a ceiling hit has
        // set falling.
        if (w.doubleJump && Pressed(ROUTE_UP) && p.ground == GROUND_JUMPING) {
            AimByKeys();
            p.ground = GROUND_DOUBLE_JUMP;
            p.timer = PLAYER_DOUBLE_JUMP_RISE;
        }
        if (p.timer < 1) {
            p.timer = 0;
            p.ground = GROUND_FALLING;
            return true;
        }
        return false;
    }

    // With both keys held the left step and then the right step both run, and the hero ends facing
    // right.
    void WalkStep(int dir) {
        p.facing = dir > 0 ? FACING_RIGHT : FACING_LEFT;
        p.airVelocityX = 0;
        p.timer = (p.timer + 1) % WALK_ANIM_PERIOD;
        if (SideOpen(dir, WALK_SPEED)) {
            p.x += dir * WALK_SPEED;
        } else {
            SnapToward(dir);
        }
    }

    // True when the frame goes on to the wrap.
    bool UpKey() {
        // UpKey returns true whenever it changes the state. Frame then skips Falling and goes
        // straight to the wrap.
        if (!Held(ROUTE_UP) || p.ground == GROUND_LADDER || p.jumpLatch != 0) return false;
        const int* reach = p.facing == FACING_LEFT ? PLAYER_LADDER_REACH_LEFT_X : PLAYER_LADDER_REACH_RIGHT_X;
        if (w.Ladder(p.x + reach[0], p.y) || w.Ladder(p.x + reach[1], p.y)) {
            p.airVelocityX = 0;
            p.ground = GROUND_LADDER;
            p.timer = 0;
            SnapLeft();
            return true;
        }
        // A new jump starts only from standing or dashing. A rising hero can still catch a ladder
        // above, but cannot start another jump here.
        if (p.ground != GROUND_STANDING && p.ground != GROUND_DASH) return false;
        AimByKeys();
        p.ground = GROUND_JUMPING;
        p.timer = PLAYER_JUMP_RISE;
        return true;
    }

    // True when the frame ends here (the landing).
    bool Falling() {
        // Standing on solid ground under either bottom corner ends here. Walking off a ledge
        // starts the fall counter at 0, and jumping, landing or ladder states are left to their
        // own code.
        if (p.ground == GROUND_STANDING || p.ground == GROUND_DASH) {
            if (w.Wall(p.x, p.y + HERO_H) || w.Wall(p.x + HERO_W - 1, p.y + HERO_H)) return false;
            p.timer = 0;
        } else if (p.ground != GROUND_FALLING) {
            return false;
        }
        ++p.timer;
        p.jumpLatch = 0;
        if (FloorProbeSolid()) {
            // The crouch length set here is counted down at the top of Frame. Returning true skips
            // the wrap on the landing frame.
            p.timer = PLAYER_LANDING_FRAMES;
            p.ground = GROUND_LANDING;
            SnapDown();
            p.airVelocityX = 0;
            return true;
        }
        p.timer = std::min(p.timer, PLAYER_FALL_COUNTER_MAX);
        p.y += PLAYER_FALL_FIRST_PIXELS + p.timer / DIV;
        if (p.airVelocityX != 0) {
            const int dir = p.airVelocityX > 0 ? 1 : -1;
            if (SideOpen(dir, std::abs(p.airVelocityX))) {
                p.x += p.airVelocityX;
            } else {
                SnapToward(dir);
                // Blocked sideways, the hero keeps a 1-pixel push toward the wall. Because the
                // velocity is not zero, the facing keys below do not turn him.
                p.airVelocityX = dir;
            }
        }
        p.ground = GROUND_FALLING;
        if (p.airVelocityX == 0) {
            if (Held(ROUTE_LEFT)) p.facing = FACING_LEFT;
            if (Held(ROUTE_RIGHT)) p.facing = FACING_RIGHT;
        }
        return false;
    }

    void Frame() {
        // The landing crouch takes the whole frame, and keys are ignored until it ends.
        if (p.ground == GROUND_LANDING && p.timer > 0) {
            --p.timer;
            if (p.timer < 1) {
                p.timer = 0;
                p.ground = GROUND_STANDING;
            }
            return;
        }
        // Holding down on solid floor is a crouch: only the facing changes. Without solid floor
        // the frame goes on as a normal walk and fall.
        if (Held(ROUTE_DOWN) && p.ground == GROUND_STANDING) {
            if (FloorProbeSolid()) {
                if (Held(ROUTE_LEFT)) p.facing = FACING_LEFT;
                if (Held(ROUTE_RIGHT)) p.facing = FACING_RIGHT;
                return;
            }
        } else if (p.ground == GROUND_LADDER) {
            Ladder();
            return;
        } else if (p.ground == GROUND_JUMPING || p.ground == GROUND_DOUBLE_JUMP) {
            if (Rise()) return;
        }
        // Jumping states cannot walk. Their sideways motion comes from airVelocityX in Rise.
        const bool canWalk = p.ground == GROUND_STANDING || p.ground == GROUND_DASH || p.ground == GROUND_AIR_DASH;
        bool stepped = false;
        if (Held(ROUTE_LEFT) && canWalk) {
            WalkStep(-1);
            stepped = true;
        }
        if (Held(ROUTE_RIGHT) && canWalk) {
            WalkStep(1);
            stepped = true;
        }
        if (!stepped) {
            // A dash with no step this frame drops back to standing, or to falling in the air.
            if (p.ground == GROUND_DASH) p.ground = GROUND_STANDING;
            if (p.ground == GROUND_AIR_DASH) p.ground = GROUND_FALLING;
        }
        // Short-circuit order matters here: when UpKey takes the frame, Falling is not run.
        if (!UpKey() && Falling()) return;
        p.x = Wrap(p.x, w.width * CELL);
        p.y = Wrap(p.y, w.height * CELL);
    }
};

}  // namespace

// An empty map reads as 0. Coordinates wrap, so px -1 reads the last column, and cells are stored
// row by row.
int RouteWorld::At(int px, int py) const {
    if (width <= 0 || height <= 0) return 0;
    const int col = Wrap(px, width * CELL) / CELL;
    const int row = Wrap(py, height * CELL) / CELL;
    return cells[(size_t)row * width + col];
}

RouteWorld RouteWorld::FromArea() {
    RouteWorld w;
    w.width = g_areaMap.width;
    w.height = g_areaMap.height;
    w.cells.assign((size_t)w.width * w.height, 0);
    for (int r = 0; r < w.height; ++r) {
        for (int c = 0; c < w.width; ++c) {
            const int v = GetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, c, r);
            // Attribute codes other than wall and ladder are all stored as open.
            w.cells[(size_t)r * w.width + c] = v == CELL_WALL || v == CELL_LADDER ? v : CELL_OPEN;
        }
    }
    // Either of two boot items gives the double jump.
    w.doubleJump =
        OwnsItem(EquipSlot(EQUIP_BOOTS, EQUIP_TIER_2)) || OwnsItem(EquipSlot(EQUIP_BOOTS, EQUIP_TIER_SPECIAL));
    return w;
}

HeroPose CurrentHeroPose(int keysHeldLastFrame) {
    HeroPose p;
    p.x = g_player.x;
    p.y = g_player.y;
    p.ground = g_player.groundState;
    p.timer = g_player.stateTimer;
    p.airVelocityX = g_player.airVelocityX;
    p.facing = g_player.facing;
    p.jumpLatch = g_jumpLatch;
    // The game record has no RouteKey bits, so the caller supplies last frame's keys for Pressed.
    p.keys = keysHeldLastFrame;
    return p;
}

void StepHeroPose(const RouteWorld& world, HeroPose& pose, int keys) {
    Model{world, pose, keys}.Frame();
    // Storing this frame's keys here lets the next step detect fresh presses.
    pose.keys = keys;
}

// A landing crouch is not resting, so a route waits it out before the next pattern.
bool IsRestingPose(const HeroPose& pose) { return pose.ground == GROUND_STANDING || pose.ground == GROUND_LADDER; }
