// The late bosses' projectiles. A lightning bolt is a run of short-lived
// 16 x 16 pieces, each making the next on its first frame; the falling block
// and the flying wheel blink in beside their thrower and fade out at the end.
#include "monsters/children/boss_projectiles.h"

#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/geometry.h"
#include "game/hero/combat.h"
#include "game/hero/items.h"
#include "game/stage/camera.h"
#include "game/stage/effects.h"
#include "game/stage/tile_map.h"
#include "monsters/children/child_objects.h"
#include "monsters/core/monster_shape.h"
#include "platform.h"

namespace {

constexpr int PROJECTILE_SOUND_VOLUME = 180;

// ---- lightning ------------------------------------------------------------------

// A piece is a 16 x 16 picture that burns in its middle.
constexpr MonsterShape PIECE_SHAPE = {16, 16, NO_SHAPE_BOX, NO_SHAPE_BOX, {0, 0, 16}};
constexpr ShapeBox PIECE_SPARK = {4, 4, 8, 8};
constexpr int PIECE_SHAPES = 10;
constexpr int PIECE_ARMED_FRAMES = 3;  // timer 0..2 hurt, 3..5 blink
constexpr int PIECE_LAST_TIMER = 5;
constexpr int PIECE_KNOCKBACK = 5;
constexpr float BOLT_SHAKE_Y = 8.0f;
constexpr int BOLT_SHAKE_FRAMES = 16;
constexpr int NO_BRANCH = -1;

// How a piece of each shape goes on: the next shape is picked by one roll
// among `next`, and placed `dx` toward the facing and `dy` down (a next shape
// 3 at `dx3`, `dy3`). Shapes 4 and 8 first fork a branch of their own.
struct LightningShape {
    int nextCount;
    int next[6];
    int dx;
    int dy;
    int dx3;
    int dy3;
    int branchShape;
    int branchDx;
    int branchDy;
};

constexpr LightningShape LIGHTNING_SHAPES[PIECE_SHAPES] = {
    {6, {1, 2, 3, 4, 5, 6}, 8, 16, 0, 16, NO_BRANCH, 0, 0},
    {5, {2, 3, 4, 5, 6}, 8, 16, 0, 16, NO_BRANCH, 0, 0},
    {5, {1, 3, 4, 5, 6}, 0, 16, -8, 16, NO_BRANCH, 0, 0},
    {5, {1, 2, 4, 5, 6}, 0, 16, 0, 16, NO_BRANCH, 0, 0},
    {4, {1, 2, 5, 6}, 8, 16, 8, 16, 3, -8, 16},
    {3, {7, 8, 9}, 16, 0, 16, 0, NO_BRANCH, 0, 0},
    {3, {7, 8, 9}, 16, 8, 16, 8, NO_BRANCH, 0, 0},
    {1, {9}, 16, 8, 16, 8, NO_BRANCH, 0, 0},
    {4, {1, 2, 3, 4}, 8, 16, 0, 16, 7, 16, 0},
    {5, {1, 3, 4, 5, 6}, 8, 16, 0, 16, NO_BRANCH, 0, 0},
};

// ---- falling block ----------------------------------------------------------------

// The block hurts with all of itself while it falls; as rubble it is a
// slab on the floor that pushes. Its boxes are written by its phases.
constexpr MonsterShape BLOCK_SHAPE = {48, 48, {0, 32, 48, 16}, {0, 32, 48, 16}, {0, 0, 48}};
constexpr ShapeBox BLOCK_WHOLE = {0, 0, 48, 48};
constexpr int BLOCK_STATE_BLINK_IN = 0;
constexpr int BLOCK_STATE_HANG = 1;
constexpr int BLOCK_STATE_SINK = 2;
constexpr int BLOCK_STATE_FALL = 3;
constexpr int BLOCK_STATE_RUBBLE = 4;
constexpr int BLOCK_STATE_FADE = 5;
constexpr int BLOCK_BLINK_IN_FRAMES = 20;
constexpr int BLOCK_SHIFT = 24;
constexpr int BLOCK_SINK_SPEED = 2;
constexpr int BLOCK_FALL_SPEED = 6;
constexpr int BLOCK_KNOCKBACK = 20;
constexpr int BLOCK_FRAME_HANGING = 0;
constexpr int BLOCK_FRAME_SHIFTED = 1;
constexpr int BLOCK_FRAME_FALLING = 2;
constexpr int BLOCK_FRAME_RUBBLE = 3;
constexpr int BLOCK_LANDING_VOLUME = 230;
constexpr float BLOCK_SHAKE_Y = 16.0f;
constexpr int BLOCK_SHAKE_FRAMES = 40;
constexpr int FADE_FRAMES = 50;

// ---- flying wheel -------------------------------------------------------------------

// The wheel's 40-pixel picture, its blade and its body stand at the left
// of its 50-pixel record whichever way it flies: none of them turns with it,
// so they are placed as written, never mirrored.
constexpr MonsterShape WHEEL_SHAPE = {50, 50, {4, 4, 32, 32}, {4, 4, 32, 32}, {0, 0, 40}};
constexpr ShapeBox WHEEL_BLADE = {0, 0, 40, 40};
constexpr int WHEEL_STATE_BLINK_IN = 0;
constexpr int WHEEL_STATE_OUT = 1;
constexpr int WHEEL_STATE_TURN = 2;
constexpr int WHEEL_STATE_BACK = 3;
constexpr int WHEEL_STATE_FADE = 4;
constexpr int WHEEL_BLINK_IN_FRAMES = 31;
constexpr int WHEEL_FLIGHT_FRAMES = 80;
constexpr int WHEEL_TURN_FRAMES = 20;
constexpr int WHEEL_BASE_SPEED = 8;
constexpr int WHEEL_SPIN_ANIM[] = {1, 2, 3, 4, ANIM_END};
constexpr int WHEEL_HUM_FRAME = 1;

// The thrower's level: the stage, or 1 in the attract parade.
int Level() { return GetMonsterLevel(); }

// `pixels` toward the record's facing.
int TowardFacing(const MonsterRecord& m, int pixels) { return FacingSign(m) * pixels; }

// The block and the wheel write only their size and picture at the top of a
// frame: their boxes and flags belong to their phases.
void OpenProjectileFrame(MonsterRecord& m, const MonsterShape& shape) {
    m.width = shape.width;
    m.height = shape.height;
    PlaceFixedPicture(m, shape.picture);
}

// Where no map cell can ever stop a growing bolt or a falling block.
bool IsOutsideAreaMap(int x, int y, int w) {
    const int mapW = g_areaMap.width * g_areaMap.chipWidth;
    const int mapH = g_areaMap.height * g_areaMap.chipHeight;
    return x + w <= 0 || x >= mapW || y >= mapH;
}

// Blinking in shows the object more and more often; fading out less and less.
int BlinkPeriod(int timer, int firstSpan) { return timer < firstSpan ? 2 : 4; }

// Spawns a lightning piece of `shape` at (x, y) continuing the bolt of piece
// `from`; answers false (and writes nothing) when no record takes it.
void SpawnLightningPiece(int from, int shape, int x, int y) {
    const MonsterRecord& maker = g_monsters[from];
    const int slot = FindFreeMonsterSlot();
    SpawnMonster(MONSTER_LIGHTNING_PIECE, slot, x, y);
    MonsterRecord* piece = FindLiveMonster(slot);
    if (piece == nullptr) return;
    piece->parent = from;
    piece->head = maker.head;
    piece->facing = maker.facing;
    piece->state = shape;
}

// The first frame of a piece: the crack, then the branch and the next piece.
void GrowBolt(int slot) {
    MonsterRecord& m = g_monsters[slot];
    PlaySoundEffect(SE_LIGHTNING, PROJECTILE_SOUND_VOLUME, SE_MODE_RESTART, CentreX(m), CentreY(m));
    if (m.state == 0) m.head = m.parent;
    if (m.state < 0 || m.state >= PIECE_SHAPES) return;  // no shape of the table: the bolt ends
    const LightningShape& shape = LIGHTNING_SHAPES[m.state];

    if (shape.branchShape != NO_BRANCH) {
        const int bx = m.x + TowardFacing(m, shape.branchDx);
        const int by = m.y + shape.branchDy;
        if (TestMonsterWall(slot, bx, by) == 0 && !IsOutsideAreaMap(bx, by, PIECE_SHAPE.width)) {
            SpawnLightningPiece(slot, shape.branchShape, bx, by);
        }
    }

    const int pick = shape.nextCount > 1 ? RollRandom(shape.nextCount - 1) : 0;
    const int next = shape.next[pick];
    const int nx = m.x + TowardFacing(m, next == 3 ? shape.dx3 : shape.dx);
    const int ny = m.y + (next == 3 ? shape.dy3 : shape.dy);
    if (TestMonsterWall(slot, nx, ny) == 1) {
        StartCameraShake(0.0f, BOLT_SHAKE_Y, BOLT_SHAKE_FRAMES);
        return;
    }
    // A bolt that has run off the map has nothing left to strike.
    if (IsOutsideAreaMap(nx, ny, PIECE_SHAPE.width)) return;
    SpawnLightningPiece(slot, next, nx, ny);
}

// The hiding of the fading block and wheel; false once the fade is over.
bool StepFade(MonsterRecord& m) {
    ClearAttackBoxes(m);
    m.notSolid = 1;
    if (m.timer > FADE_FRAMES) return false;
    m.invulnerable = 1;
    m.hidden = m.timer % BlinkPeriod(m.timer, 10) != 0 ? 1 : 0;
    m.timer += 1;
    return true;
}

void StepBlockRubble(MonsterRecord& m, int stepTime) {
    if (m.animCounter > 2 * stepTime) {
        m.animCounter = 0;
        m.state = BLOCK_STATE_FADE;
        m.timer = 0;
        return;
    }
    m.frame = BLOCK_FRAME_RUBBLE;
    m.notSolid = 0;
    PlaceMonsterBoxes(m, BLOCK_SHAPE);
    ClearAttackBoxes(m);
    m.animCounter += 1;
}

// Answers false when the block has fallen out of the map and was freed.
bool StepBlockFall(int slot) {
    MonsterRecord& m = g_monsters[slot];
    m.frame = BLOCK_FRAME_FALLING;
    if (TestMonsterWall(slot, m.x, m.y + BLOCK_FALL_SPEED) == 1) {
        m.y = SnapDownToCellRow(m.y);
        PlaySoundEffect(SE_GIANT_SLAM, BLOCK_LANDING_VOLUME, SE_MODE_RESTART, CentreX(m), CentreY(m));
        StartCameraShake(0.0f, BLOCK_SHAKE_Y, BLOCK_SHAKE_FRAMES);
        m.state = BLOCK_STATE_RUBBLE;
        m.animCounter = 0;
    } else {
        m.y += BLOCK_FALL_SPEED;
        if (IsBelowAreaMap(m)) {
            FreeMonster(slot);  // no floor below: it is gone
            return false;
        }
    }
    SetShapeAttackBox(m, 0, BLOCK_WHOLE);
    return true;
}

}  // namespace

void UpdateLightningPiece(int slot) {
    MonsterRecord& m = g_monsters[slot];
    OpenAttackObjectFrame(m, PIECE_SHAPE);
    if (m.timer == 0) GrowBolt(slot);
    if (m.timer > PIECE_LAST_TIMER) {
        FreeMonster(slot);
        return;
    }
    m.frame = m.state;
    if (m.timer < PIECE_ARMED_FRAMES) {
        ArmSpecialAttack(m, ReadLinkedAttack(m.head), PIECE_KNOCKBACK);
        SetShapeAttackBox(m, 0, PIECE_SPARK);
    } else {
        ClearAttackBoxes(m);
        m.hidden = m.timer % 2;
    }
    m.timer += 1;
}

void UpdateFallingBlock(int slot) {
    MonsterRecord& m = g_monsters[slot];
    OpenProjectileFrame(m, BLOCK_SHAPE);
    SetBlow(m, ReadLinkedAttack(m.parent) * 3 / 2, IMPACT_HEAVY_PUSH, BLOCK_KNOCKBACK);
    int stepTime = KindParam(m, P3) - Level() / 2;
    if (stepTime < 3) stepTime = 2;

    switch (m.state) {
        case BLOCK_STATE_BLINK_IN: {
            const bool done = m.timer > BLOCK_BLINK_IN_FRAMES;
            ClearAttackBoxes(m);
            m.notSolid = 1;
            m.invulnerable = 1;
            m.hidden = m.timer % BlinkPeriod(m.timer, 10) == 0 ? 1 : 0;
            m.sheet = 0;
            m.frame = BLOCK_FRAME_HANGING;
            m.timer += 1;
            if (done) {
                m.animCounter = 0;
                m.state = BLOCK_STATE_HANG;
            }
            break;
        }
        case BLOCK_STATE_HANG:
            m.frame = BLOCK_FRAME_HANGING;
            if (m.animCounter > 4 * stepTime) {
                m.x += TowardFacing(m, BLOCK_SHIFT);
                m.frame = BLOCK_FRAME_SHIFTED;
                m.animCounter = 0;
                m.state = BLOCK_STATE_SINK;
            } else {
                m.animCounter += 1;
            }
            break;
        case BLOCK_STATE_SINK: {
            m.frame = BLOCK_FRAME_SHIFTED;
            const bool done = m.animCounter > stepTime;
            m.y += BLOCK_SINK_SPEED;
            if (!done) {
                m.animCounter += 1;
                break;
            }
            m.state = BLOCK_STATE_FALL;
            if (!StepBlockFall(slot)) return;
            if (m.state == BLOCK_STATE_RUBBLE) StepBlockRubble(m, stepTime);
            break;
        }
        case BLOCK_STATE_FALL:
            if (!StepBlockFall(slot)) return;
            if (m.state == BLOCK_STATE_RUBBLE) StepBlockRubble(m, stepTime);
            break;
        case BLOCK_STATE_RUBBLE:
            StepBlockRubble(m, stepTime);
            break;
        case BLOCK_STATE_FADE:
            m.frame = BLOCK_FRAME_RUBBLE;
            if (!StepFade(m)) FreeMonster(slot);
            break;
        default:
            break;
    }
}

void UpdateFlyingWheel(int slot) {
    MonsterRecord& m = g_monsters[slot];
    OpenProjectileFrame(m, WHEEL_SHAPE);
    // The wheel's pace: frames per spin picture, its knockback's half, and
    // how much slower than its base speed it flies.
    int pace = KindParam(m, P3) - Level() / 3;
    if (pace < 1) pace = 1;
    SetBlow(m, ReadLinkedAttack(m.parent), IMPACT_LIGHT, 2 * pace);

    if (m.state == WHEEL_STATE_BLINK_IN) {
        ClearAttackBoxes(m);
        if (m.timer < WHEEL_BLINK_IN_FRAMES) {
            m.notSolid = 1;
            m.invulnerable = 1;
            m.hidden = m.timer % BlinkPeriod(m.timer, 20) == 0 ? 1 : 0;
            m.sheet = 0;
            m.frame = 0;
            m.timer += 1;
        } else {
            m.animCounter = 0;
            m.timer = 0;
            m.state = WHEEL_STATE_OUT;
            m.hidden = 0;
        }
        return;
    }

    int dx = 0;
    int dy = 0;
    if (m.state == WHEEL_STATE_OUT || m.state == WHEEL_STATE_BACK) {
        m.notSolid = 1;
        dx = TowardFacing(m, WHEEL_BASE_SPEED - pace);
        const bool flown = m.timer > WHEEL_FLIGHT_FRAMES;
        m.timer += 1;
        if (flown) {
            m.state += 1;
            m.timer = 1;
        }
    }
    if (m.state == WHEEL_STATE_TURN) {
        if (m.timer > WHEEL_TURN_FRAMES) {
            m.state = WHEEL_STATE_BACK;
            m.timer = 0;
            m.facing = OppositeFacing(m.facing);
        }
        m.timer += 1;
        dx = TowardFacing(m, 1);
        dy = 1;  // it sinks while it turns
    }
    if (m.state >= WHEEL_STATE_OUT && m.state <= WHEEL_STATE_BACK) {
        m.x += dx;
        m.y += dy;
        SetFixedAttackBox(m, 0, WHEEL_BLADE);
        if (GetChildAnimEntry(m, WHEEL_SPIN_ANIM, pace) == WHEEL_HUM_FRAME) {
            PlaySoundEffect(SE_HEAVY_SWING, PROJECTILE_SOUND_VOLUME, SE_MODE_RESTART, CentreX(m), CentreY(m));
        }
    } else if (m.state == WHEEL_STATE_FADE) {
        if (!StepFade(m)) {
            FreeMonster(slot);
            return;
        }
    } else {
        return;  // no state of the wheel's
    }
    PlaceFixedBoxes(m, WHEEL_SHAPE);
    if (m.animCounter % pace == 0) m.hasHitPlayer = 0;
    PlayAnimation(m, WHEEL_SPIN_ANIM, pace, TABLE_LOOPS);
}
