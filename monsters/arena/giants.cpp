// The shield giant (kinds 35, 36 and the gauntlet statue's 80): it raises its
// shield at random, answers a near hero with a sword swing and a slam that
// shakes the ground, and a far one with a shockwave sent along the floor.
#include "monsters/arena/giants.h"

#include "game/frame/sound_effects.h"
#include "game/hero/combat.h"
#include "monsters/arena/fighter_steps.h"
#include "monsters/core/monster_shape.h"
#include "platform.h"

using namespace fighter_steps;

namespace {

enum GiantState : int {
    GIANT_SWING_AND_SLAM = 4,
    GIANT_SHOCKWAVE = 5,
};

constexpr int E = ANIM_END;

// ---- frame tables (sheet 1 for the swing and slam, sheet 2 for the shockwave) --
constexpr int SWING_AND_SLAM[] = {0, 0, 0, 1, 1, 1, 1, 1, 2, 3, 4,  //
                                  5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, E};
constexpr int SHOCKWAVE_TABLE[] = {0, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 6, 7,  //
                                   8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 9, 9, E};
static_assert(sizeof SWING_AND_SLAM / sizeof(int) == 27);
static_assert(sizeof SHOCKWAVE_TABLE / sizeof(int) == 26);

constexpr int SWING_FRAME = 3;
constexpr int SLAM_FRAME = 4;
constexpr int RECOVERY_FRAME = 5;
constexpr int RECOIL_FRAME = 10;
constexpr int SHIELD_UNTIL = 6;         // the shield stays up below this frame
constexpr int RELEASE_FRAME = 6;        // the shockwave leaves on this frame
constexpr int SLAM_TRIGGER_FRAMES = 3;  // first frames of the slam that shake

// A hero whose centre lies between these, from the giant's left edge, is
// near enough for the swing.
constexpr int SWING_REACH_LEFT = -56;
constexpr int SWING_REACH_RIGHT = 96;

// ---- shapes, facing right: a 40 x 56 giant ------------------------------------
// The pictures of sheet 0 (idle, walk) are 72 wide, of sheet 1 (swing and
// slam) 128 and of sheet 2 (shockwave) 104; a left-facing giant draws them
// mirrored across its middle.

constexpr MonsterShape GIANT_SHAPE = {40, 56, {4, 0, 32, 56}, {0, 8, 40, 48}, {0, 0, 72}};
constexpr PicturePlace SWING_PICTURE = {-24, -24, 128};
constexpr PicturePlace SHOCKWAVE_PICTURE = {-32, -32, 104};

// The swing: the sword raised over it, the body leaning into the blow.
constexpr ShapeBox SWING_BLADE = {0, -24, 88, 48};
constexpr ShapeBox SWING_BODY = {0, 0, 48, 56};
constexpr ShapeBox SWING_HURT = {8, 8, 40, 48};
// The slam: the sword down in front, the body crouched behind it.
constexpr ShapeBox SLAM_BLADE = {40, -24, 56, 80};
constexpr ShapeBox SLAM_BODY = {0, 16, 56, 40};
constexpr ShapeBox SLAM_HURT = {8, 16, 48, 40};
// The recovery, bent low along the floor.
constexpr ShapeBox RECOVERY_BODY = {0, 40, 96, 16};
// The recovery's hurt box is not mirrored: facing left it stands 8 pixels
// further left (x - 16) than the mirror of the right-facing box (x - 8), and
// no width of a 40-wide box mirrors the one onto the other. Both are kept as
// the giant is drawn.
constexpr UnmirroredBox RECOVERY_HURT = {{8, -16}, 16, 40, 40};

// The shockwave, 56 wide, leaves from the giant's front edge at its top.
constexpr int SHOCKWAVE_WIDTH = 56;
constexpr int SHOCKWAVE_AHEAD = 40;

void GiantIdle(MonsterRecord& m) {
    FaceHero(m);
    PlaceMonsterPicture(m, GIANT_SHAPE.picture);
    m.sheet = 0;
    if (m.animCounter == 0) ChooseWalk(m);
    if (RollRandom(KindParam(m, P3)) == 0) {
        const int hx = HeroCentreX();
        const bool near = m.x + SWING_REACH_LEFT < hx && hx < m.x + SWING_REACH_RIGHT;
        m.state = near ? GIANT_SWING_AND_SLAM : GIANT_SHOCKWAVE;
        m.animCounter = 0;
        m.hasHitPlayer = 0;
    }
}

// A sword swing, then a slam that shakes the ground; one hit per attack.
void GiantSwingAndSlam(MonsterRecord& m, int step) {
    m.guard = 0;
    m.sheet = 1;
    SetBlow(m, ScaledAttack(KindAttack(m), 3, 2), IMPACT_HEAVY_PUSH, PUSH_KNOCKBACK);
    PlaceMonsterPicture(m, SWING_PICTURE);
    const int f = TableEntry(m, SWING_AND_SLAM, step);
    if (f == SWING_FRAME) {
        SetShapeAttackBox(m, 0, SWING_BLADE);
        m.bodyBox = PlaceMonsterBox(m, SWING_BODY);
        m.hurtBox = PlaceMonsterBox(m, SWING_HURT);
    } else if (f == SLAM_FRAME) {
        if (m.animCounter % step < SLAM_TRIGGER_FRAMES) {
            PlayFighterSound(m, SE_GIANT_SLAM, SLAM_VOLUME, SE_MODE_RESTART);
            ShakeGround();
        }
        SetShapeAttackBox(m, 0, SLAM_BLADE);
        m.bodyBox = PlaceMonsterBox(m, SLAM_BODY);
        m.hurtBox = PlaceMonsterBox(m, SLAM_HURT);
    } else if (f == RECOVERY_FRAME) {
        m.bodyBox = PlaceMonsterBox(m, RECOVERY_BODY);
        m.hurtBox = PlaceUnmirroredBox(m, RECOVERY_HURT);
    }
    PlayTable(m, SWING_AND_SLAM, step);
}

// The shield is up through the wind-up; then a shockwave runs along the floor.
void GiantShockwave(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    const int f = TableEntry(m, SHOCKWAVE_TABLE, step);
    m.guard = f < SHIELD_UNTIL ? 1 : 0;
    m.sheet = 2;
    PlaceMonsterPicture(m, SHOCKWAVE_PICTURE);
    if (f == RELEASE_FRAME && m.animCounter % step == 0) {
        PlayFighterSound(m, SE_THROWN_FORCE, FIGHTER_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
        SpawnOwnedChild(MONSTER_SHOCKWAVE, slot, AheadX(m, SHOCKWAVE_AHEAD, SHOCKWAVE_WIDTH), m.y, m.facing);
    }
    PlaceMonsterBoxes(m, GIANT_SHAPE);
    PlayTable(m, SHOCKWAVE_TABLE, step);
}

}  // namespace

void UpdateShieldGiant(int slot) {
    MonsterRecord& m = g_monsters[slot];
    OpenMonsterFrame(m, GIANT_SHAPE);
    if (SleepOutsideHeroZone(slot)) return;
    // After a deflected blow it staggers behind its shield until the guard
    // is down to 1, then starts its state's table again.
    if (m.guard > 1 && m.state != GIANT_SHOCKWAVE) {
        m.frame = RECOIL_FRAME;
        m.animCounter = 0;
        m.sheet = 0;
        return;
    }
    m.guard = 0;
    if (m.state >= FIGHTER_IDLE && m.state <= FIGHTER_STEP_AWAY && RollRandom(KindParam(m, P5)) == 0) m.guard = 1;
    const int step = StepParam(m);
    if (m.state == FIGHTER_IDLE) GiantIdle(m);  // the chosen state runs at once
    if (RunIdleOrWalk(slot, step, GIANT_SHAPE)) return;
    if (m.state == GIANT_SWING_AND_SLAM) {
        GiantSwingAndSlam(m, step);
    } else if (m.state == GIANT_SHOCKWAVE) {
        GiantShockwave(slot, step);
    }
}
