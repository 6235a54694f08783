// The armoured crawler, the curling walker and the bouncing spark on small
// maps made here: the crawler's guard, bite and careful creep, the walker's
// pursuit and its curl that heals, and the spark's bounces.
#include <ostream>

#include "field_test_steps.h"
#include "monsters/field/crawler_curler_spark.h"

namespace {

// Exercises three field monsters, an armoured crawler, a curling walker and a bouncing spark, by
// calling each one's update function on small maps built from 8-pixel cells and checking the
// record it leaves behind. Each fixture builds on MonsterTest: SetUp registers the kind with
// SetKind, lays a floor row and parks the hero out of reach, then each test spawns a record, moves
// the hero and calls the update once or in a loop. The monster records, hero, key, inventory and
// scene globals are shared, so any test that changes one must reset it in TearDown. Parameterised
// suites hold boundary cases, one value past each edge, and their operator<< overloads only label
// those cases in failure output.
constexpr int FLOOR_ROW = 20;  // floor top at y 160
// Cells are 8 pixels, so row 20 puts the floor top at y 160.
constexpr int FLOOR_Y = FLOOR_ROW * 8;

// ---- armoured crawler -------------------------------------------------------

constexpr int ARMORED = 47;
// The crawler's record is 24 tall, so y 136 puts its bottom edge on the floor top at 160.
constexpr int ARMORED_Y = FLOOR_Y - 24;

// Fixture for kind 47. State 0 watches, 1 bites and 2 creeps, as the cases below bear out.
class ArmoredCrawlerTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        // The third argument is the damage the bite writes, 12 here. The second is the full hit
        // points a kind returns to, as the walker tests show with 80 and 30.
        SetKind(ARMORED, 30, 12, 6);
        SetWallRow(FLOOR_ROW);
        // A centre x of 300 is past 188, the far end of the creep range, so the crawler only
        // watches.
        HeroCentredAt(300, 144);  // on the floor, out of reach
    }
    void TearDown() override {
        // HeroOnFloor sets the shared down-key slot, and it would leak into later tests if it were
        // not cleared here.
        g_keyHold[GAME_KEY_DOWN] = 0;
        MonsterTest::TearDown();
    }
    // The hero on the floor with his centre x at cx, crouching or standing.
    static void HeroOnFloor(int cx, bool crouching) {
        // Puts the hero's feet on the floor top, with his centre at cx. Grounding him and holding
        // down is how the tests make him crouch.
        PlaceHero(cx - PLAYER_WIDTH / 2, FLOOR_Y - PLAYER_HEIGHT);
        g_player.groundState = GROUND_STANDING;
        g_keyHold[GAME_KEY_DOWN] = crouching ? 1 : 0;
    }
};

TEST_F(ArmoredCrawlerTest, WritesItsBoxesAndAlwaysGuards) {
    const int slot = Spawn(ARMORED, 100, ARMORED_Y);
    MonsterRecord& m = g_monsters[slot];
    UpdateArmoredCrawler(slot);
    EXPECT_EQ(m.width, 16);
    EXPECT_EQ(m.height, 24);
    EXPECT_EQ(m.drawOffsetX, -8);
    EXPECT_EQ(m.drawOffsetY, 0);
    // The body is only the bottom 8 rows of the 24-tall record, y 152 to 159, resting on the
    // floor.
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{100, ARMORED_Y + 16, 16, 8}));
    EXPECT_TRUE(SameRect(m.hurtBox, m.bodyBox));
    EXPECT_EQ(m.notSolid, 1);
    EXPECT_EQ(m.invulnerable, 0);
    EXPECT_EQ(m.guard, 1);
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.frame, 0);
    // A longer guard is left for the dispatcher to run down, to 1.
    m.guard = 30;
    UpdateArmoredCrawler(slot);
    // The crawler's own update leaves a guard above 1 alone. Forty dispatcher frames bring 30 down
    // to 1 and hold it there.
    EXPECT_EQ(m.guard, 30);
    for (int f = 0; f < 40; ++f) UpdateMonsters();
    EXPECT_EQ(m.guard, 1);
}

// One reach case: the hero's centre x, whether he crouches, and the state expected after one
// update.
struct ArmoredCase {
    int heroCentreX;
    bool crouching;
    int state;  // after one frame
};
// Lets gtest print a case readably when it fails.
std::ostream& operator<<(std::ostream& os, const ArmoredCase& c) {
    return os << "hero x " << c.heroCentreX << (c.crouching ? " crouching" : " standing");
}

class ArmoredReachTest : public ArmoredCrawlerTest, public ::testing::WithParamInterface<ArmoredCase> {};

// The crawler's left edge is at 100: it bites a crouching hero centred
// strictly between 92 and 132, creeps toward any hero strictly between 44
// and 188, and only watches one further off.
TEST_P(ArmoredReachTest, BitesACrouchingHeroBesideItAndCreepsTowardANearOne) {
    // The crawler's centre is 100 + 8 = 108. The bite range is 108 ± 24 and the creep range is 108
    // ± 80, with both ends excluded.
    const ArmoredCase c = GetParam();
    const int slot = Spawn(ARMORED, 100, ARMORED_Y);
    HeroOnFloor(c.heroCentreX, c.crouching);
    UpdateArmoredCrawler(slot);
    EXPECT_EQ(g_monsters[slot].state, c.state);
    // It faces right once the hero's centre reaches its own centre of 108, so a hero at exactly
    // 108 counts as on its right.
    EXPECT_EQ(g_monsters[slot].facing, FacingToward(c.heroCentreX >= 108));
}

// Each end of a range is tested on both sides. A crouching hero at 92 or 132 is out of bite range
// but inside 44..188, so the crawler creeps. A hero at 44 or 188 gets only watching. A crouching
// hero at 20 or 300 is out of every range.
INSTANTIATE_TEST_SUITE_P(Reach, ArmoredReachTest,
                         ::testing::Values(ArmoredCase{92, true, 2}, ArmoredCase{93, true, 1},
                                           ArmoredCase{131, true, 1}, ArmoredCase{132, true, 2},
                                           ArmoredCase{110, false, 2}, ArmoredCase{44, false, 0},
                                           ArmoredCase{45, false, 2}, ArmoredCase{187, false, 2},
                                           ArmoredCase{188, false, 0}, ArmoredCase{300, true, 0},
                                           ArmoredCase{20, true, 0}));

TEST_F(ArmoredCrawlerTest, BitesACrouchingHeroAtAnyHeight) {
    // The hero stands 120 pixels above the crawler. Only his x and his crouch decide the bite, so
    // it still starts.
    SetWallRow(5);  // a ledge far above, floor top at y 40
    const int slot = Spawn(ARMORED, 100, ARMORED_Y);
    PlaceHero(110 - PLAYER_WIDTH / 2, 40 - PLAYER_HEIGHT);
    g_keyHold[GAME_KEY_DOWN] = 1;
    UpdateArmoredCrawler(slot);
    EXPECT_EQ(g_monsters[slot].state, 1);
}

TEST_F(ArmoredCrawlerTest, NeverBitesInTheParade) {
    // In the attract scene a crouching hero within bite range draws a creep (2) instead of a bite.
    g_sceneState = SCENE_ATTRACT;
    const int slot = Spawn(ARMORED, 100, ARMORED_Y);
    HeroOnFloor(110, true);
    UpdateArmoredCrawler(slot);
    EXPECT_EQ(g_monsters[slot].state, 2);
}

TEST_F(ArmoredCrawlerTest, TheBiteStrikesForTenFramesAndLastsFiftyOne) {
    const int slot = Spawn(ARMORED, 100, ARMORED_Y);
    MonsterRecord& m = g_monsters[slot];
    // Pre-set so the test can see the bite clear the hit flag as it starts.
    m.hasHitPlayer = 1;
    HeroOnFloor(110, true);
    UpdateArmoredCrawler(slot);
    ASSERT_EQ(m.state, 1);
    EXPECT_EQ(m.hasHitPlayer, 0);
    EXPECT_FALSE(AttackArmed(m)) << "the bite strikes from the next frame";
    // The hero moves out of reach, standing, to show the bite runs to its end regardless of him.
    HeroOnFloor(300, false);  // the bite runs on whatever the hero does
    for (int f = 0; f < 51; ++f) {
        UpdateArmoredCrawler(slot);
        EXPECT_EQ(m.frame, 3);
        if (f < 10) {
            ASSERT_TRUE(AttackArmed(m)) << "frame " << f;
            // The box is 32 wide and centred on the crawler's centre: 108 − 16 = 92. It spans y
            // 144 to 159.
            EXPECT_EQ(m.attackBoxX[0], 92);
            EXPECT_EQ(m.attackBoxY[0], ARMORED_Y + 8);
            EXPECT_EQ(m.attackBoxW[0], 32);
            EXPECT_EQ(m.attackBoxH[0], 16);
            EXPECT_EQ(m.attackDamage, 12);
            EXPECT_EQ(m.impactKind, IMPACT_HEAVY_PUSH);
            EXPECT_EQ(m.knockback, 20);
        } else {
            ASSERT_FALSE(AttackArmed(m)) << "frame " << f;
        }
        // The starting call plus 50 more calls in state 1 make 51 frames, and on the 51st of the
        // loop's calls it falls back to creeping.
        EXPECT_EQ(m.state, f < 50 ? 1 : 2) << "frame " << f;
        EXPECT_EQ(m.x, 100) << "it does not move while it bites";
    }
}

struct ArmoredFacingCase {
    // 100 lies left of the crawler's centre of 108 and 110 lies right of it, and both are inside
    // the bite.
    int heroCentreX;  // crouching within its bite
    int facing;
};
std::ostream& operator<<(std::ostream& os, const ArmoredFacingCase& c) { return os << "facing " << c.facing; }

class ArmoredFacingTest : public ArmoredCrawlerTest, public ::testing::WithParamInterface<ArmoredFacingCase> {};

// Its picture (32 wide, on a 16-wide record) and its bite are centred on it:
// they stand the same whichever way it faces.
TEST_P(ArmoredFacingTest, PictureBodyAndBiteStandTheSameWhicheverWayItFaces) {
    const ArmoredFacingCase c = GetParam();
    const int slot = Spawn(ARMORED, 100, ARMORED_Y);
    MonsterRecord& m = g_monsters[slot];
    HeroOnFloor(c.heroCentreX, true);
    UpdateArmoredCrawler(slot);
    ASSERT_EQ(m.state, 1);
    // The second update, in the middle of the bite, is the one whose boxes are compared.
    ASSERT_EQ(m.facing, c.facing);
    UpdateArmoredCrawler(slot);
    EXPECT_EQ(m.drawOffsetX, -8);
    EXPECT_EQ(m.drawOffsetY, 0);
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{100, ARMORED_Y + 16, 16, 8}));
    EXPECT_TRUE(SameRect(m.hurtBox, m.bodyBox));
    // The same box as in the bite test whichever way it faces, because box and picture are both
    // centred on x 108.
    EXPECT_TRUE(SameRect(AttackBox(m, 0), Rect{92, ARMORED_Y + 8, 32, 16}));
}

INSTANTIATE_TEST_SUITE_P(Facings, ArmoredFacingTest,
                         ::testing::Values(ArmoredFacingCase{100, FACING_LEFT}, ArmoredFacingCase{110, FACING_RIGHT}));

TEST_F(ArmoredCrawlerTest, CreepsOnePixelEveryOtherFrameForSixteenFrames) {
    const int slot = Spawn(ARMORED, 100, ARMORED_Y);
    MonsterRecord& m = g_monsters[slot];
    HeroOnFloor(160, false);
    // The picture changes every four calls and runs 0, 1, 2, 1.
    const int frames[] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1};
    for (int f = 0; f < 16; ++f) {
        UpdateArmoredCrawler(slot);
        EXPECT_EQ(m.frame, frames[f]) << "frame " << f;
        // It moves on the first call and then every other call: after call f it stands at 100 +
        // f/2 + 1, so 108 after 16 calls.
        EXPECT_EQ(m.x, 100 + f / 2 + 1) << "frame " << f;
        EXPECT_EQ(m.state, f < 15 ? 2 : 0) << "frame " << f;
    }
    EXPECT_EQ(m.facing, FACING_RIGHT);
    // Watching again for one frame, then creeping on.
    UpdateArmoredCrawler(slot);
    EXPECT_EQ(m.state, 2);
    // The watching frame starts a new creep and takes its first step in the same call, from 108 to
    // 109.
    EXPECT_EQ(m.x, 109);
}

TEST_F(ArmoredCrawlerTest, CreepsLeftTowardAHeroOnItsLeft) {
    const int slot = Spawn(ARMORED, 100, ARMORED_Y);
    HeroOnFloor(60, false);
    // Steps land on calls 0 and 2, giving 100 − 2 = 98.
    for (int f = 0; f < 4; ++f) UpdateArmoredCrawler(slot);
    EXPECT_EQ(g_monsters[slot].facing, FACING_LEFT);
    EXPECT_EQ(g_monsters[slot].x, 98);
}

struct CreepStopCase {
    const char* what;
    // Which obstacle to build, and its name for failure output.
    bool ledge;  // the floor ends at x 119, else a wall rises at x 120
};
std::ostream& operator<<(std::ostream& os, const CreepStopCase& c) { return os << c.what; }

class ArmoredCreepStopTest : public ArmoredCrawlerTest, public ::testing::WithParamInterface<CreepStopCase> {};

TEST_P(ArmoredCreepStopTest, StopsAtAWallOrALedgeButStillAnimates) {
    const CreepStopCase c = GetParam();
    if (c.ledge) {
        // Opens cells 15 to 39 of the floor row, so the floor's last cell is 14, covering x 112 to
        // 119.
        for (int col = 15; col < 40; ++col) SetAttr(col, FLOOR_ROW, CELL_OPEN);
    } else {
        // A wall column at cell 15, x 120 to 127, rising from the top of the map down to the
        // floor.
        for (int row = 0; row < FLOOR_ROW; ++row) SetAttr(15, row, CELL_WALL);
    }
    const int slot = Spawn(ARMORED, 100, ARMORED_Y);
    MonsterRecord& m = g_monsters[slot];
    HeroOnFloor(150, false);
    int framesSeen = 0;
    for (int f = 0; f < 16; ++f) {
        UpdateArmoredCrawler(slot);
        // Sets one bit per picture shown, so 0b111 means pictures 0, 1 and 2 all appeared.
        framesSeen |= 1 << m.frame;
    }
    // At 104 the 16-wide record covers x 104 to 119. The next step, to 105, would reach x 120 and
    // is refused.
    EXPECT_EQ(m.x, 104) << "its right edge stays over the last floor cell, short of the wall";
    EXPECT_EQ(framesSeen, 0b111) << "the creep animation plays in place";
    EXPECT_EQ(m.state, 0);
}

INSTANTIATE_TEST_SUITE_P(Stops, ArmoredCreepStopTest,
                         ::testing::Values(CreepStopCase{"ledge", true}, CreepStopCase{"wall", false}));

// ---- curling walker ---------------------------------------------------------

constexpr int WALKER = 50;
// The walker is 40 tall, so y 120 stands it on the floor.
constexpr int WALKER_Y = FLOOR_Y - 40;

class CurlingWalkerTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        SetKind(WALKER, 80, 0, 6);
        // With 4 frames a step, the picture and the 2-pixel move change together every fourth
        // call.
        g_monsterKinds[WALKER].params[0] = 4;  // P3: frames per animation step
        SetWallRow(FLOOR_ROW);
        HeroCentredAt(300, 144);
    }
};

TEST_F(CurlingWalkerTest, WalksTwoPixelsEveryStepTowardTheHeroThroughWalls) {
    // Column 15 is x 120 to 127. The walker does not test walls and walks into it.
    for (int row = 0; row < FLOOR_ROW; ++row) SetAttr(15, row, CELL_WALL);  // a wall it walks through
    const int slot = Spawn(WALKER, 100, WALKER_Y);
    MonsterRecord& m = g_monsters[slot];
    HeroCentredAt(300, 144);
    const int frames[] = {0, 1, 2, 3};
    for (int f = 0; f < 40; ++f) {
        UpdateCurlingWalker(slot);
        ASSERT_EQ(m.frame, frames[(f / 4) % 4]) << "frame " << f;
        // It steps on the first call and then every fourth call: after call f it is at 100 +
        // 2·(f/4 + 1), reaching 120 after 40 calls.
        ASSERT_EQ(m.x, 100 + 2 * (f / 4 + 1)) << "frame " << f;
    }
    EXPECT_EQ(m.facing, FACING_RIGHT);
    EXPECT_EQ(m.x, 120) << "it stands inside the wall column";
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{120, WALKER_Y, 32, 40}));
    EXPECT_TRUE(SameRect(m.hurtBox, m.bodyBox));
    EXPECT_EQ(m.notSolid, 0);
    EXPECT_EQ(m.guard, 0);
    EXPECT_EQ(m.sheet, 0);
    EXPECT_FALSE(AttackArmed(m));
}

// Hero centre and starting facing in; facing and whether it stepped after one update out.
struct WalkerSightCase {
    int heroCentreX;
    int heroCentreY;
    int startFacing;
    int facing;  // after one frame
    bool moves;
};
std::ostream& operator<<(std::ostream& os, const WalkerSightCase& c) {
    return os << "hero (" << c.heroCentreX << ", " << c.heroCentreY << ") facing " << c.startFacing;
}

class WalkerSightTest : public CurlingWalkerTest, public ::testing::WithParamInterface<WalkerSightCase> {};

// The walker's box is (200, 120, 32, 40): it follows a hero centred strictly
// between y 88 and 192 and x -120 and 520; between x 168 and 264 it keeps
// its facing.
TEST_P(WalkerSightTest, FollowsOnlyAHeroInItsBand) {
    const WalkerSightCase c = GetParam();
    const int slot = Spawn(WALKER, 200, WALKER_Y);
    MonsterRecord& m = g_monsters[slot];
    m.facing = c.startFacing;
    HeroCentredAt(c.heroCentreX, c.heroCentreY);
    UpdateCurlingWalker(slot);
    EXPECT_EQ(m.facing, c.facing);
    EXPECT_EQ(m.x, c.moves ? (c.facing == FACING_RIGHT ? 202 : 198) : 200);
    // Out of sight, the walker neither steps nor advances its animation counter.
    EXPECT_EQ(m.animCounter, c.moves ? 1 : 0) << "the animation pauses out of sight";
}

// Each band edge is tested from both sides. 167 turns it left and 265 turns it right. 168 and 264
// keep the facing it was given. At y 88, y 192, x 520 and x −120 it keeps that facing and stays
// still.
INSTANTIATE_TEST_SUITE_P(Band, WalkerSightTest,
                         ::testing::Values(WalkerSightCase{300, 144, FACING_LEFT, FACING_RIGHT, true},
                                           WalkerSightCase{100, 144, FACING_RIGHT, FACING_LEFT, true},
                                           WalkerSightCase{167, 144, FACING_RIGHT, FACING_LEFT, true},
                                           WalkerSightCase{168, 144, FACING_RIGHT, FACING_RIGHT, true},
                                           WalkerSightCase{264, 144, FACING_LEFT, FACING_LEFT, true},
                                           WalkerSightCase{265, 144, FACING_LEFT, FACING_RIGHT, true},
                                           WalkerSightCase{300, 89, FACING_LEFT, FACING_RIGHT, true},
                                           WalkerSightCase{300, 88, FACING_LEFT, FACING_LEFT, false},
                                           WalkerSightCase{300, 191, FACING_LEFT, FACING_RIGHT, true},
                                           WalkerSightCase{300, 192, FACING_LEFT, FACING_LEFT, false},
                                           WalkerSightCase{519, 144, FACING_LEFT, FACING_RIGHT, true},
                                           WalkerSightCase{520, 144, FACING_LEFT, FACING_LEFT, false},
                                           WalkerSightCase{-119, 144, FACING_RIGHT, FACING_LEFT, true},
                                           WalkerSightCase{-120, 144, FACING_RIGHT, FACING_RIGHT, false}));

struct WalkerFacingCase {
    // 100 and 300 are far enough from its centre of 216 that it turns to face the hero.
    int heroCentreX;  // in its band, beyond its turning points
    int facing;
};
std::ostream& operator<<(std::ostream& os, const WalkerFacingCase& c) { return os << "facing " << c.facing; }

class WalkerFacingTest : public CurlingWalkerTest, public ::testing::WithParamInterface<WalkerFacingCase> {};

// Walking, curled and uncurling, its pictures (32 wide walking, 40 curled)
// and boxes stand the same whichever way it faces.
TEST_P(WalkerFacingTest, PicturesAndBoxesStandTheSameWhicheverWayItFaces) {
    const WalkerFacingCase c = GetParam();
    const int slot = Spawn(WALKER, 200, WALKER_Y);
    MonsterRecord& m = g_monsters[slot];
    HeroCentredAt(c.heroCentreX, 144);
    UpdateCurlingWalker(slot);
    ASSERT_EQ(m.facing, c.facing);
    // It takes one 2-pixel step toward the hero before the curl.
    EXPECT_EQ(m.x, 200 + 2 * FacingSign(c.facing));
    EXPECT_EQ(m.drawOffsetX, 0);
    EXPECT_EQ(m.drawOffsetY, 0);
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{m.x, WALKER_Y, 32, 40}));
    EXPECT_TRUE(SameRect(m.hurtBox, m.bodyBox));
    const int x = m.x;
    // Below fifty hit points, so the next update curls it.
    m.hp = 40;
    UpdateCurlingWalker(slot);
    ASSERT_EQ(m.state, 1);
    // The curled picture is 40 wide on a 32-wide record, so it is drawn 4 pixels left, centred on
    // the record.
    EXPECT_EQ(m.drawOffsetX, -4);
    EXPECT_EQ(m.drawOffsetY, 0);
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{x, WALKER_Y + 24, 32, 16}));
    EXPECT_TRUE(SameRect(m.hurtBox, m.bodyBox));
    // Forces the uncurl state directly, with a fresh counter and full hit points, to read its
    // boxes.
    m.state = 2;
    m.animCounter = 0;
    m.hp = 80;
    UpdateCurlingWalker(slot);
    ASSERT_EQ(m.state, 2);
    ASSERT_EQ(m.facing, c.facing);
    EXPECT_EQ(m.drawOffsetX, -4);
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{x, WALKER_Y + 24, 32, 16}));
    // While uncurling, the body is still the low ball but the hurt box is back to full height.
    EXPECT_TRUE(SameRect(m.hurtBox, Rect{x, WALKER_Y, 32, 40}));
}

INSTANTIATE_TEST_SUITE_P(Facings, WalkerFacingTest,
                         ::testing::Values(WalkerFacingCase{100, FACING_LEFT}, WalkerFacingCase{300, FACING_RIGHT}));

TEST_F(CurlingWalkerTest, CurlsBelowFiftyAndComesBackWithFullHitPoints) {
    const int slot = Spawn(WALKER, 100, WALKER_Y);
    MonsterRecord& m = g_monsters[slot];
    // 40 is under fifty; the hero sits on its left.
    m.hp = 40;
    HeroCentredAt(60, 144);
    UpdateCurlingWalker(slot);
    ASSERT_EQ(m.state, 1) << "it curls on the frame it finds itself hurt";
    EXPECT_EQ(m.sheet, 1);
    EXPECT_EQ(m.frame, 0);
    EXPECT_EQ(m.guard, 1);
    EXPECT_EQ(m.notSolid, 1);
    EXPECT_EQ(m.invulnerable, 0);
    EXPECT_EQ(m.drawOffsetX, -4);
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{100, WALKER_Y + 24, 32, 16}));
    EXPECT_TRUE(SameRect(m.hurtBox, m.bodyBox));
    int calls = 1;
    // Twenty frames of curling, hit points unchanged.
    for (; calls < 20; ++calls) {
        UpdateCurlingWalker(slot);
        // Curling takes 20 calls: the picture steps every 4 calls through 0 to 4.
        ASSERT_EQ(m.frame, calls / 4) << "call " << calls;
        ASSERT_EQ(m.hp, 40);
    }
    // Then one hit point a frame up to 160 = 2 x P0, held in the ball.
    while (m.state == 1 && calls < 1000) {
        UpdateCurlingWalker(slot);
        ++calls;
        if (m.state == 1) {
            ASSERT_EQ(m.frame, 4);
            // From the 21st call hit points rise by one per call, so on call c they are 40 + c −
            // 20.
            ASSERT_EQ(m.hp, 40 + calls - 20);
        }
    }
    // Rising from 40 to 160 takes 120 calls. On the call that reaches 160 it switches to uncurling
    // and its hit points are set to the full 80.
    EXPECT_EQ(calls, 20 + 120);
    EXPECT_EQ(m.state, 2);
    EXPECT_EQ(m.hp, 80);
    EXPECT_EQ(m.frame, 4) << "the uncurl starts in the same frame";
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{100, WALKER_Y + 24, 32, 16}));
    EXPECT_TRUE(SameRect(m.hurtBox, Rect{100, WALKER_Y, 32, 40}));
    EXPECT_EQ(m.x, 100) << "it does not move while curled";
    HeroCentredAt(300, 144);
    // The uncurl plays the curl backward, 4 calls a picture. The call that ended the curl counts
    // as its first.
    const int uncurl[] = {4, 3, 2, 1, 0};
    for (int f = 1; f < 20; ++f) {
        UpdateCurlingWalker(slot);
        ASSERT_EQ(m.frame, uncurl[f / 4]) << "uncurl frame " << f;
        ASSERT_EQ(m.guard, 1);
        // It is back to walking on the 20th uncurl call, yet stays guarded until the next call.
        ASSERT_EQ(m.state, f < 19 ? 2 : 0) << "uncurl frame " << f;
    }
    EXPECT_EQ(m.facing, FACING_RIGHT) << "it turns toward the hero as it stands up";
    UpdateCurlingWalker(slot);
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.guard, 0);
    EXPECT_EQ(m.sheet, 0);
    EXPECT_EQ(m.notSolid, 0);
    // The first walking call clears the curl's flags and steps 2 pixels right toward the hero.
    EXPECT_EQ(m.x, 102);
}

TEST_F(CurlingWalkerTest, AWalkerWithFewerThanFiftyHitPointsCurlsAgainAtOnce) {
    // Full hit points of 30 and one frame a step: it never reaches fifty, so it keeps curling.
    SetKind(WALKER, 30, 0, 6);
    g_monsterKinds[WALKER].params[0] = 1;
    const int slot = Spawn(WALKER, 100, WALKER_Y);
    MonsterRecord& m = g_monsters[slot];
    int uncurls = 0;
    int curls = 0;
    int last = m.state;
    for (int f = 0; f < 200; ++f) {
        UpdateCurlingWalker(slot);
        if (m.state != last) {
            if (m.state == 2) ++uncurls;
            if (m.state == 1) ++curls;
            last = m.state;
        }
        // The count climbs to 2 × 30 and resets to 30, so hit points stay between 30 and 60.
        ASSERT_GE(m.hp, 30);
        ASSERT_LE(m.hp, 60);
    }
    // 5 curl frames + 30 rising + 5 uncurl + 1 to start again: 41 frames a cycle.
    EXPECT_GE(uncurls, 4);
    // At 41 frames a cycle, 200 frames give at least four full curls and uncurls.
    EXPECT_GE(curls, 4);
    EXPECT_EQ(m.x, 100) << "it never gets to walk";
}

TEST_F(CurlingWalkerTest, ACurlAlreadyPastTwiceItsHitPointsStillEnds) {
    // More hit points than the curl counts up to (the table changed under a
    // curled walker): it comes back at full health instead of rising on.
    const int slot = Spawn(WALKER, 100, WALKER_Y);
    MonsterRecord& m = g_monsters[slot];
    // Hit points of 200 are already past 2 × 80, so the very first curled call ends the curl.
    m.state = 1;
    m.hp = 200;
    UpdateCurlingWalker(slot);
    EXPECT_EQ(m.state, 2);
    EXPECT_EQ(m.hp, 80);
}

// ---- bouncing spark ---------------------------------------------------------

constexpr int SPARK = 51;

class BouncingSparkTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        // The spark's bite does 6 damage; the tests below check that value.
        SetKind(SPARK, 1, 6, 6);
        g_monsterKinds[SPARK].params[0] = 2;
        HeroCentredAt(300, 200);
    }
    // Walls off cells 0 to 29 of a column; the rooms here fit inside that height.
    static void WallColumn(int col) {
        for (int row = 0; row < 30; ++row) SetAttr(col, row, CELL_WALL);
    }
};

TEST_F(BouncingSparkTest, FliesUpLeftFromItsSpawnInOpenSpace) {
    // The spark starts in state 0, flying up and left 2 pixels a call.
    const int slot = Spawn(SPARK, 100, 100);
    MonsterRecord& m = g_monsters[slot];
    for (int f = 1; f <= 6; ++f) {
        UpdateBouncingSpark(slot);
        ASSERT_EQ(m.x, 100 - 2 * f);
        ASSERT_EQ(m.y, 100 - 2 * f);
        // The picture changes every second call and cycles through three.
        EXPECT_EQ(m.frame, ((f - 1) / 2) % 3);
    }
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.facing, FACING_LEFT);
    EXPECT_EQ(m.width, 8);
    EXPECT_EQ(m.height, 8);
    EXPECT_EQ(m.drawOffsetX, -8);
    EXPECT_EQ(m.drawOffsetY, -8);
    EXPECT_EQ(m.invulnerable, 1);
    EXPECT_EQ(m.notSolid, 1);
    // After six calls it is at 100 − 12 = 88, and its body, hurt and sting boxes all match its 8 ×
    // 8 record.
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{88, 88, 8, 8}));
    EXPECT_TRUE(SameRect(m.hurtBox, m.bodyBox));
    EXPECT_EQ(m.attackBoxX[0], 88);
    EXPECT_EQ(m.attackBoxY[0], 88);
    EXPECT_EQ(m.attackBoxW[0], 8);
    EXPECT_EQ(m.attackBoxH[0], 8);
    EXPECT_EQ(m.attackDamage, 6);
    EXPECT_EQ(m.impactKind, IMPACT_LIGHT);
    EXPECT_EQ(m.knockback, 40);
}

// Spark states: 0 up-left, 1 down-left, 2 up-right, 3 down-right. The 2 bit means rightward and
// the 1 bit means downward.
struct BounceCase {
    const char* what;
    int wallCol;  // -1 none
    int wallRow;  // -1 none
    int x, y, state;
    int endX, endY, endState, endFacing;
};
std::ostream& operator<<(std::ostream& os, const BounceCase& c) { return os << c.what; }

class SparkBounceTest : public BouncingSparkTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(SparkBounceTest, BouncesOffWallsAndCorners) {
    const BounceCase c = GetParam();
    // A column and a row can be combined to build a corner.
    if (c.wallCol >= 0) WallColumn(c.wallCol);
    if (c.wallRow >= 0) SetWallRow(c.wallRow);
    const int slot = Spawn(SPARK, c.x, c.y);
    MonsterRecord& m = g_monsters[slot];
    // Sets the flight direction before the single update.
    m.state = c.state;
    UpdateBouncingSpark(slot);
    EXPECT_EQ(m.x, c.endX);
    EXPECT_EQ(m.y, c.endY);
    EXPECT_EQ(m.state, c.endState);
    EXPECT_EQ(m.facing, c.endFacing);
}

// Walls: a column at x 40..47 (col 5) or 80..87 (col 10); a ceiling row at
// y 40..47 (row 5); a floor row at y 160 (row 20).
INSTANTIATE_TEST_SUITE_P(Bounces, SparkBounceTest,
                         ::testing::Values(
                             // Into a higher direction: flown again at once.
                             BounceCase{"up-left into a left wall", 5, -1, 48, 100, 0, 50, 98, 2, FACING_RIGHT},
                             BounceCase{"down-left into a left wall", 5, -1, 48, 100, 1, 50, 102, 3, FACING_RIGHT},
                             BounceCase{"up-left into a ceiling", -1, 5, 100, 48, 0, 98, 50, 1, FACING_LEFT},
                             BounceCase{"up-right into a ceiling", -1, 5, 100, 48, 2, 102, 50, 3, FACING_RIGHT},
                             BounceCase{"up-left into a corner", 5, 5, 48, 48, 0, 50, 50, 3, FACING_RIGHT},
                             BounceCase{"down-left into a corner", 5, 20, 48, 152, 1, 50, 150, 2, FACING_RIGHT},
                             // Into a lower direction: this frame slides along the other axis.
                             BounceCase{"up-right into a right wall", 10, -1, 72, 100, 2, 72, 98, 0, FACING_RIGHT},
                             BounceCase{"down-right into a right wall", 10, -1, 72, 100, 3, 72, 102, 1, FACING_RIGHT},
                             BounceCase{"down-left onto a floor", -1, 20, 100, 152, 1, 98, 152, 0, FACING_LEFT},
                             BounceCase{"down-right onto a floor", -1, 20, 100, 152, 3, 102, 152, 2, FACING_RIGHT},
                             // A corner hit flying right: reversed, and still for the frame.
                             BounceCase{"down-right into a corner", 10, 20, 72, 152, 3, 72, 152, 0, FACING_RIGHT},
                             BounceCase{"up-right into a corner", 10, 5, 72, 48, 2, 72, 48, 1, FACING_RIGHT}));

class SparkFacingTest : public BouncingSparkTest, public ::testing::WithParamInterface<int> {};

// Its 24 x 24 glow is centred on its 8 x 8 body whichever way it flies.
TEST_P(SparkFacingTest, GlowBodyAndStingStandTheSameWhicheverWayItFlies) {
    // Starts in state 2 for right or 0 for left; both climb.
    const int facing = GetParam();
    const int slot = Spawn(SPARK, 100, 100);
    MonsterRecord& m = g_monsters[slot];
    m.state = facing == FACING_RIGHT ? 2 : 0;  // up-right or up-left
    UpdateBouncingSpark(slot);
    ASSERT_EQ(m.facing, facing);
    EXPECT_EQ(m.x, 100 + 2 * FacingSign(facing));
    EXPECT_EQ(m.drawOffsetX, -8);
    EXPECT_EQ(m.drawOffsetY, -8);
    EXPECT_TRUE(SameRect(m.bodyBox, Rect{m.x, 98, 8, 8}));
    EXPECT_TRUE(SameRect(m.hurtBox, m.bodyBox));
    // The sting is the body box itself, so it moves with the spark whichever way it flies.
    EXPECT_TRUE(SameRect(AttackBox(m, 0), m.bodyBox));
}

INSTANTIATE_TEST_SUITE_P(Facings, SparkFacingTest, ::testing::Values(FACING_LEFT, FACING_RIGHT));

TEST_F(BouncingSparkTest, StaysInsideABoxForEver) {
    // A closed room: walls at columns 5 and 20, rows 5 and 20.
    WallColumn(5);
    WallColumn(20);
    SetWallRow(5);
    SetWallRow(20);
    // The spawn coordinates are not multiples of 2 or 8, so wall hits fall at uneven offsets.
    const int slot = Spawn(SPARK, 101, 77);
    MonsterRecord& m = g_monsters[slot];
    for (int f = 0; f < 3000; ++f) {
        UpdateBouncingSpark(slot);
        ASSERT_EQ(TestMonsterWall(slot, m.x, m.y), 0) << "frame " << f;
        // The room's inside runs from x 48, just past column 5, to x 159, just before column 20 at
        // 160.
        ASSERT_GE(m.x, 48);
        ASSERT_LE(m.x + 8, 160);
    }
}

TEST_F(BouncingSparkTest, TheWardTakesItsStingButNotItsFlight) {
    // This ward disarms the sting; the next call shows the spark still flies to 98, 98.
    g_inventory[INV_CRAWLER_WARD] = 1;
    const int slot = Spawn(SPARK, 100, 100);
    MonsterRecord& m = g_monsters[slot];
    UpdateBouncingSpark(slot);
    EXPECT_FALSE(AttackArmed(m));
    EXPECT_EQ(m.x, 98);
    EXPECT_EQ(m.y, 98);
}

TEST_F(BouncingSparkTest, OtherWardsLeaveItArmed) {
    // Only INV_CRAWLER_WARD disarms it; these two wards do not.
    g_inventory[INV_CRAWLER_WARD_A] = 1;
    g_inventory[INV_CRAWLER_WARD_B] = 1;
    const int slot = Spawn(SPARK, 100, 100);
    UpdateBouncingSpark(slot);
    EXPECT_TRUE(AttackArmed(g_monsters[slot]));
}

TEST_F(BouncingSparkTest, ReArmsEveryFrame) {
    const int slot = Spawn(SPARK, 100, 100);
    // The update clears the hit flag on every call, so a spark that has already struck can strike
    // again.
    g_monsters[slot].hasHitPlayer = 1;
    UpdateBouncingSpark(slot);
    EXPECT_EQ(g_monsters[slot].hasHitPlayer, 0);
}

// ---- all three --------------------------------------------------------------

struct ZoneCase {
    // Kind, spawn y on the floor, and the update function to drive.
    int kind;
    int y;
    void (*update)(int slot);
};

// Runs the same wake-up check on all three kinds through the update pointer.
class FieldZoneWaitCTest : public MonsterTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(FieldZoneWaitCTest, WaitsInItsZoneUntilTheHeroStandsThere) {
    const ZoneCase c = GetParam();
    SetKind(c.kind, 80, 4, 6);
    // One frame a step, so movement shows on the waking call.
    g_monsterKinds[c.kind].params[0] = 1;
    SetWallRow(FLOOR_ROW);
    for (int col = 20; col < 40; ++col) {
        // The zone is cells 20 to 39 by 10 to 19, x 160 to 319 and y 80 to 159, marked with value
        // 5, the value given to hidden below.
        for (int row = 10; row < FLOOR_ROW; ++row) SetAttr(col, row, 5);
    }
    const int slot = Spawn(c.kind, 200, c.y);
    MonsterRecord& m = g_monsters[slot];
    m.hidden = 5;
    // Centre x 140 is in cell 17, left of the zone.
    HeroCentredAt(140, 144);  // near, but outside the zone
    for (int f = 0; f < 5; ++f) c.update(slot);
    EXPECT_EQ(m.x, 200);
    EXPECT_EQ(m.y, c.y);
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.hidden, 5);
    // Boxes are written while it waits, even though it has not moved.
    EXPECT_NE(m.hurtBox.w, 0) << "its boxes are written while it waits";
    HeroCentredAt(260, 144);
    c.update(slot);
    EXPECT_EQ(m.hidden, 0);
    // Once the hero stands inside the zone, hidden clears and the monster moves on that same call.
    EXPECT_TRUE(m.x != 200 || m.y != c.y) << "it acts on the frame it wakes";
}

// Each kind spawns at its own floor height; the spark's y of 100 lies in open space inside the
// zone.
INSTANTIATE_TEST_SUITE_P(Kinds, FieldZoneWaitCTest,
                         ::testing::Values(ZoneCase{ARMORED, ARMORED_Y, UpdateArmoredCrawler},
                                           ZoneCase{WALKER, WALKER_Y, UpdateCurlingWalker},
                                           ZoneCase{SPARK, 100, UpdateBouncingSpark}));

}  // namespace
