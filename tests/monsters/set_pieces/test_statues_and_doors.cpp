// The sealed stance and its blast, the gauntlet statue's wall and three
// fights, and the trigger statue's gift and gate.
#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>

#include "game/frame/sound_effects.h"
#include "set_piece_fixture.h"

namespace {

// --- The sealed stance ---------------------------------------------------

struct SealedCase {
    // The statue kind and the height of its blast box.
    int kind;
    int blastHeight;
};

std::ostream& operator<<(std::ostream& os, const SealedCase& c) { return os << "kind " << c.kind; }

class SealedStanceTest : public SetPieceTest, public ::testing::WithParamInterface<SealedCase> {};

TEST_P(SealedStanceTest, ABlowIsAnsweredWithABlastForAsLongAsItsStun) {
    const SealedCase c = GetParam();
    // Placed at (120, 80) with the hero to the right.
    const int slot = Place(c.kind, 120, 80);
    HeroAt(200, 220);
    // The first update sets guard 1 and turns to face the hero.
    UpdateMonsters();
    const MonsterRecord& m = g_monsters[slot];
    EXPECT_EQ(m.guard, 1);
    EXPECT_EQ(m.facing, FACING_RIGHT);
    Strike(slot, 12);
    EXPECT_EQ(m.guard, 12);
    // A deflected blow does no damage: 10 hit points, or 40 for the guardian.
    EXPECT_EQ(m.hp, 10 + (c.kind == MONSTER_SEALED_GUARDIAN ? 30 : 0));  // deflected: no damage

    int blastFrames = 0;
    for (int i = 0; i < 20; ++i) {
        // The flash is cleared before each update, so the checks see only that update's flash.
        g_camera.flashFramesLeft = 0;
        UpdateMonsters();
        // Only updates with the 144-wide blast box count: x 120 - 48 = 72, y 88, height per kind.
        if (m.attackBoxW[0] != 144) continue;
        ++blastFrames;
        EXPECT_EQ(m.attackBoxX[0], 120 - 48);
        EXPECT_EQ(m.attackBoxY[0], 88);
        EXPECT_EQ(m.attackBoxH[0], c.blastHeight);
        EXPECT_EQ(m.attackDamage, STATUE_ATTACK);
        EXPECT_EQ(m.impactKind, IMPACT_HEAVY_PUSH);
        EXPECT_EQ(m.knockback, 20);
        EXPECT_EQ(g_camera.flashFramesLeft, 8);
        EXPECT_EQ(g_camera.flashPeriod, 4);
    }
    // Twenty updates cover the countdown; after it the flash is 0 and it is still sealed in state
    // 0.
    EXPECT_EQ(blastFrames, 11);  // guard 12 counts down to 1
    EXPECT_EQ(m.guard, 1);
    EXPECT_EQ(g_camera.flashFramesLeft, 0);
    EXPECT_EQ(m.state, 0);
}

TEST_P(SealedStanceTest, TheBlastThrowsBackAHeroInFrontOfIt) {
    const SealedCase c = GetParam();
    const int slot = Place(c.kind, 120, 80);
    HeroAt(200, 220);
    UpdateMonsters();
    Strike(slot, 12);
    // The blast box spans x 72..215, so a centre at 90 is inside.
    HeroAt(90, 100);  // 30 pixels left of it, within the blast
    UpdateMonsters();
    HitPlayerWithMonsterAttacks();
    EXPECT_EQ(g_player.knockbackTimer, 20);
    EXPECT_GT(g_player.pendingDamage, 0);
}

TEST_P(SealedStanceTest, ABlowWithoutStunLeavesItOpenUntilItsNextFrame) {
    const SealedCase c = GetParam();
    const int slot = Place(c.kind, 120, 80);
    UpdateMonsters();
    // With stun 0 guard drops to 0 at once, and the next update restores 1 without a blast or a
    // flash.
    Strike(slot, 0);
    EXPECT_EQ(g_monsters[slot].guard, 0);
    UpdateMonsters();
    EXPECT_EQ(g_monsters[slot].guard, 1);
    EXPECT_NE(g_monsters[slot].attackBoxW[0], 144);
    EXPECT_EQ(g_camera.flashFramesLeft, 0);
}

TEST_P(SealedStanceTest, TheBlastIsTheSameWhicheverWayItFaces) {
    const SealedCase c = GetParam();
    // Each facing gets a fresh record, so the blast box x of 72 is checked for both.
    for (const int facing : {FACING_LEFT, FACING_RIGHT}) {
        SCOPED_TRACE(facing == FACING_RIGHT ? "facing right" : "facing left");
        const int slot = Place(c.kind, 120, 80);
        HeroAt(facing == FACING_RIGHT ? 300 : 20, 220);
        UpdateMonsters();
        const MonsterRecord& m = g_monsters[slot];
        ASSERT_EQ(m.facing, facing);
        Strike(slot, 12);
        UpdateMonsters();
        EXPECT_EQ(m.attackBoxX[0], 120 - 48);
        EXPECT_EQ(m.attackBoxY[0], 88);
        EXPECT_EQ(m.attackBoxW[0], 144);
        EXPECT_EQ(m.attackBoxH[0], c.blastHeight);
        FreeMonster(slot);
    }
}

// The guardian's blast is 24 high, the two statues' 48.
INSTANTIATE_TEST_SUITE_P(Kinds, SealedStanceTest,
                         ::testing::Values(SealedCase{MONSTER_SEALED_GUARDIAN, 24},
                                           SealedCase{MONSTER_GAUNTLET_STATUE, 48},
                                           SealedCase{MONSTER_TRIGGER_STATUE, 48}));

// --- Shapes for both facings ------------------------------------------------

// A set piece's size and its body and hurt box (one box, relative to its
// place) with its picture at its top-left corner, whichever way it faces.
struct SetPieceShapeCase {
    const char* what;
    int kind;
    int state;
    // The record's width and height, checked apart from its box.
    int width, height;
    // The body box relative to the set piece's place.
    Rect box;
};

std::ostream& operator<<(std::ostream& os, const SetPieceShapeCase& c) { return os << c.what; }

class SetPieceShapeTest : public SetPieceTest, public ::testing::WithParamInterface<SetPieceShapeCase> {};

TEST_P(SetPieceShapeTest, BoxesAndPictureStayPutForEitherFacing) {
    const SetPieceShapeCase c = GetParam();
    for (const int facing : {FACING_LEFT, FACING_RIGHT}) {
        SCOPED_TRACE(facing == FACING_RIGHT ? "facing right" : "facing left");
        const int slot = Place(c.kind, 120, 80, c.state);
        MonsterRecord& m = g_monsters[slot];
        m.facing = facing;
        // A sealed statue turns to the hero; the frame after it has turned
        // is written for its new facing.
        HeroAt(facing == FACING_RIGHT ? 300 : 20, 300);
        // The first update turns it to face the hero; the second writes its boxes for that facing.
        UpdateMonsters();
        UpdateMonsters();
        ASSERT_EQ(m.facing, facing);
        EXPECT_EQ(m.width, c.width);
        EXPECT_EQ(m.height, c.height);
        // The body box is the place plus the row's offset, and the hurt box equals it.
        EXPECT_TRUE(SameRect(m.bodyBox, Rect{m.x + c.box.x, m.y + c.box.y, c.box.w, c.box.h}));
        EXPECT_TRUE(SameRect(m.hurtBox, m.bodyBox));
        EXPECT_EQ(m.drawOffsetX, 0);
        EXPECT_EQ(m.drawOffsetY, 0);
        FreeMonster(slot);
    }
}

// The open door (state 3) and the open gate (state 5) share the 24 x 32 shape.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SetPieceShapeTest,
    // The gauntlet statue's body is narrower than its record and stands at
    // its left edge either way.
    ::testing::Values(SetPieceShapeCase{"gauntlet statue", MONSTER_GAUNTLET_STATUE, 0, 32, 40, Rect{0, 0, 24, 56}},
                      SetPieceShapeCase{"trigger statue", MONSTER_TRIGGER_STATUE, 0, 32, 40, Rect{0, 0, 32, 40}},
                      SetPieceShapeCase{"open item door", MONSTER_ITEM_DOOR, 3, 24, 32, Rect{0, 0, 24, 32}},
                      SetPieceShapeCase{"open final gate", MONSTER_FINAL_GATE, 5, 24, 32, Rect{0, 0, 24, 32}}));

// --- Gauntlet statue -----------------------------------------------------

TEST_F(SetPieceTest, GauntletStatueHoldsItsColumnAsWall) {
    // 84 / 8 = 10 and 64 / 8 = 8; the 56-high body reaches y 119, row 14.
    const int slot = Place(MONSTER_GAUNTLET_STATUE, 84, 64);  // column 10, rows 8..14
    UpdateGauntletStatue(slot);
    for (int row = 8; row <= 14; ++row) EXPECT_EQ(Attr(10, row), CELL_WALL) << "row " << row;
    EXPECT_EQ(Attr(10, 7), 0);
    EXPECT_EQ(Attr(10, 15), 0);
    // Cells above, below and beside the column stay 0.
    EXPECT_EQ(Attr(11, 10), 0);
    const MonsterRecord& m = g_monsters[slot];
    EXPECT_EQ(m.notSolid, 0);  // its body stops the hero too
    EXPECT_EQ(m.bodyBox.w, 24);
    EXPECT_EQ(m.bodyBox.h, 56);
    EXPECT_EQ(m.width, 32);
    EXPECT_EQ(m.height, 40);
}

TEST_F(SetPieceTest, GauntletStatueNearTheMapEdgeWritesOnlyInsideIt) {
    const int slot = Place(MONSTER_GAUNTLET_STATUE, 312, 208);  // column 39, rows 26..32 of 30
    // The 30-row map ends at row 29, so rows 30..32 are not written.
    UpdateGauntletStatue(slot);
    for (int row = 26; row <= 29; ++row) EXPECT_EQ(Attr(39, row), CELL_WALL);
    // Moved to x -8, its update writes no wall into column 0.
    g_monsters[slot].x = -8;  // off the map's left side
    UpdateGauntletStatue(slot);
    EXPECT_EQ(Attr(0, 26), 0);
}

struct WakeCase {
    int heroCentreX;
    int heroCentreY;
    bool key;
    bool wakes;
};

std::ostream& operator<<(std::ostream& os, const WakeCase& c) {
    return os << "hero (" << c.heroCentreX << ", " << c.heroCentreY << ")" << (c.key ? " key" : "");
}

class GauntletWakeTest : public SetPieceTest, public ::testing::WithParamInterface<WakeCase> {};

// The statue at (80, 64), 32 wide: it wakes for a key holder whose centre is
// in 49..143 and above 112.
TEST_P(GauntletWakeTest, WakesForAKeyHolderBesideIt) {
    const WakeCase c = GetParam();
    const int slot = Place(MONSTER_GAUNTLET_STATUE, 80, 64);
    g_inventory[INV_KEY] = c.key ? 1 : 0;
    HeroAt(c.heroCentreX, c.heroCentreY);
    UpdateGauntletStatue(slot);
    EXPECT_EQ(g_monsters[slot].state, c.wakes ? 1 : 0);
    // The wake update spawns no fighter.
    EXPECT_EQ(CountKind(MONSTER_GAUNTLET_FIRST_FIGHTER), 0);  // the fight is called next frame
}

INSTANTIATE_TEST_SUITE_P(Cases, GauntletWakeTest,
                         ::testing::Values(WakeCase{100, 100, true, true}, WakeCase{100, 100, false, false},
                                           WakeCase{49, 100, true, true}, WakeCase{48, 100, true, false},
                                           WakeCase{143, 100, true, true}, WakeCase{144, 100, true, false},
                                           WakeCase{100, 111, true, true}, WakeCase{100, 112, true, false},
                                           WakeCase{100, 10, true, true}));

TEST_F(SetPieceTest, GauntletStatueCallsThreeFightsThenCrumbles) {
    const int slot = Place(MONSTER_GAUNTLET_STATUE, 240, 64);  // column 30, rows 8..14
    // The column first holds zone code 5, not wall.
    for (int row = 8; row <= 14; ++row) SetAttr(30, row, 5);   // the map's own zone code there
    const MonsterRecord& m = g_monsters[slot];
    g_monsters[slot].state = 1;

    // The woken statue's first update calls the first fight, state 2, with the fighter carrying a
    // heal item.
    UpdateGauntletStatue(slot);
    EXPECT_EQ(m.state, 2);
    const int first = m.linked[0];
    ASSERT_NE(first, 0);
    EXPECT_EQ(g_monsters[first].kind, MONSTER_GAUNTLET_FIRST_FIGHTER);
    EXPECT_EQ(g_monsters[first].x, 256);
    EXPECT_TRUE(g_monsters[first].y == 160 || g_monsters[first].y == 656) << g_monsters[first].y;
    EXPECT_EQ(g_monsters[first].carriedItem, ITEM_HEAL);
    EXPECT_EQ(m.frame, 0);
    // It stirs while the fighter is out: frames 0, 0, 1, 1.
    const int stir[] = {0, 1, 1, 0, 0, 1};
    for (int f : stir) {
        UpdateGauntletStatue(slot);
        EXPECT_EQ(m.frame, f);
    }

    // A killing blow drops the first fighter, and the statue's next update calls the second fight.
    DamageMonster(first, 0, 999, 1);  // the fighter falls
    UpdateGauntletStatue(slot);
    EXPECT_EQ(m.state, 3);
    const int second = m.linked[0];
    ASSERT_NE(second, 0);
    EXPECT_EQ(g_monsters[second].kind, MONSTER_GAUNTLET_SECOND_FIGHTER);
    EXPECT_EQ(g_monsters[second].x, 1048);
    EXPECT_EQ(g_monsters[second].y, 456);
    EXPECT_EQ(g_monsters[second].variant, 0);
    EXPECT_EQ(g_monsters[second].carriedItem, ITEM_HEAL);
    for (int i = 1; i <= 3; ++i) {
        // Links 1..3 hold the decoys: variant 1, carrying nothing, at the same place as the real
        // fighter in link 0.
        const MonsterRecord& decoy = g_monsters[m.linked[i]];
        ASSERT_NE(m.linked[i], 0);
        EXPECT_NE(m.linked[i], second);
        EXPECT_EQ(decoy.kind, MONSTER_GAUNTLET_SECOND_FIGHTER);
        EXPECT_EQ(decoy.variant, 1);
        EXPECT_EQ(decoy.carriedItem, 0);
        EXPECT_EQ(decoy.x, 1048);
        EXPECT_EQ(decoy.y, 456);
    }
    EXPECT_EQ(CountKind(MONSTER_GAUNTLET_SECOND_FIGHTER), 4);

    // Defeating the real fighter removes all three decoys as the third fight starts.
    DamageMonster(second, 0, 999, 2);
    UpdateGauntletStatue(slot);
    EXPECT_EQ(m.state, 4);
    EXPECT_EQ(CountKind(MONSTER_GAUNTLET_SECOND_FIGHTER), 0);  // the decoys go with it
    const int third = m.linked[0];
    ASSERT_NE(third, 0);
    EXPECT_EQ(g_monsters[third].kind, MONSTER_GAUNTLET_THIRD_FIGHTER);
    EXPECT_EQ(g_monsters[third].x, 160);
    EXPECT_EQ(g_monsters[third].y, 72);
    EXPECT_EQ(g_monsters[third].carriedItem, ITEM_HEAL);

    // The third defeat makes state 5 with an explosion at (240 + 16 - 8, 64 + 20 - 24) = (248,
    // 60).
    DamageMonster(third, 0, 999, 3);
    UpdateGauntletStatue(slot);
    EXPECT_EQ(m.state, 5);
    EXPECT_TRUE(HasEffect(EFFECT_EXPLOSION, 240 + 16 - 8, 64 + 20 - 24));
    EXPECT_EQ(m.frame, 1);
    EXPECT_EQ(m.timer, 1);  // crumbling began in the same frame
    int shown = m.hidden == 0 ? 1 : 0;
    int updates = 1;
    // The column stays wall while it crumbles; the 200 cap ends a statue that is never freed.
    while (m.hp != 0 && updates < 200) {
        UpdateGauntletStatue(slot);
        if (m.hp == 0) break;
        ++updates;
        shown += m.hidden == 0 ? 1 : 0;
        EXPECT_EQ(Attr(30, 10), CELL_WALL);
    }
    EXPECT_EQ(updates, 101);    // timer 0..100, freed at 101
    // Even values 0..48 give 25 and 50, 54, ..., 98 give 13.
    EXPECT_EQ(shown, 25 + 13);  // every other frame to 50, then one in four
    EXPECT_EQ(m.hp, 0);
    // Once freed, the whole column reads 0.
    for (int row = 8; row <= 14; ++row) EXPECT_EQ(Attr(30, row), 0) << "row " << row;
}

// The test expects SeedRandom to seed std::mt19937 the same way; scaling the first 32-bit output
// by 2 and keeping the top bits gives a roll of 0 when it is below 2^31.
bool FirstRollIsZero(uint32_t seed) {
    std::mt19937 g(seed);
    const uint64_t r = g();
    return ((r * 2) >> 32) == 0;
}

TEST_F(SetPieceTest, FirstFightIsAtOneOfTwoPlacesByARoll) {
    int high = 0;
    int low = 0;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        // Every record is cleared so each seed starts from empty slots.
        std::memset(g_monsters, 0, sizeof g_monsters);
        const int slot = Place(MONSTER_GAUNTLET_STATUE, 240, 64, 1);
        SeedRandom(seed);
        UpdateGauntletStatue(slot);
        const int y = g_monsters[g_monsters[slot].linked[0]].y;
        // A roll of 0 puts the first fighter at y 160, a roll of 1 at y 656.
        EXPECT_EQ(y, FirstRollIsZero(seed) ? 160 : 656) << "seed " << seed;
        (y == 160 ? high : low) += 1;
        FreeMonster(g_monsters[slot].linked[0]);
        FreeMonster(slot);
    }
    // Across the 16 seeds both places must occur.
    EXPECT_GT(high, 0);
    EXPECT_GT(low, 0);
}

TEST_F(SetPieceTest, WithoutAFreeRecordTheFightsPassAtOnce) {
    const int slot = Place(MONSTER_GAUNTLET_STATUE, 240, 64, 1);
    // With no free record no fighter can be placed, so the statue skips to crumbling with every
    // link 0 and the same explosion at (248, 60).
    FillRecords();
    UpdateGauntletStatue(slot);
    const MonsterRecord& m = g_monsters[slot];
    EXPECT_EQ(m.state, 5);
    for (int i = 0; i < MONSTER_LINKS; ++i) EXPECT_EQ(m.linked[i], 0);
    EXPECT_TRUE(HasEffect(EFFECT_EXPLOSION, 248, 60));
}

TEST_F(SetPieceTest, GauntletStatueWakesWithItsSound) {
    LoadClips();
    const int slot = Place(MONSTER_GAUNTLET_STATUE, 80, 64);
    g_inventory[INV_KEY] = 1;
    HeroAt(100, 100);
    UpdateGauntletStatue(slot);
    EXPECT_EQ(StartsOf(SE_FLARE), 1);
    UpdateGauntletStatue(slot);
    // The flare plays only on the update where the statue wakes.
    EXPECT_EQ(StartsOf(SE_FLARE), 1);  // once, as it wakes
}

// --- Trigger statue ------------------------------------------------------

struct TriggerCase {
    const char* name;
    int stage;
    int scene;
    int heroCentreX;
    int heroCentreY;
    bool equipment;
    // The statue's state after one update.
    int state;  // after one frame
};

void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

class TriggerStatueTest : public SetPieceTest, public ::testing::WithParamInterface<TriggerCase> {};

// The statue at (120, 80), 32 x 40: near means centre x in 89..183.
TEST_P(TriggerStatueTest, TriggersOnlyOnItsStages) {
    const TriggerCase c = GetParam();
    g_progress.stage = c.stage;
    g_sceneState = c.scene;
    g_inventory[INV_TRUE_EQUIPMENT] = c.equipment ? 1 : 0;
    const int slot = Place(MONSTER_TRIGGER_STATUE, 120, 80);
    HeroAt(c.heroCentreX, c.heroCentreY);
    UpdateTriggerStatue(slot);
    EXPECT_EQ(g_monsters[slot].state, c.state);
    // The triggering update spawns neither the chest nor the gate.
    EXPECT_EQ(CountKind(MONSTER_TREASURE_CHEST) + CountKind(MONSTER_FINAL_GATE), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerStatueTest,
                         ::testing::Values(TriggerCase{"gift", 11, SCENE_STAGE_PLAY, 130, 100, true, 1},
                                           TriggerCase{"gift_without_equipment", 11, SCENE_STAGE_PLAY, 130, 100, false,
                                                       0},
                                           TriggerCase{"gift_from_above", 11, SCENE_STAGE_PLAY, 130, 20, true, 1},
                                           TriggerCase{"gift_lowest", 11, SCENE_STAGE_PLAY, 130, 127, true, 1},
                                           TriggerCase{"gift_too_low", 11, SCENE_STAGE_PLAY, 130, 128, true, 0},
                                           TriggerCase{"gift_left_edge", 11, SCENE_STAGE_PLAY, 89, 100, true, 1},
                                           TriggerCase{"gift_too_far_left", 11, SCENE_STAGE_PLAY, 88, 100, true, 0},
                                           TriggerCase{"gift_right_edge", 11, SCENE_STAGE_PLAY, 183, 100, true, 1},
                                           TriggerCase{"gift_too_far_right", 11, SCENE_STAGE_PLAY, 184, 100, true, 0},
                                           TriggerCase{"gate", 12, SCENE_STAGE_PLAY, 130, 100, false, 2},
                                           TriggerCase{"gate_top", 12, SCENE_STAGE_PLAY, 130, 81, false, 2},
                                           TriggerCase{"gate_above", 12, SCENE_STAGE_PLAY, 130, 80, false, 0},
                                           TriggerCase{"gate_bottom", 12, SCENE_STAGE_PLAY, 130, 119, false, 2},
                                           TriggerCase{"gate_below", 12, SCENE_STAGE_PLAY, 130, 120, false, 0},
                                           TriggerCase{"attract_parade_stage_12", 12, SCENE_ATTRACT, 130, 100, true, 0},
                                           TriggerCase{"attract_parade_stage_11", 11, SCENE_ATTRACT, 130, 100, true, 0},
                                           TriggerCase{"other_stage", 5, SCENE_STAGE_PLAY, 130, 100, true, 0}));

// State 1 on stage 11 is the gift step.
TEST_F(SetPieceTest, TriggerStatueGivesItsChestAndFades) {
    g_progress.stage = 11;
    const int slot = Place(MONSTER_TRIGGER_STATUE, 120, 80, 1);
    const MonsterRecord& m = g_monsters[slot];
    // One update spawns the chest at (124, 96) carrying item 48, with an appear effect at (120,
    // 72), and moves to fading state 3.
    UpdateTriggerStatue(slot);
    EXPECT_TRUE(HasEffect(EFFECT_APPEAR_SOURCE, 120, 72));
    ASSERT_EQ(CountKind(MONSTER_TREASURE_CHEST), 1);
    for (int s = 1; s < MAX_MONSTERS; ++s) {
        if (g_monsters[s].kind != MONSTER_TREASURE_CHEST || g_monsters[s].hp == 0) continue;
        EXPECT_EQ(g_monsters[s].x, 124);
        EXPECT_EQ(g_monsters[s].y, 96);
        EXPECT_EQ(g_monsters[s].carriedItem, 48);
    }
    EXPECT_EQ(m.state, 3);
    EXPECT_EQ(m.timer, 1);  // fading ran in the same frame
    EXPECT_EQ(m.notSolid, 0);
    EXPECT_EQ(m.invulnerable, 1);
    int updates = 1;
    int shown = m.hidden == 0 ? 1 : 0;
    // Fading shows on even timer values below 70 (35) and on 70, 74, ..., 138 (18), 53 in all.
    while (updates < 300) {
        UpdateTriggerStatue(slot);
        if (m.hp == 0) break;
        ++updates;
        shown += m.hidden == 0 ? 1 : 0;
        EXPECT_EQ(m.invulnerable, 1);
    }
    EXPECT_EQ(updates, 141);    // timer 0..140, freed at 141
    EXPECT_EQ(shown, 35 + 18);  // every other frame to 70, then one in four
    // The chest stays after the statue is freed.
    EXPECT_EQ(CountKind(MONSTER_TREASURE_CHEST), 1);
}

TEST_F(SetPieceTest, TriggerStatueRaisesTheFinalGate) {
    g_progress.stage = 12;
    // State 2 on stage 12 is the gate step.
    const int slot = Place(MONSTER_TRIGGER_STATUE, 120, 80, 2);
    UpdateTriggerStatue(slot);
    EXPECT_EQ(g_monsters[slot].state, 3);
    ASSERT_EQ(CountKind(MONSTER_FINAL_GATE), 1);
    for (int s = 1; s < MAX_MONSTERS; ++s) {
        if (g_monsters[s].kind != MONSTER_FINAL_GATE || g_monsters[s].hp == 0) continue;
        // The gate appears at its level place, (2728, 160), in state 0, and the statue moves to
        // state 3.
        EXPECT_EQ(g_monsters[s].x, 2728);
        EXPECT_EQ(g_monsters[s].y, 160);
        EXPECT_EQ(g_monsters[s].state, 0);
    }
}

}  // namespace
