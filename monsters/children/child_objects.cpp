// The attack objects that monsters and bosses create. Every one rewrites its
// size, boxes and attack values each frame, then runs its state. A child
// freed in its step does nothing more to its record that frame.
#include "monsters/children/child_objects.h"

#include <iterator>

#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/geometry.h"
#include "game/hero/combat.h"
#include "game/hero/items.h"
#include "game/stage/effects.h"
#include "game/stage/tile_map.h"
#include "monsters/core/monster_shape.h"
#include "monsters/core/monster_steps.h"
#include "platform.h"

namespace {

// Sound effects.
constexpr int CHILD_SOUND_VOLUME = 180;

// ---- shapes, facing right -------------------------------------------------------
// Pictures are drawn at the record's corner: each is as wide as its record.
// Shots, flames and beams have no body or hurt box at all; the minion's small
// body pushes the hero once it has landed, the ground wave's crest always.

constexpr MonsterShape MINION_SHAPE = {16, 16, {4, 8, 8, 8}, {4, 4, 8, 8}, {0, 0, 16}};
constexpr ShapeBox MINION_CLAWS = {0, 0, 16, 16};
constexpr MonsterShape SHOT_SHAPE = {16, 16, NO_SHAPE_BOX, NO_SHAPE_BOX, {0, 0, 16}};
constexpr ShapeBox SHOT_BLADE = {0, 0, 16, 16};
constexpr MonsterShape PILLAR_SHAPE = {24, 40, NO_SHAPE_BOX, NO_SHAPE_BOX, {0, 0, 24}};
constexpr ShapeBox PILLAR_FLAMES = {4, 8, 16, 32};
constexpr MonsterShape BREATH_SHAPE = {48, 32, NO_SHAPE_BOX, NO_SHAPE_BOX, {0, 0, 48}};
constexpr ShapeBox BREATH_MOUTH_HALF = {0, 0, 32, 32};  // the half next to the breather's mouth
constexpr ShapeBox BREATH_WHOLE = {0, 0, 48, 32};
constexpr MonsterShape BLAST_SHAPE = {72, 40, NO_SHAPE_BOX, NO_SHAPE_BOX, {0, 0, 72}};
constexpr ShapeBox BLAST_CORE = {8, 0, 24, 24};
constexpr ShapeBox BLAST_REACH_SHORT = {8, 16, 40, 24};
constexpr ShapeBox BLAST_REACH_MIDDLE = {8, 16, 48, 24};
constexpr ShapeBox BLAST_REACH_FULL = {8, 16, 64, 24};
constexpr MonsterShape WAVE_SHAPE = {40, 16, {12, 8, 16, 8}, NO_SHAPE_BOX, {0, 0, 40}};
// Once it runs, its hurt box is an empty box on its top-left corner whichever
// way it runs (the sword never tests it): placed as written, not mirrored.
constexpr ShapeBox WAVE_HURT = {0, 0, 0, 0};
constexpr ShapeBox WAVE_CREST = {8, 8, 24, 8};
constexpr MonsterShape LASER_SHAPE = {192, 56, NO_SHAPE_BOX, NO_SHAPE_BOX, {0, 0, 192}};
constexpr ShapeBox LASER_RAY = {0, 16, 192, 24};

// Minion.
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
constexpr int SHOT_MAX_AGE = 100;
constexpr int SHOT_KNOCKBACK = 40;
constexpr int SHOT_PILLAR_CHANCE = 10;  // 1 in 11 per frame
constexpr int SHOT_PILLAR_RAISE = 8;

// Flame pillar.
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

// Breath and fire blast: bursts of flame, each burning by the picture it shows.
constexpr int BURST_KNOCKBACK = 20;
constexpr int BURST_ANIM_STEP = 4;
constexpr int BURST_PICTURES = 10;  // pictures 0..9 of the fire blast, 0..8 of the breath
constexpr int BURST_BOXES = 2;
constexpr int BREATH_ANIM[] = {0, 1, 2, 3, 4, 2, 3, 4, 2, 5, 6, 7, 8, ANIM_END};
constexpr int BLAST_ANIM[] = {0, 1, 2, 3, 4, 5, 3, 4, 5, 3, 4, 5, 3, 4, 5, 6, 7, 8, 9, ANIM_END};

struct FlameBurst {
    int lowestParentHp;  // it dies down once its parent has fewer hit points
    MonsterShape shape;
    const int* table;
    size_t tableLength;
    ShapeBox burns[BURST_PICTURES][BURST_BOXES];  // attack boxes by picture shown; no size: none
};

constexpr FlameBurst BREATH = {
    1,
    BREATH_SHAPE,
    BREATH_ANIM,
    std::size(BREATH_ANIM),
    {{}, {BREATH_MOUTH_HALF}, {BREATH_WHOLE}, {BREATH_WHOLE}, {BREATH_WHOLE}, {BREATH_WHOLE}, {BREATH_WHOLE}},
};

// The blast dies down as soon as its boss begins its own death (hp 1).
constexpr FlameBurst FIRE_BLAST = {
    2,
    BLAST_SHAPE,
    BLAST_ANIM,
    std::size(BLAST_ANIM),
    {{BLAST_CORE},
     {BLAST_CORE, BLAST_REACH_SHORT},
     {BLAST_CORE, BLAST_REACH_MIDDLE},
     {BLAST_CORE, BLAST_REACH_FULL},
     {BLAST_CORE, BLAST_REACH_FULL},
     {BLAST_CORE, BLAST_REACH_FULL},
     {BLAST_CORE, BLAST_REACH_FULL}},
};

// Ground wave.
constexpr int WAVE_SPEED = 3;
constexpr int WAVE_STATE_RISE = 0;
constexpr int WAVE_STATE_RUN = 1;
constexpr int WAVE_STATE_FADE = 2;
constexpr int WAVE_RUN_FRAMES = 50;
constexpr int WAVE_KNOCKBACK = 20;

// Laser beam.
constexpr int LASER_STATE_FIRE = 0;
constexpr int LASER_STATE_FADE = 1;
constexpr int LASER_FIRE_FRAMES = 50;
constexpr int LASER_FADE_FRAMES = 4;
constexpr int LASER_FADE_FRAME = 2;
constexpr int LASER_KNOCKBACK = 1;

bool OwnsInventorySlot(int slot) { return g_inventory[slot] != 0; }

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
        m.facing = FacingToward(CentreX(m) <= HeroCentreX());
        m.animCounter = 0;
        m.timer = 0;
        m.state = MINION_STATE_DIVE;
        PlayChildSound(SE_CURSOR, CentreX(m), CentreY(m));
        return;
    }
    int hopEvery = KindParam(m, P4);  // raised to 1 when the table is read
    if (hopEvery < 1) hopEvery = 1;
    int dx = 0;
    int dy = 0;
    if (m.timer % hopEvery == 0) {
        if (m.timer == 0) m.facing = FacingToward(RollRandom(1) == 1);  // each hop cycle a way at random
        dx = FacingSign(m) * MINION_HOP_SPEED;
        dy = m.timer < MINION_HOP_UP_FRAMES ? -MINION_HOP_SPEED : MINION_HOP_SPEED;
    }
    if (TestMonsterWall(slot, m.x + dx, m.y) != 1) m.x += dx;
    m.y += dy;
    SetShapeAttackBox(m, 0, MINION_CLAWS);
    m.frame = m.animCounter / 4;
    m.animCounter = (m.animCounter + 1) % 8;
    m.timer = (m.timer + 1) % MINION_HOP_CYCLE;
}

// Answers whether the minion landed this frame.
bool StepMinionDive(int slot) {
    MonsterRecord& m = g_monsters[slot];
    SetShapeAttackBox(m, 0, MINION_CLAWS);
    if (TestMonsterWall(slot, m.x, m.y + MINION_DIVE_FALL) == 1) {
        m.y = SnapDownToCellRow(m.y);
        m.state = MINION_STATE_LANDED;
        m.timer = 0;
        m.frame = MINION_DIVE_FRAME;
        return true;
    }
    int dx = FacingSign(m) * KindParam(m, P6);
    if (TestMonsterWall(slot, m.x + dx, m.y) == 1) {
        m.facing = OppositeFacing(m.facing);
        dx = -dx;
    }
    m.x += dx;
    m.y += MINION_DIVE_FALL;
    m.frame = MINION_DIVE_FRAME;
    SetShapeAttackBox(m, 0, MINION_CLAWS);
    return false;
}

// ---- breath and fire blast ------------------------------------------------------

// One frame of a burst: it goes with its parent, burns where the picture it
// shows burns, and is freed when its table ends.
void RunFlameBurst(int slot, const FlameBurst& burst) {
    MonsterRecord& m = g_monsters[slot];
    if (IsOrphanedChild(m, burst.lowestParentHp)) {
        FreeMonster(slot);
        return;
    }
    OpenAttackObjectFrame(m, burst.shape);
    ArmSpecialAttack(m, ReadLinkedAttack(m.parent) / 3 * 2, BURST_KNOCKBACK);

    ClearAttackBoxes(m);
    const int entry = GetChildAnimEntry(m, burst.table, BURST_ANIM_STEP);
    if (entry >= 0 && entry < BURST_PICTURES) {
        for (int box = 0; box < BURST_BOXES; ++box) {
            const ShapeBox& burn = burst.burns[entry][box];
            if (burn.w != 0) SetShapeAttackBox(m, box, burn);
        }
    }
    const AnimationStep step =
        StepAnimation(burst.table, burst.tableLength, BURST_ANIM_STEP, m.animCounter, TABLE_HOLDS);
    m.frame = step.frame;
    if (step.ended) FreeMonster(slot);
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

void ArmSpecialAttack(MonsterRecord& m, int damage, int knockback) {
    SetBlow(m, damage, GetSpecialImpact(), knockback);
    m.hasHitPlayer = 0;
}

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
    OpenAttackObjectFrame(m, MINION_SHAPE);
    m.impactKind = IMPACT_PUSH;
    m.knockback = MINION_KNOCKBACK;
    m.vanishOnHit = 0;
    if (WaitForPlayerZone(slot)) return;
    m.hasHitPlayer = 0;

    if (m.state == MINION_STATE_RISE) {
        m.attackDamage = ReadLinkedAttack(m.parent);
        SetShapeAttackBox(m, 0, MINION_CLAWS);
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
    OpenAttackObjectFrame(m, SHOT_SHAPE);
    m.attackDamage = g_monsterKinds[m.kind].attack;
    m.impactKind = IMPACT_LIGHT;
    m.knockback = OwnsInventorySlot(INV_SHOT_WARD) ? 0 : SHOT_KNOCKBACK;
    m.vanishOnHit = 1;

    const int step = FacingSign(m) * KindParam(m, P4);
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
        if (MonsterRecord* p = FindLiveMonster(pillar)) p->facing = FACING_LEFT;
        FreeMonster(slot);
        return;
    }
    m.x += step;
    m.timer += 1;
    SetShapeAttackBox(m, 0, SHOT_BLADE);
    m.frame = m.animCounter / 4;
    m.animCounter = (m.animCounter + 1) % 8;
}

void UpdateFlamePillar(int slot) {
    MonsterRecord& m = g_monsters[slot];
    OpenAttackObjectFrame(m, PILLAR_SHAPE);
    SetBlow(m, g_monsterKinds[m.kind].attack, IMPACT_HEAVY_PUSH, PILLAR_KNOCKBACK);

    if (m.state == PILLAR_STATE_FALL) {
        ClearAttackBoxes(m);
        const int below = GetMapCellAtPixel(g_areaMap, MAP_LAYER_ATTRIBUTES, CentreX(m), m.y + m.height + 1);
        if (below == CELL_WALL) {
            PlayChildSound(SE_FLAME_PILLAR, CentreX(m), CentreY(m));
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
        m.facing = FacingToward(HeroCentreX() >= CentreX(m));
        if (m.timer > PILLAR_BURN_CYCLES) {
            m.state = PILLAR_STATE_END;
            m.animCounter = 0;
            m.timer = 0;
        }
        if (OwnsInventorySlot(INV_FLAME_WARD)) {
            ClearAttackBoxes(m);
        } else {
            SetShapeAttackBox(m, 0, PILLAR_FLAMES);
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

void UpdateBreath(int slot) { RunFlameBurst(slot, BREATH); }

void UpdateFireBlast(int slot) { RunFlameBurst(slot, FIRE_BLAST); }

void UpdateGroundWave(int slot) {
    MonsterRecord& m = g_monsters[slot];
    OpenAttackObjectFrame(m, WAVE_SHAPE);
    m.notSolid = 0;  // the wave's crest pushes the hero
    SetBlow(m, ReadLinkedAttack(m.parent), IMPACT_LIGHT, WAVE_KNOCKBACK);
    // hasHitPlayer is never re-armed: a wave hits the hero at most once.

    if (!StepAlongFacing(slot, WAVE_SPEED, KEPT_OFF_MAP)) return;  // it runs out with its time
    m.bodyBox = PlaceMonsterBox(m, WAVE_SHAPE.body);
    m.hurtBox = PlaceFixedBox(m, WAVE_HURT);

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
        SetShapeAttackBox(m, 0, WAVE_CREST);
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
    OpenAttackObjectFrame(m, LASER_SHAPE);  // no body or hurt box, as it was spawned
    ArmSpecialAttack(m, ReadLinkedAttack(m.parent) / 3, LASER_KNOCKBACK);

    // Retriggered every frame but skipped while it plays: one steady hum.
    PlayChildSound(SE_LASER_HUM, CentreX(m), CentreY(m));
    if (m.state == LASER_STATE_FIRE) {
        SetShapeAttackBox(m, 0, LASER_RAY);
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
