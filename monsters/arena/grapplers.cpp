// The grappler (kinds 37 and 38): it guards while idle and hops in place,
// dashes at the hero, or sweeps low at his feet and, when the sweep connects,
// pins him on the ground in front of itself, moving the hero's own position.
#include "game/frame/sound_effects.h"
#include "game/hero/combat.h"
#include "game/stage/tile_map.h"
#include "monsters/arena/fighter_steps.h"
#include "monsters/arena/giants.h"
#include "monsters/core/monster_shape.h"
#include "platform.h"

using namespace fighter_steps;

namespace {

enum GrapplerState : int {
    GRAPPLER_HOP = 2,
    GRAPPLER_STANCE = 3,
    GRAPPLER_DASH = 4,
    GRAPPLER_SWEEP = 5,
    GRAPPLER_PIN = 6,
};

constexpr int SWEEP_TABLE[] = {4, 4, 5, 5, 6, 6, 7, 7, 7, 7, 7, 7, ANIM_END};

// The hop and the dash rise and fall on this table, one entry a step, and
// end where they started.
constexpr int HOP_TABLE[FLIGHT_ENTRIES] = {-4, -2, -1, 1, 2, 4};

constexpr int STANCE_FRAME = 4;
constexpr int SWEEP_FRAME = 5;
constexpr int STANCE_FRAMES = 50;
constexpr int DASH_RECOVERY_FRAME = 3;
constexpr int DASH_RECOVERY_STEPS = 10;
constexpr int RELEASE_FRAMES = 5;  // frames without a hit before the pin lets go

// A hero whose centre lies between these, from the grappler's left edge, is
// near enough for the sweep.
constexpr int SWEEP_REACH_LEFT = -56;
constexpr int SWEEP_REACH_RIGHT = 96;

// ---- shapes, facing right: a 24 x 56 grappler ----------------------------------
// The pictures of sheet 0 (idle, hop, stance) are 56 wide and stand centred
// on it; those of sheet 1 (dash, sweep, pin) are 80 wide. A left-facing
// grappler draws them mirrored across its middle.

constexpr MonsterShape GRAPPLER_SHAPE = {24, 56, {0, 0, 24, 56}, {0, 8, 24, 48}, {-16, 0, 56}};
constexpr PicturePlace ATTACK_PICTURE = {-16, -8, 80};
constexpr ShapeBox DASH_BLOW = {0, -8, 64, 64};
constexpr ShapeBox SWEEP_BLOW = {0, 40, 64, 16};  // at the hero's feet
constexpr ShapeBox PIN_BLOW = {0, 50, 64, 8};     // along the ground he is held on

// Before a sweep it looks at the cell 48 pixels beyond its front edge, at its
// top row: a point, with no width of its own.
constexpr int SWEEP_LOOK_AHEAD = 72;

// The pinned hero (PLAYER_WIDTH wide) is held with his left edge this far
// from the grappler's when it faces right, shaken between the two, and his
// top this far below the grappler's.
constexpr int PIN_HOLD_DISTANCE = 30;
constexpr int PIN_SHAKE_DISTANCE = 29;
constexpr int PIN_HOLD_DROP = 24;

// Guarded idle of 4 x P4 frames, then a hop; a chosen attack starts on the
// next frame. Near the hero it sweeps low when the floor ahead is its own
// zone, else (and far from him) it dashes.
void GrapplerIdle(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    FaceHero(m);
    PlaceMonsterPicture(m, GRAPPLER_SHAPE.picture);
    m.guard = 1;
    if (RollRandom(KindParam(m, P3)) == 0) {
        const int hx = HeroCentreX();
        if (m.x + SWEEP_REACH_LEFT < hx && hx < m.x + SWEEP_REACH_RIGHT && RollRandom(3) != 0) {
            const int lookX = AheadX(m, SWEEP_LOOK_AHEAD, 0);
            const int ahead = GetMapCellAtPixel(g_areaMap, MAP_LAYER_ATTRIBUTES, lookX, m.y);
            m.state = ahead == GetMonsterZone(slot) ? GRAPPLER_SWEEP : GRAPPLER_DASH;
        } else {
            m.state = GRAPPLER_DASH;
        }
        m.hasHitPlayer = 0;
        m.animCounter = 0;
    }
    m.sheet = 0;
    m.frame = m.animCounter / (2 * step);
    ++m.animCounter;
    if (m.animCounter / (2 * step) > 1) {
        m.timer = 0;
        m.animCounter = 0;
        m.state = GRAPPLER_HOP;
    }
}

void GrapplerHop(MonsterRecord& m, int step) {
    m.guard = 0;
    const int t = m.timer / step;
    if (m.timer % step == 0 && t <= LAST_FLIGHT_ENTRY) m.y += HOP_TABLE[t];
    m.frame = t >= 3 ? 3 : 2;
    PlaceMonsterBoxes(m, GRAPPLER_SHAPE);
    ++m.timer;
    if (m.timer / step >= FLIGHT_ENTRIES) ReturnToIdle(m);
}

void GrapplerStance(MonsterRecord& m) {
    m.guard = 1;
    m.frame = STANCE_FRAME;
    m.sheet = 0;
    ++m.animCounter;
    if (m.animCounter > STANCE_FRAMES) ReturnToIdle(m);
}

void GrapplerDash(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    m.sheet = 1;
    PlaceMonsterPicture(m, ATTACK_PICTURE);
    if (m.animCounter / (2 * step) == 0) {  // wind-up
        ++m.animCounter;
        m.frame = 0;
        return;
    }
    if (RecoverAfterFlight(m, step, DASH_RECOVERY_FRAME, DASH_RECOVERY_STEPS)) return;
    const int t = m.timer / step;
    m.guard = 0;
    if (m.timer % step == 0) m.y += HOP_TABLE[t];
    MoveFighter(slot, RushPixels(m, step));
    if (t < 2) {
        m.frame = 1;
    } else {
        PlayFighterSound(m, SE_MONSTER_SWING, FIGHTER_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
        m.frame = 2;
        SetBlow(m, KindAttack(m), IMPACT_LIGHT, PUSH_KNOCKBACK);
        SetShapeAttackBox(m, 0, DASH_BLOW);
    }
    PlaceMonsterBoxes(m, GRAPPLER_SHAPE);
    ++m.timer;
    m.notSolid = 1;  // the dashing grappler does not push the hero
}

// The hero, held on the ground in front of the grappler, facing as it does.
void HoldHero(const MonsterRecord& m, int distance) {
    g_player.x = AheadX(m, distance, PLAYER_WIDTH);
    g_player.y = m.y + PIN_HOLD_DROP;
    g_player.facing = m.facing;
}

// Holds while the ground box keeps knocking the hero back; six frames in a
// row without a hit free him.
void GrapplerPin(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    m.hasHitPlayer = 0;
    m.sheet = 1;
    PlaceMonsterPicture(m, ATTACK_PICTURE);
    if (m.timer == 0) {
        const int c = m.animCounter / step;
        if (c == 0) {
            m.frame = 8;
            HoldHero(m, PIN_HOLD_DISTANCE);
        } else if (c == 1) {
            m.frame = 9;
            HoldHero(m, PIN_SHAKE_DISTANCE);
        }
        m.animCounter = (m.animCounter + 1) % (2 * step);
    }
    SetShapeAttackBox(m, 0, PIN_BLOW);
    if (g_player.lastHitBy == slot) {
        m.timer = 0;
        return;
    }
    ++m.timer;
    if (m.timer > RELEASE_FRAMES) ReturnToIdle(m);
}

// A low sweep at the hero's feet; when it knocked him back it becomes a pin.
void GrapplerSweep(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    m.hasHitPlayer = 0;
    m.guard = 0;
    m.sheet = 1;
    PlaceMonsterPicture(m, ATTACK_PICTURE);
    m.frame = TableEntry(m, SWEEP_TABLE, step);
    if (m.frame == SWEEP_FRAME) {
        SetBlow(m, KindAttack(m) / 10, IMPACT_PIN, step / 2);
        SetShapeAttackBox(m, 0, SWEEP_BLOW);
    }
    PlaceMonsterBoxes(m, GRAPPLER_SHAPE);
    if (g_player.lastHitBy == slot) {
        m.animCounter = 0;
        m.timer = 0;
        m.state = GRAPPLER_PIN;
        GrapplerPin(slot, step);
        return;
    }
    PlayTable(m, SWEEP_TABLE, step);
}

}  // namespace

void UpdateGrappler(int slot) {
    MonsterRecord& m = g_monsters[slot];
    OpenMonsterFrame(m, GRAPPLER_SHAPE);
    // Only an idle or sleeping grappler watches the zones; its moves run on.
    if ((m.state == FIGHTER_ASLEEP || m.state == FIGHTER_IDLE) && SleepOutsideHeroZone(slot)) return;
    if (m.guard > 1) {  // a deflected blow: back into the guard stance
        m.state = GRAPPLER_STANCE;
        m.frame = STANCE_FRAME;
        m.animCounter = 0;
        m.sheet = 0;
        return;
    }
    const int step = StepParam(m);
    switch (m.state) {
        case FIGHTER_IDLE:
            GrapplerIdle(slot, step);
            break;
        case GRAPPLER_HOP:
            GrapplerHop(m, step);
            break;
        case GRAPPLER_STANCE:
            GrapplerStance(m);
            break;
        case GRAPPLER_DASH:
            GrapplerDash(slot, step);
            break;
        case GRAPPLER_SWEEP:
            GrapplerSweep(slot, step);
            break;
        case GRAPPLER_PIN:
            GrapplerPin(slot, step);
            break;
        default:
            break;
    }
}
