// Every area of the dark stages 6 to 10 on the generated sample data, played
// headless: each monster the map places is spawned, none is stuck in a wall,
// and each wakes (comes out of hiding, or leaves its sleep) once the hero
// stands beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/stage/floor_items.h"
#include "game/stage/tile_map.h"
#include "sample_area_driver.h"

namespace {

struct AreaCase {
    int stage;
    int area;
};

// The areas the stage overviews of stages 6..10 offer.
const AreaCase AREAS[] = {
    {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 15}, {7, 1},  {7, 2},  {7, 3},  {7, 4},  {7, 15},
    {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 15}, {9, 1},  {9, 2},  {9, 3},  {9, 4},  {9, 15},
    {10, 1}, {10, 2}, {10, 3}, {10, 4}, {10, 15},
};

constexpr int WAKE_FRAMES = 12;  // frames the hero stands beside each monster

class DarkStageAreaTest : public ::testing::TestWithParam<AreaCase> {
protected:
    void SetUp() override {
        if (!SampleDataExists()) GTEST_SKIP() << "sample data not generated";
        ResetHeadlessGame();
    }
    TempWorkDir dir{true};
};

std::string Where(const PlacedMonster& p) {
    return "kind " + std::to_string(p.kind) + " placed at cell " + std::to_string(p.col) + "," + std::to_string(p.row);
}

TEST_P(DarkStageAreaTest, EveryPlacedMonsterSpawnsClearOfWallsAndWakesBesideTheHero) {
    const AreaCase c = GetParam();
    const std::vector<PlacedMonster> placed = ReadPlacedMonsters(c.stage, c.area);
    ASSERT_FALSE(placed.empty()) << "the area places monsters";

    // Slot of each placed monster, matched on the first frame by kind and by
    // the column it was placed in.
    std::vector<int> slotOf(placed.size(), 0);
    std::vector<std::string> stuck;
    bool doorPlaced = false;
    std::vector<int> awake(placed.size(), -1);  // -1 not visited, 0 asleep, 1 awake
    const int firstVisit = SAMPLE_INTRO_FRAMES;
    const int lastFrame = firstVisit + int(placed.size()) * WAKE_FRAMES + 2;

    PlaySampleArea(c.stage, c.area, lastFrame + 5, [&](int frame) {
        ShieldHero();
        if (frame == 1) {
            std::vector<bool> taken(MAX_MONSTERS, false);
            for (size_t i = 0; i < placed.size(); ++i) {
                for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
                    const MonsterRecord& m = g_monsters[s];
                    if (taken[s] || m.hp < 1 || m.kind != placed[i].kind) continue;
                    if (m.x / 8 < placed[i].col - 2 || m.x / 8 > placed[i].col + 2) continue;
                    taken[s] = true;
                    slotOf[i] = s;
                    break;
                }
            }
        }
        if (frame == 1) doorPlaced = g_exitDoor.x != 0 || g_exitDoor.y != 0;
        if (frame == firstVisit - 1) {
            // Everything placed has had its first updates (boxes set), the
            // hero has not yet moved anything. The curling walker walks
            // through walls by nature, and a caster between its casts is
            // parked at (0, 0).
            for (int s : slotOf) {
                const MonsterRecord& m = g_monsters[s];
                if (s == 0 || m.hp < 1 || m.kind == 50 || m.width == 0 || m.height == 0) continue;
                if (m.x == 0 && m.y == 0) continue;
                if (TestMonsterWall(s, m.x, m.y) != 0) {
                    stuck.push_back("kind " + std::to_string(m.kind) + " at " + std::to_string(m.x) + "," +
                                    std::to_string(m.y));
                }
            }
        }
        if (frame < firstVisit || frame > lastFrame) return;
        const int step = frame - firstVisit;
        const size_t i = size_t(step / WAKE_FRAMES);
        if (i >= placed.size() || slotOf[i] == 0) return;
        const MonsterRecord& m = g_monsters[slotOf[i]];
        if (m.hp < 1 || m.kind != placed[i].kind) return;  // gone (a young or a drop took the slot)
        if (step % WAKE_FRAMES != WAKE_FRAMES - 1) {
            PutHeroBeside(m);
            return;
        }
        const bool out = m.hidden == 0 && (!IsZoneSleeper(m.kind) || m.state != 0);
        awake[i] = out ? 1 : 0;
    });

    for (size_t i = 0; i < placed.size(); ++i) {
        if (placed[i].carried == CARRIED_EXIT_DOOR && placed[i].kind == 72) {
            // A chest holding the exit door sets the door down at once.
            EXPECT_TRUE(doorPlaced) << Where(placed[i]) << ": its door is not standing";
            continue;
        }
        EXPECT_NE(slotOf[i], 0) << Where(placed[i]) << ": not spawned";
        EXPECT_NE(awake[i], 0) << Where(placed[i]) << ": still asleep or hidden beside the hero";
    }
    // Only a monster already gone when its turn came (felled by another, or
    // its slot reused) goes unvisited.
    EXPECT_GE(std::count(awake.begin(), awake.end(), 1), int(placed.size()) * 3 / 4);
    for (const std::string& s : stuck) ADD_FAILURE() << s << " is stuck in a wall";
}

INSTANTIATE_TEST_SUITE_P(SampleData, DarkStageAreaTest, ::testing::ValuesIn(AREAS),
                         [](const ::testing::TestParamInfo<AreaCase>& info) {
                             return "Stage" + std::to_string(info.param.stage) + "Area" +
                                    std::to_string(info.param.area);
                         });

// The areas listed above are exactly the ones the overviews offer, so no
// area of these stages goes unvisited.
TEST(DarkStageAreas, TheListCoversEveryAreaTheOverviewsOffer) {
    if (!SampleDataExists()) GTEST_SKIP() << "sample data not generated";
    std::map<int, std::vector<int>> listed;
    for (const AreaCase& c : AREAS) listed[c.stage].push_back(c.area);
    for (int stage = 6; stage <= 10; ++stage) {
        std::vector<int> offered;
        char name[64];
        std::snprintf(name, sizeof name, "%s/mapdata/stage%d.fmf", VM_DATA_DIR, stage);
        FILE* f = std::fopen(name, "rb");
        ASSERT_NE(f, nullptr) << name;
        std::vector<uint8_t> b(2420);
        const size_t n = std::fread(b.data(), 1, b.size(), f);
        std::fclose(f);
        ASSERT_EQ(n, b.size());
        // Layer 1 (markers) starts after 40 x 30 path cells; an icon marker
        // (32 + kind) has its area number in the cell above.
        for (int r = 1; r < 30; ++r) {
            for (int col = 0; col < 40; ++col) {
                const int v = b[20 + 1200 + size_t(r) * 40 + size_t(col)];
                if (v >= 33 && v <= 39) offered.push_back(b[20 + 1200 + size_t(r - 1) * 40 + size_t(col)]);
            }
        }
        std::sort(offered.begin(), offered.end());
        std::vector<int> mine = listed[stage];
        std::sort(mine.begin(), mine.end());
        EXPECT_EQ(offered, mine) << "stage " << stage;
    }
}

}  // namespace
