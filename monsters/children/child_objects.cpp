// The attack objects that monsters and bosses create. Every one rewrites its
// size, boxes and attack values each frame, then runs its state. A child
// freed in its step does nothing more to its record that frame.
#include "monsters/children/child_objects.h"

#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/geometry.h"
#include "game/hero/combat.h"
#include "game/hero/items.h"
#include "game/stage/effects.h"
#include "game/stage/tile_map.h"
#include "monsters/core/monster_steps.h"
#include "platform.h"

namespace {

// Sound effects.
constexpr int CHILD_SOUND_VOLUME = 180;

// Minion.
constexpr int MINION_SIZE = 16;
constexpr int MINION_STATE_HOVER = 0;
constexpr int MINION_STATE_DIVE = 2;
constexpr int MINION_STATE_LANDED = 3;
constexpr int MINION_RISE_FRAMES = 20;  // rises while timer <= 20
constexpr int MINION_RISE_SPEED = 2;
constexpr int MINION_HOP_SPEED = 2;
constexpr int MINION_HOP_CYCLE = 20;
constexpr int MINION_HOP_UP_FRAMES = 10;  // the hop climbs while timer < 10
constexpr int MINION_DIVE_FALL = 4;
constexpr int MINION_DIVE_FRAME = 5;
constexpr int MINION_LANDED_FRAMES = 100;  // lies until timer exceeds 100
constexpr int MINION_KNOCKBACK = 20;
constexpr int MINION_RISE_ANIM[] = {0, 2, 3, 4, ANIM_END};
constexpr int MINION_RISE_STEP = 2;

// Straight shots.
constexpr int SHOT_SIZE = 16;
constexpr int SHOT_MAX_AGE = 100;
constexpr int SHOT_KNOCKBACK = 40;
constexpr int SHOT_PILLAR_CHANCE = 10;  // 1 in 11 per frame
constexpr int SHOT_PILLAR_RAISE = 8;

// Flame pillar.
constexpr int PILLAR_W = 24;
constexpr int PILLAR_H = 40;
constexpr int PILLAR_STATE_FALL = 0;
constexpr int PILLAR_STATE_BURN = 1;
constexpr int PILLAR_STATE_END = 2;
constexpr int PILLAR_FALL_SPEED = 2;
constexpr int PILLAR_BURN_CYCLES = 10;  // ends once more than 10 cycles burnt
constexpr int PILLAR_KNOCKBACK = 20;
constexpr int PILLAR_ANIM_STEP = 4;
constexpr int PILLAR_FALL_ANIM[] = {0, 1, ANIM_END};
constexpr int PILLAR_BURN_ANIM[] = {2, 3, 4, 5, ANIM_END};
constexpr int PILLAR_END_ANIM[] = {6, 7, ANIM_END};

// Breath.
constexpr int BREATH_W = 48;
constexpr int BREATH_H = 32;
constexpr int BREATH_KNOCKBACK = 20;
constexpr int BREATH_ANIM[] = {0, 1, 2, 3, 4, 2, 3, 4, 2, 5, 6, 7, 8, ANIM_END};
constexpr int BREATH_ANIM_STEP = 4;

// Fire blast.
constexpr int BLAST_W = 72;
constexpr int BLAST_H = 40;
constexpr int BLAST_KNOCKBACK = 20;
constexpr int BLAST_ANIM[] = {0, 1, 2, 3, 4, 5, 3, 4, 5, 3, 4, 5, 3, 4, 5, 6, 7, 8, 9, ANIM_END};
constexpr int BLAST_ANIM_STEP = 4;

// Ground wave.
constexpr int WAVE_W = 40;
constexpr int WAVE_H = 16;
constexpr int WAVE_SPEED = 3;
constexpr int WAVE_STATE_RISE = 0;
constexpr int WAVE_STATE_RUN = 1;
constexpr int WAVE_STATE_FADE = 2;
constexpr int WAVE_RUN_FRAMES = 50;
constexpr int WAVE_KNOCKBACK = 20;

// Laser beam.
constexpr int LASER_W = 192;
constexpr int LASER_H = 56;
constexpr int LASER_STATE_FIRE = 0;
constexpr int LASER_STATE_FADE = 1;
constexpr int LASER_FIRE_FRAMES = 50;
constexpr int LASER_FADE_FRAMES = 4;
constexpr int LASER_FADE_FRAME = 2;
constexpr int LASER_KNOCKBACK = 1;

bool OwnsInventorySlot(int slot) { return g_inventory[slot] != 0; }

// The usual frame of a child: invulnerable, pushing nobody, no body or hurt box.
void WriteChildFrame(MonsterRecord& m, int width, int height) {
    m.width = width;
    m.height = height;
    m.bodyBox = Rect{};
    m.hurtBox = Rect{};
    m.notSolid = 1;
    m.invulnerable = 1;
}

void PlayChildSound(int n, int x, int y) { PlaySoundEffect(n, CHILD_SOUND_VOLUME, SE_MODE_SKIP_IF_PLAYING, x, y); }

// ---- minion -----------------------------------------------------------------

// A minion that has lain its time (or fell out of the map) makes room for
// the next one its summoner calls.
void ExpireMinion(int slot) {
    if (MonsterRecord* parent = FindLiveMonster(g_monsters[slot].parent)) parent->childCount -= 1;
    FreeMonster(slot);
}

void StepMinionHover(int slot) {
    MonsterRecord& m = g_monsters[slot];
    if (RollRandom(KindParam(m, P3)) == 0) {
        m.facing = m.x + m.width / 2 <= HeroCentreX() ? 1 : 0;
        m.animCounter = 0;
        m.timer = 0;
        m.state = MINION_STATE_DIVE;
        PlayChildSound(SE_CURSOR, m.x + m.width / 2, m.y + m.height / 2);
        return;
    }
    int hopEvery = KindParam(m, P4);  // raised to 1 when the table is read
    if (hopEvery < 1) hopEvery = 1;
    int dx = 0;
    int dy = 0;
    if (m.timer % hopEvery == 0) {
        if (m.timer == 0) m.facing = RollRandom(1);
        dx = m.facing == 1 ? MINION_HOP_SPEED : -MINION_HOP_SPEED;
        dy = m.timer < MINION_HOP_UP_FRAMES ? -MINION_HOP_SPEED : MINION_HOP_SPEED;
    }
    if (TestMonsterWall(slot, m.x + dx, m.y) != 1) m.x += dx;
    m.y += dy;
    SetAttackBox(m, 0, m.x, m.y, MINION_SIZE, MINION_SIZE);
    m.frame = m.animCounter / 4;
    m.animCounter = (m.animCounter + 1) % 8;
    m.timer = (m.timer + 1) % MINION_HOP_CYCLE;
}

// Answers whether the minion landed this frame.
bool StepMinionDive(int slot) {
    MonsterRecord& m = g_monsters[slot];
    SetAttackBox(m, 0, m.x, m.y, MINION_SIZE, MINION_SIZE);
    if (TestMonsterWall(slot, m.x, m.y + MINION_DIVE_FALL) == 1) {
        m.y = SnapDownToCellRow(m.y);
        m.state = MINION_STATE_LANDED;
        m.timer = 0;
        m.frame = MINION_DIVE_FRAME;
        return true;
    }
    const int speed = KindParam(m, P6);
    int dx = m.facing == 1 ? speed : -speed;
    if (TestMonsterWall(slot, m.x + dx, m.y) == 1) {
        m.facing = m.facing == 1 ? 0 : 1;
        dx = -dx;
    }
    m.x += dx;
    m.y += MINION_DIVE_FALL;
    m.frame = MINION_DIVE_FRAME;
    SetAttackBox(m, 0, m.x, m.y, MINION_SIZE, MINION_SIZE);
    return false;
}

// ---- fire blast -------------------------------------------------------------

void ArmFireBlast(MonsterRecord& m, int entry) {
    const bool right = m.facing == 1;
    if (entry < 7) SetAttackBox(m, 0, right ? m.x + 8 : m.x + 40, m.y, 24, 24);
    if (entry == 1) {
        SetAttackBox(m, 1, right ? m.x + 8 : m.x + 24, m.y + 16, 40, 24);
    } else if (entry == 2) {
        SetAttackBox(m, 1, right ? m.x + 8 : m.x + 16, m.y + 16, 48, 24);
    } else if (entry >= 3 && entry <= 6) {
        SetAttackBox(m, 1, right ? m.x + 8 : m.x, m.y + 16, 64, 24);
    }
}

}  // namespace

// ---- shared steps -----------------------------------------------------------

bool IsOrphanedChild(const MonsterRecord& m, int lowestHp) {
    if (m.parent == 0) return false;
    const MonsterRecord* parent = FindLiveMonster(m.parent);
    return parent == nullptr || parent->hp < lowestHp;
}

int ReadLinkedAttack(int slot) {
    const MonsterRecord* linked = FindLiveMonster(slot);
    return linked != nullptr ? linked->attack : 0;
}

int GetSpecialImpact() { return OwnsInventorySlot(INV_GUARD_SPECIALS) ? IMPACT_LIGHT : IMPACT_HEAVY; }

int GetChildAnimEntry(const MonsterRecord& m, const int* table, int step) {
    if (step < 1) step = 1;
    const int index = m.animCounter / step;
    if (index < 0) return table[0];
    for (int i = 0; i <= index; ++i) {
        if (table[i] == ANIM_END) return table[0];
    }
    return table[index];
}

int SnapDownToCellRow(int y) {
    const int cell = g_areaMap.chipHeight;
    if (cell <= 0) return y;
    int rest = y % cell;
    if (rest < 0) rest += cell;
    return rest == 0 ? y : y + (cell - rest);
}

bool IsBelowAreaMap(const MonsterRecord& m) { return m.y >= g_areaMap.height * g_areaMap.chipHeight; }

// ---- behaviours -------------------------------------------------------------

void UpdateMinion(int slot) {
    MonsterRecord& m = g_monsters[slot];
    if (IsOrphanedChild(m, 1)) {
        FreeMonster(slot);  // its summoner is gone: nobody's count to lower
        return;
    }
    WriteChildFrame(m, MINION_SIZE, MINION_SIZE);
    m.bodyBox = Rect{m.x + 4, m.y + 8, 8, 8};
    m.hurtBox = Rect{m.x + 4, m.y + 4, 8, 8};
    m.impactKind = IMPACT_PUSH;
    m.knockback = MINION_KNOCKBACK;
    m.vanishOnHit = 0;
    if (WaitForPlayerZone(slot)) return;
    m.hasHitPlayer = 0;

    if (m.state == MINION_STATE_RISE) {
        m.attackDamage = ReadLinkedAttack(m.parent);
        SetAttackBox(m, 0, m.x, m.y, MINION_SIZE, MINION_SIZE);
        if (m.timer <= MINION_RISE_FRAMES) {
            m.y -= MINION_RISE_SPEED;
            m.timer += 1;
            PlayAnimation(m, MINION_RISE_ANIM, MINION_RISE_STEP, TABLE_LOOPS);
            return;
        }
        m.timer = 0;
        m.state = MINION_STATE_HOVER;
        StepMinionHover(slot);
        return;
    }
    if (m.state == MINION_STATE_HOVER) {
        StepMinionHover(slot);
        return;
    }
    if (m.state == MINION_STATE_DIVE) {
        if (!StepMinionDive(slot)) {
            if (IsBelowAreaMap(m)) ExpireMinion(slot);
            return;
        }
    }
    if (m.state == MINION_STATE_LANDED) {
        ClearAttackBoxes(m);
        m.notSolid = 0;
        if (m.timer > MINION_LANDED_FRAMES) {
            ExpireMinion(slot);
            return;
        }
        m.timer += 1;
    }
}

void UpdateStraightShot(int slot) {
    MonsterRecord& m = g_monsters[slot];
    WriteChildFrame(m, SHOT_SIZE, SHOT_SIZE);
    m.attackDamage = g_monsterKinds[m.kind].attack;
    m.impactKind = IMPACT_LIGHT;
    m.knockback = OwnsInventorySlot(INV_SHOT_WARD) ? 0 : SHOT_KNOCKBACK;
    m.vanishOnHit = 1;

    const int speed = KindParam(m, P4);
    const int step = m.facing == 1 ? speed : -speed;
    if (m.kind != MONSTER_PIERCING_SHOT && TestMonsterWall(slot, m.x + step, m.y) == 1) {
        FreeMonster(slot);
        return;
    }
    const int rightEdge = (g_areaMap.width - 1) * g_areaMap.chipWidth;
    if (m.timer > SHOT_MAX_AGE || m.x < 0 || m.x > rightEdge) {
        FreeMonster(slot);
        return;
    }
    if (m.kind == MONSTER_PILLAR_SHOT && RollRandom(SHOT_PILLAR_CHANCE) == 0) {
        const int pillar = FindFreeMonsterSlot();
        SpawnMonster(MONSTER_FLAME_PILLAR, pillar, m.x, m.y - SHOT_PILLAR_RAISE);
        if (MonsterRecord* p = FindLiveMonster(pillar)) p->facing = 0;
        FreeMonster(slot);
        return;
    }
    m.x += step;
    m.timer += 1;
    SetAttackBox(m, 0, m.x, m.y, SHOT_SIZE, SHOT_SIZE);
    m.frame = m.animCounter / 4;
    m.animCounter = (m.animCounter + 1) % 8;
}

void UpdateFlamePillar(int slot) {
    MonsterRecord& m = g_monsters[slot];
    WriteChildFrame(m, PILLAR_W, PILLAR_H);
    m.attackDamage = g_monsterKinds[m.kind].attack;
    m.impactKind = IMPACT_HEAVY_PUSH;
    m.knockback = PILLAR_KNOCKBACK;
    m.vanishOnHit = 0;

    if (m.state == PILLAR_STATE_FALL) {
        ClearAttackBoxes(m);
        const int below = GetMapCellAtPixel(g_areaMap, MAP_LAYER_ATTRIBUTES, m.x + m.width / 2, m.y + m.height + 1);
        if (below == CELL_WALL) {
            PlayChildSound(SE_FLAME_PILLAR, m.x + m.width / 2, m.y + m.height / 2);
            m.state = PILLAR_STATE_BURN;
            m.timer = 0;
            m.animCounter = 0;
        } else {
            m.y += PILLAR_FALL_SPEED;
            if (IsBelowAreaMap(m)) {
                FreeMonster(slot);  // fell out of the map: no floor will ever light it
                return;
            }
        }
        PlayAnimation(m, PILLAR_FALL_ANIM, PILLAR_ANIM_STEP, TABLE_LOOPS);
        return;
    }
    if (m.state == PILLAR_STATE_BURN) {
        m.hasHitPlayer = 0;
        m.facing = HeroCentreX() >= m.x + m.width / 2 ? 1 : 0;
        if (m.timer > PILLAR_BURN_CYCLES) {
            m.state = PILLAR_STATE_END;
            m.animCounter = 0;
            m.timer = 0;
        }
        if (OwnsInventorySlot(INV_FLAME_WARD)) {
            ClearAttackBoxes(m);
        } else {
            SetAttackBox(m, 0, m.x + 4, m.y + 8, 16, 32);
        }
        if (PlayAnimation(m, PILLAR_BURN_ANIM, PILLAR_ANIM_STEP, TABLE_HOLDS)) {
            m.timer += 1;
            m.animCounter = 0;
        }
    }
    if (m.state == PILLAR_STATE_END) {
        ClearAttackBoxes(m);
        if (PlayAnimation(m, PILLAR_END_ANIM, PILLAR_ANIM_STEP, TABLE_HOLDS)) FreeMonster(slot);
    }
}

void UpdateBreath(int slot) {
    MonsterRecord& m = g_monsters[slot];
    if (IsOrphanedChild(m, 1)) {
        FreeMonster(slot);
        return;
    }
    WriteChildFrame(m, BREATH_W, BREATH_H);
    m.attackDamage = ReadLinkedAttack(m.parent) / 3 * 2;
    m.impactKind = GetSpecialImpact();
    m.knockback = BREATH_KNOCKBACK;
    m.vanishOnHit = 0;
    m.hasHitPlayer = 0;

    ClearAttackBoxes(m);
    const int entry = GetChildAnimEntry(m, BREATH_ANIM, BREATH_ANIM_STEP);
    if (entry == 1) {
        // Only the half next to the breather's mouth burns at first.
        SetAttackBox(m, 0, m.facing == 1 ? m.x : m.x + 16, m.y, 32, 32);
    } else if (entry >= 2 && entry <= 6) {
        SetAttackBox(m, 0, m.x, m.y, BREATH_W, BREATH_H);
    }
    if (PlayAnimation(m, BREATH_ANIM, BREATH_ANIM_STEP, TABLE_HOLDS)) FreeMonster(slot);
}

void UpdateFireBlast(int slot) {
    MonsterRecord& m = g_monsters[slot];
    // The blast dies down as soon as its boss begins its own death (hp 1).
    if (IsOrphanedChild(m, 2)) {
        FreeMonster(slot);
        return;
    }
    WriteChildFrame(m, BLAST_W, BLAST_H);
    m.attackDamage = ReadLinkedAttack(m.parent) / 3 * 2;
    m.impactKind = GetSpecialImpact();
    m.knockback = BLAST_KNOCKBACK;
    m.vanishOnHit = 0;
    m.hasHitPlayer = 0;

    ClearAttackBoxes(m);
    ArmFireBlast(m, GetChildAnimEntry(m, BLAST_ANIM, BLAST_ANIM_STEP));
    if (PlayAnimation(m, BLAST_ANIM, BLAST_ANIM_STEP, TABLE_HOLDS)) FreeMonster(slot);
}

void UpdateGroundWave(int slot) {
    MonsterRecord& m = g_monsters[slot];
    WriteChildFrame(m, WAVE_W, WAVE_H);
    m.notSolid = 0;  // the wave's crest pushes the hero
    m.attackDamage = ReadLinkedAttack(m.parent);
    m.impactKind = IMPACT_LIGHT;
    m.knockback = WAVE_KNOCKBACK;
    m.vanishOnHit = 0;
    // hasHitPlayer is never re-armed: a wave hits the hero at most once.

    const int d = m.facing == 1 ? WAVE_SPEED : -WAVE_SPEED;
    if (TestMonsterWall(slot, m.x + d, m.y) == 1) {
        FreeMonster(slot);
        return;
    }
    m.x += d;
    m.bodyBox = Rect{m.x + 12, m.y + 8, 16, 8};
    m.hurtBox = Rect{m.x, m.y, 0, 0};

    if (m.state == WAVE_STATE_RISE) {
        m.frame = m.animCounter / 2;
        if (m.animCounter < 2) {
            m.animCounter += 1;
            return;
        }
        m.state = WAVE_STATE_RUN;
        m.animCounter = 1;
    }
    if (m.state == WAVE_STATE_RUN) {
        SetAttackBox(m, 0, m.x + 8, m.y + 8, 24, 8);
        m.frame = m.animCounter / 2 + 1;
        m.animCounter = (m.animCounter + 1) % 6;
        m.timer += 1;
        if (m.timer <= WAVE_RUN_FRAMES) return;
        m.state = WAVE_STATE_FADE;
        m.animCounter = 0;
    }
    if (m.state == WAVE_STATE_FADE) {
        ClearAttackBoxes(m);
        m.frame = m.animCounter / 2 + 4;
        m.animCounter += 1;
        if (m.animCounter > 3) FreeMonster(slot);
    }
}

void UpdateLaserBeam(int slot) {
    MonsterRecord& m = g_monsters[slot];
    // The body and hurt boxes stay as spawned (empty).
    m.width = LASER_W;
    m.height = LASER_H;
    m.notSolid = 1;
    m.invulnerable = 1;
    m.attackDamage = ReadLinkedAttack(m.parent) / 3;
    m.impactKind = GetSpecialImpact();
    m.knockback = LASER_KNOCKBACK;
    m.vanishOnHit = 0;
    m.hasHitPlayer = 0;

    // Retriggered every frame but skipped while it plays: one steady hum.
    PlayChildSound(SE_LASER_HUM, m.x + LASER_W / 2, m.y + LASER_H / 2);
    if (m.state == LASER_STATE_FIRE) {
        SetAttackBox(m, 0, m.x, m.y + 16, LASER_W, 24);
        m.frame = m.animCounter / 2;
        m.animCounter = (m.animCounter + 1) % 4;
        m.timer += 1;
        if (m.timer <= LASER_FIRE_FRAMES) return;
        m.state = LASER_STATE_FADE;
        m.animCounter = 0;
    }
    if (m.state == LASER_STATE_FADE) {
        ClearAttackBoxes(m);
        m.frame = LASER_FADE_FRAME;
        m.animCounter += 1;
        if (m.animCounter > LASER_FADE_FRAMES) FreeMonster(slot);
    }
}
