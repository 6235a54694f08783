// The hero's spells: which spell C casts, the charge it costs, each spell's
// frames and effects, and the freeze.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "fight_fixture.h"

namespace {

// Each test gets a fresh fixture: SetUp puts the hero on stage 1, area 1, where the refusal test
// shows casting is allowed, and gives three magic charges. world_ is built with the fixture,
// before SetUp runs.
class SpellsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_progress.stage = 1;
        g_progress.area = 1;
        g_inventory[INV_MAGIC_CHARGES] = 3;
    }
    FightWorld world_;
};

// ---- casting --------------------------------------------------------------------

struct CastCase {
    const char* name;
    bool airborne;
    bool downHeld;
    std::vector<int> spells;  // owned spell slots
    int expected;
};

// The wanted spell follows the hero's place and the down key. On the floor alone it is the
// shockwave, on the floor with down the quake, and in the air the screen spell whether down is
// held or not. When the wanted spell is not owned the cast still succeeds as the freeze and still
// spends a charge, e.g. "floor + down, only shockwave" gives ACTION_FREEZE_SPELL.
TEST_F(SpellsTest, CPicksTheSpellForTheSituationOrTheFreeze) {
    const CastCase cases[] = {
        {"floor, shockwave owned", false, false, {INV_SHOCKWAVE_SPELL}, ACTION_SHOCKWAVE_SPELL},
        {"floor, only quake owned", false, false, {INV_QUAKE_SPELL}, ACTION_FREEZE_SPELL},
        {"floor + down, quake owned", false, true, {INV_QUAKE_SPELL}, ACTION_QUAKE_SPELL},
        {"floor + down, only shockwave", false, true, {INV_SHOCKWAVE_SPELL}, ACTION_FREEZE_SPELL},
        {"air, screen owned", true, false, {INV_SCREEN_SPELL}, ACTION_SCREEN_SPELL},
        {"air + down, screen owned", true, true, {INV_SCREEN_SPELL, INV_QUAKE_SPELL}, ACTION_SCREEN_SPELL},
        {"air + down, no screen", true, true, {INV_QUAKE_SPELL}, ACTION_FREEZE_SPELL},
        {"air, all but screen", true, false, {INV_SHOCKWAVE_SPELL, INV_QUAKE_SPELL}, ACTION_FREEZE_SPELL},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All three spell slots are cleared first, since g_inventory is global and a previous
        // case's spells would otherwise still count as owned.
        for (int s : {INV_SHOCKWAVE_SPELL, INV_QUAKE_SPELL, INV_SCREEN_SPELL}) g_inventory[s] = 0;
        for (int s : c.spells) g_inventory[s] = 3;
        // Two charges, so a successful cast shows as the drop to 1 below.
        g_inventory[INV_MAGIC_CHARGES] = 2;
        // An airborne case sits at y 40 and falling. A floor case sits at STAND_Y and is still
        // landing, which the cast turns into standing (checked at the end).
        PlaceHero(100, c.airborne ? 40 : STAND_Y, c.airborne ? GROUND_FALLING : GROUND_LANDING, 1);
        // These fields get nonzero values so that the resets checked after the cast can be seen.
        g_player.action = ACTION_SLASH;  // a running sword move is cut off
        g_player.knockbackTimer = 7;
        g_player.guard = 5;
        g_player.moveCounter = 9;
        g_player.attackId = 40;
        g_player.dashFlag = 1;
        g_player.lastImpactKind = 4;
        // C's hold count starts at zero. The refusal test shows that a count above 1 means C was
        // only held, and that refuses the cast.
        g_keyHold[GAME_KEY_C] = 0;
        SetKeys(c.downHeld ? std::initializer_list<int>{GAME_KEY_C, GAME_KEY_DOWN}
                           : std::initializer_list<int>{GAME_KEY_C});
        // ASSERT stops this case on a refused cast, so the state checks below only run after a
        // real cast.
        ASSERT_EQ(CastPlayerSpell(), 1);
        EXPECT_EQ(g_player.action, c.expected);
        EXPECT_EQ(g_inventory[INV_MAGIC_CHARGES], 1);
        EXPECT_EQ(g_player.moveCounter, 0);
        EXPECT_EQ(g_player.knockbackTimer, 0);
        EXPECT_EQ(g_player.guard, 0);
        EXPECT_EQ(g_player.dashFlag, 0);
        EXPECT_EQ(g_player.lastImpactKind, 0);
        // The cast opens one new attack id: 40 becomes 41.
        EXPECT_EQ(g_player.attackId, 41);
        EXPECT_EQ(g_player.walkSpeed, 2);
        // Only floor casts check the ground state; airborne cases leave it unchecked.
        if (!c.airborne) {
            EXPECT_EQ(g_player.groundState, GROUND_STANDING);
        }
    }
}

// Each case changes one thing from an allowed floor cast. CastPlayerSpell must then return 0 and
// leave the action and charges as they were.
TEST_F(SpellsTest, CastIsRefusedWhereTheRulesSaySo) {
    struct Case {
        const char* name;
        int charges;
        bool spellOwned;
        int action;
        int stage;
        int area;
        bool pressed;
    };
    const Case cases[] = {
        {"no charge", 0, true, ACTION_NONE, 1, 1, true},
        {"no spell", 3, false, ACTION_NONE, 1, 1, true},
        {"during a spell", 3, true, ACTION_QUAKE_SPELL, 1, 1, true},
        {"during the counter dash", 3, true, ACTION_COUNTER_DASH, 1, 1, true},
        {"area 15", 3, true, ACTION_NONE, 4, LAST_AREA, true},
        {"stage 12", 3, true, ACTION_NONE, 12, 2, true},
        {"C only held", 3, true, ACTION_NONE, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_inventory[INV_MAGIC_CHARGES] = c.charges;
        // Owning the shockwave covers the spell that a floor cast without down wants; the "no
        // spell" case clears it.
        g_inventory[INV_SHOCKWAVE_SPELL] = c.spellOwned ? 3 : 0;
        g_progress.stage = c.stage;
        g_progress.area = c.area;
        PlaceHero(100, STAND_Y, GROUND_STANDING, 1);
        g_player.action = c.action;
        // A hold count of 1 counts as a fresh press; 5 stands for a key held across several
        // frames.
        g_keyHold[GAME_KEY_C] = c.pressed ? 1 : 5;
        EXPECT_EQ(CastPlayerSpell(), 0);
        EXPECT_EQ(g_player.action, c.action);
        EXPECT_EQ(g_inventory[INV_MAGIC_CHARGES], c.charges);
    }
}

// With a single charge the first cast succeeds and spends it, and the next cast is refused.
TEST_F(SpellsTest, OneChargeCastsOnce) {
    g_inventory[INV_MAGIC_CHARGES] = 1;
    g_inventory[INV_SHOCKWAVE_SPELL] = 3;
    PlaceHero(100, STAND_Y, GROUND_STANDING, 1);
    g_keyHold[GAME_KEY_C] = 1;
    EXPECT_EQ(CastPlayerSpell(), 1);
    // The action is cleared so that the second cast is refused for the empty charges, not by the
    // "during a spell" rule.
    g_player.action = ACTION_NONE;
    EXPECT_EQ(CastPlayerSpell(), 0);
    EXPECT_EQ(g_inventory[INV_MAGIC_CHARGES], 0);
}

// ---- shockwave spell ------------------------------------------------------------------

TEST_F(SpellsTest, ShockwaveSpellLasts51FramesAndSendsItsWaveOnce) {
    // One entry per three frames, indexed by f / 3. The 17 entries cover 51 frames, e.g. frame 15
    // reads entry 5, which is 10.
    const int table[] = {13, 14, 15, 15, 9, 10, 11, 12, 12, 12, 12, 12, 12, 12, 12, 12, 13};
    // Runs once facing right (1) and once facing left (0).
    for (int facing : {1, 0}) {
        SCOPED_TRACE(facing);
        // Effects and the flash counter are reset so that the wave count and the flash checked
        // below come from this pass only.
        ClearEffects();
        g_camera.flashFramesLeft = 0;
        PlaceHero(150, STAND_Y, GROUND_STANDING, facing);
        StartMove(ACTION_SHOCKWAVE_SPELL);
        g_player.attackId = 7;
        SoundWatch watch;
        // heard keeps only the frames whose step started a sound, keyed by frame, so it can be
        // compared whole with the expected map.
        std::map<int, std::vector<int>> heard;
        int spawnFrame = -1;
        for (int f = 0; f < 51; ++f) {
            SCOPED_TRACE(f);
            StepPlayerAction();
            const std::vector<int> s = watch.Take();
            if (!s.empty()) heard[f] = s;
            EXPECT_EQ(g_player.animFrame, table[f / 3]);
            EXPECT_EQ(g_player.invincibility, 5);
            EXPECT_EQ(g_player.movePower, 30);
            EXPECT_EQ(g_player.moveStun, 16);
            // The hero's own attack boxes stay clear for the whole spell. The wave effect holds
            // box 0 once effects update (see the movement-frame test).
            EXPECT_TRUE(AllAttackBoxesClear());
            if (CountLiveEffects(EFFECT_SHOCKWAVE) > 0 && spawnFrame < 0) spawnFrame = f;
            // The 51st step (f == 50) ends the spell.
            EXPECT_EQ(g_player.action, f < 50 ? ACTION_SHOCKWAVE_SPELL : ACTION_NONE);
        }
        EXPECT_EQ(spawnFrame, 15);
        EXPECT_EQ(CountLiveEffects(EFFECT_SHOCKWAVE), 1);
        // The test expects the wave in slot 1 of g_effects after ClearEffects.
        const EffectInstance& wave = g_effects[1];
        EXPECT_EQ(wave.kind, EFFECT_SHOCKWAVE);
        // Facing right the wave starts at 150 + 24 - 24 = 150; facing left it starts at 150 - 32 =
        // 118.
        EXPECT_EQ(wave.x, facing ? 150 + 24 - 24 : 150 - 32);
        EXPECT_EQ(wave.y, STAND_Y - 24);
        EXPECT_EQ(wave.mirror, facing);
        // Only one new attack id for the whole spell: 7 becomes 8.
        EXPECT_EQ(g_player.attackId, 8);
        EXPECT_EQ(g_camera.flashFramesLeft, 8);
        EXPECT_EQ(g_camera.flashPeriod, 4);
        EXPECT_EQ(g_player.groundState, GROUND_STANDING);
        if (facing == FACING_RIGHT) {
            // The shing on entry 13 (frame 0), the confirm on entry 15 (frame 6); the confirm at the end
            // is skipped while the first one still plays.
            const std::map<int, std::vector<int>> expected = {{0, {SE_SHING}}, {6, {SE_CONFIRM}}};
            EXPECT_EQ(heard, expected);
        }
        // Sounds are released and reloaded so the second pass's sound starts are not skipped by
        // sounds still playing from the first pass.
        ReleaseAllSounds();
        LoadSounds();
    }
}

// ---- quake spell ----------------------------------------------------------------------

TEST_F(SpellsTest, QuakeSpellShakesAndStartsTwoBurstsOnFrame22) {
    for (int facing : {1, 0}) {
        SCOPED_TRACE(facing);
        ClearEffects();
        // A fresh Camera, so the shake values checked below come from the quake alone.
        g_camera = Camera{};
        PlaceHero(150, STAND_Y, GROUND_STANDING, facing);
        StartMove(ACTION_QUAKE_SPELL);
        g_player.attackId = 1;
        SoundWatch watch;
        std::map<int, std::vector<int>> heard;
        int frames = 0;
        // The 100-frame bound stops the loop if the action never ends.
        while (g_player.action == ACTION_QUAKE_SPELL && frames < 100) {
            StepPlayerAction();
            const std::vector<int> s = watch.Take();
            if (!s.empty()) heard[frames] = s;
            // No bursts on steps 0 to 21, then exactly two from step 22 to the end.
            EXPECT_EQ(CountLiveEffects(EFFECT_QUAKE_BURST), frames >= 22 ? 2 : 0) << frames;
            ++frames;
        }
        EXPECT_EQ(frames, 48);
        // 48 steps, each opening a new attack id: 1 + 48 = 49.
        EXPECT_EQ(g_player.attackId, 49);  // a new swing every frame
        EXPECT_EQ(g_player.movePower, 20);
        EXPECT_EQ(g_player.moveStun, 4);
        EXPECT_EQ(g_camera.shakeAmplitudeX, 0.0f);
        EXPECT_EQ(g_camera.shakeAmplitudeY, 6.0f);
        EXPECT_EQ(g_camera.shakeDuration, 30);
        // The shake is vertical only, 6 pixels for 30 frames, and the full 30 frames are still
        // left when the spell ends.
        EXPECT_EQ(g_camera.shakeFramesLeft, 30);
        EXPECT_TRUE(AllAttackBoxesClear());
        const EffectInstance& a = g_effects[1];
        const EffectInstance& b = g_effects[2];
        // Facing right the bursts sit at 126 and 174; facing left they sit at 102 and 150. a is
        // unmirrored and b mirrored whatever the facing, so the bursts go both ways.
        EXPECT_EQ(a.x, facing ? 150 - 24 : 150 - 48);
        EXPECT_EQ(b.x, facing ? 150 + 24 : 150 + 24 - 24);
        EXPECT_EQ(a.y, STAND_Y - 24);
        EXPECT_EQ(a.mirror, 0);
        EXPECT_EQ(b.mirror, 1);
        if (facing == FACING_RIGHT) {
            // Entry 10 comes at frames 6 and 7: the cursor sound; the quake sounds the confirm.
            const std::map<int, std::vector<int>> expected = {{6, {SE_CURSOR}}, {22, {SE_CONFIRM}}};
            EXPECT_EQ(heard, expected);
        }
        ReleaseAllSounds();
        LoadSounds();
    }
}

// After 23 steps the bursts from step 22 exist. One effect update then puts their boxes into
// attack boxes 0 and 1, at the right-facing bursts' x values, 48 by 56 from STAND_Y - 24.
TEST_F(SpellsTest, QuakeBurstsHoldTheirAttackBoxesWhileTheyShowTheirFirstSixPictures) {
    PlaceHero(150, STAND_Y, GROUND_STANDING, 1);
    StartMove(ACTION_QUAKE_SPELL);
    for (int f = 0; f < 23; ++f) StepPlayerAction();
    UpdateEffects();
    EXPECT_EQ(AttackBox(0), (Box{126, STAND_Y - 24, 48, 56}));
    EXPECT_EQ(AttackBox(1), (Box{174, STAND_Y - 24, 48, 56}));
}

// ---- screen spell -----------------------------------------------------------------------

TEST_F(SpellsTest, ScreenSpellHangsTheHeroAndStrikesTheWholeView) {
    // The hero is in the air and moving sideways, so the checks below show the spell holding him
    // in place.
    PlaceHero(150, 40, GROUND_FALLING, 1);
    g_player.airVelocityX = 2;
    StartMove(ACTION_SCREEN_SPELL);
    g_player.attackId = 10;
    SoundWatch watch;
    int frames = 0;
    while (g_player.action == ACTION_SCREEN_SPELL && frames < 100) {
        // The camera moves 3 pixels each frame, so the check below shows the box copying the
        // camera rather than staying where it started.
        g_camera.x = 3 * frames;  // the box follows the camera
        g_camera.y = 5;
        StepPlayerAction();
        ++frames;
        if (g_player.action == ACTION_SCREEN_SPELL) {
            // The box covers the whole 320 by 240 view from the camera's corner.
            EXPECT_EQ(AttackBox(0), (Box{g_camera.x, 5, 320, 240}));
            EXPECT_EQ(g_player.groundState, GROUND_STANDING);
            EXPECT_EQ(g_player.airVelocityX, 0);
            EXPECT_EQ(g_player.animFrame, 10);
            EXPECT_EQ(g_player.pose, POSE_AIR);
            EXPECT_EQ(g_player.invincibility, 5);
        }
    }
    EXPECT_EQ(frames, 50);
    // Over 50 frames a new id opens every second frame: 10 + 25 = 35.
    EXPECT_EQ(g_player.attackId, 35);  // one new swing every second frame
    EXPECT_TRUE(AllAttackBoxesClear());
    EXPECT_EQ(g_camera.flashFramesLeft, 50);
    // One confirm sound for the whole spell.
    EXPECT_EQ(watch.Take(), std::vector<int>{SE_CONFIRM});
    EXPECT_EQ(g_player.y, 40);
}

// ---- freeze -----------------------------------------------------------------------------

TEST_F(SpellsTest, FreezeIsOneFrameOfAHarmlessStunningBox) {
    g_inventory[INV_QUAKE_SPELL] = 3;  // owned, but not the one the floor calls for
    PlaceHero(150, STAND_Y, GROUND_STANDING, 1);
    g_player.attackId = 20;
    g_keyHold[GAME_KEY_C] = 1;
    // The cast itself adds one attack id and the single step adds another, hence 20 becomes 22
    // below.
    ASSERT_EQ(CastPlayerSpell(), 1);
    ASSERT_EQ(g_player.action, ACTION_FREEZE_SPELL);
    StepPlayerAction();
    EXPECT_EQ(g_player.action, ACTION_NONE);
    // A box centred on the hero, 300 pixels to each side and 240 up and down, so x runs from -150
    // to 450.
    EXPECT_EQ(AttackBox(0), (Box{150 - 300, STAND_Y - 240, 600, 480}));
    // The freeze does no damage and only stuns, for 80 frames.
    EXPECT_EQ(g_player.movePower, 0);
    EXPECT_EQ(g_player.moveStun, 80);
    EXPECT_EQ(g_player.attackId, 22);
    EXPECT_EQ(g_inventory[INV_MAGIC_CHARGES], 2);
    // Unlike the other spells, the freeze spawns no effect.
    EXPECT_EQ(CountLiveEffects(), 0);
}

// ---- through the movement frame ---------------------------------------------------------

TEST_F(SpellsTest, PressingCCastsTheShockwaveForOneChargeAndItsWaveLeavesOnFrame15) {
    g_inventory[INV_MAGIC_CHARGES] = 1;
    g_inventory[INV_SHOCKWAVE_SPELL] = 3;
    PlaceHero(150, STAND_Y, GROUND_STANDING, 1);
    int spawnFrame = -1;
    int frames = 0;
    for (; frames < 80; ++frames) {
        // C is pressed on the first frame only; every later frame presses nothing.
        HeroFrame(frames == 0 ? std::initializer_list<int>{GAME_KEY_C} : std::initializer_list<int>{});
        UpdateEffects();
        if (spawnFrame < 0 && CountLiveEffects(EFFECT_SHOCKWAVE) > 0) spawnFrame = frames;
        // Frame 0 is skipped because the cast happens during it; the loop stops on the frame the
        // spell ends.
        if (frames > 0 && g_player.action == ACTION_NONE) break;
    }
    EXPECT_EQ(g_inventory[INV_MAGIC_CHARGES], 0);
    EXPECT_EQ(spawnFrame, 15);  // the spell's first frame runs in the frame of the cast
    EXPECT_EQ(frames, 50);
    // The wave, moved once by this frame's effect update, holds attack box 0.
    EXPECT_EQ(AttackBox(0).w, 56);
    // No charge left: C does nothing.
    HeroFrame({});
    // The empty frame before this one releases C, so this is a fresh press, now with no charge
    // left.
    HeroFrame({GAME_KEY_C});
    EXPECT_NE(g_player.action, ACTION_SHOCKWAVE_SPELL);
    EXPECT_NE(g_player.action, ACTION_FREEZE_SPELL);
}

// Down and C together cast the quake from the floor. frames starts at 1 to count the cast frame,
// in which the spell's first step already runs, so the total matches the 48 steps of the direct
// test.
TEST_F(SpellsTest, QuakeWithDownHeldThroughTheMovementFrame) {
    g_inventory[INV_QUAKE_SPELL] = 3;
    PlaceHero(150, STAND_Y, GROUND_STANDING, 1);
    HeroFrame({GAME_KEY_DOWN, GAME_KEY_C});
    EXPECT_EQ(g_player.action, ACTION_QUAKE_SPELL);
    EXPECT_EQ(g_inventory[INV_MAGIC_CHARGES], 2);
    int frames = 1;
    while (g_player.action == ACTION_QUAKE_SPELL && frames < 100) {
        HeroFrame({});
        ++frames;
    }
    EXPECT_EQ(frames, 48);
    EXPECT_EQ(CountLiveEffects(EFFECT_QUAKE_BURST), 2);
}

TEST_F(SpellsTest, ScreenSpellInTheAirKeepsTheHeroFromFalling) {
    g_inventory[INV_SCREEN_SPELL] = 3;
    PlaceHero(150, 40, GROUND_FALLING, 1);
    HeroFrame({GAME_KEY_C});
    ASSERT_EQ(g_player.action, ACTION_SCREEN_SPELL);
    // This is the height after the cast frame, which every later frame of the spell must keep.
    const int y = g_player.y;
    for (int f = 1; f < 49; ++f) {
        HeroFrame({});
        ASSERT_EQ(g_player.y, y) << f;
        ASSERT_EQ(g_player.action, ACTION_SCREEN_SPELL);
    }
    // The 50th frame ends the spell before the falling test, which then
    // releases the hero.
    HeroFrame({});
    EXPECT_EQ(g_player.action, ACTION_NONE);
    EXPECT_GT(g_player.y, y);
}

// The freeze starts and ends within the cast frame, so afterwards the action is already none while
// that frame's box, stun and pose remain. The next frame clears the box.
TEST_F(SpellsTest, FreezeBoxLastsForTheFrameOfTheCastOnly) {
    g_inventory[INV_SCREEN_SPELL] = 3;  // owned, but the floor calls for the shockwave
    PlaceHero(150, STAND_Y, GROUND_STANDING, 1);
    HeroFrame({GAME_KEY_C});
    EXPECT_EQ(g_player.action, ACTION_NONE);
    EXPECT_EQ(AttackBox(0), (Box{150 - 300, STAND_Y - 240, 600, 480}));
    EXPECT_EQ(g_player.moveStun, 80);
    EXPECT_EQ(g_player.pose, POSE_BODY);
    EXPECT_EQ(g_inventory[INV_MAGIC_CHARGES], 2);
    HeroFrame({});
    EXPECT_TRUE(AllAttackBoxesClear());
}

// The cast ends a running knockback. A move counter of 1 shows that the spell's first step ran in
// the cast frame, after the cast reset the counter to 0.
TEST_F(SpellsTest, CastingEndsAKnockback) {
    g_inventory[INV_SHOCKWAVE_SPELL] = 3;
    PlaceHero(150, STAND_Y, GROUND_STANDING, 1);
    g_player.knockbackTimer = 15;
    g_player.lastImpactKind = 1;
    HeroFrame({GAME_KEY_C});
    EXPECT_EQ(g_player.knockbackTimer, 0);
    EXPECT_EQ(g_player.action, ACTION_SHOCKWAVE_SPELL);
    EXPECT_EQ(g_player.moveCounter, 1);
}

}  // namespace
