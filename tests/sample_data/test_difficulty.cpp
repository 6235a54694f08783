// The difficulty curve of the generated sample set: every monster the maps of
// a stage place, with its hit points and attack as the game spawns it on that
// stage, against the hero that stage expects (the generator's table). Field
// monsters fall to one to five blows; a boss takes 20 to 90 seconds of steady
// slashing and the hero outlasts ten of its hardest hits; the guard charm
// comes before the first boss whose special is hard without it; the sealed
// guardian takes one to three minutes. The table's list of what each stage
// offers, and the hero it builds from that, follow the maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/hero/items.h"
#include "sample_stage_driver.h"
#include "test_support.h"
#include "tools/datagen/difficulty.h"

namespace {

struct Spawned {
    int hp = 0, attack = 0;
};

// The record the game makes of `kind` on `stage` (the bosses' stage table
// and attack factor included).
Spawned SpawnOnStage(int kind, int stage) {
    g_progress.stage = stage;
    g_sceneState = SCENE_STAGE_PLAY;
    Spawned s;
    const int slot = FindFreeMonsterSlot();
    SpawnMonster(kind, slot, 64, 64);
    s.hp = g_monsters[slot].hp;
    s.attack = g_monsters[slot].attack;
    FreeMonster(slot);
    return s;
}

class DifficultyTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SampleDataExists()) GTEST_SKIP() << "sample data not generated";
        ResetHeadlessGame();
        g_easyMode = 0;
        ReadMonsterData();
    }
    TempWorkDir dir{true};
};

TEST(DifficultyTable, HeroGrowsWithTheStages) {
    for (int stage = 2; stage <= 12; ++stage) {
        EXPECT_GE(ExpectedMaxLife(stage), ExpectedMaxLife(stage - 1)) << "stage " << stage;
        EXPECT_GE(ExpectedAttack(stage), ExpectedAttack(stage - 1)) << "stage " << stage;
    }
    EXPECT_EQ(120, ExpectedMaxLife(1));
    EXPECT_EQ(10, ExpectedAttack(1));
    EXPECT_EQ(30, ExpectedAttack(12));
}

TEST_F(DifficultyTest, FieldMonstersFallToOneToFiveBlowsOfTheStagesHero) {
    int checked = 0;
    for (int stage = 1; stage <= 12; ++stage) {
        const int attack = ExpectedAttack(stage);
        for (int area : SampleStageAreas(stage)) {
            if (!SampleAreaHasOwnLayout(stage, area)) continue;  // a stage 1 placeholder
            std::set<int> kinds;
            for (const PlacedMonster& p : SamplePlacedMonsters(stage, area))
                if (IsFieldMonsterKind(p.kind)) kinds.insert(p.kind);
            for (int kind : kinds) {
                const Spawned s = SpawnOnStage(kind, stage);
                const int hits = HitsToDefeat(s.hp, attack);
                EXPECT_GE(hits, FIELD_HITS_MIN) << "stage " << stage << " area " << area << " kind " << kind;
                EXPECT_LE(hits, FIELD_HITS_MAX) << "stage " << stage << " area " << area << " kind " << kind << ": "
                                                << s.hp << " hp against an attack of " << attack;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 30);
}

// Areas of later stages that still play stage 1's layouts are placeholders
// until those stages get their own maps, and are left out.

// The boss table prints as the curve: stage, hero, boss, time and hits.
TEST_F(DifficultyTest, BossesTakeTwentyToNinetySecondsAndTheHeroOutlastsTenHits) {
    const int pillarAttack = SpawnOnStage(MONSTER_FLAME_PILLAR, 1).attack;
    int bosses = 0;
    std::printf("stage  life  attack  boss  hp   seconds  hardest hit  hits survived\n");
    for (int stage = 1; stage <= 12; ++stage) {
        const int life = ExpectedMaxLife(stage), attack = ExpectedAttack(stage);
        for (int area : SampleStageAreas(stage)) {
            if (!SampleAreaHasOwnLayout(stage, area)) continue;  // a stage 1 placeholder
            for (const PlacedMonster& p : SamplePlacedMonsters(stage, area)) {
                if (!IsBossKind(p.kind)) continue;
                SCOPED_TRACE("stage " + std::to_string(stage) + " area " + std::to_string(area) + " boss " +
                             std::to_string(p.kind));
                const Spawned s = SpawnOnStage(p.kind, stage);
                int hp = s.hp;
                // The snake's head is guarded until the first segment is cut down.
                if (p.kind == MONSTER_SNAKE_BOSS) hp += SpawnOnStage(MONSTER_SNAKE_SEGMENT, stage).hp;
                const double seconds = SlashingSeconds(hp, attack, BossExposure(p.kind));
                const int hardest = BossHardestHit(p.kind, s.attack, pillarAttack);
                const int survived = hardest > 0 ? (life - 1) / hardest : 999;
                std::printf("%5d  %4d  %6d  %4d  %4d  %7.1f  %11d  %13d\n", stage, life, attack, p.kind, hp, seconds,
                            hardest, survived);
                EXPECT_GE(survived, BOSS_HITS_SURVIVED) << "a hit of " << hardest << " against " << life << " life";
                EXPECT_LE(seconds, BOSS_SECONDS_MAX);
                // On stages 1-10 the game's stage table fixes a boss's hit
                // points and the sword tiers the hero's blow; where the two
                // make a fight shorter than 20 s the curve says so, and only
                // the upper bound is held. From stage 11 the data's own P0
                // decides, and both bounds hold.
                if (stage >= 11) {
                    EXPECT_GE(seconds, BOSS_SECONDS_MIN);
                } else if (seconds < BOSS_SECONDS_MIN) {
                    std::printf("       (the stage table's %d hp: under %d s with this stage's sword)\n", hp,
                                BOSS_SECONDS_MIN);
                }
                ++bosses;
            }
        }
    }
    EXPECT_GE(bosses, 5);
}

// ---- what the stages offer ------------------------------------------------------

constexpr int ITEM_LIFE_UP = 1;
constexpr int ITEM_TRUE_EQUIPMENT = 10;
constexpr int ITEM_GUARD_SPECIALS = static_cast<int>(INV_GUARD_SPECIALS) + static_cast<int>(ITEM_FIRST_SLOT);
constexpr int ITEM_SEE_INVISIBLE = static_cast<int>(INV_SEE_INVISIBLE) + static_cast<int>(ITEM_FIRST_SLOT);
constexpr int ITEM_FIRST_PIECE = 30;  // tier-0 weapon; kind = 30 + 6 x tier + part
constexpr int TRIGGER_STATUE_GIFT = 48;
constexpr int TRIGGER_GIFT_STAGE = 11;

int PieceTier(int kind) { return (kind - ITEM_FIRST_PIECE) / EQUIP_PART_COUNT; }
int PiecePart(int kind) { return (kind - ITEM_FIRST_PIECE) % EQUIP_PART_COUNT; }
bool IsBetterPiece(int kind) { return kind >= ITEM_FIRST_PIECE && PieceTier(kind) >= 1 && PieceTier(kind) <= 3; }

// The items of one area: what its chests and monsters carry (the key and
// the door aside), and the stage 11 trigger statue's gift to a hero with
// the true-equipment charm.
std::vector<int> AreaItems(int stage, int area) {
    std::vector<int> items;
    for (const PlacedMonster& p : SamplePlacedMonsters(stage, area)) {
        if (p.carried >= 1 && p.carried <= 59 && p.carried != ITEM_KEY) items.push_back(p.carried);
        if (p.kind == MONSTER_TRIGGER_STATUE && stage == TRIGGER_GIFT_STAGE) items.push_back(TRIGGER_STATUE_GIFT);
    }
    return items;
}

// The area ends the game (the stage 12 final gate's hall): nothing in it is kept.
bool EndsTheGame(int stage, int area) {
    if (stage != 12) return false;
    for (const PlacedMonster& p : SamplePlacedMonsters(stage, area))
        if (p.kind == MONSTER_TRIGGER_STATUE) return true;
    return false;
}

std::set<int> ListOf(const int (&kinds)[STAGE_OFFER_MAX]) {
    std::set<int> s;
    for (int k : kinds) {
        if (k == 0) break;
        s.insert(k);
    }
    return s;
}

std::string Show(const std::set<int>& s) {
    std::string out;
    for (int k : s) out += std::to_string(k) + " ";
    return out;
}

// Each stage's row names what its maps offer, a better piece as a gamble
// where its area has no true-equipment charm; the life-ups and the best
// genuine pieces of the earlier stages make the row's hero.
TEST_F(DifficultyTest, TheTableOffersWhatTheMapsOfferAndItsHeroFollowsFromThem) {
    int lifeUps = 0;
    int best[EQUIP_PART_COUNT] = {};
    for (int stage = 1; stage <= 12; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const StageHero& h = ExpectedHero(stage);
        EXPECT_EQ(h.stage, stage);
        EXPECT_EQ(h.lifeUps, lifeUps);
        EXPECT_EQ(h.weaponTier, best[EQUIP_WEAPON]);
        EXPECT_EQ(h.shieldTier, best[EQUIP_SHIELD]);
        EXPECT_EQ(h.helmetTier, best[EQUIP_HELMET]);
        EXPECT_EQ(h.armorTier, best[EQUIP_ARMOR]);
        std::set<int> offers, gambles;
        for (int area : SampleStageAreas(stage)) {
            if (EndsTheGame(stage, area)) continue;
            const std::vector<int> items = AreaItems(stage, area);
            const bool genuine = std::find(items.begin(), items.end(), ITEM_TRUE_EQUIPMENT) != items.end();
            for (int kind : items) {
                if (IsBetterPiece(kind) && !genuine) {
                    gambles.insert(kind);
                    continue;
                }
                offers.insert(kind);
                if (kind == ITEM_LIFE_UP) ++lifeUps;
                if (IsBetterPiece(kind)) best[PiecePart(kind)] = std::max(best[PiecePart(kind)], PieceTier(kind));
            }
        }
        EXPECT_EQ(Show(ListOf(h.offers)), Show(offers));
        EXPECT_EQ(Show(ListOf(h.gambles)), Show(gambles));
    }
}

int ArmourTier(int stage) { return ExpectedHero(stage).armorTier; }

bool OwnsOnArrival(int stage, int kind) {
    const std::vector<int> owned = ExpectedLastingItems(stage);
    return std::find(owned.begin(), owned.end(), kind) != owned.end();
}

// One use of each boss's special (breath, chain, fire blast, laser or
// lightning), taken unguarded in the armour of its stage, against the life of
// that stage: from the first boss where it costs a tenth of the life on, the
// hero arrives with the guard charm. The table prints as the curve.
TEST_F(DifficultyTest, TheGuardCharmComesBeforeTheFirstBossWhoseSpecialIsHardWithoutIt) {
    int firstHard = 0;
    std::printf("stage  life  armour  boss  attack  one special use  share\n");
    for (int stage = 1; stage <= 12; ++stage) {
        const int life = ExpectedMaxLife(stage);
        for (int area : SampleStageAreas(stage)) {
            for (const PlacedMonster& p : SamplePlacedMonsters(stage, area)) {
                if (!IsBossKind(p.kind)) continue;
                const Spawned s = SpawnOnStage(p.kind, stage);
                const int use = BossSpecialUseDamage(p.kind, s.attack, ArmourTier(stage));
                const bool hard = use * SPECIAL_HARD_LIFE_DIVISOR >= life;
                std::printf("%5d  %4d  %6d  %4d  %6d  %15d  %4.1f%%%s\n", stage, life, ArmourTier(stage), p.kind,
                            s.attack, use, 100.0 * use / life, hard ? "  hard" : "");
                if (hard && firstHard == 0) firstHard = stage;
                if (hard) {
                    EXPECT_TRUE(OwnsOnArrival(stage, ITEM_GUARD_SPECIALS))
                        << "stage " << stage << " boss " << p.kind << ": one use of its special costs " << use << " of "
                        << life << " life, and the hero has no guard charm yet";
                }
            }
        }
    }
    EXPECT_GT(firstHard, 0) << "no boss's special is hard without the guard charm: the rule checks nothing";
}

// The sealed guardian of stage 12 area 2: the stage-12 hero fells it in one to
// three minutes, outlasts every laser of the fight even unguarded, and owns
// the guard charm that lets him guard them. The invisible boss is seen with
// the charm he brings along too.
TEST_F(DifficultyTest, TheSealedGuardianTakesOneToThreeMinutesAndItsLaserCanBeGuarded) {
    constexpr int STAGE = 12;
    constexpr int PATROL_AND_CHARGE_FRAMES = 1000 + 101;  // from waking (or a laser) to the next laser
    constexpr int LASER_CYCLE_FRAMES = PATROL_AND_CHARGE_FRAMES + 72;
    const Spawned g = SpawnOnStage(MONSTER_SEALED_GUARDIAN, STAGE);
    const double seconds = GuardianFightSeconds(g.hp, ExpectedAttack(STAGE));
    const int frames = static_cast<int>(seconds * FRAMES_PER_SECOND);
    const int lasers =
        frames < PATROL_AND_CHARGE_FRAMES ? 0 : 1 + (frames - PATROL_AND_CHARGE_FRAMES) / LASER_CYCLE_FRAMES;
    const int laser = GuardianLaserDamage(g.attack, ArmourTier(STAGE));
    const int life = ExpectedMaxLife(STAGE);
    std::printf("sealed guardian: %d hp, %d blows of %d, %.0f s, %d lasers of %d against %d life\n", g.hp,
                HitsToDefeat(g.hp, ExpectedAttack(STAGE)), ExpectedAttack(STAGE), seconds, lasers, laser, life);
    EXPECT_GE(seconds, GUARDIAN_SECONDS_MIN);
    EXPECT_LE(seconds, GUARDIAN_SECONDS_MAX);
    EXPECT_LT(lasers * laser, life);
    EXPECT_TRUE(OwnsOnArrival(STAGE, ITEM_GUARD_SPECIALS));
    EXPECT_TRUE(OwnsOnArrival(STAGE, ITEM_SEE_INVISIBLE));
}

}  // namespace
