// The sealed guardian: it stands sealed, answering blows with a blast, until
// a hero holding the guardian key strikes it; then it closes its room,
// patrols up and down firing bolts, and now and then charges a laser.
#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/geometry.h"
#include "game/hero/combat.h"
#include "game/hero/items.h"
#include "game/stage/effects.h"
#include "monsters/bosses/boss_frame.h"
#include "monsters/core/monster_shape.h"
#include "monsters/core/monster_steps.h"
#include "monsters/set_pieces/statues_and_doors.h"
#include "platform.h"

namespace {

enum GuardianState : int {
    GUARDIAN_SEALED = 0,
    GUARDIAN_WAKING = 1,
    GUARDIAN_AWAKENING = 2,
    GUARDIAN_PATROL_RIGHT = 3,  // walks right, facing left
    GUARDIAN_PATROL_LEFT = 4,   // walks left, facing right
    GUARDIAN_CHARGING = 5,
    GUARDIAN_LASER = 6,
};

// ---- shapes, facing right ---------------------------------------------------------
// Its core is the hurt box, and its body while it waits or wakes; awake, its
// body is a pillar reaching far above and below the core. Both stand in the
// middle of its 48 x 40 picture.
constexpr ShapeBox GUARDIAN_CORE = {16, 8, 16, 24};
constexpr ShapeBox GUARDIAN_PILLAR = {16, -32, 16, 72};
constexpr MonsterShape SEALED_SHAPE = {48, 40, GUARDIAN_CORE, GUARDIAN_CORE, {0, 0, 48}};
constexpr MonsterShape AWAKE_SHAPE = {48, 40, GUARDIAN_PILLAR, GUARDIAN_CORE, {0, 0, 48}};
// Where its shots start: a 16-pixel bolt 32 pixels in, a 192-pixel laser 40
// pixels in (both mirrored for a left-facing guardian), and how far down.
constexpr int BOLT_DX = 32;
constexpr int BOLT_WIDTH = 16;
constexpr int LASER_DX = 40;
constexpr int LASER_WIDTH = 192;
constexpr int BLAST_HEIGHT = 24;
constexpr int SEALED_KNOCKBACK = 20;
constexpr int FRAME_SEALED = 9;
constexpr int FRAME_AWAKE = 0;

constexpr int AWAKENING_FRAMES = 140;
constexpr int AWAKENING_SLOW_FLICKER = 70;
constexpr int PATROL_FRAMES = 1000;
constexpr int CHARGE_FRAMES = 100;
constexpr int LASER_FRAMES = 70;

constexpr int PATROL_SPEED = 4;
constexpr int PATROL_REACH = 48;  // it walks while the hero is within this of its side
constexpr int DRIFT_SPEED = 2;
constexpr int CHARGE_DRIFT = 1;

constexpr int BOLT_DY = 12;
constexpr int LASER_DY = -12;
constexpr int LASER_DRAW_LAYER = 11;

constexpr int GUARDIAN_VOLUME = 180;

constexpr int PATROL_TABLE[] = {0, 0, 1, 1, 2, 2, 3, 3, ANIM_END};
constexpr int CHARGE_TABLE[] = {4, 4, 5, 5, 6, 6, ANIM_END};
constexpr int LASER_TABLE[] = {7, 8, ANIM_END};

// Frames per table entry, P4 of its kind (at least 1).
int StepTime(const MonsterRecord& m) {
    const int stepTime = KindParam(m, P4);
    return stepTime < 1 ? 1 : stepTime;
}

// One frame of a looping table: the entry in force, then the counter moves on
// and starts again at the table's end. The guardian picks its next state
// itself, so the table's end changes nothing else.
void PlayStateTable(MonsterRecord& m) {
    const int stepTime = StepTime(m);
    if (m.state == GUARDIAN_CHARGING) {
        PlayAnimation(m, CHARGE_TABLE, stepTime, TABLE_LOOPS);
    } else if (m.state == GUARDIAN_LASER) {
        PlayAnimation(m, LASER_TABLE, stepTime, TABLE_LOOPS);
    } else {
        PlayAnimation(m, PATROL_TABLE, stepTime, TABLE_LOOPS);
    }
}

// Shown (it never waits for a zone), open to the sword, in its sealed shape;
// it pushes nobody unless its state says so.
void OpenGuardianFrame(MonsterRecord& m) {
    OpenMonsterFrame(m, SEALED_SHAPE);
    m.notSolid = 1;
}

// Sealed: its body hurts a hero who walks into it, and a blow answers with
// the blast, unless the blow came from a hero holding the key.
void StandSealedGuardian(MonsterRecord& m) {
    m.sheet = 0;
    m.frame = FRAME_SEALED;
    SetBlow(m, m.attack, IMPACT_HEAVY_PUSH, SEALED_KNOCKBACK);
    if (!StandSealed(m)) {
        SetShapeAttackBox(m, 0, GUARDIAN_CORE);
    } else if (g_inventory[INV_GUARDIAN_KEY] > 0) {
        m.state = GUARDIAN_WAKING;
    } else {
        BlastSealed(m, BLAST_HEIGHT);
    }
}

// It flickers between its sealed and its awake picture, faster at first.
void Awaken(MonsterRecord& m) {
    if (m.timer > AWAKENING_FRAMES) m.state = GUARDIAN_PATROL_RIGHT;
    const int period = m.timer < AWAKENING_SLOW_FLICKER ? 4 : 8;
    m.frame = m.timer % period == 0 ? FRAME_SEALED : FRAME_AWAKE;
    ++m.timer;
}

void FireBolt(int slot) {
    const MonsterRecord& m = g_monsters[slot];
    PlaySoundEffect(SE_CAST, GUARDIAN_VOLUME, SE_MODE_SKIP_IF_PLAYING, CentreX(m), CentreY(m));
    const int boltSlot = FindFreeMonsterSlot();
    if (boltSlot == 0) return;
    const int x = AheadX(m, BOLT_DX, BOLT_WIDTH);
    const int facing = m.facing;
    SpawnMonster(MONSTER_PIERCING_SHOT, boltSlot, x, m.y + BOLT_DY);
    if (g_monsters[boltSlot].hp != 0) g_monsters[boltSlot].facing = facing;
}

void FireLaser(int slot) {
    const MonsterRecord& m = g_monsters[slot];
    const int x = AheadX(m, LASER_DX, LASER_WIDTH);
    const int facing = m.facing;
    const int laser = SpawnBossPart(slot, MONSTER_LASER_BEAM, x, m.y + LASER_DY);
    if (laser == 0) return;
    g_monsters[laser].facing = facing;
    g_monsters[laser].drawLayer = LASER_DRAW_LAYER;
}

// The charge: its body pushes and the sword bounces off while it turns to
// the hero and drifts toward his height.
void Charge(int slot, int dx, int& dy) {
    MonsterRecord& m = g_monsters[slot];
    PlaySoundEffect(SE_FLARE, GUARDIAN_VOLUME, SE_MODE_SKIP_IF_PLAYING, CentreX(m), CentreY(m));
    ++m.timer;
    m.guard = 1;
    m.notSolid = 0;
    if (m.timer > CHARGE_FRAMES) {
        m.state = GUARDIAN_LASER;
        m.animCounter = 0;
        m.timer = 0;
        return;
    }
    m.facing = FacingToward(HeroCentreX() >= CentreX(m));
    dy = m.y <= HeroCentreY() ? CHARGE_DRIFT : -CHARGE_DRIFT;
    if (TestMonsterWall(slot, m.x + dx, m.y + dy) == 1) dy = 0;
}

// The laser; false when it is over and the guardian has gone back to its
// patrol (nothing more happens this frame).
bool Laser(int slot) {
    MonsterRecord& m = g_monsters[slot];
    ++m.timer;
    m.guard = 0;
    m.notSolid = 0;
    if (m.timer > LASER_FRAMES) {
        m.state = HeroCentreX() >= CentreX(m) ? GUARDIAN_PATROL_LEFT : GUARDIAN_PATROL_RIGHT;
        m.animCounter = 0;
        m.timer = 0;
        return false;
    }
    if (m.timer == 1) FireLaser(slot);
    return true;
}

// The patrol: it walks toward a hero who is near its side, facing away from
// its way, turning at walls. False when it turned (nothing more this frame).
bool Walk(int slot, int& dx) {
    MonsterRecord& m = g_monsters[slot];
    m.guard = 0;
    const int cx = HeroCentreX();
    if (m.state == GUARDIAN_PATROL_RIGHT) {
        m.facing = FACING_LEFT;
        if (cx > m.x - PATROL_REACH) {
            if (TestMonsterWall(slot, m.x + PATROL_SPEED, m.y) == 1) {
                m.state = GUARDIAN_PATROL_LEFT;
                return false;
            }
            dx = PATROL_SPEED;
        }
    } else {
        m.facing = FACING_RIGHT;
        if (cx < m.x + m.width + PATROL_REACH) {
            if (TestMonsterWall(slot, m.x - PATROL_SPEED, m.y) == 1) {
                m.state = GUARDIAN_PATROL_RIGHT;
                return false;
            }
            dx = -PATROL_SPEED;
        }
    }
    return true;
}

// The rest of a patrol frame: the clock toward the charge, the bolt roll and
// the vertical drift.
void Patrol(int slot, int dx, int& dy) {
    MonsterRecord& m = g_monsters[slot];
    if (RollRandom(KindParam(m, P3)) == 0) FireBolt(slot);  // 1 in P3 + 1
    dy = m.bounceDir == 1 ? DRIFT_SPEED : -DRIFT_SPEED;
    if (TestMonsterWall(slot, m.x + dx, m.y + dy) == 1) {
        m.bounceDir = m.bounceDir == 1 ? 0 : 1;
        dy = 0;
    }
}

}  // namespace

void UpdateSealedGuardian(int slot) {
    if (UpdateBossDeath(slot)) return;  // dying: it blinks out and is freed
    MonsterRecord& m = g_monsters[slot];
    OpenGuardianFrame(m);

    if (m.state == GUARDIAN_SEALED) {
        StandSealedGuardian(m);
        return;
    }
    if (m.state == GUARDIAN_WAKING) {
        m.bounceDir = 0;
        CloseArena(slot);  // the room closes when it stands in a zone
        m.state = GUARDIAN_AWAKENING;
        m.timer = 0;
    }
    if (m.state == GUARDIAN_AWAKENING) {
        Awaken(m);
        return;
    }

    int dx = 0;
    int dy = 0;
    if (m.state == GUARDIAN_PATROL_RIGHT || m.state == GUARDIAN_PATROL_LEFT) {
        if (!Walk(slot, dx)) return;
        ++m.timer;
        if (m.timer > PATROL_FRAMES) {
            m.state = GUARDIAN_CHARGING;
            m.animCounter = 0;
            m.timer = 0;
        } else {
            Patrol(slot, dx, dy);
        }
    }
    if (m.state == GUARDIAN_CHARGING) Charge(slot, dx, dy);
    if (m.state == GUARDIAN_LASER && !Laser(slot)) return;

    m.x += dx;
    m.y += dy;
    PlaceMonsterBoxes(m, AWAKE_SHAPE);
    PlayStateTable(m);
}
