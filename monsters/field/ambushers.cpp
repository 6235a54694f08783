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
#include "monsters/core/monster_steps.h"
#include "monsters/field/field_steps.h"
#include "monsters/monsters.h"
#include "platform.h"

using namespace field_steps;

namespace {

// ---- shared ---------------------------------------------------------------------

void FaceTowardPlayer(MonsterRecord& m) { m.facing = HeroCentreX() >= CentreX(m) ? 1 : 0; }

// One chance in n + 1.
bool Chance(int n) { return RollRandom(n) == 0; }

// 2n for a chance of "1 in 2n + 1", kept inside an int for any table value.
int Doubled(int n) {
    const int64_t d = static_cast<int64_t>(n) * 2;
    if (d > INT_MAX) return INT_MAX;
    if (d < INT_MIN) return INT_MIN;
    return static_cast<int>(d);
}

// The map's cell height as a divisor: at least 1 (a map that gives none
// rounds to whole pixels, unlike AreaChipHeight, which falls back to 8).
int CellHeightDivisor() { return StepLength(g_areaMap.chipHeight); }

// y moved down (up) to the nearest multiple of the cell height, or kept when
// it already is one.
int RaiseToCellRow(int y) {
    const int h = CellHeightDivisor();
    const int r = y % h;
    return r == 0 ? y : y + (r > 0 ? h - r : -r);
}
int LowerToCellRow(int y) {
    const int h = CellHeightDivisor();
    const int r = y % h;
    return r == 0 ? y : y - (r > 0 ? r : h + r);
}

// A child in the first free record; 0 when none is free or the spawn failed.
int SpawnChild(int kind, int x, int y) {
    const int slot = FindFreeMonsterSlot();
    if (slot == 0) return 0;
    SpawnMonster(kind, slot, x, y);
    return g_monsters[slot].hp != 0 ? slot : 0;
}

// ---- hopper ---------------------------------------------------------------------

constexpr int HOPPER_W = 16;
constexpr int HOPPER_H = 16;
constexpr int HOPPER_IDLE = 0;
constexpr int HOPPER_WALK = 1;
constexpr int HOPPER_HOP = 2;
constexpr int HOPPER_FALL_SPEED = 4;
constexpr int HOPPER_FLOOR_PROBE = 4;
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
constexpr int MONSTER_SE_VOLUME = 180;

bool PushesOnHit(int kind) { return kind == MONSTER_HORNED_HOPPER || kind == MONSTER_FLAME_HOPPER; }

void SetHopperRestBoxes(MonsterRecord& m) {
    m.bodyBox = Rect{m.x, m.y + 8, HOPPER_W, 8};
    m.hurtBox = m.bodyBox;
}

void EndHop(MonsterRecord& m) {
    ClearAttackBoxes(m);
    m.state = HOPPER_IDLE;
    m.timer = 0;
}

// A walk: hop at a near hero, else creep along the ledge without leaving it.
void StepHopperWalk(int slot, int dy, int& dx) {
    MonsterRecord& m = g_monsters[slot];
    if (m.kind == MONSTER_FLAME_HOPPER && Chance(Doubled(KindParam(m, P4)))) {
        SpawnChild(MONSTER_FLAME_PILLAR, m.facing == 1 ? m.x + 16 : m.x - 24, m.y - 24);
    }
    const int gap = HeroCentreX() - CentreX(m);
    if (gap > -HOPPER_HOP_REACH && gap < HOPPER_HOP_REACH && Chance(KindParam(m, P4))) {
        PlaySoundEffect(SE_HOP, MONSTER_SE_VOLUME, SE_MODE_OVERLAP, CentreX(m), CentreY(m));
        m.state = HOPPER_HOP;
        m.hasHitPlayer = 0;
        FaceTowardPlayer(m);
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

constexpr int DROPPER_SIZE = 16;
constexpr int DROPPER_HANGING = 0;
constexpr int DROPPER_DROPPING = 1;
constexpr int DROPPER_CLIMBING = 2;

// ---- ledge stabber --------------------------------------------------------------

constexpr int STABBER_W = 24;
constexpr int STABBER_H = 32;
constexpr int STABBER_RANGE_X = 320;
constexpr int STABBER_RANGE_Y = 120;
constexpr int STABBER_LUNGE = 10;
constexpr int STABBER_WATCH_X = 160;
constexpr int STABBER_WATCH_MARGIN = 16;
constexpr int STABBER_LEDGE_PAUSE = 20;  // frames it ignores the hero after a ledge turn
constexpr int STABBER_WALK_CYCLE = 10;
constexpr int STABBER_WALK_STEP = 5;
constexpr int STABBER_STAB_FRAME = 3;
constexpr int STABBER_READY_FRAME = 2;

void SetStabberBoxes(MonsterRecord& m) {
    m.bodyBox = Rect{m.x + 6, m.y, 12, STABBER_H};
    m.hurtBox = m.bodyBox;
}

// ---- teleporting caster ---------------------------------------------------------

constexpr int CASTER_W = 48;
constexpr int CASTER_H = 40;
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

void SetCasterBoxes(MonsterRecord& m) {
    m.bodyBox = Rect{m.x + 16, m.y + 8, 16, 32};
    m.hurtBox = Rect{m.x + 8, m.y + 8, 32, 32};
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
        FaceTowardPlayer(m);
    }
}

}  // namespace

void UpdateHopper(int slot) {
    MonsterRecord& m = g_monsters[slot];
    m.width = HOPPER_W;
    m.height = HOPPER_H;
    SetHopperRestBoxes(m);
    m.notSolid = 1;
    if (WaitForPlayerZone(slot)) return;

    m.impactKind = PushesOnHit(m.kind) ? IMPACT_PUSH : IMPACT_LIGHT;
    m.knockback = 20;
    m.vanishOnHit = 0;
    m.attackDamage = g_monsterKinds[m.kind].attack;

    int dx = 0;
    int dy = 0;
    if (TestMonsterWall(slot, m.x, m.y + HOPPER_FLOOR_PROBE) != 1) {
        if (m.state == HOPPER_IDLE) dy = HOPPER_FALL_SPEED;
    } else if (m.state == HOPPER_IDLE) {
        m.y = RaiseToCellRow(m.y);
        if (Chance(KindParam(m, P3))) {
            m.state = HOPPER_WALK;
            m.animCounter = 0;
            m.timer = 0;
            // The pushing hoppers walk at a hero on their own floor.
            if (PushesOnHit(m.kind) && m.y == HeroCentreY() && g_sceneState != SCENE_ATTRACT) {
                FaceTowardPlayer(m);
            } else {
                m.facing = RollRandom(1);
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
        SetAttackBox(m, 0, m.x, m.y, 8, 8);
        m.bodyBox = Rect{m.x, m.y, HOPPER_W, HOPPER_H};
        m.hurtBox = m.bodyBox;
    } else {
        SetHopperRestBoxes(m);
    }
}

void UpdateCeilingDropper(int slot) {
    MonsterRecord& m = g_monsters[slot];
    m.width = DROPPER_SIZE;
    m.height = DROPPER_SIZE;
    m.bodyBox = Rect{m.x, m.y, DROPPER_SIZE, 8};
    m.hurtBox = m.bodyBox;
    m.notSolid = 1;
    if (WaitForPlayerZone(slot)) return;

    if (m.state == DROPPER_HANGING) {
        const int64_t reach = KindParam(m, P5);
        const int64_t cx = HeroCentreX();
        if (m.x - reach < cx && cx < m.x + DROPPER_SIZE + reach && Chance(KindParam(m, P3))) {
            m.hasHitPlayer = 0;
            m.state = DROPPER_DROPPING;
            FaceTowardPlayer(m);
        }
        m.bodyBox = Rect{m.x, m.y, DROPPER_SIZE, DROPPER_SIZE};
        m.hurtBox = Rect{m.x + 4, m.y, 8, 8};
        ClearAttackBoxes(m);
        m.frame = 0;
        if (m.state == DROPPER_HANGING) return;
    }

    m.impactKind = IMPACT_LIGHT;
    m.knockback = 15;
    m.vanishOnHit = 0;
    m.attackDamage = g_monsterKinds[m.kind].attack;
    SetAttackBox(m, 0, m.x, m.y, DROPPER_SIZE, DROPPER_SIZE);
    int dx = KindParam(m, P4) * FacingSign(m);
    int dy = 0;

    // Down at the hero's level it turns back up.
    if (m.y > HeroCentreY() - 16) m.state = DROPPER_CLIMBING;
    if (m.state == DROPPER_DROPPING) {
        m.frame = 1;
        dy = 1;
        // On the floor: it still sinks this last pixel, then climbs.
        if (TestMonsterWall(slot, m.x, m.y + 1) == 1) m.state = DROPPER_CLIMBING;
    } else {
        m.frame = 2;
        if (TestMonsterWall(slot, m.x, m.y - 1) == 1) {
            m.y = LowerToCellRow(m.y);
            m.timer = 0;
            m.state = DROPPER_HANGING;
            m.frame = 0;
            return;
        }
        dy = -1;
    }

    // A wall sideways turns it back; the move itself is not tested further.
    if (TestMonsterWall(slot, m.x + dx, m.y) == 1) {
        dx = -dx;
        m.facing = m.facing == 1 ? 0 : 1;
    }
    m.x += dx;
    m.y += dy;

    if (m.state == DROPPER_DROPPING) {
        SetAttackBox(m, 0, m.x, m.y, DROPPER_SIZE, DROPPER_SIZE);
    } else {
        ClearAttackBoxes(m);
    }
    m.bodyBox = Rect{m.x, m.y, DROPPER_SIZE, DROPPER_SIZE};
    m.hurtBox = m.bodyBox;
}

void UpdateLedgeStabber(int slot) {
    MonsterRecord& m = g_monsters[slot];
    m.width = STABBER_W;
    m.height = STABBER_H;
    SetStabberBoxes(m);
    if (WaitForPlayerZone(slot)) return;

    // Far from the hero it stands frozen in its last pose.
    const int cx = HeroCentreX();
    const int cy = HeroCentreY();
    if (cx < m.x - STABBER_RANGE_X || cx > m.x + STABBER_RANGE_X || cy < m.y - STABBER_RANGE_Y ||
        cy > m.y + STABBER_RANGE_Y) {
        return;
    }
    m.drawOffsetX = 0;
    m.drawOffsetY = 0;
    m.hasHitPlayer = 0;

    // A hero standing on its floor right in front of it is stabbed low.
    const bool playing = g_sceneState != SCENE_ATTRACT;
    const bool inFrontLeft = m.facing == 0 && m.x - 4 < cx && cx < m.x + 8;
    const bool inFrontRight = m.facing == 1 && m.x + 16 < cx && cx < m.x + 28;
    if (playing && cy == m.y + 16 && (inFrontLeft || inFrontRight)) {
        const int period = StepLength(KindParam(m, P4));
        m.drawOffsetX = inFrontRight ? STABBER_LUNGE : -STABBER_LUNGE;
        if (m.animCounter % period == 0) {
            m.attackDamage = g_monsterKinds[m.kind].attack;
            m.impactKind = IMPACT_PIN;
            m.knockback = 1;
            m.vanishOnHit = 0;
            SetAttackBox(m, 0, inFrontRight ? m.x + 16 : m.x, m.y + 24, 8, 8);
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
        if (cx < m.x - STABBER_WATCH_MARGIN) m.facing = 0;
        if (cx > m.x + m.width + STABBER_WATCH_MARGIN) m.facing = 1;
    }
    int dx = KindParam(m, P3) * FacingSign(m);
    const int feet = m.y + m.height;
    if (!IsAreaWallAtPixel(m.x + dx, feet) || !IsAreaWallAtPixel(m.x + dx + m.width - 1, feet)) {
        m.timer = STABBER_LEDGE_PAUSE;
        dx = -dx;
        m.facing = m.facing == 1 ? 0 : 1;
    }
    if (TestMonsterWall(slot, m.x + dx, m.y) == 1) {
        dx = -dx;
        m.facing = m.facing == 1 ? 0 : 1;
    }
    m.x += dx;
    SetStabberBoxes(m);
    m.animCounter = (m.animCounter + 1) % STABBER_WALK_CYCLE;
    m.frame = m.animCounter / STABBER_WALK_STEP;
    if (m.timer > 0) --m.timer;
}

void UpdateTeleportCaster(int slot) {
    MonsterRecord& m = g_monsters[slot];
    m.width = CASTER_W;
    m.height = CASTER_H;
    SetCasterBoxes(m);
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
        PlaySoundEffect(SE_CAST, MONSTER_SE_VOLUME, SE_MODE_SKIP_IF_PLAYING, CentreX(m), CentreY(m));
        const int shot = SpawnChild(ShotKindOf(m.kind), m.facing == 1 ? m.x + 32 : m.x, m.y + 8);
        if (shot != 0) g_monsters[shot].facing = m.facing;
    }
    if (static_cast<int64_t>(m.timer) > static_cast<int64_t>(castAt) + CASTER_STAY_AFTER_CAST) {
        m.state = CASTER_VANISHING;
        m.animCounter = 0;
    }
}
