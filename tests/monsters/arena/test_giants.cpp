// Arena giants, grapplers and brutes: the frame's writes and the zone rule,
// the giant's shield, swing-and-slam and shockwave, the grappler's idle, hop,
// dash, sweep and pin, and the brute's two-stage swing and leap.
#include <algorithm>
#include <climits>
#include <ostream>
#include <vector>

#include "arena_fighter_fixture.h"
#include "game/frame/sound_effects.h"
#include "game/hero/combat.h"
#include "game/stage/camera.h"
#include "monsters/arena/giants.h"

namespace {

// Steps the arena's shield giant, grappler and leaping brute one frame at a time and checks what
// each frame leaves in the monster record, the camera, the sound log, the gate cells and any
// spawned children. The fixture gives every heavy kind the same stats and timing in SetUp, sends a
// slot to the update routine its kind selects, and adds helpers to run a state out, use up every
// free record and find a child by its parent. Most tests start mid-state by writing state,
// animCounter, timer or guard directly, then trace frames and boxes against numbers derived from
// the frame length P4.
constexpr int GIANT = 35;
constexpr int STATUE_GIANT = 80;
constexpr int GRAPPLER = 37;
constexpr int BRUTE = 39;
constexpr int WAVE_BRUTE = 48;
// Has no stats or update of its own here; only FillObjectArray spawns it, to take up records.
constexpr int INERT = 53;
constexpr int TALL = 56;                      // giant and grappler height
constexpr int TALL_Y = ARENA_FLOOR_Y - TALL;  // 144
constexpr int BRUTE_H = 64;
constexpr int BRUTE_Y = ARENA_FLOOR_Y - BRUTE_H;  // 136
// Passed to SetParams where a random choice is set, it keeps that choice from firing; 0 in the
// same place makes it fire every time it may, as the shield and attack-choice tests use it.
constexpr int NEVER = 1000000000;

// Shared base for every test below; the worked numbers in the tests assume the stats and timing
// set in SetUp.
class ArenaGiantTest : public ArenaFighterTest {
protected:
    // Every heavy kind, including 36, 38 and 40, gets attack 7 and a P4 of 2, with the first and
    // third parameters at NEVER so no fighter attacks or shields at random unless a test lowers
    // them; tests needing other values call SetParams or write g_monsterKinds themselves.
    void SetUp() override {
        ArenaFighterTest::SetUp();
        for (int kind : {35, 36, 80, 37, 38, 39, 40, 48}) {
            SetKind(kind, 40, 7, 5);
            SetParams(kind, NEVER, 2, NEVER);
        }
        // Entries for the children the giant and kind 48 spawn, which LiveOfKind and ChildOf later
        // look for.
        SetKind(MONSTER_SHOCKWAVE, 1, 0, 6);
        SetKind(MONSTER_GROUND_WAVE, 1, 0, 6);
        SetKind(INERT, 1, 0, 0);
    }
    // Routes a slot by kind: 37 and 38 to the grappler, 39, 40 and 48 to the leaping brute, and
    // every other kind, the giants 35, 36 and 80 among them, to the shield giant.
    static void Update(int slot) {
        switch (g_monsters[slot].kind) {
            case 37:
            case 38:
                UpdateGrappler(slot);
                break;
            case 39:
            case 40:
            case 48:
                UpdateLeapingBrute(slot);
                break;
            default:
                UpdateShieldGiant(slot);
                break;
        }
    }
    // The frame that leaves the state is counted too, which is why the grappler's fifty-frame
    // guard stance reads 51; a return equal to limit means the state never ended.
    static int FramesInState(int slot, int state, int limit = 2000) {
        int frames = 0;
        while (g_monsters[slot].state == state && frames < limit) {
            Update(slot);
            ++frames;
        }
        return frames;
    }
    // Takes every free record, so no child can be spawned.
    static void FillObjectArray() {
        // Spawn returns 0 once no record is free, which ends the loop; any spawn the fighter tries
        // afterwards finds nothing.
        while (Spawn(INERT, 8, 8) != 0) {}
    }
    // Finds the n-th live record (hp not 0) of the kind whose parent is the given slot, scanning
    // upward from slot 1, or returns 0 when there are fewer than n + 1; slot 0 is never looked at,
    // so 0 can mean none.
    static int ChildOf(int parent, int kind, int n = 0) {
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            const MonsterRecord& m = g_monsters[s];
            // n is lowered only on a match, so n = 1 skips the first match and returns the second,
            // which is how the ground-wave test tells its two waves apart.
            if (m.hp != 0 && m.kind == kind && m.parent == parent && n-- == 0) return s;
        }
        return 0;
    }
};

// ---- the frame's writes and the zone rule ------------------------------------

struct HeavyFrameCase {
    int kind;
    int width;
    int height;
    Rect body;  // relative to (x, y)
    // Also relative to (x, y), where y is the floor minus the height.
    Rect hurt;
    // Draw offsets for each facing: the giant's picture moves 32 left when it faces left, the
    // grappler's stays at -16 either way.
    int offsetRight;
    int offsetLeft;
    // Only the brutes lift their picture, by 16.
    int offsetY;
};

// Lets gtest name each failing case by its kind.
std::ostream& operator<<(std::ostream& os, const HeavyFrameCase& c) { return os << "kind " << c.kind; }

class HeavyFrameWritesTest : public ArenaGiantTest, public ::testing::WithParamInterface<HeavyFrameCase> {};

// With the hero outside, each fighter sleeps in state 0 on its first frame, and that frame still
// rewrites size, boxes and offsets and clears every flag and counter, for both facings.
TEST_P(HeavyFrameWritesTest, WritesSizeBoxesAndOffsetsAndSleepsOutsideTheHerosZone) {
    const HeavyFrameCase c = GetParam();
    HeroOutsideArena();
    for (int facing : {FACING_RIGHT, FACING_LEFT}) {
        const int slot = SpawnFighter(c.kind, 120, c.height, 0);
        MonsterRecord& m = g_monsters[slot];
        m.facing = facing;
        // Nonzero values in each field the sleeping frame must clear, so a passing check cannot
        // come from what the spawn left.
        m.hidden = 7;
        m.notSolid = 1;
        m.invulnerable = 1;
        m.animCounter = 9;
        m.timer = 4;
        m.sheet = 2;
        m.frame = 3;
        // Entries 0 and 4 of the attack box arrays stand for the rest; both must come back as 0.
        m.attackBoxX[0] = 10;
        m.attackBoxW[4] = 10;
        Update(slot);
        // For the giant, 200 - 56 puts the top at 144, so its body box is (124, 144, 32, 56).
        const int y = ARENA_FLOOR_Y - c.height;
        EXPECT_EQ(m.state, 0);
        EXPECT_EQ(m.hidden, 0);
        EXPECT_EQ(m.width, c.width);
        EXPECT_EQ(m.height, c.height);
        EXPECT_EQ(m.bodyBox, (Rect{120 + c.body.x, y + c.body.y, c.body.w, c.body.h}));
        EXPECT_EQ(m.hurtBox, (Rect{120 + c.hurt.x, y + c.hurt.y, c.hurt.w, c.hurt.h}));
        EXPECT_EQ(m.notSolid, 0);
        EXPECT_EQ(m.invulnerable, 0);
        // Picks the case's offset by the facing set above, e.g. -32 for a left-facing giant.
        EXPECT_EQ(m.drawOffsetX, facing == FACING_RIGHT ? c.offsetRight : c.offsetLeft);
        EXPECT_EQ(m.drawOffsetY, c.offsetY);
        EXPECT_EQ(m.attackBoxX[0], 0);
        EXPECT_EQ(m.attackBoxW[4], 0);
        EXPECT_EQ(m.animCounter, 0);
        EXPECT_EQ(m.timer, 0);
        EXPECT_EQ(m.sheet, 0);
        EXPECT_EQ(m.frame, 0);
        FreeMonster(slot);
    }
}

// The giant and kind 80 share one frame; the brutes are 8 pixels taller, with the body box
// starting 8 and the hurt box 16 below their top.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HeavyFrameWritesTest,
    ::testing::Values(HeavyFrameCase{GIANT, 40, 56, {4, 0, 32, 56}, {0, 8, 40, 48}, 0, -32, 0},
                      HeavyFrameCase{STATUE_GIANT, 40, 56, {4, 0, 32, 56}, {0, 8, 40, 48}, 0, -32, 0},
                      HeavyFrameCase{GRAPPLER, 24, 56, {0, 0, 24, 56}, {0, 8, 24, 48}, -16, -16, 0},
                      HeavyFrameCase{BRUTE, 48, 64, {4, 8, 40, 56}, {0, 16, 48, 48}, 0, -24, -16},
                      HeavyFrameCase{WAVE_BRUTE, 48, 64, {4, 8, 40, 56}, {0, 16, 48, 48}, 0, -24, -16}));

// Turning toward the hero while idle: the giant draws its picture for the
// new facing at once, the grappler's picture stands the same either way, and
// the brute keeps the offset of the facing it opened the frame with.
struct IdleTurnCase {
    int kind;
    int facingBefore;
    int heroCentreX;  // the fighter's left edge is at 120
    int facingAfter;
    int drawOffsetX;
};

std::ostream& operator<<(std::ostream& os, const IdleTurnCase& c) {
    return os << "kind " << c.kind << " hero at " << c.heroCentreX;
}

class IdleTurnTest : public ArenaGiantTest, public ::testing::WithParamInterface<IdleTurnCase> {};

// Hero centre 100 lies left of the fighter's left edge at 120 and 200 well right of it, so each
// case turns the fighter to the other side.
TEST_P(IdleTurnTest, PlacesItsPictureForTheFacingItTurnsTo) {
    const IdleTurnCase c = GetParam();
    HeroWithCentreAt(c.heroCentreX);
    const int slot = SpawnFighter(c.kind, 120, c.kind == BRUTE ? BRUTE_H : TALL);
    MonsterRecord& m = g_monsters[slot];
    m.facing = c.facingBefore;
    m.animCounter = 1;  // inside an idle cycle: no walk choice
    Update(slot);
    // An awake fighter stays in state 1: the turn changes only facing and offset.
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.facing, c.facingAfter);
    EXPECT_EQ(m.drawOffsetX, c.drawOffsetX);
}

// Against the frame table: the giant's -32 and 0 match its new facing, the grappler shows -16
// either way, and the brute's 0 and -24 are the right- and left-facing offsets of the facing it
// had before turning.
INSTANTIATE_TEST_SUITE_P(Kinds, IdleTurnTest,
                         ::testing::Values(IdleTurnCase{GIANT, FACING_RIGHT, 100, FACING_LEFT, -32},
                                           IdleTurnCase{GIANT, FACING_LEFT, 200, FACING_RIGHT, 0},
                                           IdleTurnCase{GRAPPLER, FACING_RIGHT, 100, FACING_LEFT, -16},
                                           IdleTurnCase{GRAPPLER, FACING_LEFT, 200, FACING_RIGHT, -16},
                                           IdleTurnCase{BRUTE, FACING_RIGHT, 100, FACING_LEFT, 0},
                                           IdleTurnCase{BRUTE, FACING_LEFT, 200, FACING_RIGHT, -24}));

// The hero is left where the fixture puts him, so one pass of UpdateMonsters wakes each fighter
// and hands it both gates; setting hp to 0 lets the next pass give them back.
TEST_F(ArenaGiantTest, EachWakesInTheHerosZoneAndClosesTheArena) {
    for (int kind : {GIANT, STATUE_GIANT, GRAPPLER, BRUTE}) {
        const int slot = SpawnFighter(kind, 120, kind == BRUTE ? BRUTE_H : TALL, 0);
        UpdateMonsters();
        EXPECT_GE(g_monsters[slot].state, 1) << kind;
        EXPECT_EQ(GatesOwnedBy(slot), 2) << kind;
        // While the fighter holds the gates, rows 18 to 24 of the columns just outside the arena
        // read as wall on both sides.
        for (int row = 18; row <= 24; ++row) {
            EXPECT_EQ(GetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, ARENA_FIRST_COL - 1, row), CELL_WALL);
            EXPECT_EQ(GetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, ARENA_LAST_COL + 1, row), CELL_WALL);
        }
        g_monsters[slot].hp = 0;  // as a killing blow leaves it, before the free
        UpdateMonsters();
        EXPECT_EQ(GatesOwnedBy(slot), 0);
        FreeMonster(slot);
    }
}

// ---- shield giant --------------------------------------------------------------------

struct GiantChoiceCase {
    int kind;
    int heroCentreX;  // the giant's left edge is at 120
    // 4 for the swing, 5 for the shockwave.
    int state;
};

std::ostream& operator<<(std::ostream& os, const GiantChoiceCase& c) {
    return os << "kind " << c.kind << " hero at " << c.heroCentreX;
}

class GiantChoiceTest : public ArenaGiantTest, public ::testing::WithParamInterface<GiantChoiceCase> {};

// Attack parameter 0 makes the idle giant pick an attack on this frame, and the pick depends only
// on the hero's distance from the giant's centre at 140.
TEST_P(GiantChoiceTest, SwingsAtANearHeroAndSendsAShockwaveAtAFarOne) {
    const GiantChoiceCase c = GetParam();
    SetParams(c.kind, 0, 2, NEVER);
    HeroWithCentreAt(c.heroCentreX);
    const int slot = SpawnFighter(c.kind, 120, TALL);
    MonsterRecord& m = g_monsters[slot];
    m.animCounter = 1;  // inside an idle cycle: no walk choice
    // Set beforehand to show that choosing an attack clears it.
    m.hasHitPlayer = 1;
    UpdateMonsters();
    EXPECT_EQ(m.state, c.state);
    EXPECT_EQ(m.animCounter, 1);  // the chosen attack ran its first frame
    EXPECT_EQ(m.hasHitPlayer, 0);
    // FacingToward gets whether the hero's centre is at or right of 140, so a hero exactly at the
    // centre is faced to the right.
    EXPECT_EQ(m.facing, FacingToward(c.heroCentreX >= 140));
}

// From the centre at 140: 65 and 215 are 75 away and get the swing, 64 and 216 are 76 away and get
// the shockwave; kind 80 does the same for 140 (0 away) and 250 (110 away).
INSTANTIATE_TEST_SUITE_P(Reach, GiantChoiceTest,
                         ::testing::Values(GiantChoiceCase{GIANT, 65, 4}, GiantChoiceCase{GIANT, 64, 5},
                                           GiantChoiceCase{GIANT, 215, 4}, GiantChoiceCase{GIANT, 216, 5},
                                           GiantChoiceCase{STATUE_GIANT, 140, 4},
                                           GiantChoiceCase{STATUE_GIANT, 250, 5}));

// Shield parameter 0 raises the shield on any frame that allows it; of states 1 to 5, only the
// swing, state 4, keeps it down here.
TEST_F(ArenaGiantTest, GiantRaisesItsShieldAtRandomOnlyWhileIdlingOrWalking) {
    SetParams(GIANT, NEVER, 2, 0);  // the shield comes up every time it may
    for (int state : {1, 2, 3, 4, 5}) {
        const int slot = SpawnFighter(GIANT, 120, TALL, state);
        g_monsters[slot].animCounter = 1;
        UpdateShieldGiant(slot);
        // The shockwave holds its shield through its own wind-up.
        EXPECT_EQ(g_monsters[slot].guard, state == 4 ? 0 : 1) << state;
        FreeMonster(slot);
    }
    // Back at NEVER, a shield raised earlier is not kept over an idle frame, so guard drops from 1
    // to 0.
    SetParams(GIANT, NEVER, 2, NEVER);
    const int slot = SpawnFighter(GIANT, 120, TALL);
    g_monsters[slot].guard = 1;
    g_monsters[slot].animCounter = 1;
    UpdateShieldGiant(slot);
    EXPECT_EQ(g_monsters[slot].guard, 0);
}

// A guard above 1 is a stagger count: each frame lowers it by one while the giant stands on frame
// 10 with its counter at 0 and does not move; once it is 1, the giant acts again and starts its
// state over.
TEST_F(ArenaGiantTest, GiantStaggersBehindItsShieldThenRestartsItsState) {
    const int slot = SpawnFighter(GIANT, 120, TALL, 2);
    MonsterRecord& m = g_monsters[slot];
    m.facing = FACING_RIGHT;
    m.animCounter = 5;
    m.guard = 3;
    UpdateMonsters();  // guard 3 -> 2 after the frame
    EXPECT_EQ(m.frame, 10);
    EXPECT_EQ(m.animCounter, 0);
    EXPECT_EQ(m.sheet, 0);
    EXPECT_EQ(m.state, 2);
    // x stays at 120 through the stagger frames, where a walking frame would have moved it 2.
    EXPECT_EQ(m.x, 120);
    UpdateMonsters();  // guard 2 -> 1
    EXPECT_EQ(m.frame, 10);
    EXPECT_EQ(m.x, 120);
    UpdateMonsters();  // the walk starts from its first entry
    EXPECT_EQ(m.guard, 0);
    EXPECT_EQ(m.x, 122);
    EXPECT_EQ(m.frame, 3);
    EXPECT_EQ(m.animCounter, 1);
}

// Sixteen frames at P4 2 are eight entries of two pixels each, 16 pixels, ending at 104; the body
// box keeps its +4 offset (108) and the hurt box its +0.
TEST_F(ArenaGiantTest, GiantWalksTwoPixelsAnEntryAndMovesItsBoxesWithIt) {
    const int slot = SpawnFighter(GIANT, 120, TALL, 3);
    MonsterRecord& m = g_monsters[slot];
    m.facing = FACING_RIGHT;
    EXPECT_EQ(FramesInState(slot, 3), 16);
    EXPECT_EQ(m.x, 104);
    EXPECT_EQ(m.bodyBox.x, 108);
    EXPECT_EQ(m.hurtBox.x, 104);
}

// At P4 4 each entry lasts four frames, so entry is frames / 4; the attack runs 26 entries, 104
// frames, then drops to idle.
TEST_F(ArenaGiantTest, GiantSwingThenSlamShakingTheGroundOnItsFirstThreeFrames) {
    FighterSounds sounds;
    SetParams(GIANT, NEVER, 4, NEVER);
    for (int facing : {FACING_RIGHT, FACING_LEFT}) {
        FighterSounds::Reset();
        const int x = 120;
        const int slot = SpawnFighter(GIANT, x, TALL, 4);
        MonsterRecord& m = g_monsters[slot];
        m.facing = facing;
        m.hasHitPlayer = 1;  // one hit per attack: nothing re-arms it
        const bool right = facing == FACING_RIGHT;
        int frames = 0;
        int shakes = 0;
        while (m.state == 4 && frames < 200) {
            // Cleared before each frame so shakeFramesLeft reads 40 only on a frame that started a
            // shake.
            g_camera = Camera{};
            UpdateShieldGiant(slot);
            const int entry = frames / 4;
            EXPECT_EQ(m.sheet, 1);
            EXPECT_EQ(m.guard, 0);
            EXPECT_EQ(m.impactKind, IMPACT_HEAVY_PUSH);
            EXPECT_EQ(m.knockback, 20);
            EXPECT_EQ(m.attackDamage, 10);  // 7 x 1.5
            EXPECT_EQ(m.hasHitPlayer, 1);
            // The picture sits 24 left of x facing right and 64 left facing left.
            EXPECT_EQ(m.drawOffsetX, right ? -24 : -64);
            EXPECT_EQ(m.drawOffsetY, -24);
            // Each quake is vertical only: amplitude 16 on y, none on x, lasting 40 frames.
            if (g_camera.shakeFramesLeft == 40) {
                ++shakes;
                EXPECT_EQ(g_camera.shakeAmplitudeY, 16.0f);
                EXPECT_EQ(g_camera.shakeAmplitudeX, 0.0f);
                EXPECT_EQ(g_camera.shakeDuration, 40);
            }
            // Entry 9 is the swing on frame 3: facing left the 88-wide box runs from 72 to 159,
            // reaching 48 past the giant's left edge.
            if (entry == 9) {
                EXPECT_EQ(m.frame, 3);
                EXPECT_EQ(AttackBox(m), (Rect{right ? x : x - 48, TALL_Y - 24, 88, 48}));
                EXPECT_EQ(m.bodyBox, (Rect{right ? x : x - 8, TALL_Y, 48, 56}));
                EXPECT_EQ(m.hurtBox, (Rect{right ? x + 8 : x - 8, TALL_Y + 8, 40, 48}));
            } else if (entry == 10) {
                EXPECT_EQ(m.frame, 4);
                EXPECT_EQ(AttackBox(m), (Rect{right ? x + 40 : x - 56, TALL_Y - 24, 56, 80}));
                EXPECT_EQ(m.bodyBox, (Rect{right ? x : x - 16, TALL_Y + 16, 56, 40}));
                EXPECT_EQ(m.hurtBox, (Rect{right ? x + 8 : x - 16, TALL_Y + 16, 48, 40}));
            } else if (entry >= 11 && entry <= 23) {
                EXPECT_EQ(m.frame, 5);
                EXPECT_FALSE(AttackArmed(m));
                EXPECT_EQ(m.bodyBox, (Rect{right ? x : x - 56, TALL_Y + 40, 96, 16}));
                EXPECT_EQ(m.hurtBox, (Rect{right ? x + 8 : x - 16, TALL_Y + 16, 40, 40}));
            } else {
                EXPECT_FALSE(AttackArmed(m)) << frames;
                EXPECT_EQ(m.bodyBox, (Rect{x + 4, TALL_Y, 32, 56}));
            }
            ++frames;
        }
        // Three shakes, each with a slam sound, mark the quake frames.
        EXPECT_EQ(frames, 26 * 4);
        EXPECT_EQ(shakes, 3);
        EXPECT_EQ(FighterSounds::StartsOf(SE_GIANT_SLAM), 3);
        EXPECT_EQ(m.state, 1);
        FreeMonster(slot);
    }
}

// At the default P4 2 the shockwave runs 25 entries, 50 frames; the wave is live from frame index
// 22 on.
TEST_F(ArenaGiantTest, GiantShockwaveLeavesOnFrameSixWithTheShieldUpUntilThen) {
    FighterSounds sounds;
    for (int facing : {FACING_RIGHT, FACING_LEFT}) {
        FighterSounds::Reset();
        const int slot = SpawnFighter(GIANT, 120, TALL, 5);
        MonsterRecord& m = g_monsters[slot];
        m.facing = facing;
        int frames = 0;
        while (m.state == 5 && frames < 200) {
            UpdateShieldGiant(slot);
            // Guard follows the picture, not the counter: up while frame is below 6.
            EXPECT_EQ(m.guard, m.frame < 6 ? 1 : 0) << frames;
            EXPECT_EQ(m.sheet, 2);
            EXPECT_EQ(m.drawOffsetX, -32);
            EXPECT_EQ(m.drawOffsetY, -32);
            EXPECT_EQ(LiveOfKind(MONSTER_SHOCKWAVE), frames >= 22 ? 1 : 0) << frames;
            ++frames;
        }
        EXPECT_EQ(frames, 25 * 2);
        const int wave = ChildOf(slot, MONSTER_SHOCKWAVE);
        ASSERT_NE(wave, 0);
        // The wave starts at the giant's right edge (120 + 40) facing right, or 56 left of its
        // left edge facing left, level with the giant's top.
        EXPECT_EQ(g_monsters[wave].x, facing == FACING_RIGHT ? 160 : 64);
        EXPECT_EQ(g_monsters[wave].y, TALL_Y);
        EXPECT_EQ(g_monsters[wave].facing, facing);
        EXPECT_EQ(FighterSounds::StartsOf(SE_THROWN_FORCE), 1);
        FreeMonster(wave);
        FreeMonster(slot);
    }
}

// Run through UpdateMonsters rather than the giant's routine alone, so a child spawned into a
// later slot is also updated in the same pass.
TEST_F(ArenaGiantTest, GiantShockwaveTakesItsFirstStepInTheSameFrame) {
    const int slot = SpawnFighter(GIANT, 120, TALL, 5);
    g_monsters[slot].facing = FACING_RIGHT;
    g_monsters[slot].animCounter = 22;  // the first frame of entry 11 (frame 6)
    UpdateMonsters();
    const int wave = ChildOf(slot, MONSTER_SHOCKWAVE);
    // The later slot is what lets the wave move before the test looks: it has gone from 160 to
    // 168, one step of 8 pixels.
    ASSERT_GT(wave, slot);
    EXPECT_EQ(g_monsters[wave].x, 168);
    EXPECT_EQ(g_monsters[wave].attackDamage, 7);  // the giant's attack
}

// A shield hit during the wind-up does not stagger: the counter still advances from 6 to 7, guard
// falls back to 1 and the wind-up's sheet stays.
TEST_F(ArenaGiantTest, GiantHitOnItsShieldDuringTheWindUpCarriesOn) {
    const int slot = SpawnFighter(GIANT, 120, TALL, 5);
    MonsterRecord& m = g_monsters[slot];
    m.animCounter = 6;
    m.guard = 15;
    UpdateShieldGiant(slot);
    EXPECT_EQ(m.animCounter, 7);
    EXPECT_EQ(m.guard, 1);
    EXPECT_EQ(m.sheet, 2);
}

// With every record taken the wave is skipped; the giant stays in state 5 and its counter moves on
// from 22 to 23 as if the wave had left.
TEST_F(ArenaGiantTest, GiantWithNoFreeRecordSendsNoShockwave) {
    const int slot = SpawnFighter(GIANT, 120, TALL, 5);
    g_monsters[slot].animCounter = 22;
    FillObjectArray();
    UpdateShieldGiant(slot);
    EXPECT_EQ(LiveOfKind(MONSTER_SHOCKWAVE), 0);
    EXPECT_EQ(g_monsters[slot].state, 5);
    EXPECT_EQ(g_monsters[slot].animCounter, 23);
}

// ---- grappler ------------------------------------------------------------------------

TEST_F(ArenaGiantTest, GrapplerIdlesGuardedForFourStepsThenHopsInPlace) {
    // With no attack allowed the grappler only idles and hops: frame 0 then 1 for two entries each
    // at P4 2, guard up all eight frames, then state 2.
    const int slot = SpawnFighter(GRAPPLER, 120, TALL);
    MonsterRecord& m = g_monsters[slot];
    std::vector<int> shown;
    for (int i = 0; i < 8; ++i) {
        UpdateGrappler(slot);
        EXPECT_EQ(m.guard, 1);
        shown.push_back(m.frame);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(m.state, 2);
    std::vector<int> ys;
    std::vector<int> frames;
    // The hop lowers guard and moves the body box with y; the cap of 50 stops a hop that never
    // ends.
    while (m.state == 2 && ys.size() < 50) {
        UpdateGrappler(slot);
        EXPECT_EQ(m.guard, 0);
        EXPECT_EQ(m.bodyBox.y, m.y);
        ys.push_back(m.y);
        frames.push_back(m.frame);
    }
    // From 144 the hop rises 4, 6 and then 7 pixels, falls back through 6 and 4, and lands on the
    // twelfth frame, two frames at each height.
    EXPECT_EQ(ys, (std::vector<int>{140, 140, 138, 138, 137, 137, 138, 138, 140, 140, 144, 144}));
    EXPECT_EQ(frames, (std::vector<int>{2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.x, 120);
}

TEST_F(ArenaGiantTest, GrapplerNearTheHeroSweepsThreeTimesInFourWhereTheFloorAheadIsItsZone) {
    // Each replay.Roll reads back, in order, a draw the grappler made: the first must be 0 for
    // attack parameter 0 to start an attack, and the second, read through Roll(3), picks the sweep
    // (5) over the dash (4) when nonzero, three values in four.
    RandomReplay replay;
    SetParams(GRAPPLER, 0, 2);
    struct Place {
        int x;
        int heroCentreX;
        bool floorAheadInZone;
        bool near;
    };
    // From 208 the cell 48 pixels beyond its front edge lies outside the zone.
    const Place places[] = {{120, 200, true, true}, {208, 250, false, true}, {120, 216, true, false}};
    for (const Place& p : places) {
        HeroWithCentreAt(p.heroCentreX);
        const int slot = SpawnFighter(GRAPPLER, p.x, TALL);
        MonsterRecord& m = g_monsters[slot];
        int sweeps = 0;
        for (int trial = 0; trial < 40; ++trial) {
            // Each trial puts the grappler back in idle mid-cycle and re-arms hasHitPlayer, so
            // only the choice is under test.
            m.state = 1;
            m.animCounter = 2;
            m.hasHitPlayer = 1;
            UpdateGrappler(slot);
            ASSERT_EQ(replay.Roll(0), 0);
            // The && order follows the draws: the sweep draw is read only when the hero is near,
            // and is still read when the floor ahead lies outside the zone, so the replay stays in
            // step with the update.
            const bool sweep = p.near && replay.Roll(3) != 0 && p.floorAheadInZone;
            EXPECT_EQ(m.state, sweep ? 5 : 4) << p.x << " trial " << trial;
            EXPECT_EQ(m.animCounter, 1);  // the attack begins on the next frame
            EXPECT_EQ(m.hasHitPlayer, 0);
            EXPECT_EQ(m.frame, 0);
            sweeps += sweep ? 1 : 0;
        }
        // Forty trials are expected to give at least one sweep wherever one is allowed.
        if (p.near && p.floorAheadInZone) {
            EXPECT_GT(sweeps, 0);
        }
        FreeMonster(slot);
    }
}

// The cell it looks at lies 48 pixels beyond its front edge, on either side:
// the last left edge on each side that still finds the zone there, and the
// first that does not.
TEST_F(ArenaGiantTest, GrapplerLooksAheadOfItsFrontEdgeWhicheverWayItFaces) {
    RandomReplay replay;
    SetParams(GRAPPLER, 0, 2);
    struct LookCase {
        int x;
        int heroCentreX;
        int facing;
        bool floorAheadInZone;
    };
    // Facing right the front edge is x + 24, so 207 looks at 231 + 48 = 279; facing left it is x
    // itself, so 88 looks at 40; the zone thus spans 40 to 279.
    const LookCase cases[] = {
        {207, 247, FACING_RIGHT, true},  // looks at x 279, the zone's last column
        {208, 248, FACING_RIGHT, false},
        {88, 68, FACING_LEFT, true},  // looks at x 40, the zone's first column
        {87, 67, FACING_LEFT, false},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.x);
        HeroWithCentreAt(c.heroCentreX);
        const int slot = SpawnFighter(GRAPPLER, c.x, TALL);
        MonsterRecord& m = g_monsters[slot];
        int sweeps = 0;
        for (int trial = 0; trial < 20; ++trial) {
            m.state = 1;
            m.animCounter = 2;
            UpdateGrappler(slot);
            // The hero's centre is 40 past the left edge on the right or 20 before it on the left,
            // so each case turns the grappler toward him.
            EXPECT_EQ(m.facing, c.facing);
            ASSERT_EQ(replay.Roll(0), 0);
            const bool sweep = replay.Roll(3) != 0 && c.floorAheadInZone;
            EXPECT_EQ(m.state, sweep ? 5 : 4) << "trial " << trial;
            sweeps += sweep ? 1 : 0;
        }
        // Twenty trials give a sweep only where the floor ahead is in the zone, and at least one
        // there.
        EXPECT_EQ(sweeps > 0, c.floorAheadInZone);
        FreeMonster(slot);
    }
}

// At P4 4 the dash has three parts: a guarded wind-up while animCounter climbs to 8, 24 frames of
// travel at 3 pixels a frame (72 in all) with the blow armed from the ninth, and 17 frames of
// recovery on frame 3.
TEST_F(ArenaGiantTest, GrapplerDashesWithAHopAndStrikesFromItsThirdStep) {
    FighterSounds sounds;
    SetParams(GRAPPLER, NEVER, 4);
    // The dash's damage is this attack value unscaled.
    g_monsterKinds[GRAPPLER].attack = 25;
    for (int facing : {FACING_RIGHT, FACING_LEFT}) {
        FighterSounds::Reset();
        const int x0 = facing == FACING_RIGHT ? 80 : 200;
        const int slot = SpawnFighter(GRAPPLER, x0, TALL, 4);
        MonsterRecord& m = g_monsters[slot];
        m.facing = facing;
        m.animCounter = 1;
        m.guard = 1;
        for (int i = 0; i < 7; ++i) {  // wind-up until animCounter reaches 2 x P4
            UpdateGrappler(slot);
            EXPECT_EQ(m.frame, 0);
            EXPECT_EQ(m.x, x0);
            EXPECT_EQ(m.guard, 1);
            EXPECT_EQ(m.sheet, 1);
            // The wind-up sheet puts the picture 16 left of x facing right, 40 left facing left.
            EXPECT_EQ(m.drawOffsetX, facing == FACING_RIGHT ? -16 : -40);
            EXPECT_EQ(m.drawOffsetY, -8);
        }
        for (int timer = 0; timer < 24; ++timer) {
            UpdateGrappler(slot);
            EXPECT_EQ(m.x, x0 + (facing == FACING_RIGHT ? 3 : -3) * (timer + 1));
            EXPECT_EQ(m.guard, 0);
            // notSolid stays 1 through the travel, and the body box keeps to 24 by 56 at the
            // current position.
            EXPECT_EQ(m.notSolid, 1);
            EXPECT_EQ(m.bodyBox, (Rect{m.x, m.y, 24, 56}));
            if (timer < 8) {
                EXPECT_EQ(m.frame, 1);
                EXPECT_FALSE(AttackArmed(m));
            } else {
                EXPECT_EQ(m.frame, 2);
                // Facing left the 64-wide box starts 40 before x, covering the body and 40 pixels
                // ahead of it.
                EXPECT_EQ(AttackBox(m), (Rect{facing == FACING_RIGHT ? m.x : m.x - 40, m.y - 8, 64, 64}));
                EXPECT_EQ(m.impactKind, IMPACT_LIGHT);
                EXPECT_EQ(m.knockback, 20);
                EXPECT_EQ(m.attackDamage, 25);
            }
        }
        // The hop is over by the last travel frame, with y back on the floor.
        EXPECT_EQ(m.y, TALL_Y);
        EXPECT_EQ(FighterSounds::StartsOf(SE_MONSTER_SWING), 1);
        const int recovery = FramesInState(slot, 4);
        EXPECT_EQ(recovery, 17);
        EXPECT_EQ(m.frame, 3);
        // Recovery leaves x where the travel ended.
        EXPECT_EQ(m.x, x0 + (facing == FACING_RIGHT ? 72 : -72));
        FreeMonster(slot);
    }
}

TEST_F(ArenaGiantTest, GrapplerDashIntoAWallHopsInPlace) {
    // Column 14 starts at x 112, touching the grappler's right edge, so the dash cannot move it;
    // it still rises 7 pixels and lands.
    for (int row = 18; row <= 24; ++row) SetAttr(14, row, CELL_WALL);  // right of its box at 88..111
    const int slot = SpawnFighter(GRAPPLER, 88, TALL, 4);
    MonsterRecord& m = g_monsters[slot];
    m.facing = FACING_RIGHT;
    // At the default P4 2 the wind-up ends at animCounter 4, so travel begins on the first frame.
    m.animCounter = 4;
    int minY = m.y;
    for (int i = 0; i < 12; ++i) {
        UpdateGrappler(slot);
        minY = std::min(minY, m.y);
    }
    EXPECT_EQ(m.x, 88);
    EXPECT_EQ(minY, TALL_Y - 7);
    EXPECT_EQ(m.y, TALL_Y);
}

TEST_F(ArenaGiantTest, GrapplerWatchesTheZonesOnlyWhileIdleOrAsleep) {
    const int dashing = SpawnFighter(GRAPPLER, 120, TALL, 4);
    g_monsters[dashing].animCounter = 4;
    g_monsters[dashing].facing = FACING_RIGHT;
    const int hopping = SpawnFighter(GRAPPLER, 160, TALL, 2);
    const int idle = SpawnFighter(GRAPPLER, 200, TALL, 1);
    // The hero leaves after all three spawn; only the idle grappler drops to state 0, while the
    // dash and hop carry on.
    HeroOutsideArena();
    UpdateGrappler(dashing);
    UpdateGrappler(hopping);
    UpdateGrappler(idle);
    EXPECT_EQ(g_monsters[dashing].state, 4);
    // At P4 2 the first dash frame moves 6 pixels, against 3 a frame at P4 4.
    EXPECT_EQ(g_monsters[dashing].x, 126);
    EXPECT_EQ(g_monsters[hopping].state, 2);
    EXPECT_EQ(g_monsters[hopping].timer, 1);
    EXPECT_EQ(g_monsters[idle].state, 0);
}

TEST_F(ArenaGiantTest, GrapplerRecoilsIntoAGuardStanceForFiftyFrames) {
    // guard 3 during a hop is a hit: the frame switches to state 3 on frame 4 with counter and
    // sheet reset.
    const int slot = SpawnFighter(GRAPPLER, 120, TALL, 2);
    MonsterRecord& m = g_monsters[slot];
    m.timer = 3;
    m.guard = 3;
    UpdateMonsters();
    EXPECT_EQ(m.state, 3);
    EXPECT_EQ(m.frame, 4);
    EXPECT_EQ(m.animCounter, 0);
    EXPECT_EQ(m.sheet, 0);
    UpdateMonsters();
    // From the next frame the stance raises guard to 1 and holds it.
    EXPECT_EQ(m.guard, 1);
    int frames = 0;
    while (m.state == 3 && frames < 100) {
        UpdateMonsters();
        EXPECT_EQ(m.guard, 1);
        ++frames;
    }
    // Fifty frames in the stance plus the one that leaves it.
    EXPECT_EQ(frames, 51);
    EXPECT_EQ(m.state, 1);
}

TEST_F(ArenaGiantTest, GrapplerSweepWithoutAHitEndsInIdle) {
    // At P4 4 the sweep shows frames 4 to 7, 48 frames in all, and goes back to idle when no hit
    // lands.
    SetParams(GRAPPLER, NEVER, 4);
    g_monsterKinds[GRAPPLER].attack = 25;
    for (int facing : {FACING_RIGHT, FACING_LEFT}) {
        const int slot = SpawnFighter(GRAPPLER, 120, TALL, 5);
        MonsterRecord& m = g_monsters[slot];
        m.facing = facing;
        std::vector<int> shown;
        while (m.state == 5 && shown.size() < 100) {
            // Re-armed before every frame to show that the sweep clears it each frame, so it may
            // hit again.
            m.hasHitPlayer = 1;
            UpdateGrappler(slot);
            shown.push_back(m.frame);
            EXPECT_EQ(m.hasHitPlayer, 0);
            EXPECT_EQ(m.guard, 0);
            if (m.frame == 5) {
                // Frame 5 is the low sweep: 64 by 16 along the floor, starting at x facing right
                // and 40 before x facing left.
                EXPECT_EQ(AttackBox(m), (Rect{facing == FACING_RIGHT ? 120 : 80, TALL_Y + 40, 64, 16}));
                EXPECT_EQ(m.impactKind, IMPACT_PIN);
                EXPECT_EQ(m.knockback, 2);
                EXPECT_EQ(m.attackDamage, 2);  // a tenth of 25
            } else {
                EXPECT_FALSE(AttackArmed(m));
            }
        }
        std::vector<int> expected;
        // Each listed frame stands for one entry, and insert repeats it P4 = 4 times.
        for (int f : {4, 4, 5, 5, 6, 6, 7, 7, 7, 7, 7, 7}) expected.insert(expected.end(), 4, f);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(m.state, 1);
        FreeMonster(slot);
    }
}

TEST_F(ArenaGiantTest, GrapplerPinsTheHeroWhileItsSweepKeepsHittingHim) {
    // A hit from the sweep (lastHitBy set to the grappler's slot) turns it into the pin, state 6,
    // which places the hero 30 pixels ahead of the grappler's left edge, 24 below its top, facing
    // the same way.
    SetParams(GRAPPLER, NEVER, 4);
    g_monsterKinds[GRAPPLER].attack = 25;
    for (int facing : {FACING_RIGHT, FACING_LEFT}) {
        const int gx = 120;
        const int slot = SpawnFighter(GRAPPLER, gx, TALL, 5);
        MonsterRecord& m = g_monsters[slot];
        m.facing = facing;
        g_player.facing = OppositeFacing(facing);
        for (int i = 0; i < 10; ++i) UpdateGrappler(slot);  // into the sweeping frame 5
        g_player.lastHitBy = slot;                          // the sweep knocked him back
        UpdateGrappler(slot);
        EXPECT_EQ(m.state, 6);
        EXPECT_EQ(m.frame, 8);
        EXPECT_EQ(g_player.x, facing == FACING_RIGHT ? gx + 30 : gx - 30);
        EXPECT_EQ(g_player.y, TALL_Y + 24);
        EXPECT_EQ(g_player.facing, facing);
        // The pin box is 64 by 8, 50 below the top, with the sweep's impact kind and damage left
        // in place.
        EXPECT_EQ(AttackBox(m), (Rect{facing == FACING_RIGHT ? gx : gx - 40, TALL_Y + 50, 64, 8}));
        EXPECT_EQ(m.impactKind, IMPACT_PIN);  // kept from the sweep
        EXPECT_EQ(m.attackDamage, 2);
        // Held: shaken between 30 and 29 pixels, P4 frames each.
        std::vector<int> offsets;
        for (int i = 0; i < 11; ++i) {
            m.hasHitPlayer = 1;
            UpdateGrappler(slot);
            EXPECT_EQ(m.hasHitPlayer, 0);
            offsets.push_back(facing == FACING_RIGHT ? g_player.x - gx : gx - g_player.x);
        }
        // With the pin frame as the first at 30, the hold runs four frames at 30, four at 29, then
        // four at 30 again.
        EXPECT_EQ(offsets, (std::vector<int>{30, 30, 30, 29, 29, 29, 29, 30, 30, 30, 30}));
        // Out of the hit: placed once more, then left alone; six frames free him.
        g_player.lastHitBy = 0;
        g_player.x = 0;
        UpdateGrappler(slot);
        EXPECT_NE(g_player.x, 0);
        g_player.x = 0;
        // After the frame that placed him last, four frames stay in state 6 and the fifth returns
        // to idle without moving him.
        for (int i = 0; i < 4; ++i) {
            UpdateGrappler(slot);
            EXPECT_EQ(m.state, 6);
        }
        UpdateGrappler(slot);
        EXPECT_EQ(m.state, 1);
        EXPECT_EQ(g_player.x, 0);
        FreeMonster(slot);
    }
}

// ---- leaping brute -------------------------------------------------------------------

struct BruteChoiceCase {
    int heroCentreX;  // the brute's left edge is at 120
    // 4 for the two-stage swing, 5 for the leap.
    int state;
};

std::ostream& operator<<(std::ostream& os, const BruteChoiceCase& c) { return os << "hero at " << c.heroCentreX; }

class BruteChoiceTest : public ArenaGiantTest, public ::testing::WithParamInterface<BruteChoiceCase> {};

TEST_P(BruteChoiceTest, SwingsNearAndLeapsFar) {
    const BruteChoiceCase c = GetParam();
    // Attack parameter 0 makes the idle brute choose on this frame; the choice shows in the state
    // and the sheet, 1 for the swing and 2 for the leap.
    SetParams(BRUTE, 0, 2);
    HeroWithCentreAt(c.heroCentreX);
    const int slot = SpawnFighter(BRUTE, 120, BRUTE_H);
    MonsterRecord& m = g_monsters[slot];
    m.animCounter = 1;
    UpdateLeapingBrute(slot);
    EXPECT_EQ(m.state, c.state);
    EXPECT_EQ(m.animCounter, 1);
    EXPECT_EQ(m.sheet, c.state == 4 ? 1 : 2);
}

// 81 and 199 get the swing and 80 and 200 the leap, so the swing's reach ends 39 before the left
// edge at 120 and 31 past the right edge at 168.
INSTANTIATE_TEST_SUITE_P(Reach, BruteChoiceTest,
                         ::testing::Values(BruteChoiceCase{81, 4}, BruteChoiceCase{80, 5}, BruteChoiceCase{199, 4},
                                           BruteChoiceCase{200, 5}));

// For kind 48 distance plays no part: the hero is far at 250, yet a draw decides between swing and
// leap each time.
TEST_F(ArenaGiantTest, Kind48ChoosesItsAttackByChanceWhereverTheHeroIs) {
    RandomReplay replay;
    SetParams(WAVE_BRUTE, 0, 2);
    HeroWithCentreAt(250);
    const int slot = SpawnFighter(WAVE_BRUTE, 120, BRUTE_H);
    MonsterRecord& m = g_monsters[slot];
    int swings = 0;
    for (int trial = 0; trial < 30; ++trial) {
        m.state = 1;
        m.animCounter = 1;
        UpdateLeapingBrute(slot);
        // The first draw is the attack parameter's and is set aside; the second, read through
        // Roll(1), is added to 4 for the state.
        replay.Roll(0);
        const int expected = 4 + replay.Roll(1);
        EXPECT_EQ(m.state, expected) << trial;
        swings += expected == 4 ? 1 : 0;
    }
    // Thirty trials are expected to show both outcomes.
    EXPECT_GT(swings, 0);
    EXPECT_LT(swings, 30);
}

// Sixteen entries at the default P4 2 make 32 frames; the first box is armed on frames 0 to 2, the
// second on 3 to 5, and hasHitPlayer is cleared every frame so each frame may hit.
TEST_F(ArenaGiantTest, BruteTwoStageSwingReArmsEveryFrame) {
    FighterSounds sounds;
    g_monsterKinds[BRUTE].attack = 9;
    for (int facing : {FACING_RIGHT, FACING_LEFT}) {
        FighterSounds::Reset();
        const int x = 120;
        const int slot = SpawnFighter(BRUTE, x, BRUTE_H, 4);
        MonsterRecord& m = g_monsters[slot];
        m.facing = facing;
        const bool right = facing == FACING_RIGHT;
        int frames = 0;
        while (m.state == 4 && frames < 100) {
            m.hasHitPlayer = 1;
            UpdateLeapingBrute(slot);
            EXPECT_EQ(m.hasHitPlayer, 0);
            EXPECT_EQ(m.sheet, 1);
            EXPECT_EQ(m.knockback, 6);
            EXPECT_EQ(m.impactKind, IMPACT_LIGHT);
            EXPECT_EQ(m.attackDamage, 9);
            EXPECT_EQ(m.drawOffsetX, right ? -8 : -32);
            EXPECT_EQ(m.drawOffsetY, -32);
            if (m.frame < 3) {
                // First stage: an 80-pixel square from 32 above the top, starting 8 before x
                // facing right or 24 before facing left.
                EXPECT_EQ(AttackBox(m), (Rect{right ? x - 8 : x - 24, BRUTE_Y - 32, 80, 80}));
            } else if (m.frame <= 5) {
                // Second stage: 56 by 80 from 16 above the top, 24 past x facing right or 32
                // before x facing left.
                EXPECT_EQ(AttackBox(m), (Rect{right ? x + 24 : x - 32, BRUTE_Y - 16, 56, 80}));
            } else {
                EXPECT_FALSE(AttackArmed(m));
            }
            ++frames;
        }
        EXPECT_EQ(frames, 16 * 2);
        EXPECT_EQ(FighterSounds::StartsOf(SE_HEAVY_SWING), 5);  // entries 0 and the four 3s
        FreeMonster(slot);
    }
}

// Expected counts for a leap at a given P4; crouch and flight are 8 and 6 entries, so the frame
// counts scale with P4.
struct LeapCase {
    int kind;
    int p4;
    int crouchFrames;
    int flightFrames;
    // Highest point reached above the brute's floor position.
    int rise;
    int dx;
    // Landing quakes counted during the flight frames.
    int landings;
};

std::ostream& operator<<(std::ostream& os, const LeapCase& c) { return os << "kind " << c.kind << " P4 " << c.p4; }

class BruteLeapTest : public ArenaGiantTest, public ::testing::WithParamInterface<LeapCase> {};

// Crouch frames keep x and clear hasHitPlayer; flight frames count quakes, track the highest point
// and arm the blow only in the last two flight entries.
TEST_P(BruteLeapTest, CrouchesLeapsAndLandsWithAQuake) {
    const LeapCase c = GetParam();
    FighterSounds sounds;
    SetParams(c.kind, NEVER, c.p4);
    const int x0 = 64;
    const int slot = SpawnFighter(c.kind, x0, BRUTE_H, 5);
    MonsterRecord& m = g_monsters[slot];
    m.facing = FACING_RIGHT;
    for (int i = 0; i < c.crouchFrames; ++i) {
        m.hasHitPlayer = 1;
        UpdateLeapingBrute(slot);
        EXPECT_EQ(m.hasHitPlayer, 0);
        EXPECT_EQ(m.x, x0);
        EXPECT_EQ(m.sheet, 2);
        EXPECT_EQ(m.drawOffsetX, -24);
        EXPECT_EQ(m.drawOffsetY, -40);
    }
    EXPECT_EQ(m.frame, 2);
    int top = m.y;
    int shakes = 0;
    for (int i = 0; i < c.flightFrames; ++i) {
        g_camera = Camera{};
        UpdateLeapingBrute(slot);
        shakes += g_camera.shakeFramesLeft == 40 ? 1 : 0;
        top = std::min(top, m.y);
        EXPECT_EQ(m.notSolid, 1);
        EXPECT_EQ(m.bodyBox, (Rect{m.x, m.y, 48, 56}));
        EXPECT_EQ(m.hurtBox, (Rect{m.x, m.y + 16, 48, 48}));
        // i / P4 is the flight entry, so entries 0 to 3 rise on frame 2 and entries 4 and 5 carry
        // the blow on frame 3.
        if (i / c.p4 < 4) {
            EXPECT_EQ(m.frame, 2);
            EXPECT_FALSE(AttackArmed(m));
        } else {
            EXPECT_EQ(m.frame, 3);
            // The blow is a 32 by 88 box just past the brute's right edge, from 32 above its top.
            EXPECT_EQ(AttackBox(m), (Rect{m.x + 48, m.y - 32, 32, 88}));
            EXPECT_EQ(m.impactKind, IMPACT_HEAVY_PUSH);
            EXPECT_EQ(m.knockback, 20);
            EXPECT_EQ(m.attackDamage, 7);
        }
    }
    EXPECT_EQ(BRUTE_Y - top, c.rise);
    EXPECT_EQ(m.y, BRUTE_Y);
    // Travel is 6 pixels a flight frame: 72 over 12 frames at P4 2, 108 over 18 at P4 3.
    EXPECT_EQ(m.x, x0 + c.dx);
    EXPECT_EQ(shakes, c.landings);
    EXPECT_EQ(FighterSounds::StartsOf(SE_GIANT_SLAM), c.landings);
    // Kind 48 sends two ground waves for each landing.
    EXPECT_EQ(LiveOfKind(MONSTER_GROUND_WAVE), c.kind == WAVE_BRUTE ? 2 * c.landings : 0);
    // What is left of state 5 is 9 × P4 + 1 frames, 19 at P4 2 and 28 at P4 3, ending on frame 4.
    EXPECT_EQ(FramesInState(slot, 5), 15 * c.p4 + 1 - 6 * c.p4);
    EXPECT_EQ(m.frame, 4);
}

// Rise doubles from 14 to 28 and landings go from 1 to 2 as P4 goes from 2 to 3; both brute kinds
// give the same numbers.
INSTANTIATE_TEST_SUITE_P(Steps, BruteLeapTest,
                         ::testing::Values(LeapCase{BRUTE, 2, 16, 12, 14, 72, 1},
                                           LeapCase{BRUTE, 3, 24, 18, 28, 108, 2},
                                           LeapCase{WAVE_BRUTE, 2, 16, 12, 14, 72, 1},
                                           LeapCase{WAVE_BRUTE, 3, 24, 18, 28, 108, 2}));

// Facing right the blow starts just past the brute's 48-pixel width; facing left its 32 pixels end
// at the brute's left edge, and travel reverses sign.
TEST_F(ArenaGiantTest, BruteLeapsTowardTheSideItFacesWithItsBlowAhead) {
    struct LeapFacingCase {
        int facing;
        int x0;
        int drawOffsetX;
        int blowX;  // the blow's left edge from the brute's
        int travel;
    };
    const LeapFacingCase cases[] = {
        {FACING_RIGHT, 64, -24, 48, 72},
        {FACING_LEFT, 200, -48, -32, -72},
    };
    for (const LeapFacingCase& c : cases) {
        SCOPED_TRACE(c.facing);
        const int slot = SpawnFighter(BRUTE, c.x0, BRUTE_H, 5);
        MonsterRecord& m = g_monsters[slot];
        m.facing = c.facing;
        int blows = 0;
        // Runs until the landing hands over to frame 4, so only crouch and flight are seen.
        while (m.state == 5 && m.frame != 4) {
            UpdateLeapingBrute(slot);
            EXPECT_EQ(m.drawOffsetX, c.drawOffsetX);
            EXPECT_EQ(m.drawOffsetY, -40);
            if (m.frame == 3) {
                ++blows;
                EXPECT_EQ(AttackBox(m), (Rect{m.x + c.blowX, m.y - 32, 32, 88}));
            }
        }
        // Two blow entries at P4 2.
        EXPECT_EQ(blows, 4);
        EXPECT_EQ(m.x, c.x0 + c.travel);
        FreeMonster(slot);
    }
}

TEST_F(ArenaGiantTest, Kind48LandingSendsAGroundWaveEachWay) {
    for (int facing : {FACING_RIGHT, FACING_LEFT}) {
        // Each brute starts on the landing frame, 8 pixels up, to catch the two waves it sends.
        const int slot = SpawnFighter(WAVE_BRUTE, 140, BRUTE_H, 5);
        MonsterRecord& m = g_monsters[slot];
        m.facing = facing;
        m.animCounter = 16;  // crouched
        m.timer = 10;        // the landing step
        m.y = BRUTE_Y - 8;
        UpdateLeapingBrute(slot);
        EXPECT_EQ(m.y, BRUTE_Y);
        // The lower-slot child is expected to be the wave ahead and the next one the wave behind.
        const int ahead = ChildOf(slot, MONSTER_GROUND_WAVE, 0);
        const int behind = ChildOf(slot, MONSTER_GROUND_WAVE, 1);
        ASSERT_NE(ahead, 0);
        ASSERT_NE(behind, 0);
        // From the starting x of 140, the wave ahead is at +64 facing right or -56 facing left,
        // the one behind at +32 or -24 facing the other way, both 48 below the top at 184.
        EXPECT_EQ(g_monsters[ahead].x, facing == FACING_RIGHT ? 204 : 84);
        EXPECT_EQ(g_monsters[ahead].y, BRUTE_Y + 48);
        EXPECT_EQ(g_monsters[ahead].facing, facing);
        EXPECT_EQ(g_monsters[behind].x, facing == FACING_RIGHT ? 172 : 116);
        EXPECT_EQ(g_monsters[behind].facing, OppositeFacing(facing));
        FreeMonster(ahead);
        FreeMonster(behind);
        FreeMonster(slot);
    }
}

TEST_F(ArenaGiantTest, Kind48LandingWithNoFreeRecordSendsNothing) {
    // Without free records the landing sends no waves but otherwise runs: timer moves on to 11 and
    // x by the usual 6 pixels.
    const int slot = SpawnFighter(WAVE_BRUTE, 140, BRUTE_H, 5);
    MonsterRecord& m = g_monsters[slot];
    m.facing = FACING_RIGHT;
    m.animCounter = 16;
    m.timer = 10;
    m.y = BRUTE_Y - 8;
    FillObjectArray();
    UpdateLeapingBrute(slot);
    EXPECT_EQ(LiveOfKind(MONSTER_GROUND_WAVE), 0);
    EXPECT_EQ(m.timer, 11);
    EXPECT_EQ(m.x, 146);
}

TEST_F(ArenaGiantTest, ALeapLandsEvenWhenTheHeroLeavesButAnIdleBruteSleeps) {
    // 47 frames at P4 2 are the 16-frame crouch, 12 in the air and the 19 that finish the state;
    // the hero leaving does not cut the leap short, while the idle brute sleeps at once.
    const int leaping = SpawnFighter(BRUTE, 64, BRUTE_H, 5);
    g_monsters[leaping].facing = FACING_RIGHT;
    const int idle = SpawnFighter(BRUTE, 180, BRUTE_H, 1);
    HeroOutsideArena();
    EXPECT_EQ(FramesInState(leaping, 5), 16 + 12 + 19);
    UpdateLeapingBrute(idle);
    EXPECT_EQ(g_monsters[idle].state, 0);
}

TEST_F(ArenaGiantTest, ALeapIntoAWallRisesAndFallsInPlace) {
    // Column 20 starts at x 160, right against the brute's right edge at 159, so the leap cannot
    // move it; it still rises 14 pixels and lands after 12 frames.
    for (int row = 17; row <= 24; ++row) SetAttr(20, row, CELL_WALL);  // beyond its box at 112..159
    const int slot = SpawnFighter(BRUTE, 112, BRUTE_H, 5);
    MonsterRecord& m = g_monsters[slot];
    m.facing = FACING_RIGHT;
    // Past the 16-frame crouch, so the loop sees only the flight.
    m.animCounter = 16;
    int top = m.y;
    for (int i = 0; i < 12; ++i) {
        UpdateLeapingBrute(slot);
        top = std::min(top, m.y);
    }
    EXPECT_EQ(m.x, 112);
    EXPECT_EQ(BRUTE_Y - top, 14);
    EXPECT_EQ(m.y, BRUTE_Y);
}

}  // namespace
