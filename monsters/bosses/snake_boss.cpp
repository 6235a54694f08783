// The snake boss and its body segments.
#include "monsters/bosses/snake_boss.h"

#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/geometry.h"
#include "game/stage/tile_map.h"
#include "monsters/bosses/boss_frame.h"
#include "monsters/core/monster_steps.h"
#include "platform.h"

int g_snakeSlots[SNAKE_SEGMENT_COUNT + 1];
int g_snakeStepsLeft;

namespace {

enum SnakeState : int {
    STATE_DECIDE = 1,
    STATE_WAVE = 2,
    STATE_FALL = 4,
    STATE_RISE = 5,
    STATE_CHAIN_OUT = 6,
};

enum SegmentState : int {
    SEGMENT_PLAIN = 1,
    SEGMENT_FLAME_DROPPER = 2,
};

// Keypad directions; every move is 2 pixels on each axis. The diagonals
// lie either side of up (8) and down (2): one less to the left, one more to
// the right.
constexpr int DIR_NONE = 0;
constexpr int DIR_DOWN_LEFT = 1;
constexpr int DIR_DOWN = 2;
constexpr int DIR_DOWN_RIGHT = 3;
constexpr int DIR_UP_LEFT = 7;
constexpr int DIR_UP = 8;
constexpr int DIR_UP_RIGHT = 9;
constexpr int STEP = 2;

// Head and segments alike: a 16-pixel square, solid and open to the sword
// all over, drawn from a 32-pixel picture centred on it.
constexpr int SNAKE_SIZE = 16;
constexpr ShapeBox SNAKE_BOX = {0, 0, SNAKE_SIZE, SNAKE_SIZE};
constexpr MonsterShape SNAKE_SHAPE = {SNAKE_SIZE, SNAKE_SIZE, SNAKE_BOX, SNAKE_BOX, {-8, -8, 32}};
constexpr int HEAD_TABLE[] = {0, 0, 1, 1, 2, 2, 1, 1};
constexpr int HEAD_TABLE_LENGTH = 8;
constexpr int CHAIN_FRAME = 3;

constexpr int WAVE_HALF = 16;
constexpr int FLOOR_WAVES = 1;
constexpr int AIR_WAVES = 5;
constexpr int RISE_FRAMES = 30;
constexpr int CHAIN_FRAMES = 40;
constexpr int CHAIN_REACH_Y = 32;
constexpr int CHAIN_IN_FRONT = 32;
// The extending chain (8 wide) leaves the head well ahead of it.
constexpr BossChildPlace CHAIN_PLACE = {56, -8, 8};

constexpr int FLAME_ODDS = 100;
constexpr int FLAME_COOLDOWN = 100;
constexpr int FLAME_HEIGHT = 48;
constexpr int SEGMENT_FRAMES_DOWN = 4;

// The diagonal forward for the facing, up or down.
int ForwardDiagonal(int facing, bool up) { return (up ? DIR_UP : DIR_DOWN) + FacingSign(facing); }

// The hero stands in front of the head: left of its left edge when it faces
// left, but more than CHAIN_IN_FRONT pixels right of that edge when it faces
// right. The two sides are not mirrors of each other, so they are written
// apart.
bool IsHeroInFront(const MonsterRecord& m) {
    const int px = HeroCentreX();
    if (m.facing == FACING_RIGHT) return m.x + CHAIN_IN_FRONT < px;
    return m.x > px;
}

void DirectionStep(int dir, int& dx, int& dy) {
    dx = 0;
    dy = 0;
    switch (dir) {
        case DIR_DOWN_LEFT:
            dx = -STEP;
            dy = STEP;
            break;
        case DIR_DOWN_RIGHT:
            dx = STEP;
            dy = STEP;
            break;
        case DIR_UP_LEFT:
            dx = -STEP;
            dy = -STEP;
            break;
        case DIR_UP_RIGHT:
            dx = STEP;
            dy = -STEP;
            break;
        default:
            break;
    }
}

bool OnFloor(const MonsterRecord& m) {
    const int y = m.y + m.height;
    return GetMapCellAtPixel(g_areaMap, MAP_LAYER_ATTRIBUTES, m.x, y) == CELL_WALL &&
           GetMapCellAtPixel(g_areaMap, MAP_LAYER_ATTRIBUTES, m.x + m.width - 1, y) == CELL_WALL;
}

void WakeSnake(int slot) {
    MonsterRecord& head = g_monsters[slot];
    g_snakeSlots[0] = slot;
    for (int k = SNAKE_SEGMENT_COUNT; k >= 1; --k) {
        const int s = FindFreeMonsterSlot();
        if (s != 0) SpawnMonster(MONSTER_SNAKE_SEGMENT, s, head.x, head.y);
        // A segment that got no record (or whose spawn failed) is missing.
        g_snakeSlots[k] = (s != 0 && g_monsters[s].hp != 0) ? s : 0;
    }
    // Each segment follows the nearest one ahead of it that was created, so
    // a gap left by a missing record closes up rather than cutting the body.
    int ahead = slot;
    for (int k = 1; k <= SNAKE_SEGMENT_COUNT; ++k) {
        const int s = g_snakeSlots[k];
        if (s == 0) continue;
        MonsterRecord& seg = g_monsters[s];
        seg.parent = ahead;
        ahead = s;
        seg.head = slot;
        seg.state = (k == 3 || k == 9 || k == 16) ? SEGMENT_FLAME_DROPPER : SEGMENT_PLAIN;
        seg.timer = 0;
    }
    g_snakeStepsLeft = 0;
    for (int& h : head.moveHistory) h = DIR_NONE;
    head.timer = 0;
}

void Decide(MonsterRecord& m) {
    if (OnFloor(m)) {
        if (RollRandom(1) == 0) {
            m.state = STATE_WAVE;
            g_snakeStepsLeft = FLOOR_WAVES;
            m.timer = 0;
        } else {
            m.state = STATE_RISE;
            g_snakeStepsLeft = RISE_FRAMES;
        }
    } else if (RollRandom(1) == 0) {
        m.state = STATE_FALL;
    } else {
        m.state = STATE_WAVE;
        g_snakeStepsLeft = AIR_WAVES;
        m.facing = FacingToward(m.x + SNAKE_SIZE < HeroCentreX());
        m.timer = 0;
    }
}

int Wave(MonsterRecord& m) {
    const bool rising = m.timer < WAVE_HALF;
    const int dir = ForwardDiagonal(m.facing, rising);
    m.timer = (m.timer + 1) % (2 * WAVE_HALF);
    if (m.timer == 0) {
        --g_snakeStepsLeft;
        if (g_snakeStepsLeft <= 0) m.state = STATE_DECIDE;
    }
    return dir;
}

int Fall(MonsterRecord& m) {
    if (OnFloor(m)) {
        m.state = STATE_DECIDE;
        return DIR_NONE;
    }
    return ForwardDiagonal(m.facing, false);
}

int Rise(int slot) {
    MonsterRecord& m = g_monsters[slot];
    if (m.y > HeroCentreY() - CHAIN_REACH_Y && RollRandom(KindParam(m, P3)) == 0 && IsHeroInFront(m)) {
        m.state = STATE_CHAIN_OUT;
        m.timer = CHAIN_FRAMES;
        PlaySoundEffect(SE_BREATH, BOSS_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING, m.x + m.width / 2, m.y + m.height / 2);
        SpawnBossChild(slot, MONSTER_EXTENDING_CHAIN, CHAIN_PLACE);
        return DIR_NONE;
    }
    --g_snakeStepsLeft;
    if (g_snakeStepsLeft <= 0) m.state = STATE_DECIDE;
    return ForwardDiagonal(m.facing, true);
}

void PushHistory(MonsterRecord& m, int dir) {
    for (int i = MONSTER_MOVE_HISTORY - 1; i > 0; --i) m.moveHistory[i] = m.moveHistory[i - 1];
    m.moveHistory[0] = dir;
}

}  // namespace

void UpdateSnakeBoss(int slot) {
    if (UpdateBossDeath(slot)) return;
    MonsterRecord& m = g_monsters[slot];
    OpenBossFrame(m, SNAKE_SHAPE);

    switch (ApplyArenaZoneRule(slot)) {
        case ARENA_ASLEEP:
            return;
        case ARENA_WOKE:
            WakeSnake(slot);
            break;
        case ARENA_AWAKE:
            break;
    }

    const MonsterRecord* second = FindLiveMonster(g_snakeSlots[2]);
    m.guard = second != nullptr ? 1 : 0;

    int dir = DIR_NONE;
    if (m.state == STATE_CHAIN_OUT) {
        m.frame = CHAIN_FRAME;
        --m.timer;
        if (m.timer > 0) return;  // the whole snake holds still
        m.state = STATE_RISE;     // the rise goes on next frame with its steps left
    } else {
        if (m.state == STATE_DECIDE) Decide(m);
        switch (m.state) {
            case STATE_WAVE:
                dir = Wave(m);
                break;
            case STATE_FALL:
                dir = Fall(m);
                break;
            case STATE_RISE:
                dir = Rise(slot);
                break;
            default:
                break;
        }
    }

    int dx = 0;
    int dy = 0;
    DirectionStep(dir, dx, dy);
    if (dir != DIR_NONE && TestMonsterWall(slot, m.x + dx, m.y + dy) != 0) {
        dir = DIR_NONE;
        dx = 0;
        dy = 0;
        m.facing = OppositeFacing(m.facing);
    }
    PushHistory(m, dir);
    m.x += dx;
    m.y += dy;
    PlaceMonsterBoxes(m, SNAKE_SHAPE);
    if (m.animCounter < 0 || m.animCounter >= HEAD_TABLE_LENGTH) m.animCounter = 0;
    m.frame = HEAD_TABLE[m.animCounter];
    m.animCounter = (m.animCounter + 1) % HEAD_TABLE_LENGTH;
}

void UpdateSnakeSegment(int slot) {
    // A segment follows the one ahead of it (its parent) as a part follows its
    // boss, and leaves as it does.
    const MonsterRecord* parent = nullptr;
    if (FreeLostBossPart(slot, parent)) return;
    MonsterRecord& m = g_monsters[slot];
    if (const MonsterRecord* head = FindLiveMonster(m.head); head != nullptr && head->state == STATE_CHAIN_OUT) {
        return;
    }
    OpenBossFrame(m, SNAKE_SHAPE);

    if (m.state == SEGMENT_FLAME_DROPPER && RollRandom(FLAME_ODDS) == 0 && m.timer == 0 &&
        m.y < HeroCentreY() - FLAME_HEIGHT) {
        m.timer = FLAME_COOLDOWN;
        const int s = FindFreeMonsterSlot();
        if (s != 0) SpawnMonster(MONSTER_FLAME_PILLAR, s, m.x, m.y + SNAKE_SIZE);
    }
    if (m.timer > 0) --m.timer;

    const int dir = parent != nullptr ? parent->moveHistory[3] : DIR_NONE;
    int dx = 0;
    int dy = 0;
    DirectionStep(dir, dx, dy);
    if (dx != 0) m.facing = FacingToward(dx > 0);
    PushHistory(m, parent != nullptr ? parent->moveHistory[2] : DIR_NONE);

    m.x += dx;
    m.y += dy;
    PlaceMonsterBoxes(m, SNAKE_SHAPE);
    m.sheet = 0;
    const int kindOffset = m.state == SEGMENT_FLAME_DROPPER ? 2 : 0;
    if (m.animCounter < 0 || m.animCounter >= 8) m.animCounter = 0;
    m.frame = (dy > 0 ? SEGMENT_FRAMES_DOWN : 0) + m.animCounter / 4 + kindOffset;
    m.animCounter = (m.animCounter + 1) % 8;
}
