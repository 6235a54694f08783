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
constexpr int FACING_RIGHT_OFFSET_X = -24;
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
constexpr int BLAST_OFFSET_RIGHT = 96;
constexpr int BLAST_OFFSET_LEFT = -56;
constexpr int BLAST_OFFSET_Y = 64;

void SetBodyBoxes(MonsterRecord& m) {
    m.bodyBox = Rect{m.x + 32, m.y + 16, 48, 88};
    m.hurtBox = Rect{m.x + 32, m.y + 40, 48, 64};
}

void SetDrawOffsets(MonsterRecord& m) {
    m.drawOffsetX = m.facing == 1 ? FACING_RIGHT_OFFSET_X : 0;
    m.drawOffsetY = 0;
}

void StepForward(int slot, int stepTime) {
    MonsterRecord& m = g_monsters[slot];
    if (StepBoss(slot, stepTime, WALK)) return;  // turned back at a wall: no sweep
    if (m.frame >= SWEEP_FIRST_FRAME && m.frame <= SWEEP_LAST_FRAME) {
        m.attackDamage = m.attack;
        m.impactKind = IMPACT_HEAVY_PUSH;
        m.knockback = CONTACT_KNOCKBACK;
        SetAttackBox(m, 0, m.x + 16, m.y + 80, 80, 24);
    }
}

void WindUp(int slot, int stepTime) {
    MonsterRecord& m = g_monsters[slot];
    if (GetBossTableEntry(m, WIND_UP_TABLE, stepTime) != BREATH_FRAME) {
        PlayBossTable(m, WIND_UP_TABLE, stepTime);
        return;
    }
    PlaySoundEffect(SE_BREATH, BOSS_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING, m.x + m.width / 2, m.y + m.height / 2);
    const int blastX = m.x + (m.facing == 1 ? BLAST_OFFSET_RIGHT : BLAST_OFFSET_LEFT);
    const int blast = SpawnBossPart(slot, MONSTER_FIRE_BLAST, blastX, m.y + BLAST_OFFSET_Y);
    if (blast != 0) g_monsters[blast].facing = m.facing;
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
        SetDrawOffsets(m);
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

}  // namespace

void UpdateFireBreathBoss(int slot) {
    if (UpdateBossDeath(slot)) return;
    MonsterRecord& m = g_monsters[slot];
    BeginBossFrame(m);
    m.width = BOSS_WIDTH;
    m.height = BOSS_HEIGHT;
    SetBodyBoxes(m);
    m.notSolid = 0;
    m.invulnerable = 0;
    SetDrawOffsets(m);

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
    SetBodyBoxes(m);
}

void UpdateBossHitbox(int slot) {
    MonsterRecord& m = g_monsters[slot];
    const MonsterRecord* boss = nullptr;
    if (m.parent != 0) {
        boss = FindLiveMonster(m.parent);
        if (boss == nullptr || boss->hp < 2 || boss->state == BOSS_STATE_DORMANT) {
            FreeMonster(slot);
            return;
        }
    }
    m.width = BOSS_WIDTH;
    m.height = BOSS_HEIGHT;
    m.notSolid = 0;
    m.invulnerable = 0;
    m.drawOffsetX = 0;
    m.drawOffsetY = 0;
    ClearAttackBoxes(m);
    m.ignoresHitStun = 1;
    m.hidden = 1;
    int state = m.state;
    int facing = m.facing;
    if (boss != nullptr) {
        m.x = boss->x;
        m.y = boss->y;
        state = boss->state;
        facing = boss->facing;
    }
    const int x = m.x;
    const int y = m.y;
    switch (state) {
        case STATE_WIND_UP:
            m.bodyBox = Rect{x + 32, y, 48, 39};
            m.hurtBox = m.bodyBox;
            break;
        case STATE_BREATHING:
            m.bodyBox = Rect{x + 8, y + 40, 96, 24};
            m.hurtBox = Rect{facing == 1 ? x + 80 : x + 8, y + 40, 24, 24};
            break;
        default:
            m.bodyBox = Rect{x + 8, y + 24, 96, 24};
            m.hurtBox = Rect{facing == 1 ? x + 32 : x + 8, y + 24, 72, 16};
            break;
    }
}
