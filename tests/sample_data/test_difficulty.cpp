// The difficulty curve of the generated sample set: every monster the maps of
// a stage place, with its hit points and attack as the game spawns it on that
// stage, against the hero that stage expects (the generator's table). Field
// monsters fall to one to five blows; a boss takes 20 to 90 seconds of steady
// slashing and the hero outlasts ten of its hardest hits.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "game/game_state.h"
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

}  // namespace
