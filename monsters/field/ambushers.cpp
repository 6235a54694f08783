// Hoppers, ceiling droppers, ledge stabbers and teleporting casters: the
// small field monsters that wait for the hero on their ledge, ceiling or in
// thin air. Each step first writes the record's size and boxes for the frame,
// then holds still while the monster waits hidden in its zone, then runs its
// state.
#include "monsters/field/ambushers.h"

#include <climits>
#include <cstdint>

#include "game/frame/scene.h"
#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/geometry.h"
#include "game/hero/combat.h"
#include "game/hero/player.h"
#include "game/stage/effects.h"
#include "game/stage/tile_map.h"
#include "monsters/core/monster_shape.h"
#include "monsters/core/monster_steps.h"
#include "monsters/field/field_steps.h"
#include "monsters/monsters.h"
#include "platform.h"

using namespace field_steps;

namespace {

// ---- shapes, facing right ---------------------------------------------------------
// Every picture is drawn at the record's top-left; only the stabber's lunge
// moves it.

// Hopper: 16 x 16, only its lower half solid and open to the sword while it
// stands or walks; all of it in the air, where it bites with its top-left
// corner whichever way it hops.
constexpr ShapeBox HOPPER_LOWER_HALF = {0, 8, 16, 8};
constexpr ShapeBox HOPPER_WHOLE = {0, 0, 16, 16};
constexpr MonsterShape HOPPER_SHAPE = {16, 16, HOPPER_LOWER_HALF, HOPPER_LOWER_HALF, {0, 0, 16}};
constexpr MonsterShape HOPPER_HOP_SHAPE = {16, 16, HOPPER_WHOLE, HOPPER_WHOLE, {0, 0, 16}};
constexpr ShapeBox HOPPER_HOP_BITE = {0, 0, 8, 8};  // not mirrored
// The flame hopper's pillar (24 x 40) rises just ahead of it.
constexpr ShapeBox HOPPER_PILLAR_SPOT = {16, -24, 24, 40};

// Ceiling dropper: 16 x 16; its top half at the start of each frame, its
// whole body while it moves, a small hurt box at its middle while it hangs.
constexpr ShapeBox DROPPER_TOP_HALF = {0, 0, 16, 8};
constexpr ShapeBox DROPPER_WHOLE = {0, 0, 16, 16};
constexpr ShapeBox DROPPER_HANGING_HURT = {4, 0, 8, 8};
constexpr MonsterShape DROPPER_SHAPE = {16, 16, DROPPER_TOP_HALF, DROPPER_TOP_HALF, {0, 0, 16}};
constexpr MonsterShape DROPPER_HANGING_SHAPE = {16, 16, DROPPER_WHOLE, DROPPER_HANGING_HURT, {0, 0, 16}};
constexpr MonsterShape DROPPER_MOVING_SHAPE = {16, 16, DROPPER_WHOLE, DROPPER_WHOLE, {0, 0, 16}};

// Ledge stabber: 24 x 32 with a 12-wide body in the middle. It stabs low at
// a hero whose centre stands strictly within the 12 pixels in front of its
// body, and its picture lunges 10 pixels forward as it does.
constexpr ShapeBox STABBER_BODY = {6, 0, 12, 32};
constexpr MonsterShape STABBER_SHAPE = {24, 32, STABBER_BODY, STABBER_BODY, {0, 0, 24}};
constexpr PicturePlace STABBER_LUNGE_PICTURE = {10, 0, 24};
constexpr ShapeBox STABBER_STAB = {16, 24, 8, 8};
constexpr ShapeSpan STABBER_FRONT = {16, 12};

// Teleporting caster: 48 x 40; its shot (16 x 16) leaves its front hand.
constexpr ShapeBox CASTER_BODY = {16, 8, 16, 32};
constexpr ShapeBox CASTER_HURT = {8, 8, 32, 32};
constexpr MonsterShape CASTER_SHAPE = {48, 40, CASTER_BODY, CASTER_HURT, {0, 0, 48}};
constexpr ShapeBox CASTER_SHOT_SPOT = {32, 8, 16, 16};

// The rules give these the same for both facings.
static_assert(IsCentredOn(HOPPER_LOWER_HALF, 16) && IsCentredOn(HOPPER_WHOLE, 16));
static_assert(IsCentredOn(DROPPER_TOP_HALF, 16) && IsCentredOn(DROPPER_WHOLE, 16) &&
              IsCentredOn(DROPPER_HANGING_HURT, 16));
static_assert(IsCentredOn(STABBER_BODY, 24) && IsCentredOn(STABBER_SHAPE.picture, 24));
static_assert(IsCentredOn(CASTER_BODY, 48) && IsCentredOn(CASTER_HURT, 48));

// ---- shared ---------------------------------------------------------------------

// 2n for a chance of "1 in 2n + 1", kept inside an int for any table value.
int Doubled(int n) {
    const int64_t d = static_cast<int64_t>(n) * 2;
    if (d > INT_MAX) return INT_MAX;
    if (d < INT_MIN) return INT_MIN;
    return static_cast<int>(d);
}

// ---- hopper ---------------------------------------------------------------------

constexpr int HOPPER_IDLE = 0;
constexpr int HOPPER_WALK = 1;
constexpr int HOPPER_HOP = 2;
constexpr int HOPPER_FALL_SPEED = 4;
constexpr int HOPPER_FLOOR_PROBE = 4;
constexpr int HOPPER_KNOCKBACK = 20;
constexpr int HOPPER_WALK_FRAMES = 50;  // a walk ends once its timer passes this
constexpr int HOPPER_HOP_REACH = 80;
constexpr int HOPPER_HOP_RISE_END = 17;
constexpr int HOPPER_HOP_AIR_START = 7;
constexpr int HOPPER_HOP_AIR_END = 28;
constexpr int HOPPER_HOP_LANDING_END = 34;
constexpr int HOPPER_HOP_CLIMB = 2;
constexpr int HOPPER_CROUCH_FRAME = 5;
constexpr int HOPPER_LANDING_FRAME = 8;
constexpr int HOPPER_IDLE_TABLE[] = {0, 2, 0, 4, ANIM_END};
constexpr int HOPPER_WALK_TABLE[] = {1, 2, 3, 4, ANIM_END};
constexpr int HOPPER_HOP_TABLE[] = {6, 7, ANIM_END};
constexpr int HOPPER_WALK_STEP = 2;
constexpr int HOPPER_HOP_STEP = 2;

bool PushesOnHit(int kind) { return kind == MONSTER_HORNED_HOPPER || kind == MONSTER_FLAME_HOPPER; }

void EndHop(MonsterRecord& m) {
    ClearAttackBoxes(m);
    m.state = HOPPER_IDLE;
    m.timer = 0;
}

// A walk: hop at a near hero, else creep along the ledge without leaving it.
void StepHopperWalk(int slot, int dy, int& dx) {
    MonsterRecord& m = g_monsters[slot];
    if (m.kind == MONSTER_FLAME_HOPPER && Chance(Doubled(KindParam(m, P4)))) {
        SpawnChildAt(m, MONSTER_FLAME_PILLAR, HOPPER_PILLAR_SPOT);
    }
    const int gap = HeroCentreX() - CentreX(m);
    if (gap > -HOPPER_HOP_REACH && gap < HOPPER_HOP_REACH && Chance(KindParam(m, P4))) {
        PlaySoundEffect(SE_HOP, FIELD_SOUND_VOLUME, SE_MODE_OVERLAP, CentreX(m), CentreY(m));
        m.state = HOPPER_HOP;
        m.hasHitPlayer = 0;
        m.facing = FacingTowardHero(m);
        m.animCounter = 0;
        m.timer = 0;
        return;
    }
    const int period = StepLength(KindParam(m, P5)) / 2 + 1;
    const int step = m.timer % period == 0 ? KindParam(m, P6) * FacingSign(m) : 0;
    // Only onto floor: the cell under its feet below its centre after the step.
    if (IsAreaWallAtPixel(m.x + m.width / 2 + step, m.y + m.height + dy)) dx = step;
    m.frame = StepAnimation(HOPPER_WALK_TABLE, HOPPER_WALK_STEP, m.animCounter, TABLE_LOOPS).frame;
    ++m.timer;
    if (m.timer > HOPPER_WALK_FRAMES) {
        m.timer = 0;
        m.state = HOPPER_IDLE;
    }
}

// The hop, timed by `timer`: crouch, 11 frames up and 11 down, landing.
void StepHopperHop(MonsterRecord& m, int& dx, int& dy) {
    m.notSolid = 1;
    ClearAttackBoxes(m);
    if (m.timer == 0) m.frame = HOPPER_CROUCH_FRAME;
    bool ends = false;
    if (m.timer < HOPPER_HOP_AIR_START) {
        // crouching
    } else if (m.timer <= HOPPER_HOP_AIR_END) {
        dx = (KindParam(m, P6) + 1) * FacingSign(m);
        dy = m.timer <= HOPPER_HOP_RISE_END ? -HOPPER_HOP_CLIMB : HOPPER_HOP_CLIMB;
        m.frame = StepAnimation(HOPPER_HOP_TABLE, HOPPER_HOP_STEP, m.animCounter, TABLE_LOOPS).frame;
    } else if (m.timer <= HOPPER_HOP_LANDING_END) {
        m.frame = HOPPER_LANDING_FRAME;
        // Landed beside the ledge: no floor under either foot, so it falls.
        const int feet = m.y + m.height;
        ends = !IsAreaWallAtPixel(m.x, feet) && !IsAreaWallAtPixel(m.x + m.width - 1, feet);
    } else {
        ends = true;
    }
    if (ends) EndHop(m);
    ++m.timer;
}

// ---- ceiling dropper ------------------------------------------------------------

constexpr int DROPPER_HANGING = 0;
constexpr int DROPPER_DROPPING = 1;
constexpr int DROPPER_CLIMBING = 2;
constexpr int DROPPER_HANGING_FRAME = 0;
constexpr int DROPPER_DROPPING_FRAME = 1;
constexpr int DROPPER_CLIMBING_FRAME = 2;
constexpr int DROPPER_KNOCKBACK = 15;
constexpr int DROPPER_LOWEST_ABOVE_HERO = 16;  // it turns back once its top passes his centre less this

// ---- ledge stabber --------------------------------------------------------------

constexpr int STABBER_RANGE_X = 320;
constexpr int STABBER_RANGE_Y = 120;
constexpr int STABBER_FLOOR_CENTRE = 16;  // the hero's centre this far below its top: its own floor
constexpr int STABBER_WATCH_X = 160;
constexpr int STABBER_WATCH_MARGIN = 16;
constexpr int STABBER_LEDGE_PAUSE = 20;  // frames it ignores the hero after a ledge turn
constexpr int STABBER_WALK_CYCLE = 10;
constexpr int STABBER_WALK_STEP = 5;
constexpr int STABBER_STAB_FRAME = 3;
constexpr int STABBER_READY_FRAME = 2;
constexpr int STABBER_KNOCKBACK = 1;

// ---- teleporting caster ---------------------------------------------------------

constexpr int CASTER_PRESENT = 0;
constexpr int CASTER_VANISHING = 1;
constexpr int CASTER_AWAY = 2;
constexpr int CASTER_APPEARING = 3;
constexpr int CASTER_FADE_STEP = 6;
constexpr int CASTER_VANISH_TABLE[] = {4, 5, ANIM_END};
constexpr int CASTER_APPEAR_TABLE[] = {2, 1, ANIM_END};
constexpr int CASTER_AWAY_FRAME = 6;
constexpr int CASTER_CAST_FRAME = 3;
constexpr int CASTER_AWAY_MIN = 50;
constexpr int CASTER_AWAY_SPREAD = 100;
constexpr int CASTER_SPOT_SPREAD = 480;  // a new spot within 240 pixels either side
constexpr int CASTER_SPOT_LEFT = 240;
constexpr int CASTER_SPOT_RISE = 24;
constexpr int CASTER_CLEAR_LEFT = 32;  // a spot never covers the hero
constexpr int CASTER_CLEAR_RIGHT = 56;
constexpr int CASTER_STAY_AFTER_CAST = 60;

int ShotKindOf(int casterKind) {
    if (casterKind == MONSTER_TELEPORT_CASTER_1) return MONSTER_PILLAR_SHOT;
    if (casterKind == MONSTER_TELEPORT_CASTER_3 || casterKind == MONSTER_GAUNTLET_SECOND_FIGHTER)
        return MONSTER_PIERCING_SHOT;
    return MONSTER_STRAIGHT_SHOT;
}

// Away: parked at the map's corner until the hero stands on the ground, then
// a spot near him that does not cover him.
void StepCasterAway(MonsterRecord& m) {
    m.notSolid = 1;
    m.invulnerable = 1;
    m.frame = CASTER_AWAY_FRAME;
    if (m.timer > 0) --m.timer;
    m.x = 0;
    m.y = 0;
    if (m.timer != 0) return;
    const int posture = GetPlayerPosture();
    if (posture != GROUND_STANDING && posture != POSTURE_CROUCHING) return;
    const int cx = HeroCentreX();
    int x = cx - CASTER_SPOT_LEFT + RollRandom(CASTER_SPOT_SPREAD);
    if (x < 0) x = 0;
    if (x + m.width < cx - CASTER_CLEAR_LEFT || x > cx + CASTER_CLEAR_RIGHT) {
        m.x = x;
        m.y = HeroCentreY() - CASTER_SPOT_RISE;
        m.animCounter = 0;
        m.state = CASTER_APPEARING;
        m.facing = FacingTowardHero(m);
    }
}

}  // namespace

void UpdateHopper(int slot) {
    MonsterRecord& m = g_monsters[slot];
    ApplyShapeBoxes(m, HOPPER_SHAPE);
    m.notSolid = 1;
    if (WaitForPlayerZone(slot)) return;

    SetBlow(m, PushesOnHit(m.kind) ? IMPACT_PUSH : IMPACT_LIGHT, HOPPER_KNOCKBACK);

    int dx = 0;
    int dy = 0;
    if (TestMonsterWall(slot, m.x, m.y + HOPPER_FLOOR_PROBE) != 1) {
        if (m.state == HOPPER_IDLE) dy = HOPPER_FALL_SPEED;
    } else if (m.state == HOPPER_IDLE) {
        m.y = AlignUp(m.y, g_areaMap.chipHeight);
        if (Chance(KindParam(m, P3))) {
            m.state = HOPPER_WALK;
            m.animCounter = 0;
            m.timer = 0;
            // The pushing hoppers walk at a hero on their own floor.
            if (PushesOnHit(m.kind) && m.y == HeroCentreY() && g_sceneState != SCENE_ATTRACT) {
                m.facing = FacingTowardHero(m);
            } else {
                m.facing = FacingToward(RollRandom(1) == 1);
            }
        }
    }

    if (m.state == HOPPER_IDLE) {
        m.sheet = 0;
        m.frame = StepAnimation(HOPPER_IDLE_TABLE, KindParam(m, P5), m.animCounter, TABLE_LOOPS).frame;
    } else if (m.state == HOPPER_WALK) {
        StepHopperWalk(slot, dy, dx);
    } else if (m.state == HOPPER_HOP) {
        StepHopperHop(m, dx, dy);
    }

    // Both wall tests from where it stood before the move.
    const int x0 = m.x;
    const int y0 = m.y;
    if (TestMonsterWall(slot, x0 + dx, y0) != 1) m.x = x0 + dx;
    if (TestMonsterWall(slot, x0, y0 + dy) != 1) m.y = y0 + dy;

    if (m.state == HOPPER_HOP) {
        SetFixedAttackBox(m, 0, HOPPER_HOP_BITE);
        PlaceMonsterBoxes(m, HOPPER_HOP_SHAPE);
    } else {
        PlaceMonsterBoxes(m, HOPPER_SHAPE);
    }
}

void UpdateCeilingDropper(int slot) {
    MonsterRecord& m = g_monsters[slot];
    ApplyShapeBoxes(m, DROPPER_SHAPE);
    m.notSolid = 1;
    if (WaitForPlayerZone(slot)) return;

    if (m.state == DROPPER_HANGING) {
        const int64_t reach = KindParam(m, P5);
        const int64_t cx = HeroCentreX();
        if (m.x - reach < cx && cx < m.x + m.width + reach && Chance(KindParam(m, P3))) {
            m.hasHitPlayer = 0;
            m.state = DROPPER_DROPPING;
            m.facing = FacingTowardHero(m);
        }
        PlaceMonsterBoxes(m, DROPPER_HANGING_SHAPE);
        ClearAttackBoxes(m);
        m.frame = DROPPER_HANGING_FRAME;
        if (m.state == DROPPER_HANGING) return;
    }

    SetBlow(m, IMPACT_LIGHT, DROPPER_KNOCKBACK);
    SetFixedAttackBox(m, 0, DROPPER_WHOLE);
    int dx = KindParam(m, P4) * FacingSign(m);
    int dy = 0;

    // Down at the hero's level it turns back up.
    if (m.y > HeroCentreY() - DROPPER_LOWEST_ABOVE_HERO) m.state = DROPPER_CLIMBING;
    if (m.state == DROPPER_DROPPING) {
        m.frame = DROPPER_DROPPING_FRAME;
        dy = 1;
        // On the floor: it still sinks this last pixel, then climbs.
        if (TestMonsterWall(slot, m.x, m.y + 1) == 1) m.state = DROPPER_CLIMBING;
    } else {
        m.frame = DROPPER_CLIMBING_FRAME;
        if (TestMonsterWall(slot, m.x, m.y - 1) == 1) {
            m.y = AlignDown(m.y, g_areaMap.chipHeight);
            m.timer = 0;
            m.state = DROPPER_HANGING;
            m.frame = DROPPER_HANGING_FRAME;
            return;
        }
        dy = -1;
    }

    // A wall sideways turns it back; the move itself is not tested further.
    if (TestMonsterWall(slot, m.x + dx, m.y) == 1) {
        dx = -dx;
        m.facing = OppositeFacing(m.facing);
    }
    m.x += dx;
    m.y += dy;

    if (m.state == DROPPER_DROPPING) {
        SetFixedAttackBox(m, 0, DROPPER_WHOLE);
    } else {
        ClearAttackBoxes(m);
    }
    PlaceMonsterBoxes(m, DROPPER_MOVING_SHAPE);
}

void UpdateLedgeStabber(int slot) {
    MonsterRecord& m = g_monsters[slot];
    // Solid even while it waits in its zone: notSolid stays as it was
    // spawned.
    ApplyShapeBoxes(m, STABBER_SHAPE);
    if (WaitForPlayerZone(slot)) return;

    // Far from the hero it stands frozen in its last pose, picture and all.
    const int cx = HeroCentreX();
    const int cy = HeroCentreY();
    if (cx < m.x - STABBER_RANGE_X || cx > m.x + STABBER_RANGE_X || cy < m.y - STABBER_RANGE_Y ||
        cy > m.y + STABBER_RANGE_Y) {
        return;
    }
    PlaceMonsterPicture(m, STABBER_SHAPE.picture);
    m.hasHitPlayer = 0;

    // A hero standing on its floor right in front of it is stabbed low.
    const bool playing = g_sceneState != SCENE_ATTRACT;
    if (playing && cy == m.y + STABBER_FLOOR_CENTRE && IsHeroStrictlyWithin(m, STABBER_FRONT)) {
        const int period = StepLength(KindParam(m, P4));
        PlaceMonsterPicture(m, STABBER_LUNGE_PICTURE);
        if (m.animCounter % period == 0) {
            SetBlow(m, IMPACT_PIN, STABBER_KNOCKBACK);
            SetShapeAttackBox(m, 0, STABBER_STAB);
            m.animCounter = 0;
        } else {
            ClearAttackBoxes(m);
        }
        ++m.animCounter;
        m.frame = m.animCounter % period < 2 ? STABBER_STAB_FRAME : STABBER_READY_FRAME;
        return;
    }

    // Patrol.
    ClearAttackBoxes(m);
    if (m.timer == 0 && playing && m.y - STABBER_WATCH_MARGIN < cy && cy < m.y + m.height + STABBER_WATCH_MARGIN &&
        m.x - STABBER_WATCH_X < cx && cx < m.x + STABBER_WATCH_X) {
        if (cx < m.x - STABBER_WATCH_MARGIN) m.facing = FACING_LEFT;
        if (cx > m.x + m.width + STABBER_WATCH_MARGIN) m.facing = FACING_RIGHT;
    }
    if (StepPatrol(slot, m, KindParam(m, P3))) m.timer = STABBER_LEDGE_PAUSE;
    PlaceMonsterBoxes(m, STABBER_SHAPE);
    m.animCounter = (m.animCounter + 1) % STABBER_WALK_CYCLE;
    m.frame = m.animCounter / STABBER_WALK_STEP;
    if (m.timer > 0) --m.timer;
}

void UpdateTeleportCaster(int slot) {
    MonsterRecord& m = g_monsters[slot];
    ApplyShapeBoxes(m, CASTER_SHAPE);
    m.notSolid = 1;
    if (WaitForPlayerZone(slot)) return;

    if (m.state == CASTER_VANISHING) {
        const AnimationStep fade = StepAnimation(CASTER_VANISH_TABLE, CASTER_FADE_STEP, m.animCounter, TABLE_HOLDS);
        m.frame = fade.frame;
        if (fade.ended) {
            m.animCounter = 0;
            m.state = CASTER_AWAY;
            m.timer = CASTER_AWAY_MIN + RollRandom(CASTER_AWAY_SPREAD);
        }
        return;
    }
    // Away runs straight on into appearing when it finds a spot.
    if (m.state == CASTER_AWAY) StepCasterAway(m);
    if (m.state == CASTER_APPEARING) {
        const AnimationStep fade = StepAnimation(CASTER_APPEAR_TABLE, CASTER_FADE_STEP, m.animCounter, TABLE_HOLDS);
        m.frame = fade.frame;
        if (fade.ended) {
            m.animCounter = 0;
            m.timer = 0;
            m.state = CASTER_PRESENT;
            m.frame = 0;
        }
        return;
    }
    if (m.state != CASTER_PRESENT) return;

    m.notSolid = 1;
    m.invulnerable = m.kind == MONSTER_GAUNTLET_SECOND_FIGHTER && m.variant == 1 ? 1 : 0;
    ++m.timer;
    const int castAt = KindParam(m, P3);
    if (m.timer == castAt) {
        m.frame = CASTER_CAST_FRAME;
        PlaySoundEffect(SE_CAST, FIELD_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING, CentreX(m), CentreY(m));
        CastShotAt(m, ShotKindOf(m.kind), CASTER_SHOT_SPOT);
    }
    if (static_cast<int64_t>(m.timer) > static_cast<int64_t>(castAt) + CASTER_STAY_AFTER_CAST) {
        m.state = CASTER_VANISHING;
        m.animCounter = 0;
    }
}
