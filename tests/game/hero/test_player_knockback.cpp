// A hit hero: the knockback of an unguarded blow and the guard recoil of a
// guarded one, against open floor and against walls.
#include <gtest/gtest.h>

#include <vector>

#include "fight_fixture.h"
#include "game/hero/combat.h"

namespace {

// Each test gets a fresh fight world built when the fixture is made.
class KnockbackTest : public ::testing::Test {
protected:
    FightWorld world_;
};

// Runs the knockback to its end; returns the frames it took.
int RunKnockback() {
    int frames = 0;
    // The 200-frame cap ends the loop should the timer never reach zero, so a broken step fails
    // the checks instead of hanging.
    while (g_player.knockbackTimer > 0 && frames < 200) {
        StepKnockback();
        ++frames;
    }
    return frames;
}

// Both push impacts are run from both sides. From side 1 the hero slides +2 a frame, from side 0
// by -2, so 20 frames move him 40. He is placed falling, guarding and slashing, and all of that is
// cleared by the end.
TEST_F(KnockbackTest, PushKnockbackLiftsSlidesAndLowersTheHero) {
    for (int impact : {IMPACT_PUSH, IMPACT_HEAVY_PUSH}) {
        for (int from : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "impact " << impact << " from " << from);
            PlaceHero(150, STAND_Y, GROUND_FALLING, 1);
            g_player.knockbackTimer = 20;
            g_player.lastImpactKind = impact;
            g_player.lastHitByFacing = from;
            g_player.action = ACTION_SLASH;
            g_player.guard = 1;
            g_player.attackBoxX[0] = 5;
            g_player.attackBoxW[0] = 5;
            std::vector<int> ys;
            std::vector<int> frames;
            for (int f = 0; f < 20; ++f) {
                // The timer and x are taken before the step because the expected frame and slide
                // are derived from them.
                const int timer = g_player.knockbackTimer;
                const int x = g_player.x;
                StepKnockback();
                EXPECT_EQ(g_player.x, x + (from ? 2 : -2));
                // The picture is chosen from the timer before the step. Timer 20 gives 9 + (20 %
                // 8) / 4 = 10, and timer 19 gives 9 + 3 / 4 = 9, so it switches every four frames.
                EXPECT_EQ(g_player.animFrame, 9 + (timer % 8) / 4);
                // Invincibility is held at 2 each frame, so hits cannot land during the knockback.
                EXPECT_EQ(g_player.invincibility, 2);
                EXPECT_EQ(g_player.hurtBox.x, g_player.x + 4);
                EXPECT_EQ(g_player.pushBox.y, g_player.y + 8);
                ys.push_back(g_player.y);
            }
            // Up 2 a frame while the timer is 20..11, then down 2 to the floor.
            for (int f = 0; f < 10; ++f) EXPECT_EQ(ys[f], STAND_Y - 2 * (f + 1)) << f;
            // Frame 10 gives STAND_Y - 18, and frame 19 is back at STAND_Y.
            for (int f = 10; f < 20; ++f) EXPECT_EQ(ys[f], STAND_Y - 20 + 2 * (f - 9)) << f;
            EXPECT_EQ(g_player.knockbackTimer, 0);
            EXPECT_EQ(g_player.x, 150 + (from ? 40 : -40));
            EXPECT_EQ(g_player.action, ACTION_NONE);
            EXPECT_EQ(g_player.guard, 0);
            EXPECT_EQ(g_player.groundState, GROUND_STANDING);
            EXPECT_EQ(g_player.pose, POSE_BODY);
            // The attack boxes set before the knockback are cleared by its end.
            EXPECT_TRUE(AllAttackBoxesClear());
        }
    }
}

// Light, heavy and pin impacts keep the hero in place. The 12-frame timer takes 12 steps, and the
// picture stays at 9.
TEST_F(KnockbackTest, OtherImpactsHoldTheHeroStill) {
    for (int impact : {IMPACT_LIGHT, IMPACT_HEAVY, IMPACT_PIN}) {
        SCOPED_TRACE(impact);
        PlaceHero(150, STAND_Y, GROUND_STANDING, 1);
        g_player.knockbackTimer = 12;
        g_player.lastImpactKind = impact;
        g_player.lastHitByFacing = 1;
        EXPECT_EQ(RunKnockback(), 12);
        EXPECT_EQ(g_player.x, 150);
        EXPECT_EQ(g_player.y, STAND_Y);
        EXPECT_EQ(g_player.animFrame, 9);
        EXPECT_EQ(g_player.invincibility, 2);
    }
}

TEST_F(KnockbackTest, WallsStopTheSlideAtTheCellEdgeAndTheLiftUnderACeiling) {
    // Ceiling row 2 (y 16..23), wall columns 5 (x 40..47) and 30 (x 240..247),
    // floor row 8 (y 64).
    LoadAttributeMap({
        "########################################",
        "#......................................#",
        "########################################",
        "#....#........................#........#",
        "#....#........................#........#",
        "#....#........................#........#",
        "#....#........................#........#",
        "#....#........................#........#",
        "########################################",
    });
    // The rise probes y + 6 (inside the body): it goes on while y + 6 is
    // below the ceiling's row, 32 -> 16, and stops when 16 + 6 reaches it.
    PlaceHero(210, 32, GROUND_STANDING, 1);
    g_player.knockbackTimer = 20;
    g_player.lastImpactKind = IMPACT_PUSH;
    g_player.lastHitByFacing = 1;
    std::vector<int> xs;
    int top = 32;
    while (g_player.knockbackTimer > 0) {
        StepKnockback();
        xs.push_back(g_player.x);
        // Tracks the highest point reached, which is the smallest y.
        top = std::min(top, static_cast<int>(g_player.y));
    }
    // x: 210 + 2 a frame while x + 25 stays left of 240: 212, 214 (214 + 25 = 239),
    // then 216 probes 216 + 25 = 241, the wall: snap right to 216 (already on an edge).
    EXPECT_EQ(xs[0], 212);
    EXPECT_EQ(xs[1], 214);
    EXPECT_EQ(xs[2], 216);
    EXPECT_EQ(xs.back(), 216);
    EXPECT_EQ(top, 16);
    // The floor row 8 starts at y 64, and 64 - 32 = 32.
    EXPECT_EQ(g_player.y, 32);  // the sinking stops on the floor

    // Slides left 2 a frame from 60, through 58, 56 and on to 48. The next step would enter the
    // wall in column 5.
    PlaceHero(60, 32, GROUND_STANDING, 0);
    g_player.knockbackTimer = 20;
    g_player.lastImpactKind = IMPACT_PUSH;
    g_player.lastHitByFacing = 0;
    RunKnockback();
    EXPECT_EQ(g_player.x, 48);  // flush against the wall that ends at 47
}

// ---- guard recoil --------------------------------------------------------------------

// Runs the guard recoil to its end; returns the frames it took.
int RunRecoil() {
    int frames = 0;
    // Stops once guard is 1 or less, with a 100-frame cap against a recoil that never ends.
    while (g_player.guard > 1 && frames < 100) {
        StepGuardRecoil();
        ++frames;
    }
    return frames;
}

// Light blows slide 4 a frame and the push impacts 6, during the two slide frames. A guard of 2
// runs a single step, so the heavy case slides only 4. The hero faces the attacker, and side 1
// pushes him toward +x.
TEST_F(KnockbackTest, GuardRecoilSlidesTwoFramesAndEndsInvincible) {
    struct Case {
        int impact;
        int guard;
        int from;
        int distance;
    };
    const Case cases[] = {
        {IMPACT_LIGHT, 15, 1, 8},       {IMPACT_LIGHT, 15, 0, -8}, {IMPACT_PUSH, 15, 1, 12},
        {IMPACT_HEAVY_PUSH, 6, 0, -12}, {IMPACT_HEAVY, 2, 1, 4},   {IMPACT_PUSH, 3, 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "impact " << c.impact << " guard " << c.guard << " from " << c.from);
        PlaceHero(150, STAND_Y, GROUND_STANDING, c.from ? 0 : 1);
        g_player.guard = c.guard;
        g_player.guardSlideFrames = 2;
        g_player.lastImpactKind = c.impact;
        g_player.lastHitByFacing = c.from;
        g_player.invincibility = 0;
        g_player.animFrame = 6;
        // Each step lowers guard by one. The step that reaches the end leaves 0 rather than 1, so
        // guard 15 takes 14 steps.
        EXPECT_EQ(RunRecoil(), c.guard - 1);
        EXPECT_EQ(g_player.x, 150 + c.distance);
        EXPECT_EQ(g_player.guard, 0);
        EXPECT_EQ(g_player.invincibility, 10);
        EXPECT_EQ(g_player.animFrame, 6);  // no move ran: the stance picture stays
        EXPECT_EQ(g_player.pushBox.x, g_player.x + 4);
    }
}

// The slide is stopped by walls on either side and ends flush against them.
TEST_F(KnockbackTest, GuardRecoilAgainstAWallSnapsToItsEdge) {
    // Wall column 30 (x 240..247) on the right, column 5 (x 40..47) on the left.
    LoadAttributeMap({
        "#....#........................#........#",
        "#....#........................#........#",
        "#....#........................#........#",
        "#....#........................#........#",
        "#....#........................#........#",
        "########################################",
    });
    PlaceHero(211, 8, GROUND_STANDING, 0);
    g_player.guard = 10;
    g_player.guardSlideFrames = 2;
    g_player.lastImpactKind = IMPACT_PUSH;
    g_player.lastHitByFacing = 1;
    StepGuardRecoil();  // 211 + 23 + 6 = 240: the wall; snap right to 216
    EXPECT_EQ(g_player.x, 216);
    // After the snap the hero stays at 216 for the second slide frame and for the rest of the
    // recoil.
    StepGuardRecoil();
    EXPECT_EQ(g_player.x, 216);
    RunRecoil();
    EXPECT_EQ(g_player.x, 216);

    PlaceHero(52, 8, GROUND_STANDING, 1);
    g_player.guard = 10;
    g_player.guardSlideFrames = 2;
    g_player.lastImpactKind = IMPACT_LIGHT;
    g_player.lastHitByFacing = 0;
    StepGuardRecoil();  // 52 - 4 = 48: open
    EXPECT_EQ(g_player.x, 48);
    StepGuardRecoil();  // 48 - 4 = 44: the wall; 48 is on an edge already
    // Facing right, the hero stays where he is.
    EXPECT_EQ(g_player.x, 48);
}

// The first recoil frame cancels a running combo. It clears the action, the move counter and the
// attack boxes, and shows slash frame 8 with its own draw offset.
TEST_F(KnockbackTest, GuardRecoilCancelsARunningMoveOnItsFirstFrame) {
    PlaceHero(150, STAND_Y, GROUND_STANDING, 0);
    g_player.action = ACTION_COMBO_SECOND;
    g_player.moveCounter = 9;
    g_player.guard = 8;
    g_player.guardSlideFrames = 2;
    g_player.lastHitByFacing = 1;
    g_player.attackBoxX[0] = 99;
    g_player.attackBoxW[0] = 10;
    StepGuardRecoil();
    EXPECT_EQ(g_player.action, ACTION_NONE);
    EXPECT_EQ(g_player.moveCounter, 0);
    EXPECT_EQ(g_player.pose, POSE_SLASH);
    EXPECT_EQ(g_player.animFrame, 8);
    EXPECT_EQ(g_player.drawOffsetX, -32);
    EXPECT_EQ(g_player.drawOffsetY, -24);
    EXPECT_TRUE(AllAttackBoxesClear());
    EXPECT_EQ(g_player.guard, 7);
}

// A double tap during a recoil becomes a counter dash only with shield grade 2 or the special
// grade. No shield, grade 1 or grade 3 keep the normal recoil.
TEST_F(KnockbackTest, DoubleTapTurnsTheRecoilIntoACounterDashOnlyWithTheShield) {
    struct Case {
        int shieldSlot;  // -1 none
        bool dashes;
    };
    const Case cases[] = {
        {-1, false},
        {EquipSlot(EQUIP_SHIELD, 1), false},
        {EquipSlot(EQUIP_SHIELD, 3), false},
        {EquipSlot(EQUIP_SHIELD, 2), true},
        {EquipSlot(EQUIP_SHIELD, EQUIP_TIER_SPECIAL), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shieldSlot);
        // The inventory is emptied each case so a shield from an earlier row cannot count.
        g_inventory = Inventory{};
        if (c.shieldSlot >= 0) g_inventory[c.shieldSlot] = 3;
        PlaceHero(150, STAND_Y, GROUND_STANDING, 1);
        g_player.guard = 12;
        g_player.guardSlideFrames = 2;
        g_player.lastHitByFacing = 0;
        g_player.dashFlag = 1;
        g_player.moveCounter = 5;
        StepGuardRecoil();
        if (c.dashes) {
            EXPECT_EQ(g_player.action, ACTION_COUNTER_DASH);
            EXPECT_EQ(g_player.guard, 0);
            // The dash ends the recoil at once: guard 0, invincibility 10, and the move counter
            // and dash flag are spent.
            EXPECT_EQ(g_player.invincibility, 10);
            EXPECT_EQ(g_player.moveCounter, 0);
            EXPECT_EQ(g_player.dashFlag, 0);
            EXPECT_EQ(g_player.x, 150);  // the rush starts next frame
        } else {
            EXPECT_EQ(g_player.action, ACTION_NONE);
            EXPECT_EQ(g_player.guard, 11);
            // Without the dash the recoil frame runs instead: guard 12 drops to 11, and the hero
            // slides 4 left, from 150 to 146.
            EXPECT_EQ(g_player.x, 146);
        }
    }
}

// ---- through the movement frame ---------------------------------------------------------

TEST_F(KnockbackTest, TheMovementFrameHandsOverToTheKnockback) {
    PlaceHero(150, STAND_Y, GROUND_STANDING, 1);
    g_player.knockbackTimer = 20;
    g_player.lastImpactKind = IMPACT_PUSH;
    g_player.lastHitByFacing = 0;
    for (int f = 0; f < 20; ++f) HeroFrame({GAME_KEY_RIGHT});  // keys do nothing meanwhile
    EXPECT_EQ(g_player.x, 110);
    EXPECT_EQ(g_player.y, STAND_Y);
    EXPECT_EQ(g_player.knockbackTimer, 0);
    HeroFrame({GAME_KEY_RIGHT});
    EXPECT_GT(g_player.x, 110);  // walking again
}

TEST_F(KnockbackTest, ADoubleTapDuringTheRecoilStartsTheCounterDash) {
    g_inventory[EquipSlot(EQUIP_SHIELD, 2)] = 3;
    PlaceHero(150, STAND_Y, GROUND_STANDING, 1);
    // One tap already counted, so the next press of Right in time is the second tap.
    g_tapCount = 1;
    g_player.guard = 15;
    g_player.guardSlideFrames = 2;
    g_player.lastImpactKind = IMPACT_LIGHT;
    g_player.lastHitByFacing = 0;
    HeroFrame({GAME_KEY_RIGHT});  // slides 4 left
    HeroFrame({});                // slides 4 left
    HeroFrame({GAME_KEY_RIGHT});  // the second tap: the recoil becomes the rush
    ASSERT_EQ(g_player.action, ACTION_COUNTER_DASH);
    // Two slides of 4 took 150 to 142. The frame that starts the dash does not slide.
    EXPECT_EQ(g_player.x, 142);
    int frames = 0;
    while (g_player.action == ACTION_COUNTER_DASH && frames < 50) {
        HeroFrame({});
        ++frames;
    }
    // The dash runs 12 frames and covers 60 pixels, 5 a frame, from 142 to 202, then leaves the
    // hero standing.
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(g_player.x, 202);
    EXPECT_EQ(g_player.groundState, GROUND_STANDING);
}

}  // namespace
