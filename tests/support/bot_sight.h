// What the key-driven bot reads of the stage: which objects are foes and
// which the sword can strike now, what carries the key or the door, the boss
// and the part of it to strike, and whether the hero is free to act. All of
// it only reads the game's records.
#pragma once

#include "game/geometry.h"
#include "monsters/monsters.h"

bool Intersects(const Rect& a, const Rect& b);

// The six bosses and the sealed guardian.
bool IsBossKind(int kind);
// Kinds the sword can fell, or that pass their hits on to one that can.
bool IsFoeKind(int kind);
// A record the sword can strike now, and that a blow serves: not one that
// deflects it (its guard up), nor a sleeping boss (woken by standing in its
// zone); a sealed guardian only with the key whose blow wakes it.
bool IsStrikable(const MonsterRecord& m);

// The slot of a live record carrying `item` (chests or the others), or 0.
int FindCarrier(int item, bool chests);
// The floor item record of a kind, or 0.
int FindFloorItem(int kind);
// The slot of a boss not yet defeated, or 0.
int FindLiveBoss();
// The part of a boss the sword should go for now: the snake's second segment
// (its blows wear down the first, and only then can the head be hurt), else
// its first segment or head; for the others the strikable record nearest the
// hero among the boss and the parts that pass their hits on to it (the
// armoured boss's eye while it is open). The boss itself when nothing can be
// struck.
int FindBossWeakPoint(int boss);

// The hero's hurt box and push box when his top-left corner is at (x, y).
Rect HeroHurtBox(int x, int y);
Rect HeroPushBox(int x, int y);

// The slot of a gauntlet statue still standing, or 0.
int FindGauntletStatue();

// The awake owner of the gates shut around the hero's zone, or 0.
int FindGateKeeper();

// No move, knockback or guard recoil holds the hero.
bool IsHeroFree();
bool IsHeroAirborne();
// The hero at (x, y) would stand inside a body that pushes him out.
bool IsInsideSolidBody(int x, int y);
