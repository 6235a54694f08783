// Arenas: the hero's and an object's zone, the sleep and wake rule, closing
// the room with gates, and the gates holding and opening.
#include "game/frame/sprites.h"
#include "monster_fixture.h"
#include "monsters/arena/arena.h"

namespace {

constexpr int OWNER_KIND = 90;  // no behaviour of its own: the tests drive it
constexpr int ZONE = 5;
constexpr int FLOOR_ROW = 20;

// A room of zone 5 from column 10 to 29, rows 10 to 19, on a wall floor.
class ArenaTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        MakeAreaMap(60, 30);
        SetWallRow(FLOOR_ROW);
        FillZone(10, 29, 10, 19, ZONE);
        SetKind(MONSTER_ARENA_GATE, 1, 0, 9);
        SetKind(OWNER_KIND, 10, 0, 5);
    }

    static void FillZone(int col0, int col1, int row0, int row1, int value) {
        for (int r = row0; r <= row1; ++r) {
            for (int c = col0; c <= col1; ++c) SetAttr(c, r, value);
        }
    }

    // A 32 x 32 owner standing on the floor with its left edge at x.
    static int SpawnOwner(int x) {
        const int slot = Spawn(OWNER_KIND, x, FLOOR_ROW * 8 - 32);
        g_monsters[slot].width = 32;
        g_monsters[slot].height = 32;
        return slot;
    }

    static int FindGate(int facing) {
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            const MonsterRecord& m = g_monsters[s];
            if (m.hp != 0 && m.kind == MONSTER_ARENA_GATE && m.facing == facing) return s;
        }
        return 0;
    }

    static int GateCount() { return (FindGate(FACING_LEFT) != 0 ? 1 : 0) + (FindGate(FACING_RIGHT) != 0 ? 1 : 0); }

    static int Attr(int col, int row) { return GetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, col, row); }

    // True when rows 13..19 of the column are all `value`.
    static bool ColumnIs(int col, int value) {
        for (int r = 13; r <= 19; ++r) {
            if (Attr(col, r) != value) return false;
        }
        return true;
    }

    // The hero's 24 x 32 box standing on the floor with its left edge at x.
    static void HeroAt(int x) { PlaceHero(x, FLOOR_ROW * 8 - 32); }
};

// --- zones ----------------------------------------------------------------------

struct PlayerZoneCase {
    int x;
    int y;
    int expected;
};

class PlayerZoneTest : public ArenaTest, public ::testing::WithParamInterface<PlayerZoneCase> {};

// Both edge columns at the centre row must hold the same value.
TEST_P(PlayerZoneTest, BothEdgesAtTheCentreRowDecide) {
    const PlayerZoneCase c = GetParam();
    SetAttr(40, 12, CELL_LADDER);
    SetAttr(42, 12, CELL_LADDER);
    PlaceHero(c.x, c.y);
    EXPECT_EQ(GetPlayerZone(), c.expected) << c.x << "," << c.y;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerZoneTest,
                         ::testing::Values(PlayerZoneCase{80, 128, ZONE},         // fully inside, centre row 18
                                           PlayerZoneCase{216, 128, ZONE},        // right edge x 239 in column 29
                                           PlayerZoneCase{217, 128, 0},           // right edge in column 30: straddles
                                           PlayerZoneCase{79, 128, 0},            // left edge in column 9
                                           PlayerZoneCase{80, 64, ZONE},          // centre y 80: row 10, the zone's top
                                           PlayerZoneCase{80, 56, 0},             // centre y 72: row 9, above the zone
                                           PlayerZoneCase{80, 144, CELL_WALL},    // centre row 20: the floor itself
                                           PlayerZoneCase{320, 80, CELL_LADDER},  // columns 40 and 42 ladders (41 open)
                                           PlayerZoneCase{400, 128, 0}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ArenaTest, MonsterZoneIsTheCellUnderItsCentre) {
    const int slot = SpawnOwner(64);  // centre (80, 144): column 10, row 18
    EXPECT_EQ(GetMonsterZone(slot), ZONE);
    g_monsters[slot].x = 56;  // centre x 72: column 9
    EXPECT_EQ(GetMonsterZone(slot), 0);
    g_monsters[slot].width = 48;  // centre x 80 again
    EXPECT_EQ(GetMonsterZone(slot), ZONE);
    EXPECT_EQ(GetMonsterZone(0), 0);
    EXPECT_EQ(GetMonsterZone(MAX_MONSTERS), 0);
    EXPECT_EQ(GetMonsterZone(-1), 0);
}

// --- CloseArena ------------------------------------------------------------------

TEST_F(ArenaTest, ClosingPlacesAGateOnTheFirstCellPastTheZoneOnEachSide) {
    const int owner = SpawnOwner(120);  // column 15, bottom row 19
    CloseArena(owner);
    EXPECT_EQ(g_monsters[owner].state, 1);
    const int left = FindGate(FACING_RIGHT);
    const int right = FindGate(FACING_LEFT);
    ASSERT_NE(left, 0);
    ASSERT_NE(right, 0);
    // Left: 6 cells of zone (columns 15..10), stop at column 9.
    EXPECT_EQ(g_monsters[left].x, 120 - 48 - 24);
    EXPECT_EQ(g_monsters[left].y, 160 - 56);
    EXPECT_EQ(g_monsters[left].parent, owner);
    // Right: 15 cells of zone (columns 15..29), stop at column 30.
    EXPECT_EQ(g_monsters[right].x, 240);
    EXPECT_EQ(g_monsters[right].y, 104);
    EXPECT_EQ(g_monsters[right].parent, owner);

    UpdateMonsters();
    // The arena-side column of each gate is a wall from the owner's bottom
    // row up seven rows; the rows around it are untouched.
    EXPECT_TRUE(ColumnIs(9, CELL_WALL));
    EXPECT_TRUE(ColumnIs(30, CELL_WALL));
    EXPECT_EQ(Attr(9, 12), 0);
    EXPECT_EQ(Attr(30, 12), 0);
    EXPECT_EQ(Attr(6, 15), 0);  // the left gate's first column stays open
    const MonsterRecord& g = g_monsters[left];
    EXPECT_EQ(g.width, 32);
    EXPECT_EQ(g.height, 52);
    EXPECT_EQ(g.bodyBox.x, g.x - 2);
    EXPECT_EQ(g.bodyBox.y, g.y);
    EXPECT_EQ(g.bodyBox.w, 36);
    EXPECT_EQ(g.bodyBox.h, 56);
    EXPECT_EQ(g.hurtBox.x, g.bodyBox.x);
    EXPECT_EQ(g.hurtBox.h, 56);
    EXPECT_EQ(g.invulnerable, 1);
    EXPECT_EQ(g.notSolid, 0);
    EXPECT_EQ(g.frame, 0);
    EXPECT_EQ(g.state, 0);
}

// Both gates hold the same box, two pixels wider than the gate on each side,
// and wall the column on the arena side: the left gate's last, the right
// gate's first.
TEST_F(ArenaTest, EachGateHoldsItsBoxAndItsArenaSideColumn) {
    struct GateCase {
        int facing;
        int x;
        int wallCol;
        int openCol;  // the gate's other end
    };
    const GateCase cases[] = {{FACING_RIGHT, 80, 13, 10}, {FACING_LEFT, 176, 22, 25}};
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.facing);
        const int slot = Spawn(MONSTER_ARENA_GATE, c.x, 104);
        g_monsters[slot].facing = c.facing;
        UpdateMonsters();
        const MonsterRecord& g = g_monsters[slot];
        EXPECT_EQ(g.bodyBox.x, c.x - 2);
        EXPECT_EQ(g.bodyBox.y, 104);
        EXPECT_EQ(g.bodyBox.w, 36);
        EXPECT_EQ(g.bodyBox.h, 56);
        EXPECT_EQ(g.hurtBox.x, c.x - 2);
        EXPECT_EQ(g.hurtBox.w, 36);
        EXPECT_TRUE(ColumnIs(c.wallCol, CELL_WALL));
        EXPECT_TRUE(ColumnIs(c.openCol, ZONE));
        FreeMonster(slot);
    }
}

// An owner whose x is off the grid: the gates still land on the stop cells.
TEST_F(ArenaTest, GatePositionsSnapToTheGrid) {
    const int owner = SpawnOwner(123);
    CloseArena(owner);
    ASSERT_NE(FindGate(FACING_RIGHT), 0);
    ASSERT_NE(FindGate(FACING_LEFT), 0);
    EXPECT_EQ(g_monsters[FindGate(FACING_RIGHT)].x, 48);
    EXPECT_EQ(g_monsters[FindGate(FACING_LEFT)].x, 240);
    UpdateMonsters();
    EXPECT_TRUE(ColumnIs(9, CELL_WALL));
    EXPECT_TRUE(ColumnIs(30, CELL_WALL));
}

struct SideCase {
    const char* name;
    int leftStopValue;  // what column 9 on row 19 holds
    bool leftGate;
};

class GateSideTest : public ArenaTest, public ::testing::WithParamInterface<SideCase> {};

// What the first cell past the zone holds decides the side: a wall closes the
// room by itself, anything else that is not the zone takes a gate.
TEST_P(GateSideTest, StopCellDecidesTheGate) {
    const SideCase c = GetParam();
    SetAttr(9, 19, c.leftStopValue);
    const int owner = SpawnOwner(120);
    CloseArena(owner);
    EXPECT_EQ(FindGate(FACING_RIGHT) != 0, c.leftGate) << c.name;
    EXPECT_NE(FindGate(FACING_LEFT), 0) << c.name;
    if (c.leftGate) {
        EXPECT_EQ(g_monsters[FindGate(FACING_RIGHT)].x, 48);
        UpdateMonsters();
        EXPECT_TRUE(ColumnIs(9, CELL_WALL)) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GateSideTest,
                         ::testing::Values(SideCase{"open", 0, true}, SideCase{"wall", CELL_WALL, false},
                                           SideCase{"ladder", CELL_LADDER, true}, SideCase{"zone7", 7, true},
                                           SideCase{"fog", 40, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArenaTest, OnlyTheBottomRowIsSearched) {
    // A wall one row above the owner's bottom row changes nothing.
    SetAttr(12, 18, CELL_WALL);
    const int owner = SpawnOwner(120);
    CloseArena(owner);
    EXPECT_EQ(GateCount(), 2);
    EXPECT_EQ(g_monsters[FindGate(FACING_RIGHT)].x, 48);
}

TEST_F(ArenaTest, AZoneRunningOnForAHundredCellsGetsNoGateThere) {
    MakeAreaMap(260, 30);
    SetWallRow(FLOOR_ROW);
    FillZone(10, 120, 10, 19, ZONE);  // 106 cells right of column 15, counting it
    const int owner = SpawnOwner(120);
    CloseArena(owner);
    EXPECT_NE(FindGate(FACING_RIGHT), 0);
    EXPECT_EQ(FindGate(FACING_LEFT), 0);

    // 100 cells exactly (columns 15..114), stop at 115: still no gate.
    FreeMonster(FindGate(FACING_RIGHT));
    FillZone(115, 120, 10, 19, 0);
    FillZone(10, 114, 10, 19, ZONE);
    g_monsters[owner].state = 0;
    CloseArena(owner);
    EXPECT_EQ(FindGate(FACING_LEFT), 0);
    // 99 cells (columns 15..113): the 100th look finds the stop cell.
    FreeMonster(FindGate(FACING_RIGHT));
    SetAttr(114, 19, 0);
    CloseArena(owner);
    ASSERT_NE(FindGate(FACING_LEFT), 0);
    EXPECT_EQ(g_monsters[FindGate(FACING_LEFT)].x, 114 * 8);
}

// A zone that reaches the map's edge is closed by the edge: no gate is placed
// outside the map and nothing is read or written there.
TEST_F(ArenaTest, TheMapEdgeClosesTheRoomLikeAWall) {
    FillZone(0, 29, 10, 19, ZONE);
    FillZone(30, 59, 10, 19, ZONE);
    const int owner = SpawnOwner(8);
    CloseArena(owner);
    EXPECT_EQ(g_monsters[owner].state, 1);
    EXPECT_EQ(GateCount(), 0);
}

TEST_F(ArenaTest, AnOwnerOnOpenGroundWakesWithoutGates) {
    const int owner = SpawnOwner(320);  // columns 40..43: open ground
    CloseArena(owner);
    EXPECT_EQ(g_monsters[owner].state, 1);
    EXPECT_EQ(GateCount(), 0);
}

TEST_F(ArenaTest, WithoutAFreeRecordTheSideStaysOpenButTheOwnerWakes) {
    const int owner = SpawnOwner(120);
    // Take every record but one: only the left gate finds room.
    for (int s = FindFreeMonsterSlot(); s != 0; s = FindFreeMonsterSlot()) g_monsters[s].hp = 1;
    int lastFree = MAX_MONSTERS - 1;
    g_monsters[lastFree].hp = 0;
    CloseArena(owner);
    EXPECT_EQ(g_monsters[owner].state, 1);
    ASSERT_EQ(g_monsters[lastFree].kind, MONSTER_ARENA_GATE);
    EXPECT_EQ(g_monsters[lastFree].facing, FACING_RIGHT);
    EXPECT_EQ(FindFreeMonsterSlot(), 0);
}

TEST_F(ArenaTest, WithoutAFreeSpriteNoGateAppears) {
    const int owner = SpawnOwner(120);
    for (int s = FIRST_DYNAMIC_SLOT; s <= LAST_DYNAMIC_SLOT; ++s) {
        if (g_spriteSlots[s].layer == 0) g_spriteSlots[s].layer = 1;
    }
    CloseArena(owner);
    EXPECT_EQ(g_monsters[owner].state, 1);
    EXPECT_EQ(GateCount(), 0);
    for (int s = 1; s < MAX_MONSTERS; ++s) {
        if (s != owner) {
            EXPECT_EQ(g_monsters[s].hp, 0) << s;
        }
    }
}

TEST_F(ArenaTest, CloseArenaOnAFreeOrInvalidSlotDoesNothing) {
    CloseArena(0);
    CloseArena(5);
    CloseArena(-3);
    CloseArena(MAX_MONSTERS);
    EXPECT_EQ(g_monsters[5].state, 0);
    EXPECT_EQ(GateCount(), 0);
}

// --- gates holding and opening ------------------------------------------------

TEST_F(ArenaTest, GatesRewriteTheirCellsEveryFrame) {
    const int owner = SpawnOwner(120);
    CloseArena(owner);
    UpdateMonsters();
    SetAttr(9, 15, 0);
    SetAttr(30, 19, ZONE);
    UpdateMonsters();
    EXPECT_TRUE(ColumnIs(9, CELL_WALL));
    EXPECT_TRUE(ColumnIs(30, CELL_WALL));
}

TEST_F(ArenaTest, KillingTheOwnerOpensBothColumnsToOpenGround) {
    // Part of the right gate's column was wall in the map: it is open after.
    SetAttr(30, 13, CELL_WALL);
    const int owner = SpawnOwner(120);
    CloseArena(owner);
    UpdateMonsters();
    FreeMonster(owner);
    UpdateMonsters();
    EXPECT_EQ(GateCount(), 0);
    EXPECT_TRUE(ColumnIs(9, 0));
    EXPECT_TRUE(ColumnIs(30, 0));
    // The gates' sprites were released with them.
    for (int s = FIRST_DYNAMIC_SLOT; s <= LAST_DYNAMIC_SLOT; ++s) EXPECT_EQ(g_spriteSlots[s].layer, 0) << s;
}

TEST_F(ArenaTest, AnOwnerDyingAtOneHitPointStillHoldsItsGates) {
    const int owner = SpawnOwner(120);
    CloseArena(owner);
    g_monsters[owner].hp = 1;
    UpdateMonsters();
    EXPECT_EQ(GateCount(), 2);
    EXPECT_TRUE(ColumnIs(9, CELL_WALL));
}

TEST_F(ArenaTest, ASleepingOwnerOpensItsGates) {
    const int owner = SpawnOwner(120);
    CloseArena(owner);
    UpdateMonsters();
    g_monsters[owner].state = 0;
    UpdateMonsters();
    EXPECT_EQ(GateCount(), 0);
    EXPECT_TRUE(ColumnIs(9, 0));
    EXPECT_TRUE(ColumnIs(30, 0));
}

TEST_F(ArenaTest, AGateWithoutOwnerHolds) {
    const int gate = Spawn(MONSTER_ARENA_GATE, 48, 104);
    g_monsters[gate].facing = FACING_RIGHT;
    for (int i = 0; i < 5; ++i) UpdateMonsters();
    EXPECT_NE(g_monsters[gate].hp, 0);
    EXPECT_TRUE(ColumnIs(9, CELL_WALL));
}

TEST_F(ArenaTest, AGateWhoseOwnerSlotIsOutOfRangeOpens) {
    for (int bad : {-1, MAX_MONSTERS, 1000}) {
        const int gate = Spawn(MONSTER_ARENA_GATE, 48, 104);
        g_monsters[gate].facing = FACING_RIGHT;
        g_monsters[gate].parent = bad;
        UpdateMonsters();
        EXPECT_EQ(g_monsters[gate].hp, 0) << bad;
    }
}

// The gate checks its owner's slot only: another object in that slot now
// holds the room shut.
TEST_F(ArenaTest, AGateFollowsWhateverRecordHoldsItsOwnerSlot) {
    const int owner = SpawnOwner(120);
    CloseArena(owner);
    FreeMonster(owner);
    const int other = SpawnOwner(320);
    ASSERT_EQ(other, owner);
    g_monsters[other].state = 3;
    UpdateMonsters();
    EXPECT_EQ(GateCount(), 2);
}

// --- the zone rule -----------------------------------------------------------------

TEST_F(ArenaTest, ZoneRuleSleepsWakesAndClosesTheRoomAgain) {
    const int owner = SpawnOwner(120);
    MonsterRecord& m = g_monsters[owner];
    HeroAt(320);  // outside the room
    m.animCounter = 7;
    m.timer = 9;
    m.sheet = 1;
    m.frame = 4;
    EXPECT_EQ(ApplyArenaZoneRule(owner), ARENA_ASLEEP);
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.animCounter, 0);
    EXPECT_EQ(m.timer, 0);
    EXPECT_EQ(m.sheet, 0);
    EXPECT_EQ(m.frame, 0);
    EXPECT_EQ(GateCount(), 0);

    HeroAt(160);
    EXPECT_EQ(ApplyArenaZoneRule(owner), ARENA_WOKE);
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(GateCount(), 2);
    m.state = 4;
    EXPECT_EQ(ApplyArenaZoneRule(owner), ARENA_AWAKE);
    EXPECT_EQ(m.state, 4);
    EXPECT_EQ(GateCount(), 2);
    UpdateMonsters();

    // Straddling the zone's edge: zone 0, the owner sleeps
    // and both gates open on their next update.
    HeroAt(232);  // edge columns 29 and 31
    EXPECT_EQ(ApplyArenaZoneRule(owner), ARENA_ASLEEP);
    UpdateMonsters();
    EXPECT_EQ(GateCount(), 0);
    EXPECT_TRUE(ColumnIs(9, 0));

    // Fully inside again: a new pair of gates.
    HeroAt(160);
    EXPECT_EQ(ApplyArenaZoneRule(owner), ARENA_WOKE);
    EXPECT_EQ(GateCount(), 2);
}

// Values are compared, nothing more: an owner on open ground wakes while the
// hero is in zone 0 too, and places no gate.
TEST_F(ArenaTest, OpenGroundOwnerWakesWhileTheHeroIsInZoneZero) {
    const int owner = SpawnOwner(320);
    HeroAt(400);
    EXPECT_EQ(ApplyArenaZoneRule(owner), ARENA_WOKE);
    EXPECT_EQ(GateCount(), 0);
    HeroAt(160);
    EXPECT_EQ(ApplyArenaZoneRule(owner), ARENA_ASLEEP);
}

}  // namespace
