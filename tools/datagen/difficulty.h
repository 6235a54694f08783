// The difficulty curve of the sample set, as data: for each stage the hero
// that the earlier stages equip (life-ups taken, best genuine helmet and
// sword found before the stage), and the rules every monster placed in that
// stage is held to against him. Read by the difficulty test over the
// generated maps and monster table.
#pragma once

// What the hero owns on arriving at a stage, if he took what the earlier
// stages offer.
struct StageHero {
    int stage;
    int lifeUps;        // life-ups found on stages before this one
    int helmetTier;     // best helmet found before it (0 = the one he starts with)
    int weaponTier;     // best sword found before it
    const char* found;  // what the stage itself offers, for the reader of the table
};

// The row of `stage` (1..12; other values give the nearest row).
const StageHero& ExpectedHero(int stage);
// Max life and attack of that hero, by the game's own rules: 120 + 10 per
// life-up, times the helmet's factor (1, 1.2, 1.4, 1.6 by tier, in tenths of
// the base); attack 10, 15, 20, 30 by sword tier.
int ExpectedMaxLife(int stage);
int ExpectedAttack(int stage);

// The rules.
constexpr int FIELD_HITS_MIN = 1;  // a field monster falls to one to five blows
constexpr int FIELD_HITS_MAX = 5;
constexpr int BOSS_SECONDS_MIN = 20;  // a boss takes 20 to 90 s of steady slashing
constexpr int BOSS_SECONDS_MAX = 90;
constexpr int BOSS_HITS_SURVIVED = 10;  // and the hero outlasts ten of its hardest hits
constexpr int SLASH_FRAMES = 36;        // one standing slash, the next starts right after
constexpr int FRAMES_PER_SECOND = 60;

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
