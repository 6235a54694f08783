// The bosses' sideways dash and the after-images it leaves.
#include "monsters/bosses/boss_dash.h"

#include "monsters/bosses/boss_frame.h"
#include "monsters/core/monster_steps.h"

namespace {

// Marks a record of the boss's own kind as an after-image; OpenDashingBossFrame checks it before
// anything else.
constexpr int AFTER_IMAGE_VARIANT = 1;

// After-images: every other frame shown until AFTER_IMAGE_SLOW_BLINK, then
// one in four; a layer further back every AFTER_IMAGE_LAYER_FRAMES.
constexpr int AFTER_IMAGE_LAST_TIMER = 20;
constexpr int AFTER_IMAGE_SLOW_BLINK = 10;
constexpr int AFTER_IMAGE_LAYER = 15;
constexpr int AFTER_IMAGE_LAYER_FRAMES = 5;

// The image is spawned at the boss's own corner, so SpawnBossPart makes the boss its parent. When
// no record is made (0), the boss simply leaves no image this time.
void SpawnAfterImage(int bossSlot) {
    const MonsterRecord& boss = g_monsters[bossSlot];
    const int image = SpawnBossPart(bossSlot, boss.kind, boss.x, boss.y);
    if (image == 0) return;
    g_monsters[image].variant = AFTER_IMAGE_VARIANT;
    g_monsters[image].facing = boss.facing;
}

void UpdateAfterImage(int slot) {
    MonsterRecord& m = g_monsters[slot];
    m.notSolid = 1;
    m.invulnerable = 1;
    // A parent of 0 skips the parent check, so only the timer frees such an image.
    if ((m.parent != 0 && FindLiveMonster(m.parent) == nullptr) || m.timer > AFTER_IMAGE_LAST_TIMER) {
        FreeMonster(slot);
        return;
    }
    // Always the sheet's first picture, whatever the boss was doing when the image was left.
    m.sheet = 0;
    m.frame = 0;
    // With timer 3 the period is 2 and 3 % 2 = 1, so the image is hidden; with timer 12 the period
    // is 4 and 12 % 4 = 0, so it is shown.
    const int blink = m.timer < AFTER_IMAGE_SLOW_BLINK ? 2 : 4;
    m.hidden = m.timer % blink != 0 ? 1 : 0;
    // Timers 0 to 4 draw on layer 15 and timer 20 on layer 19.
    m.drawLayer = AFTER_IMAGE_LAYER + m.timer / AFTER_IMAGE_LAYER_FRAMES;
    ++m.timer;
}

}  // namespace

void StartBossDash(int slot, const BossDash& dash, bool right) {
    MonsterRecord& m = g_monsters[slot];
    const int probe = right ? BOSS_DASH_WALL_PROBE : -BOSS_DASH_WALL_PROBE;
    const bool blocked = TestMonsterWall(slot, m.x + probe, m.y) != 0;
    // The result is right only when exactly one of "asked for right" and "wall on that side"
    // holds. Asking right with a wall there gives left.
    m.state = right != blocked ? dash.rightState : dash.leftState;
    m.timer = 0;
}

// Only the time-up end resets the timer and turns the boss to the hero. A wall stop sets think but
// keeps counting.
int StepBossDash(int slot, const BossDash& dash) {
    MonsterRecord& m = g_monsters[slot];
    if (m.timer > BOSS_DASH_LAST_TIMER) {
        m.timer = 0;
        m.state = BOSS_STATE_THINK;
        if (dash.facesHeroAtEnd) FaceBossToPlayer(m);
        return 0;
    }
    // Timers 0 to 29 run at fastSpeed and 30 to 40 at 2; on entry with timer 41 the dash ends.
    const int speed = m.timer < BOSS_DASH_SLOW_FROM ? dash.fastSpeed : BOSS_DASH_SLOW_SPEED;
    int dx = m.state == dash.leftState ? -speed : speed;
    if (TestMonsterWall(slot, m.x + dx, m.y) != 0) {
        m.state = BOSS_STATE_THINK;
        dx = 0;
    }
    ++m.timer;
    // The timer is tested after its increment, so images fall at timers 8, 16, 24, 32 and 40.
    if (dash.leavesAfterImages && m.timer % BOSS_AFTER_IMAGE_EVERY == 0) SpawnAfterImage(slot);
    return dx;
}

bool OpenDashingBossFrame(int slot, const MonsterShape& shape) {
    MonsterRecord& m = g_monsters[slot];
    OpenMonsterFrame(m, shape);
    if (m.variant == AFTER_IMAGE_VARIANT) {
        UpdateAfterImage(slot);
        return true;
    }
    // The after-image test comes first, so an after-image never enters the boss's death blink.
    if (UpdateBossDeath(slot)) return true;
    m.ignoresHitStun = 1;
    return false;
}
