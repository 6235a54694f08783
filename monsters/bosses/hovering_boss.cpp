// The hovering boss and the after-images every dashing boss leaves.
#include "monsters/bosses/hovering_boss.h"

#include <iterator>

#include "game/geometry.h"
#include "game/stage/effects.h"
#include "game/stage/tile_map.h"
#include "monsters/bosses/boss_dash.h"
#include "monsters/bosses/boss_frame.h"
#include "monsters/core/monster_steps.h"
#include "platform.h"

int g_summonOffset;

namespace {

enum HoverState : int {
    STATE_HOVER = 1,
    STATE_DASH_LEFT = 2,
    STATE_DASH_RIGHT = 3,
    STATE_FALLING_BLOCKS = 4,
    STATE_FLYING_WHEEL = 5,
    STATE_SUMMON = 6,
};

constexpr int BOSS_WIDTH = 88;
constexpr int BOSS_HEIGHT = 80;
constexpr int STEP_TIME_MIN = 4;

constexpr int HOVER_TABLE[] = {0, 1, 2, 1, ANIM_END};
constexpr int BLOCKS_TABLE[] = {3, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 3, ANIM_END};
constexpr int WHEEL_TABLE[] = {6, 7, 8, 7, 8, 7, 8, 7, 8, 7, 8, 6, ANIM_END};
constexpr int SUMMON_TABLE[] = {9, 10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 9, ANIM_END};

// Attacks are aimed by this margin either side of the boss.
constexpr int BLOCK_REACH = 56;

constexpr BossDash DASH = {STATE_DASH_LEFT, STATE_DASH_RIGHT, 4, true, false};

constexpr int SUMMON_REACH = 80;
constexpr int SUMMON_EFFECT_RAISE = 48;
constexpr int SUMMON_KIND_BASES[] = {MONSTER_HOPPER_0, MONSTER_LEDGE_STABBER_0, MONSTER_THRUST_PATROLLER_0};

// ---- shapes, facing right -------------------------------------------------------
// A narrow body in the middle of its box, drawn from a picture as wide as the
// box; the after-images take the same shape.
constexpr ShapeBox BODY = {32, 8, 24, 56};
constexpr MonsterShape HOVER_SHAPE = {BOSS_WIDTH, BOSS_HEIGHT, BODY, BODY, {0, 0, BOSS_WIDTH}};

// The falling block and the flying wheel are placed as if 40 wide (the
// wheel's picture): they mirror about that width, not about the block's 48
// or the wheel's box of 50.
constexpr int THROW_AIM_WIDTH = 40;
constexpr BossChildPlace BLOCK_PLACE = {40, -40, THROW_AIM_WIDTH};
constexpr BossChildPlace WHEEL_PLACE = {8, 24, THROW_AIM_WIDTH};

// The bob of this frame: a move only on the first frame of each entry.
int HoverBob(const MonsterRecord& m, int stepTime) {
    if (m.animCounter % stepTime != 0) return 0;
    switch (m.animCounter / stepTime) {
        case 0:
            return -1;
        case 1:
            return -2;
        case 2:
            return 2;
        default:
            return 1;
    }
}

// The attack or dash rolled at the start of a hover cycle. Returns false
// when the frame ends here (an attack starts next frame).
bool StartOfHoverCycle(int slot, int stepTime) {
    MonsterRecord& m = g_monsters[slot];
    const int level = GetMonsterLevel();
    if (RollRandom(KindParam(m, P3) - level / 2) == 0) {
        if (RollRandom(2) != 0) {
            m.state = STATE_SUMMON;
        } else {
            const int px = HeroCentreX();
            const bool near = px > m.x - BLOCK_REACH && px < m.x + m.width + BLOCK_REACH;
            m.state = near ? STATE_FALLING_BLOCKS : STATE_FLYING_WHEEL;
        }
        m.animCounter = 0;
        return false;
    }
    const int r = RollRandom(stepTime / 2);
    if (r == 1) StartBossDash(slot, DASH, false);
    if (r == 2) StartBossDash(slot, DASH, true);
    return true;
}

// One dash frame, not solid; returns the horizontal move.
int Dash(int slot) {
    g_monsters[slot].notSolid = 1;
    return StepBossDash(slot, DASH);
}

// Falling blocks or the flying wheel: the table, and the throw at the start
// of its second entry.
void Throw(int slot, int stepTime, const int* table, size_t length, int kind, const BossChildPlace& place) {
    MonsterRecord& m = g_monsters[slot];
    PlayBossTable(m, table, length, stepTime);
    if (m.state != STATE_HOVER && m.animCounter == stepTime) SpawnBossChild(slot, kind, place);
}

// Where the summon appears: the summon offset beyond the side the boss faces.
int SummonX(const MonsterRecord& m) { return BossChildX(m, BossChildPlace{m.width + g_summonOffset, 0, 0}); }

void SummonMonster(int slot) {
    const MonsterRecord& boss = g_monsters[slot];
    const int s = FindFreeMonsterSlot();
    if (s == 0) return;
    const int level = GetMonsterLevel();
    const int offset = RollRandom(level / 3);
    const int kind = offset + SUMMON_KIND_BASES[RollRandom(2)];
    if (kind >= MONSTER_KIND_COUNT) return;  // a level far past the last stage
    const int chipHeight = g_areaMap.chipHeight;
    const int y = boss.y + boss.height - chipHeight - chipHeight * g_monsterKinds[kind].floorRaise;
    SpawnMonster(kind, s, SummonX(boss), y);
    MonsterRecord& summoned = g_monsters[s];
    if (summoned.hp == 0) return;
    if (TestMonsterWall(s, boss.x, boss.y) != 0) {
        FreeMonster(s);
        return;
    }
    summoned.facing = FacingToward(HeroCentreX() >= summoned.x);
}

void Summon(int slot, int stepTime) {
    MonsterRecord& m = g_monsters[slot];
    m.guard = 1;
    PlayBossTable(m, SUMMON_TABLE, std::size(SUMMON_TABLE), stepTime);
    if (m.state == STATE_HOVER) {  // the table's last frame
        SummonMonster(slot);
        return;
    }
    if (m.animCounter == stepTime) {
        g_summonOffset = RollRandom(SUMMON_REACH);
        SpawnEffect(EFFECT_APPEAR_SOURCE, SummonX(m), m.y + m.height - SUMMON_EFFECT_RAISE, 0);
    }
}

}  // namespace

void UpdateHoveringBoss(int slot) {
    if (OpenDashingBossFrame(slot, HOVER_SHAPE)) return;  // an after-image, or dying
    MonsterRecord& m = g_monsters[slot];
    m.hasHitPlayer = 0;
    m.guard = 0;
    if (ApplyArenaZoneRule(slot) == ARENA_ASLEEP) return;

    const int stepTime = GetBossStepTime(m.kind, STEP_TIME_MIN);
    const int bob = HoverBob(m, stepTime);
    int dx = 0;
    switch (m.state) {
        case STATE_HOVER:
            m.sheet = 0;
            if (m.animCounter == 0 && !StartOfHoverCycle(slot, stepTime)) return;
            if (m.state != STATE_HOVER) dx = Dash(slot);
            break;
        case STATE_DASH_LEFT:
        case STATE_DASH_RIGHT:
            dx = Dash(slot);
            break;
        case STATE_FALLING_BLOCKS:
            Throw(slot, stepTime, BLOCKS_TABLE, std::size(BLOCKS_TABLE), MONSTER_FALLING_BLOCK, BLOCK_PLACE);
            return;
        case STATE_FLYING_WHEEL:
            Throw(slot, stepTime, WHEEL_TABLE, std::size(WHEEL_TABLE), MONSTER_FLYING_WHEEL, WHEEL_PLACE);
            return;
        case STATE_SUMMON:
            Summon(slot, stepTime);
            return;
        default:
            return;
    }

    m.x += dx;
    m.y += bob;
    PlaceMonsterBoxes(m, HOVER_SHAPE);
    const AnimationStep hover = StepAnimation(HOVER_TABLE, stepTime, m.animCounter, TABLE_LOOPS);
    m.frame = hover.frame;
    if (hover.ended) m.facing = FacingTowardHero(m);
}
