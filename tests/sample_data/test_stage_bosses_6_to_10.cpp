// The bosses of stages 6 to 10 on the generated sample data, played headless
// from a hero arriving at the stage: the boss sleeps until the hero walks into
// its zone, the room closes with gates, its defeat (dealt through the game's
// own damage routine) sets the exit door down on a floor inside the room,
// leaving through it clears the area, and the overview then starts the next
// stage with the save written.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "game/frame/save_file.h"
#include "game/game_state.h"
#include "game/stage/floor_items.h"
#include "game/stage/tile_map.h"
#include "sample_area_driver.h"

namespace {

struct BossCase {
    int stage;
    int kind;
};

const BossCase BOSSES[] = {
    {6, 56},  // snake
    {7, 54},  // fire breath
    {8, 55},  // armoured
    {9, 57},  // hovering
    {10, 58}, // charging
};

constexpr int ENTER_FRAME = SAMPLE_INTRO_FRAMES + 10;  // the hero steps into the room
constexpr int STRIKE_FRAME = ENTER_FRAME + 30;          // the blows begin
constexpr int DOOR_FRAME = STRIKE_FRAME + 160;           // the death is over by then
constexpr int CLOSE_FRAME = DOOR_FRAME + 600;

int CountLive(int kind) {
    int n = 0;
    for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
        if (g_monsters[s].hp >= 1 && g_monsters[s].kind == kind) ++n;
    }
    return n;
}

int Attr(int x, int y) { return GetMapCellAtPixel(g_areaMap, MAP_LAYER_ATTRIBUTES, x, y); }

class DarkStageBossTest : public ::testing::TestWithParam<BossCase> {
protected:
    void SetUp() override {
        if (!SampleDataExists()) GTEST_SKIP() << "sample data not generated";
        ResetHeadlessGame();
    }
    TempWorkDir dir{true};
};

TEST_P(DarkStageBossTest, SleepsUntilEnteredClosesTheRoomAndItsDefeatOpensTheWayToTheNextStage) {
    const BossCase c = GetParam();
    int boss = 0;
    int zone = 0;
    int stateBeforeEntering = -1, gatesBeforeEntering = -1;
    int stateAfterEntering = 0, gatesAfterEntering = 0, gateWallsAfterEntering = 0;
    int gatesAfterDeath = -1;
    int bossLeft = -1;
    int doorX = 0, doorY = 0;
    int floorUnderDoor = 0, doorCellsOpen = 1, doorZone = -1;
    int attackId = 1000;
    int standX = 0, standY = 0;

    const int next = PlaySampleArea(c.stage, 15, CLOSE_FRAME, [&](int frame) {
        ShieldHero();
        if (frame == 1) {
            for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
                if (g_monsters[s].hp >= 1 && g_monsters[s].kind == c.kind) boss = s;
            }
        }
        if (boss == 0) return;
        MonsterRecord& b = g_monsters[boss];
        if (frame == ENTER_FRAME - 1) {
            stateBeforeEntering = b.state;
            gatesBeforeEntering = CountLive(66);
            zone = GetMonsterZone(boss);
            // A place on the boss's floor well inside the room, 12 cells to
            // the boss's left.
            standX = b.x - 96;
            standY = b.y + b.height - 32;
            g_inventory[INV_KEY] = 1;  // the key of the antechamber's chest
        }
        if (frame >= ENTER_FRAME && frame < STRIKE_FRAME) {
            g_player.x = standX;
            g_player.y = standY;
        }
        if (frame == STRIKE_FRAME - 1) {
            stateAfterEntering = b.state;
            gatesAfterEntering = CountLive(66);
            for (int s = FIRST_MONSTER_SLOT; s < MAX_MONSTERS; ++s) {
                const MonsterRecord& g = g_monsters[s];
                if (g.hp < 1 || g.kind != 66) continue;
                const int col = g.x / 8 + 3 * g.facing;
                gateWallsAfterEntering += GetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, col, g.y / 8 + 3) == CELL_WALL;
            }
        }
        if (frame >= STRIKE_FRAME && frame < DOOR_FRAME && b.hp >= 2 && b.kind == c.kind) {
            DamageMonster(boss, 8, 50, ++attackId);
        }
        if (frame == DOOR_FRAME) {
            bossLeft = CountLive(c.kind);
            gatesAfterDeath = CountLive(66);
            doorX = g_exitDoor.x;
            doorY = g_exitDoor.y;
            // The 40 x 40 door stands on a floor, in open cells of the room.
            floorUnderDoor = Attr(doorX + 4, doorY + 40) == CELL_WALL || Attr(doorX + 35, doorY + 40) == CELL_WALL;
            for (int yy = doorY; yy < doorY + 40; yy += 8) {
                for (int xx = doorX; xx < doorX + 40; xx += 8) {
                    if (Attr(xx, yy) == CELL_WALL) doorCellsOpen = 0;
                }
            }
            doorZone = Attr(doorX + 20, doorY + 36);
        }
        if (frame >= DOOR_FRAME) {
            // Into the door and up: it opens with the key.
            g_player.x = doorX + 8;
            g_player.y = doorY + 8;
            HoldKeys({GAME_KEY_UP});
        }
    });

    ASSERT_NE(boss, 0) << "the boss is placed";
    EXPECT_EQ(stateBeforeEntering, 0) << "asleep while the hero is outside its room";
    EXPECT_EQ(gatesBeforeEntering, 0);
    EXPECT_NE(zone, 0) << "the boss stands in a zone";
    EXPECT_NE(stateAfterEntering, 0) << "awake once the hero is in its zone";
    EXPECT_GE(gatesAfterEntering, 1) << "the room closes";
    EXPECT_EQ(gateWallsAfterEntering, gatesAfterEntering) << "each gate holds its wall column";
    EXPECT_EQ(bossLeft, 0) << "the boss has died and gone";
    EXPECT_EQ(gatesAfterDeath, 0) << "the gates open with its death";
    EXPECT_TRUE(doorX != 0 || doorY != 0) << "its defeat sets the exit door down";
    EXPECT_TRUE(floorUnderDoor) << "door at " << doorX << "," << doorY;
    EXPECT_TRUE(doorCellsOpen) << "door at " << doorX << "," << doorY;
    EXPECT_TRUE(doorZone == zone || doorZone == CELL_OPEN) << "the door stands in the room, zone " << doorZone;
    ASSERT_EQ(next, SCENE_STAGE_MAP) << "leaving through the door clears the area";

    // Back on the overview, the cleared boss area starts the next stage and
    // the save is written.
    g_progress.area = 15;
    ReleaseScript();
    HeadlessCloseWindowAtFrame(HeadlessGetFrameCount() + 30);
    RunStageMapScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life, &g_progress.stage,
                     &g_progress.area, &g_progress.inventory);
    EXPECT_EQ(g_progress.stage, c.stage + 1);
    std::ifstream save("save.dat", std::ios::binary);
    ASSERT_TRUE(save.good()) << "the save is written";
    std::vector<char> bytes((std::istreambuf_iterator<char>(save)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 20u);
    int32_t savedStage = 0;
    for (int k = 0; k < 4; ++k) savedStage |= int32_t(uint8_t(bytes[16 + size_t(k)])) << (8 * k);
    EXPECT_EQ(savedStage, c.stage + 1);
}

INSTANTIATE_TEST_SUITE_P(SampleData, DarkStageBossTest, ::testing::ValuesIn(BOSSES),
                         [](const ::testing::TestParamInfo<BossCase>& info) {
                             return "Stage" + std::to_string(info.param.stage);
                         });

}  // namespace
