// The charging boss: hops in place and dashes, calls down lightning, leaps and
// backs out through a wall of its room, drops to its floor line beyond it and
// charges back across; then either runs on into the far wall or walks up to
// the hero and slams the ground. It is not solid except while slamming, and
// the zone rule only holds while it hops or dashes (the charge takes it out
// of its zone).
#include "monsters/bosses/charging_boss.h"

#include <iterator>

#include "game/geometry.h"
#include "game/hero/combat.h"
#include "game/stage/effects.h"
#include "game/stage/tile_map.h"
#include "monsters/bosses/boss_dash.h"
#include "monsters/bosses/boss_frame.h"
#include "monsters/core/monster_steps.h"
#include "platform.h"

namespace {

enum ChargingState : int {
    STATE_DASH_LEFT = 2,
    STATE_DASH_RIGHT = 3,
    STATE_LEAP = 4,
    STATE_BACK_OFF = 5,
    STATE_THROUGH_WALL = 6,
    STATE_CHARGE_BACK = 7,
    STATE_CHARGE_ON = 8,
    STATE_RECOVERY = 9,
    STATE_WALK_UP = 10,
    STATE_SLAM = 11,
};

constexpr int BOSS_WIDTH = 64;
constexpr int BOSS_HEIGHT = 104;
constexpr int STEP_TIME_MIN = 3;

constexpr int HOP_TABLE[] = {0, 0, 1, 1, 2, 2, 3, 3, ANIM_END};
constexpr int LEAP_TABLE[] = {0, 0, 1, 1, 2, 2, 8, 8, ANIM_END};
constexpr int SLAM_TABLE[] = {1, 2, 8, 8, 8, 8, 1, 4,              //
                              5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7, 4,  //
                              5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7, ANIM_END};
// Vertical move on the first frame of each hop entry; one cycle sums to 0.
constexpr int HOP_MOVES[] = {2, -2, -4, -4, -2, 2, 4, 4};

constexpr int FRAME_BACK_OFF = 8;
constexpr int FRAME_CHARGE = 4;
constexpr int FRAME_WALK = 9;

// Its dash turns it to the hero when its time is up.
constexpr BossDash DASH = {STATE_DASH_LEFT, STATE_DASH_RIGHT, 4, false, true};
constexpr int CHARGE_SPEED = 8;
constexpr int THROUGH_WALL_LAST_TIMER = 30;
constexpr int CHARGE_BACK_LAST_TIMER = 31;
constexpr int RECOVERY_RISE = 4;
constexpr int RECOVERY_LAST_TIMER = 5;
constexpr int WAKE_LIFT = 8;
constexpr int FLOOR_LINE_OFFSET = 8;
constexpr int WALK_SPEED = 4;
constexpr int WALK_REACH = 64;
constexpr int LEAP_RISE = 2;

constexpr int SLAM_LIGHTNING_FRAME_A = 4;
constexpr int SLAM_LIGHTNING_FRAME_B = 6;
constexpr int HIT_KNOCKBACK = 20;

// ---- shapes, facing right -----------------------------------------------------------
// The body fills the upper 80 pixels of its 104-high box; the 144-wide
// pictures are centred on the box.
constexpr ShapeBox BODY = {0, 0, BOSS_WIDTH, 80};
constexpr MonsterShape BOSS_SHAPE = {BOSS_WIDTH, BOSS_HEIGHT, BODY, BODY, {-40, -24, 144}};
// The blows of the charge and the slam, low and ahead.
constexpr ShapeBox CHARGE_BLOW = {40, 56, 48, 40};
constexpr ShapeBox SLAM_BLOW = {40, 56, 48, 48};
// A lightning piece (16 wide) comes down well ahead of the boss.
constexpr BossChildPlace LIGHTNING_PLACE = {96, 48, 16};

// RollRandom with a bound that never goes below 0 (a weak kind row at a high
// stage would otherwise hand it a negative bound).
int RollAtLeastZero(int n) { return RollRandom(n > 0 ? n : 0); }

void SpawnLightning(int slot) { SpawnBossChild(slot, MONSTER_LIGHTNING_PIECE, LIGHTNING_PLACE); }

// The hop state's choice, made on the first frame of each hop cycle.
void Decide(int slot, int stepTime) {
    MonsterRecord& m = g_monsters[slot];
    const int level = GetMonsterLevel();
    const int p3 = KindParam(m, P3);
    if (RollAtLeastZero(p3 - level / 5 + 1) == 0) {
        SpawnLightning(slot);
        return;
    }
    const int r = RollAtLeastZero(stepTime - 1);
    if (r == 0) {
        StartBossDash(slot, DASH, false);
    } else if (r == 1) {
        StartBossDash(slot, DASH, true);
    } else if (r == 2) {
        if (RollAtLeastZero(p3 - level / 4 + 1) == 0) {
            m.state = STATE_LEAP;
            m.timer = 0;
        }
    }
}

// True once the box at x leaves the map's width: a room open to the side
// must not let the boss back off for ever.
bool PastMapEdge(const MonsterRecord& m, int x) {
    const int mapWidth = g_areaMap.width * g_areaMap.chipWidth;
    return x < 0 || x + m.width > mapWidth;
}

void BackOff(int slot) {
    MonsterRecord& m = g_monsters[slot];
    const int dx = -FacingSign(m) * CHARGE_SPEED;  // away from its facing
    if (TestMonsterWall(slot, m.x + dx, m.y) || PastMapEdge(m, m.x + dx)) {
        m.state = STATE_THROUGH_WALL;
        m.timer = 0;
    }
    m.frame = FRAME_BACK_OFF;
    m.x += dx;
}

void ThroughWall(MonsterRecord& m) {
    if (m.timer > THROUGH_WALL_LAST_TIMER) {
        m.y = m.spawnY - FLOOR_LINE_OFFSET;
        m.timer = 0;
        m.state = STATE_CHARGE_BACK;
    }
    m.frame = FRAME_BACK_OFF;
    m.x -= FacingSign(m) * CHARGE_SPEED;
    ++m.timer;
}

void Charge(int slot) {
    MonsterRecord& m = g_monsters[slot];
    int dx = FacingSign(m) * CHARGE_SPEED;
    bool recovering = false;
    if (m.state == STATE_CHARGE_BACK) {
        if (m.timer > CHARGE_BACK_LAST_TIMER) {
            m.state = RollRandom(1) == 0 ? STATE_CHARGE_ON : STATE_WALK_UP;
            m.timer = 0;
        }
    } else if (TestMonsterWall(slot, m.x + dx, m.y)) {
        m.timer = 0;
        m.state = STATE_RECOVERY;
        FaceBossToPlayer(m);
        dx = 0;
        recovering = true;
    }
    SetBlow(m, 2 * m.attack, IMPACT_HEAVY_PUSH, HIT_KNOCKBACK);
    SetShapeAttackBox(m, 0, CHARGE_BLOW);
    m.frame = FRAME_CHARGE;
    m.x += dx;
    // The recovery counts its own seven frames from 0, so that it always
    // lifts the boss its full height above the charge line.
    if (!recovering) ++m.timer;
}

void WalkUp(int slot) {
    MonsterRecord& m = g_monsters[slot];
    const int dx = FacingSign(m) * WALK_SPEED;
    const int centre = HeroCentreX();
    if (m.x - WALK_REACH < centre && centre < m.x + m.width + WALK_REACH) {
        m.timer = 0;
        m.state = STATE_SLAM;
        FaceBossToPlayer(m);
    }
    m.frame = FRAME_WALK;
    // A hero who slipped behind it leaves it walking at the far wall: there it
    // stops and turns to him, so that the walk goes on toward him.
    if (TestMonsterWall(slot, m.x + dx, m.y)) {
        FaceBossToPlayer(m);
        return;
    }
    m.x += dx;
}

void Slam(int slot, int stepTime) {
    MonsterRecord& m = g_monsters[slot];
    m.notSolid = 0;
    if (m.animCounter % stepTime == 0) {
        const int entry = GetBossTableEntry(m, SLAM_TABLE, stepTime);
        if (entry == SLAM_LIGHTNING_FRAME_A || entry == SLAM_LIGHTNING_FRAME_B) SpawnLightning(slot);
    }
    SetShapeAttackBox(m, 0, SLAM_BLOW);
}

// The table step of states 1 to 4, 9 and 11.
void StepTable(MonsterRecord& m, int stepTime) {
    const int* table = HOP_TABLE;
    size_t length = std::size(HOP_TABLE);
    if (m.state == STATE_LEAP) {
        table = LEAP_TABLE;
        length = std::size(LEAP_TABLE);
    } else if (m.state == STATE_SLAM) {
        table = SLAM_TABLE;
        length = std::size(SLAM_TABLE);
    }
    const AnimationStep a = StepAnimation(table, length, stepTime, m.animCounter, TABLE_LOOPS);
    m.frame = a.frame;
    if (!a.ended) return;
    if (m.state == STATE_SLAM) {
        m.timer = 0;
        m.state = STATE_RECOVERY;
    } else if (m.state == STATE_LEAP) {
        m.state = STATE_BACK_OFF;
    } else if (m.state >= BOSS_STATE_THINK && m.state <= STATE_DASH_RIGHT) {
        FaceBossToPlayer(m);
    }
}

}  // namespace

void UpdateChargingBoss(int slot) {
    if (UpdateBossDeath(slot)) return;
    MonsterRecord& m = g_monsters[slot];
    OpenBossFrame(m, BOSS_SHAPE);
    m.notSolid = 1;  // the hero passes through it, except while it slams

    // During the charge it leaves its zone: the rule only holds before it.
    if (m.state < STATE_LEAP) {
        switch (ApplyArenaZoneRule(slot)) {
            case ARENA_ASLEEP:
                return;
            case ARENA_WOKE:
                m.y -= WAKE_LIFT;
                m.state = STATE_RECOVERY;
                break;
            case ARENA_AWAKE:
                break;
        }
    }
    m.hasHitPlayer = 0;
    m.guard = 0;
    m.sheet = 0;

    const int stepTime = GetBossStepTime(m.kind, STEP_TIME_MIN);
    int dx = 0;
    int dy = 0;
    if (m.state >= BOSS_STATE_THINK && m.state <= STATE_DASH_RIGHT && m.animCounter % stepTime == 0) {
        const int k = m.animCounter / stepTime;
        if (k >= 0 && k < static_cast<int>(std::size(HOP_MOVES))) dy = HOP_MOVES[k];
    }
    if (m.state == BOSS_STATE_THINK && m.animCounter == 0) Decide(slot, stepTime);

    switch (m.state) {
        case STATE_DASH_LEFT:
        case STATE_DASH_RIGHT:
            dx = StepBossDash(slot, DASH);
            break;
        case STATE_LEAP:
            dy = m.animCounter == 0 ? LEAP_RISE : -LEAP_RISE;
            break;
        case STATE_BACK_OFF:
            BackOff(slot);
            PlaceMonsterBoxes(m, BOSS_SHAPE);
            return;
        case STATE_THROUGH_WALL:
            ThroughWall(m);
            PlaceMonsterBoxes(m, BOSS_SHAPE);
            return;
        case STATE_CHARGE_BACK:
        case STATE_CHARGE_ON:
            Charge(slot);
            PlaceMonsterBoxes(m, BOSS_SHAPE);
            return;
        case STATE_RECOVERY:
            dy = -RECOVERY_RISE;
            if (m.timer > RECOVERY_LAST_TIMER) {
                m.animCounter = 0;
                m.state = BOSS_STATE_THINK;
                m.timer = 0;
            } else {
                ++m.timer;
            }
            break;
        case STATE_WALK_UP:
            WalkUp(slot);
            PlaceMonsterBoxes(m, BOSS_SHAPE);
            return;
        case STATE_SLAM:
            Slam(slot, stepTime);
            break;
        default:
            break;
    }
    m.x += dx;
    m.y += dy;
    PlaceMonsterBoxes(m, BOSS_SHAPE);
    StepTable(m, stepTime);
}
