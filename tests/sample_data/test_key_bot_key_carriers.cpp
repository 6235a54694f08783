// The area key fetched from its carrier with keys alone, in every area of
// stages 1 to 12 whose map gives the key to a monster: from a save at the
// stage holding what the earlier stages give, the bot walks the overview to
// the area, fells the carrier, opens the chest it leaves, takes the key and
// leaves through the door, and the overview that follows counts the area
// cleared. One case per stage, each area played from its own save; the
// frames each took are printed.
//
// The boss halls (area 15) are left to the boss test, which plays them from
// the same save with the same bot and clears them only with the key in hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/hero/items.h"
#include "key_bot_game.h"
#include "monsters/core/monster_kind_ids.h"
#include "sample_stage_driver.h"
#include "test_support.h"

namespace {

constexpr int FRAME_LIMIT = 20000;

struct CarrierArea {
    int area = 0;
    int carrierKind = 0;
};

// The areas of a stage but its boss hall whose map places a monster
// carrying the key (a chest holding it is not a carrier).
std::vector<CarrierArea> KeyCarrierAreas(int stage) {
    std::vector<CarrierArea> found;
    std::vector<int> areas = SampleStageAreas(stage);
    std::sort(areas.begin(), areas.end());
    for (int area : areas) {
        if (area == LAST_AREA) continue;
        for (const PlacedMonster& m : SamplePlacedMonsters(stage, area)) {
            if (m.carried == ITEM_KEY && m.kind != MONSTER_TREASURE_CHEST) {
                found.push_back({area, m.kind});
                break;
            }
        }
    }
    return found;
}

class KeyBotKeyCarrierTest : public ::testing::TestWithParam<int> {};

TEST_P(KeyBotKeyCarrierTest, FellsEachCarrierTakesTheKeyAndLeavesThroughTheDoor) {
    if (!SampleDataExists()) GTEST_SKIP() << "sample data not generated";
    const int stage = GetParam();
    const std::vector<CarrierArea> areas = KeyCarrierAreas(stage);
    ASSERT_FALSE(areas.empty()) << "no area of stage " << stage << " gives its key to a monster";
    const Progress hero = SampleProgressAtStage(stage);
    for (const CarrierArea& where : areas) {
        SCOPED_TRACE("stage " + std::to_string(stage) + " area " + std::to_string(where.area));
        ResetHeadlessGame();
        TempWorkDir dir{true};
        WriteBotSave(hero);
        const BotGameRun run = PlayAreasFromSave({where.area}, FRAME_LIMIT);
        ASSERT_EQ(run.areas.size(), 1u) << run.stuck;
        const BotAreaRun& a = run.areas[0];
        std::printf("%s  carrier kind %d felled at frame %d, key in hand at frame %d\n", DescribeBotRun(run).c_str(),
                    a.keyCarrierKind, a.carrierFelledFrame, a.keyFrame);
        EXPECT_EQ(a.keyCarrierKind, where.carrierKind) << "the map's carrier was not found in the area";
        EXPECT_GT(a.carrierFelledFrame, 0) << "the carrier still stands: " << a.doing;
        EXPECT_GT(a.keyFrame, 0) << "the key was never taken: " << a.doing;
        EXPECT_GE(a.keyFrame, a.carrierFelledFrame) << "the key was in hand before its carrier fell";
        EXPECT_TRUE(a.cleared) << run.stuck << "\n" << DescribeBotRun(run);
        EXPECT_TRUE(run.finished) << run.stuck;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStage, KeyBotKeyCarrierTest, ::testing::Range(1, STAGE_COUNT + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Stage" + std::to_string(info.param);
                         });

}  // namespace
