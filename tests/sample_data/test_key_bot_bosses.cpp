// The boss of every stage beaten with keys alone: from a save at the stage
// holding what the earlier stages give, the bot walks the overview to the
// boss area, fetches the area's key, beats the boss, leaves through the door
// and arrives on the next stage's overview. The frames each took are printed.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/hero/items.h"
#include "key_bot_game.h"
#include "test_support.h"

namespace {

constexpr int FRAME_LIMIT = 30000;

class KeyBotBossTest : public ::testing::TestWithParam<int> {};

TEST_P(KeyBotBossTest, BeatsTheBossAndLeavesThroughTheDoor) {
    if (!SampleDataExists()) GTEST_SKIP() << "sample data not generated";
    const int stage = GetParam();
    ResetHeadlessGame();
    TempWorkDir dir{true};
    const Progress hero = SampleProgressAtStage(stage);
    WriteBotSave(hero);
    const BotGameRun run = PlayAreasFromSave({LAST_AREA}, FRAME_LIMIT);
    std::printf("hero: max life %d, sword tier %d, boots tier %d\n%s", hero.maxLife,
                HighestEquipTier(hero.inventory, EQUIP_WEAPON), HighestEquipTier(hero.inventory, EQUIP_BOOTS),
                DescribeBotRun(run).c_str());
    ASSERT_EQ(run.areas.size(), 1u) << run.stuck;
    EXPECT_TRUE(run.finished) << run.stuck << "\n" << DescribeBotRun(run);
    const int next = stage < STAGE_COUNT ? stage + 1 : stage;
    EXPECT_EQ(run.stageAfter, next);
    EXPECT_EQ(run.savedStage, next) << "the save holds the next stage";
}

INSTANTIATE_TEST_SUITE_P(EveryStage, KeyBotBossTest, ::testing::Range(1, 13),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Stage" + std::to_string(info.param);
                         });

}  // namespace
