// Contacts between the hero and the stage objects: solid bodies push the
// hero, monster attacks hurt him, his attacks hurt them.
#pragma once

#include "game/hero/player.h"

enum ImpactKind : int {
    IMPACT_LIGHT = 0,
    IMPACT_PUSH = 1,
    IMPACT_HEAVY = 2,
    IMPACT_HEAVY_PUSH = 3,
    IMPACT_PIN = 4,
};

constexpr int PUSH_EXTRA = 2;
constexpr int GUARD_RECOIL_MAX = 15;
constexpr int PARRY_WINDOW_LAST = 14;
constexpr double SHIELD_TIER2_FACTOR = 0.18;
constexpr double SHIELD_SPECIAL_FACTOR = 0.4;

// True when the boxes share a pixel on both axes; a side of length 0 counts
// as its single coordinate.
bool BoxesOverlap(const Rect& a, const Rect& b);

// Once per stage-play frame, in this order.
void PushPlayerOutOfMonsters();
void HitPlayerWithMonsterAttacks();
void HitMonstersWithPlayerAttack();
