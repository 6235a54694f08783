// Hoppers, ceiling droppers, ledge stabbers and teleporting casters, stepped
// frame by frame on a small map: positions, states, boxes, the children they
// spawn and the sounds they make.
#include <climits>
#include <cstring>
#include <ostream>

#include "field_test_steps.h"
#include "game/frame/frame.h"
#include "game/hero/combat.h"
#include "monsters/field/ambushers.h"

namespace {

constexpr int FLOOR_ROW = 20;  // floor top at y 160
// Map cells are 8 pixels tall, so 20 * 8 = 160. A 16-tall monster stands on this floor at FLOOR_Y
// - 16 = 144, and a 32-tall one at FLOOR_Y - 32.
constexpr int FLOOR_Y = FLOOR_ROW * 8;
// Passed as a chance parameter so that the action it gates does not fire. Tests that want the
// action on the very next update pass 0 instead.
constexpr int NEVER = INT_MAX;  // a chance of 1 in 2^31: never within a test

// Writes the kind's four parameters into params[0..3]; the tests call them P3 to P6 in that order.
// Omitted ones become 0, so SetParams(kind, 10) also clears the other three. The values go into
// the shared g_monsterKinds table, so a change reaches every record of the kind, including one
// already running. The dropper tests rely on this to change a live dropper's behaviour mid-test.
inline void SetParams(int kind, int p3, int p4 = 0, int p5 = 0, int p6 = 0) {
    MonsterKind& k = g_monsterKinds[kind];
    k.params[0] = p3;
    k.params[1] = p4;
    k.params[2] = p5;
    k.params[3] = p6;
}

// Compares field by field so that a failure names the wrong coordinate. SameRect reports only true
// or false.
inline void ExpectRect(const Rect& r, int x, int y, int w, int h) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.w, w);
    EXPECT_EQ(r.h, h);
}

// Checks only attack box 0, the one these monsters arm.
inline void ExpectAttackBox(const MonsterRecord& m, int x, int y, int w, int h) {
    EXPECT_EQ(m.attackBoxX[0], x);
    EXPECT_EQ(m.attackBoxY[0], y);
    EXPECT_EQ(m.attackBoxW[0], w);
    EXPECT_EQ(m.attackBoxH[0], h);
}

// Takes every free record with an inert object, so no child can be spawned.
inline void FillArray() {
    // Starts at slot 1. Every scan in this file skips slot 0, and the dispatch test treats a
    // spawned slot of 0 as a failure.
    for (int slot = 1; slot < MAX_MONSTERS; ++slot) {
        // A nonzero hp marks a used record. Only free records are taken, so the monster under test
        // keeps its own state.
        if (g_monsters[slot].hp != 0) continue;
        g_monsters[slot].hp = 1;
        g_monsters[slot].kind = 53;
    }
}

// Counts only live records (nonzero hp) of the kind. Tests use it to see whether an update spawned
// a child.
int CountKind(int kind) {
    int n = 0;
    for (int slot = 1; slot < MAX_MONSTERS; ++slot) n += g_monsters[slot].hp != 0 && g_monsters[slot].kind == kind;
    return n;
}

// ---- hopper ---------------------------------------------------------------------

class HopperTest : public MonsterTest {
protected:
    // Kinds 0 to 5 get the same stats. The second value passed to SetKind is what a hopper later
    // shows as attackDamage (7). With P3 and P4 set to NEVER, the hopper neither starts walks nor
    // hops on its own. P5 is 4 and P6 is 1.
    void SetUp() override {
        MonsterTest::SetUp();
        for (int kind = 0; kind <= 5; ++kind) {
            SetKind(kind, 3, 7, 5);
            SetParams(kind, NEVER, NEVER, 4, 1);
        }
        // Gives the flame pillar kind stats so that pillars spawned by kind 5 have something to
        // read.
        SetKind(MONSTER_FLAME_PILLAR, 1, 9, 6);
        // A full row of walls at row 20 forms the floor whose top is FLOOR_Y.
        SetWallRow(FLOOR_ROW);
        HeroCentredAt(300, 40);  // far away, high up
    }
    // A hopper standing on the floor, walking with the given facing.
    static int WalkingHopper(int kind, int x, int facing) {
        // y = FLOOR_Y - 16 rests the 16-tall hopper on the floor. State 1 is the walk; the tests
        // use 0 for idle and 2 for the hop.
        const int slot = Spawn(kind, x, FLOOR_Y - 16);
        g_monsters[slot].state = 1;
        g_monsters[slot].facing = facing;
        return slot;
    }
};

// Starts off the 8-pixel grid at y 101 and falls 4 pixels per update, reaching 141 after ten
// updates. On the eleventh it lands at 144 (FLOOR_Y - 16), not 145, and switches to state 0.
TEST_F(HopperTest, FallsFourPixelsAFrameThenSettlesOnTheGrid) {
    const int slot = Spawn(0, 80, 101);
    MonsterRecord& m = g_monsters[slot];
    for (int n = 1; n <= 10; ++n) {
        UpdateHopper(slot);
        ASSERT_EQ(m.y, 101 + 4 * n) << "frame " << n;
    }
    UpdateHopper(slot);  // the floor is 4 pixels below: it aligns to the row
    EXPECT_EQ(m.y, FLOOR_Y - 16);
    EXPECT_EQ(m.state, 0);
    UpdateHopper(slot);
    EXPECT_EQ(m.y, FLOOR_Y - 16);
    // Once it stands, its size is 16 by 16, but its body and hurt boxes cover only the lower half:
    // (80, 152, 16, 8).
    EXPECT_EQ(m.width, 16);
    EXPECT_EQ(m.height, 16);
    EXPECT_EQ(m.notSolid, 1);
    ExpectRect(m.bodyBox, 80, FLOOR_Y - 8, 16, 8);
    ExpectRect(m.hurtBox, 80, FLOOR_Y - 8, 16, 8);
    // Damage 7 is the value given to SetKind. Knockback 20 and the light impact come from the
    // hopper's own code.
    EXPECT_EQ(m.attackDamage, 7);
    EXPECT_EQ(m.impactKind, IMPACT_LIGHT);
    EXPECT_EQ(m.knockback, 20);
}

// With P5 = 3, each idle table entry is held for three updates. The table reads 0, 2, 0, 4 and
// then starts over. Idling never changes x.
TEST_F(HopperTest, IdlesThroughItsTableWithP5FramesAStep) {
    SetParams(0, NEVER, NEVER, 3, 1);
    const int slot = Spawn(0, 80, FLOOR_Y - 16);
    const int expected[] = {0, 0, 0, 2, 2, 2, 0, 0, 0, 4, 4, 4, 0, 0};
    for (int f : expected) {
        UpdateHopper(slot);
        EXPECT_EQ(g_monsters[slot].frame, f);
    }
    EXPECT_EQ(g_monsters[slot].x, 80);
}

// An animCounter of 7 lies past the idle table's end. One update gives frame 0 with the counter at
// 1, so the table restarts and counts this update as its first. With P5 = 1, each entry lasts one
// update.
TEST_F(HopperTest, IdleAfterAWalkRestartsItsTableInsteadOfReadingPastIt) {
    SetParams(0, NEVER, NEVER, 1, 1);
    const int slot = Spawn(0, 80, FLOOR_Y - 16);
    g_monsters[slot].animCounter = 7;  // where a walk leaves it
    UpdateHopper(slot);
    EXPECT_EQ(g_monsters[slot].frame, 0);
    EXPECT_EQ(g_monsters[slot].animCounter, 1);
}

// Under C++ truncation the step period P5 / 2 + 1 works out to 1, 0 and 0 for these values. Even
// so, each case steps its 2 pixels (P6) on the first update, so a period below one acts as one.
TEST_F(HopperTest, ParametersThatWouldDivideByZeroAreTakenAsOne) {
    for (int p5 : {0, -2, -3}) {
        SetParams(0, NEVER, NEVER, p5, 2);
        const int slot = WalkingHopper(0, 80, FACING_RIGHT);
        UpdateHopper(slot);
        EXPECT_EQ(g_monsters[slot].x, 82) << "P5 " << p5;
        // Switching to idle runs the same bad P5 through the idle table as well.
        g_monsters[slot].state = 0;
        UpdateHopper(slot);
        // Freeing the slot lets the next iteration spawn into the same record.
        FreeMonster(slot);
    }
}

struct WalkFacingCase {
    int kind;
    int scene;
    int heroCentreX;
    int heroCentreY;  // FLOOR_Y - 16 stands on the hopper's floor
    bool towardHero;  // else random
};

// Lets gtest print the case by its fields in failure messages.
std::ostream& operator<<(std::ostream& os, const WalkFacingCase& c) {
    return os << "kind " << c.kind << " scene " << c.scene << " hero (" << c.heroCentreX << "," << c.heroCentreY << ")";
}

class HopperWalkFacingTest : public HopperTest, public ::testing::WithParamInterface<WalkFacingCase> {};

// The hopper at x 160 is 16 wide, so its centre is 168. P3 = 0 starts the walk on the first
// update, and P6 = 0 keeps it from moving. Only the facing chosen at the walk's start is measured.
TEST_P(HopperWalkFacingTest, PushingHoppersTurnToAHeroOnTheirFloor) {
    const WalkFacingCase c = GetParam();
    g_sceneState = c.scene;
    SetParams(c.kind, 0, NEVER, 4, 0);  // starts walking at once, never moves
    HeroCentredAt(c.heroCentreX, c.heroCentreY);
    int facingRight = 0;
    constexpr int trials = 24;
    for (int i = 0; i < trials; ++i) {
        const int slot = Spawn(c.kind, 160, FLOOR_Y - 16);
        g_monsters[slot].facing = FacingToward(c.heroCentreX < 168);  // away from the hero
        UpdateHopper(slot);
        ASSERT_EQ(g_monsters[slot].state, 1);
        facingRight += g_monsters[slot].facing == FACING_RIGHT ? 1 : 0;
        // Freeing the record keeps the next trial in the same slot with fresh fields.
        FreeMonster(slot);
    }
    // A facing toward the hero must be the same in all 24 trials. A random one must land on each
    // side at least once.
    if (c.towardHero) {
        EXPECT_EQ(facingRight, c.heroCentreX >= 168 ? trials : 0);
    } else {
        EXPECT_GT(facingRight, 0);
        EXPECT_LT(facingRight, trials);
    }
}

// Kinds 4 and 5 turn toward the hero only in stage play and only with his centre at y 144. One
// pixel higher, the attract scene, or kinds 0 and 3 all give a random facing.
INSTANTIATE_TEST_SUITE_P(Cases, HopperWalkFacingTest,
                         ::testing::Values(WalkFacingCase{4, SCENE_STAGE_PLAY, 40, FLOOR_Y - 16, true},
                                           WalkFacingCase{4, SCENE_STAGE_PLAY, 300, FLOOR_Y - 16, true},
                                           WalkFacingCase{5, SCENE_STAGE_PLAY, 40, FLOOR_Y - 16, true},
                                           WalkFacingCase{4, SCENE_STAGE_PLAY, 40, FLOOR_Y - 17, false},
                                           WalkFacingCase{4, SCENE_ATTRACT, 40, FLOOR_Y - 16, false},
                                           WalkFacingCase{0, SCENE_STAGE_PLAY, 40, FLOOR_Y - 16, false},
                                           WalkFacingCase{3, SCENE_STAGE_PLAY, 300, FLOOR_Y - 16, false}));

// Clearing the attribute layer removes SetUp's full floor row, so only the ledge is left.
TEST_F(HopperTest, WalksP6PixelsEveryHalfP5PlusOneFramesAndStopsAtTheLedge) {
    // A ledge from x 40 to 103.
    std::memset(g_areaMap.cells[MAP_LAYER_ATTRIBUTES], 0, sizeof g_areaMap.cells[MAP_LAYER_ATTRIBUTES]);
    // Columns 5 to 12, at 8 pixels each, cover x 40 to 103.
    for (int col = 5; col <= 12; ++col) SetAttr(col, FLOOR_ROW, CELL_WALL);
    SetParams(0, NEVER, NEVER, 4, 2);  // a step every 3 frames
    const int slot = WalkingHopper(0, 80, FACING_RIGHT);
    MonsterRecord& m = g_monsters[slot];
    // Steps of P6 = 2 come on updates 0, 3 and 6. The walk picture advances every second update,
    // so the two counts drift apart.
    const int expectedX[] = {82, 82, 82, 84, 84, 84, 86};
    const int expectedFrame[] = {1, 1, 2, 2, 3, 3, 4};
    for (int i = 0; i < 7; ++i) {
        UpdateHopper(slot);
        EXPECT_EQ(m.x, expectedX[i]) << "frame " << i;
        EXPECT_EQ(m.frame, expectedFrame[i]) << "frame " << i;
    }
    // At x 94 the centre is 102, still over the last wall column. The next step would put the
    // centre at 104, past x 103. It stays in state 1 facing right and does not turn back.
    for (int i = 7; i < 50; ++i) UpdateHopper(slot);
    EXPECT_EQ(m.x, 94);  // its centre stays over the ledge
    EXPECT_EQ(m.facing, FACING_RIGHT);
    EXPECT_EQ(m.state, 1);
    // The walk ends by counting updates, not at the ledge. Its end leaves state 0 with the timer
    // at 0.
    UpdateHopper(slot);  // the 51st frame ends the walk
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.timer, 0);
    EXPECT_EQ(m.y, FLOOR_Y - 16);
}

TEST_F(HopperTest, HopRisesAndFallsTwentyTwoPixelsAndCarriesItForward) {
    // The temp directory gets a silent SE_HOP clip so that LoadSounds gives it a handle. Clearing
    // the log makes entry 0 the hop's start.
    TempWorkDir dir;
    WriteSilentEffect(SE_HOP, 5);
    LoadSounds();
    HeadlessClearSoundLog();
    SetParams(0, NEVER, 0, 4, 1);  // hops at once when near; hop speed 2
    HeroCentredAt(120, 40);        // 32 pixels right of its centre, far above
    // Facing left, away from the hero, so the first update must turn it.
    const int slot = WalkingHopper(0, 80, FACING_LEFT);
    MonsterRecord& m = g_monsters[slot];
    // Set beforehand to show that starting the hop clears it, so the new hop can hit again.
    m.hasHitPlayer = 1;
    UpdateHopper(slot);
    EXPECT_EQ(m.state, 2);
    EXPECT_EQ(m.facing, FACING_RIGHT);
    EXPECT_EQ(m.hasHitPlayer, 0);
    // The first update only starts the hop; x is still 80.
    EXPECT_EQ(m.x, 80);
    ASSERT_EQ(HeadlessSoundStartCount(), 1);
    EXPECT_EQ(HeadlessGetSoundStart(0)->clip, g_seHandles[SE_HOP]);

    int topY = m.y;
    // Timers 0 to 6 crouch in place with frame 5. Timers 7 to 28 fly, alternating frames 6 and 7
    // every two updates and moving 2 pixels a frame: 22 * 2 = 44, so x ends at 124. From timer 29
    // on, the landing frame 8 shows.
    for (int t = 0; t <= 34; ++t) {
        UpdateHopper(slot);
        ASSERT_EQ(m.state, 2) << "timer " << t;
        EXPECT_EQ(m.notSolid, 1);
        // During the hop, body and hurt boxes grow to the full 16 by 16. The bite is the 8-by-8
        // corner at (x, y).
        ExpectAttackBox(m, m.x, m.y, 8, 8);
        ExpectRect(m.bodyBox, m.x, m.y, 16, 16);
        ExpectRect(m.hurtBox, m.x, m.y, 16, 16);
        if (t <= 6) {
            EXPECT_EQ(m.frame, 5);
            EXPECT_EQ(m.x, 80);
        }
        if (t >= 7 && t <= 28) {
            EXPECT_EQ(m.frame, ((t - 7) / 2) % 2 == 0 ? 6 : 7) << "timer " << t;
        }
        if (t >= 29) {
            EXPECT_EQ(m.frame, 8);
        }
        // At timer 17 the top is 22 pixels above its standing y of 144. At timer 34 it is back at
        // 144.
        if (t == 17) topY = m.y;
    }
    EXPECT_EQ(topY, FLOOR_Y - 16 - 22);
    EXPECT_EQ(m.x, 80 + 2 * 22);
    EXPECT_EQ(m.y, FLOOR_Y - 16);
    // The update that ends the hop counts as the first idle frame, so the timer reads 1. The bite
    // is disarmed and the body returns to the lower half.
    UpdateHopper(slot);  // timer 35 ends the hop
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.timer, 1);
    EXPECT_FALSE(AttackArmed(m));
    ExpectRect(m.bodyBox, m.x, m.y + 8, 16, 8);
    // Still one sound: the hop effect plays only when the hop starts.
    EXPECT_EQ(HeadlessSoundStartCount(), 1);
}

struct HopReachCase {
    int gap;  // hero centre x minus the hopper's centre x
    bool hops;
};

class HopperReachTest : public HopperTest, public ::testing::WithParamInterface<HopReachCase> {};

// The hopper at x 80 has its centre at 88, so the hero stands gap pixels from that centre. A gap
// of 79 on either side hops and 80 does not, whatever the height.
TEST_P(HopperReachTest, HopsOnlyAtAHeroStrictlyWithinEightyPixelsWhateverTheHeight) {
    const HopReachCase c = GetParam();
    SetParams(0, NEVER, 0, 4, 1);
    HeroCentredAt(88 + c.gap, 20);  // far above the hopper
    const int slot = WalkingHopper(0, 80, FACING_RIGHT);
    UpdateHopper(slot);
    EXPECT_EQ(g_monsters[slot].state, c.hops ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, HopperReachTest,
                         ::testing::Values(HopReachCase{0, true}, HopReachCase{79, true}, HopReachCase{80, false},
                                           HopReachCase{-79, true}, HopReachCase{-80, false},
                                           HopReachCase{200, false}));

class HopperHopFacingTest : public HopperTest, public ::testing::WithParamInterface<int> {};

// The bite is its top-left corner whichever way it hops: it is not mirrored.
TEST_P(HopperHopFacingTest, TheHopBitesFromItsTopLeftCornerEitherWay) {
    // The hero is placed 32 pixels from the centre on the side of the expected facing. The hopper
    // starts facing the other way, so the hop must turn it.
    const int facing = GetParam();
    SetParams(0, NEVER, 0, 4, 1);                          // hops at once; hop speed 2
    HeroCentredAt(facing == FACING_RIGHT ? 120 : 56, 40);  // 32 pixels ahead of its centre, far above
    const int slot = WalkingHopper(0, 80, OppositeFacing(facing));
    MonsterRecord& m = g_monsters[slot];
    UpdateHopper(slot);
    ASSERT_EQ(m.state, 2);
    ASSERT_EQ(m.facing, facing);
    // Eleven updates run timers 0 to 10. Only 7 to 10 are flight frames, so x moves 4 * 2 = 8
    // pixels, with the sign of the facing.
    for (int t = 0; t <= 10; ++t) UpdateHopper(slot);  // four frames of flight: timers 7 to 10
    EXPECT_EQ(m.x, 80 + FacingSign(facing) * 8);
    EXPECT_TRUE(SameRect(AttackBox(m, 0), Rect{m.x, m.y, 8, 8}));
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{m.x, m.y, 16, 16}));
    EXPECT_TRUE(SameRect(m.hurtBox, m.bodyBox));
}

INSTANTIATE_TEST_SUITE_P(Facings, HopperHopFacingTest, ::testing::Values(FACING_LEFT, FACING_RIGHT));

// The hero's centre at 130 is 42 pixels right of the hopper's centre, inside hop reach. After
// timers 0 to 28, x is 124, so the hopper spans 124 to 139, past the ledge end at 103.
TEST_F(HopperTest, HopOffALedgeEndsOnLandingAndFalls) {
    std::memset(g_areaMap.cells[MAP_LAYER_ATTRIBUTES], 0, sizeof g_areaMap.cells[MAP_LAYER_ATTRIBUTES]);
    for (int col = 5; col <= 12; ++col) SetAttr(col, FLOOR_ROW, CELL_WALL);
    SetParams(0, NEVER, 0, 4, 1);
    HeroCentredAt(130, 20);
    const int slot = WalkingHopper(0, 80, FACING_RIGHT);
    MonsterRecord& m = g_monsters[slot];
    UpdateHopper(slot);  // hop starts
    for (int t = 0; t <= 28; ++t) UpdateHopper(slot);
    EXPECT_EQ(m.state, 2);
    EXPECT_EQ(m.x, 124);
    // With nothing below at timer 29, the hop ends early in state 0 with timer 1. Frame 8 and y
    // 144 are kept, and the next update falls 4 pixels as in the first test.
    UpdateHopper(slot);  // timer 29: nothing under its feet
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.timer, 1);
    EXPECT_EQ(m.frame, 8);
    EXPECT_EQ(m.y, FLOOR_Y - 16);
    UpdateHopper(slot);
    EXPECT_EQ(m.y, FLOOR_Y - 12);
}

TEST_F(HopperTest, AWallStopsTheHopSidewaysButNotItsArc) {
    // Column 14, rows 10 to 19, makes a wall starting at x 112. The hero's centre at 100 is 12
    // pixels right of the hopper's centre, so it hops right.
    for (int row = 10; row < FLOOR_ROW; ++row) SetAttr(14, row, CELL_WALL);  // x 112
    SetParams(0, NEVER, 0, 4, 1);
    HeroCentredAt(100, 20);
    const int slot = WalkingHopper(0, 80, FACING_RIGHT);
    MonsterRecord& m = g_monsters[slot];
    // One start update plus timers 0 to 34. The hop stops at x 96, where its right edge meets the
    // wall at 112, but still comes back down to y 144. Timer 35 has not run yet, so the state is
    // still 2.
    for (int n = 0; n < 1 + 35; ++n) UpdateHopper(slot);
    EXPECT_EQ(m.x, 96);
    EXPECT_EQ(m.y, FLOOR_Y - 16);
    EXPECT_EQ(m.state, 2);
}

struct PillarCase {
    int facing;
    int pillarX;
};

class FlameHopperTest : public HopperTest, public ::testing::WithParamInterface<PillarCase> {};

TEST_P(FlameHopperTest, DropsAFlamePillarAheadWhileWalking) {
    const PillarCase c = GetParam();
    SetParams(5, NEVER, 0, 4, 0);  // a pillar every walk frame; the hero is far
    const int slot = WalkingHopper(5, 80, c.facing);
    UpdateHopper(slot);
    // The array holds only the hopper, so its child takes the next free slot.
    const int pillar = slot + 1;
    ASSERT_NE(g_monsters[pillar].hp, 0);
    EXPECT_EQ(g_monsters[pillar].kind, MONSTER_FLAME_PILLAR);
    // Facing right, the pillar starts at the hopper's right edge (80 + 16). Facing left, it starts
    // 24 pixels left of x (80 - 24). Either way it sits 24 pixels above the hopper's top, faces
    // left and has no parent.
    EXPECT_EQ(g_monsters[pillar].x, c.pillarX);
    EXPECT_EQ(g_monsters[pillar].y, FLOOR_Y - 16 - 24);
    EXPECT_EQ(g_monsters[pillar].facing, FACING_LEFT);
    EXPECT_EQ(g_monsters[pillar].parent, 0);
    // Kind 5 pushes on contact, while kind 0 gives a light impact.
    EXPECT_EQ(g_monsters[slot].impactKind, IMPACT_PUSH);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlameHopperTest,
                         ::testing::Values(PillarCase{FACING_RIGHT, 96}, PillarCase{FACING_LEFT, 56}));

TEST_F(HopperTest, PlainHoppersNeverDropPillarsAndAFullArrayGetsNone) {
    SetParams(0, NEVER, 0, 4, 0);
    // A plain hopper with the same parameters drops nothing in 20 walk frames.
    const int plain = WalkingHopper(0, 40, FACING_RIGHT);
    for (int i = 0; i < 20; ++i) UpdateHopper(plain);
    EXPECT_EQ(CountKind(MONSTER_FLAME_PILLAR), 0);

    SetParams(5, NEVER, 0, 4, 0);
    const int flame = WalkingHopper(5, 80, FACING_RIGHT);
    FillArray();
    MonsterRecord before[MAX_MONSTERS];
    // The snapshot covers every record, including the idle plain hopper. After the update, every
    // slot but the flame hopper's must be unchanged byte for byte, so a failed spawn leaves no
    // half-written child.
    std::memcpy(before, g_monsters, sizeof before);
    UpdateHopper(flame);
    for (int slot = 1; slot < MAX_MONSTERS; ++slot) {
        if (slot == flame) continue;
        EXPECT_EQ(std::memcmp(&before[slot], &g_monsters[slot], sizeof before[slot]), 0) << "slot " << slot;
    }
}

// hidden = 5 is the zone it waits for. While waiting it neither falls nor clears hidden, but its
// hurt box is already written at the lower half: (80, 108, 16, 8).
TEST_F(HopperTest, WaitsHiddenAndInertUntilTheHeroEntersItsZone) {
    const int slot = Spawn(0, 80, 100);  // in mid-air
    MonsterRecord& m = g_monsters[slot];
    m.hidden = 5;
    HeroCentredAt(200, 100);
    for (int i = 0; i < 5; ++i) UpdateHopper(slot);
    EXPECT_EQ(m.y, 100);
    EXPECT_EQ(m.hidden, 5);
    ExpectRect(m.hurtBox, 80, 108, 16, 8);                          // the sword can already strike it
    // Writing attribute 5 into row 100 / 8 = 12, columns 20 to 30 (x 160 to 247), puts the hero's
    // centre cell in zone 5.
    for (int col = 20; col <= 30; ++col) SetAttr(col, 100 / 8, 5);  // the hero's centre row
    HeroCentredAt(200, 100);
    UpdateHopper(slot);
    // The update that sees the hero in its zone clears hidden and falls its first 4 pixels at
    // once.
    EXPECT_EQ(m.hidden, 0);
    EXPECT_EQ(m.y, 104);
}

// ---- ceiling dropper ------------------------------------------------------------

constexpr int CEILING_ROW = 5;  // ceiling bottom at y 48
// Row 5 spans y 40 to 47, so y 48 puts the dropper's top against the ceiling.
constexpr int HANG_Y = 48;

class DropperTest : public MonsterTest {
protected:
    // Droppers report damage 6 from the second value given to SetKind. The dropper at x 80 is 16
    // wide with its centre at 88, so the hero at 88 stands right under it.
    void SetUp() override {
        MonsterTest::SetUp();
        for (int kind = 6; kind <= 8; ++kind) {
            SetKind(kind, 2, 6, 5);
            SetParams(kind, 0, 0, 10);  // drops at once, no drift, reach 10
        }
        SetWallRow(CEILING_ROW);
        SetWallRow(FLOOR_ROW);
        HeroCentredAt(88, FLOOR_Y - 16);  // right below, on the floor
    }
};

struct ReachCase {
    int heroCentreX;
    bool drops;
};

class DropperReachTest : public DropperTest, public ::testing::WithParamInterface<ReachCase> {};

// With reach 10 and the centre at 88, hero centres from 71 to 105 set off the drop, which is 17
// pixels either side. 70 and 106 do not. A drop moves y down 1 on that same update.
TEST_P(DropperReachTest, DropsOnlyOnAHeroStrictlyWithinItsReach) {
    const ReachCase c = GetParam();
    HeroCentredAt(c.heroCentreX, FLOOR_Y - 16);
    const int slot = Spawn(6, 80, HANG_Y);
    MonsterRecord& m = g_monsters[slot];
    UpdateCeilingDropper(slot);
    EXPECT_EQ(m.state, c.drops ? 1 : 0);
    EXPECT_EQ(m.y, c.drops ? HANG_Y + 1 : HANG_Y);
    // While hanging, the body is 16 by 16 and the hurt box is an 8-by-8 square 4 pixels in.
    // Nothing is armed.
    if (!c.drops) {
        ExpectRect(m.bodyBox, 80, HANG_Y, 16, 16);
        ExpectRect(m.hurtBox, 84, HANG_Y, 8, 8);
        EXPECT_FALSE(AttackArmed(m));
        EXPECT_EQ(m.frame, 0);
    } else {
        // At the start of the drop it faces the hero; a hero exactly at its centre counts as
        // right.
        EXPECT_EQ(m.facing, FacingToward(c.heroCentreX >= 88));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DropperReachTest,
                         ::testing::Values(ReachCase{70, false}, ReachCase{71, true}, ReachCase{105, true},
                                           ReachCase{106, false}));

TEST_F(DropperTest, DropsToTheHerosLevelThenClimbsBackToTheCeiling) {
    const int slot = Spawn(7, 80, HANG_Y);
    MonsterRecord& m = g_monsters[slot];
    m.hasHitPlayer = 1;
    // The first drop frame clears hasHitPlayer and arms a 16-by-16 attack box that matches the
    // body and hurt boxes. Knockback 15 and the light impact come from the dropper's code.
    UpdateCeilingDropper(slot);
    EXPECT_EQ(m.hasHitPlayer, 0);
    EXPECT_EQ(m.frame, 1);
    EXPECT_EQ(m.attackDamage, 6);
    EXPECT_EQ(m.impactKind, IMPACT_LIGHT);
    EXPECT_EQ(m.knockback, 15);
    ExpectAttackBox(m, 80, HANG_Y + 1, 16, 16);
    ExpectRect(m.bodyBox, 80, HANG_Y + 1, 16, 16);
    ExpectRect(m.hurtBox, 80, HANG_Y + 1, 16, 16);
    // The hero's centre y is 144: it turns once its top passes 128.
    int lowest = m.y;
    int frames = 1;
    // The 500-frame cap stops the loop if the state never changes.
    while (m.state == 1 && frames < 500) {
        UpdateCeilingDropper(slot);
        ++frames;
        lowest = m.y > lowest ? m.y : lowest;
    }
    // It sinks to 129, one pixel past 128, and the frame that turns it to state 2 already climbs
    // back to 128. It climbs with frame 2 and no attack box.
    EXPECT_EQ(lowest, 129);
    EXPECT_EQ(m.state, 2);
    EXPECT_EQ(m.y, 128);
    EXPECT_EQ(m.frame, 2);
    EXPECT_FALSE(AttackArmed(m));
    // The change reaches this live record through the shared kind table, so on reaching the
    // ceiling it stays there instead of dropping again.
    SetParams(7, NEVER, 0, 10);  // stays up once back
    while (m.state == 2 && frames < 500) {
        UpdateCeilingDropper(slot);
        ++frames;
    }
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.y, HANG_Y);
    EXPECT_EQ(m.frame, 0);
    // P4 = 0 gives no sideways drift, so x is still 80.
    EXPECT_EQ(m.x, 80);
}

TEST_F(DropperTest, SinksOnePixelIntoTheFloorThenClimbsAndAlignsToTheCeiling) {
    // Only a ceiling and a floor at row 12 (y 96) remain. That floor lies above the hero's level,
    // so it stops the drop first.
    std::memset(g_areaMap.cells[MAP_LAYER_ATTRIBUTES], 0, sizeof g_areaMap.cells[MAP_LAYER_ATTRIBUTES]);
    SetWallRow(CEILING_ROW);
    SetWallRow(12);  // a floor at y 96, above the hero
    HeroCentredAt(88, FLOOR_Y - 16);
    const int slot = Spawn(6, 80, HANG_Y + 3);  // hung off the cell grid
    MonsterRecord& m = g_monsters[slot];
    int frames = 0;
    while (m.state != 2 && frames < 200) {
        UpdateCeilingDropper(slot);
        ++frames;
    }
    // Its bottom reaches 97, one pixel into the floor at 96, before it turns. Then it climbs 1
    // pixel per update.
    EXPECT_EQ(m.y, 81);  // one pixel into the floor
    UpdateCeilingDropper(slot);
    EXPECT_EQ(m.y, 80);
    SetParams(6, NEVER, 0, 10);
    while (m.state == 2 && frames < 400) {
        UpdateCeilingDropper(slot);
        ++frames;
    }
    EXPECT_EQ(m.state, 0);
    // Although it started at 51, off the grid, it comes back to rest at 48 against the ceiling.
    EXPECT_EQ(m.y, HANG_Y);
}

TEST_F(DropperTest, BouncesOffAWallSidewaysAndKeepsDropping) {
    // Column 14, rows 6 to 19, makes a wall starting at x 112.
    for (int row = CEILING_ROW + 1; row < FLOOR_ROW; ++row) SetAttr(14, row, CELL_WALL);  // x 112
    SetParams(6, 0, 2, 10);
    HeroCentredAt(100, FLOOR_Y - 16);
    // P4 = 2 drifts it 2 pixels per update. At x 92 its centre is 100, equal to the hero's, so it
    // faces right.
    const int slot = Spawn(6, 92, HANG_Y);
    MonsterRecord& m = g_monsters[slot];
    // It moves to 94 and then 96, where its right edge reaches 112. Next it turns and moves back,
    // to 94 and then 92, while y keeps rising by 1 per update through the turn.
    const int expectedX[] = {94, 96, 94, 92};
    const int expectedFacing[] = {FACING_RIGHT, FACING_RIGHT, FACING_LEFT, FACING_LEFT};
    for (int i = 0; i < 4; ++i) {
        UpdateCeilingDropper(slot);
        EXPECT_EQ(m.x, expectedX[i]) << "frame " << i;
        EXPECT_EQ(m.facing, expectedFacing[i]) << "frame " << i;
        EXPECT_EQ(m.y, HANG_Y + 1 + i);
        EXPECT_EQ(m.state, 1);
    }
}

class DropperFacingTest : public DropperTest, public ::testing::WithParamInterface<int> {};

TEST_P(DropperFacingTest, ItsBoxesStandTheSameWhicheverWayItFaces) {
    const int facing = GetParam();
    // P3 = NEVER keeps it hanging, so the drop is started by hand through state 1.
    SetParams(6, NEVER, 0, 10);  // it hangs on, and drops straight
    const int slot = Spawn(6, 80, HANG_Y);
    MonsterRecord& m = g_monsters[slot];
    m.facing = facing;
    UpdateCeilingDropper(slot);
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{80, HANG_Y, 16, 16}));
    EXPECT_TRUE(SameRect(m.hurtBox, Rect{84, HANG_Y, 8, 8}));
    m.state = 1;
    UpdateCeilingDropper(slot);
    ASSERT_EQ(m.facing, facing);
    // Neither the hanging boxes nor the dropping boxes are mirrored for a left facing.
    EXPECT_TRUE(SameRect(AttackBox(m, 0), Rect{80, HANG_Y + 1, 16, 16}));
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{80, HANG_Y + 1, 16, 16}));
    EXPECT_TRUE(SameRect(m.hurtBox, m.bodyBox));
}

INSTANTIATE_TEST_SUITE_P(Facings, DropperFacingTest, ::testing::Values(FACING_LEFT, FACING_RIGHT));

// ---- ledge stabber --------------------------------------------------------------

constexpr int STABBER_Y = FLOOR_Y - 32;

class StabberTest : public MonsterTest {
protected:
    // Stabbers report damage 8. P4 = 4 is the stab period checked below.
    void SetUp() override {
        MonsterTest::SetUp();
        for (int kind = 9; kind <= 12; ++kind) {
            SetKind(kind, 4, 8, 5);
            SetParams(kind, 1, 4);
        }
        SetWallRow(FLOOR_ROW);
        HeroCentredAt(300, STABBER_Y + 16);  // on its floor, well outside its watch
    }
    // STABBER_Y puts the 32-tall stabber on the floor.
    static int Stabber(int x, int facing) {
        const int slot = Spawn(9, x, STABBER_Y);
        g_monsters[slot].facing = facing;
        return slot;
    }
};

struct RangeCase {
    int dx;  // hero centre minus the stabber's x and y
    int dy;
    bool acts;
};

class StabberRangeTest : public StabberTest, public ::testing::WithParamInterface<RangeCase> {};

// Frame 1 and drawOffsetX 7 are planted so a skipped update shows. It acts while the hero's centre
// is within 320 pixels sideways and 120 up or down of its position. Whether it acted is read from
// whether x moved.
TEST_P(StabberRangeTest, StandsFrozenWhenTheHeroIsFarAway) {
    const RangeCase c = GetParam();
    const int slot = Stabber(100, FACING_RIGHT);
    MonsterRecord& m = g_monsters[slot];
    m.frame = 1;
    m.drawOffsetX = 7;
    HeroCentredAt(100 + c.dx, STABBER_Y + c.dy);
    UpdateLedgeStabber(slot);
    EXPECT_EQ(m.x != 100, c.acts);
    EXPECT_EQ(m.drawOffsetX, c.acts ? 0 : 7);
    // The body box, 12 wide and 6 pixels in from x, is written even when it does nothing else.
    ExpectRect(m.bodyBox, m.x + 6, STABBER_Y, 12, 32);  // its body is there either way
}

INSTANTIATE_TEST_SUITE_P(Cases, StabberRangeTest,
                         ::testing::Values(RangeCase{320, 0, true}, RangeCase{321, 0, false}, RangeCase{-320, 0, true},
                                           RangeCase{-321, 0, false}, RangeCase{200, 120, true},
                                           RangeCase{200, 121, false}, RangeCase{200, -120, true},
                                           RangeCase{200, -121, false}));

TEST_F(StabberTest, PatrolsAndTurnsAtTheLedgeThenIgnoresTheHeroForTwentyFrames) {
    std::memset(g_areaMap.cells[MAP_LAYER_ATTRIBUTES], 0, sizeof g_areaMap.cells[MAP_LAYER_ATTRIBUTES]);
    // Columns 5 to 14 cover x 40 to 119.
    for (int col = 5; col <= 14; ++col) SetAttr(col, FLOOR_ROW, CELL_WALL);  // x 40..119
    const int slot = Stabber(90, FACING_RIGHT);
    MonsterRecord& m = g_monsters[slot];
    // It walks 1 pixel per update. The walk picture changes after the fourth step.
    const int expectedFrame[] = {0, 0, 0, 0, 1, 1};
    for (int i = 0; i < 6; ++i) {
        UpdateLedgeStabber(slot);
        EXPECT_EQ(m.x, 91 + i);
        EXPECT_EQ(m.frame, expectedFrame[i]);
    }
    UpdateLedgeStabber(slot);  // 97 would put its right foot past x 119
    // Turning at the ledge moves it back a pixel and starts a 19-frame pause, during which it does
    // not look for the hero.
    EXPECT_EQ(m.x, 95);
    EXPECT_EQ(m.facing, FACING_LEFT);
    EXPECT_EQ(m.timer, 19);
    // The hero now stands behind it within its watch: it keeps walking away
    // until the pause is over.
    HeroCentredAt(150, STABBER_Y + 16);
    // Each of the 19 pauses keeps facing left. Only after the timer reaches 0 does the next update
    // turn it toward the hero.
    for (int i = 0; i < 19; ++i) {
        UpdateLedgeStabber(slot);
        ASSERT_EQ(m.facing, FACING_LEFT) << "frame " << i;
    }
    EXPECT_EQ(m.timer, 0);
    UpdateLedgeStabber(slot);
    EXPECT_EQ(m.facing, FACING_RIGHT);
}

TEST_F(StabberTest, TurnsAtAWallWithoutPausing) {
    // Column 16, rows 16 to 19, makes a wall starting at x 128.
    for (int row = 16; row < FLOOR_ROW; ++row) SetAttr(16, row, CELL_WALL);  // x 128
    const int slot = Stabber(100, FACING_RIGHT);
    MonsterRecord& m = g_monsters[slot];
    for (int i = 0; i < 4; ++i) UpdateLedgeStabber(slot);
    // At x 104 its 24-wide sprite reaches 128. The next update steps back to 103 and turns, and
    // unlike the ledge turn it starts no pause.
    EXPECT_EQ(m.x, 104);
    UpdateLedgeStabber(slot);
    EXPECT_EQ(m.x, 103);
    EXPECT_EQ(m.facing, FACING_LEFT);
    EXPECT_EQ(m.timer, 0);
}

struct WatchCase {
    int heroCentreX;
    int heroCentreY;
    int facing;  // expected, from facing 0
};

class StabberWatchTest : public StabberTest, public ::testing::WithParamInterface<WatchCase> {};

// From x 100, it turns right for a hero whose centre x is between 141 and 259 and whose centre y
// is between STABBER_Y - 15 and STABBER_Y + 47.
TEST_P(StabberWatchTest, FacesAHeroInItsBandAndNear) {
    const WatchCase c = GetParam();
    const int slot = Stabber(100, FACING_LEFT);
    HeroCentredAt(c.heroCentreX, c.heroCentreY);
    UpdateLedgeStabber(slot);
    EXPECT_EQ(g_monsters[slot].facing, c.facing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StabberWatchTest,
    ::testing::Values(WatchCase{141, STABBER_Y + 10, FACING_RIGHT}, WatchCase{140, STABBER_Y + 10, FACING_LEFT},
                      WatchCase{259, STABBER_Y + 10, FACING_RIGHT}, WatchCase{260, STABBER_Y + 10, FACING_LEFT},
                      WatchCase{200, STABBER_Y - 15, FACING_RIGHT}, WatchCase{200, STABBER_Y - 16, FACING_LEFT},
                      WatchCase{200, STABBER_Y + 47, FACING_RIGHT}, WatchCase{200, STABBER_Y + 48, FACING_LEFT}));

TEST_F(StabberTest, StabsLowOnceEveryP4FramesAtAHeroInFront) {
    const int slot = Stabber(80, FACING_LEFT);
    MonsterRecord& m = g_monsters[slot];
    HeroCentredAt(82, STABBER_Y + 16);
    // It stabs on updates 0, 4 and 8, every P4 frames. The picture cycles 3, 2, 2, 3. hasHitPlayer
    // is set before each update and cleared on every one, not just stab frames.
    const bool stabs[] = {true, false, false, false, true, false, false, false, true};
    const int frames[] = {3, 2, 2, 3, 3, 2, 2, 3, 3};
    for (int i = 0; i < 9; ++i) {
        m.hasHitPlayer = 1;
        UpdateLedgeStabber(slot);
        // It does not step while the hero is in front, and its picture is drawn 10 pixels to the
        // left.
        EXPECT_EQ(m.x, 80);
        EXPECT_EQ(m.drawOffsetX, -10);
        EXPECT_EQ(m.hasHitPlayer, 0);
        EXPECT_EQ(m.frame, frames[i]) << "frame " << i;
        EXPECT_EQ(AttackArmed(m), stabs[i]) << "frame " << i;
        if (stabs[i]) {
            // The stab is an 8-by-8 box 24 pixels down. Facing left it sits at x itself; facing
            // right it sits at x + 16.
            ExpectAttackBox(m, 80, STABBER_Y + 24, 8, 8);
            EXPECT_EQ(m.impactKind, IMPACT_PIN);
            EXPECT_EQ(m.knockback, 1);
            EXPECT_EQ(m.attackDamage, 8);
        }
    }
}

struct FrontCase {
    int facing;
    int heroOffsetX;  // hero centre x minus the stabber's x
    int heroOffsetY;  // hero centre y minus the stabber's y
    int scene;
    bool stabs;
};

std::ostream& operator<<(std::ostream& os, const FrontCase& c) {
    return os << "facing " << c.facing << " at (" << c.heroOffsetX << "," << c.heroOffsetY << ") scene " << c.scene;
}

class StabberFrontTest : public StabberTest, public ::testing::WithParamInterface<FrontCase> {};

// Facing left, it stabs at hero offsets -3 to 7. Facing right, it stabs at 17 to 27. The vertical
// offset must be exactly 16. The attract scene never stabs. drawOffsetX is ±10 only on a stab
// frame and 0 otherwise.
TEST_P(StabberFrontTest, StabsOnlyAHeroStandingRightInFrontOnItsFloor) {
    const FrontCase c = GetParam();
    g_sceneState = c.scene;
    const int slot = Stabber(80, c.facing);
    MonsterRecord& m = g_monsters[slot];
    HeroCentredAt(80 + c.heroOffsetX, STABBER_Y + c.heroOffsetY);
    UpdateLedgeStabber(slot);
    EXPECT_EQ(AttackArmed(m), c.stabs);
    EXPECT_EQ(m.drawOffsetX, c.stabs ? (c.facing == FACING_RIGHT ? 10 : -10) : 0);
    if (c.stabs) ExpectAttackBox(m, c.facing == FACING_RIGHT ? 96 : 80, STABBER_Y + 24, 8, 8);
}

INSTANTIATE_TEST_SUITE_P(Cases, StabberFrontTest,
                         ::testing::Values(FrontCase{FACING_LEFT, -4, 16, SCENE_STAGE_PLAY, false},
                                           FrontCase{FACING_LEFT, -3, 16, SCENE_STAGE_PLAY, true},
                                           FrontCase{FACING_LEFT, 7, 16, SCENE_STAGE_PLAY, true},
                                           FrontCase{FACING_LEFT, 8, 16, SCENE_STAGE_PLAY, false},
                                           FrontCase{FACING_RIGHT, 16, 16, SCENE_STAGE_PLAY, false},
                                           FrontCase{FACING_RIGHT, 17, 16, SCENE_STAGE_PLAY, true},
                                           FrontCase{FACING_RIGHT, 27, 16, SCENE_STAGE_PLAY, true},
                                           FrontCase{FACING_RIGHT, 28, 16, SCENE_STAGE_PLAY, false},
                                           FrontCase{FACING_RIGHT, 20, 15, SCENE_STAGE_PLAY, false},
                                           FrontCase{FACING_RIGHT, 20, 17, SCENE_STAGE_PLAY, false},
                                           FrontCase{FACING_LEFT, 0, 16, SCENE_ATTRACT, false}));

class StabberFacingTest : public StabberTest, public ::testing::WithParamInterface<int> {};

TEST_P(StabberFacingTest, ItsBodyStaysInTheMiddleOfItsSpriteWhicheverWayItWalks) {
    const int facing = GetParam();
    const int slot = Stabber(100, facing);
    MonsterRecord& m = g_monsters[slot];
    // A stale offset of 7 shows that a walk frame resets both draw offsets to 0.
    m.drawOffsetX = 7;
    UpdateLedgeStabber(slot);
    // It steps 1 pixel in the facing's direction. Its boxes stay 6 pixels in from x for both
    // facings.
    EXPECT_EQ(m.x, 100 + FacingSign(facing));
    ExpectRect(m.bodyBox, m.x + 6, STABBER_Y, 12, 32);
    ExpectRect(m.hurtBox, m.x + 6, STABBER_Y, 12, 32);
    EXPECT_EQ(m.drawOffsetX, 0);
    EXPECT_EQ(m.drawOffsetY, 0);
}

INSTANTIATE_TEST_SUITE_P(Facings, StabberFacingTest, ::testing::Values(FACING_LEFT, FACING_RIGHT));

TEST_F(StabberTest, AHiddenStabberIsAlreadySolid) {
    const int slot = Stabber(100, FACING_RIGHT);
    MonsterRecord& m = g_monsters[slot];
    // Waiting in zone 6, it stays put and hidden, yet it is already solid, sized 24 by 32, with
    // its body box written.
    m.hidden = 6;
    HeroCentredAt(140, STABBER_Y + 16);
    UpdateLedgeStabber(slot);
    EXPECT_EQ(m.x, 100);
    EXPECT_EQ(m.hidden, 6);
    EXPECT_EQ(m.notSolid, 0);
    ExpectRect(m.bodyBox, 106, STABBER_Y, 12, 32);
    EXPECT_EQ(m.width, 24);
    EXPECT_EQ(m.height, 32);
}

// ---- teleporting caster ---------------------------------------------------------

class CasterTest : public MonsterTest {
protected:
    // P3 = 10 is the update on which the cast comes. Shot kinds 62 to 64 get stats so the shots
    // they spawn have values.
    void SetUp() override {
        MonsterTest::SetUp();
        for (int kind : {13, 14, 15, 16, 81}) {
            SetKind(kind, 5, 0, 5);
            SetParams(kind, 10);
        }
        for (int kind = 62; kind <= 64; ++kind) SetKind(kind, 1, 4, 6);
        SetWallRow(FLOOR_ROW);
        HeroCentredAt(200, FLOOR_Y - 16);  // standing on the floor
    }
    static int Caster(int kind, int x, int y, int facing) {
        const int slot = Spawn(kind, x, y);
        g_monsters[slot].facing = facing;
        return slot;
    }
};

TEST_F(CasterTest, CastsOnceAtP3ThenVanishesAfterSixtyMoreFrames) {
    TempWorkDir dir;
    WriteSilentEffect(SE_CAST, 5);
    LoadSounds();
    HeadlessClearSoundLog();
    const int slot = Caster(13, 100, 100, FACING_RIGHT);
    MonsterRecord& m = g_monsters[slot];
    // Through update 9 there is no shot. The caster is open to hits but not solid. Its body box is
    // 16 pixels in and 8 down; its hurt box is 8 pixels in, 32 by 32.
    for (int i = 1; i < 10; ++i) UpdateTeleportCaster(slot);
    EXPECT_EQ(CountKind(MONSTER_STRAIGHT_SHOT), 0);
    EXPECT_EQ(m.invulnerable, 0);
    EXPECT_EQ(m.notSolid, 1);
    ExpectRect(m.bodyBox, 116, 108, 16, 32);
    ExpectRect(m.hurtBox, 108, 108, 32, 32);
    UpdateTeleportCaster(slot);  // frame 10
    EXPECT_EQ(m.frame, 3);
    ASSERT_EQ(CountKind(MONSTER_STRAIGHT_SHOT), 1);
    const MonsterRecord& shot = g_monsters[slot + 1];
    // Facing right, the shot leaves from x + 32 and y + 8, faces right and has no parent. The cast
    // sound plays once.
    EXPECT_EQ(shot.x, 132);
    EXPECT_EQ(shot.y, 108);
    EXPECT_EQ(shot.facing, FACING_RIGHT);
    EXPECT_EQ(shot.parent, 0);
    ASSERT_EQ(HeadlessSoundStartCount(), 1);
    EXPECT_EQ(HeadlessGetSoundStart(0)->clip, g_seHandles[SE_CAST]);
    // It stays in state 0 until timer 70 and starts vanishing on 71, 60 updates after the cast.
    for (int i = 11; i <= 70; ++i) UpdateTeleportCaster(slot);
    EXPECT_EQ(m.state, 0);
    UpdateTeleportCaster(slot);  // timer 71
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(CountKind(MONSTER_STRAIGHT_SHOT), 1);
    // The vanish takes 12 updates: six of frame 4, then six of frame 5.
    const int vanishFrames[] = {4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(m.state, 1);
        UpdateTeleportCaster(slot);
        EXPECT_EQ(m.frame, vanishFrames[i]);
        EXPECT_EQ(m.invulnerable, 0);  // still open to the sword while it fades
    }
    // While away it waits a random 50 to 150 updates, checked here only for range.
    EXPECT_EQ(m.state, 2);
    EXPECT_GE(m.timer, 50);
    EXPECT_LE(m.timer, 150);
    EXPECT_EQ(m.animCounter, 0);
    // The first away update parks it at (0, 0) with frame 6, where it cannot be hurt.
    UpdateTeleportCaster(slot);
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.y, 0);
    EXPECT_EQ(m.invulnerable, 1);
    EXPECT_EQ(m.frame, 6);
    EXPECT_EQ(HeadlessSoundStartCount(), 1);
}

struct ShotCase {
    int casterKind;
    int shotKind;
};

class CasterShotTest : public CasterTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(CasterShotTest, EachKindCastsItsShotFromTheSideItFaces) {
    const ShotCase c = GetParam();
    // Given facing 0, the caster sends its shot left from its own x of 100, not x + 32.
    const int slot = Caster(c.casterKind, 100, 100, 0);
    for (int i = 0; i < 10; ++i) UpdateTeleportCaster(slot);
    const MonsterRecord& shot = g_monsters[slot + 1];
    ASSERT_NE(shot.hp, 0);
    EXPECT_EQ(shot.kind, c.shotKind);
    EXPECT_EQ(shot.x, 100);
    EXPECT_EQ(shot.y, 108);
    EXPECT_EQ(shot.facing, FACING_LEFT);
}

// Kinds 13 and 15 share shot kind 62, and kinds 16 and 81 share 64.
INSTANTIATE_TEST_SUITE_P(Cases, CasterShotTest,
                         ::testing::Values(ShotCase{13, 62}, ShotCase{14, 63}, ShotCase{15, 62}, ShotCase{16, 64},
                                           ShotCase{81, 64}));

class CasterFacingTest : public CasterTest, public ::testing::WithParamInterface<int> {};

TEST_P(CasterFacingTest, ItsBodyAndHurtBoxesStandTheSameWhicheverWayItFaces) {
    const int slot = Caster(13, 100, 100, GetParam());
    MonsterRecord& m = g_monsters[slot];
    UpdateTeleportCaster(slot);
    // Like the dropper, the caster keeps the same boxes for both facings.
    ExpectRect(m.bodyBox, 116, 108, 16, 32);
    ExpectRect(m.hurtBox, 108, 108, 32, 32);
    EXPECT_EQ(m.facing, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Facings, CasterFacingTest, ::testing::Values(FACING_LEFT, FACING_RIGHT));

TEST_F(CasterTest, WithNoFreeRecordTheCastMakesNoShotAndWritesNothing) {
    const int slot = Caster(13, 100, 100, FACING_RIGHT);
    FillArray();
    MonsterRecord before[MAX_MONSTERS];
    std::memcpy(before, g_monsters, sizeof before);
    // The cast update still runs and shows frame 3, but without a free record no other slot
    // changes.
    for (int i = 0; i < 10; ++i) UpdateTeleportCaster(slot);
    EXPECT_EQ(g_monsters[slot].frame, 3);
    for (int s = 1; s < MAX_MONSTERS; ++s) {
        if (s == slot) continue;
        EXPECT_EQ(std::memcmp(&before[s], &g_monsters[s], sizeof before[s]), 0) << "slot " << s;
    }
}

struct PostureCase {
    int groundState;
    int guard;
    bool crouch;
    bool appears;
};

class CasterPostureTest : public CasterTest, public ::testing::WithParamInterface<PostureCase> {};

TEST_P(CasterPostureTest, ReappearsOnlyWhileTheHeroStandsOrCrouches) {
    const PostureCase c = GetParam();
    g_player.groundState = c.groundState;
    g_player.guard = c.guard;
    // Holding the down key makes the hero crouch.
    if (c.crouch) g_keyHold[GAME_KEY_DOWN] = 3;
    const int slot = Caster(13, 100, 100, FACING_LEFT);
    MonsterRecord& m = g_monsters[slot];
    // State 2 with timer 1 puts it at the end of its time away.
    m.state = 2;
    m.timer = 1;
    bool appeared = false;
    // Each try that does not appear must stay parked at (0, 0). After 60 tries it must have
    // appeared only for a hero standing with no guard, crouching or not.
    for (int i = 0; i < 60 && !appeared; ++i) {
        UpdateTeleportCaster(slot);
        appeared = m.state == 3;
        if (!appeared) {
            EXPECT_EQ(m.x, 0);
            EXPECT_EQ(m.y, 0);
        }
    }
    EXPECT_EQ(appeared, c.appears);
    // g_keyHold is global, so the held key is released to keep it from reaching later tests.
    g_keyHold[GAME_KEY_DOWN] = 0;
}

INSTANTIATE_TEST_SUITE_P(Cases, CasterPostureTest,
                         ::testing::Values(PostureCase{GROUND_STANDING, 0, false, true},
                                           PostureCase{GROUND_STANDING, 0, true, true},
                                           PostureCase{GROUND_JUMPING, 0, false, false},
                                           PostureCase{GROUND_FALLING, 0, false, false},
                                           PostureCase{GROUND_STANDING, 1, false, false}));

TEST_F(CasterTest, NewSpotsNeverCoverTheHeroNorLieLeftOfTheMap) {
    // A hero at 20 leaves almost no room on the left, so spots must come from the right side.
    for (int heroX : {200, 20}) {
        HeroCentredAt(heroX, FLOOR_Y - 16);
        int appearances = 0;
        for (int trial = 0; trial < 40; ++trial) {
            const int slot = Caster(16, 100, 100, FACING_LEFT);
            MonsterRecord& m = g_monsters[slot];
            m.state = 2;
            m.timer = 0;
            UpdateTeleportCaster(slot);
            if (m.state == 3) {
                ++appearances;
                // The 48-wide sprite must end more than 32 pixels left of the hero's centre or
                // start more than 56 pixels right of it. A try with no spot stays parked in state
                // 2.
                EXPECT_TRUE(m.x + 48 < heroX - 32 || m.x > heroX + 56) << "x " << m.x;
                EXPECT_GE(m.x, 0);
                // y 120 plus the caster's height of 40 lands its bottom on the floor at 160. It
                // faces the hero as judged from its centre, x + 24.
                EXPECT_EQ(m.y, FLOOR_Y - 16 - 24);
                EXPECT_EQ(m.facing, FacingToward(heroX >= m.x + 24));
                EXPECT_EQ(m.frame, 2);  // the first appearing frame runs at once
                EXPECT_EQ(m.invulnerable, 1);
            } else {
                EXPECT_EQ(m.x, 0);
                EXPECT_EQ(m.y, 0);
                EXPECT_EQ(m.state, 2);
            }
            FreeMonster(slot);
        }
        EXPECT_GT(appearances, 0) << "hero at " << heroX;
    }
}

struct DecoyCase {
    int kind;
    int variant;
    int invulnerable;
};

class CasterDecoyTest : public CasterTest, public ::testing::WithParamInterface<DecoyCase> {};

TEST_P(CasterDecoyTest, AppearsOverTwelveFramesThenOnlyTheDecoyCannotBeHurt) {
    const DecoyCase c = GetParam();
    // Starts in state 3, appearing, with invulnerable set as that state leaves it.
    const int slot = Caster(c.kind, 40, 100, 1);
    MonsterRecord& m = g_monsters[slot];
    m.variant = c.variant;
    m.state = 3;
    m.invulnerable = 1;
    // The appearance runs six updates of frame 2 and six of frame 1, invulnerable throughout. The
    // twelfth update starts state 0 with frame, timer and animCounter all at 0.
    const int appearFrames[] = {2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1};
    for (int i = 0; i < 11; ++i) {
        UpdateTeleportCaster(slot);
        EXPECT_EQ(m.frame, appearFrames[i]);
        EXPECT_EQ(m.state, 3);
        EXPECT_EQ(m.invulnerable, 1);
    }
    UpdateTeleportCaster(slot);
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.frame, 0);
    EXPECT_EQ(m.timer, 0);
    EXPECT_EQ(m.animCounter, 0);
    UpdateTeleportCaster(slot);
    EXPECT_EQ(m.timer, 1);
    // On the first state-0 update, only kind 81 with variant 1 stays invulnerable. Kind 16 with
    // variant 1 and the variant-0 kinds open up.
    EXPECT_EQ(m.invulnerable, c.invulnerable);
}

INSTANTIATE_TEST_SUITE_P(Cases, CasterDecoyTest,
                         ::testing::Values(DecoyCase{13, 0, 0}, DecoyCase{81, 0, 0}, DecoyCase{81, 1, 1},
                                           DecoyCase{16, 1, 0}));

// ---- through the dispatcher -----------------------------------------------------

struct DispatchCase {
    int kind;
    int width;
    int height;
};

class AmbusherDispatchTest : public MonsterTest, public ::testing::WithParamInterface<DispatchCase> {};

// Spawning in mid-air above the floor, one UpdateMonsters call must reach each kind's own family.
// The proof is the size that family writes: 16 by 16 for hoppers and droppers, 24 by 32 for
// stabbers, 48 by 40 for casters. The parameters are values that let each family run.
TEST_P(AmbusherDispatchTest, UpdateMonstersRunsTheFamilyOfEachKind) {
    const DispatchCase c = GetParam();
    SetKind(c.kind, 3, 1, 5);
    SetParams(c.kind, 10, 4, 4, 1);
    SetWallRow(FLOOR_ROW);
    const int slot = Spawn(c.kind, 80, 100);
    ASSERT_NE(slot, 0);
    UpdateMonsters();
    EXPECT_EQ(g_monsters[slot].width, c.width);
    EXPECT_EQ(g_monsters[slot].height, c.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, AmbusherDispatchTest,
                         ::testing::Values(DispatchCase{0, 16, 16}, DispatchCase{5, 16, 16}, DispatchCase{6, 16, 16},
                                           DispatchCase{8, 16, 16}, DispatchCase{9, 24, 32}, DispatchCase{12, 24, 32},
                                           DispatchCase{13, 48, 40}, DispatchCase{16, 48, 40},
                                           DispatchCase{81, 48, 40}));

}  // namespace
