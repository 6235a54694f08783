// The fire-breath boss: a heavy walker that sweeps the floor as it steps
// forward and breathes a fire blast, with an invisible second body (the hit
// box part) that covers its neck and head and hands every hit to the boss.
#include "monsters/bosses/fire_breath_boss.h"

#include <iterator>

#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/geometry.h"
#include "game/hero/combat.h"
#include "game/stage/effects.h"
#include "monsters/bosses/boss_frame.h"

namespace {

enum FireBreathState : int {
    STATE_WIND_UP = 4,
    STATE_BREATHING = 5,
};

constexpr int BOSS_WIDTH = 112;
constexpr int BOSS_HEIGHT = 104;
constexpr int STEP_TIME_MIN = 5;
constexpr int STRIDE = 3;
constexpr int CONTACT_KNOCKBACK = 20;

constexpr int THINK_TABLE[] = {0, 0, 1, 1, 0, 0, 2, 2, ANIM_END};
constexpr int FORWARD_TABLE[] = {3, 4, 5, 6, 7, 8, 9, 10, ANIM_END};
constexpr int BACK_TABLE[] = {9, 8, 7, 6, 5, 4, 3, 10, ANIM_END};
constexpr int WIND_UP_TABLE[] = {11, 0, 12, 13, 14, 13, 14, 15, 0, 16, ANIM_END};
constexpr int FOOT_FALLS[] = {6, 10};

constexpr BossWalk WALK = {
    STRIDE,     FORWARD_TABLE,         std::size(FORWARD_TABLE), BACK_TABLE, std::size(BACK_TABLE),
    FOOT_FALLS, std::size(FOOT_FALLS),
};

// The floor sweep is live on the last three entries of the step forward.
constexpr int SWEEP_FIRST_FRAME = 8;
constexpr int SWEEP_LAST_FRAME = 10;

// The breath: it starts when the wind-up reaches this entry, shows two
// pictures in turn, and lasts until the timer passes BREATH_LAST_TIMER.
constexpr int BREATH_FRAME = 16;
constexpr int BREATH_LAST_TIMER = 70;

// ---- shapes, facing right: a 48-wide body in the middle of its box ----------
// The sheet's pictures are 136 wide: facing right the picture starts 24
// pixels left of the box, facing left at its left edge.

constexpr MonsterShape BOSS_SHAPE = {BOSS_WIDTH, BOSS_HEIGHT, {32, 16, 48, 88}, {32, 40, 48, 64}, {-24, 0, 136}};
constexpr ShapeBox SWEEP_BOX = {16, 80, 80, 24};
// The fire blast (72 wide) leaves the mouth.
constexpr BossChildPlace BLAST_PLACE = {96, 64, 72};

// The hit box part covers the neck and head, which move with the boss's
// state: reared in the wind-up, stretched out while breathing, held low
// otherwise. It is never drawn; its blank picture stays on its own corner.
constexpr PicturePlace HIT_BOX_PICTURE = {0, 0, BOSS_WIDTH};
constexpr MonsterShape HIT_BOX_REARED = {BOSS_WIDTH, BOSS_HEIGHT, {32, 0, 48, 39}, {32, 0, 48, 39}, HIT_BOX_PICTURE};
constexpr MonsterShape HIT_BOX_BREATHING = {
    BOSS_WIDTH, BOSS_HEIGHT, {8, 40, 96, 24}, {80, 40, 24, 24}, HIT_BOX_PICTURE};
constexpr MonsterShape HIT_BOX_LOW = {BOSS_WIDTH, BOSS_HEIGHT, {8, 24, 96, 24}, {32, 24, 72, 16}, HIT_BOX_PICTURE};

void StepForward(int slot, int stepTime) {
    MonsterRecord& m = g_monsters[slot];
    if (StepBoss(slot, stepTime, WALK)) return;  // turned back at a wall: no sweep
    if (m.frame >= SWEEP_FIRST_FRAME && m.frame <= SWEEP_LAST_FRAME) {
        m.attackDamage = m.attack;
        m.impactKind = IMPACT_HEAVY_PUSH;
        m.knockback = CONTACT_KNOCKBACK;
        SetShapeAttackBox(m, 0, SWEEP_BOX);
    }
}

void WindUp(int slot, int stepTime) {
    MonsterRecord& m = g_monsters[slot];
    if (GetBossTableEntry(m, WIND_UP_TABLE, stepTime) != BREATH_FRAME) {
        PlayBossTable(m, WIND_UP_TABLE, stepTime);
        return;
    }
    PlaySoundEffect(SE_BREATH, BOSS_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING, m.x + m.width / 2, m.y + m.height / 2);
    SpawnBossChild(slot, MONSTER_FIRE_BLAST, BLAST_PLACE);
    m.frame = BREATH_FRAME;
    m.state = STATE_BREATHING;
    m.animCounter = 0;
    m.timer = 0;
}

void Breathe(MonsterRecord& m) {
    m.frame = BREATH_FRAME + (m.timer % 4) / 2;
    ++m.timer;
    if (m.timer > BREATH_LAST_TIMER) {
        m.animCounter = 0;
        m.state = BOSS_STATE_THINK;
    }
}

void RunState(int slot, int stepTime) {
    MonsterRecord& m = g_monsters[slot];
    if (m.state == BOSS_STATE_THINK) {
        if (ThinkBoss(slot, stepTime, GetBossAttackOdds(m.kind))) {
            m.state = STATE_WIND_UP;
            m.animCounter = 0;
        }
        PlaceMonsterPicture(m, BOSS_SHAPE.picture);  // for the facing it has turned to
        if (m.state == BOSS_STATE_THINK) {
            PlayBossTable(m, THINK_TABLE, stepTime);
            return;
        }
    }
    switch (m.state) {
        case BOSS_STATE_STEP_FORWARD:
            StepForward(slot, stepTime);
            break;
        case BOSS_STATE_STEP_BACK:
            StepBoss(slot, stepTime, WALK);
            break;
        case STATE_WIND_UP:
            WindUp(slot, stepTime);
            break;
        case STATE_BREATHING:
            Breathe(m);
            break;
        default:
            break;
    }
}

// The hit box part's shape by its boss's state.
const MonsterShape& GetHitBoxShape(int bossState) {
    if (bossState == STATE_WIND_UP) return HIT_BOX_REARED;
    if (bossState == STATE_BREATHING) return HIT_BOX_BREATHING;
    return HIT_BOX_LOW;
}

}  // namespace

void UpdateFireBreathBoss(int slot) {
    if (UpdateBossDeath(slot)) return;
    MonsterRecord& m = g_monsters[slot];
    OpenBossFrame(m, BOSS_SHAPE);  // it can be struck directly

    switch (ApplyArenaZoneRule(slot)) {
        case ARENA_ASLEEP:
            return;
        case ARENA_WOKE:
            SpawnBossPart(slot, MONSTER_BOSS_HITBOX, m.x, m.y);
            break;
        case ARENA_AWAKE:
            break;
    }

    // Its sweep may hit on consecutive frames; the hero's own invincibility
    // spaces the hits.
    m.impactKind = IMPACT_HEAVY_PUSH;
    m.knockback = CONTACT_KNOCKBACK;
    m.vanishOnHit = 0;
    m.hasHitPlayer = 0;

    RunState(slot, GetBossStepTime(m.kind, STEP_TIME_MIN));
    PlaceMonsterBoxes(m, BOSS_SHAPE);
}

void UpdateBossHitbox(int slot) {
    const MonsterRecord* boss = nullptr;
    if (FreeLostBossPart(slot, boss)) return;
    MonsterRecord& m = g_monsters[slot];
    // Without a boss it keeps its own place, state and facing.
    int state = m.state;
    int facing = m.facing;
    if (boss != nullptr) {
        m.x = boss->x;
        m.y = boss->y;
        state = boss->state;
        facing = boss->facing;
    }
    const MonsterShape& shape = GetHitBoxShape(state);
    OpenBossFrame(m, shape);
    m.hidden = 1;  // never drawn
    // The boxes face the boss's way, not the part's own.
    m.bodyBox = PlaceShapeBox(shape.body, m.x, m.y, m.width, facing);
    m.hurtBox = PlaceShapeBox(shape.hurt, m.x, m.y, m.width, facing);
}
