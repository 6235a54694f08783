// The hero's shapes facing both ways: where each pose's picture is drawn, the
// blades of the landing plunge, the shockwaves his sword sends, the ladder
// columns he reaches for and the ladder slash's turn.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fight_fixture.h"
#include "platform.h"

namespace {

// Shared starting x for the hero; the plunge blade and the shockwave positions below are derived
// from it, for example X0 + 16 = 116 facing right and X0 - 32 = 68 facing left.
constexpr int X0 = 100;

// Google Test builds a new ShapesTest, and so a new world_, for every TEST_F below.
class ShapesTest : public ::testing::Test {
protected:
    FightWorld world_;
};

// A hero between moves at (x, y), as each case of a table starts.
void PlaceFreshHero(int x, int y, int ground, int facing) {
    // Reset comes first so that PlaceHero's position, ground state and facing are not overwritten,
    // and nothing from the previous table row carries over.
    ResetPlayer();
    PlaceHero(x, y, ground, facing);
}

// ---- pictures -------------------------------------------------------------------

struct PictureCase {
    const char* name;
    int action;
    int startCounter;
    int ground;
    int pose;
    int offsetRight;  // drawOffsetX facing right
    int offsetLeft;   // drawOffsetX facing left
    int offsetY;
};

// Each row is run twice, once facing each way. Every sword pose is drawn 16 pixels left of x
// facing right and 32 left facing left, and the counter dash draws the plain body with no offset.
TEST_F(ShapesTest, EveryMoveDrawsItsPoseAtItsPlaceBothWays) {
    const PictureCase cases[] = {
        {"standing slash", ACTION_SLASH, 0, GROUND_STANDING, POSE_SLASH, -16, -32, -24},
        {"crouching slash", ACTION_CROUCH_SLASH, 0, GROUND_STANDING, POSE_LOW, -16, -32, -16},
        {"air slash", ACTION_AIR_SLASH, 0, GROUND_FALLING, POSE_AIR, -16, -32, -24},
        {"ladder slash", ACTION_AIR_SLASH, 0, GROUND_LADDER, POSE_LADDER_SLASH, -16, -32, -24},
        {"down stab", ACTION_DOWN_STAB, 0, GROUND_FALLING, POSE_AIR, -16, -32, -24},
        {"plunge", ACTION_PLUNGE, 1, GROUND_FALLING, POSE_AIR, -16, -32, -24},
        {"combo swing", ACTION_COMBO_SECOND, 1, GROUND_STANDING, POSE_COMBO, -16, -32, -16},
        {"combo finisher", ACTION_COMBO_THIRD, 1, GROUND_STANDING, POSE_COMBO, -16, -32, -16},
        {"dash attack", ACTION_DASH_ATTACK, 0, GROUND_STANDING, POSE_COMBO, -16, -32, -16},
        {"counter dash", ACTION_COUNTER_DASH, 0, GROUND_STANDING, POSE_BODY, 0, 0, 0},
        {"shockwave spell", ACTION_SHOCKWAVE_SPELL, 0, GROUND_STANDING, POSE_COMBO, -16, -32, -16},
        {"quake spell", ACTION_QUAKE_SPELL, 0, GROUND_STANDING, POSE_LOW, -16, -32, -16},
        {"screen spell", ACTION_SCREEN_SPELL, 0, GROUND_FALLING, POSE_AIR, -16, -32, -24},
    };
    for (const PictureCase& c : cases) {
        for (int facing : {FACING_RIGHT, FACING_LEFT}) {
            SCOPED_TRACE(testing::Message() << c.name << (facing == FACING_RIGHT ? ", right" : ", left"));
            // Standing rows start on the floor at STAND_Y; falling and ladder rows start at y 60.
            PlaceFreshHero(X0, c.ground == GROUND_STANDING ? STAND_Y : 60, c.ground, facing);
            g_player.action = c.action;
            // A start counter of 1 puts the plunge and the two later combo swings one frame into
            // their move rather than at its first frame.
            g_player.moveCounter = c.startCounter;
            // No keys are held, so the single step below depends only on the action and counter
            // set above.
            SetKeys({});
            StepPlayerAction();
            EXPECT_EQ(g_player.pose, c.pose);
            EXPECT_EQ(g_player.drawOffsetX, facing == FACING_RIGHT ? c.offsetRight : c.offsetLeft);
            EXPECT_EQ(g_player.drawOffsetY, c.offsetY);
        }
    }
}

// Each row's lambda drives one frame through a different path that ends a move or skips one; the
// pose and offsets it leaves are then checked facing each way.
TEST_F(ShapesTest, RecoilLandingAndRestDrawTheirPosesBothWays) {
    struct Case {
        const char* name;
        std::function<void()> frame;
        int pose;
        int offsetRight;
        int offsetLeft;
        int offsetY;
    };
    const Case cases[] = {
        {"a guard recoil cuts a move off",
         [] {
             g_player.action = ACTION_SLASH;
             g_player.guard = 8;
             // The hit is recorded as coming from a foe facing the opposite way to the hero, so
             // guard 8 produces a guard recoil, and the slash pose must survive it.
             g_player.lastHitByFacing = OppositeFacing(g_player.facing);
             StepGuardRecoil();
         },
         POSE_SLASH, -16, -32, -24},
        {"a move touches down",
         [] {
             g_player.groundState = GROUND_FALLING;
             g_player.action = ACTION_AIR_SLASH;
             // A falling air slash at counter 30 lands during this frame, and the landing leaves
             // the low crouch pose with the crouch's 16-pixel height offset.
             g_player.moveCounter = 30;
             HeroFrame({});
         },
         POSE_LOW, -16, -32, -16},
        {"no move runs",
         [] {
             // A stale slash picture is planted first, so the check proves that an idle frame
             // resets the pose and both offsets to zero.
             g_player.pose = POSE_SLASH;
             g_player.drawOffsetX = -16;
             g_player.drawOffsetY = -24;
             HeroFrame({});
         },
         POSE_BODY, 0, 0, 0},
    };
    for (const Case& c : cases) {
        for (int facing : {FACING_RIGHT, FACING_LEFT}) {
            SCOPED_TRACE(testing::Message() << c.name << (facing == FACING_RIGHT ? ", right" : ", left"));
            PlaceFreshHero(X0, STAND_Y, GROUND_STANDING, facing);
            c.frame();
            EXPECT_EQ(g_player.pose, c.pose);
            EXPECT_EQ(g_player.drawOffsetX, facing == FACING_RIGHT ? c.offsetRight : c.offsetLeft);
            EXPECT_EQ(g_player.drawOffsetY, c.offsetY);
        }
    }
}

// ---- the plunge's landing -----------------------------------------------------------

TEST_F(ShapesTest, ThePlungeStrikesTheFloorInFrontOfHimBothWays) {
    for (int facing : {FACING_RIGHT, FACING_LEFT}) {
        SCOPED_TRACE(facing == FACING_RIGHT ? "right" : "left");
        PlaceFreshHero(X0, STAND_Y, GROUND_FALLING, facing);
        g_player.action = ACTION_PLUNGE;
        g_player.moveCounter = 12;  // the table has run out: the blade is held
        // For example, facing right the blade box starts at 116 and covers 116 to 155; facing left
        // it starts at 68, so it reaches 107, still in front of him.
        const int bladeX = facing == FACING_RIGHT ? X0 + 16 : X0 - 32;
        // This frame touches down, and it counts as loop frame 0, so the whole plunge landing
        // takes eleven HeroFrame calls.
        HeroFrame({});
        ASSERT_EQ(g_player.groundState, GROUND_LANDING);
        // The landing frame and the five crouch frames after it strike; the
        // rest of the crouch is bare.
        for (int frame = 0; frame < 10; ++frame) {
            SCOPED_TRACE(frame);
            if (frame < 6) {
                // The strike box lies 16 pixels below the standing y, is 40 pixels wide and 16
                // tall, and sits in attack slot 0.
                EXPECT_EQ(AttackBox(0), (Box{bladeX, STAND_Y + 16, 40, 16}));
                // The animation frame also tells the two phases apart: 8 while the blade strikes,
                // 7 for the bare crouch.
                EXPECT_EQ(g_player.animFrame, 8);
            } else {
                EXPECT_TRUE(AllAttackBoxesClear());
                EXPECT_EQ(g_player.animFrame, 7);
            }
            EXPECT_EQ(g_player.pose, POSE_LOW);
            HeroFrame({});
        }
        // After the ten checked frames the crouch has ended, with no action running and the hero
        // standing.
        EXPECT_EQ(g_player.action, ACTION_NONE);
        EXPECT_EQ(g_player.groundState, GROUND_STANDING);
    }
}

// ---- shockwaves of the sword ------------------------------------------------------

// Seeds the random numbers so that the next RollRandom(8) gives 0.
void SeedForARollOfZero() {
    // Seeds from 1 to 999 are probed. The probe roll uses up the sequence, so the winning seed is
    // set again before returning.
    for (uint32_t seed = 1; seed < 1000; ++seed) {
        SeedRandom(seed);
        if (RollRandom(8) == 0) {
            SeedRandom(seed);
            return;
        }
    }
    // Only FAIL ends the search without a seed, and the caller's test then fails instead of
    // running with an unknown roll.
    FAIL() << "no seed gives 0";
}

TEST_F(ShapesTest, TheSpecialGauntletsShockwaveLeavesTheBladeBothWays) {
    // Three of the special-tier gauntlet go into the inventory; the wave is expected only with the
    // roll of 0 that the seeding below forces.
    g_inventory[EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_SPECIAL)] = 3;
    struct Case {
        const char* name;
        int action;
        int startCounter;
    };
    const Case cases[] = {
        {"standing slash", ACTION_SLASH, 0},
        {"combo finisher", ACTION_COMBO_THIRD, 1},
    };
    for (const Case& c : cases) {
        for (int facing : {FACING_RIGHT, FACING_LEFT}) {
            SCOPED_TRACE(testing::Message() << c.name << (facing == FACING_RIGHT ? ", right" : ", left"));
            // Effects are cleared for each pass so that the count of 1 sees only this pass's wave.
            ClearEffects();
            PlaceFreshHero(X0, STAND_Y, GROUND_STANDING, facing);
            g_player.action = c.action;
            g_player.moveCounter = c.startCounter;
            SetKeys({});
            SeedForARollOfZero();
            StepPlayerAction();
            ASSERT_EQ(CountLiveEffects(EFFECT_SHOCKWAVE), 1);
            // The test reads the wave from effect slot 1.
            const EffectInstance& wave = g_effects[1];
            // For example, facing right the wave starts at x 100; facing left it starts at 68, the
            // same 32 pixels left of x that the sword picture uses, and 24 pixels above the
            // standing y.
            EXPECT_EQ(wave.x, facing == FACING_RIGHT ? X0 : X0 - 32);
            EXPECT_EQ(wave.y, STAND_Y - 24);
            EXPECT_EQ(wave.mirror, facing);
        }
    }
}

// ---- ladders ----------------------------------------------------------------------

// A room 20 cells wide with a floor on rows 8 and 9 (a standing hero has
// y 32) and ladders in the given columns from the top down to the floor.
void LoadLadderColumns(std::initializer_list<int> columns) {
    // The rows are built as text first, with '#' for wall, 'H' for ladder and '.' for open, and
    // then copied into the attribute layer.
    std::vector<std::string> rows(10, std::string(20, '.'));
    rows[8] = rows[9] = std::string(20, '#');
    // Ladders fill rows 0 to 7 only, so they stop where the two floor rows begin.
    for (int r = 0; r < 8; ++r) {
        for (int c : columns) rows[r][c] = 'H';
    }
    ClearAreaMap(20, 10);
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 20; ++c) {
            const char ch = rows[r][c];
            g_areaMap.cells[MAP_LAYER_ATTRIBUTES][r][c] = ch == '#' ? CELL_WALL : ch == 'H' ? CELL_LADDER : CELL_OPEN;
        }
    }
}

constexpr int LADDER_ROOM_FLOOR_Y = 32;

// With 8-pixel columns, at x 68 facing right he reaches 84 and 80, which are both column 10, so a
// ladder in column 9 is missed. Facing left he reaches 68 and 76, columns 8 and 9.
TEST_F(ShapesTest, UpReachesForTheLadderColumnsOfTheWayHeFaces) {
    // Facing left he reaches at x and x + 8, facing right at x + 16 and
    // x + 12: the two sides are not mirror images of each other.
    struct Case {
        int x;
        int ladderColumn;
        bool grabsFacingRight;
        bool grabsFacingLeft;
    };
    const Case cases[] = {
        {64, 7, false, false},  {64, 8, false, true}, {64, 9, true, true},   {64, 10, true, false},
        {64, 11, false, false}, {66, 8, false, true}, {66, 9, true, true},   {66, 10, true, false},
        {68, 8, false, true},   {68, 9, false, true}, {68, 10, true, false}, {68, 11, false, false},
    };
    for (const Case& c : cases) {
        for (int facing : {FACING_RIGHT, FACING_LEFT}) {
            SCOPED_TRACE(testing::Message() << "x " << c.x << ", ladder column " << c.ladderColumn
                                            << (facing == FACING_RIGHT ? ", right" : ", left"));
            LoadLadderColumns({c.ladderColumn});
            PlaceFreshHero(c.x, LADDER_ROOM_FLOOR_Y, GROUND_STANDING, facing);
            // The hold count for Up is zeroed before the frame that presses it. When no ladder is
            // in reach, Up starts a jump instead, which is the state expected for misses.
            g_keyHold[GAME_KEY_UP] = 0;
            HeroFrame({GAME_KEY_UP});
            const bool grabs = facing == FACING_RIGHT ? c.grabsFacingRight : c.grabsFacingLeft;
            EXPECT_EQ(g_player.groundState, grabs ? GROUND_LADDER : GROUND_JUMPING);
        }
    }
}

// With columns 8, 9 and 10, turning left moves him from 64 to 80 and turning right moves him to
// 48. When the column he would land on is absent he stays at 64, and a key in his own direction
// does not turn him.
TEST_F(ShapesTest, TheLadderSlashTurnsAndStepsAcrossTheLadderBothWays) {
    // On a ladder at x 64 (column 8), X with the other direction held turns
    // him; he moves 16 pixels to keep his hands on the ladder when it is in
    // the column he turns away from.
    struct Case {
        std::initializer_list<int> ladderColumns;
        int facing;
        int key;
        int facingAfter;
        int xAfter;
    };
    const Case cases[] = {
        {{8, 9, 10}, FACING_RIGHT, GAME_KEY_LEFT, FACING_LEFT, 80},
        {{8, 9}, FACING_RIGHT, GAME_KEY_LEFT, FACING_LEFT, 64},
        {{8, 9, 10}, FACING_LEFT, GAME_KEY_RIGHT, FACING_RIGHT, 48},
        {{9, 10}, FACING_LEFT, GAME_KEY_RIGHT, FACING_RIGHT, 64},
        {{8, 9, 10}, FACING_RIGHT, GAME_KEY_RIGHT, FACING_RIGHT, 64},
        {{8, 9, 10}, FACING_LEFT, GAME_KEY_LEFT, FACING_LEFT, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.facing == FACING_RIGHT ? "right" : "left") << " with key " << c.key);
        LoadLadderColumns(c.ladderColumns);
        // y 16 places him on the ladder, above the floor rows.
        PlaceFreshHero(64, 16, GROUND_LADDER, c.facing);
        HeroFrame({GAME_KEY_X, c.key});
        EXPECT_EQ(g_player.action, ACTION_AIR_SLASH);
        EXPECT_EQ(g_player.facing, c.facingAfter);
        EXPECT_EQ(g_player.x, c.xAfter);
        EXPECT_EQ(g_player.pose, POSE_LADDER_SLASH);
        // After a turn, the offset follows the new facing with the same -16 and -32 as every other
        // sword picture.
        EXPECT_EQ(g_player.drawOffsetX, c.facingAfter == FACING_RIGHT ? -16 : -32);
    }
}

}  // namespace
