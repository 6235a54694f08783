// The difficulty table: what each stage's maps offer, the hero each stage
// expects from what the earlier stages offered, and the arithmetic of the
// rules.
#include "difficulty.h"

#include <algorithm>

namespace {
// Every stage has a life-up; the genuine pieces come where their area also
// gives the true-equipment charm (tier 1 of the sword and boots on stage 1,
// the helmet and shield on 2, armour and gauntlets on 3; tier 2 through the
// middle stages; tier 3 from stage 8 to the stage 11 statue's sword). The
// gambles are better pieces in areas without the charm, each beside the
// plain piece of its part that takes the curse away again; the hero of the
// later stages left them.
//
// The items whose use comes with a stage come before it: the crawler wards
// where their urchins first bite (B on 3, A on 4), the mimic breaker in the
// area of the first biting chest, past it; the guard charm on stage 5, before
// stage 6's serpent, the first boss whose special takes a tenth of the
// hero's life in one use (see BossSpecialUseDamage); the three-area ghost
// sight, light, key sight and door sight on stage 6, where the dark stages
// begin, and the lasting ghost sight and lantern only on stage 7, since
// either voids its three-area twin; the guardian key and the see-invisible
// charm on stage 11, as stage 12's vault or throne hall may be the first
// area a player enters there.
const StageHero HEROES[12] = {
    {1, 0, 0, 0, 0, 0, {1, 2, 7, 10, 36, 41}, {}, "key compass, tier-1 sword and boots, life-up"},
    {2, 1, 0, 1, 0, 0, {1, 2, 10, 37, 38, 47}, {}, "tier-1 helmet and shield, jumping boots, life-up"},
    {3,
     2,
     1,
     1,
     1,
     0,
     {1, 4, 5, 10, 11, 22, 24, 39, 40},
     {},
     "shockwave spell, crawler ward B, a mimic and the mimic breaker, tier-1 armour and gauntlets, life-up"},
    {4, 3, 1, 1, 1, 1, {1, 5, 10, 21, 42}, {}, "crawler ward A, tier-2 sword, life-up"},
    {5,
     4,
     1,
     2,
     1,
     1,
     {1, 5, 10, 20, 30, 31, 44},
     {48, 49},
     "tier-2 helmet, guard charm, life-up; gamble: tier-3 sword and shield (base sword and shield beside them)"},
    {6,
     5,
     2,
     2,
     1,
     1,
     {1, 2, 8, 10, 12, 14, 15, 18, 43},
     {},
     "ghost sight, light (twice), key sight and door sight for three areas each, shot ward, tier-2 shield, life-up"},
    {7,
     6,
     2,
     2,
     2,
     1,
     {1, 2, 3, 9, 10, 13, 25, 32, 33, 45},
     {50, 51},
     "lantern, ghost sight, quake spell, tier-2 armour, poison, life-up; gamble: tier-3 helmet and armour"},
    {8,
     7,
     2,
     2,
     2,
     2,
     {1, 5, 10, 23, 29, 46, 49},
     {},
     "crawler ward, magic charge, tier-2 gauntlets, tier-3 shield, life-up"},
    {9,
     8,
     2,
     2,
     3,
     2,
     {1, 5, 10, 19, 34, 35, 50, 51},
     {52, 53},
     "flame ward, tier-3 helmet and armour, life-up; gamble: tier-3 gauntlets and boots"},
    {10, 9, 3, 2, 3, 3, {1, 5, 10, 14, 15, 52, 53}, {}, "door sight, key sight, tier-3 gauntlets and boots, life-up"},
    {11, 10, 3, 2, 3, 3, {1, 2, 5, 10, 16, 17, 48}, {}, "tier-3 sword (statue), guardian key, see-invisible, life-up"},
    {12, 11, 3, 3, 3, 3, {1, 26}, {}, "screen spell, life-up: the last stage"},
};
constexpr int WEAPON_ATTACK[4] = {10, 15, 20, 30};
constexpr int HELMET_TENTHS[4] = {10, 12, 14, 16};

// Items used up, spent by leaving areas, or equipment: not lasting items.
bool IsLasting(int kind) {
    switch (kind) {
        case 1:   // life up
        case 2:   // heal
        case 3:   // poison
        case 4:   // mimic
        case 5:   // full heal
        case 6:   // key
        case 8:   // ghost sight, three areas
        case 10:  // true equipment, this area
        case 12:  // light, three areas
        case 14:  // door sight, three areas
        case 15:  // key sight, three areas
        case 29:  // magic charge, used by a spell
            return false;
        default:
            return kind >= 7 && kind < 30;
    }
}

constexpr int WARD_A = 21, WARD_B = 22, WARD_ALL = 23;

// One use of each special, taken unguarded: the hits it lands before it is
// over. The laser re-arms every frame and knocks back one frame, so with the
// two frames of safety after a knockback it lands every third of its 50
// firing frames; the chain lands about three times in its sweep out and back
// (knockback 3); the fire blast twice in its 28 frames of flame (knockback
// 20); a lightning bolt twice as its pieces run past the hero (knockback 5).
constexpr int LASER_HITS = 17;
constexpr int CHAIN_HITS = 3;
constexpr int BLAST_HITS = 2;
constexpr int LIGHTNING_HITS = 2;

// The sealed guardian (stage 12 area 2). Awake, it walks away from a hero
// who comes near its side and stops 48 pixels beyond him, turning only at a
// wall, and drifts up and down between floor and ceiling; in its old vault
// (70 cells wide, 20 high) a hero reached it only by chasing it into a wall,
// and its core rose above his sword more than half the time: about ten
// minutes for its 1800 hit points. Its vault is now 16 cells wide, so that
// while the hero stands anywhere in the middle half of it the guardian finds
// no place to stop and sweeps from wall to wall through him, and 11 cells
// high, so that its core never rises out of the 88 pixels a standing slash
// covers above the floor. A key-driven run with the stage-12 gear (standing
// at one of five places across the middle half, turning to it, slashing
// whenever its core is in reach, guarding its laser with the guard charm or
// not) found its core in reach 66 to 76 percent of the time and felled its
// 3000 hit points (100 blows of the tier-3 sword) in 60 to 116 s over 30
// runs; the model below puts it at 88 s. Unguarded, its lasers (51 a beam
// through the tier-3 armour) and bolts cost such a run 117 to 265 of its 368
// life; guarded with the charm, the tier-3 shield stops a beam whole and the
// whole fight cost 6 to 55.
constexpr double GUARDIAN_EXPOSURE = 0.7;
constexpr int GUARDIAN_AWAKENING_FRAMES = 141;  // it flickers awake before it moves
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

std::vector<int> ExpectedLastingItems(int stage) {
    std::vector<int> owned;
    auto drop = [&](int kind) { owned.erase(std::remove(owned.begin(), owned.end(), kind), owned.end()); };
    auto owns = [&](int kind) { return std::find(owned.begin(), owned.end(), kind) != owned.end(); };
    for (int s = 1; s < stage && s <= 12; ++s) {
        for (int kind : HEROES[s - 1].offers) {
            if (kind == 0) break;
            if (!IsLasting(kind) || owns(kind)) continue;
            if (kind == WARD_A || kind == WARD_B) {
                drop(kind == WARD_A ? WARD_B : WARD_A);
                if (owns(WARD_ALL)) continue;
            }
            if (kind == WARD_ALL) {
                drop(WARD_A);
                drop(WARD_B);
            }
            owned.push_back(kind);
        }
    }
    std::sort(owned.begin(), owned.end());
    return owned;
}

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

int ArmouredDamage(int damage, int armorTier) {
    int d = damage;
    if (armorTier >= 3) {
        d = damage / 3;
    } else if (armorTier == 2) {
        d = damage / 2;
    } else if (armorTier == 1) {
        d = damage >= 4 ? damage - damage / 4 : damage - 1;
    }
    return d < 1 ? 1 : d;
}

int BossSpecialUseDamage(int kind, int attack, int armorTier) {
    const int laser = ArmouredDamage(attack / 3, armorTier) * LASER_HITS;
    const int chain = ArmouredDamage(attack / 3, armorTier) * CHAIN_HITS;
    const int blast = ArmouredDamage(attack / 3 * 2, armorTier) * BLAST_HITS;
    const int lightning = ArmouredDamage(attack, armorTier) * LIGHTNING_HITS;
    switch (kind) {
        case 54:
            return blast;
        case 55:
            return laser;
        case 56:
            return chain;
        case 58:
            return lightning;
        case 59:
            return std::max(laser, std::max(blast, lightning));
        default:
            return 0;  // the hovering boss throws blocks and wheels: no special
    }
}

double GuardianFightSeconds(int hp, int attack) {
    return (double)GUARDIAN_AWAKENING_FRAMES / FRAMES_PER_SECOND + SlashingSeconds(hp, attack, GUARDIAN_EXPOSURE);
}

int GuardianLaserDamage(int attack, int armorTier) { return ArmouredDamage(attack / 3, armorTier) * LASER_HITS; }
