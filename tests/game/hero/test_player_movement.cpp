// The hero's movement frame by frame on small fixture maps with scripted
// keys: walking into walls, the double-tap dash, jumps, falls and landings,
// ladders, guarding, the exit door and the map wrap.
#include <gtest/gtest.h>

#include "game/hero/combat.h"
#include "hero_fixture.h"

namespace {

// Short names for the game keys used in the scripted frames.
constexpr int L = GAME_KEY_LEFT;
constexpr int R = GAME_KEY_RIGHT;
constexpr int U = GAME_KEY_UP;
constexpr int D = GAME_KEY_DOWN;
constexpr int Z = GAME_KEY_Z;
constexpr int X = GAME_KEY_X;

// A room 20 cells wide: walls in columns 2 and 15, floor rows 8 and 9
// (floor top at y 64, so a standing hero has y 32).
void LoadRoom() {
    LoadAttributeMap({
        "..#............#....",
        "..#............#....",
        "..#............#....",
        "..#............#....",
        "..#............#....",
        "..#............#....",
        "..#............#....",
        "..#............#....",
        "####################",
        "####################",
    });
}

// The floor top at y 64 minus the hero's height of 32.
constexpr int FLOOR_Y = 32;

// Each test starts from a reset world in the walled room, after one empty frame.
class MovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHeroWorld();
        LoadRoom();
        HeroFrame();  // settles the double-tap detector
    }
    // Gives an inventory item by setting its count to 3.
    void Give(int slot) { g_inventory[slot] = 3; }
};

// The hero walks 2 pixels a frame and stops where his 24-pixel width meets the wall: 96 + 24 =
// 120.
TEST_F(MovementTest, WalkRightTwoPixelsAFrameAndStopAtTheWall) {
    PlaceHero(80, FLOOR_Y, GROUND_STANDING);
    // The wall in column 15 starts at x 120, so the hero's right edge stops there.
    const int expected[] = {82, 84, 86, 88, 90, 92, 94, 96, 96, 96};
    for (int i = 0; i < 10; ++i) {
        HeroFrame({R});
        EXPECT_EQ(g_player.x, expected[i]) << "frame " << i;
        EXPECT_EQ(g_player.y, FLOOR_Y);
        EXPECT_EQ(g_player.groundState, GROUND_STANDING);
        EXPECT_EQ(g_player.facing, FACING_RIGHT);
        EXPECT_EQ(g_player.walkSpeed, 2);
    }
    // Walking frames 11..14, eight frames each.
    EXPECT_EQ(g_player.animFrame, 12);
    // Without a key the hero stops. The picture returns to 0 and the walk speed to 0.
    HeroFrame();
    EXPECT_EQ(g_player.x, 96);
    EXPECT_EQ(g_player.animFrame, 0);
    EXPECT_EQ(g_player.walkSpeed, 0);
}

// From 29 the hero walks to 27 and then 25. The next step, to 23, would enter the wall, so he is
// set to 24 and stays there.
TEST_F(MovementTest, WalkLeftSnapsToTheWallEdge) {
    PlaceHero(29, FLOOR_Y, GROUND_STANDING, 1);
    // The wall in column 2 ends at x 24.
    const int expected[] = {27, 25, 24, 24};
    for (int x : expected) {
        HeroFrame({L});
        EXPECT_EQ(g_player.x, x);
        EXPECT_EQ(g_player.facing, FACING_LEFT);
    }
}

// With both directions held, Right decides the facing and the hero does not move.
TEST_F(MovementTest, LeftAndRightTogetherTurnRightAndStayPut) {
    PlaceHero(80, FLOOR_Y, GROUND_STANDING, 0);
    HeroFrame({L, R});
    EXPECT_EQ(g_player.x, 80);
    EXPECT_EQ(g_player.facing, FACING_RIGHT);
}

// With tier 1 boots, the second tap dashes on that very frame at 4 pixels a frame, so 42 + 4 = 46.
// Five more frames reach 66. Releasing the key drops back to standing, and the next step is the
// walking 2.
TEST_F(MovementTest, DoubleTapStartsADashWithTheBoots) {
    Give(EquipSlot(EQUIP_BOOTS, EQUIP_TIER_1));
    PlaceHero(40, FLOOR_Y, GROUND_STANDING);
    HeroFrame({R});
    EXPECT_EQ(g_player.x, 42);
    HeroFrame();
    EXPECT_EQ(g_player.x, 42);
    HeroFrame({R});  // second tap: dash at once
    EXPECT_EQ(g_player.groundState, GROUND_DASH);
    EXPECT_EQ(g_player.x, 46);
    EXPECT_EQ(g_player.walkSpeed, 4);
    EXPECT_EQ(g_player.animFrame, 15);
    EXPECT_EQ(g_player.dashFlag, 0) << "the dash used the flag";
    for (int i = 0; i < 5; ++i) HeroFrame({R});
    EXPECT_EQ(g_player.x, 66);
    EXPECT_EQ(g_player.groundState, GROUND_DASH);
    HeroFrame();  // releasing the key ends the dash
    EXPECT_EQ(g_player.groundState, GROUND_STANDING);
    EXPECT_EQ(g_player.x, 66);
    HeroFrame({R});
    EXPECT_EQ(g_player.x, 68) << "back to walking speed";
}

// Without boots the double tap only sets the dash flag while the hero keeps walking: 40 to 38,
// held at 38 on the empty frame, then 36.
TEST_F(MovementTest, DoubleTapWithoutBootsOnlySetsTheFlag) {
    PlaceHero(40, FLOOR_Y, GROUND_STANDING);
    HeroFrame({L});
    HeroFrame();
    HeroFrame({L});
    EXPECT_EQ(g_player.dashFlag, 1);
    EXPECT_EQ(g_player.groundState, GROUND_STANDING);
    EXPECT_EQ(g_player.x, 36);
    HeroFrame({L});
    EXPECT_EQ(g_player.dashFlag, 1) << "kept while a direction is held";
    HeroFrame();
    HeroFrame();
    // Checked after two empty frames.
    EXPECT_EQ(g_player.dashFlag, 0) << "dropped when every direction is released";
}

// The frames between the two presses are empty. The dash starts for gaps of 12 and 13, but not for
// 14 or 15.
TEST_F(MovementTest, SecondTapMustComeWithinFourteenFrames) {
    for (int gap : {12, 13, 14, 15}) {
        SCOPED_TRACE(gap);
        ResetHeroWorld();
        LoadRoom();
        HeroFrame();
        Give(EquipSlot(EQUIP_BOOTS, EQUIP_TIER_1));
        PlaceHero(40, FLOOR_Y, GROUND_STANDING);
        HeroFrame({R});
        for (int i = 0; i < gap; ++i) HeroFrame();
        HeroFrame({R});  // the second press, gap + 1 frames after the first
        // The frame after the second press, where the dash state is read.
        HeroFrame({R});
        EXPECT_EQ(g_player.groundState == GROUND_DASH, gap <= 13);
    }
}

// A different key between the taps resets the detector, so the second Right counts as a first tap.
TEST_F(MovementTest, TappingUpBetweenTheTapsCancelsTheDoubleTap) {
    Give(EquipSlot(EQUIP_BOOTS, EQUIP_TIER_1));
    PlaceHero(40, FLOOR_Y, GROUND_STANDING);
    HeroFrame({R});
    HeroFrame({U});
    HeroFrame();
    HeroFrame({R});
    EXPECT_EQ(g_player.dashFlag, 0);
}

// The first frame with Up sets the jump and its 18-frame timer without moving the hero.
TEST_F(MovementTest, JumpRisesTwentyFourPixelsThenFallsBackAndLands) {
    PlaceHero(80, FLOOR_Y, GROUND_STANDING);
    HeroFrame({U});
    EXPECT_EQ(g_player.groundState, GROUND_JUMPING);
    EXPECT_EQ(g_player.stateTimer, 18);
    EXPECT_EQ(g_player.y, FLOOR_Y);
    EXPECT_EQ(g_player.animFrame, 3);
    // The rise per frame over the 18 timer frames adds up to 9 + 10 + 5 = 24 pixels.
    const int rise[] = {3, 3, 3, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
    int y = FLOOR_Y;
    for (int i = 0; i < 18; ++i) {
        HeroFrame();
        y -= rise[i];
        EXPECT_EQ(g_player.y, y) << "rise frame " << i;
    }
    EXPECT_EQ(g_player.y, FLOOR_Y - 24);
    EXPECT_EQ(g_player.groundState, GROUND_FALLING);
    // The fall: 1 pixel a frame, then 1 more every fifth frame of falling.
    const int fall[] = {1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3};
    for (int i = 0; i < 12; ++i) {
        HeroFrame();
        y += fall[i];
        ASSERT_EQ(g_player.y, y) << "fall frame " << i;
    }
    EXPECT_EQ(g_player.y, FLOOR_Y - 1);
    HeroFrame();  // the probe reaches the floor: snap down onto it
    EXPECT_EQ(g_player.groundState, GROUND_LANDING);
    EXPECT_EQ(g_player.y, FLOOR_Y);
    EXPECT_EQ(g_player.animFrame, 2);
    // The landing crouch lasts 10 frames and holds the hero in place.
    for (int i = 0; i < 9; ++i) {
        HeroFrame({R});
        EXPECT_EQ(g_player.groundState, GROUND_LANDING);
        EXPECT_EQ(g_player.x, 80);
    }
    HeroFrame({R});
    EXPECT_EQ(g_player.groundState, GROUND_STANDING);
    HeroFrame({R});
    EXPECT_EQ(g_player.x, 82);
}

// Right pressed with Up gives a sideways speed of 2, and it keeps moving the hero 20 pixels over
// 10 frames with no key held.
TEST_F(MovementTest, SidewaysJumpKeepsItsSpeed) {
    PlaceHero(40, FLOOR_Y, GROUND_STANDING);
    HeroFrame({U, R});
    EXPECT_EQ(g_player.airVelocityX, 2);
    const int x0 = g_player.x;
    for (int i = 0; i < 10; ++i) HeroFrame();
    EXPECT_EQ(g_player.x, x0 + 20) << "no key needed to keep moving";
    EXPECT_EQ(g_player.facing, FACING_RIGHT);
}

// Tier 2 boots let Up pressed again in the air start a double jump with a 24-frame timer. The room
// is taller so the whole second rise fits.
TEST_F(MovementTest, DoubleJumpWithTheBootsRisesFortySixMore) {
    Give(EquipSlot(EQUIP_BOOTS, EQUIP_TIER_2));
    LoadAttributeMap({
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "####################",
        "####################",
    });
    // The floor row 12 has its top at y 96, so a standing hero has y 64.
    const int floorY = 12 * 8 - 32;
    PlaceHero(80, floorY, GROUND_STANDING);
    HeroFrame({U});
    for (int i = 0; i < 4; ++i) HeroFrame();
    const int before = g_player.y;
    EXPECT_EQ(before, floorY - 11);  // 3 + 3 + 3 + 2
    HeroFrame({U});                  // pressed again in the air
    EXPECT_EQ(g_player.groundState, GROUND_DOUBLE_JUMP);
    EXPECT_EQ(g_player.stateTimer, 24);
    EXPECT_EQ(g_player.y, before - 2);  // this frame's rise still counts
    const int top = g_player.y;
    for (int i = 0; i < 24; ++i) HeroFrame();
    // The 24 frames of the double jump rise 46 pixels, then the hero falls.
    EXPECT_EQ(g_player.y, top - 46);
    EXPECT_EQ(g_player.groundState, GROUND_FALLING);
}

// Without boots a second Up in the air is ignored, and the first jump continues.
TEST_F(MovementTest, NoDoubleJumpWithoutTheBoots) {
    PlaceHero(80, FLOOR_Y, GROUND_STANDING);
    HeroFrame({U});
    HeroFrame();
    HeroFrame({U});
    EXPECT_EQ(g_player.groundState, GROUND_JUMPING);
}

TEST_F(MovementTest, HeadHittingACeilingEndsTheRise) {
    LoadAttributeMap({
        "....................",
        "....................",
        "....................",
        "####################",  // ceiling: rows 3, bottom at y 32
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "####################",
    });
    // The floor row 10 has its top at y 80.
    const int floorY = 10 * 8 - 32;  // 48
    PlaceHero(80, floorY, GROUND_STANDING);
    HeroFrame({U});
    int frames = 0;
    while (g_player.groundState == GROUND_JUMPING && frames < 30) {
        HeroFrame();
        ++frames;
    }
    EXPECT_EQ(g_player.groundState, GROUND_FALLING);
    // The head probe (8 pixels below the top, ahead by the rise) met the
    // ceiling row on the 14th frame of the rise.
    EXPECT_EQ(frames, 14);
    // 24 pixels above the start, which equals the sum of the first 13 rise entries. The timer is
    // cleared so the rise cannot resume.
    EXPECT_EQ(g_player.y, 24);
    EXPECT_EQ(g_player.stateTimer, 0);
}

// Falling from y 1 moves 1, 1, 1, 1 and then 2, following the fall speeds of the jump test.
TEST_F(MovementTest, FallingOntoALedgeSnapsToTheFloor) {
    LoadAttributeMap({
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "####################",  // floor top at y 40
        "####################",
    });
    PlaceHero(80, 1, GROUND_FALLING);
    const int expected[] = {2, 3, 4, 5, 7};
    for (int y : expected) {
        HeroFrame();
        EXPECT_EQ(g_player.y, y);
        EXPECT_EQ(g_player.groundState, GROUND_FALLING);
    }
    HeroFrame();  // the probe reaches the floor: snap down onto it
    EXPECT_EQ(g_player.groundState, GROUND_LANDING);
    // 8 + 32 = 40: the snap puts the hero's feet exactly on the floor top.
    EXPECT_EQ(g_player.y, 8);
    EXPECT_EQ(g_player.y + g_player.height, 40);
    // The landing crouch timer starts at 10.
    EXPECT_EQ(g_player.stateTimer, 10);
}

// An 81-row map gives a long fall down to the floor in row 80.
TEST_F(MovementTest, FallSpeedIsCappedAtEightPixels) {
    ClearAreaMap(20, 81);
    for (int c = 0; c < 20; ++c) g_areaMap.cells[MAP_LAYER_ATTRIBUTES][80][c] = CELL_WALL;
    PlaceHero(80, 0, GROUND_FALLING);
    int last = 0;
    for (int i = 0; i < 200; ++i) {
        HeroFrame();
        if (g_player.groundState != GROUND_FALLING) break;
        // Each frame's drop is checked against the 8-pixel cap.
        EXPECT_LE(g_player.y - last, 8);
        last = g_player.y;
    }
    EXPECT_EQ(g_player.stateTimer, 10);
    // 80 * 8 - 32 = 608: standing on the floor row.
    EXPECT_EQ(g_player.y, 80 * 8 - 32);
}

// The ledge fills columns 0 to 9, so it ends at x 80. Its top at y 32 puts a standing hero at y 0.
TEST_F(MovementTest, WalkingOffALedgeFalls) {
    LoadAttributeMap({
        "....................",
        "....................",
        "....................",
        "....................",
        "##########..........",
        "##########..........",
        "....................",
        "....................",
        "....................",
        "####################",
    });
    PlaceHero(52, 0, GROUND_STANDING, 1);
    // The ledge ends at x 80: the hero stands while his left foot is over it.
    for (int x = 54; x <= 78; x += 2) {
        HeroFrame({R});
        ASSERT_EQ(g_player.x, x);
        ASSERT_EQ(g_player.groundState, GROUND_STANDING);
        ASSERT_EQ(g_player.y, 0);
    }
    // At x 80 no part of the hero is over the ledge any more. He starts falling, drops 1 pixel on
    // that frame and shows picture 3.
    HeroFrame({R});
    EXPECT_EQ(g_player.x, 80);
    EXPECT_EQ(g_player.groundState, GROUND_FALLING);
    EXPECT_EQ(g_player.y, 1);
    EXPECT_EQ(g_player.animFrame, 3);
}

// A ladder in column 9 from row 5 down to the floor, passing through an
// upper floor on row 9 whose gap is three columns wide.
void LoadLadderRoom() {
    LoadAttributeMap({
        "....................", "....................", "....................", "....................",
        "....................", ".........H..........", ".........H..........", ".........H..........",
        ".........H..........", "########.H.#########", ".........H..........", ".........H..........",
        ".........H..........", ".........H..........", ".........H..........", ".........H..........",
        ".........H..........", ".........H..........", ".........H..........", "####################",
    });
}

constexpr int LOWER_FLOOR_Y = 19 * 8 - 32;  // 120
constexpr int UPPER_FLOOR_Y = 9 * 8 - 32;   // 40

// Grabbing from x 66 looks at 66 + 12 = 78, inside ladder column 9 (72 to 79). The hero snaps left
// to 64.
TEST_F(MovementTest, ClimbALadderUpAndDown) {
    LoadLadderRoom();
    PlaceHero(66, LOWER_FLOOR_Y, GROUND_STANDING, 1);
    HeroFrame({U});  // grab: the ladder is at x + 12
    EXPECT_EQ(g_player.groundState, GROUND_LADDER);
    EXPECT_EQ(g_player.x, 64) << "snapped left onto the cell edge";
    EXPECT_EQ(g_player.y, LOWER_FLOOR_Y);
    EXPECT_EQ(g_player.animFrame, 4);
    // Climbing moves 2 pixels a frame. The picture alternates between 4 and 5 every 8 frames: 4 +
    // (8 % 16) / 8 = 5 and 4 + (16 % 16) / 8 = 4.
    for (int i = 1; i <= 20; ++i) {
        HeroFrame({U});
        EXPECT_EQ(g_player.y, LOWER_FLOOR_Y - 2 * i);
        EXPECT_EQ(g_player.groundState, GROUND_LADDER);
        EXPECT_EQ(g_player.animFrame, (i % 16) / 8 + 4);
    }
    // A frame with no key keeps the hero on the ladder without moving.
    HeroFrame();  // resting on the ladder
    EXPECT_EQ(g_player.y, LOWER_FLOOR_Y - 40);
    EXPECT_EQ(g_player.groundState, GROUND_LADDER);
    for (int i = 1; i <= 20; ++i) {
        HeroFrame({D});
        EXPECT_EQ(g_player.y, LOWER_FLOOR_Y - 40 + 2 * i);
    }
    // Climbing down stops at the floor, and the hero stays on the ladder.
    HeroFrame({D});  // the floor stops the climb down
    EXPECT_EQ(g_player.y, LOWER_FLOOR_Y);
    EXPECT_EQ(g_player.groundState, GROUND_LADDER);
}

// Facing left, the grab looks at the hero's own column rather than 12 pixels ahead.
TEST_F(MovementTest, GrabbingFacingLeftLooksAtTheLeftColumns) {
    LoadLadderRoom();
    PlaceHero(72, LOWER_FLOOR_Y, GROUND_STANDING, 0);  // ladder at x + 8? no: x itself is column 9
    HeroFrame({U});
    EXPECT_EQ(g_player.groundState, GROUND_LADDER);
    PlaceHero(84, LOWER_FLOOR_Y, GROUND_STANDING, 0);  // columns 10 and 11: no ladder
    HeroFrame({U});
    // When no ladder is found, Up falls through to a jump.
    EXPECT_EQ(g_player.groundState, GROUND_JUMPING);
}

// Right pressed on the ladder starts a short jump with a 10-frame timer and a sideways speed of 2.
// It also sets the jump latch.
TEST_F(MovementTest, StepOffTheLadderSidewaysOntoTheUpperFloor) {
    LoadLadderRoom();
    PlaceHero(64, UPPER_FLOOR_Y, GROUND_LADDER, 1);
    HeroFrame({R});  // right pressed: a small jump to the right
    EXPECT_EQ(g_player.groundState, GROUND_JUMPING);
    EXPECT_EQ(g_player.airVelocityX, 2);
    EXPECT_EQ(g_player.stateTimer, 10);
    EXPECT_EQ(g_jumpLatch, 1);
    int frames = 0;
    while (g_player.groundState != GROUND_LANDING && frames < 60) {
        HeroFrame({U, R});  // up does nothing while the latch is set
        ++frames;
    }
    EXPECT_EQ(g_player.groundState, GROUND_LANDING);
    EXPECT_EQ(g_player.y, UPPER_FLOOR_Y);
    EXPECT_GT(g_player.x, 66);
    // The latch is cleared on landing, so Up works again.
    EXPECT_EQ(g_jumpLatch, 0);
}

// The ladder top is row 5, at y 40.
TEST_F(MovementTest, ClimbingPastTheTopLetsGo) {
    LoadLadderRoom();
    PlaceHero(64, 40, GROUND_LADDER, 1);
    int frames = 0;
    while (g_player.groundState == GROUND_LADDER && frames < 40) {
        HeroFrame({U});
        ++frames;
    }
    EXPECT_EQ(g_player.groundState, GROUND_FALLING);
    EXPECT_LT(g_player.y + 8, 5 * 8) << "lets go once no ladder is left at y + 8";
}

// A ladder in rows 0 to 4 ends at y 40, above an empty gap and a floor in row 10.
TEST_F(MovementTest, ClimbingDownOffTheLadderEndLetsGo) {
    LoadAttributeMap({
        ".........H..........",
        ".........H..........",
        ".........H..........",
        ".........H..........",
        ".........H..........",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "####################",
    });
    PlaceHero(64, 0, GROUND_LADDER, 1);
    int frames = 0;
    while (g_player.groundState == GROUND_LADDER && frames < 40) {
        HeroFrame({D});
        ++frames;
    }
    EXPECT_EQ(g_player.groundState, GROUND_FALLING);
    // Climbing down 2 a frame from 0 reaches y 30, where 30 + 10 = 40 is past the ladder. The hero
    // then falls.
    EXPECT_EQ(g_player.y, 30) << "lets go once no ladder is left at y + 10";
    for (int i = 0; i < 40; ++i) HeroFrame();
    // 10 * 8 - 32 = 48.
    EXPECT_EQ(g_player.y, 10 * 8 - 32) << "and lands on the floor";
}

// Z holds the guard: guard 1 and picture 6. Left only turns the hero. Down gives the crouching
// guard, picture 7, with the hurt box 16 lower. Releasing Z lets the next Left walk 2.
TEST_F(MovementTest, GuardStanceTurnsButDoesNotWalk) {
    PlaceHero(80, FLOOR_Y, GROUND_STANDING, 1);
    HeroFrame({Z});
    EXPECT_EQ(g_player.guard, 1);
    EXPECT_EQ(g_player.animFrame, 6);
    HeroFrame({Z, L});
    EXPECT_EQ(g_player.x, 80);
    EXPECT_EQ(g_player.facing, FACING_LEFT);
    EXPECT_EQ(g_player.guard, 1);
    HeroFrame({Z, D});  // crouching guard
    EXPECT_EQ(g_player.animFrame, 7);
    EXPECT_EQ(g_player.hurtBox.y, FLOOR_Y + 16);
    HeroFrame({L});
    EXPECT_EQ(g_player.guard, 0);
    EXPECT_EQ(g_player.x, 78);
}

// Jumping while guarding drops the guard without a shield and shows the jump picture 3. With the
// tier 1 shield the guard stays through the jump with picture 8.
TEST_F(MovementTest, GuardDropsInTheAirWithoutTheShieldAndStaysWithIt) {
    PlaceHero(80, FLOOR_Y, GROUND_STANDING, 1);
    HeroFrame({Z});
    HeroFrame({Z, U});
    EXPECT_EQ(g_player.groundState, GROUND_JUMPING);
    HeroFrame({Z});
    EXPECT_EQ(g_player.guard, 0);
    EXPECT_EQ(g_player.animFrame, 3);

    ResetHeroWorld();
    LoadRoom();
    Give(EquipSlot(EQUIP_SHIELD, EQUIP_TIER_1));
    PlaceHero(80, FLOOR_Y, GROUND_STANDING, 1);
    HeroFrame({Z});
    HeroFrame({Z, U});
    EXPECT_EQ(g_player.animFrame, 8);
    HeroFrame({Z});
    EXPECT_EQ(g_player.guard, 1);
    EXPECT_EQ(g_player.animFrame, 8);
}

// Down blocks the walk but still turns the hero. The crouch shows picture 2, and the push box
// starts 16 below y with height 16, against 8 and 28 when standing.
TEST_F(MovementTest, CrouchBlocksWalkingAndLowersTheBoxes) {
    PlaceHero(80, FLOOR_Y, GROUND_STANDING, 1);
    HeroFrame({D, L});
    EXPECT_EQ(g_player.x, 80);
    EXPECT_EQ(g_player.facing, FACING_LEFT);
    EXPECT_EQ(g_player.animFrame, 2);
    EXPECT_EQ(g_player.pushBox.y, FLOOR_Y + 16);
    EXPECT_EQ(g_player.pushBox.h, 16);
}

// A pin impact blocks walking and shows picture 9. A jump is still allowed, and it clears the pin.
TEST_F(MovementTest, PinnedHeroCannotWalkButCanJump) {
    PlaceHero(80, FLOOR_Y, GROUND_STANDING, 1);
    g_player.lastImpactKind = IMPACT_PIN;
    HeroFrame({R});
    EXPECT_EQ(g_player.x, 80);
    EXPECT_EQ(g_player.animFrame, 9);
    HeroFrame({R, U});
    EXPECT_EQ(g_player.groundState, GROUND_JUMPING);
    EXPECT_EQ(g_player.lastImpactKind, 0);
}

// X picks the slash by state: standing gives the slash, falling the air slash, and Down the crouch
// slash. Each new attack increases the attack id by one.
TEST_F(MovementTest, XStartsTheSlashThatFitsTheState) {
    PlaceHero(80, FLOOR_Y, GROUND_STANDING, 1);
    const int id = g_player.attackId;
    HeroFrame({X});
    EXPECT_EQ(g_player.action, ACTION_SLASH);
    EXPECT_EQ(g_player.attackId, id + 1);

    ResetHeroWorld();
    LoadRoom();
    PlaceHero(80, 8, GROUND_FALLING, 1);
    HeroFrame({X});
    EXPECT_EQ(g_player.action, ACTION_AIR_SLASH);

    ResetHeroWorld();
    LoadRoom();
    PlaceHero(80, FLOOR_Y, GROUND_STANDING, 1);
    HeroFrame({D, X});
    EXPECT_EQ(g_player.action, ACTION_CROUCH_SLASH);
}

// The door stands on the floor; the hero must be inside its 40-pixel span.
void PlaceDoorAround(int heroX) {
    // The door spans heroX - 8 to heroX + 32, so the 24-pixel hero fits inside. Its top is 40
    // above the floor top at 64.
    g_exitDoor.spriteSlot = SLOT_EXIT_DOOR;
    g_exitDoor.x = heroX - 8;
    g_exitDoor.y = 64 - 40;
    g_exitDoor.open = 0;
}

// Up inside the door with the key clears the area. It opens the door and spends the key, and the
// hero does not jump on that frame.
TEST_F(MovementTest, OpeningTheDoorWithTheKeyClearsTheArea) {
    PlaceHero(80, FLOOR_Y, GROUND_STANDING, 1);
    PlaceDoorAround(80);
    Give(INV_KEY);
    HeroFrame({U});
    EXPECT_EQ(g_stageResult, STAGE_RESULT_CLEARED);
    EXPECT_EQ(g_exitDoor.open, 1);
    EXPECT_EQ(g_inventory[INV_KEY], 0);
    EXPECT_EQ(g_player.groundState, GROUND_STANDING) << "no jump on the frame the door opens";
    EXPECT_EQ(g_player.y, FLOOR_Y);
}

// Without the key the door stays shut and Up jumps as usual.
TEST_F(MovementTest, WithoutTheKeyTheDoorStaysShutAndUpJumps) {
    PlaceHero(80, FLOOR_Y, GROUND_STANDING, 1);
    PlaceDoorAround(80);
    HeroFrame({U});
    EXPECT_EQ(g_stageResult, STAGE_RESULT_NONE);
    EXPECT_EQ(g_exitDoor.open, 0);
    EXPECT_EQ(g_player.groundState, GROUND_JUMPING);
}

TEST_F(MovementTest, TheWholeWidthMustBeInsideTheDoor) {
    struct Case {
        int heroX;
        bool opens;
    };
    // Door from x 72 to 112: the hero (24 wide) needs 72 < x and x + 24 < 112.
    const Case cases[] = {{72, false}, {73, true}, {87, true}, {88, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroX);
        ResetHeroWorld();
        LoadRoom();
        // The door from x 72, top at y 24, closed.
        g_exitDoor = ExitDoor{SLOT_EXIT_DOOR, 72, 24, 0};
        Give(INV_KEY);
        PlaceHero(c.heroX, FLOOR_Y, GROUND_STANDING, 1);
        HeroFrame({U});
        EXPECT_EQ(g_stageResult == STAGE_RESULT_CLEARED, c.opens);
    }
}

// The map is 4 cells, 32 pixels, wide, and the hero's x wraps within it.
TEST_F(MovementTest, WalkingPastTheRightEdgeWrapsToTheLeft) {
    LoadAttributeMap({
        "....",
        "....",
        "....",
        "....",
        "####",
    });
    PlaceHero(6, 0, GROUND_STANDING, 1);
    HeroFrame({R});
    EXPECT_EQ(g_player.x, 8);
    HeroFrame({R});
    HeroFrame({R});
    HeroFrame({R});
    EXPECT_EQ(g_player.x, 14);
    for (int i = 0; i < 10; ++i) {
        HeroFrame({R});
        ASSERT_EQ(g_player.groundState, GROUND_STANDING) << "the floor goes on across the edge";
        ASSERT_EQ(g_player.y, 0);
    }
    EXPECT_GE(g_player.x, 0);
    EXPECT_LT(g_player.x, 32);
    // Ten more steps of 2 from 14 give 34, which wraps to 34 % 32 = 2.
    EXPECT_EQ(g_player.x, (14 + 20) % 32);
}

// A 48-pixel-tall map with no floor; the falling y wraps and stays within 0 to 47.
TEST_F(MovementTest, FallingPastTheBottomReappearsAtTheTop) {
    LoadAttributeMap({
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
    });
    PlaceHero(16, 30, GROUND_FALLING, 1);
    for (int i = 0; i < 30; ++i) {
        HeroFrame();
        ASSERT_GE(g_player.y, 0);
        ASSERT_LT(g_player.y, 48);
    }
}

// With the special boots one life is lost on the 120th frame after the drain timer starts at 0,
// and none in the 119 frames before.
TEST_F(MovementTest, SpecialBootsDrainOneLifeEveryTwoSeconds) {
    Give(EquipSlot(EQUIP_BOOTS, EQUIP_TIER_SPECIAL));
    PlaceHero(80, FLOOR_Y, GROUND_STANDING, 1);
    g_lifeDrainTimer = 0;
    const int life = g_player.life;
    for (int i = 0; i < 119; ++i) HeroFrame();
    EXPECT_EQ(g_player.life, life);
    HeroFrame();
    EXPECT_EQ(g_player.life, life - 1);
}

// Invincibility and push immunity count down by one per frame, and the last attacker is forgotten.
TEST_F(MovementTest, TimersCountDownAndBoxesFollowTheHero) {
    PlaceHero(80, FLOOR_Y, GROUND_STANDING, 1);
    g_player.invincibility = 2;
    g_player.pushImmunity = 1;
    g_player.lastHitBy = 7;
    HeroFrame({R});
    EXPECT_EQ(g_player.invincibility, 1);
    EXPECT_EQ(g_player.pushImmunity, 0);
    EXPECT_EQ(g_player.lastHitBy, 0);
    // 80 + 4: the box is placed from the x the hero had before this frame's 2-pixel step.
    EXPECT_EQ(g_player.pushBox.x, 84);  // set before the step
    EXPECT_EQ(g_player.pushBox.y, FLOOR_Y + 8);
    EXPECT_EQ(g_player.pushBox.w, 16);
    EXPECT_EQ(g_player.pushBox.h, 28);
    EXPECT_EQ(g_player.hurtBox.y, FLOOR_Y + 4);
    EXPECT_EQ(g_player.hurtBox.h, 24);
}

// Tier 3 boots turn a double tap in the air into an air dash. It moves 4 a frame with y fixed
// while Right is held. Releasing the key makes the hero fall.
TEST_F(MovementTest, AirDashFliesLevelWhileTheKeyIsHeld) {
    Give(EquipSlot(EQUIP_BOOTS, EQUIP_TIER_3));
    PlaceHero(40, FLOOR_Y, GROUND_STANDING);
    HeroFrame({U});
    HeroFrame();
    HeroFrame();  // the up tap has left the double-tap detector
    HeroFrame({R});
    HeroFrame();
    HeroFrame({R});  // the double tap, in the air
    EXPECT_EQ(g_player.groundState, GROUND_AIR_DASH);
    const int y = g_player.y;
    const int x = g_player.x;
    for (int i = 1; i <= 6; ++i) {
        HeroFrame({R});
        EXPECT_EQ(g_player.x, x + 4 * i);
        EXPECT_EQ(g_player.y, y) << "no gravity during the air dash";
        EXPECT_EQ(g_player.walkSpeed, 4);
    }
    HeroFrame();
    EXPECT_EQ(g_player.groundState, GROUND_FALLING);
}

// Up held through the landing does not jump during the 10-frame crouch. The next frame jumps again
// without a new press.
TEST_F(MovementTest, HoldingUpJumpsAgainWhenTheLandingCrouchEnds) {
    PlaceHero(80, FLOOR_Y, GROUND_STANDING);
    int frames = 0;
    while (g_player.groundState != GROUND_LANDING && frames < 100) {
        HeroFrame({U});
        ++frames;
    }
    for (int i = 0; i < 10; ++i) HeroFrame({U});
    EXPECT_EQ(g_player.groundState, GROUND_STANDING);
    HeroFrame({U});
    EXPECT_EQ(g_player.groundState, GROUND_JUMPING);
}

// X held through the landing does not slash during the crouch. The first frame after it does.
TEST_F(MovementTest, XHeldThroughTheLandingCrouchSlashesOnTheFrameAfterIt) {
    PlaceHero(80, FLOOR_Y, GROUND_FALLING);  // already touching the floor
    HeroFrame();
    ASSERT_EQ(g_player.groundState, GROUND_LANDING);
    for (int i = 0; i < 10; ++i) {
        HeroFrame({X});
        EXPECT_EQ(g_player.action, ACTION_NONE) << i;
    }
    EXPECT_EQ(g_player.groundState, GROUND_STANDING);
    HeroFrame({X});
    EXPECT_EQ(g_player.action, ACTION_SLASH);
}

// A light knockback step takes the frame: the timer drops by 1, and Right and Up are ignored. A
// guard recoil with no slide frames lowers guard by one without moving the hero.
TEST_F(MovementTest, KnockbackAndGuardRecoilTakeTheWholeFrame) {
    PlaceHero(80, FLOOR_Y, GROUND_STANDING);
    g_player.knockbackTimer = 5;
    g_player.lastImpactKind = IMPACT_LIGHT;
    HeroFrame({R, U});
    EXPECT_EQ(g_player.knockbackTimer, 4);
    EXPECT_EQ(g_player.x, 80) << "no walking during a knockback";
    EXPECT_EQ(g_player.groundState, GROUND_STANDING);
    EXPECT_EQ(g_player.animFrame, 9);

    ResetHeroWorld();
    LoadRoom();
    PlaceHero(80, FLOOR_Y, GROUND_STANDING);
    g_player.guard = 5;
    g_player.guardSlideFrames = 0;
    HeroFrame({Z, R});
    EXPECT_EQ(g_player.guard, 4);
    EXPECT_EQ(g_player.x, 80);
}

// C with the shockwave spell and one charge ends the knockback at once, starts the spell and
// spends the charge.
TEST_F(MovementTest, CastingEndsAKnockbackAndPaysACharge) {
    Give(INV_SHOCKWAVE_SPELL);
    g_inventory[INV_MAGIC_CHARGES] = 1;
    PlaceHero(80, FLOOR_Y, GROUND_STANDING);
    g_player.knockbackTimer = 5;
    HeroFrame({GAME_KEY_C});
    EXPECT_EQ(g_player.knockbackTimer, 0);
    EXPECT_EQ(g_player.action, ACTION_SHOCKWAVE_SPELL);
    EXPECT_EQ(g_inventory[INV_MAGIC_CHARGES], 0);
}

TEST_F(MovementTest, NoCastWithoutChargesOrSpellsOrInTheLastArea) {
    struct Case {
        int charges, spell, stage, area;
    };
    // Each case has one missing condition: no charges, no spell, or one of the two stage and area
    // pairs. With any of them C neither starts a spell nor spends a charge.
    const Case cases[] = {{0, 1, 1, 1}, {2, 0, 1, 1}, {2, 1, 3, 15}, {2, 1, 12, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.charges << " " << c.spell << " " << c.stage << " " << c.area);
        ResetHeroWorld();
        LoadRoom();
        g_inventory[INV_MAGIC_CHARGES] = c.charges;
        g_inventory[INV_SHOCKWAVE_SPELL] = c.spell;
        g_progress.stage = c.stage;
        g_progress.area = c.area;
        PlaceHero(80, FLOOR_Y, GROUND_STANDING);
        HeroFrame({GAME_KEY_C});
        EXPECT_EQ(g_player.action, ACTION_NONE);
        EXPECT_EQ(g_inventory[INV_MAGIC_CHARGES], c.charges);
    }
}

// Down pressed while walking stops the hero where he is and shows the crouch picture 2. He keeps
// facing right.
TEST_F(MovementTest, DownWhileWalkingStopsInACrouch) {
    PlaceHero(80, FLOOR_Y, GROUND_STANDING);
    HeroFrame({R});
    EXPECT_EQ(g_player.x, 82);
    HeroFrame({R, D});
    EXPECT_EQ(g_player.x, 82);
    EXPECT_EQ(g_player.animFrame, 2);
    EXPECT_EQ(g_player.facing, FACING_RIGHT);
}

}  // namespace
