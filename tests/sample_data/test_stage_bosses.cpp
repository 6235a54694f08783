// The boss areas of stages 1 to 10 on the sample data, each played from a
// save at its stage to the start of the next stage.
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

// Each of the five bosses twice: fire-breath, snake, hovering, armoured,
// charging in the lit stages, and again in the dark ones.
INSTANTIATE_TEST_SUITE_P(FirstTenStages, StageBossTest,
                         ::testing::Values(BossStage{1, 54}, BossStage{2, 56}, BossStage{3, 57}, BossStage{4, 55},
                                           BossStage{5, 58}, BossStage{6, 56}, BossStage{7, 54}, BossStage{8, 55},
                                           BossStage{9, 57}, BossStage{10, 58}),
                         [](const ::testing::TestParamInfo<BossStage>& info) {
                             return "Stage" + std::to_string(info.param.stage);
                         });

}  // namespace
