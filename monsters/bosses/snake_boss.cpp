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

// Keypad directions; every move is 2 pixels on each axis.
constexpr int DIR_NONE = 0;
constexpr int DIR_DOWN_LEFT = 1;
constexpr int DIR_DOWN_RIGHT = 3;
constexpr int DIR_UP_LEFT = 7;
constexpr int DIR_UP_RIGHT = 9;
constexpr int STEP = 2;

constexpr int SNAKE_SIZE = 16;
constexpr int SNAKE_DRAW_OFFSET = -8;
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
constexpr int CHAIN_OFFSET_RIGHT = 56;
constexpr int CHAIN_OFFSET_LEFT = -48;
constexpr int CHAIN_OFFSET_Y = -8;

constexpr int FLAME_ODDS = 100;
constexpr int FLAME_COOLDOWN = 100;
constexpr int FLAME_HEIGHT = 48;
constexpr int SEGMENT_FRAMES_DOWN = 4;

void SetBoxes(MonsterRecord& m) {
    m.bodyBox = Rect{m.x, m.y, SNAKE_SIZE, SNAKE_SIZE};
    m.hurtBox = m.bodyBox;
}

void SetUpSnakeRecord(MonsterRecord& m) {
    m.width = SNAKE_SIZE;
    m.height = SNAKE_SIZE;
    m.notSolid = 0;
    m.invulnerable = 0;
    m.drawOffsetX = SNAKE_DRAW_OFFSET;
    m.drawOffsetY = SNAKE_DRAW_OFFSET;
    ClearAttackBoxes(m);
    m.ignoresHitStun = 1;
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
        m.facing = m.x + SNAKE_SIZE < HeroCentreX() ? 1 : 0;
        m.timer = 0;
    }
}

int Wave(MonsterRecord& m) {
    const bool rising = m.timer < WAVE_HALF;
    const int dir = m.facing == 1 ? (rising ? DIR_UP_RIGHT : DIR_DOWN_RIGHT) : (rising ? DIR_UP_LEFT : DIR_DOWN_LEFT);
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
    return m.facing == 1 ? DIR_DOWN_RIGHT : DIR_DOWN_LEFT;
}

int Rise(int slot) {
    MonsterRecord& m = g_monsters[slot];
    const int px = HeroCentreX();
    const bool inFront = m.facing == 1 ? m.x + CHAIN_IN_FRONT < px : m.x > px;
    if (m.y > HeroCentreY() - CHAIN_REACH_Y && RollRandom(KindParam(m, P3)) == 0 && inFront) {
        m.state = STATE_CHAIN_OUT;
        m.timer = CHAIN_FRAMES;
        PlaySoundEffect(SE_BREATH, BOSS_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING, m.x + m.width / 2, m.y + m.height / 2);
        const int cx = m.x + (m.facing == 1 ? CHAIN_OFFSET_RIGHT : CHAIN_OFFSET_LEFT);
        const int chain = SpawnBossPart(slot, MONSTER_EXTENDING_CHAIN, cx, m.y + CHAIN_OFFSET_Y);
        if (chain != 0) g_monsters[chain].facing = m.facing;
        return DIR_NONE;
    }
    --g_snakeStepsLeft;
    if (g_snakeStepsLeft <= 0) m.state = STATE_DECIDE;
    return m.facing == 1 ? DIR_UP_RIGHT : DIR_UP_LEFT;
}

void PushHistory(MonsterRecord& m, int dir) {
    for (int i = MONSTER_MOVE_HISTORY - 1; i > 0; --i) m.moveHistory[i] = m.moveHistory[i - 1];
    m.moveHistory[0] = dir;
}

}  // namespace

void UpdateSnakeBoss(int slot) {
    if (UpdateBossDeath(slot)) return;
    MonsterRecord& m = g_monsters[slot];
    BeginBossFrame(m);
    SetUpSnakeRecord(m);
    SetBoxes(m);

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
        m.facing = m.facing == 1 ? 0 : 1;
    }
    PushHistory(m, dir);
    m.x += dx;
    m.y += dy;
    SetBoxes(m);
    if (m.animCounter < 0 || m.animCounter >= HEAD_TABLE_LENGTH) m.animCounter = 0;
    m.frame = HEAD_TABLE[m.animCounter];
    m.animCounter = (m.animCounter + 1) % HEAD_TABLE_LENGTH;
}

void UpdateSnakeSegment(int slot) {
    MonsterRecord& m = g_monsters[slot];
    const MonsterRecord* parent = nullptr;
    if (m.parent != 0) {
        parent = FindLiveMonster(m.parent);
        if (parent == nullptr || parent->hp < 2 || parent->state == 0) {
            FreeMonster(slot);
            return;
        }
    }
    if (const MonsterRecord* head = FindLiveMonster(m.head); head != nullptr && head->state == STATE_CHAIN_OUT) {
        return;
    }
    SetUpSnakeRecord(m);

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
    if (dx != 0) m.facing = dx > 0 ? 1 : 0;
    PushHistory(m, parent != nullptr ? parent->moveHistory[2] : DIR_NONE);

    m.x += dx;
    m.y += dy;
    SetBoxes(m);
    m.sheet = 0;
    const int kindOffset = m.state == SEGMENT_FLAME_DROPPER ? 2 : 0;
    if (m.animCounter < 0 || m.animCounter >= 8) m.animCounter = 0;
    m.frame = (dy > 0 ? SEGMENT_FRAMES_DOWN : 0) + m.animCounter / 4 + kindOffset;
    m.animCounter = (m.animCounter + 1) % 8;
}
