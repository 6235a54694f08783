// The sword moves frame by frame: tables, attack boxes, sounds, the combo
// window, the dash attack and the counter dash.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "fight_fixture.h"

namespace {

// Starting x used by most tests. Expected boxes and positions are written as offsets from it, so
// the whole table shifts if it changes.
constexpr int X0 = 100;

// A box written relative to the hero: x + dx (facing right) or x + dxLeft
// (facing left), y + dy, w, h. w 0 means the box is cleared.
struct RelBox {
    // The right or left offset is picked by facing. For example, {-8, 16, -16, 16, 16} at x 100
    // gives box x 92 facing right and 116 facing left, both at y - 16 and 16 by 16.
    int dxRight, dxLeft, dy, w, h;
};

// Its w of 0 makes Expected return the all-zero box, which is what a cleared attack box compares
// equal to.
constexpr RelBox NO_BOX{0, 0, 0, 0, 0};

// Reads g_player at call time, so it must be called after the frame under test has been stepped.
// Any nonzero facing counts as right, so facing 1 uses dxRight and facing 0 uses dxLeft.
Box Expected(const RelBox& r) {
    if (r.w == 0) return Box{0, 0, 0, 0};
    const int dx = g_player.facing != 0 ? r.dxRight : r.dxLeft;
    return Box{g_player.x + dx, g_player.y + r.dy, r.w, r.h};
}

// The two attack boxes expected on one animation entry. An entry missing from a table's map is
// looked up as both boxes cleared.
struct EntryBoxes {
    RelBox box0;
    RelBox box1;
};

// Runs the current move until it ends (at most `limit` frames) with the keys
// given per frame; returns the frames it took.
int RunMove(int limit = 400) {
    // The keys are cleared before every frame, so nothing held can chain or redirect the move. If
    // the move never ends, the result equals limit, so a return of limit means the move did not
    // finish.
    int frames = 0;
    while (g_player.action != ACTION_NONE && frames < limit) {
        SetKeys({});
        StepPlayerAction();
        ++frames;
    }
    return frames;
}

// Google Test builds a new fixture for each TEST_F, so world_ is made fresh for every test and
// torn down after it.
class MovesTest : public ::testing::Test {
protected:
    // Forwards to PlaceHero so that tests read the same as the non-fixture picture test below.
    void Place(int x, int y, int ground, int facing) { PlaceHero(x, y, ground, facing); }
    FightWorld world_;
};

// ---- standing slash ------------------------------------------------------------

const int SLASH_TABLE[] = {0, 1, 2, 3, 4, 5, 6, 6, 7, 7, 7, 7};

// Keyed by SLASH_TABLE entry. Entries 0, 6 and 7 are absent, so the blade is expected cleared on
// them. Only entry 3 carries a second box.
const std::map<int, EntryBoxes> STANDING_SLASH_BOXES = {
    {1, {{-8, 16, -16, 16, 16}, NO_BOX}},
    {2, {{8, 0, -24, 16, 24}, NO_BOX}},
    {3, {{24, -24, -16, 24, 16}, {20, -12, -24, 16, 32}}},
    {4, {{16, -32, 4, 40, 12}, NO_BOX}},
    {5, {{24, -24, 16, 24, 16}, NO_BOX}},
};

TEST_F(MovesTest, StandingSlashFollowsItsTableWithItsBoxesBothWays) {
    // Runs facing right (1) and then left (0) against the same RelBox table, which proves the left
    // boxes mirror through dxLeft.
    for (int facing : {1, 0}) {
        SCOPED_TRACE(facing);
        Place(X0, STAND_Y, GROUND_STANDING, facing);
        StartMove(ACTION_SLASH);
        // 36 frames is 12 table entries times 3 frames each, the speed without any gauntlet.
        for (int f = 0; f < 36; ++f) {
            SCOPED_TRACE(f);
            SetKeys({});
            StepPlayerAction();
            // Maps the frame to its table entry. For example, f 20 is index 6, which is entry 6,
            // and f 9 is index 3, which is entry 3.
            const int entry = SLASH_TABLE[f / 3];
            EXPECT_EQ(g_player.animFrame, entry);
            EXPECT_EQ(g_player.pose, POSE_SLASH);
            // The drawing offset differs by facing while the vertical one stays -24.
            EXPECT_EQ(g_player.drawOffsetX, facing ? -16 : -32);
            EXPECT_EQ(g_player.drawOffsetY, -24);
            EXPECT_EQ(g_player.moveStun, 8);
            EXPECT_EQ(g_player.movePower, 10);
            auto it = STANDING_SLASH_BOXES.find(entry);
            const EntryBoxes boxes = it == STANDING_SLASH_BOXES.end() ? EntryBoxes{NO_BOX, NO_BOX} : it->second;
            EXPECT_EQ(AttackBox(0), Expected(boxes.box0));
            EXPECT_EQ(AttackBox(1), Expected(boxes.box1));
            // Only boxes 0 and 1 are ever used by this move; every higher box must stay cleared on
            // every frame.
            for (int b = 2; b < PLAYER_ATTACK_BOX_COUNT; ++b) EXPECT_EQ(AttackBox(b), (Box{0, 0, 0, 0}));
            // The action turns to ACTION_NONE on frame 35, the 36th and last frame, and not one
            // frame late.
            EXPECT_EQ(g_player.action, f < 35 ? ACTION_SLASH : ACTION_NONE);
        }
        EXPECT_EQ(g_player.x, X0);  // the standing slash does not move the hero
    }
}

// Only frames that started a sound are stored in heard, so the map comparison also proves that no
// other frame made a sound.
TEST_F(MovesTest, StandingSlashSoundsOnItsFrames) {
    Place(X0, STAND_Y, GROUND_STANDING, 1);
    StartMove(ACTION_SLASH);
    SoundWatch watch;
    std::map<int, std::vector<int>> heard;
    for (int f = 0; f < 36; ++f) {
        SetKeys({});
        StepPlayerAction();
        const std::vector<int> s = watch.Take();
        if (!s.empty()) heard[f] = s;
    }
    // Frame 18 is the first frame of table index 6 (6 × 3), and frame 35 is the move's last frame.
    const std::map<int, std::vector<int>> expected = {{0, {SE_HERO_SWING}}, {18, {SE_SHING}}, {35, {SE_CONFIRM}}};
    EXPECT_EQ(heard, expected);
}

// One gauntlet setup, meaning the equipment slots to fill, and the frames each table step should
// take with it.
struct GauntletLength {
    std::vector<int> slots;
    int framesPerStep;
};

TEST_F(MovesTest, GauntletsSetTheSlashSpeed) {
    // Tier 2 speeds the move to 2 frames per step and the special tier slows it to 4. The last
    // case holds both and expects 4, so the special tier wins over tier 2.
    const GauntletLength cases[] = {
        {{}, 3},
        {{EquipSlot(EQUIP_GAUNTLET, 2)}, 2},
        {{EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_SPECIAL)}, 4},
        {{EquipSlot(EQUIP_GAUNTLET, 2), EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_SPECIAL)}, 4},
    };
    for (int action : {ACTION_SLASH, ACTION_CROUCH_SLASH, ACTION_AIR_SLASH}) {
        for (const GauntletLength& c : cases) {
            SCOPED_TRACE(testing::Message() << "action " << action << " fps " << c.framesPerStep);
            // Reset for each case so that gauntlets from the previous case do not stay equipped.
            g_inventory = Inventory{};
            for (int s : c.slots) g_inventory[s] = 3;
            ClearEffects();
            // The air slash needs a falling hero in mid-air, so it starts at y 60 instead of
            // standing.
            Place(X0, action == ACTION_AIR_SLASH ? 60 : STAND_Y,
                  action == ACTION_AIR_SLASH ? GROUND_FALLING : GROUND_STANDING, 1);
            StartMove(action);
            // The air slash table has one more entry than the ground slashes. For example, a
            // special-gauntlet air slash takes 13 × 4 = 52 frames, and a tier-2 standing slash
            // takes 12 × 2 = 24.
            const int entries = action == ACTION_AIR_SLASH ? 13 : 12;
            EXPECT_EQ(RunMove(), entries * c.framesPerStep);
            EXPECT_EQ(g_player.framesPerStep, c.framesPerStep);
        }
    }
}

// Every frame's power must be exactly CRITICAL_POWER or 10. Any other value fails at once.
TEST_F(MovesTest, SpecialWeaponRollsCriticalsEveryFrameOfTheStandingSlash) {
    g_inventory[EquipSlot(EQUIP_WEAPON, EQUIP_TIER_SPECIAL)] = 3;
    int critical = 0;
    int normal = 0;
    for (int swing = 0; swing < 20; ++swing) {
        Place(X0, STAND_Y, GROUND_STANDING, 1);
        StartMove(ACTION_SLASH);
        while (g_player.action != ACTION_NONE) {
            SetKeys({});
            StepPlayerAction();
            if (g_player.movePower == CRITICAL_POWER)
                ++critical;
            else if (g_player.movePower == 10)
                ++normal;
            else
                ADD_FAILURE() << "power " << g_player.movePower;
        }
    }
    // 1 chance in 9 per frame over 720 frames.
    EXPECT_GT(critical, 40);
    // About 640 normal frames are expected, so 500 leaves wide room for chance.
    EXPECT_GT(normal, 500);
}

// The power seen after the first frame must hold unchanged for the rest of the move, which shows a
// single roll per swing.
TEST_F(MovesTest, CrouchSlashRollsOncePerMove) {
    g_inventory[EquipSlot(EQUIP_WEAPON, EQUIP_TIER_SPECIAL)] = 3;
    int criticalMoves = 0;
    for (int swing = 0; swing < 40; ++swing) {
        Place(X0, STAND_Y, GROUND_STANDING, 1);
        StartMove(ACTION_CROUCH_SLASH);
        // Keys are set once; the later steps in the loop keep these empty keys.
        SetKeys({});
        StepPlayerAction();
        const int power = g_player.movePower;
        if (power == CRITICAL_POWER) ++criticalMoves;
        while (g_player.action != ACTION_NONE) {
            StepPlayerAction();
            ASSERT_EQ(g_player.movePower, power);
        }
    }
    // Across 40 swings, at least one roll and not every roll must come up critical, so the roll is
    // random but taken only once per swing.
    EXPECT_GT(criticalMoves, 0);
    EXPECT_LT(criticalMoves, 40);
}

// ---- combo window ---------------------------------------------------------------

struct PressCase {
    // Compared against the loop's frame index before the step, so the key is down during that
    // frame's StepPlayerAction.
    int pressFrame;  // frame of the standing slash on which X goes down
    bool tier1Gauntlet;
    bool chains;
};

// Frame 17 is the last frame of entry 5 and frame 18 the first of entry 6, so the window opens
// exactly at entry 6 and lasts to the last frame.
TEST_F(MovesTest, XInTheLastEntriesOfTheSlashStartsTheComboOnlyWithTheGauntlet) {
    const PressCase cases[] = {
        {17, true, false},   // entry 5: too early
        {18, true, true},    // first frame of entry 6
        {26, true, true},    // entry 7
        {35, true, true},    // the slash's last frame
        {18, false, false},  // no gauntlet, no combo
        {30, false, false},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "press " << c.pressFrame << " gauntlet " << c.tier1Gauntlet);
        g_inventory = Inventory{};
        // Only the tier-1 gauntlet is equipped, which keeps the slash at its usual 3 frames per
        // step.
        if (c.tier1Gauntlet) g_inventory[EquipSlot(EQUIP_GAUNTLET, 1)] = 3;
        Place(X0, STAND_Y, GROUND_STANDING, 1);
        StartMove(ACTION_SLASH);
        bool chained = false;
        // Stops as soon as the action leaves the slash, so frames of the combo move are never run
        // here.
        for (int f = 0; f < 36 && g_player.action == ACTION_SLASH; ++f) {
            if (f == c.pressFrame)
                SetKeys({GAME_KEY_X});
            else
                SetKeys({});
            StepPlayerAction();
            if (g_player.action == ACTION_COMBO_SECOND) {
                chained = true;
                // The chain must happen on the very frame of the press, and the combo move starts
                // at moveCounter 1, not 0.
                EXPECT_EQ(f, c.pressFrame);
                EXPECT_EQ(g_player.moveCounter, 1);
            }
        }
        EXPECT_EQ(chained, c.chains);
    }
}

// Runs a combo move from its first frame (moveCounter 1), pressing X when
// moveCounter has the given value (-1 never). Returns the action that follows.
int RunComboMovePressingAt(int pressAt) {
    // The press is tested against moveCounter before each step. The loop exits only when the
    // action changes, so it never returns the starting action, and a move that never ended would
    // keep it looping.
    const int start = g_player.action;
    while (g_player.action == start) {
        if (g_player.moveCounter == pressAt)
            SetKeys({GAME_KEY_X});
        else
            SetKeys({});
        StepPlayerAction();
    }
    return g_player.action;
}

TEST_F(MovesTest, ComboSwingWindowForgetsPressesOfItsFirstEntry) {
    // With 4 frames per entry, counters 0..3 are entry 0, 4..7 entry 1, and so on up to 16..27 for
    // entry 4.
    g_inventory[EquipSlot(EQUIP_GAUNTLET, 1)] = 3;  // 4 frames per entry
    struct Case {
        int pressAt;
        int next;
    };
    // Presses while the counter is below 4 are dropped. Any press from counter 4 through 27, the
    // move's last counter, queues the next swing.
    const Case cases[] = {
        {-1, ACTION_NONE},        {1, ACTION_NONE},         {3, ACTION_NONE},  // entry 0
        {4, ACTION_COMBO_THIRD},  {15, ACTION_COMBO_THIRD},                    // entries 1..3
        {16, ACTION_COMBO_THIRD}, {27, ACTION_COMBO_THIRD},                    // entry 4 itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressAt);
        Place(X0, STAND_Y, GROUND_STANDING, 1);
        // Set directly instead of through StartMove, so the move begins exactly as a chain leaves
        // it, at counter 1.
        g_player.action = ACTION_COMBO_SECOND;
        g_player.moveCounter = 1;
        // Clears any press queued by the previous case so that it cannot carry into this one.
        g_comboQueued = 0;
        EXPECT_EQ(RunComboMovePressingAt(c.pressAt), c.next);
        if (c.next == ACTION_COMBO_THIRD) {
            // The following swing also begins at counter 1, the same as the first link.
            EXPECT_EQ(g_player.moveCounter, 1);
        }
    }
}

TEST_F(MovesTest, TheChainLoopsOnceOnlyWithTheTier3Gauntlet) {
    for (bool tier3 : {false, true}) {
        SCOPED_TRACE(tier3);
        g_inventory = Inventory{};
        // The tier-1 gauntlet is needed for any chaining at all; tier 3 is added only in the
        // second pass.
        g_inventory[EquipSlot(EQUIP_GAUNTLET, 1)] = 3;
        if (tier3) g_inventory[EquipSlot(EQUIP_GAUNTLET, 3)] = 3;
        Place(X0, STAND_Y, GROUND_STANDING, 1);
        g_player.action = ACTION_COMBO_SECOND;
        g_player.moveCounter = 1;
        std::vector<int> chain = {g_player.action};
        // Each link presses X at counter 8 (entry 1). The 6-link bound stops the loop even if the
        // chain never ended.
        for (int link = 0; link < 6 && g_player.action != ACTION_NONE; ++link) {
            chain.push_back(RunComboMovePressingAt(8));
        }
        const std::vector<int> expected =
            tier3 ? std::vector<int>{ACTION_COMBO_SECOND, ACTION_COMBO_THIRD, ACTION_COMBO_SECOND_AGAIN,
                                     ACTION_COMBO_THIRD_AGAIN, ACTION_NONE}
                  : std::vector<int>{ACTION_COMBO_SECOND, ACTION_COMBO_THIRD, ACTION_NONE};
        EXPECT_EQ(chain, expected);
    }
}

TEST_F(MovesTest, ComboSwingStepsForwardAndSetsItsBlade) {
    // At 4 frames per entry, the move runs from counter 1 to 27, which is 27 frames.
    g_inventory[EquipSlot(EQUIP_GAUNTLET, 1)] = 3;  // 4 frames per entry
    for (int facing : {1, 0}) {
        SCOPED_TRACE(facing);
        Place(X0, STAND_Y, GROUND_STANDING, facing);
        g_player.action = ACTION_COMBO_SECOND;
        g_player.moveCounter = 1;
        const int id = g_player.attackId;
        int frames = 0;
        while (g_player.action != ACTION_NONE) {
            const int x = g_player.x;
            // The entry is taken from the counter before the step, because that is the frame whose
            // movement is checked.
            const int entry = (g_player.moveCounter) / 4;
            SetKeys({});
            StepPlayerAction();
            ++frames;
            // Counters 1..15 fall in entries 0..3 and each steps 2 px forward. That makes 15 × 2 =
            // 30 px, the total checked below.
            const int d = entry < 4 ? (facing ? 2 : -2) : 0;
            EXPECT_EQ(g_player.x, x + d) << "frame " << frames;
            if (g_player.animFrame == 2) {
                // The blade exists only while animFrame is 2. It is placed from this frame's
                // starting x, not the x after the step.
                EXPECT_EQ(AttackBox(0), (Box{facing ? x + 24 : x - 32, STAND_Y - 8, 32, 40}));
            } else {
                EXPECT_TRUE(AllAttackBoxesClear());
            }
        }
        EXPECT_EQ(frames, 27);
        EXPECT_EQ(g_player.x, X0 + (facing ? 30 : -30));
        // The id advances exactly once per combo swing, not once per frame.
        EXPECT_EQ(g_player.attackId, id + 1);
    }
}

TEST_F(MovesTest, ComboAgainstAWallStandsStill) {
    // Wall column 28 (x 224..231); floor row 5.
    LoadAttributeMap({
        "#...........................#..........#",
        "#...........................#..........#",
        "#...........................#..........#",
        "#...........................#..........#",
        "#...........................#..........#",
        "########################################",
    });
    // Gives the combo its 4 frames per entry, as in the tests above.
    g_inventory[EquipSlot(EQUIP_GAUNTLET, 1)] = 3;
    // Right edge 221: every forward step probes x + 2 + 24 = 224, the wall.
    Place(198, 8, GROUND_STANDING, 1);
    g_player.action = ACTION_COMBO_SECOND;
    g_player.moveCounter = 1;
    while (g_player.action != ACTION_NONE) {
        SetKeys({});
        StepPlayerAction();
        ASSERT_EQ(g_player.x, 198);  // no step and no snap to the cell edge
    }
}

// ---- crouching slash --------------------------------------------------------------

const std::map<int, EntryBoxes> CROUCH_SLASH_BOXES = {
    {1, {{-8, 16, -8, 16, 16}, NO_BOX}},
    {2, {{8, 0, -16, 16, 24}, NO_BOX}},
    {3, {{24, -24, -8, 24, 16}, {20, -12, -16, 16, 32}}},
    {4, {{16, -32, 16, 32, 16}, NO_BOX}},
    {5, {{16, -24, 24, 32, 8}, NO_BOX}},
};

// The crouch keeps the low body throughout: the push box starts 16 px lower, the hurt box is 16
// tall and the picture is drawn 16 px up.
TEST_F(MovesTest, CrouchSlashKeepsTheLowBoxesAndSetsItsBlades) {
    for (int facing : {1, 0}) {
        SCOPED_TRACE(facing);
        Place(X0, STAND_Y, GROUND_STANDING, facing);
        StartMove(ACTION_CROUCH_SLASH);
        SoundWatch watch;
        std::map<int, std::vector<int>> heard;
        for (int f = 0; f < 36; ++f) {
            SCOPED_TRACE(f);
            SetKeys({});
            StepPlayerAction();
            const std::vector<int> s = watch.Take();
            if (!s.empty()) heard[f] = s;
            const int entry = SLASH_TABLE[f / 3];
            EXPECT_EQ(g_player.animFrame, entry);
            EXPECT_EQ(g_player.pose, POSE_LOW);
            EXPECT_EQ(g_player.drawOffsetY, -16);
            EXPECT_EQ(g_player.pushBox.y, STAND_Y + 16);
            EXPECT_EQ(g_player.hurtBox.h, 16);
            auto it = CROUCH_SLASH_BOXES.find(entry);
            const EntryBoxes boxes = it == CROUCH_SLASH_BOXES.end() ? EntryBoxes{NO_BOX, NO_BOX} : it->second;
            EXPECT_EQ(AttackBox(0), Expected(boxes.box0));
            EXPECT_EQ(AttackBox(1), Expected(boxes.box1));
        }
        EXPECT_EQ(g_player.action, ACTION_NONE);
        // Sounds are compared only in the facing-right pass; the left pass checks boxes and body
        // only.
        if (facing == FACING_RIGHT) {
            const std::map<int, std::vector<int>> expected = {
                {0, {SE_HERO_SWING}}, {18, {SE_SHING}}, {35, {SE_CONFIRM}}};
            EXPECT_EQ(heard, expected);
        }
        // Releasing and reloading the sounds puts the sound state back to a fresh start before the
        // other facing runs.
        ReleaseAllSounds();
        LoadSounds();
    }
}

TEST_F(MovesTest, CrouchSlashNeverChainsIntoTheCombo) {
    // The gauntlet that lets the standing slash chain is present, and X is pressed on every odd
    // frame, yet the combo must never start.
    g_inventory[EquipSlot(EQUIP_GAUNTLET, 1)] = 3;
    Place(X0, STAND_Y, GROUND_STANDING, 1);
    StartMove(ACTION_CROUCH_SLASH);
    for (int f = 0; f < 36; ++f) {
        // Alternating down and up gives a fresh press every other frame across the whole window.
        SetKeys(f % 2 ? std::initializer_list<int>{GAME_KEY_X} : std::initializer_list<int>{});
        StepPlayerAction();
        EXPECT_NE(g_player.action, ACTION_COMBO_SECOND);
    }
}

// ---- air slash, down stab, plunge ---------------------------------------------------

const int AIR_TABLE[] = {0, 1, 2, 3, 4, 5, 6, 6, 7, 7, 7, 7, 7};

// Keyed by AIR_TABLE entry. It matches the standing slash except entry 5, whose two boxes sit
// lower, below and ahead of the hero.
const std::map<int, EntryBoxes> AIR_SLASH_BOXES = {
    {1, {{-8, 16, -16, 16, 16}, NO_BOX}},
    {2, {{8, 0, -24, 16, 24}, NO_BOX}},
    {3, {{24, -24, -16, 24, 16}, {20, -12, -24, 16, 32}}},
    {4, {{16, -32, 4, 40, 12}, NO_BOX}},
    {5, {{32, -24, 24, 16, 16}, {16, -8, 16, 16, 16}}},
};

// 39 frames is the 13 AIR_TABLE entries at 3 frames each. The slash ends by itself with no landing
// involved.
TEST_F(MovesTest, AirSlashFollowsItsTable) {
    for (int facing : {1, 0}) {
        SCOPED_TRACE(facing);
        Place(X0, 60, GROUND_FALLING, facing);
        StartMove(ACTION_AIR_SLASH);
        for (int f = 0; f < 39; ++f) {
            SCOPED_TRACE(f);
            SetKeys({});
            StepPlayerAction();
            const int entry = AIR_TABLE[f / 3];
            EXPECT_EQ(g_player.animFrame, entry);
            EXPECT_EQ(g_player.pose, POSE_AIR);
            auto it = AIR_SLASH_BOXES.find(entry);
            const EntryBoxes boxes = it == AIR_SLASH_BOXES.end() ? EntryBoxes{NO_BOX, NO_BOX} : it->second;
            EXPECT_EQ(AttackBox(0), Expected(boxes.box0));
            EXPECT_EQ(AttackBox(1), Expected(boxes.box1));
        }
        EXPECT_EQ(g_player.action, ACTION_NONE);
    }
}

TEST_F(MovesTest, DownHeldOnEntry4TurnsTheAirSlashIntoTheDownStab) {
    Place(X0, 60, GROUND_FALLING, 1);
    StartMove(ACTION_AIR_SLASH);
    SoundWatch watch;
    // Down held from the start, without a plunge weapon: entries 0..3 run.
    for (int f = 0; f < 12; ++f) {
        // Down is held through entries 0..3 without a plunge weapon, and the move must still be
        // the plain air slash.
        SetKeys({GAME_KEY_DOWN});
        StepPlayerAction();
        ASSERT_EQ(g_player.action, ACTION_AIR_SLASH) << f;
    }
    const Box box0 = AttackBox(0);
    const Box box1 = AttackBox(1);
    // Drops the sounds of the first 12 frames so that only this frame's sound is compared.
    watch.Take();
    SetKeys({GAME_KEY_DOWN});
    StepPlayerAction();
    // On frame 13 (counter 12, entry 4), the held Down turns the move into the down stab with
    // animFrame 8.
    EXPECT_EQ(g_player.action, ACTION_DOWN_STAB);
    EXPECT_EQ(g_player.animFrame, 8);
    EXPECT_EQ(g_player.moveCounter, 12);
    EXPECT_EQ(AttackBox(0), box0);  // last frame's blade stays this frame
    EXPECT_EQ(AttackBox(1), box1);
    EXPECT_EQ(watch.Take(), std::vector<int>{SE_SHING});
    // From now on the stab points down until the landing.
    for (int f = 0; f < 100; ++f) {
        SetKeys({});
        StepPlayerAction();
    }
    // With no landing, the stab lasts indefinitely. Its box sits 24 px below the hero: 8 px right
    // of x when facing right and at x when facing left.
    EXPECT_EQ(g_player.action, ACTION_DOWN_STAB);
    EXPECT_EQ(AttackBox(0), (Box{X0 + 8, 60 + 24, 16, 24}));
    EXPECT_EQ(AttackBox(1), (Box{0, 0, 0, 0}));
    EXPECT_EQ(g_player.animFrame, 8);
    EXPECT_EQ(g_player.pose, POSE_AIR);
    // Facing is flipped directly so that the next step shows the stab box moving to its left
    // offset.
    g_player.facing = FACING_LEFT;
    StepPlayerAction();
    EXPECT_EQ(AttackBox(0), (Box{X0, 60 + 24, 16, 24}));
}

TEST_F(MovesTest, DownPressedOnEntry5AlsoStabsButNotOnALadder) {
    for (int ground : {GROUND_FALLING, GROUND_LADDER}) {
        SCOPED_TRACE(ground);
        Place(X0, 60, ground, 1);
        StartMove(ACTION_AIR_SLASH);
        for (int f = 0; f < 39 && g_player.action == ACTION_AIR_SLASH; ++f) {
            // Down starts at frame 15, the first frame of entry 5, so it arrives after the entry-4
            // check has passed.
            SetKeys(f >= 15 ? std::initializer_list<int>{GAME_KEY_DOWN} : std::initializer_list<int>{});
            StepPlayerAction();
            // On a ladder, the air slash uses its own ladder pose and runs out to ACTION_NONE
            // instead of stabbing.
            if (ground == GROUND_LADDER) {
                EXPECT_EQ(g_player.pose, POSE_LADDER_SLASH);
            }
        }
        EXPECT_EQ(g_player.action, ground == GROUND_LADDER ? ACTION_NONE : ACTION_DOWN_STAB);
    }
}

TEST_F(MovesTest, PlungeNeedsTheWeaponAndDownAtTheStart) {
    struct Case {
        int ground;
        int weaponSlot;  // -1 none
        bool downHeld;
        int after;
    };
    // The tier-1 and special weapons give the plunge; tier 2 or no weapon does not. Down must be
    // held on the first frame, and a ladder blocks the plunge.
    const Case cases[] = {
        {GROUND_FALLING, EquipSlot(EQUIP_WEAPON, 1), true, ACTION_PLUNGE},
        {GROUND_FALLING, EquipSlot(EQUIP_WEAPON, EQUIP_TIER_SPECIAL), true, ACTION_PLUNGE},
        {GROUND_FALLING, EquipSlot(EQUIP_WEAPON, 2), true, ACTION_AIR_SLASH},
        {GROUND_FALLING, -1, true, ACTION_AIR_SLASH},
        {GROUND_FALLING, EquipSlot(EQUIP_WEAPON, 1), false, ACTION_AIR_SLASH},
        {GROUND_LADDER, EquipSlot(EQUIP_WEAPON, 1), true, ACTION_AIR_SLASH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ground << " " << c.weaponSlot << " " << c.downHeld);
        g_inventory = Inventory{};
        if (c.weaponSlot >= 0) g_inventory[c.weaponSlot] = 3;
        Place(X0, 60, c.ground, 1);
        StartMove(ACTION_AIR_SLASH);
        SoundWatch watch;
        SetKeys(c.downHeld ? std::initializer_list<int>{GAME_KEY_DOWN} : std::initializer_list<int>{});
        StepPlayerAction();
        EXPECT_EQ(g_player.action, c.after);
        // Whichever way the first frame goes, it is counter 1 at animFrame 0 with the swing sound,
        // so the plunge branches without skipping the opening frame.
        EXPECT_EQ(g_player.moveCounter, 1);
        EXPECT_EQ(g_player.animFrame, 0);
        EXPECT_EQ(watch.Take(), std::vector<int>{SE_HERO_SWING});
        ReleaseAllSounds();
        LoadSounds();
    }
}

TEST_F(MovesTest, PlungeHoldsItsBladeUnderTheHeroUntilTheLanding) {
    g_inventory[EquipSlot(EQUIP_WEAPON, 1)] = 3;
    for (int facing : {1, 0}) {
        SCOPED_TRACE(facing);
        Place(X0, 40, GROUND_FALLING, facing);
        StartMove(ACTION_AIR_SLASH);
        SetKeys({GAME_KEY_DOWN});
        StepPlayerAction();
        ASSERT_EQ(g_player.action, ACTION_PLUNGE);
        const std::map<int, EntryBoxes> boxes = {
            {1, {{-16, 16, -16, 16, 16}, NO_BOX}},
            {2, {{8, 0, -24, 16, 24}, NO_BOX}},
            {3, {{24, -24, -16, 24, 16}, {20, -12, -24, 16, 32}}},
        };
        // Counters 1..11 cover entries 0..3 at 3 frames each. The plunge's entry-1 box sits
        // farther back than the air slash's (-16 against -8).
        for (int counter = 1; counter < 12; ++counter) {
            SCOPED_TRACE(counter);
            SetKeys({});
            StepPlayerAction();
            const int entry = counter / 3;
            EXPECT_EQ(g_player.animFrame, entry);
            // The plunge keeps a stun value of 24 throughout, three times the standing slash's 8.
            EXPECT_EQ(g_player.moveStun, 24);
            auto it = boxes.find(entry);
            const EntryBoxes b = it == boxes.end() ? EntryBoxes{NO_BOX, NO_BOX} : it->second;
            EXPECT_EQ(AttackBox(0), Expected(b.box0));
            EXPECT_EQ(AttackBox(1), Expected(b.box1));
        }
        for (int f = 0; f < 200; ++f) {
            g_player.y += 8;  // the fall goes on under the movement code
            SetKeys({});
            StepPlayerAction();
            ASSERT_EQ(g_player.action, ACTION_PLUNGE);
            // Once the counter reaches 12 it stops advancing, and the move holds animFrame 9 with
            // the blade under the hero until something else ends it.
            ASSERT_EQ(g_player.moveCounter, 12);
            ASSERT_EQ(g_player.animFrame, 9);
            ASSERT_EQ(AttackBox(0), Expected(RelBox{16, -32, 4, 40, 16}));
        }
    }
}

// ---- dash attack -------------------------------------------------------------------

const int DASH_TABLE[] = {0, 0, 1, 10, 10, 11, 11, 12, 12, 12, 13, 13};

// Pixels per frame for a DASH_TABLE entry. The table's five entries at 6 px, two at 3 px and five
// at 0 give 15 × 6 + 6 × 3 = 108 px over 36 frames.
int DashSpeed(int entry) {
    switch (entry) {
        case 11:
            return 3;
        case 12:
        case 13:
            return 0;
        default:
            return 6;
    }
}

TEST_F(MovesTest, DashAttackRushesWithItsBladeAndStops) {
    for (int facing : {1, 0}) {
        SCOPED_TRACE(facing);
        // Facing left starts farther right so that the 108 px rush stays on the open floor.
        const int start = facing ? 60 : 250;
        Place(start, STAND_Y, GROUND_STANDING, facing);
        StartMove(ACTION_DASH_ATTACK);
        const int id = g_player.attackId;
        SoundWatch watch;
        std::map<int, std::vector<int>> heard;
        for (int f = 0; f < 36; ++f) {
            SCOPED_TRACE(f);
            const int x = g_player.x;
            SetKeys({});
            StepPlayerAction();
            const std::vector<int> s = watch.Take();
            if (!s.empty()) heard[f] = s;
            const int entry = DASH_TABLE[f / 3];
            EXPECT_EQ(g_player.animFrame, entry);
            EXPECT_EQ(g_player.pose, POSE_COMBO);
            // Each frame moves by the speed of the entry shown after the step, signed by facing.
            EXPECT_EQ(g_player.x, x + (facing ? 1 : -1) * DashSpeed(entry));
            // The blade is out only on entries 0 and 11. It is 48 wide and placed from the
            // pre-step x.
            if (entry == 0 || entry == 11) {
                EXPECT_EQ(AttackBox(0), (Box{facing ? x + 8 : x - 32, STAND_Y, 48, 32}));
            } else {
                EXPECT_TRUE(AllAttackBoxesClear());
            }
            // Push immunity is held at 10 while the hero rushes and drops to 0 from entry 12, when
            // the speed becomes 0.
            EXPECT_EQ(g_player.pushImmunity, entry >= 12 ? 0 : 10);
            // The push box is rebuilt from the new x on every frame.
            EXPECT_EQ(g_player.pushBox.x, g_player.x + 4);
        }
        EXPECT_EQ(g_player.action, ACTION_NONE);
        EXPECT_EQ(g_player.x, start + (facing ? 108 : -108));
        EXPECT_EQ(g_player.attackId, id + 1);
        // Frame 21 is the first frame of table index 7, the first entry-12 frame, where the rush
        // has stopped.
        const std::map<int, std::vector<int>> expected = {{0, {SE_HERO_SWING}}, {21, {SE_SHING}}, {35, {SE_CONFIRM}}};
        EXPECT_EQ(heard, expected);
        ReleaseAllSounds();
        LoadSounds();
    }
}

TEST_F(MovesTest, DashAttackAndCounterDashStopFlushAgainstAWall) {
    // Wall columns 9 (x 72..79) and 30 (x 240..247).
    LoadAttributeMap({
        "#........#....................#........#",
        "#........#....................#........#",
        "#........#....................#........#",
        "#........#....................#........#",
        "#........#....................#........#",
        "########################################",
    });
    for (int action : {ACTION_DASH_ATTACK, ACTION_COUNTER_DASH}) {
        SCOPED_TRACE(action);
        // Starting at 200 facing right, the rush is cut at 216 so that the 24 px body ends at 239,
        // next to the wall column.
        Place(200, 8, GROUND_STANDING, 1);
        StartMove(action);
        RunMove();
        EXPECT_EQ(g_player.x, 216);  // right edge 239, the wall starts at 240
        // Facing left from 100, the hero stops with its left edge at 80, just past the wall column
        // that ends at 79.
        Place(100, 8, GROUND_STANDING, 0);
        StartMove(action);
        RunMove();
        EXPECT_EQ(g_player.x, 80);  // the wall ends at 79
    }
}

// ---- counter dash ------------------------------------------------------------------

TEST_F(MovesTest, CounterDashRushesSixtyPixelsUntouchable) {
    // Expected animFrame for each of the 11 rushing frames. The first 7 move 6 px and the last 4
    // move 3 px, which is 54 px, so the end frame must add the last 6 to reach 60.
    const int frames[] = {15, 15, 15, 15, 15, 15, 15, 2, 2, 2, 2};
    for (int facing : {1, 0}) {
        SCOPED_TRACE(facing);
        Place(150, STAND_Y, GROUND_STANDING, facing);
        StartMove(ACTION_COUNTER_DASH);
        SoundWatch watch;
        for (int f = 0; f < 11; ++f) {
            const int x = g_player.x;
            StepPlayerAction();
            EXPECT_EQ(g_player.animFrame, frames[f]);
            EXPECT_EQ(g_player.groundState, GROUND_COUNTER_DASH);
            // Invincibility and push immunity both stay at 10 on every rushing frame. The ground
            // state is the move's own, and no attack box is ever set.
            EXPECT_EQ(g_player.invincibility, 10);
            EXPECT_EQ(g_player.pushImmunity, 10);
            EXPECT_EQ(g_player.pose, POSE_BODY);
            EXPECT_EQ(std::abs(g_player.x - x), f < 7 ? 6 : 3);
            EXPECT_TRUE(AllAttackBoxesClear());
        }
        StepPlayerAction();  // the end frame
        EXPECT_EQ(g_player.action, ACTION_NONE);
        EXPECT_EQ(g_player.groundState, GROUND_STANDING);
        EXPECT_EQ(g_player.animFrame, 2);
        EXPECT_EQ(g_player.invincibility, 0);
        EXPECT_EQ(g_player.pushImmunity, 0);
        EXPECT_EQ(g_player.x, 150 + (facing ? 60 : -60));
        // The counter dash starts no sound at any point.
        EXPECT_TRUE(watch.Take().empty());
    }
}

// ---- through the movement frame ---------------------------------------------------------

TEST_F(MovesTest, HeldXSlashesAgainOnTheFirstFrameWithoutAMove) {
    Place(X0, STAND_Y, GROUND_STANDING, 1);
    g_player.attackId = 30;
    // The frame on which X starts the slash already advances the swing id from 30 to 31.
    HeroFrame({GAME_KEY_X});  // the slash starts; its first frame runs next frame
    ASSERT_EQ(g_player.action, ACTION_SLASH);
    EXPECT_EQ(g_player.attackId, 31);
    // X stays held on every frame. Through frame 34 the slash must look as it does with no keys,
    // so holding X does not chain or restart it early.
    for (int f = 0; f < 36; ++f) {
        SCOPED_TRACE(f);
        HeroFrame({GAME_KEY_X});
        const int entry = SLASH_TABLE[f / 3];
        if (f < 35) {
            EXPECT_EQ(g_player.animFrame, entry);
            EXPECT_EQ(g_player.pose, POSE_SLASH);
            auto it = STANDING_SLASH_BOXES.find(entry);
            const EntryBoxes boxes = it == STANDING_SLASH_BOXES.end() ? EntryBoxes{NO_BOX, NO_BOX} : it->second;
            EXPECT_EQ(AttackBox(0), Expected(boxes.box0));
        }
    }
    // The slash ended on its 36th frame and the held key started the next one.
    EXPECT_EQ(g_player.action, ACTION_SLASH);
    // On the 36th frame the slash ended and the still-held X began a new one at counter 0 with id
    // 32, all within the same frame.
    EXPECT_EQ(g_player.moveCounter, 0);
    EXPECT_EQ(g_player.attackId, 32);
    EXPECT_EQ(g_player.x, X0);
}

TEST_F(MovesTest, DashAttackFromARunningDash) {
    g_inventory[EquipSlot(EQUIP_WEAPON, 3)] = 3;
    // The hero starts in the running dash state, so the frame's movement runs a dash step before X
    // turns it into the attack.
    Place(60, STAND_Y, GROUND_DASH, 1);
    HeroFrame({GAME_KEY_RIGHT, GAME_KEY_X});  // a dash step, then X starts the attack
    ASSERT_EQ(g_player.action, ACTION_DASH_ATTACK);
    const int x = g_player.x;
    int frames = 0;
    while (g_player.action == ACTION_DASH_ATTACK && frames < 100) {
        HeroFrame({});
        ++frames;
    }
    // From the running dash, the attack lasts the same 36 frames and 108 px as when started
    // directly, and it leaves the hero standing.
    EXPECT_EQ(frames, 36);
    EXPECT_EQ(g_player.x, x + 108);
    EXPECT_EQ(g_player.groundState, GROUND_STANDING);
}

TEST_F(MovesTest, PlungeStrikesTheFloorOnLandingAndEndsWithTheCrouch) {
    g_inventory[EquipSlot(EQUIP_WEAPON, 1)] = 3;
    Place(X0, 40, GROUND_FALLING, 1);
    // Down and X on the same frame start the air slash. The following frame, still holding Down,
    // turns it into the plunge.
    HeroFrame({GAME_KEY_DOWN, GAME_KEY_X});
    ASSERT_EQ(g_player.action, ACTION_AIR_SLASH);
    HeroFrame({GAME_KEY_DOWN});
    ASSERT_EQ(g_player.action, ACTION_PLUNGE);
    int frames = 0;
    int holding = 0;
    // The 200-frame bound stops the loop if the hero never lands.
    while (g_player.groundState != GROUND_LANDING && frames < 200) {
        const int y = g_player.y;  // the blade is set before this frame's fall
        const bool ended = g_player.moveCounter >= 12;
        HeroFrame({});
        ++frames;
        if (g_player.groundState != GROUND_LANDING && ended) {
            // After counter 12, the blade is 40 × 16, 16 px ahead, and 4 px below the y taken
            // before the frame.
            ASSERT_EQ(AttackBox(0), (Box{X0 + 16, y + 4, 40, 16}));
            ++holding;
        }
    }
    // At least four frames of the held blade must pass before the landing, so the fall is long
    // enough to check it.
    EXPECT_GT(holding, 3);
    ASSERT_EQ(g_player.groundState, GROUND_LANDING);
    EXPECT_EQ(g_player.y, STAND_Y);
    // On landing, the blade drops to 16 px below the standing y for the blow on the floor.
    EXPECT_EQ(AttackBox(0), (Box{X0 + 16, STAND_Y + 16, 40, 16}));  // the ground blow
    EXPECT_EQ(g_player.pose, POSE_LOW);
    frames = 0;
    while (g_player.action != ACTION_NONE && frames < 50) {
        HeroFrame({});
        ++frames;
    }
    // After the landing, the crouch lasts exactly 10 frames, and every box is cleared when it
    // ends.
    EXPECT_EQ(frames, 10);
    EXPECT_TRUE(AllAttackBoxesClear());
}

// ---- pictures ---------------------------------------------------------------------------

TEST(MovePictures, StandingSlashMidSwing) {
    // The picture test needs the sample data on disk and is skipped, rather than failed, without
    // it.
    if (!SampleDataExists()) GTEST_SKIP() << "no sample data";
    FightPictures pictures;
    PlaceHero(140, 120, GROUND_STANDING, 1);
    StartMove(ACTION_SLASH);
    // Ten steps end on frame index 9, which is SLASH_TABLE index 3, or entry 3.
    for (int f = 0; f < 10; ++f) StepPlayerAction();  // entry 3: the widest blade
    ASSERT_EQ(g_player.animFrame, 3);
    FightPictures::DrawFrame();
    EXPECT_EQ(CompareWithGolden("fight_slash"), "");
}

// ---- swing ids ---------------------------------------------------------------------

TEST_F(MovesTest, SwingIdsWrapPastZero) {
    // Ids count up until 254 and 255 both wrap to 1, so an id is never 0.
    const int cases[][2] = {{0, 1}, {1, 2}, {253, 254}, {254, 1}, {255, 1}};
    for (const auto& c : cases) {
        g_player.attackId = c[0];
        AdvanceAttackId();
        EXPECT_EQ(g_player.attackId, c[1]) << c[0];
    }
    // Through many swings the id never returns to 0, and the movement
    // frame's mod 255 never changes it.
    g_player.attackId = 0;
    // A thousand advances pass through every wrap and must stay within 1..254 each time.
    for (int i = 0; i < 1000; ++i) {
        AdvanceAttackId();
        ASSERT_GE(g_player.attackId, 1);
        ASSERT_EQ(g_player.attackId % 255, g_player.attackId);
    }
}

// ---- random draws and sound volumes ---------------------------------------------------

// How many random draws one frame of the running move takes: the next value
// drawn after the frame is found in a fresh sequence from the same seed.
int DrawsTakenByOneFrame() {
    // The sequence is reseeded, so the frame's draws and the reference draws come from the same
    // starting point. The wide range makes equal values from different draws unlikely.
    constexpr uint32_t SEED = 4242;
    constexpr int RANGE = 0x7fffffff;
    SeedRandom(SEED);
    StepPlayerAction();
    const int next = RollRandom(RANGE);
    SeedRandom(SEED);
    // Finds how many draws the frame used by locating its next value in the fresh sequence. Only
    // up to 8 are searched, and -1 means none matched.
    for (int k = 0; k < 8; ++k) {
        if (RollRandom(RANGE) == next) return k;
    }
    return -1;
}

TEST_F(MovesTest, EachMoveDrawsItsRandomNumbersOnTheRightFrames) {
    // With the special weapon and the special gauntlet every roll is taken:
    // the standing slash rolls for its shockwave, then for a critical hit
    // every frame; the dash attack rolls every frame and once more on its
    // first frame, whose own roll replaces the other.
    struct Case {
        const char* name;
        int action;
        int startCounter;
        int ground;
        int firstFrame;
        int laterFrame;
    };
    // firstFrame and laterFrame are the draws expected on the move's first frame and on the frame
    // after it.
    const Case cases[] = {
        {"standing slash", ACTION_SLASH, 0, GROUND_STANDING, 2, 1},
        {"crouching slash", ACTION_CROUCH_SLASH, 0, GROUND_STANDING, 1, 0},
        {"air slash", ACTION_AIR_SLASH, 0, GROUND_FALLING, 1, 0},
        {"down stab", ACTION_DOWN_STAB, 0, GROUND_FALLING, 1, 1},
        {"combo swing", ACTION_COMBO_SECOND, 1, GROUND_STANDING, 1, 0},
        {"combo finisher", ACTION_COMBO_THIRD, 1, GROUND_STANDING, 2, 0},
        {"dash attack", ACTION_DASH_ATTACK, 0, GROUND_STANDING, 2, 1},
        {"counter dash", ACTION_COUNTER_DASH, 0, GROUND_STANDING, 0, 0},
        {"shockwave spell", ACTION_SHOCKWAVE_SPELL, 0, GROUND_STANDING, 0, 0},
    };
    g_inventory[EquipSlot(EQUIP_WEAPON, EQUIP_TIER_SPECIAL)] = 3;
    // Both special pieces are equipped, so every conditional roll of every move is taken.
    g_inventory[EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_SPECIAL)] = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Effects are cleared for each case so that one left over from the previous case does not
        // add draws.
        ClearEffects();
        Place(X0, c.ground == GROUND_FALLING ? 60 : STAND_Y, c.ground, 1);
        g_player.action = c.action;
        g_player.moveCounter = c.startCounter;
        SetKeys({});
        EXPECT_EQ(DrawsTakenByOneFrame(), c.firstFrame);
        // The second count is meaningful only if the move is still running after its first frame.
        ASSERT_EQ(g_player.action, c.action);
        EXPECT_EQ(DrawsTakenByOneFrame(), c.laterFrame);
    }
    // Without the special pieces no move rolls at all.
    g_inventory = Inventory{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(X0, c.ground == GROUND_FALLING ? 60 : STAND_Y, c.ground, 1);
        g_player.action = c.action;
        g_player.moveCounter = c.startCounter;
        EXPECT_EQ(DrawsTakenByOneFrame(), 0);
    }
}

TEST_F(MovesTest, ADashAttackCriticalStaysForTheRestOfTheMove) {
    g_inventory[EquipSlot(EQUIP_WEAPON, EQUIP_TIER_SPECIAL)] = 3;
    // A fixed seed makes the sequence of rolls the same on every run.
    SeedRandom(77);
    int lateCriticals = 0;
    for (int dash = 0; dash < 30; ++dash) {
        Place(60, STAND_Y, GROUND_STANDING, 1);
        StartMove(ACTION_DASH_ATTACK);
        SetKeys({});
        StepPlayerAction();
        // A critical on the first frame is recorded, and every later frame must then keep
        // CRITICAL_POWER.
        bool critical = g_player.movePower == CRITICAL_POWER;
        while (g_player.action != ACTION_NONE) {
            StepPlayerAction();
            if (critical) {
                ASSERT_EQ(g_player.movePower, CRITICAL_POWER);
            } else if (g_player.movePower == CRITICAL_POWER) {
                critical = true;
                ++lateCriticals;
            } else {
                ASSERT_EQ(g_player.movePower, 10);
            }
        }
    }
    // At least one of 30 dashes must turn critical after its first frame under this seed.
    EXPECT_GT(lateCriticals, 0);
}

// Runs the current move to its end, with every sound effect stopped before
// each frame so that mode 0 never hides one; returns the first frame on
// which each (sound, volume) was started.
std::map<std::pair<int, int>, int> FirstFrameOfEachSound(int limit = 200) {
    // Keyed by (sound handle index, volume), so one sound started at two volumes is kept as two
    // entries.
    std::map<std::pair<int, int>, int> first;
    for (int f = 0; f < limit && g_player.action != ACTION_NONE; ++f) {
        // Halting every sound before the step means a sound already playing cannot keep this
        // frame's start from being recorded.
        for (int n = 1; n <= SOUND_EFFECT_COUNT; ++n) HaltSound(g_seHandles[n]);
        // Only the sound starts made after this count belong to the current frame.
        const int seen = HeadlessSoundStartCount();
        SetKeys({});
        StepPlayerAction();
        for (int i = seen; i < HeadlessSoundStartCount(); ++i) {
            const HeadlessSoundStart* start = HeadlessGetSoundStart(i);
            // Maps each started clip back to its handle index. Clips that are 0 or below are
            // skipped, and emplace keeps the first frame of each pair.
            for (int n = 1; n < SE_HANDLE_COUNT; ++n) {
                if (g_seHandles[n] == start->clip && start->clip > 0)
                    first.emplace(std::make_pair(n, start->volume), f);
            }
        }
    }
    return first;
}

TEST_F(MovesTest, EverySoundOfTheMovesPlaysAtItsVolume) {
    using Heard = std::map<std::pair<int, int>, int>;
    struct Case {
        const char* name;
        int action;
        int startCounter;
        int ground;
        Heard expected;
    };
    // Each entry gives a move's starting action, counter and ground, and the frame on which each
    // (sound, volume) first plays. The counter dash expects no sound at all.
    const Case cases[] = {
        {"standing slash",
         ACTION_SLASH,
         0,
         GROUND_STANDING,
         {{{SE_HERO_SWING, 170}, 0}, {{SE_SHING, 170}, 18}, {{SE_CONFIRM, 150}, 35}}},
        {"crouching slash",
         ACTION_CROUCH_SLASH,
         0,
         GROUND_STANDING,
         {{{SE_HERO_SWING, 170}, 0}, {{SE_SHING, 170}, 18}, {{SE_CONFIRM, 150}, 35}}},
        {"air slash",
         ACTION_AIR_SLASH,
         0,
         GROUND_FALLING,
         {{{SE_HERO_SWING, 170}, 0}, {{SE_SHING, 170}, 18}, {{SE_CONFIRM, 150}, 38}}},
        {"combo swing",
         ACTION_COMBO_SECOND,
         1,
         GROUND_STANDING,
         {{{SE_HERO_SWING, 170}, 0}, {{SE_SHING, 170}, 15}, {{SE_CONFIRM, 150}, 26}}},
        {"combo finisher",
         ACTION_COMBO_THIRD,
         1,
         GROUND_STANDING,
         {{{SE_HERO_SWING, 170}, 0}, {{SE_SHING, 170}, 15}, {{SE_CONFIRM, 150}, 26}}},
        {"dash attack",
         ACTION_DASH_ATTACK,
         0,
         GROUND_STANDING,
         {{{SE_HERO_SWING, 170}, 0}, {{SE_SHING, 170}, 21}, {{SE_CONFIRM, 150}, 35}}},
        {"counter dash", ACTION_COUNTER_DASH, 0, GROUND_STANDING, {}},
        {"shockwave spell",
         ACTION_SHOCKWAVE_SPELL,
         0,
         GROUND_STANDING,
         {{{SE_SHING, 170}, 0}, {{SE_CONFIRM, 170}, 6}, {{SE_CONFIRM, 150}, 50}}},
        {"quake spell", ACTION_QUAKE_SPELL, 0, GROUND_STANDING, {{{SE_CURSOR, 170}, 6}, {{SE_CONFIRM, 150}, 22}}},
        {"screen spell", ACTION_SCREEN_SPELL, 0, GROUND_FALLING, {{{SE_CONFIRM, 150}, 0}}},
    };
    // With 4 frames per entry, a combo move from counter 1 plays its shing on frame 15 (counter
    // 16, entry 4) and its confirm on frame 26, its last frame.
    g_inventory[EquipSlot(EQUIP_GAUNTLET, 1)] = 3;  // combo moves: 4 frames per entry
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearEffects();
        Place(X0, c.ground == GROUND_FALLING ? 60 : STAND_Y, c.ground, 1);
        g_player.action = c.action;
        g_player.moveCounter = c.startCounter;
        // Each move must play exactly these pairs and then end within FirstFrameOfEachSound's
        // 200-frame limit.
        EXPECT_EQ(FirstFrameOfEachSound(), c.expected);
        EXPECT_EQ(g_player.action, ACTION_NONE);
    }
}

TEST_F(MovesTest, UnknownActionsDoNothing) {
    // These action values are not handled by StepPlayerAction, so it must leave the action, the
    // position and the counter as they were.
    for (int action : {9, 10, 11, 19, -1, 1000}) {
        Place(X0, STAND_Y, GROUND_STANDING, 1);
        // Copies the hero before the action is set, so the comparison below sees any change the
        // step makes.
        const PlayerRecord before = g_player;
        g_player.action = action;
        StepPlayerAction();
        EXPECT_EQ(g_player.action, action);
        EXPECT_EQ(g_player.x, before.x);
        EXPECT_EQ(g_player.moveCounter, before.moveCounter);
    }
}

}  // namespace
