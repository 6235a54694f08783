// The item doors, the final gate, and the ending the gate hands to stage
// play.
#include <ostream>

#include "game/frame/ending.h"
#include "game/frame/sound_effects.h"
#include "game/stage/stage_play.h"
#include "set_piece_fixture.h"

namespace {

// --- Item doors ----------------------------------------------------------

TEST_F(SetPieceTest, ItemDoorAppearsBlinkingFasterThenStandsClosed) {
    // Placed with no state argument, so the door begins in its appearing state 0, which the loop
    // below requires on each of its 71 updates.
    const int slot = Place(MONSTER_ITEM_DOOR, 120, 80);
    const MonsterRecord& m = g_monsters[slot];
    int shown = 0;
    // Timer values 0..70 give the shown count: while the timer is below 30 the door shows on 0, 4,
    // ..., 28 (8 updates), then on every even value 30..70 (21 updates), 29 in all.
    for (int i = 0; i < 71; ++i) {
        UpdateItemDoor(slot);
        // ASSERT stops at the first update that leaves state 0, so a door that finishes appearing
        // too soon reports which update it was.
        ASSERT_EQ(m.state, 0) << "update " << i;
        shown += m.hidden == 0 ? 1 : 0;
        // While it appears the door neither blocks the hero nor takes damage, checked on every
        // update and not just at the end.
        EXPECT_EQ(m.notSolid, 1);
        EXPECT_EQ(m.invulnerable, 1);
    }
    EXPECT_EQ(shown, 8 + 21);  // one in four to 30, then every other frame
    // The 72nd update is the first to move the door to state 1, closed.
    UpdateItemDoor(slot);
    EXPECT_EQ(m.state, 1);
    // The first closed update shows the door with frame 0, the closed picture that the opening
    // tests also expect from a door that stays shut.
    UpdateItemDoor(slot);
    EXPECT_EQ(m.hidden, 0);
    EXPECT_EQ(m.frame, 0);
}

// One row of the opening table: the door's variant, which spells the hero holds, the hero's
// centre, and whether one closed update should open the door.
struct DoorCase {
    const char* name;
    int variant;
    bool shockwave;
    bool quake;
    int heroCentreX;
    int heroCentreY;
    bool opens;
};

// googletest uses this PrintTo to name each parameter, so a failing row is reported by its name
// field.
void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }

class ItemDoorOpenTest : public SetPieceTest, public ::testing::WithParamInterface<DoorCase> {};

// The door at (120, 80), 24 x 32: within means centre x 89..175, y 81..111.
TEST_P(ItemDoorOpenTest, OpensForItsSpellWithTheHeroInIt) {
    const DoorCase c = GetParam();
    // Both spell flags are written from the row, so each case states the whole spell inventory the
    // door sees.
    g_inventory[INV_SHOCKWAVE_SPELL] = c.shockwave ? 1 : 0;
    g_inventory[INV_QUAKE_SPELL] = c.quake ? 1 : 0;
    // Placed already closed (state 1), so the single update below decides between staying closed
    // and opening.
    const int slot = Place(MONSTER_ITEM_DOOR, 120, 80, 1);
    // Variant 0 opens for the shockwave spell and variant 1 for the quake spell; variant 2 does
    // not open here even with both spells held.
    g_monsters[slot].variant = c.variant;
    HeroAt(c.heroCentreX, c.heroCentreY);
    UpdateItemDoor(slot);
    const MonsterRecord& m = g_monsters[slot];
    // An opening door moves to state 2; any other door stays in state 1.
    EXPECT_EQ(m.state, c.opens ? 2 : 1);
    // Frame variant + 1 is that door's open picture, so the quake door (variant 1) shows frame 2
    // and the shockwave door frame 1.
    EXPECT_EQ(m.frame, c.opens ? c.variant + 1 : 0);  // the opening step ran this frame
    // Timer 1 shows the opening step has already counted one frame; a door that stays closed keeps
    // timer 0.
    EXPECT_EQ(m.timer, c.opens ? 1 : 0);
}

// The edge pairs pin the window: x may reach 31 pixels beyond either side of the 24-wide door (120
// - 31 = 89, 144 + 31 = 175), and y must be below the top row 80 and no lower than the last row
// 111.
INSTANTIATE_TEST_SUITE_P(Cases, ItemDoorOpenTest,
                         ::testing::Values(DoorCase{"shockwave_door", 0, true, false, 130, 100, true},
                                           DoorCase{"shockwave_door_quake_only", 0, false, true, 130, 100, false},
                                           DoorCase{"quake_door", 1, false, true, 130, 100, true},
                                           DoorCase{"quake_door_shockwave_only", 1, true, false, 130, 100, false},
                                           DoorCase{"gate_door_never", 2, true, true, 130, 100, false},
                                           DoorCase{"top_edge", 0, true, false, 130, 81, true},
                                           DoorCase{"above", 0, true, false, 130, 80, false},
                                           DoorCase{"bottom_edge", 0, true, false, 130, 111, true},
                                           DoorCase{"below", 0, true, false, 130, 112, false},
                                           DoorCase{"left_edge", 0, true, false, 89, 100, true},
                                           DoorCase{"too_far_left", 0, true, false, 88, 100, false},
                                           DoorCase{"right_edge", 0, true, false, 175, 100, true},
                                           DoorCase{"too_far_right", 0, true, false, 176, 100, false}));

// Sound clips are loaded so the confirm sound's starts can be counted at the end.
TEST_F(SetPieceTest, ItemDoorOpeningBlinksThenStaysOpen) {
    LoadClips();
    g_inventory[INV_QUAKE_SPELL] = 1;
    const int slot = Place(MONSTER_ITEM_DOOR, 120, 80, 1);
    g_monsters[slot].variant = 1;
    // The hero stands in the quake door's window, so the first update already starts it opening.
    HeroAt(130, 100);
    const MonsterRecord& m = g_monsters[slot];
    int open = 0;
    // Opening blinks on the same timer as appearing, swapping between the open picture 2 and the
    // closed picture 0, so the open count is again 8 + 21.
    for (int i = 0; i < 71; ++i) {
        UpdateItemDoor(slot);
        ASSERT_EQ(m.state, 2) << "update " << i;
        open += m.frame == 2 ? 1 : 0;
        EXPECT_TRUE(m.frame == 0 || m.frame == 2);
    }
    EXPECT_EQ(open, 8 + 21);
    // The 72nd update leaves opening for the open state 3.
    UpdateItemDoor(slot);
    EXPECT_EQ(m.state, 3);
    // With the hero moved far away, the open door keeps frame 2, stays passable and stays in state
    // 3 for five more updates.
    HeroAt(20, 220);
    for (int i = 0; i < 5; ++i) {
        UpdateItemDoor(slot);
        EXPECT_EQ(m.frame, 2);
        EXPECT_EQ(m.notSolid, 1);
        EXPECT_EQ(m.state, 3);
    }
    // The confirm sound started exactly once across the whole opening.
    EXPECT_EQ(StartsOf(SE_CONFIRM), 1);
}

// --- Final gate ----------------------------------------------------------

TEST_F(SetPieceTest, FinalGateMakesTheThreeDoorsInItsFirstFrame) {
    // The gate's own first update spawns the three item doors it watches.
    const int slot = Place(MONSTER_FINAL_GATE, 2728, 160);
    const MonsterRecord& m = g_monsters[slot];
    UpdateFinalGate(slot);
    // On that first frame the gate is in state 1 and still solid.
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.notSolid, 0);
    // Door i gets variant i: the shockwave door at (976, 336), the quake door at (976, 160) and
    // the gate's own door at (2036, 160).
    const int places[3][2] = {{976, 336}, {976, 160}, {2036, 160}};
    for (int i = 0; i < 3; ++i) {
        const int door = m.linked[i];
        // A link of 0 means no door was made; the assertion stops before the checks read through
        // it.
        ASSERT_NE(door, 0);
        EXPECT_EQ(g_monsters[door].kind, MONSTER_ITEM_DOOR);
        EXPECT_EQ(g_monsters[door].variant, i);
        EXPECT_EQ(g_monsters[door].x, places[i][0]);
        EXPECT_EQ(g_monsters[door].y, places[i][1]);
        // Each new door starts in its appearing state 0.
        EXPECT_EQ(g_monsters[door].state, 0);
    }
    // The appear effects sit 4 left of and 16 above the first two doors: 976 - 4 = 972, 336 - 16 =
    // 320 and 160 - 16 = 144.
    EXPECT_TRUE(HasEffect(EFFECT_APPEAR_SOURCE, 972, 320));
    EXPECT_TRUE(HasEffect(EFFECT_APPEAR_SOURCE, 972, 144));
    int effects = 0;
    for (int i = 1; i < MAX_EFFECTS; ++i) effects += g_effects[i].kind == EFFECT_APPEAR_SOURCE ? 1 : 0;
    // Exactly two such effects exist, so the gate's own door appears without one.
    EXPECT_EQ(effects, 2);
    // From the second update the gate is passable, invulnerable, shows frame 5 and makes no
    // further doors, still three in all.
    UpdateFinalGate(slot);
    EXPECT_EQ(m.notSolid, 1);
    EXPECT_EQ(m.invulnerable, 1);
    EXPECT_EQ(m.frame, 5);
    EXPECT_EQ(CountKind(MONSTER_ITEM_DOOR), 3);
}

struct GateOpenCase {
    const char* name;
    bool door0Open;
    bool door1Open;
    int heroCentreX;
    int heroCentreY;
    // Whether the gate should leave state 1 for state 2 on that update.
    bool opens;
};

void PrintTo(const GateOpenCase& c, std::ostream* os) { *os << c.name; }

class FinalGateOpenTest : public SetPieceTest, public ::testing::WithParamInterface<GateOpenCase> {};

// The gate at (200, 80): near means centre x 169..255 and y above 128.
TEST_P(FinalGateOpenTest, OpensWhenBothDoorsAreOpenAndTheHeroComes) {
    const GateOpenCase c = GetParam();
    const int slot = Place(MONSTER_FINAL_GATE, 200, 80);
    // The first update makes the doors, so linked holds the records the row then sets.
    UpdateFinalGate(slot);
    MonsterRecord& m = g_monsters[slot];
    // Door 0 is set to open (3) or closed (1), door 1 to open (3) or still opening (2), showing
    // only state 3 counts as open.
    g_monsters[m.linked[0]].state = c.door0Open ? 3 : 1;
    g_monsters[m.linked[1]].state = c.door1Open ? 3 : 2;
    HeroAt(c.heroCentreX, c.heroCentreY);
    // The second update is the one that may open the gate.
    UpdateFinalGate(slot);
    EXPECT_EQ(m.state, c.opens ? 2 : 1);
}

// The x edges are 31 pixels beyond the 24-wide gate (200 - 31 = 169, 224 + 31 = 255); centre y 127
// passes and 128 fails.
INSTANTIATE_TEST_SUITE_P(Cases, FinalGateOpenTest,
                         ::testing::Values(GateOpenCase{"both_open", true, true, 210, 100, true},
                                           GateOpenCase{"door_0_closed", false, true, 210, 100, false},
                                           GateOpenCase{"door_1_opening", true, false, 210, 100, false},
                                           GateOpenCase{"left_edge", true, true, 169, 100, true},
                                           GateOpenCase{"too_far_left", true, true, 168, 100, false},
                                           GateOpenCase{"right_edge", true, true, 255, 100, true},
                                           GateOpenCase{"too_far_right", true, true, 256, 100, false},
                                           GateOpenCase{"lowest", true, true, 210, 127, true},
                                           GateOpenCase{"too_low", true, true, 210, 128, false}));

TEST_F(SetPieceTest, FinalGateNeverOpensWithoutItsDoors) {
    const int slot = Place(MONSTER_FINAL_GATE, 200, 80);
    // With no free record the first update links no doors, so the gate stays shut even with the
    // hero in its window for ten frames.
    FillRecords();  // no record for any door
    UpdateFinalGate(slot);
    HeroAt(210, 100);
    for (int i = 0; i < 10; ++i) UpdateFinalGate(slot);
    EXPECT_EQ(g_monsters[slot].state, 1);
}

TEST_F(SetPieceTest, FinalGateOpensThenStepsAsideHalfAPixelAFrame) {
    LoadClips();
    const int slot = Place(MONSTER_FINAL_GATE, 2728, 160, 1);
    const MonsterRecord& m = g_monsters[slot];
    // Each link points at its own door record already open (state 3), so the first update finds
    // both watched doors open.
    for (int i = 0; i < 3; ++i) g_monsters[slot].linked[i] = Place(MONSTER_ITEM_DOOR, 976, 160 + i, 3);
    HeroAt(2740, 150);
    UpdateFinalGate(slot);
    ASSERT_EQ(m.state, 2);
    // Opening starts the appearance sound once.
    EXPECT_EQ(StartsOf(SE_APPEARANCE), 1);

    int open = 0;
    int updates = 0;
    // The 300 cap ends the loop if the gate never leaves state 2.
    while (m.state == 2 && updates < 300) {
        UpdateFinalGate(slot);
        ++updates;
        open += m.frame == 0 ? 1 : 0;
        EXPECT_TRUE(m.frame == 0 || m.frame == 5);
    }
    // The gate has not moved during opening; its x is still 2728.
    EXPECT_EQ(updates, 142);   // timer 0..141, walking from the frame it reaches 141
    // The open picture is frame 0: timer 0, 4, ..., 68 gives 18 and every even value 70..140 gives
    // 36, 54 in all.
    EXPECT_EQ(open, 18 + 36);  // one in four to 70, then every other frame
    EXPECT_EQ(m.x, 2728);

    updates = 0;
    int lastFrame = -1;
    int frameChanges = 0;
    // The second loop runs the walk in state 3, capped at 2000 updates.
    while (m.state == 3 && updates < 2000) {
        UpdateFinalGate(slot);
        ++updates;
        // Breaking before the count keeps the update that stops the walk out of the picture
        // changes.
        if (m.state != 3) break;
        if (m.frame != lastFrame) ++frameChanges;
        lastFrame = m.frame;
    }
    // 668 pixels, one on every other frame from the first: 1335 frames of
    // walking, and the 1336th finds it in place.
    EXPECT_EQ(updates, 1336);
    // 2728 - 668 = 2060, where the gate rests in state 4.
    EXPECT_EQ(m.x, 2060);
    EXPECT_EQ(m.state, 4);
    // Integer division rounds up: (1335 + 15) / 16 = 84 changes, and the first update counts as a
    // change because lastFrame starts at -1.
    EXPECT_EQ(frameChanges, (1335 + 15) / 16);  // 16 frames a picture
    // A resting gate stays at 2060 and shows frame 0.
    UpdateFinalGate(slot);
    EXPECT_EQ(m.x, 2060);
    EXPECT_EQ(m.frame, 0);
}

TEST_F(SetPieceTest, FinalGateWalkPlaysItsFourFramesSixteenEach) {
    // Placed already walking, so each update shows the walk on its own.
    const int slot = Place(MONSTER_FINAL_GATE, 2700, 160, 3);
    const MonsterRecord& m = g_monsters[slot];
    for (int i = 0; i < 80; ++i) {
        UpdateFinalGate(slot);
        // Pictures change every 16 updates: frame 0 for updates 0..15, 1 for 16..31, and back to 0
        // from 64.
        EXPECT_EQ(m.frame, (i / 16) % 4) << "update " << i;
        // The first update moves it one pixel and every second update after it one more: updates 0
        // and 1 leave x at 2699, update 2 at 2698.
        EXPECT_EQ(m.x, 2700 - (i / 2 + 1));
    }
}

TEST_F(SetPieceTest, FinalGateLeftOfItsRestingPlaceRestsWhereItStands) {
    // A walking gate already left of 2060 goes straight to resting state 4 without moving back.
    const int slot = Place(MONSTER_FINAL_GATE, 1500, 160, 3);
    UpdateFinalGate(slot);
    EXPECT_EQ(g_monsters[slot].state, 4);
    EXPECT_EQ(g_monsters[slot].x, 1500);
}

struct EndingCase {
    const char* name;
    int heroCentreX;
    int heroCentreY;
    bool spell;
    bool requested;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class FinalGateEndingTest : public SetPieceTest, public ::testing::WithParamInterface<EndingCase> {};

// The gate resting at (2060, 160): the ending is requested for a hero with
// the screen spell whose centre is at x 2019..2035, y 161..191.
TEST_P(FinalGateEndingTest, RequestsTheEndingForAHeroJustLeftOfIt) {
    const EndingCase c = GetParam();
    g_inventory[INV_SCREEN_SPELL] = c.spell ? 1 : 0;
    // A gate resting in state 4 with its own closed door (variant 2) linked in slot 2, as the
    // first gate update would have set it.
    const int slot = Place(MONSTER_FINAL_GATE, 2060, 160, 4);
    const int door = Place(MONSTER_ITEM_DOOR, 2036, 160, 1);
    g_monsters[door].variant = 2;
    g_monsters[slot].linked[2] = door;
    // The window is x 2019..2035, the 17 pixels ending just left of the door at 2036, and y
    // 161..191, the door's rows below its top edge.
    HeroAt(c.heroCentreX, c.heroCentreY);
    UpdateFinalGate(slot);
    const MonsterRecord& m = g_monsters[slot];
    // A request sets g_endingRequested, moves the gate to state 5 and sets its door opening (state
    // 2) in the same update.
    EXPECT_EQ(g_endingRequested, c.requested ? 1 : 0);
    EXPECT_EQ(m.state, c.requested ? 5 : 4);
    EXPECT_EQ(g_monsters[door].state, c.requested ? 2 : 1);
    UpdateFinalGate(slot);
    // After a request the gate's next update shows frame 4; without one it stays at 0.
    EXPECT_EQ(m.frame, c.requested ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinalGateEndingTest,
    ::testing::Values(EndingCase{"in_place", 2028, 176, true, true},
                      EndingCase{"without_the_spell", 2028, 176, false, false},
                      EndingCase{"far_edge", 2019, 176, true, true}, EndingCase{"too_far", 2018, 176, true, false},
                      EndingCase{"near_edge", 2035, 176, true, true}, EndingCase{"too_near", 2036, 176, true, false},
                      EndingCase{"top_edge", 2028, 161, true, true}, EndingCase{"too_high", 2028, 160, true, false},
                      EndingCase{"bottom_edge", 2028, 191, true, true}, EndingCase{"too_low", 2028, 192, true, false}));

TEST_F(SetPieceTest, TheGateDoorOpensOnlyThroughTheGate) {
    g_inventory[INV_SHOCKWAVE_SPELL] = 1;
    g_inventory[INV_QUAKE_SPELL] = 1;
    g_inventory[INV_SCREEN_SPELL] = 1;
    const int slot = Place(MONSTER_FINAL_GATE, 2060, 160, 4);
    const int door = Place(MONSTER_ITEM_DOOR, 2036, 160, 1);
    g_monsters[door].variant = 2;
    g_monsters[slot].linked[2] = door;
    // Even with all three spells held, the gate's door (variant 2) stays closed through five of
    // its own updates.
    HeroAt(2048, 176);  // inside the door, but not where the gate asks
    for (int i = 0; i < 5; ++i) UpdateItemDoor(door);
    EXPECT_EQ(g_monsters[door].state, 1);
    HeroAt(2028, 176);
    // The gate's update is what sets its door opening.
    UpdateFinalGate(slot);
    // 80 door updates cover the 71 of opening plus the step to open; the open picture is frame 3,
    // variant 2 + 1.
    for (int i = 0; i < 80; ++i) UpdateItemDoor(door);
    EXPECT_EQ(g_monsters[door].state, 3);
    EXPECT_EQ(g_monsters[door].frame, 3);
    EXPECT_EQ(g_monsters[door].notSolid, 1);
}

// --- The hand-over to stage play ----------------------------------------

constexpr int GATE_PUMP = 5;

// Stage play on the fixture's small area, where a resting gate appears
// beside the hero at GATE_PUMP; the window closes 10 frames later.
int RunStageWithGate(bool spell, int* endingPump) {
    // StageFixture sets up the stage that Run plays.
    StageFixture stage;
    if (spell) g_progress.inventory[INV_SCREEN_SPELL] = 1;
    // The ending is reset before the run so only a fanfare this run starts is recorded.
    g_ending = EndingState{-1, 0, 0};
    *endingPump = -1;
    // The script runs on every pump with that pump's frame number.
    SetFrameScript([endingPump](int now) {
        if (now == GATE_PUMP) {
            // A gate resting with the hero's centre 32 pixels left of it.
            g_monsterKinds[MONSTER_FINAL_GATE].hp = 1;
            const int slot = FindFreeMonsterSlot();
            // With the gate at X the ending window runs X - 41..X - 25 (2060 - 41 = 2019, 2060 -
            // 25 = 2035), so a centre 32 to the left is inside; 16 above the centre puts the
            // centre inside rows Y + 1..Y + 31.
            SpawnMonster(MONSTER_FINAL_GATE, slot, g_player.x + g_player.width / 2 + 32,
                         g_player.y + g_player.height / 2 - 16);
            g_monsters[slot].state = 4;
        }
        // Only the first pump that sees the fanfare phase is recorded.
        if (*endingPump < 0 && g_ending.phase == ENDING_FANFARE) *endingPump = now;
    });
    // The window closes at frame 15, ending Run with SCENE_QUIT.
    HeadlessCloseWindowAtFrame(GATE_PUMP + 10);
    return stage.Run();
}

TEST(FinalGateHandOver, StagePlayRunsTheEndingTheGateRequests) {
    int endingPump = -1;
    EXPECT_EQ(RunStageWithGate(true, &endingPump), SCENE_QUIT);
    EXPECT_EQ(endingPump, GATE_PUMP + 1);  // from the end of the gate's own frame
    // The request flag is global, so it is cleared here after the run that set it.
    g_endingRequested = 0;
}

TEST(FinalGateHandOver, NoEndingWithoutTheScreenSpell) {
    int endingPump = -1;
    EXPECT_EQ(RunStageWithGate(false, &endingPump), SCENE_QUIT);
    // -1 means no pump saw the fanfare.
    EXPECT_EQ(endingPump, -1);
    EXPECT_EQ(g_endingRequested, 0);
}

}  // namespace
