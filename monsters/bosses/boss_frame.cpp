// The frame every boss shares: dying, the per-frame opening, table animation,
// the step time, thinking and the stepping walk, and spawning and following
// parts.
#include "monsters/bosses/boss_frame.h"

#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/hero/player.h"
#include "game/stage/camera.h"
#include "game/stage/effects.h"
#include "monsters/core/monster_steps.h"
#include "platform.h"

namespace {

bool IsFootFall(const BossWalk& walk, int entry) {
    for (size_t i = 0; i < walk.footFallCount; ++i) {
        if (walk.footFalls[i] == entry) return true;
    }
    return false;
}

}  // namespace

// A kind outside the table falls back to `minimum`. For example, P4 = 10 at level 6 gives 10 - 3 =
// 7; at level 14 it gives 3, which is raised to a minimum of 5.
int GetBossStepTime(int kind, int minimum) {
    if (kind < 0 || kind >= MONSTER_KIND_COUNT) return minimum;
    const int base = KindParam(kind, P4);
    const int stepTime = base - GetMonsterLevel() / 2;
    return stepTime > minimum ? stepTime : minimum;
}

// For example, P3 = 4 at level 5 gives (17 - 5) x 4 = 48. A kind out of range gives 0.
int GetBossAttackOdds(int kind) {
    if (kind < 0 || kind >= MONSTER_KIND_COUNT) return 0;
    return (BOSS_ATTACK_LEVELS - GetMonsterLevel()) * KindParam(kind, P3);
}

// A slot with no live record also returns true, so the caller's frame stops.
bool UpdateBossDeath(int slot) {
    MonsterRecord* found = FindLiveMonster(slot);
    if (found == nullptr) return true;
    MonsterRecord& m = *found;
    if (m.hp >= 2) return false;
    ClearAttackBoxes(m);
    if (m.timer > BOSS_DEATH_FRAMES) {
        FreeMonster(slot);
        return true;
    }
    m.notSolid = 1;
    m.invulnerable = 1;
    // Timer 69 uses period 2 and 69 % 2 = 1, so the record is hidden; timer 72 uses period 4 and
    // is shown; on the update where the timer passes 100 the record is freed.
    const int period = m.timer < BOSS_DEATH_SLOW_BLINK ? 2 : 4;
    m.hidden = m.timer % period != 0 ? 1 : 0;
    ++m.timer;
    return true;
}

void OpenBossFrame(MonsterRecord& m, const MonsterShape& shape) {
    OpenMonsterFrame(m, shape);
    // This is set after OpenMonsterFrame, so a boss's frame keeps this value.
    m.ignoresHitStun = 1;
}

int GetBossTableEntry(const MonsterRecord& m, const int* table, size_t length, int stepTime) {
    // The clamp keeps the division below from dividing by zero. For example, a counter of 7 with
    // stepTime 3 gives entry index 2.
    if (stepTime < 1) stepTime = 1;
    if (m.animCounter < 0) return ANIM_END;
    const size_t index = static_cast<size_t>(m.animCounter / stepTime);
    return index < length ? table[index] : ANIM_END;
}

void PlayBossTable(MonsterRecord& m, const int* table, size_t length, int stepTime) {
    // An empty table, or one that ends at once, leaves the frame, counter and state untouched.
    if (length == 0 || table[0] == ANIM_END) return;
    const AnimationStep a = StepAnimation(table, length, stepTime, m.animCounter, TABLE_LOOPS);
    m.frame = a.frame;
    if (a.ended) m.state = BOSS_STATE_THINK;
}

void FaceBossToPlayer(MonsterRecord& m) {
    m.facing = FacingTowardHero(m);
    m.sheet = 0;
}

bool ThinkBoss(int slot, int stepTime, int attackOdds) {
    MonsterRecord& m = g_monsters[slot];
    FaceBossToPlayer(m);
    if (stepTime < 1) stepTime = 1;
    // Only the first frame of each entry rolls; rolls of 2 and up keep thinking. ThinkBoss does
    // not move animCounter; the caller's PlayBossTable does.
    if (m.animCounter % stepTime == 0) {
        const int roll = RollRandom(stepTime);
        if (roll == 0) {
            m.state = BOSS_STATE_STEP_FORWARD;
            m.animCounter = 0;
        } else if (roll == 1) {
            m.state = BOSS_STATE_STEP_BACK;
            m.animCounter = 0;
        }
    }
    // The attack roll is made even on a frame that just chose a step. The caller's attack state
    // then replaces the step.
    return RollRandom(attackOdds) == 0;
}

bool StepBoss(int slot, int stepTime, const BossWalk& walk) {
    MonsterRecord& m = g_monsters[slot];
    if (stepTime < 1) stepTime = 1;
    m.sheet = 0;
    bool reversed = false;
    if (m.animCounter % stepTime == 0) {
        const int ahead = FacingSign(m);
        const bool forward = m.state != BOSS_STATE_STEP_BACK;
        bool wall = false;
        int newX = m.x;
        if (forward) {
            // The forward test probes 96 pixels ahead from where the boss stands, not from its new
            // x; the backward test probes the new x itself. Only a TestMonsterWall result of
            // exactly 1 counts as a wall.
            wall = TestMonsterWall(slot, m.x + ahead * BOSS_STEP_LOOKAHEAD, m.y) == 1;
            newX = m.x + ahead * walk.stride;
        } else {
            newX = m.x - ahead * walk.stride;
            wall = TestMonsterWall(slot, newX, m.y) == 1;
        }
        if (wall) {
            m.state = forward ? BOSS_STATE_STEP_BACK : BOSS_STATE_STEP_FORWARD;
            // Resetting the counter makes the foot-fall check and the table play below start the
            // other state's table at its first entry in this same frame.
            m.animCounter = 0;
            reversed = true;
        } else {
            m.x = newX;
        }
    }
    const bool back = m.state == BOSS_STATE_STEP_BACK;
    const int* table = back ? walk.backTable : walk.forwardTable;
    const size_t length = back ? walk.backLength : walk.forwardLength;
    // The entry is read before PlayBossTable advances the counter, so the stomp matches the entry
    // being shown.
    if (m.animCounter % stepTime == 0 && IsFootFall(walk, GetBossTableEntry(m, table, length, stepTime)))
        PlayBossFootFall(m);
    PlayBossTable(m, table, length, stepTime);
    return reversed;
}

void PlayBossFootFall(const MonsterRecord& m) {
    g_camera.shakeAmplitudeX = 0.0f;
    g_camera.shakeAmplitudeY = BOSS_FOOTFALL_SHAKE_Y;
    // Both shake counters are set, so a footfall restarts any shake already running.
    g_camera.shakeDuration = BOSS_FOOTFALL_SHAKE_FRAMES;
    g_camera.shakeFramesLeft = BOSS_FOOTFALL_SHAKE_FRAMES;
    PlaySoundEffect(SE_BOSS_FOOTFALL, BOSS_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING, m.x + m.width / 2,
                    m.y + m.height / 2);
}

int SpawnBossPart(int bossSlot, int kind, int x, int y) {
    const int slot = FindFreeMonsterSlot();
    if (slot == 0) return 0;
    SpawnMonster(kind, slot, x, y);
    // A record left with 0 hp after spawning counts as not made, and its parent is not set.
    if (g_monsters[slot].hp == 0) return 0;
    g_monsters[slot].parent = bossSlot;
    return slot;
}

int SpawnBossChild(int bossSlot, int kind, const BossChildPlace& place) {
    const MonsterRecord& boss = g_monsters[bossSlot];
    const int child = SpawnBossPart(bossSlot, kind, BossChildX(boss, place), boss.y + place.y);
    // The x is already mirrored by BossChildX; the facing is copied so the child points the boss's
    // way.
    if (child != 0) g_monsters[child].facing = boss.facing;
    return child;
}

bool FreeLostBossPart(int slot, const MonsterRecord*& boss) {
    // `boss` is cleared first so it is defined on every return. A part with no parent returns
    // false with null and keeps running on its own.
    boss = nullptr;
    const int parent = g_monsters[slot].parent;
    if (parent == 0) return false;
    boss = FindLiveMonster(parent);
    if (boss != nullptr && boss->hp >= 2 && boss->state != BOSS_STATE_DORMANT) return false;
    boss = nullptr;
    FreeMonster(slot);
    return true;
}
