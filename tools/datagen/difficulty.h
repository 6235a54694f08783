// The difficulty curve of the sample set, as data: for each stage what its
// maps offer and the hero that the earlier stages equip (life-ups taken, the
// best genuine pieces found before the stage, the lasting items), and the
// rules every monster placed in that stage is held to against him. Read by
// the difficulty test over the generated maps and monster table, and by the
// tests that play a stage from a save holding what the earlier stages give.
#pragma once

#include <vector>

constexpr int STAGE_OFFER_MAX = 16;  // item kinds a stage may list, 0 ends a list

// What a stage offers, and what the hero owns on arriving there if he took
// what the earlier stages offer (and left their gambles).
struct StageHero {
    int stage;
    int lifeUps;     // life-ups found on stages before this one
    int helmetTier;  // best genuine piece of each part found before it (0 = the one he starts with)
    int weaponTier;
    int shieldTier;
    int armorTier;
    // Item kinds the stage's maps give (the key and the door aside; a piece
    // of equipment only where its area also gives the true-equipment charm).
    int offers[STAGE_OFFER_MAX];
    // Better pieces given where the area has no true-equipment charm: taken,
    // each turns into the cursed special piece of its part, a gamble.
    int gambles[STAGE_OFFER_MAX];
    const char* found;  // the same, for the reader of the table
};

// The row of `stage` (1..12; other values give the nearest row).
const StageHero& ExpectedHero(int stage);
// Max life and attack of that hero, by the game's own rules: 120 + 10 per
// life-up, times the helmet's factor (1, 1.2, 1.4, 1.6 by tier, in tenths of
// the base); attack 10, 15, 20, 30 by sword tier.
int ExpectedMaxLife(int stage);
int ExpectedAttack(int stage);
// The lasting items (not used up, not spent by leaving areas, no equipment)
// the hero owns on arriving at `stage`: the offers of the earlier stages
// taken in order, a crawler ward voiding the other and the ward of all
// crawlers voiding both, as the pickup rules do.
std::vector<int> ExpectedLastingItems(int stage);

// The rules.
constexpr int FIELD_HITS_MIN = 1;  // a field monster falls to one to five blows
constexpr int FIELD_HITS_MAX = 5;
constexpr int BOSS_SECONDS_MIN = 20;  // a boss takes 20 to 90 s of steady slashing
constexpr int BOSS_SECONDS_MAX = 90;
constexpr int BOSS_HITS_SURVIVED = 10;  // and the hero outlasts ten of its hardest hits
constexpr int SLASH_FRAMES = 36;        // one standing slash, the next starts right after
constexpr int FRAMES_PER_SECOND = 60;
// A boss's special (breath, chain, fire blast, laser, lightning) is hard
// without the guard charm when one use of it, taken unguarded, costs the
// hero at least this share of his life; the charm comes before that stage.
constexpr int SPECIAL_HARD_LIFE_DIVISOR = 10;
// The sealed guardian of stage 12 takes one to three minutes.
constexpr int GUARDIAN_SECONDS_MIN = 60;
constexpr int GUARDIAN_SECONDS_MAX = 180;

// Blows of `attack` that bring `hp` to 0.
int HitsToDefeat(int hp, int attack);
// Seconds of steady slashing that bring down `hp`, when the target can be
// struck only `exposure` (0..1] of the time.
double SlashingSeconds(int hp, int attack, double exposure);

// Kinds by the rule they follow.
bool IsBossKind(int kind);          // 54..59
bool IsNeverHurt(int kind);         // edge crawlers, spark, floor hazard, chests, inert
bool IsFieldMonsterKind(int kind);  // the field monsters that the sword can fell
// The share of a boss fight during which its weak point can be struck.
double BossExposure(int kind);
// The hardest single hit of a boss whose record attack (stage-scaled) is
// `attack`; `pillarAttack` is the flame pillar's own attack (the snake's).
int BossHardestHit(int kind, int attack, int pillarAttack);
// An unguarded hit of `damage` through the armour of `armorTier` (0..3).
int ArmouredDamage(int damage, int armorTier);
// The damage of one whole use of a boss's special (its worst one), taken
// unguarded in armour of `armorTier`; 0 for a boss without one.
int BossSpecialUseDamage(int kind, int attack, int armorTier);

// The sealed guardian: seconds of the fight from the blow that wakes it,
// for a hero whose sword deals `attack`; and one laser taken unguarded.
double GuardianFightSeconds(int hp, int attack);
int GuardianLaserDamage(int attack, int armorTier);
