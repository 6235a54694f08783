// The boss areas of stages 1 to 5 on the sample data, each played from a save
// at its stage to the start of the next stage.
#include <gtest/gtest.h>

#include "sample_stage_driver.h"
#include "test_support.h"

namespace {

struct BossStage {
    int stage;
    int bossKind;
};

class StageBossTest : public ::testing::TestWithParam<BossStage> {};

TEST_P(StageBossTest, SleepsFightsDropsTheDoorAndClearsTheStage) {
    if (!SampleDataExists()) GTEST_SKIP() << "sample data not generated";
    ExpectBossStageClears(GetParam().stage, GetParam().bossKind);
}

// fire-breath, snake, hovering, armoured, charging
INSTANTIATE_TEST_SUITE_P(FirstFiveStages, StageBossTest,
                         ::testing::Values(BossStage{1, 54}, BossStage{2, 56}, BossStage{3, 57}, BossStage{4, 55},
                                           BossStage{5, 58}),
                         [](const ::testing::TestParamInfo<BossStage>& info) {
                             return "Stage" + std::to_string(info.param.stage);
                         });

}  // namespace
