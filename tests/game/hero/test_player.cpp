// The hero's record: start values, the body and equipment sprites, the
// posture monsters see and the tint of his blinking.
#include <gtest/gtest.h>

#include "game/hero/combat.h"
#include "hero_fixture.h"
#include "platform.h"
#include "test_support.h"

namespace {

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHeroWorld();
        LoadAttributeMap({
            "..........",
            "..........",
            "..........",
            "..........",
            "##########",
        });
        for (int set = 0; set < PLAYER_COLOUR_SETS; ++set)
            for (int sheet = 0; sheet < PLAYER_SHEET_SLOTS; ++sheet)
                for (int h = 0; h < PLAYER_SHEET_HANDLES; ++h) g_playerImages[set][sheet][h] = 1 + h;
        for (int k = 0; k < PLAYER_POSE_COUNT; ++k) g_playerSheetFrames[k] = kFrames[k];
        for (int part = 0; part < EQUIP_PART_COUNT; ++part) g_inventory[EquipSlot(part, 0)] = 1;
    }
    static constexpr int kFrames[PLAYER_POSE_COUNT] = {17, 10, 14, 11, 16, 8};
};

// Resetting gives some fields start values and leaves the rest alone. Life, maximum life, attack
// power, position, move power, pending damage and the last attacker's facing keep the values set
// here. The heal pool, facing, action, knockback, draw layer, attack boxes, animation speed, walk
// speed, size, ground state, pose and the jump latch return to start values.
TEST_F(PlayerTest, ResetGivesStartValuesAndKeepsTheRest) {
    g_player.life = 77;
    g_player.maxLife = 150;
    g_player.maxLifeBase = 150;
    g_player.attackPower = 15;
    g_player.x = 33;
    g_player.y = 44;
    g_player.movePower = 9;
    g_player.pendingDamage = 4;
    g_player.lastHitByFacing = 1;
    g_player.healPool = 5;
    g_player.facing = FACING_RIGHT;
    g_player.action = ACTION_SLASH;
    g_player.knockbackTimer = 3;
    g_player.drawLayer = 0;
    g_player.attackBoxW[3] = 9;
    g_player.framesPerStep = 1;
    g_jumpLatch = 1;
    ResetPlayer();
    // The shown life is copied from the current life, 77, not from the maximum, so the display
    // starts in step with what is kept.
    EXPECT_EQ(g_player.shownLife, 77);
    EXPECT_EQ(g_player.life, 77);
    EXPECT_EQ(g_player.maxLife, 150);
    EXPECT_EQ(g_player.attackPower, 15);
    EXPECT_EQ(g_player.x, 33);
    EXPECT_EQ(g_player.y, 44);
    EXPECT_EQ(g_player.movePower, 9);
    EXPECT_EQ(g_player.pendingDamage, 4);
    EXPECT_EQ(g_player.lastHitByFacing, 1);
    EXPECT_EQ(g_player.healPool, 0);
    EXPECT_EQ(g_player.facing, FACING_LEFT);
    EXPECT_EQ(g_player.action, 0);
    EXPECT_EQ(g_player.knockbackTimer, 0);
    EXPECT_EQ(g_player.drawLayer, 10);
    EXPECT_EQ(g_player.attackBoxW[3], 0);
    EXPECT_EQ(g_player.framesPerStep, 3);
    EXPECT_EQ(g_player.walkSpeed, 2);
    EXPECT_EQ(g_player.width, 24);
    EXPECT_EQ(g_player.height, 32);
    EXPECT_EQ(g_player.groundState, GROUND_STANDING);
    EXPECT_EQ(g_player.pose, POSE_BODY);
    EXPECT_EQ(g_jumpLatch, 0);
}

// Grade 0 of each part is all the fixture gives, so only the body slot is filled. Its position is
// the hero's position plus the draw offset: 100 - 16 = 84 and 50 - 24 = 26. Its handle comes from
// colour set 0 at the pose's sheet and the animation frame.
TEST_F(PlayerTest, BaseEquipmentDrawsOnlyTheBody) {
    g_player.x = 100;
    g_player.y = 50;
    g_player.drawOffsetX = -16;
    g_player.drawOffsetY = -24;
    g_player.pose = POSE_SLASH;
    g_player.animFrame = 4;
    g_player.facing = FACING_RIGHT;
    SubmitPlayerSprites();
    const SpriteSlot& body = g_spriteSlots[PLAYER_BODY_SLOT];
    EXPECT_EQ(body.x, 84);
    EXPECT_EQ(body.y, 26);
    EXPECT_EQ(body.image, &g_playerImages[0][POSE_SLASH][4]);
    // Facing right draws mirrored.
    EXPECT_EQ(body.mirror, 1);
    EXPECT_EQ(body.layer, 10);
    EXPECT_EQ(body.worldCoords, 1);
    // Overlay slots 2 to 7 keep layer 0, which marks a slot that is not drawn.
    for (int slot = 2; slot <= 7; ++slot) EXPECT_EQ(g_spriteSlots[slot].layer, 0) << slot;
}

// Each part is drawn from the highest grade owned, whatever order the pieces were given in: weapon
// grades 1 and 2 give 2, armor 3 and 1 give 3, boots 3 and 4 give 4. The part's overlay row picks
// its sprite slot, 2 + row.
TEST_F(PlayerTest, EachPartShowsItsBestGradeInOverlayOrder) {
    // Overlay rows: weapon, shield, armor, gauntlet, boots, helmet.
    g_inventory[EquipSlot(EQUIP_WEAPON, 1)] = 1;
    g_inventory[EquipSlot(EQUIP_WEAPON, 2)] = 1;
    g_inventory[EquipSlot(EQUIP_ARMOR, 3)] = 1;
    g_inventory[EquipSlot(EQUIP_ARMOR, 1)] = 1;
    g_inventory[EquipSlot(EQUIP_BOOTS, 3)] = 1;
    g_inventory[EquipSlot(EQUIP_BOOTS, 4)] = 1;
    g_inventory[EquipSlot(EQUIP_HELMET, 1)] = 1;
    g_player.pose = POSE_LOW;
    g_player.animFrame = 5;
    g_player.x = 10;
    g_player.y = 20;
    g_player.knockbackTimer = 6;
    SubmitPlayerSprites();
    // The frames in one row of this pose's sheet; a part's frame sits at row * n + animFrame
    // within its grade's colour set.
    const int n = 14;
    struct Expect {
        int slot, grade, row;
    };
    const Expect shown[] = {{2, 2, 0}, {4, 3, 2}, {6, 4, 4}, {7, 1, 5}};
    for (const Expect& e : shown) {
        SCOPED_TRACE(e.slot);
        const SpriteSlot& s = g_spriteSlots[e.slot];
        // For example, boots at grade 4 and row 4 with frame 5 use handle 4 * 14 + 5 = 61 of set
        // 4.
        EXPECT_EQ(s.image, &g_playerImages[e.grade][POSE_LOW][e.row * n + 5]);
        EXPECT_EQ(s.layer, 10);
        // Overlays take the hero's x and y as they are, without the body's draw offset.
        EXPECT_EQ(s.x, 10);
        EXPECT_EQ(s.y, 20);
        // The overlays blink with the knockback timer, 6 here.
        EXPECT_EQ(s.flash, 6);
    }
    EXPECT_EQ(g_spriteSlots[3].layer, 0);  // shield: base tier only
    EXPECT_EQ(g_spriteSlots[5].layer, 0);  // gauntlet
    // Losing the piece frees its slot on the next submit.
    g_inventory[EquipSlot(EQUIP_HELMET, 1)] = 0;
    SubmitPlayerSprites();
    EXPECT_EQ(g_spriteSlots[7].layer, 0);
    // The freed slot is cleared as a whole, position included, not just hidden.
    EXPECT_EQ(g_spriteSlots[7].x, 0);
}

// The blink value follows the move counter for the shockwave, quake and screen spells and for the
// counter dash, even while a knockback is running (quake: counter 6 beats knockback 2). The freeze
// spell and no action fall back to the knockback timer: 3 and 12.
TEST_F(PlayerTest, SpellsAndTheCounterDashFlashWithTheMoveCounter) {
    struct Case {
        int action, groundState, moveCounter, knockback, expectFlash;
    };
    const Case cases[] = {
        {ACTION_SHOCKWAVE_SPELL, GROUND_STANDING, 5, 0, 5},  {ACTION_QUAKE_SPELL, GROUND_STANDING, 6, 2, 6},
        {ACTION_SCREEN_SPELL, GROUND_FALLING, 7, 0, 7},      {ACTION_FREEZE_SPELL, GROUND_STANDING, 7, 3, 3},
        {ACTION_COUNTER_DASH, GROUND_COUNTER_DASH, 4, 0, 4}, {ACTION_NONE, GROUND_STANDING, 9, 12, 12},
    };
    for (const Case& c : cases) {
        g_player.action = c.action;
        g_player.groundState = c.groundState;
        g_player.moveCounter = c.moveCounter;
        g_player.knockbackTimer = c.knockback;
        SubmitPlayerSprites();
        EXPECT_EQ(g_spriteSlots[PLAYER_BODY_SLOT].flash, c.expectFlash) << c.action;
    }
}

// Each out-of-range index leaves the handle null instead of reading past the sheet. This holds for
// a frame equal to the frame count, a pose number past the last pose, and a negative frame. It
// covers the body and the weapon overlay alike.
TEST_F(PlayerTest, AFrameOutsideTheSheetDrawsNothing) {
    g_player.pose = POSE_LADDER_SLASH;
    g_player.animFrame = 8;  // the sheet has 8 frames
    g_inventory[EquipSlot(EQUIP_WEAPON, 3)] = 1;
    SubmitPlayerSprites();
    EXPECT_EQ(g_spriteSlots[PLAYER_BODY_SLOT].image, nullptr);
    EXPECT_EQ(g_spriteSlots[2].image, nullptr);
    g_player.pose = 9;
    g_player.animFrame = 0;
    SubmitPlayerSprites();
    EXPECT_EQ(g_spriteSlots[PLAYER_BODY_SLOT].image, nullptr);
    g_player.pose = POSE_BODY;
    g_player.animFrame = -1;
    SubmitPlayerSprites();
    EXPECT_EQ(g_spriteSlots[PLAYER_BODY_SLOT].image, nullptr);
}

// The posture reported for monsters is chosen in a fixed priority, one case per row.
TEST_F(PlayerTest, PostureAsMonstersSeeIt) {
    struct Case {
        int scene, groundState, down, guard, action, knockback, y, expect;
    };
    // The floor row 4 has its top at y 32, and a hero 32 tall standing on it has y 0.
    const int standY = 4 * 8 - 32;
    // Down makes a crouch only when standing on floor. Ladder and falling win over Down. Any
    // nonzero guard gives guarding, even during a slash. A counter dash reports its ground state.
    // An action beats a knockback. Outside stage play the answer is 0 whatever the hero does.
    const Case cases[] = {
        {SCENE_STAGE_PLAY, GROUND_STANDING, 1, 0, 0, 0, standY, POSTURE_CROUCHING},
        {SCENE_STAGE_PLAY, GROUND_STANDING, 1, 0, 0, 0, standY - 8, GROUND_STANDING},  // no floor under him
        {SCENE_STAGE_PLAY, GROUND_LADDER, 1, 0, 0, 0, standY, GROUND_LADDER},
        {SCENE_STAGE_PLAY, GROUND_FALLING, 1, 0, 0, 0, standY, GROUND_FALLING},
        {SCENE_STAGE_PLAY, GROUND_STANDING, 0, 1, 0, 0, standY, POSTURE_GUARDING},
        {SCENE_STAGE_PLAY, GROUND_STANDING, 0, 5, ACTION_SLASH, 0, standY, POSTURE_GUARDING},
        {SCENE_STAGE_PLAY, GROUND_COUNTER_DASH, 0, 0, ACTION_COUNTER_DASH, 0, standY, GROUND_COUNTER_DASH},
        {SCENE_STAGE_PLAY, GROUND_STANDING, 0, 0, ACTION_SLASH, 4, standY, POSTURE_ACTING},
        {SCENE_STAGE_PLAY, GROUND_STANDING, 0, 0, 0, 4, standY, POSTURE_KNOCKED_BACK},
        {SCENE_STAGE_PLAY, GROUND_JUMPING, 0, 0, 0, 0, standY, GROUND_JUMPING},
        {SCENE_ATTRACT, GROUND_FALLING, 1, 1, ACTION_SLASH, 4, standY, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.groundState << " expect " << c.expect);
        g_sceneState = c.scene;
        g_player.groundState = c.groundState;
        g_keyHold[GAME_KEY_DOWN] = c.down;
        g_player.guard = c.guard;
        g_player.action = c.action;
        g_player.knockbackTimer = c.knockback;
        g_player.x = 16;
        g_player.y = c.y;
        // The state timer is zeroed each case so it cannot carry over from the previous row.
        g_player.stateTimer = 0;
        EXPECT_EQ(GetPlayerPosture(), c.expect);
    }
}

// The counter-dash ground state gives white even while the screen spell is the action. Otherwise
// the shockwave gives green, the quake red and the screen spell blue. The freeze spell, the
// counter-dash action without that ground state, and no action give none.
TEST_F(PlayerTest, TintByMove) {
    struct Case {
        int groundState, action, expect;
    };
    const Case cases[] = {
        {GROUND_COUNTER_DASH, ACTION_NONE, TINT_WHITE},        {GROUND_COUNTER_DASH, ACTION_SCREEN_SPELL, TINT_WHITE},
        {GROUND_STANDING, ACTION_SHOCKWAVE_SPELL, TINT_GREEN}, {GROUND_STANDING, ACTION_QUAKE_SPELL, TINT_RED},
        {GROUND_FALLING, ACTION_SCREEN_SPELL, TINT_BLUE},      {GROUND_STANDING, ACTION_FREEZE_SPELL, TINT_NONE},
        {GROUND_STANDING, ACTION_COUNTER_DASH, TINT_NONE},     {GROUND_STANDING, ACTION_NONE, TINT_NONE},
    };
    for (const Case& c : cases) {
        g_player.groundState = c.groundState;
        g_player.action = c.action;
        EXPECT_EQ(GetPlayerTint(), c.expect) << c.groundState << " " << c.action;
    }
}

TEST_F(PlayerTest, MissingSheetsLeaveEveryHandleInvalid) {
    // An empty working directory, so no sheet file can be found.
    TempWorkDir dir;
    // Set 0 holds one row per pose, the body only. The other sets hold six rows, one per overlay
    // part. So the handles checked per pose are rows * frames, for example 6 * 17 = 102 for the
    // first pose.
    LoadPlayerSheets();
    for (int set = 0; set < PLAYER_COLOUR_SETS; ++set) {
        for (int pose = 0; pose < PLAYER_POSE_COUNT; ++pose) {
            const int rows = set == 0 ? 1 : 6;
            for (int h = 0; h < rows * kFrames[pose]; ++h) {
                ASSERT_EQ(g_playerImages[set][pose][h], -1) << set << " " << pose << " " << h;
            }
        }
    }
    // The frame counts still match the fixture's table after the failed load.
    for (int pose = 0; pose < PLAYER_POSE_COUNT; ++pose) EXPECT_EQ(g_playerSheetFrames[pose], kFrames[pose]);
}

TEST_F(PlayerTest, SampleSheetsLoadEveryFrame) {
    // Needs the sample data on disk and skips without it.
    if (!SampleDataExists()) GTEST_SKIP() << "no sample data";
    TempWorkDir dir(true);
    LoadPlayerSheets();
    for (int set = 0; set < PLAYER_COLOUR_SETS; ++set) {
        for (int pose = 0; pose < PLAYER_POSE_COUNT; ++pose) {
            const int rows = set == 0 ? 1 : 6;
            for (int h = 0; h < rows * kFrames[pose]; ++h) {
                ASSERT_GT(g_playerImages[set][pose][h], 0) << set << " " << pose << " " << h;
            }
            int w = 0, hgt = 0;
            GetImageSize(g_playerImages[set][pose][0], &w, &hgt);
            // The first frame's size in pixels for each pose, in pose order. The first pose is 24
            // x 32, the hero's own size.
            const int sizes[PLAYER_POSE_COUNT][2] = {{24, 32}, {72, 56}, {72, 48}, {72, 72}, {72, 48}, {72, 72}};
            EXPECT_EQ(w, sizes[pose][0]);
            EXPECT_EQ(hgt, sizes[pose][1]);
        }
    }
    // Frees the loaded images so their handles do not stay held after this test.
    ReleaseAllImages();
}

}  // namespace
