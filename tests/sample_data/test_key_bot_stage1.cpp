// Stage 1 played whole with keys alone: from a new game the bot walks the
// overview to every area in turn, fetches each area's key, leaves through
// its door, beats the boss of area 15, and arrives on stage 2's overview
// with the save written. The frames each area took are printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "key_bot_game.h"
#include "sample_stage_driver.h"
#include "test_support.h"

namespace {

constexpr int FRAME_LIMIT = 60000;

TEST(KeyBotStage1Test, EveryAreaThenTheBossAndTheSaveHoldsStage2) {
    if (!SampleDataExists()) GTEST_SKIP() << "sample data not generated";
    ResetHeadlessGame();
    TempWorkDir dir{true};
    WriteBotSave(SampleProgressAtStage(1));
    std::vector<int> areas = SampleStageAreas(1);
    std::sort(areas.begin(), areas.end());
    ASSERT_FALSE(areas.empty());
    ASSERT_EQ(areas.back(), LAST_AREA);

    const BotGameRun run = PlayAreasFromSave(areas, FRAME_LIMIT);
    std::printf("%s", DescribeBotRun(run).c_str());
    EXPECT_TRUE(run.finished) << run.stuck << "\n" << DescribeBotRun(run);
    ASSERT_EQ(run.areas.size(), areas.size()) << DescribeBotRun(run);
    for (size_t i = 0; i < areas.size(); ++i) {
        EXPECT_EQ(run.areas[i].area, areas[i]);
        EXPECT_TRUE(run.areas[i].cleared) << "area " << areas[i];
    }
    EXPECT_EQ(run.stageAfter, 2);
    EXPECT_EQ(run.savedStage, 2) << "the save holds stage 2";
    EXPECT_EQ(run.savedArea, 0) << "the save arrives on stage 2's overview";
}

}  // namespace
