// Short-lived attack objects that monsters and bosses create: the summoned
// minion, the straight shots, the flame pillar, the breath, the extending
// chain, the fire blast, the ground wave and the laser beam. None of them can
// be struck; they carry attack boxes for the combat rules.
#pragma once

#include "monsters/core/monster_steps.h"
#include "monsters/monsters.h"

// The state a summoner gives a minion it calls up: it rises first.
constexpr int MINION_STATE_RISE = 1;

// Per-frame steps, each with the record's slot; called only by UpdateMonsters.
void UpdateMinion(int slot);          // kind 60
void UpdateStraightShot(int slot);    // kinds 62, 63, 64
void UpdateFlamePillar(int slot);     // kind 65
void UpdateBreath(int slot);          // kind 67
void UpdateExtendingChain(int slot);  // kind 68
void UpdateFireBlast(int slot);       // kind 70
void UpdateGroundWave(int slot);      // kind 77
void UpdateLaserBeam(int slot);       // kind 78

// Small steps the attack objects share (also used by the boss projectiles).

// True when a child that names a parent has lost it: the parent slot holds
// no live object, or one with fewer than `lowestHp` hit points.
bool IsOrphanedChild(const MonsterRecord& m, int lowestHp);
// The `attack` of the record a child names as its parent (or head), read
// afresh every frame; 0 when the slot holds no live object, as a free record
// would give.
int ReadLinkedAttack(int slot);
// The impact of the bosses' special attacks: heavy, or light (guardable)
// while the hero owns the guard-specials ring.
int GetSpecialImpact();
// The values of a boss's or caster's special attack (breath, chain, fire
// blast, laser, lightning): `damage`, the special impact, `knockback` frames;
// it never vanishes on a hit and is re-armed every frame.
void ArmSpecialAttack(MonsterRecord& m, int damage, int knockback);

// Animation tables are closed by ANIM_END. The entry in force is
// table[animCounter / step]; a counter outside the table restarts it.
int GetChildAnimEntry(const MonsterRecord& m, const int* table, int step);

// Lowers y to the next multiple of the area map's cell height (unchanged
// when it already lies on one): a landing snapped to the cell grid.
int SnapDownToCellRow(int y);
// True once a record's top has passed below the bottom of the area map, where
// no floor can ever stop it.
bool IsBelowAreaMap(const MonsterRecord& m);
