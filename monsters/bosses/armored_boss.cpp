// The armoured boss: steps back and forth, slams the ground and fires a laser
// beam. Its body deflects nothing because it is never tested: only its eye,
// open on a fixed cycle, passes hits on to it. Its two hands ride on the
// body, then leave it to float over the hero, drop on him with a quake and
// fly back.
#include "monsters/bosses/armored_boss.h"

#include <iterator>

#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/geometry.h"
#include "game/hero/combat.h"
#include "game/hero/player.h"
#include "game/stage/camera.h"
#include "game/stage/effects.h"
#include "game/stage/tile_map.h"
#include "monsters/bosses/boss_frame.h"
#include "platform.h"

int g_eyeGlowCounter = 0;

namespace {

enum ArmoredState : int {
    STATE_SLAM = 4,
    STATE_LASER = 5,
};

constexpr int BOSS_WIDTH = 56;
constexpr int BOSS_HEIGHT = 80;
constexpr int STEP_TIME_MIN = 4;
constexpr int STRIDE = 4;

constexpr int THINK_TABLE[] = {0, 0, 0, 0, 0, 0, 0, 0, ANIM_END};
constexpr int FORWARD_TABLE[] = {1, 2, 3, 4, 5, 6, 7, 0, ANIM_END};
constexpr int BACK_TABLE[] = {7, 6, 5, 4, 3, 2, 1, 0, ANIM_END};
constexpr int SLAM_TABLE[] = {8, 9, 9, 9, 9, 10, 10, 10, 10, 10, 10, 10, 10, 0, 0, ANIM_END};
constexpr int LASER_TABLE[] = {0, 0, 0, 0, 0, 0, 8, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 0, ANIM_END};
constexpr int FOOT_FALLS[] = {4, 0};

constexpr BossWalk WALK = {
    STRIDE,     FORWARD_TABLE,         std::size(FORWARD_TABLE), BACK_TABLE, std::size(BACK_TABLE),
    FOOT_FALLS, std::size(FOOT_FALLS),
};

constexpr int SLAM_STEP = 5;
constexpr int LASER_STEP = 7;
constexpr int QUAKE_VOLUME = 230;
constexpr int HEAVY_KNOCKBACK = 20;
constexpr float SLAM_SHAKE_Y = 16.0f;
constexpr int SLAM_SHAKE_FRAMES = 20;

// Eye.
constexpr int EYE_WIDTH = 5;
constexpr int EYE_HEIGHT = 6;
constexpr int EYE_FRAME_CLOSED = 4;
constexpr int EYE_FRAME_GLOW = 5;
constexpr int EYE_GLOW_STEPS = 6;
constexpr int EYE_GLOW_FRAMES_EACH = 3;
constexpr int EYE_TIMER_CLOSING = 200;
constexpr int EYE_TIMER_CLOSED = 201;
constexpr int EYE_TIMER_OPENING = 400;
constexpr int EYE_FRAMES_PER_PICTURE = 8;
constexpr int EYE_SHUT_FIRST = 32;
constexpr int EYE_SHUT_LAST = 39;

// Hands.
enum HandState : int {
    HAND_DOCKED = 0,
    HAND_FLOATING = 1,
    HAND_DROPPING = 2,
    HAND_RESTING = 3,
    HAND_RETURNING = 4,
};
constexpr int HAND_SIZE = 24;
constexpr int HAND_LEAVE_TIMER = 500;
constexpr int HAND_RETURN_TIMER = 2000;
constexpr int HAND_DROP_EVERY = 200;
constexpr int HAND_REST_FRAMES = 80;
constexpr int HAND_FOLLOW_MARGIN = 32;
constexpr int HAND_DROP_SPEED = 4;
constexpr int HAND_DROP_PROBE = 3;
constexpr int HAND_RETURN_SPEED = 2;
constexpr int HAND_RETURN_ABOVE = 24;
constexpr float HAND_SHAKE_Y = 8.0f;
constexpr int HAND_SHAKE_FRAMES = 10;
constexpr int HAND_BOB[] = {-2, -3, 3, 2};
constexpr int HAND_BOB_FRAMES_EACH = 5;
constexpr int HAND_BOB_CYCLE = 20;
// The hands are spawned where they sit on frame 0 of a boss facing left.
constexpr int HAND_0_SPAWN_X = -1;
constexpr int HAND_1_SPAWN_X = 30;
constexpr int HAND_SPAWN_Y = 27;

// ---- shapes, facing right ---------------------------------------------------------------
// The body is solid over the whole box; the sword is never tested against it
// (it is invulnerable), so its hurt box only marks the armour. The 80-wide
// pictures start 8 pixels left of the box facing right, 16 facing left.

constexpr MonsterShape BOSS_SHAPE = {
    BOSS_WIDTH, BOSS_HEIGHT, {0, 0, BOSS_WIDTH, BOSS_HEIGHT}, {12, 0, 32, BOSS_HEIGHT}, {-8, -8, 80}};
constexpr ShapeBox SLAM_BOX = {48, 64, 24, 16};
// The laser beam (192 wide) leaves the eye.
constexpr BossChildPlace LASER_PLACE = {38, 4, 192};

// The eye: no body (an empty box at its corner, the same both ways), a hurt
// box over the whole eye.
constexpr ShapeBox EYE_NO_BODY = {0, 0, 0, 0};
constexpr MonsterShape EYE_SHAPE = {
    EYE_WIDTH, EYE_HEIGHT, EYE_NO_BODY, {0, 0, EYE_WIDTH, EYE_HEIGHT}, {0, 0, EYE_WIDTH}};

// A hand: a flat body under its knuckles, its fist to be struck (and, while
// it drops, to strike with).
constexpr ShapeBox HAND_FIST = {4, 4, 16, 16};
constexpr MonsterShape HAND_SHAPE = {HAND_SIZE, HAND_SIZE, {4, 12, 16, 8}, HAND_FIST, {0, 0, HAND_SIZE}};

// Where the eye and the two hands sit on each of the boss's pictures 0..10,
// facing right, from the boss's top-left corner; a left-facing boss mirrors
// them across its box. The walk pictures bob: low on 0 and 4, middle on the
// odd ones, high on 2 and 6. A picture past these keeps the parts where they
// are.
struct PartPlaces {
    int eyeX;
    int eyeY;
    int handX[2];  // by the hand's variant
    int handY;
};
constexpr PartPlaces PART_PLACES[] = {
    {29, 26, {33, 2}, 27},   // 0 walk, low
    {29, 24, {33, 2}, 26},   // 1 walk, middle
    {29, 22, {33, 2}, 25},   // 2 walk, high
    {29, 24, {33, 2}, 26},   // 3
    {29, 26, {33, 2}, 27},   // 4
    {29, 24, {33, 2}, 26},   // 5
    {29, 22, {33, 2}, 25},   // 6
    {29, 24, {33, 2}, 26},   // 7
    {26, 23, {31, 0}, 25},   // 8 slam, fists raised
    {23, 20, {29, -2}, 19},  // 9 slam, high
    {37, 29, {44, 13}, 30},  // 10 slam, down
};

// The places on the boss's current picture, or null past the last.
const PartPlaces* FindPartPlaces(const MonsterRecord& boss) {
    const int f = boss.frame;
    if (f < 0 || f >= static_cast<int>(std::size(PART_PLACES))) return nullptr;
    return &PART_PLACES[f];
}

// The world x of a part `width` wide at `dx` on a boss facing right. The
// boss's own box is always BOSS_WIDTH wide.
int PartX(const MonsterRecord& boss, int dx, int width) {
    return boss.x + MirrorOffsetX(dx, width, BOSS_WIDTH, boss.facing);
}

// ---- boss ----------------------------------------------------------------------------

void Slam(MonsterRecord& m, int stepTime) {
    if (m.animCounter == SLAM_STEP * stepTime) {
        PlaySoundEffect(SE_BOSS_SLAM, QUAKE_VOLUME, SE_MODE_RESTART, m.x + m.width / 2, m.y + m.height / 2);
        m.attackDamage = 2 * m.attack;
        m.impactKind = IMPACT_HEAVY_PUSH;
        m.knockback = HEAVY_KNOCKBACK;
        g_camera.shakeAmplitudeX = 0.0f;
        g_camera.shakeAmplitudeY = SLAM_SHAKE_Y;
        g_camera.shakeDuration = SLAM_SHAKE_FRAMES;
        g_camera.shakeFramesLeft = SLAM_SHAKE_FRAMES;
        SetShapeAttackBox(m, 0, SLAM_BOX);
    }
    PlayBossTable(m, SLAM_TABLE, stepTime);
}

void Laser(int slot, int stepTime) {
    MonsterRecord& m = g_monsters[slot];
    if (m.animCounter == LASER_STEP * stepTime) SpawnBossChild(slot, MONSTER_LASER_BEAM, LASER_PLACE);
    PlayBossTable(m, LASER_TABLE, stepTime);
}

void RunBossState(int slot, int stepTime) {
    MonsterRecord& m = g_monsters[slot];
    if (m.state == BOSS_STATE_THINK) {
        if (ThinkBoss(slot, stepTime, GetBossAttackOdds(m.kind))) {
            m.state = RollRandom(3) == 0 ? STATE_LASER : STATE_SLAM;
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
        case BOSS_STATE_STEP_BACK:
            StepBoss(slot, stepTime, WALK);
            break;
        case STATE_SLAM:
            Slam(m, stepTime);
            break;
        case STATE_LASER:
            Laser(slot, stepTime);
            break;
        default:
            // A state no table belongs to: back to thinking.
            m.state = BOSS_STATE_THINK;
            m.animCounter = 0;
            break;
    }
}

// ---- parts -----------------------------------------------------------------------------

// The boss of a part, or null when the part has none left (no parent, a
// parent that is gone, dying or asleep): the part is freed then, since it
// has nowhere to sit.
const MonsterRecord* FindPartBoss(int slot) {
    const MonsterRecord* boss = nullptr;
    if (FreeLostBossPart(slot, boss)) return nullptr;
    if (boss == nullptr) FreeMonster(slot);
    return boss;
}

void PlaceEye(MonsterRecord& m, const MonsterRecord& boss) {
    const PartPlaces* places = FindPartPlaces(boss);
    if (places == nullptr) return;
    m.x = PartX(boss, places->eyeX, EYE_WIDTH);
    m.y = boss.y + places->eyeY;
}

void RunEyeCycle(MonsterRecord& m) {
    if (m.timer == EYE_TIMER_CLOSING) {
        if (m.animCounter >= EYE_SHUT_FIRST && m.animCounter <= EYE_SHUT_LAST) {
            m.frame = EYE_FRAME_CLOSED;
            m.timer = EYE_TIMER_CLOSED;
            ++m.animCounter;
            m.guard = 1;
        } else {
            m.frame = m.animCounter / EYE_FRAMES_PER_PICTURE;
            ++m.animCounter;
        }
    } else if (m.timer == EYE_TIMER_OPENING) {
        if (m.animCounter / EYE_FRAMES_PER_PICTURE == 0) {
            m.frame = 0;
            m.animCounter = -1;
            m.timer = 0;
            m.guard = 0;
        } else {
            m.frame = m.animCounter / EYE_FRAMES_PER_PICTURE;
            --m.animCounter;
        }
    } else {
        m.frame = m.timer < EYE_TIMER_CLOSING ? 0 : EYE_FRAME_CLOSED;
        m.guard = m.timer >= EYE_TIMER_CLOSING ? 1 : 0;
        ++m.timer;
    }
}

void PlaceHand(MonsterRecord& m, const MonsterRecord& boss) {
    const PartPlaces* places = FindPartPlaces(boss);
    if (places == nullptr) return;
    const int v = m.variant == 1 ? 1 : 0;
    m.x = PartX(boss, places->handX[v], HAND_SIZE);
    m.y = boss.y + places->handY;
}

int HandBob(MonsterRecord& m) {
    const int counter = ((m.animCounter % HAND_BOB_CYCLE) + HAND_BOB_CYCLE) % HAND_BOB_CYCLE;
    const int dy = HAND_BOB[counter / HAND_BOB_FRAMES_EACH];
    m.animCounter = (counter + 1) % HAND_BOB_CYCLE;
    return dy;
}

void PlayHandSound(const MonsterRecord& m, int id, int volume, int mode) {
    PlaySoundEffect(id, volume, mode, m.x + m.width / 2, m.y + m.height / 2);
}

void Float(MonsterRecord& m, const MonsterRecord& boss) {
    const int centre = g_player.x + g_player.width / 2;
    if (centre + HAND_FOLLOW_MARGIN < m.x + m.width / 2) m.moveHistory[0] = -1;
    if (centre - HAND_FOLLOW_MARGIN > m.x + m.width / 2) m.moveHistory[0] = 1;
    const int dx = m.moveHistory[0] * (2 * m.variant + 1);
    if (boss.y < m.y) m.y -= m.variant + 1;
    const int dy = HandBob(m);
    m.x += dx;
    m.y += dy;
}

// True when the cell under the dropping hand stops it: a wall, or no cell at
// all (past the bottom of the map, or a map without chips).
bool HandLands(const MonsterRecord& m) {
    const TileMap& map = g_areaMap;
    if (map.chipWidth <= 0 || map.chipHeight <= 0) return true;
    const int row = (m.y + m.height + HAND_DROP_PROBE) / map.chipHeight;
    if (row >= map.height) return true;
    const int col = (m.x + m.width / 2) / map.chipWidth;
    return GetMapCell(map, MAP_LAYER_ATTRIBUTES, col, row) == CELL_WALL;
}

void Drop(MonsterRecord& m, const MonsterRecord& boss) {
    if (HandLands(m)) {
        const int chip = g_areaMap.chipHeight > 0 ? g_areaMap.chipHeight : 1;
        const int rest = ((m.y % chip) + chip) % chip;
        if (rest != 0) m.y += chip - rest;
        PlayHandSound(m, SE_BOSS_SLAM, QUAKE_VOLUME, SE_MODE_RESTART);
        g_camera.shakeAmplitudeX = 0.0f;
        g_camera.shakeAmplitudeY = HAND_SHAKE_Y;
        g_camera.shakeDuration = HAND_SHAKE_FRAMES;
        g_camera.shakeFramesLeft = HAND_SHAKE_FRAMES;
        m.state = HAND_RESTING;
        return;
    }
    m.y += HAND_DROP_SPEED;
    SetBlow(m, boss.attack, IMPACT_HEAVY_PUSH, HEAVY_KNOCKBACK);
    SetShapeAttackBox(m, 0, HAND_FIST);
    m.notSolid = 1;
}

// Returns false when the hand's frame ended early (no boxes, no timer count).
bool RunHand(MonsterRecord& m, const MonsterRecord& boss) {
    switch (m.state) {
        case HAND_DOCKED:
            if (m.timer > HAND_LEAVE_TIMER) {
                PlayHandSound(m, SE_THROWN_FORCE, BOSS_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
                m.state = HAND_FLOATING;
                m.animCounter = 0;
            }
            PlaceHand(m, boss);
            break;
        case HAND_FLOATING:
            if (m.timer % 2 != 0) break;
            if (m.timer > HAND_RETURN_TIMER) {
                m.state = HAND_RETURNING;
                m.animCounter = 0;
                m.timer = 0;
                return false;
            }
            if (m.timer % HAND_DROP_EVERY == 0) {
                m.hasHitPlayer = 0;
                m.state = HAND_DROPPING;
                m.animCounter = 0;
            }
            Float(m, boss);
            if (m.state == HAND_DROPPING) Drop(m, boss);
            break;
        case HAND_DROPPING:
            Drop(m, boss);
            break;
        case HAND_RESTING:
            if (m.animCounter > HAND_REST_FRAMES) {
                m.state = HAND_FLOATING;
                m.animCounter = 0;
            }
            ++m.animCounter;
            m.notSolid = 0;
            break;
        case HAND_RETURNING: {
            if (m.timer % 2 != 0) break;
            if (boss.x < m.x && m.x < boss.x + boss.width) {
                PlayHandSound(m, SE_CONFIRM, BOSS_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING);
                m.animCounter = 0;
                m.state = HAND_DOCKED;
                m.timer = 0;
                return false;
            }
            if (m.x > boss.x + boss.width) m.moveHistory[0] = -1;
            if (m.x < boss.x) m.moveHistory[0] = 1;
            const int dx = HAND_RETURN_SPEED * m.moveHistory[0];
            m.y += boss.y + HAND_RETURN_ABOVE >= m.y ? 1 : -1;
            const int dy = HandBob(m);
            m.x += dx;
            m.y += dy;
            break;
        }
        default:
            // A state no hand has: dock it again.
            m.state = HAND_DOCKED;
            m.timer = 0;
            break;
    }
    return true;
}

}  // namespace

void UpdateArmoredBoss(int slot) {
    if (UpdateBossDeath(slot)) return;
    MonsterRecord& m = g_monsters[slot];
    OpenBossFrame(m, BOSS_SHAPE);
    m.invulnerable = 1;  // only the eye passes hits on

    switch (ApplyArenaZoneRule(slot)) {
        case ARENA_ASLEEP:
            return;
        case ARENA_WOKE: {
            const int left = SpawnBossPart(slot, MONSTER_BOSS_HAND, m.x + HAND_0_SPAWN_X, m.y + HAND_SPAWN_Y);
            if (left != 0) g_monsters[left].variant = 0;
            const int right = SpawnBossPart(slot, MONSTER_BOSS_HAND, m.x + HAND_1_SPAWN_X, m.y + HAND_SPAWN_Y);
            if (right != 0) g_monsters[right].variant = 1;
            SpawnBossPart(slot, MONSTER_BOSS_EYE, m.x, m.y);
            break;
        }
        case ARENA_AWAKE:
            break;
    }
    m.hasHitPlayer = 0;

    RunBossState(slot, GetBossStepTime(m.kind, STEP_TIME_MIN));
    PlaceMonsterBoxes(m, BOSS_SHAPE);
}

void UpdateBossEye(int slot) {
    const MonsterRecord* boss = FindPartBoss(slot);
    if (boss == nullptr) return;
    MonsterRecord& m = g_monsters[slot];
    OpenBossFrame(m, EYE_SHAPE);
    PlaceEye(m, *boss);
    // Its empty body stays on its corner both ways: mirrored, it would move
    // to the far one.
    m.bodyBox = PlaceFixedBox(m, EYE_NO_BODY);
    m.hurtBox = PlaceMonsterBox(m, EYE_SHAPE.hurt);
    m.facing = boss->facing;
    if (boss->state == STATE_LASER) {
        PlaySoundEffect(SE_FLARE, BOSS_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING, m.x + 2, m.y + 3);
        const int glow = ((g_eyeGlowCounter % EYE_GLOW_STEPS) + EYE_GLOW_STEPS) % EYE_GLOW_STEPS;
        m.frame = glow / EYE_GLOW_FRAMES_EACH + EYE_FRAME_GLOW;
        m.guard = 1;
        g_eyeGlowCounter = (glow + 1) % EYE_GLOW_STEPS;
        return;
    }
    RunEyeCycle(m);
}

void UpdateBossHand(int slot) {
    const MonsterRecord* boss = FindPartBoss(slot);
    if (boss == nullptr) return;
    MonsterRecord& m = g_monsters[slot];
    OpenBossFrame(m, HAND_SHAPE);
    m.guard = 1;  // the sword always glances off a hand
    if (!RunHand(m, *boss)) return;
    m.facing = boss->facing;
    PlaceMonsterBoxes(m, HAND_SHAPE);
    m.frame = m.variant;
    ++m.timer;
}
