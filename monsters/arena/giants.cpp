// Heavy arena fighters: the shield giant's swing-and-slam and shockwave, the
// grappler's hop, dash, low sweep and pin (which holds the hero in place), and
// the leaping brute's two-stage swing and quaking leap.
#include "monsters/arena/giants.h"

#include "game/frame/sound_effects.h"
#include "game/hero/combat.h"
#include "game/stage/tile_map.h"
#include "monsters/arena/fighter_steps.h"
#include "platform.h"

using namespace fighter_steps;

namespace {

enum HeavyState : int {
    HEAVY_ASLEEP = 0,
    HEAVY_IDLE = 1,
    HEAVY_STEP_TOWARD = 2,  // giant and brute
    HEAVY_STEP_AWAY = 3,
    GIANT_SWING_AND_SLAM = 4,
    GIANT_SHOCKWAVE = 5,
    BRUTE_SWING = 4,
    BRUTE_LEAP = 5,
    GRAPPLER_HOP = 2,
    GRAPPLER_STANCE = 3,
    GRAPPLER_DASH = 4,
    GRAPPLER_SWEEP = 5,
    GRAPPLER_PIN = 6,
};

constexpr int E = ANIM_END;

// ---- frame tables ------------------------------------------------------------
constexpr int HEAVY_IDLE_TABLE[] = {0, 0, 0, 1, 1, 1, 0, 0, 0, 2, 2, 2, E};
constexpr int HEAVY_STEP_TOWARD_TABLE[] = {3, 4, 5, 6, 7, 8, 9, 1, E};
constexpr int HEAVY_STEP_AWAY_TABLE[] = {9, 8, 7, 6, 5, 4, 3, 1, E};
constexpr int SWING_AND_SLAM[] = {0, 0, 0, 1, 1, 1, 1, 1, 2, 3, 4,  //
                                  5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, E};
constexpr int SHOCKWAVE_TABLE[] = {0, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 6, 7,  //
                                   8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 9, 9, E};
constexpr int SWEEP_TABLE[] = {4, 4, 5, 5, 6, 6, 7, 7, 7, 7, 7, 7, E};
constexpr int TWO_STAGE_SWING[] = {0, 1, 2, 3, 4, 5, 3, 4, 5, 3, 4, 5, 3, 6, 6, 6, E};
static_assert(sizeof SWING_AND_SLAM / sizeof(int) == 27);
static_assert(sizeof SHOCKWAVE_TABLE / sizeof(int) == 26);
static_assert(sizeof TWO_STAGE_SWING / sizeof(int) == 17);

// Vertical moves, one entry per step: the grappler's hop and dash, the
// brute's leap. Each ends where it started.
constexpr int HOP_TABLE[] = {-4, -2, -1, 1, 2, 4};
constexpr int LEAP_TABLE[] = {-8, -4, -2, 2, 4, 8};
constexpr int LAST_FLIGHT_ENTRY = 5;

constexpr int WALK_PIXELS = 2;
constexpr int RUSH_PIXELS = 6;  // per frame of a dash or leap, over half a step
constexpr int PUSH_KNOCKBACK = 20;

constexpr int SLAM_VOLUME = 230;

// ---- shield giant --------------------------------------------------------------
constexpr int GIANT_WIDTH = 40;
constexpr int GIANT_HEIGHT = 56;
constexpr int GIANT_RECOIL_FRAME = 10;
constexpr int GIANT_SHIELD_UNTIL = 6;   // the shield stays up below this frame
constexpr int GIANT_RELEASE_FRAME = 6;  // the shockwave leaves on this frame
constexpr int SLAM_TRIGGER_FRAMES = 3;  // first frames of the slam that shake

// ---- grappler --------------------------------------------------------------------
constexpr int GRAPPLER_WIDTH = 24;
constexpr int GRAPPLER_HEIGHT = 56;
constexpr int GRAPPLER_STANCE_FRAMES = 50;
constexpr int GRAPPLER_RELEASE_FRAMES = 5;  // frames without a hit before the pin lets go
constexpr int SWEEP_LOOK_AHEAD_RIGHT = 72;  // 48 pixels beyond its front edge
constexpr int SWEEP_LOOK_AHEAD_LEFT = -48;
constexpr int PIN_HOLD_DISTANCE = 30;  // where the pinned hero is shaken between
constexpr int PIN_SHAKE_DISTANCE = 29;
constexpr int PIN_HOLD_DROP = 24;  // his top below the grappler's
constexpr int SWEEP_FRAME = 5;

// ---- leaping brute ---------------------------------------------------------------
constexpr int BRUTE_WIDTH = 48;
constexpr int BRUTE_HEIGHT = 64;

// A frame step over half a P4: the dash and the leap move this many pixels.
int RushPixels(const MonsterRecord& m, int p4) {
    int half = p4 / 2;
    if (half < 1) half = 1;
    return Forward(m, RUSH_PIXELS) / half;
}

// A child of kind `kind` in the first free record, owned by `parent`; with no
// free record, or when its spawn fails, nothing is created.
void SpawnChild(int kind, int parent, int x, int y, int facing) {
    const int slot = FindFreeMonsterSlot();
    if (slot == 0) return;
    SpawnMonster(kind, slot, x, y);
    MonsterRecord& child = g_monsters[slot];
    if (child.hp == 0) return;
    child.facing = facing;
    child.parent = parent;
}

// Walking of the giant and the brute: 2 pixels on the first frame of each
// entry, toward the facing side or away from it.
void HeavyWalk(int slot, int step, void (*setBoxes)(MonsterRecord&)) {
    MonsterRecord& m = g_monsters[slot];
    const bool forward = m.state == HEAVY_STEP_TOWARD;
    m.sheet = 0;
    if (m.animCounter % step == 0) MoveFighter(slot, Forward(m, forward ? WALK_PIXELS : -WALK_PIXELS));
    setBoxes(m);
    if (forward) {
        PlayTable(m, HEAVY_STEP_TOWARD_TABLE, step);
    } else {
        PlayTable(m, HEAVY_STEP_AWAY_TABLE, step);
    }
}

// The idle cycle's walk choice of the giant and the brute.
void ChooseHeavyWalk(MonsterRecord& m) {
    const int r = RollRandom(KindParam(m, P4));
    if (r > 1) return;
    m.state = r == 0 ? HEAVY_STEP_TOWARD : HEAVY_STEP_AWAY;
    m.animCounter = 0;
}

// ---- shield giant ----------------------------------------------------------------

void SetGiantBoxes(MonsterRecord& m) {
    m.bodyBox = Rect{m.x + 4, m.y, 32, 56};
    m.hurtBox = Rect{m.x, m.y + 8, 40, 48};
}

void GiantIdle(MonsterRecord& m) {
    FaceHero(m);
    m.drawOffsetX = m.facing == 1 ? 0 : -32;
    m.drawOffsetY = 0;
    m.sheet = 0;
    if (m.animCounter == 0) ChooseHeavyWalk(m);
    if (RollRandom(KindParam(m, P3)) == 0) {
        const int hx = HeroCentreX();
        m.state = (m.x - 56 < hx && hx < m.x + 96) ? GIANT_SWING_AND_SLAM : GIANT_SHOCKWAVE;
        m.animCounter = 0;
        m.hasHitPlayer = 0;
    }
}

// A sword swing, then a slam that shakes the ground; one hit per attack.
void GiantSwingAndSlam(MonsterRecord& m, int step) {
    const bool right = m.facing == 1;
    m.guard = 0;
    m.sheet = 1;
    m.impactKind = IMPACT_HEAVY_PUSH;
    m.knockback = PUSH_KNOCKBACK;
    m.vanishOnHit = 0;
    m.attackDamage = ScaledAttack(KindAttack(m), 3, 2);
    m.drawOffsetX = right ? -24 : -64;
    m.drawOffsetY = -24;
    const int f = TableEntry(m, SWING_AND_SLAM, step);
    if (f == 3) {  // the swing
        SetAttackBox(m, 0, right ? m.x : m.x - 48, m.y - 24, 88, 48);
        m.bodyBox = Rect{right ? m.x : m.x - 8, m.y, 48, 56};
        m.hurtBox = Rect{right ? m.x + 8 : m.x - 8, m.y + 8, 40, 48};
    } else if (f == 4) {  // the slam
        if (m.animCounter % step < SLAM_TRIGGER_FRAMES) {
            PlayFighterSound(m, SE_GIANT_SLAM, SLAM_VOLUME, SE_MODE_RESTART);
            ShakeGround();
        }
        SetAttackBox(m, 0, right ? m.x + 40 : m.x - 56, m.y - 24, 56, 80);
        m.bodyBox = Rect{right ? m.x : m.x - 16, m.y + 16, 56, 40};
        m.hurtBox = Rect{right ? m.x + 8 : m.x - 16, m.y + 16, 48, 40};
    } else if (f == 5) {  // recovery, bent low
        m.bodyBox = Rect{right ? m.x : m.x - 56, m.y + 40, 96, 16};
        m.hurtBox = Rect{right ? m.x + 8 : m.x - 16, m.y + 16, 40, 40};
    }
    PlayTable(m, SWING_AND_SLAM, step);
}

// The shield is up through the wind-up; then a shockwave runs along the floor.
void GiantShockwave(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    const int f = TableEntry(m, SHOCKWAVE_TABLE, step);
    m.guard = f < GIANT_SHIELD_UNTIL ? 1 : 0;
    m.sheet = 2;
    m.drawOffsetX = -32;
    m.drawOffsetY = -32;
    if (f == GIANT_RELEASE_FRAME && m.animCounter % step == 0) {
        PlayFighterSound(m, SE_THROWN_FORCE, FIGHTER_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
        SpawnChild(MONSTER_SHOCKWAVE, slot, m.x + (m.facing == 1 ? 40 : -56), m.y, m.facing);
    }
    SetGiantBoxes(m);
    PlayTable(m, SHOCKWAVE_TABLE, step);
}

// ---- grappler ----------------------------------------------------------------------

void SetGrapplerBoxes(MonsterRecord& m) {
    m.bodyBox = Rect{m.x, m.y, GRAPPLER_WIDTH, GRAPPLER_HEIGHT};
    m.hurtBox = Rect{m.x, m.y + 8, GRAPPLER_WIDTH, 48};
}

void SetGrapplerAttackOffsets(MonsterRecord& m) {
    m.drawOffsetX = m.facing == 1 ? -16 : -40;
    m.drawOffsetY = -8;
}

// Guarded idle of 4 x P4 frames, then a hop; a chosen attack starts on the
// next frame. Near the hero it sweeps low when the floor ahead is its own
// zone, else (and far from him) it dashes.
void GrapplerIdle(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    FaceHero(m);
    m.drawOffsetX = -16;
    m.drawOffsetY = 0;
    m.guard = 1;
    if (RollRandom(KindParam(m, P3)) == 0) {
        const int hx = HeroCentreX();
        if (m.x - 56 < hx && hx < m.x + 96 && RollRandom(3) != 0) {
            const int lookX = m.x + (m.facing == 1 ? SWEEP_LOOK_AHEAD_RIGHT : SWEEP_LOOK_AHEAD_LEFT);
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
    SetGrapplerBoxes(m);
    ++m.timer;
    if (m.timer / step >= LAST_FLIGHT_ENTRY + 1) {
        m.animCounter = 0;
        m.timer = 0;
        m.state = HEAVY_IDLE;
    }
}

void GrapplerStance(MonsterRecord& m) {
    m.guard = 1;
    m.frame = 4;
    m.sheet = 0;
    ++m.animCounter;
    if (m.animCounter > GRAPPLER_STANCE_FRAMES) {
        m.animCounter = 0;
        m.timer = 0;
        m.state = HEAVY_IDLE;
    }
}

void GrapplerDash(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    m.sheet = 1;
    SetGrapplerAttackOffsets(m);
    if (m.animCounter / (2 * step) == 0) {  // wind-up
        ++m.animCounter;
        m.frame = 0;
        return;
    }
    const int t = m.timer / step;
    if (t > LAST_FLIGHT_ENTRY) {  // recovery
        m.frame = 3;
        ++m.timer;
        if (m.timer > 10 * step) {
            m.timer = 0;
            m.animCounter = 0;
            m.state = HEAVY_IDLE;
        }
        return;
    }
    m.guard = 0;
    if (m.timer % step == 0) m.y += HOP_TABLE[t];
    MoveFighter(slot, RushPixels(m, step));
    if (t < 2) {
        m.frame = 1;
    } else {
        PlayFighterSound(m, SE_MONSTER_SWING, FIGHTER_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
        m.frame = 2;
        m.impactKind = IMPACT_LIGHT;
        m.knockback = PUSH_KNOCKBACK;
        m.vanishOnHit = 0;
        m.attackDamage = KindAttack(m);
        SetAttackBox(m, 0, m.facing == 1 ? m.x : m.x - 40, m.y - 8, 64, 64);
    }
    SetGrapplerBoxes(m);
    ++m.timer;
    m.notSolid = 1;  // the dashing grappler does not push the hero
}

// The hero, held on the ground in front of the grappler.
void HoldHero(const MonsterRecord& m, int distance) {
    g_player.x = m.facing == 1 ? m.x + distance : m.x - distance;
    g_player.y = m.y + PIN_HOLD_DROP;
    g_player.facing = m.facing;
}

// Holds while the ground box keeps knocking the hero back; six frames in a
// row without a hit free him.
void GrapplerPin(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    m.hasHitPlayer = 0;
    m.sheet = 1;
    SetGrapplerAttackOffsets(m);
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
    SetAttackBox(m, 0, m.facing == 1 ? m.x : m.x - 40, m.y + 50, 64, 8);
    if (g_player.lastHitBy == slot) {
        m.timer = 0;
        return;
    }
    ++m.timer;
    if (m.timer > GRAPPLER_RELEASE_FRAMES) {
        m.animCounter = 0;
        m.timer = 0;
        m.state = HEAVY_IDLE;
    }
}

// A low sweep at the hero's feet; when it knocked him back it becomes a pin.
void GrapplerSweep(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    m.hasHitPlayer = 0;
    m.guard = 0;
    m.sheet = 1;
    SetGrapplerAttackOffsets(m);
    m.frame = TableEntry(m, SWEEP_TABLE, step);
    if (m.frame == SWEEP_FRAME) {
        m.vanishOnHit = 0;
        m.impactKind = IMPACT_PIN;
        m.knockback = step / 2;
        m.attackDamage = KindAttack(m) / 10;
        SetAttackBox(m, 0, m.facing == 1 ? m.x : m.x - 40, m.y + 40, 64, 16);
    }
    SetGrapplerBoxes(m);
    if (g_player.lastHitBy == slot) {
        m.animCounter = 0;
        m.timer = 0;
        m.state = GRAPPLER_PIN;
        GrapplerPin(slot, step);
        return;
    }
    PlayTable(m, SWEEP_TABLE, step);
}

// ---- leaping brute -------------------------------------------------------------------

void SetBruteBoxes(MonsterRecord& m) {
    m.bodyBox = Rect{m.x + 4, m.y + 8, 40, 56};
    m.hurtBox = Rect{m.x, m.y + 16, 48, 48};
}

void BruteIdle(MonsterRecord& m) {
    m.guard = 0;
    FaceHero(m);
    m.sheet = 0;
    if (m.animCounter == 0) ChooseHeavyWalk(m);
    if (RollRandom(KindParam(m, P3)) != 0) return;
    if (m.kind == MONSTER_WAVE_BRUTE) {
        m.state = BRUTE_SWING + RollRandom(1);
        m.animCounter = 0;
        m.timer = 0;
        return;
    }
    const int hx = HeroCentreX();
    if (m.x - 40 < hx && hx < m.x + 80) {
        m.state = BRUTE_SWING;
        m.animCounter = 0;
    } else {
        m.state = BRUTE_LEAP;
        m.timer = 0;
        m.animCounter = 0;
    }
}

// The weapon raised, then three blows; the box is re-armed every frame.
void BruteSwing(MonsterRecord& m, int step) {
    const bool right = m.facing == 1;
    m.hasHitPlayer = 0;
    m.guard = 0;
    m.sheet = 1;
    m.knockback = 3 * step;
    m.impactKind = IMPACT_LIGHT;
    m.vanishOnHit = 0;
    m.attackDamage = KindAttack(m);
    m.drawOffsetX = right ? -8 : -32;
    m.drawOffsetY = -32;
    const int f = TableEntry(m, TWO_STAGE_SWING, step);
    if (m.animCounter % step == 0 && (f == 0 || f == 3)) {
        PlayFighterSound(m, SE_HEAVY_SWING, FIGHTER_SOUND_VOLUME, SE_MODE_RESTART);
    }
    if (f < 3) {
        SetAttackBox(m, 0, m.x + (right ? -8 : -24), m.y - 32, 80, 80);
    } else if (f <= 5) {
        SetAttackBox(m, 0, right ? m.x + 24 : m.x - 32, m.y - 16, 56, 80);
    }
    PlayTable(m, TWO_STAGE_SWING, step);
}

// The landing: the ground shakes, and kind 48 sends a ground wave each way.
void BruteLanding(int slot) {
    MonsterRecord& m = g_monsters[slot];
    ShakeGround();
    PlayFighterSound(m, SE_GIANT_SLAM, SLAM_VOLUME, SE_MODE_RESTART);
    if (m.kind != MONSTER_WAVE_BRUTE) return;
    const bool right = m.facing == 1;
    const int facing = m.facing;
    const int x = m.x;
    const int y = m.y;
    SpawnChild(MONSTER_GROUND_WAVE, slot, x + (right ? 64 : -56), y + 48, facing);
    SpawnChild(MONSTER_GROUND_WAVE, slot, x + (right ? 32 : -24), y + 48, 1 - facing);
}

void BruteLeap(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    m.guard = 0;
    m.sheet = 2;
    m.drawOffsetX = m.facing == 1 ? -24 : -48;
    m.drawOffsetY = -40;
    if (m.animCounter / (4 * step) < 2) {  // crouch
        m.hasHitPlayer = 0;
        ++m.animCounter;
        m.frame = m.animCounter / (4 * step);
        return;
    }
    const int t = m.timer / step;
    if (t > LAST_FLIGHT_ENTRY) {  // recovery
        m.frame = 4;
        ++m.timer;
        if (m.timer > 15 * step) {
            m.timer = 0;
            m.animCounter = 0;
            m.state = HEAVY_IDLE;
        }
        return;
    }
    const int offset = m.timer % step;
    if (offset == 0 || offset == 2) {
        m.y += LEAP_TABLE[t];
        if (t == LAST_FLIGHT_ENTRY) BruteLanding(slot);
    }
    MoveFighter(slot, RushPixels(m, step));
    if (t < 4) {
        m.frame = 2;
    } else {  // coming down
        m.frame = 3;
        m.impactKind = IMPACT_HEAVY_PUSH;
        m.knockback = PUSH_KNOCKBACK;
        m.vanishOnHit = 0;
        m.attackDamage = KindAttack(m);
        SetAttackBox(m, 0, m.facing == 1 ? m.x + 48 : m.x - 32, m.y - 32, 32, 88);
    }
    m.bodyBox = Rect{m.x, m.y, 48, 56};
    m.hurtBox = Rect{m.x, m.y + 16, 48, 48};
    ++m.timer;
    m.notSolid = 1;
}

}  // namespace

void UpdateShieldGiant(int slot) {
    MonsterRecord& m = g_monsters[slot];
    m.hidden = 0;
    m.width = GIANT_WIDTH;
    m.height = GIANT_HEIGHT;
    SetGiantBoxes(m);
    m.notSolid = 0;
    m.invulnerable = 0;
    m.drawOffsetX = m.facing == 1 ? 0 : -32;
    m.drawOffsetY = 0;
    ClearAttackBoxes(m);
    if (SleepOutsideHeroZone(slot)) return;
    // After a deflected blow it staggers behind its shield until the guard
    // is down to 1, then starts its state's table again.
    if (m.guard > 1 && m.state != GIANT_SHOCKWAVE) {
        m.frame = GIANT_RECOIL_FRAME;
        m.animCounter = 0;
        m.sheet = 0;
        return;
    }
    m.guard = 0;
    if (m.state >= HEAVY_IDLE && m.state <= HEAVY_STEP_AWAY && RollRandom(KindParam(m, P5)) == 0) m.guard = 1;
    const int step = StepParam(m);
    if (m.state == HEAVY_IDLE) GiantIdle(m);  // the chosen state runs at once
    switch (m.state) {
        case HEAVY_IDLE:
            PlayTable(m, HEAVY_IDLE_TABLE, step);
            break;
        case HEAVY_STEP_TOWARD:
        case HEAVY_STEP_AWAY:
            HeavyWalk(slot, step, SetGiantBoxes);
            break;
        case GIANT_SWING_AND_SLAM:
            GiantSwingAndSlam(m, step);
            break;
        case GIANT_SHOCKWAVE:
            GiantShockwave(slot, step);
            break;
        default:
            break;
    }
}

void UpdateGrappler(int slot) {
    MonsterRecord& m = g_monsters[slot];
    m.hidden = 0;
    m.width = GRAPPLER_WIDTH;
    m.height = GRAPPLER_HEIGHT;
    SetGrapplerBoxes(m);
    m.notSolid = 0;
    m.invulnerable = 0;
    m.drawOffsetX = -16;
    m.drawOffsetY = 0;
    ClearAttackBoxes(m);
    // Only an idle or sleeping grappler watches the zones; its moves run on.
    if ((m.state == HEAVY_ASLEEP || m.state == HEAVY_IDLE) && SleepOutsideHeroZone(slot)) return;
    if (m.guard > 1) {  // a deflected blow: back into the guard stance
        m.state = GRAPPLER_STANCE;
        m.frame = 4;
        m.animCounter = 0;
        m.sheet = 0;
        return;
    }
    const int step = StepParam(m);
    switch (m.state) {
        case HEAVY_IDLE:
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

void UpdateLeapingBrute(int slot) {
    MonsterRecord& m = g_monsters[slot];
    m.hidden = 0;
    m.width = BRUTE_WIDTH;
    m.height = BRUTE_HEIGHT;
    SetBruteBoxes(m);
    m.notSolid = 0;
    m.invulnerable = 0;
    m.drawOffsetX = m.facing == 1 ? 0 : -24;
    m.drawOffsetY = -16;
    ClearAttackBoxes(m);
    // A leap, once begun, lands wherever the hero has gone.
    if (m.state != BRUTE_LEAP && SleepOutsideHeroZone(slot)) return;
    const int step = StepParam(m);
    if (m.state == HEAVY_IDLE) BruteIdle(m);  // the chosen state runs at once
    switch (m.state) {
        case HEAVY_IDLE:
            PlayTable(m, HEAVY_IDLE_TABLE, step);
            break;
        case HEAVY_STEP_TOWARD:
        case HEAVY_STEP_AWAY:
            HeavyWalk(slot, step, SetBruteBoxes);
            break;
        case BRUTE_SWING:
            BruteSwing(m, step);
            break;
        case BRUTE_LEAP:
            BruteLeap(slot, step);
            break;
        default:
            break;
    }
}
