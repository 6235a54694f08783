// Every area of stages 1 to 10 on the sample data: each monster the map places
// is spawned, wakes when the hero comes near, and nothing stands in a wall.
#include <gtest/gtest.h>

#include "sample_stage_driver.h"
#include "test_support.h"

namespace {

class StageAreaTest : public ::testing::TestWithParam<int> {};

TEST_P(StageAreaTest, EveryPlacedMonsterSpawnsAndWakesBesideTheHero) {
    if (!SampleDataExists()) GTEST_SKIP() << "sample data not generated";
    const int stage = GetParam();
    const std::vector<int> areas = SampleStageAreas(stage);
    ASSERT_GE(areas.size(), 4u);
    for (int area : areas) ExpectAreaMonstersSpawnAndWake(stage, area);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageAreaTest, ::testing::Range(1, 11), [](const ::testing::TestParamInfo<int>& info) {
    return "Stage" + std::to_string(info.param);
});

}  // namespace
