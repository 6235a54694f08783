// The difficulty table: the hero each stage expects, from where the maps put
// the life-ups, helmets and swords, and the arithmetic of the rules.
#include "difficulty.h"

namespace {
// Stages 1-5 follow their maps; 6-12 the equipment plan shared with the maps
// of those stages (a life-up per stage, the tier-3 helmet by stage 9, the
// tier-3 sword from the stage 11 statue).
const StageHero HEROES[12] = {
    {1, 0, 0, 0, "key compass, tier-1 sword and boots, life-up"},
    {2, 1, 0, 1, "tier-1 helmet and shield, jumping boots, life-up"},
    {3, 2, 1, 1, "shockwave spell, tier-1 armour and gauntlets, life-up"},
    {4, 3, 1, 1, "tier-2 sword, life-up"},
    {5, 4, 1, 2, "tier-2 helmet, lantern, life-up"},
    {6, 5, 2, 2, "life-up"},
    {7, 6, 2, 2, "quake spell, life-up"},
    {8, 7, 2, 2, "tier-3 pieces begin, life-up"},
    {9, 8, 2, 2, "tier-3 helmet, life-up"},
    {10, 9, 3, 2, "life-up"},
    {11, 10, 3, 2, "tier-3 sword (statue), guardian key, screen spell, life-up"},
    {12, 11, 3, 3, "the last stage"},
};
constexpr int WEAPON_ATTACK[4] = {10, 15, 20, 30};
constexpr int HELMET_TENTHS[4] = {10, 12, 14, 16};
}  // namespace

const StageHero& ExpectedHero(int stage) {
    if (stage < 1) stage = 1;
    if (stage > 12) stage = 12;
    return HEROES[stage - 1];
}

int ExpectedMaxLife(int stage) {
    const StageHero& h = ExpectedHero(stage);
    const int base = 120 + 10 * h.lifeUps;
    const int life = base / 10 * HELMET_TENTHS[h.helmetTier];
    return life < 500 ? life : 500;
}

int ExpectedAttack(int stage) { return WEAPON_ATTACK[ExpectedHero(stage).weaponTier]; }

int HitsToDefeat(int hp, int attack) { return attack <= 0 ? 1 << 30 : (hp + attack - 1) / attack; }

double SlashingSeconds(int hp, int attack, double exposure) {
    if (exposure <= 0) exposure = 1;
    return HitsToDefeat(hp, attack) * (double)SLASH_FRAMES / FRAMES_PER_SECOND / exposure;
}

bool IsBossKind(int kind) { return kind >= 54 && kind <= 59; }

bool IsNeverHurt(int kind) {
    return (kind >= 22 && kind <= 25) || kind == 51 || kind == 52 || kind == 53 || kind == 71 || kind == 72;
}

bool IsFieldMonsterKind(int kind) {
    return ((kind >= 0 && kind <= 28) || kind == 47 || kind == 50) && !IsNeverHurt(kind);
}

double BossExposure(int kind) {
    // The armoured boss is hurt only through its eye, open 200 frames of each
    // 460-frame cycle (open, closing, closed, opening).
    if (kind == 55) return 200.0 / 460.0;
    return 1.0;
}

int BossHardestHit(int kind, int attack, int pillarAttack) {
    switch (kind) {
        case 54:
            return attack;  // the floor sweep; its blast is two thirds
        case 55:
            return 2 * attack;  // the slam
        case 56:
            return attack / 3 > pillarAttack ? attack / 3 : pillarAttack;  // chain or flame pillar
        case 57:
            return attack * 3 / 2;  // a falling block
        case 58:
            return 2 * attack;  // charge and slam
        case 59:
            return 2 * attack;  // the slam
        default:
            return attack;
    }
}
