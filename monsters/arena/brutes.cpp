// The leaping brute (kinds 39, 40 and 48): a two-stage overhead swing near the
// hero and a long leap that lands with a quake; kind 48 chooses between the
// two at random and sends a ground wave each way when it lands.
#include "game/frame/sound_effects.h"
#include "game/hero/combat.h"
#include "monsters/arena/fighter_steps.h"
#include "monsters/arena/giants.h"
#include "monsters/core/monster_shape.h"
#include "platform.h"

using namespace fighter_steps;

namespace {

enum BruteState : int {
    BRUTE_SWING = 4,
    BRUTE_LEAP = 5,
};

constexpr int TWO_STAGE_SWING[] = {0, 1, 2, 3, 4, 5, 3, 4, 5, 3, 4, 5, 3, 6, 6, 6, ANIM_END};
static_assert(sizeof TWO_STAGE_SWING / sizeof(int) == 17);

// The leap rises and falls on this table, one entry a step, and ends where
// it started.
constexpr int LEAP_TABLE[FLIGHT_ENTRIES] = {-8, -4, -2, 2, 4, 8};

constexpr int FIRST_BLOW_FRAME = 3;  // frames below it raise the weapon
constexpr int LAST_BLOW_FRAME = 5;
constexpr int CROUCH_STEPS = 4;  // per crouch frame
constexpr int LEAP_RECOVERY_FRAME = 4;
constexpr int LEAP_RECOVERY_STEPS = 15;

// A hero whose centre lies between these, from the brute's left edge, is
// near enough for the swing.
constexpr int SWING_REACH_LEFT = -40;
constexpr int SWING_REACH_RIGHT = 80;

// ---- shapes, facing right: a 48 x 64 brute ---------------------------------------
// The pictures of sheet 0 (idle, walk) are 72 wide, of sheet 1 (swing) 88 and
// of sheet 2 (leap) 120; a left-facing brute draws them mirrored across its
// middle.

constexpr MonsterShape BRUTE_SHAPE = {48, 64, {4, 8, 40, 56}, {0, 16, 48, 48}, {0, -16, 72}};
constexpr PicturePlace SWING_PICTURE = {-8, -32, 88};
constexpr PicturePlace LEAP_PICTURE = {-24, -40, 120};
constexpr ShapeBox RAISED_WEAPON = {-8, -32, 80, 80};
constexpr ShapeBox BLOW = {24, -16, 56, 80};
constexpr ShapeBox LANDING_BLOW = {48, -32, 32, 88};  // ahead of it, coming down
constexpr ShapeBox LEAP_BODY = {0, 0, 48, 56};

// Kind 48's ground waves, 40 wide, leave 48 pixels below its top: one ahead,
// going its way, one from under it, going the other way.
constexpr int GROUND_WAVE_WIDTH = 40;
constexpr int GROUND_WAVE_DROP = 48;
constexpr int WAVE_AHEAD = 64;
constexpr int WAVE_UNDER = 32;

// The brute never guards. Unlike the giant it does not draw its picture
// again when it turns: the offset of the frame's opening stays.
void BruteIdle(MonsterRecord& m) {
    m.guard = 0;
    FaceHero(m);
    m.sheet = 0;
    if (m.animCounter == 0) ChooseWalk(m);
    if (RollRandom(KindParam(m, P3)) != 0) return;
    if (m.kind == MONSTER_WAVE_BRUTE) {
        m.state = BRUTE_SWING + RollRandom(1);
        m.animCounter = 0;
        m.timer = 0;
        return;
    }
    const int hx = HeroCentreX();
    if (m.x + SWING_REACH_LEFT < hx && hx < m.x + SWING_REACH_RIGHT) {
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
    m.hasHitPlayer = 0;
    m.guard = 0;
    m.sheet = 1;
    SetBlow(m, KindAttack(m), IMPACT_LIGHT, 3 * step);
    PlaceMonsterPicture(m, SWING_PICTURE);
    const int f = TableEntry(m, TWO_STAGE_SWING, step);
    if (m.animCounter % step == 0 && (f == 0 || f == FIRST_BLOW_FRAME)) {
        PlayFighterSound(m, SE_HEAVY_SWING, FIGHTER_SOUND_VOLUME, SE_MODE_RESTART);
    }
    if (f < FIRST_BLOW_FRAME) {
        SetShapeAttackBox(m, 0, RAISED_WEAPON);
    } else if (f <= LAST_BLOW_FRAME) {
        SetShapeAttackBox(m, 0, BLOW);
    }
    PlayTable(m, TWO_STAGE_SWING, step);
}

// The landing: the ground shakes, and kind 48 sends a ground wave each way.
void BruteLanding(int slot) {
    MonsterRecord& m = g_monsters[slot];
    ShakeGround();
    PlayFighterSound(m, SE_GIANT_SLAM, SLAM_VOLUME, SE_MODE_RESTART);
    if (m.kind != MONSTER_WAVE_BRUTE) return;
    const int y = m.y + GROUND_WAVE_DROP;
    const int aheadX = AheadX(m, WAVE_AHEAD, GROUND_WAVE_WIDTH);
    const int underX = AheadX(m, WAVE_UNDER, GROUND_WAVE_WIDTH);
    const int facing = m.facing;
    SpawnOwnedChild(MONSTER_GROUND_WAVE, slot, aheadX, y, facing);
    SpawnOwnedChild(MONSTER_GROUND_WAVE, slot, underX, y, OppositeFacing(facing));
}

void BruteLeap(int slot, int step) {
    MonsterRecord& m = g_monsters[slot];
    m.guard = 0;
    m.sheet = 2;
    PlaceMonsterPicture(m, LEAP_PICTURE);
    if (m.animCounter / (CROUCH_STEPS * step) < 2) {  // crouch
        m.hasHitPlayer = 0;
        ++m.animCounter;
        m.frame = m.animCounter / (CROUCH_STEPS * step);
        return;
    }
    if (RecoverAfterFlight(m, step, LEAP_RECOVERY_FRAME, LEAP_RECOVERY_STEPS)) return;
    const int t = m.timer / step;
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
        SetBlow(m, KindAttack(m), IMPACT_HEAVY_PUSH, PUSH_KNOCKBACK);
        SetShapeAttackBox(m, 0, LANDING_BLOW);
    }
    m.bodyBox = PlaceMonsterBox(m, LEAP_BODY);
    m.hurtBox = PlaceMonsterBox(m, BRUTE_SHAPE.hurt);
    ++m.timer;
    m.notSolid = 1;
}

}  // namespace

void UpdateLeapingBrute(int slot) {
    MonsterRecord& m = g_monsters[slot];
    OpenMonsterFrame(m, BRUTE_SHAPE);
    // A leap, once begun, lands wherever the hero has gone.
    if (m.state != BRUTE_LEAP && SleepOutsideHeroZone(slot)) return;
    const int step = StepParam(m);
    if (m.state == FIGHTER_IDLE) BruteIdle(m);  // the chosen state runs at once
    if (RunIdleOrWalk(slot, step, BRUTE_SHAPE)) return;
    if (m.state == BRUTE_SWING) {
        BruteSwing(m, step);
    } else if (m.state == BRUTE_LEAP) {
        BruteLeap(slot, step);
    }
}
