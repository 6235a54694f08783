// Thrust patrollers, edge crawlers and ghosts on small maps made here: the
// spear's reach and timing, turning at ledges and walls, crawling around a
// block both ways, the crawlers' wards, and the ghosts' casting, turning
// and visibility.
#include <ostream>

#include "field_test_steps.h"
#include "monsters/field/patrollers_crawlers_ghosts.h"

namespace {

constexpr int FLOOR_ROW = 20;  // floor top at y 160
constexpr int FLOOR_Y = FLOOR_ROW * 8;

void SetParams(int kind, int p3, int p4) {
    g_monsterKinds[kind].params[0] = p3;
    g_monsterKinds[kind].params[1] = p4;
}

// ---- thrust patroller -------------------------------------------------------

constexpr int PATROLLER = 17;
constexpr int PATROL_Y = FLOOR_Y - 32;

class ThrustPatrollerTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        SetKind(PATROLLER, 20, 7, 6);
        SetParams(PATROLLER, 0, 2);  // P3 0: a thrust whenever the hero is in reach
        SetWallRow(FLOOR_ROW);
        HeroCentredAt(300, 40);  // far away and off its floor
    }
    static int Patroller(int x, int facing) {
        const int slot = Spawn(PATROLLER, x, PATROL_Y);
        g_monsters[slot].facing = facing;
        return slot;
    }
};

struct ReachCase {
    int facing;
    int heroCentreX;
    int heroCentreY;
    bool thrusts;
};
std::ostream& operator<<(std::ostream& os, const ReachCase& c) {
    return os << "facing " << c.facing << " hero (" << c.heroCentreX << ", " << c.heroCentreY << ")";
}

class ThrustReachTest : public ThrustPatrollerTest, public ::testing::WithParamInterface<ReachCase> {};

// The patroller's left edge is at 80 and its top at 128: it thrusts right at
// a hero centred strictly between 96 and 168, left strictly between 24 and
// 96, only with his centre exactly 16 below its top.
TEST_P(ThrustReachTest, ThrustsOnlyAtAHeroInFrontOnItsFloor) {
    const ReachCase c = GetParam();
    const int slot = Patroller(80, c.facing);
    HeroCentredAt(c.heroCentreX, c.heroCentreY);
    UpdateThrustPatroller(slot);
    const MonsterRecord& m = g_monsters[slot];
    EXPECT_EQ(m.state, c.thrusts ? 1 : 0);
    if (c.thrusts) {
        EXPECT_EQ(m.x, 80) << "it does not move on the frame it starts";
        EXPECT_EQ(m.frame, 0);
        EXPECT_EQ(m.animCounter, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reach, ThrustReachTest,
    ::testing::Values(ReachCase{FACING_RIGHT, 96, 144, false}, ReachCase{FACING_RIGHT, 97, 144, true},
                      ReachCase{FACING_RIGHT, 167, 144, true}, ReachCase{FACING_RIGHT, 168, 144, false},
                      ReachCase{FACING_RIGHT, 120, 143, false}, ReachCase{FACING_RIGHT, 120, 145, false},
                      ReachCase{FACING_RIGHT, 60, 144, false}, ReachCase{FACING_LEFT, 24, 144, false},
                      ReachCase{FACING_LEFT, 25, 144, true}, ReachCase{FACING_LEFT, 95, 144, true},
                      ReachCase{FACING_LEFT, 96, 144, false}, ReachCase{FACING_LEFT, 120, 144, false}));

TEST_F(ThrustPatrollerTest, SpearShootsOutFortyPixelsAndBackOverFortyFrames) {
    const int slot = Patroller(80, FACING_RIGHT);
    HeroCentredAt(120, 144);
    MonsterRecord& m = g_monsters[slot];
    UpdateThrustPatroller(slot);
    ASSERT_EQ(m.state, 1);
    HeroCentredAt(300, 40);  // the thrust runs on whatever the hero does
    const int widths[5] = {8, 24, 40, 24, 8};
    const int frames[5] = {0, 1, 2, 1, 0};
    for (int f = 0; f < 40; ++f) {
        UpdateThrustPatroller(slot);
        ASSERT_EQ(m.x, 80) << "frame " << f;
        EXPECT_EQ(m.attackBoxX[0], 80 + 32) << "frame " << f;
        EXPECT_EQ(m.attackBoxY[0], PATROL_Y);
        EXPECT_EQ(m.attackBoxW[0], widths[f / 8]) << "frame " << f;
        EXPECT_EQ(m.attackBoxH[0], 16);
        EXPECT_EQ(m.attackBoxX[1], 80);
        EXPECT_EQ(m.attackBoxW[1], 32);
        EXPECT_EQ(m.attackBoxH[1], 16);
        EXPECT_EQ(m.frame, frames[f / 8]) << "frame " << f;
        EXPECT_EQ(m.sheet, 1);
        EXPECT_EQ(m.attackDamage, 7);
        EXPECT_EQ(m.impactKind, IMPACT_LIGHT);
        EXPECT_EQ(m.knockback, 15);
        EXPECT_EQ(m.state, f < 39 ? 1 : 0) << "frame " << f;
    }
    // The next frame walks again with its boxes cleared.
    UpdateThrustPatroller(slot);
    EXPECT_EQ(m.state, 0);
    EXPECT_FALSE(AttackArmed(m));
    EXPECT_EQ(m.attackBoxW[1], 0);
    EXPECT_EQ(m.sheet, 0);
    EXPECT_EQ(m.x, 82);
}

TEST_F(ThrustPatrollerTest, FacingLeftTheSpearAndPictureReachLeft) {
    const int slot = Patroller(80, FACING_LEFT);
    HeroCentredAt(60, 144);
    MonsterRecord& m = g_monsters[slot];
    UpdateThrustPatroller(slot);
    ASSERT_EQ(m.state, 1);
    for (int f = 0; f < 17; ++f) UpdateThrustPatroller(slot);  // counter 16: phase 2
    EXPECT_EQ(m.attackBoxW[0], 40);
    EXPECT_EQ(m.attackBoxX[0], 80 - 40);
    EXPECT_EQ(m.drawOffsetX, -40);
    EXPECT_EQ(m.drawOffsetY, 0);
}

struct ThrustFacingCase {
    int facing;
    int heroCentreX;  // in reach ahead of it
};
std::ostream& operator<<(std::ostream& os, const ThrustFacingCase& c) { return os << "facing " << c.facing; }

class ThrustFacingTest : public ThrustPatrollerTest, public ::testing::WithParamInterface<ThrustFacingCase> {};

// Facing right the spear leaves its right edge and the 72-pixel thrust
// picture is drawn from its left edge; facing left both are mirrored across
// its middle. The upper-body box is the same either way.
TEST_P(ThrustFacingTest, SpearAndPictureReachTheWayItFacesForTheWholeThrust) {
    const ThrustFacingCase c = GetParam();
    const int slot = Patroller(80, c.facing);
    MonsterRecord& m = g_monsters[slot];
    HeroCentredAt(c.heroCentreX, 144);
    UpdateThrustPatroller(slot);
    ASSERT_EQ(m.state, 1);
    HeroCentredAt(300, 40);
    const int widths[5] = {8, 24, 40, 24, 8};
    const int pictureX = c.facing == FACING_RIGHT ? 0 : -40;
    for (int f = 0; f < 40; ++f) {
        const int w = widths[f / 8];
        // The last frame of the thrust leaves the draw offset as it was.
        if (f == 39) m.drawOffsetX = 5;
        UpdateThrustPatroller(slot);
        const int spearX = c.facing == FACING_RIGHT ? 80 + 32 : 80 - w;
        EXPECT_TRUE(SameRect(AttackBox(m, 0), Rect{spearX, PATROL_Y, w, 16})) << "frame " << f;
        EXPECT_TRUE(SameRect(AttackBox(m, 1), Rect{80, PATROL_Y, 32, 16})) << "frame " << f;
        EXPECT_EQ(m.drawOffsetX, f == 39 ? 5 : pictureX) << "frame " << f;
        EXPECT_EQ(m.drawOffsetY, 0);
    }
    EXPECT_EQ(m.state, 0);
    UpdateThrustPatroller(slot);
    EXPECT_EQ(m.drawOffsetX, 0) << "walking, its picture is drawn at its own place";
}

TEST_P(ThrustFacingTest, ItsBodyStaysInTheMiddleOfItsSpriteWhicheverWayItWalks) {
    const ThrustFacingCase c = GetParam();
    const int slot = Patroller(80, c.facing);
    MonsterRecord& m = g_monsters[slot];
    m.drawOffsetX = 7;
    UpdateThrustPatroller(slot);
    EXPECT_EQ(m.x, 80 + 2 * FacingSign(c.facing));
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{m.x + 8, PATROL_Y, 16, 32}));
    EXPECT_TRUE(SameRect(m.hurtBox, m.bodyBox));
    EXPECT_EQ(m.drawOffsetX, 0);
}

INSTANTIATE_TEST_SUITE_P(Facings, ThrustFacingTest,
                         ::testing::Values(ThrustFacingCase{FACING_LEFT, 60}, ThrustFacingCase{FACING_RIGHT, 120}));

TEST_F(ThrustPatrollerTest, StartingAThrustPlaysTheSpearSound) {
    TempWorkDir dir;
    WriteSilentEffect(SE_LUNGE, 5);
    LoadSounds();
    HeadlessClearSoundLog();
    const int slot = Patroller(80, FACING_RIGHT);
    HeroCentredAt(120, 144);
    UpdateThrustPatroller(slot);
    EXPECT_EQ(CountEffectStarts(SE_LUNGE), 1);
}

TEST_F(ThrustPatrollerTest, HitsAgainOnAnyFrame) {
    const int slot = Patroller(80, FACING_RIGHT);
    MonsterRecord& m = g_monsters[slot];
    m.hasHitPlayer = 1;
    UpdateThrustPatroller(slot);
    EXPECT_EQ(m.hasHitPlayer, 0);
}

TEST_F(ThrustPatrollerTest, WalksTheWalkTableAndKeepsItsBoxesOnItsBody) {
    const int slot = Patroller(80, FACING_RIGHT);
    MonsterRecord& m = g_monsters[slot];
    const int expected[] = {0, 1, 2, 1, 0, 3, 0};
    for (int f = 0; f < 49; ++f) {
        UpdateThrustPatroller(slot);
        EXPECT_EQ(m.frame, expected[f / 8]) << "frame " << f;
    }
    EXPECT_EQ(m.x, 80 + 49 * 2);
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{m.x + 8, PATROL_Y, 16, 32}));
    EXPECT_TRUE(SameRect(m.hurtBox, m.bodyBox));
    EXPECT_EQ(m.notSolid, 1);
    EXPECT_EQ(m.width, 32);
    EXPECT_EQ(m.height, 32);
}

TEST_F(ThrustPatrollerTest, TurnsAtALedgeOnTheSameFrame) {
    // Floor only under columns 5..14 (x 40..119).
    MakeAreaMap(40, 30);
    for (int col = 5; col <= 14; ++col) SetAttr(col, FLOOR_ROW, CELL_WALL);
    const int slot = Patroller(86, FACING_RIGHT);
    MonsterRecord& m = g_monsters[slot];
    UpdateThrustPatroller(slot);  // 88: its right foot at 119, still on the floor
    EXPECT_EQ(m.x, 88);
    EXPECT_EQ(m.facing, FACING_RIGHT);
    UpdateThrustPatroller(slot);  // 90 would put its right foot over open space
    EXPECT_EQ(m.facing, FACING_LEFT);
    EXPECT_EQ(m.x, 86);
}

TEST_F(ThrustPatrollerTest, TurnsAtAWallOnTheSameFrame) {
    for (int row = 0; row < FLOOR_ROW; ++row) SetAttr(20, row, CELL_WALL);  // wall face at x 160
    const int slot = Patroller(126, FACING_RIGHT);
    MonsterRecord& m = g_monsters[slot];
    UpdateThrustPatroller(slot);
    EXPECT_EQ(m.x, 128);  // right edge 159
    UpdateThrustPatroller(slot);
    EXPECT_EQ(m.facing, FACING_LEFT);
    EXPECT_EQ(m.x, 126);
}

// ---- edge crawler -----------------------------------------------------------

constexpr int CRAWLER = 22;

class EdgeCrawlerTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        for (int k = 22; k <= 25; ++k) {
            SetKind(k, 10, 9, 6);
            SetParams(k, 1, 0);
        }
        HeroCentredAt(300, 200);
    }
    // A solid block of cells cols 10..13, rows 10..13 (x and y 80..111).
    static void MakeBlock() {
        for (int row = 10; row <= 13; ++row) {
            for (int col = 10; col <= 13; ++col) SetAttr(col, row, CELL_WALL);
        }
    }
    static bool Touching(int slot) {
        const MonsterRecord& m = g_monsters[slot];
        return TestMonsterWall(slot, m.x - 1, m.y - 1) == 1 || TestMonsterWall(slot, m.x + 1, m.y - 1) == 1 ||
               TestMonsterWall(slot, m.x - 1, m.y + 1) == 1 || TestMonsterWall(slot, m.x + 1, m.y + 1) == 1;
    }
};

TEST_F(EdgeCrawlerTest, InOpenSpaceCrawlsLeftUntilItTouchesAWall) {
    for (int row = 0; row < 30; ++row) SetAttr(2, row, CELL_WALL);  // wall column x 16..23
    const int slot = Spawn(CRAWLER, 100, 100);
    MonsterRecord& m = g_monsters[slot];
    for (int f = 1; f <= 76; ++f) {
        UpdateEdgeCrawler(slot);
        ASSERT_EQ(m.x, 100 - f) << "frame " << f;
        ASSERT_EQ(m.y, 100);
        ASSERT_EQ(m.state, 0);
    }
    // x 24: the diagonal probe at x 23 meets the wall; it no longer runs straight.
    for (int f = 0; f < 5; ++f) UpdateEdgeCrawler(slot);
    EXPECT_NE(m.state, 0);
    EXPECT_EQ(TestMonsterWall(slot, m.x, m.y), 0);
}

struct LapCase {
    int p4;
    int order[4];  // directions in the order they come after travelling right on top
};

class EdgeCrawlerLapTest : public EdgeCrawlerTest, public ::testing::WithParamInterface<LapCase> {};

// Started on top of a block, a crawler clings to it for ever: it never
// enters the block, never leaves its surface, and goes round and round in
// one sense, coming back to the same place each lap.
TEST_P(EdgeCrawlerLapTest, CirclesASingleBlockForEver) {
    MakeBlock();
    const LapCase c = GetParam();
    SetParams(CRAWLER, 1, c.p4);
    const int slot = Spawn(CRAWLER, 84, 56);
    MonsterRecord& m = g_monsters[slot];
    int sequence[64] = {};
    int turns = 0;
    int last = m.state;
    int lapStartFrame = -1;
    int lapX = 0, lapY = 0, lapState = 0;
    int lapLength = 0;
    for (int f = 0; f < 2000; ++f) {
        UpdateEdgeCrawler(slot);
        ASSERT_EQ(TestMonsterWall(slot, m.x, m.y), 0) << "inside the block at frame " << f;
        ASSERT_TRUE(Touching(slot)) << "left the block at frame " << f << " at " << m.x << "," << m.y;
        if (m.state != last) {
            if (turns < 64) sequence[turns] = m.state;
            ++turns;
            last = m.state;
        }
        if (f == 300) {
            lapStartFrame = f;
            lapX = m.x;
            lapY = m.y;
            lapState = m.state;
        } else if (lapStartFrame >= 0 && lapLength == 0 && m.x == lapX && m.y == lapY && m.state == lapState) {
            lapLength = f - lapStartFrame;
        }
    }
    ASSERT_GT(lapLength, 0) << "it never came back to the same place";
    // Its corner runs round a 56 x 56 square (block plus its own size),
    // one pixel a frame, less what the snaps at the turns save.
    EXPECT_GT(lapLength, 200);
    EXPECT_LE(lapLength, 224);
    // After settling, the turns follow the sense of the lap.
    ASSERT_GE(turns, 12);
    int start = 2;
    while (start < turns && sequence[start] != c.order[0]) ++start;
    ASSERT_LT(start + 8, turns);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(sequence[start + i], c.order[i % 4]) << "turn " << i;
}

// Clockwise (P4 0): right along the top, down the right side, left along the
// underside, up the left side; counter-clockwise the other way round.
INSTANTIATE_TEST_SUITE_P(Senses, EdgeCrawlerLapTest,
                         ::testing::Values(LapCase{0, {1, 2, 0, 3}}, LapCase{1, {0, 2, 1, 3}}));

TEST_F(EdgeCrawlerTest, ContactDamageReArmsOncePerNinetySixFrames) {
    const int slot = Spawn(CRAWLER, 100, 100);
    MonsterRecord& m = g_monsters[slot];
    UpdateEdgeCrawler(slot);
    EXPECT_TRUE(AttackArmed(m));
    EXPECT_EQ(m.attackBoxX[0], m.x + 4);
    EXPECT_EQ(m.attackBoxY[0], m.y + 4);
    EXPECT_EQ(m.attackBoxW[0], 16);
    EXPECT_EQ(m.attackBoxH[0], 16);
    EXPECT_EQ(m.attackDamage, 9);
    EXPECT_EQ(m.impactKind, IMPACT_HEAVY);
    EXPECT_EQ(m.knockback, 30);
    EXPECT_EQ(m.invulnerable, 1);
    m.hasHitPlayer = 1;  // it hits the hero on its second frame
    for (int f = 1; f < 96; ++f) {
        UpdateEdgeCrawler(slot);
        ASSERT_EQ(m.hasHitPlayer, 1) << "frame " << f;
    }
    UpdateEdgeCrawler(slot);  // the animation is back at its start
    EXPECT_EQ(m.hasHitPlayer, 0);
}

class EdgeCrawlerFacingTest : public EdgeCrawlerTest, public ::testing::WithParamInterface<int> {};

TEST_P(EdgeCrawlerFacingTest, ItsStingAndBodyStandTheSameWhicheverWayItFaces) {
    const int facing = GetParam();
    const int slot = Spawn(CRAWLER, 100, 100);
    MonsterRecord& m = g_monsters[slot];
    m.facing = facing;
    m.state = facing == FACING_RIGHT ? 1 : 0;  // moving the way it faces
    UpdateEdgeCrawler(slot);
    EXPECT_EQ(m.x, 100 + FacingSign(facing));
    EXPECT_TRUE(SameRect(AttackBox(m, 0), Rect{m.x + 4, 104, 16, 16}));
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{m.x, 100, 24, 24}));
    EXPECT_TRUE(SameRect(m.hurtBox, m.bodyBox));
}

INSTANTIATE_TEST_SUITE_P(Facings, EdgeCrawlerFacingTest, ::testing::Values(FACING_LEFT, FACING_RIGHT));

TEST_F(EdgeCrawlerTest, PlaysItsAnimationFourFramesAStep) {
    const int slot = Spawn(CRAWLER, 100, 100);
    MonsterRecord& m = g_monsters[slot];
    for (int f = 0; f < 100; ++f) {
        UpdateEdgeCrawler(slot);
        ASSERT_EQ(m.frame, (f / 4) % 4) << "frame " << f;
    }
}

struct WardCase {
    int kind;
    int item;  // inventory slot owned, or -1
    bool armed;
};
std::ostream& operator<<(std::ostream& os, const WardCase& c) { return os << "kind " << c.kind << " item " << c.item; }

class EdgeCrawlerWardTest : public EdgeCrawlerTest, public ::testing::WithParamInterface<WardCase> {};

TEST_P(EdgeCrawlerWardTest, MatchingWardMakesItHarmless) {
    const WardCase c = GetParam();
    if (c.item >= 0) g_inventory[c.item] = 1;
    const int slot = Spawn(c.kind, 100, 100);
    UpdateEdgeCrawler(slot);
    EXPECT_EQ(AttackArmed(g_monsters[slot]), c.armed);
    EXPECT_EQ(g_monsters[slot].x, 99) << "it still moves";
}

INSTANTIATE_TEST_SUITE_P(
    Wards, EdgeCrawlerWardTest,
    ::testing::Values(WardCase{22, -1, true}, WardCase{22, INV_CRAWLER_WARD_B, false},
                      WardCase{22, INV_CRAWLER_WARD_A, true}, WardCase{22, INV_CRAWLER_WARD, false},
                      WardCase{24, INV_CRAWLER_WARD_B, false}, WardCase{24, INV_CRAWLER_WARD_A, true},
                      WardCase{23, -1, true}, WardCase{23, INV_CRAWLER_WARD_A, false},
                      WardCase{23, INV_CRAWLER_WARD_B, true}, WardCase{23, INV_CRAWLER_WARD, false},
                      WardCase{25, INV_CRAWLER_WARD_A, false}, WardCase{25, INV_CRAWLER_WARD_B, true}));

// ---- ghost ------------------------------------------------------------------

constexpr int GHOST = 26;

class GhostTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        for (int k = 26; k <= 28; ++k) {
            SetKind(k, 10, 0, 6);
            SetParams(k, 1000000, 2);  // P3 huge: casting is left to the tests that want it
        }
        for (int k = 62; k <= 65; ++k) SetKind(k, 1, 3, 7);
        HeroCentredAt(300, 200);
    }
    static int ShotsOf(int kind) {
        int n = 0;
        for (int s = 1; s < MAX_MONSTERS; ++s) n += g_monsters[s].hp != 0 && g_monsters[s].kind == kind ? 1 : 0;
        return n;
    }
    static int FirstOf(int kind) {
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            if (g_monsters[s].hp != 0 && g_monsters[s].kind == kind) return s;
        }
        return 0;
    }
    // A vertical wall at column `col` over the whole map height.
    static void WallColumn(int col) {
        for (int row = 0; row < 30; ++row) SetAttr(col, row, CELL_WALL);
    }
};

struct CastCase {
    int kind;
    int facing;
    int shotKind;
    int shotX;
};
std::ostream& operator<<(std::ostream& os, const CastCase& c) {
    return os << "kind " << c.kind << " facing " << c.facing;
}

class GhostCastTest : public GhostTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(GhostCastTest, CastsItsShotAheadWithItsFacing) {
    const CastCase c = GetParam();
    SetParams(c.kind, 0, 2);  // a cast every frame it may
    const int slot = Spawn(c.kind, 100, 100);
    MonsterRecord& m = g_monsters[slot];
    m.facing = c.facing;
    m.state = c.facing;  // moving the way it faces
    UpdateGhost(slot);
    const int shot = FirstOf(c.shotKind);
    ASSERT_NE(shot, 0);
    EXPECT_EQ(g_monsters[shot].x, c.shotX);
    EXPECT_EQ(g_monsters[shot].y, 100);
    EXPECT_EQ(g_monsters[shot].facing, c.facing);
    EXPECT_EQ(g_monsters[shot].parent, 0);
    EXPECT_EQ(m.timer, 299);  // 300, less this frame's count
}

INSTANTIATE_TEST_SUITE_P(Shots, GhostCastTest,
                         ::testing::Values(CastCase{26, FACING_RIGHT, 62, 124}, CastCase{26, FACING_LEFT, 62, 84},
                                           CastCase{27, FACING_RIGHT, 65, 124}, CastCase{28, FACING_LEFT, 64, 84},
                                           // Its 24-wide pillar stands where a 16-wide shot would.
                                           CastCase{27, FACING_LEFT, 65, 84}, CastCase{28, FACING_RIGHT, 64, 124}));

TEST_F(GhostTest, ThePillarGhostCastsAtMostOncePerThreeHundredFrames) {
    SetParams(27, 0, 0);  // standing still, casting whenever allowed
    const int slot = Spawn(27, 100, 100);
    int casts = 0;
    int previous = 0;
    for (int f = 0; f < 601; ++f) {
        UpdateGhost(slot);
        const int now = ShotsOf(MONSTER_FLAME_PILLAR);
        if (now > previous) ++casts;
        previous = now;
    }
    EXPECT_EQ(casts, 3);  // frames 0, 300 and 600
}

TEST_F(GhostTest, OtherGhostsCastWheneverTheChanceFalls) {
    SetParams(26, 0, 0);
    const int slot = Spawn(26, 100, 100);
    for (int f = 0; f < 5; ++f) UpdateGhost(slot);
    EXPECT_EQ(ShotsOf(MONSTER_STRAIGHT_SHOT), 5);
}

TEST_F(GhostTest, CastingPlaysItsSoundEvenWithNoRoomForTheShot) {
    TempWorkDir dir;
    WriteSilentEffect(SE_CAST, 100);
    LoadSounds();
    HeadlessClearSoundLog();
    SetParams(26, 0, 0);
    const int slot = Spawn(26, 100, 100);
    SetKind(53, 1);
    for (int s = 1; s < MAX_MONSTERS; ++s) {
        if (g_monsters[s].hp == 0) SpawnMonster(53, s, 0, 0);
    }
    ASSERT_EQ(FindFreeMonsterSlot(), 0);
    UpdateGhost(slot);
    EXPECT_EQ(CountEffectStarts(SE_CAST), 1);
    EXPECT_EQ(ShotsOf(MONSTER_STRAIGHT_SHOT), 0);
    EXPECT_EQ(g_monsters[slot].timer, 299);
}

TEST_F(GhostTest, DriftsLeftInOpenSpace) {
    const int slot = Spawn(GHOST, 100, 100);
    MonsterRecord& m = g_monsters[slot];
    UpdateGhost(slot);
    EXPECT_EQ(m.x, 98);
    EXPECT_EQ(m.y, 100);
    EXPECT_EQ(m.facing, FACING_LEFT);
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{98, 100, 24, 24}));
    EXPECT_EQ(m.notSolid, 1);
    EXPECT_EQ(m.invulnerable, 0);
    EXPECT_FALSE(AttackArmed(m));
}

class GhostFacingTest : public GhostTest, public ::testing::WithParamInterface<int> {};

TEST_P(GhostFacingTest, ItsBodyStandsTheSameWhicheverWayItDrifts) {
    const int facing = GetParam();
    const int slot = Spawn(GHOST, 100, 100);
    MonsterRecord& m = g_monsters[slot];
    m.state = facing == FACING_RIGHT ? 1 : 0;
    UpdateGhost(slot);
    EXPECT_EQ(m.facing, facing);
    EXPECT_EQ(m.x, 100 + 2 * FacingSign(facing));
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{m.x, 100, 24, 24}));
    EXPECT_TRUE(SameRect(m.hurtBox, m.bodyBox));
}

INSTANTIATE_TEST_SUITE_P(Facings, GhostFacingTest, ::testing::Values(FACING_LEFT, FACING_RIGHT));

struct GhostTurnCase {
    int kind;
    int heroCentreY;
    bool roomAbove;
    bool floorNearBelow;
    int state;  // after the frame
    int x, y;   // after the frame
};
std::ostream& operator<<(std::ostream& os, const GhostTurnCase& c) {
    return os << "kind " << c.kind << " hero y " << c.heroCentreY << " room above " << c.roomAbove << " floor below "
              << c.floorNearBelow;
}

class GhostTurnTest : public GhostTest, public ::testing::WithParamInterface<GhostTurnCase> {};

// A ghost at (96, 96) drifting left against a wall column at x 88..95.
TEST_P(GhostTurnTest, ChoosesWhereToGoAtAWall) {
    const GhostTurnCase c = GetParam();
    WallColumn(11);
    if (!c.roomAbove) SetWallRow(9);       // ceiling y 72..79: under the probe's upper corners
    if (c.floorNearBelow) SetWallRow(17);  // floor y 136..143: under the probe's lower corners
    const int slot = Spawn(c.kind, 96, 96);
    MonsterRecord& m = g_monsters[slot];
    HeroCentredAt(200, c.heroCentreY);
    UpdateGhost(slot);
    EXPECT_EQ(m.state, c.state);
    EXPECT_EQ(m.x, c.x);
    EXPECT_EQ(m.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, GhostTurnTest,
    ::testing::Values(
        // The hero higher up and room above: it goes up at once.
        GhostTurnCase{26, 40, true, false, 3, 96, 94},
        // The hero higher up but a ceiling near: down, or back when the floor is near too.
        GhostTurnCase{26, 40, false, false, 2, 96, 98}, GhostTurnCase{26, 40, false, true, 1, 98, 96},
        // The hero below: down, or back over a near floor.
        GhostTurnCase{26, 200, true, false, 2, 96, 98}, GhostTurnCase{26, 200, true, true, 1, 98, 96},
        // The hero in its own height band: always straight back.
        GhostTurnCase{26, 80, true, false, 3, 96, 94}, GhostTurnCase{26, 81, true, false, 1, 98, 96},
        GhostTurnCase{26, 127, true, false, 1, 98, 96}, GhostTurnCase{26, 128, true, false, 2, 96, 98},
        // The pillar ghost never goes up or down.
        GhostTurnCase{27, 40, true, false, 1, 98, 96}, GhostTurnCase{27, 200, true, false, 1, 98, 96}));

TEST_F(GhostTest, TurningBackFromRightEndsTheMoveForTheFrame) {
    WallColumn(16);  // wall face at x 128
    const int slot = Spawn(GHOST, 104, 96);
    MonsterRecord& m = g_monsters[slot];
    m.state = 1;
    HeroCentredAt(60, 108);  // its own height band
    UpdateGhost(slot);
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.x, 104);
    EXPECT_EQ(m.facing, FACING_RIGHT) << "it turns to face left only when it moves left";
    UpdateGhost(slot);
    EXPECT_EQ(m.x, 102);
    EXPECT_EQ(m.facing, FACING_LEFT);
}

TEST_F(GhostTest, GoingDownStopsOnTheGridAboveTheFloorAndTurnsTowardTheHero) {
    SetWallRow(20);  // floor top at y 160
    const int slot = Spawn(GHOST, 100, 101);
    MonsterRecord& m = g_monsters[slot];
    m.state = 2;
    HeroCentredAt(40, 300);
    int frames = 0;
    while (m.state == 2 && frames < 100) {
        UpdateGhost(slot);
        ++frames;
    }
    // It stops once the probe 18 below its top meets the floor: top 119 + 18 + 23 >= 160.
    EXPECT_EQ(m.y, 120);
    EXPECT_EQ(m.state, 0);
    UpdateGhost(slot);
    EXPECT_EQ(m.x, 98);
}

TEST_F(GhostTest, GoingUpStopsOnTheGridBelowTheCeiling) {
    SetWallRow(4);  // ceiling bottom at y 40
    const int slot = Spawn(GHOST, 100, 101);
    MonsterRecord& m = g_monsters[slot];
    m.state = 3;
    HeroCentredAt(200, 300);
    int frames = 0;
    while (m.state == 3 && frames < 100) {
        UpdateGhost(slot);
        ++frames;
    }
    // The probe 18 above its top meets the ceiling once its top is under 58.
    EXPECT_EQ(m.y, 56);
    EXPECT_EQ(m.state, 1);
}

struct SightCase {
    int item;
    int scene;
    bool seen;
};

class GhostSightTest : public GhostTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(GhostSightTest, IsSeenOnlyWithASeeingItemOrInTheParade) {
    const SightCase c = GetParam();
    if (c.item >= 0) g_inventory[c.item] = 1;
    g_sceneState = c.scene;
    const int slot = Spawn(GHOST, 100, 100);
    MonsterRecord& m = g_monsters[slot];
    const int floatFrames[] = {0, 1, 2, 1};
    for (int f = 0; f < 40; ++f) {
        UpdateGhost(slot);
        ASSERT_EQ(m.frame, c.seen ? floatFrames[(f / 8) % 4] : 3) << "frame " << f;
        ASSERT_EQ(m.animCounter, (f + 1) % 32) << "the float counter runs either way";
    }
    EXPECT_TRUE(SameRect(m.hurtBox, Rect{m.x, m.y, 24, 24})) << "the sword can strike it unseen";
}

INSTANTIATE_TEST_SUITE_P(Sight, GhostSightTest,
                         ::testing::Values(SightCase{-1, SCENE_STAGE_PLAY, false},
                                           SightCase{INV_GHOST_SIGHT_3F, SCENE_STAGE_PLAY, true},
                                           SightCase{INV_GHOST_SIGHT, SCENE_STAGE_PLAY, true},
                                           SightCase{INV_SEE_INVISIBLE, SCENE_STAGE_PLAY, false},
                                           SightCase{-1, SCENE_ATTRACT, true}));

// ---- all three families -----------------------------------------------------

struct ZoneCase {
    int kind;
    void (*update)(int slot);
    int p3;
    int p4;
};

class FieldZoneWaitTest : public MonsterTest, public ::testing::WithParamInterface<ZoneCase> {};

// Placed in zone 5, each waits unseen and unmoving until the hero stands in
// that zone, with its boxes written all the while.
TEST_P(FieldZoneWaitTest, WaitsInItsZoneUntilTheHeroStandsThere) {
    const ZoneCase c = GetParam();
    SetKind(c.kind, 10, 4, 6);
    SetParams(c.kind, c.p3, c.p4);
    SetWallRow(FLOOR_ROW);
    for (int col = 0; col < 40; ++col) {
        for (int row = 14; row < FLOOR_ROW; ++row) {
            if (col >= 20) SetAttr(col, row, 5);
        }
    }
    const int slot = Spawn(c.kind, 200, PATROL_Y);
    MonsterRecord& m = g_monsters[slot];
    m.hidden = 5;
    HeroCentredAt(60, 144);
    for (int f = 0; f < 5; ++f) c.update(slot);
    EXPECT_EQ(m.x, 200);
    EXPECT_EQ(m.y, PATROL_Y);
    EXPECT_EQ(m.hidden, 5);
    EXPECT_EQ(m.hurtBox.w, c.kind == PATROLLER ? 16 : 24) << "the sword can strike it while it waits";
    EXPECT_EQ(FindFreeMonsterSlot(), slot + 1) << "nothing cast";
    HeroCentredAt(260, 144);
    c.update(slot);
    EXPECT_EQ(m.hidden, 0);
    EXPECT_NE(m.x + m.y * 1000, 200 + PATROL_Y * 1000) << "it acts on the frame it wakes";
}

INSTANTIATE_TEST_SUITE_P(Families, FieldZoneWaitTest,
                         ::testing::Values(ZoneCase{PATROLLER, UpdateThrustPatroller, 1000000, 2},
                                           ZoneCase{CRAWLER, UpdateEdgeCrawler, 2, 0},
                                           ZoneCase{GHOST, UpdateGhost, 1000000, 2}));

// Through the dispatcher: a struck patroller freezes while its stun runs.
TEST_F(ThrustPatrollerTest, FreezesWhileStunnedThroughTheDispatcher) {
    const int slot = Patroller(80, FACING_RIGHT);
    MonsterRecord& m = g_monsters[slot];
    m.hitStun = 3;
    for (int f = 0; f < 3; ++f) UpdateMonsters();
    EXPECT_EQ(m.x, 80);
    UpdateMonsters();
    EXPECT_EQ(m.x, 82);
}

}  // namespace
