// The attack objects monsters create: the summoned minion, the straight
// shots and the flame pillar.
#include "child_object_fixture.h"

namespace {

// ---- minion -------------------------------------------------------------------

TEST_F(ChildObjectTest, MinionRisesTwentyOneFramesThenHovers) {
    const int parent = SpawnParent();
    // Spawned 42 pixels above y 100, which 21 rising frames of 2 pixels each cover exactly.
    const int slot = SpawnChild(MONSTER_MINION, 100, 142, parent, FACING_LEFT);
    MonsterRecord& m = g_monsters[slot];
    m.state = 1;
    // The frames cycle 0, 0, 2, 2, 3, 3, 4, 4, so frame 1 never shows while rising.
    const int riseFrames[] = {0, 0, 2, 2, 3, 3, 4, 4, 0, 0, 2, 2, 3, 3, 4, 4, 0, 0, 2, 2, 3};
    for (int i = 0; i < 21; ++i) {
        const int yBefore = m.y;
        UpdateMinion(slot);
        ASSERT_EQ(m.state, 1) << i;
        EXPECT_EQ(m.y, yBefore - 2) << i;
        EXPECT_EQ(m.frame, riseFrames[i]) << i;
        EXPECT_EQ(m.attackDamage, PARENT_ATTACK);
        // The attack box stands where the minion was before this frame's 2-pixel rise (yBefore),
        // not where it ends up.
        EXPECT_TRUE(SameRect(Box(m, 0), Rect{100, yBefore, 16, 16})) << i;
    }
    EXPECT_EQ(m.y, 100);
    EXPECT_EQ(m.impactKind, IMPACT_PUSH);
    EXPECT_EQ(m.knockback, 20);
    EXPECT_EQ(m.invulnerable, 1);
    EXPECT_EQ(m.notSolid, 1);
    // The 22nd frame turns to hovering and already takes a hop (P4 1: every frame).
    UpdateMinion(slot);
    EXPECT_EQ(m.state, 0);
    // timer 1 is the first frame of a 20-frame hop. The hop has already moved it 2 up and 2
    // sideways.
    EXPECT_EQ(m.timer, 1);
    EXPECT_EQ(m.y, 98);
    EXPECT_EQ(std::abs(m.x - 100), 2);
}

TEST_F(ChildObjectTest, MinionBoxesFollowItsPlaceEachFrame) {
    // Parent 0 means no summoner.
    const int slot = SpawnChild(MONSTER_MINION, 100, 100, 0, FACING_LEFT);
    MonsterRecord& m = g_monsters[slot];
    m.hasHitPlayer = 1;
    UpdateMinion(slot);
    // Offsets from the minion at 100, 100: the body box is 4 right and 8 down, the hurt box 4
    // right and 4 down, both 8x8.
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{104, 108, 8, 8}));
    EXPECT_TRUE(SameRect(m.hurtBox, Rect{104, 104, 8, 8}));
    EXPECT_EQ(m.hasHitPlayer, 0);  // re-armed every frame
}

// dx and dy are measured after 20 calls from the spawn point. dx is signed by FacingSign of the
// facing at the end.
struct HopCase {
    int hopEvery;  // P4
    int dx;        // horizontal travel over one 20-frame hop, toward the facing
    int dy;
};
std::ostream& operator<<(std::ostream& os, const HopCase& c) { return os << "P4 " << c.hopEvery; }

class MinionHopTest : public ChildObjectTest, public ::testing::WithParamInterface<HopCase> {};

TEST_P(MinionHopTest, HopsUpThenDownOnEveryP4thFrame) {
    const HopCase c = GetParam();
    g_monsterKinds[MONSTER_MINION].params[1] = c.hopEvery;
    const int slot = SpawnChild(MONSTER_MINION, 160, 100, 0, FACING_LEFT);
    MonsterRecord& m = g_monsters[slot];
    // Twenty calls make exactly one hop, which is why timer is back to 0 at the end.
    for (int i = 0; i < 20; ++i) UpdateMinion(slot);
    const int sign = FacingSign(m.facing);
    EXPECT_EQ(m.x, 160 + sign * c.dx);
    EXPECT_EQ(m.y, 100 + c.dy);
    EXPECT_EQ(m.timer, 0);
    EXPECT_TRUE(SameRect(Box(m, 0), Rect{m.x, m.y, 16, 16}));
}

// The values fit a 2-pixel step on ceil(20 / P4) of the 20 frames: P4 3 steps 7 times, 14 pixels,
// and ends 2 higher. P4 20 steps once, 2 across and 2 up. An even number of steps, as with P4 1 or
// 5, lands back at y 100.
INSTANTIATE_TEST_SUITE_P(Hops, MinionHopTest,
                         ::testing::Values(HopCase{1, 40, 0}, HopCase{3, 14, -2}, HopCase{5, 8, 0},
                                           HopCase{20, 2, -2}));

TEST_F(ChildObjectTest, MinionHopIsStoppedBySideWallsButStillRisesAndFalls) {
    for (int row = 0; row < 30; ++row) {
        // Walls at x 56..63 and 80..87 leave exactly the 16 pixels 64..79 that the minion fills,
        // so a sideways step either way would enter a wall.
        SetAttr(7, row, CELL_WALL);
        SetAttr(10, row, CELL_WALL);
    }
    const int slot = SpawnChild(MONSTER_MINION, 64, 100, 0, FACING_LEFT);
    MonsterRecord& m = g_monsters[slot];
    UpdateMinion(slot);
    EXPECT_EQ(m.x, 64);
    EXPECT_EQ(m.y, 98);
}

struct DiveFacingCase {
    int heroX;
    int facing;
};

// Hero centres 20 and 252 lie left and right of the minion's 108. At 96 the centres are equal, and
// the minion turns right.
TEST_F(ChildObjectTest, MinionDivesTowardTheHeroWhenTheChanceComesUp) {
    g_monsterKinds[MONSTER_MINION].params[0] = 0;  // P3 0: every frame
    for (const DiveFacingCase c :
         {DiveFacingCase{8, FACING_LEFT}, DiveFacingCase{240, FACING_RIGHT}, DiveFacingCase{96, FACING_RIGHT}}) {
        PlaceHero(c.heroX, 100);  // hero centre 20, 252, 108 against the minion's 108
        // Each minion spawns facing away from the expected side, so the check below proves the
        // dive turned it.
        const int slot = SpawnChild(MONSTER_MINION, 100, 100, 0, OppositeFacing(c.facing));
        MonsterRecord& m = g_monsters[slot];
        // Non-zero counters are set so that their reset to 0 on entering the dive can be seen.
        m.animCounter = 3;
        m.timer = 7;
        UpdateMinion(slot);
        EXPECT_EQ(m.state, 2) << c.heroX;
        EXPECT_EQ(m.facing, c.facing) << c.heroX;
        EXPECT_EQ(m.timer, 0);
        EXPECT_EQ(m.animCounter, 0);
        EXPECT_EQ(m.x, 100);  // the dive starts next frame
        EXPECT_EQ(m.y, 100);
        FreeMonster(slot);
    }
}

TEST_F(ChildObjectTest, MinionDivesDiagonallyAndLandsSnappedToTheGrid) {
    SetWallRow(FLOOR_ROW);
    const int slot = SpawnChild(MONSTER_MINION, 100, 122, 0, FACING_RIGHT);
    MonsterRecord& m = g_monsters[slot];
    m.state = 2;
    // Each dive frame moves it 3 across and 4 down, always with frame 5 and a 16x16 attack box on
    // its own place.
    for (int i = 1; i <= 5; ++i) {
        UpdateMinion(slot);
        ASSERT_EQ(m.state, 2) << i;
        EXPECT_EQ(m.x, 100 + 3 * i);
        EXPECT_EQ(m.y, 122 + 4 * i);
        EXPECT_EQ(m.frame, 5);
        EXPECT_TRUE(SameRect(Box(m, 0), Rect{m.x, m.y, 16, 16}));
    }
    UpdateMinion(slot);  // y 142: four pixels lower would touch the floor
    EXPECT_EQ(m.state, 3);
    // From 142 it lands with y set to 144, a multiple of 8, while x keeps its unsnapped 115.
    EXPECT_EQ(m.y, 144);
    EXPECT_EQ(m.x, 115);
    EXPECT_EQ(m.frame, 5);
    // The landed step ran in the same frame.
    EXPECT_FALSE(Armed(m));
    EXPECT_EQ(m.notSolid, 0);
    // timer 1 shows that the landed state's update already ran once in the landing frame.
    EXPECT_EQ(m.timer, 1);
}

TEST_F(ChildObjectTest, DivingMinionTurnsAtASideWall) {
    for (int row = 0; row < 30; ++row) SetAttr(16, row, CELL_WALL);  // x 128..135
    // Its right edge is at 125. The 3-pixel step to 113 would end at 128, the first wall column,
    // so it turns and steps 3 left to 107 while still falling 4.
    const int slot = SpawnChild(MONSTER_MINION, 110, 40, 0, FACING_RIGHT);
    MonsterRecord& m = g_monsters[slot];
    m.state = 2;
    UpdateMinion(slot);
    EXPECT_EQ(m.facing, FACING_LEFT);
    EXPECT_EQ(m.x, 107);
    EXPECT_EQ(m.y, 44);
}

TEST_F(ChildObjectTest, LandedMinionIsSolidThenExpiresLoweringItsSummonersCount) {
    const int parent = SpawnParent();
    g_monsters[parent].childCount = 3;
    const int slot = SpawnChild(MONSTER_MINION, 100, 144, parent, FACING_LEFT);
    MonsterRecord& m = g_monsters[slot];
    m.state = 3;
    // A landed minion stays solid and harmless for 101 frames. The 102nd frame frees it.
    for (int i = 0; i < 101; ++i) {
        UpdateMinion(slot);
        ASSERT_NE(m.hp, 0) << i;
        EXPECT_EQ(m.notSolid, 0);
        EXPECT_FALSE(Armed(m));
    }
    // The summoner's count drops only when the minion expires, not while it lies landed.
    EXPECT_EQ(g_monsters[parent].childCount, 3);
    UpdateMinion(slot);
    EXPECT_EQ(m.hp, 0);
    EXPECT_EQ(g_monsters[parent].childCount, 2);
}

TEST_F(ChildObjectTest, MinionWithoutSummonerExpiresWithoutTouchingRecordZero) {
    const int slot = SpawnChild(MONSTER_MINION, 100, 144, 0, FACING_LEFT);
    g_monsters[slot].state = 3;
    // Timer 101 makes this update the expiring one.
    g_monsters[slot].timer = 101;
    UpdateMinion(slot);
    EXPECT_EQ(g_monsters[slot].hp, 0);
    // With no summoner, the count decrement is skipped rather than applied to record 0.
    EXPECT_EQ(g_monsters[0].childCount, 0);
}

TEST_F(ChildObjectTest, MinionVanishesWithItsSummonerWithoutCounting) {
    const int parent = SpawnParent();
    const int slot = SpawnChild(MONSTER_MINION, 100, 144, parent, FACING_LEFT);
    g_monsters[slot].state = 3;
    g_monsters[slot].timer = 101;  // would expire this frame
    FreeMonster(parent);
    UpdateMinion(slot);
    EXPECT_EQ(g_monsters[slot].hp, 0);
    // The parent is freed before the expiring update. The child vanishes with it and takes no
    // decrement.
    EXPECT_EQ(g_monsters[parent].childCount, 0);
}

TEST_F(ChildObjectTest, MinionFallingOutOfTheMapIsFreed) {
    const int parent = SpawnParent();
    g_monsters[parent].childCount = 1;
    const int slot = SpawnChild(MONSTER_MINION, 100, 200, parent, FACING_RIGHT);
    g_monsters[slot].state = 2;
    const int calls = RunUntilFreed(UpdateMinion, slot);
    // Ten dives of 4 pixels take y from 200 to 240. A minion lost this way still lowers its
    // summoner's count from 1 to 0.
    EXPECT_EQ(calls, 10);  // y 240 is below the 30-row map
    EXPECT_EQ(g_monsters[parent].childCount, 0);
}

TEST_F(ChildObjectTest, HiddenMinionWaitsForTheHeroInItsZone) {
    const int slot = SpawnChild(MONSTER_MINION, 100, 100, 0, FACING_LEFT);
    MonsterRecord& m = g_monsters[slot];
    // The minion does nothing while hidden is non-zero: no move, no re-arm, hidden unchanged.
    m.hidden = 5;
    m.hasHitPlayer = 1;
    for (int i = 0; i < 5; ++i) UpdateMinion(slot);
    EXPECT_EQ(m.x, 100);
    EXPECT_EQ(m.y, 100);
    EXPECT_EQ(m.hidden, 5);
    EXPECT_EQ(m.hasHitPlayer, 1);
    EXPECT_EQ(m.invulnerable, 1);
    PlaceHero(200, 100);
    // Hero centres are 12 past his corner, as in the dive test, so x 212 falls in column 26. When
    // the cell there holds the minion's hidden value 5, the minion wakes and clears hidden.
    for (int col = 25; col <= 27; ++col) SetAttr(col, 14, 5);  // under his centre row
    UpdateMinion(slot);
    EXPECT_EQ(m.hidden, 0);
    EXPECT_EQ(m.hasHitPlayer, 0);
    EXPECT_EQ(m.y, 98);
}

// ---- straight shots ------------------------------------------------------------

TEST_F(ChildObjectTest, ShotFliesP4PixelsAFrameWithItsOwnAttack) {
    for (const int facing : {FACING_LEFT, FACING_RIGHT}) {
        const int slot = SpawnChild(62, 100, 80, 0, facing);
        MonsterRecord& m = g_monsters[slot];
        // The frame changes every four steps: 0 for four, 1 for four, then 0 again.
        const int frames[] = {0, 0, 0, 0, 1, 1, 1, 1, 0};
        for (int i = 1; i <= 9; ++i) {
            UpdateStraightShot(slot);
            EXPECT_EQ(m.x, 100 + (facing == FACING_RIGHT ? 6 : -6) * i);
            EXPECT_EQ(m.frame, frames[i - 1]);
            EXPECT_TRUE(SameRect(Box(m, 0), Rect{m.x, 80, 16, 16}));
        }
        EXPECT_EQ(m.attackDamage, 7);
        EXPECT_EQ(m.impactKind, IMPACT_LIGHT);
        EXPECT_EQ(m.knockback, 40);
        EXPECT_EQ(m.vanishOnHit, 1);
        EXPECT_EQ(m.invulnerable, 1);
        EXPECT_TRUE(SameRect(m.hurtBox, Rect{}));
        FreeMonster(slot);
    }
}

TEST_F(ChildObjectTest, ShotWardTakesTheKnockbackAway) {
    g_inventory[INV_SHOT_WARD] = 1;
    // Kind 64 is used here, not 62; the ward only removes the knockback.
    const int slot = SpawnChild(64, 100, 80, 0, FACING_RIGHT);
    UpdateStraightShot(slot);
    EXPECT_EQ(g_monsters[slot].knockback, 0);
}

struct ShotWallCase {
    int kind;
    bool freed;
};
std::ostream& operator<<(std::ostream& os, const ShotWallCase& c) { return os << "kind " << c.kind; }

class ShotWallTest : public ChildObjectTest, public ::testing::WithParamInterface<ShotWallCase> {};

TEST_P(ShotWallTest, OnlyThePiercingShotCrossesWalls) {
    const ShotWallCase c = GetParam();
    for (int row = 0; row < 30; ++row) SetAttr(15, row, CELL_WALL);  // x 120..127
    const int slot = SpawnChild(c.kind, 100, 80, 0, FACING_RIGHT);
    UpdateStraightShot(slot);  // 106: its right edge 121 would be in the wall
    if (c.freed) {
        EXPECT_EQ(g_monsters[slot].hp, 0);
        // The flaming shot (63) stopped by a wall makes no pillar.
        EXPECT_EQ(CountKind(MONSTER_FLAME_PILLAR), 0);
    } else {
        EXPECT_EQ(g_monsters[slot].x, 106);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShotWallTest,
                         ::testing::Values(ShotWallCase{62, true}, ShotWallCase{63, true}, ShotWallCase{64, false}));

TEST_F(ChildObjectTest, ShotDiesOfAgeAfterOneHundredAndOneSteps) {
    // With params[1] at 1 the shot steps 1 pixel and stays on the map, so only its age ends it.
    g_monsterKinds[64].params[1] = 1;
    const int slot = SpawnChild(64, 100, 80, 0, FACING_RIGHT);
    EXPECT_EQ(RunUntilFreed(UpdateStraightShot, slot), 102);
}

struct ShotEdgeCase {
    int x;
    int facing;
    int calls;
};

TEST_F(ChildObjectTest, ShotLeavingTheMapSidewaysIsFreed) {
    g_monsterKinds[64].params[1] = 8;
    // The map is 40 cells wide: x above 39 x 8 = 312 is off the map.
    for (const ShotEdgeCase c :
         {ShotEdgeCase{4, FACING_LEFT, 2}, ShotEdgeCase{300, FACING_RIGHT, 3}, ShotEdgeCase{312, FACING_RIGHT, 2}}) {
        const int slot = SpawnChild(64, c.x, 80, 0, c.facing);
        EXPECT_EQ(RunUntilFreed(UpdateStraightShot, slot), c.calls) << c.x;
    }
}

TEST_F(ChildObjectTest, FlamingShotTurnsIntoAFlamePillarAbove) {
    g_monsterKinds[63].params[1] = 1;
    const int slot = SpawnChild(63, 100, 80, 0, FACING_RIGHT);
    int lastX = 0;
    while (g_monsters[slot].hp != 0) {
        // x before the last call, which is where the pillar appears.
        lastX = g_monsters[slot].x;
        UpdateStraightShot(slot);
    }
    ASSERT_LT(lastX, 100 + 100);  // turned before it died of age
    ASSERT_EQ(CountKind(MONSTER_FLAME_PILLAR), 1);
    int pillar = 0;
    // Slot 0 is never checked, and if several pillars existed the last one would win; the assert
    // above ensures there is only one.
    for (int s = 1; s < MAX_MONSTERS; ++s) pillar = g_monsters[s].kind == MONSTER_FLAME_PILLAR ? s : pillar;
    EXPECT_EQ(g_monsters[pillar].x, lastX);
    // The pillar starts 8 pixels above the shot (80 - 8) and faces left, whichever way the shot
    // flew.
    EXPECT_EQ(g_monsters[pillar].y, 72);
    EXPECT_EQ(g_monsters[pillar].facing, FACING_LEFT);
}

TEST_F(ChildObjectTest, FlamingShotWithNoFreeRecordStillGoes) {
    g_monsterKinds[63].params[1] = 1;
    const int slot = SpawnChild(63, 100, 80, 0, FACING_RIGHT);
    while (FindFreeMonsterSlot() != 0) ASSERT_NE(SpawnParent(8, 8), 0);
    const MonsterRecord zero = g_monsters[0];
    RunUntilFreed(UpdateStraightShot, slot);
    EXPECT_EQ(CountKind(MONSTER_FLAME_PILLAR), 0);
    // Record 0 must come through byte for byte, so a failed spawn must not write into it.
    EXPECT_EQ(std::memcmp(&zero, &g_monsters[0], sizeof zero), 0);
    // Freeing the shot leaves its own slot as the only free record.
    EXPECT_EQ(FindFreeMonsterSlot(), slot);
}

// ---- flame pillar ------------------------------------------------------------

TEST_F(ChildObjectTest, PillarFallsTwoPixelsAFrameAndLightsOnTheFloor) {
    SetWallRow(FLOOR_ROW);
    // It falls 2 pixels a call from 40, 40 calls reach 120, and the 41st call lights it without
    // moving.
    const int slot = SpawnChild(MONSTER_FLAME_PILLAR, 100, 40, 0, FACING_LEFT);
    MonsterRecord& m = g_monsters[slot];
    for (int i = 1; i <= 40; ++i) {
        UpdateFlamePillar(slot);
        ASSERT_EQ(m.state, 0) << i;
        EXPECT_EQ(m.y, 40 + 2 * i);
        // The frame toggles between 0 and 1 every four calls while falling.
        EXPECT_EQ(m.frame, ((i - 1) / 4) % 2);
        EXPECT_FALSE(Armed(m));
    }
    UpdateFlamePillar(slot);  // y 120: the cell at y + 41 is the floor
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.y, 120);
    EXPECT_EQ(m.invulnerable, 1);
    EXPECT_EQ(m.notSolid, 1);
    EXPECT_EQ(m.impactKind, IMPACT_HEAVY_PUSH);
    EXPECT_EQ(m.knockback, 20);
    EXPECT_EQ(m.attackDamage, 7);
}

TEST_F(ChildObjectTest, PillarBurnsElevenCyclesThenDiesDown) {
    SetWallRow(FLOOR_ROW);
    const int slot = SpawnChild(MONSTER_FLAME_PILLAR, 100, 120, 0, FACING_LEFT);
    MonsterRecord& m = g_monsters[slot];
    UpdateFlamePillar(slot);
    ASSERT_EQ(m.state, 1);
    int armed = 0;
    int calls = 0;
    std::vector<int> endFrames;
    while (m.hp != 0 && calls < 400) {
        // The flag is set before each call, so the check below shows the burning pillar re-arms on
        // every frame and can hit again.
        m.hasHitPlayer = 1;
        UpdateFlamePillar(slot);
        ++calls;
        if (m.hp == 0) break;
        if (m.state == 1) {
            EXPECT_EQ(m.hasHitPlayer, 0);
        }
        if (Armed(m)) {
            ++armed;
            // The burn box is a 16x32 column inset 4 across and 8 down from the pillar at 100,
            // 120.
            EXPECT_TRUE(SameRect(Box(m, 0), Rect{104, 128, 16, 32}));
        }
        if (m.state == 2) endFrames.push_back(m.frame);
    }
    EXPECT_EQ(armed, 175);
    EXPECT_EQ(calls, 182);
    // The 182nd call frees it. Before that, 175 frames were armed and the six dying frames show 6,
    // 6, 6, 7, 7, 7.
    EXPECT_EQ(endFrames, (std::vector<int>{6, 6, 6, 7, 7, 7}));
}

TEST_F(ChildObjectTest, BurningPillarFacesTheHeroAndIsHarmlessWithTheFlameWard) {
    SetWallRow(FLOOR_ROW);
    const int slot = SpawnChild(MONSTER_FLAME_PILLAR, 100, 120, 0, FACING_LEFT);
    MonsterRecord& m = g_monsters[slot];
    UpdateFlamePillar(slot);
    PlaceHero(200, 128);
    UpdateFlamePillar(slot);
    // A hero to its right turns the burning pillar right; one at x 60 turns it back left.
    EXPECT_EQ(m.facing, FACING_RIGHT);
    EXPECT_TRUE(Armed(m));
    PlaceHero(60, 128);
    g_inventory[INV_FLAME_WARD] = 1;
    // The ward disarms the pillar but does not stop it turning.
    UpdateFlamePillar(slot);
    EXPECT_EQ(m.facing, FACING_LEFT);
    EXPECT_FALSE(Armed(m));
}

TEST_F(ChildObjectTest, PillarWithNoFloorIsFreedBelowTheMap) {
    const int slot = SpawnChild(MONSTER_FLAME_PILLAR, 100, 200, 0, FACING_LEFT);
    // Twenty falls of 2 pixels take y from 200 to 240, below the 30-row map, and the 20th call
    // frees it.
    EXPECT_EQ(RunUntilFreed(UpdateFlamePillar, slot), 20);
}

}  // namespace
