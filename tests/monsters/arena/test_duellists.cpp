// Arena duellists: sleeping and waking in the arena, the idle choices, the
// walks, the plain swing, the flurry and heavy strikes, and the mirror
// duellist's copies of the hero's boots and gauntlets.
#include <climits>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "arena_fighter_fixture.h"
#include "game/frame/sound_effects.h"
#include "game/hero/combat.h"
#include "game/hero/items.h"
#include "monsters/arena/duellists.h"

namespace {

// Kind numbers for the fighters under test. Update below sends 29 and 30 to UpdateKind29Duelist,
// 31 and 32 to UpdateKind31Duelist, and every other kind, 33 included, to UpdateMirrorDuelist.
constexpr int PLAIN = 29;
constexpr int FLURRY = 31;
constexpr int HEAVY_FLURRY = 32;
constexpr int MIRROR = 33;
// Each fighter is spawned this tall and stands on the arena floor, so its box runs from DUEL_Y
// down to ARENA_FLOOR_Y.
constexpr int DUEL_H = 40;
constexpr int DUEL_Y = ARENA_FLOOR_Y - DUEL_H;  // 160
constexpr int NEVER = 1000000000;               // a chance that never comes up in a test

class ArenaDuellistTest : public ArenaFighterTest {
protected:
    void SetUp() override {
        ArenaFighterTest::SetUp();
        for (int kind : {29, 30, 31, 32, 33, 34}) {
            // All six kinds get the same settings, so any difference in the expectations comes
            // from the update routines themselves.
            SetKind(kind, 30, 6, 5);
            // The first value is the bound of the attack draw, which attacks only on a 0. With
            // NEVER that draw is never 0, so idle tests see only walks; tests that want attacks
            // set it to 0. The second value is P4, which sets how many updates each animation
            // entry lasts: 2 by default.
            SetParams(kind, NEVER, 2);
        }
    }
    // Parameterised tests mix kinds, so they call this rather than one update routine. It calls
    // the routine directly instead of running UpdateMonsters, so no gate or other record is
    // touched.
    static void Update(int slot) {
        switch (g_monsters[slot].kind) {
            case 29:
            case 30:
                UpdateKind29Duelist(slot);
                break;
            case 31:
            case 32:
                UpdateKind31Duelist(slot);
                break;
            default:
                UpdateMirrorDuelist(slot);
                break;
        }
    }
    // Frames until the record leaves `state` (at most `limit`).
    static int FramesInState(int slot, int state, int limit = 2000) {
        // The limit keeps a state that never ends from hanging the test; callers compare the count
        // against an exact figure, so hitting the limit shows up as a failure.
        int frames = 0;
        while (g_monsters[slot].state == state && frames < limit) {
            Update(slot);
            ++frames;
        }
        return frames;
    }
    static void Own(std::initializer_list<int> slots) {
        // Marking an inventory slot as 1 makes it owned; the mirror duellist reads these slots to
        // pick its step, its backstep and its combo.
        for (int s : slots) g_inventory[s] = 1;
    }
};

// ---- the frame's writes and the zone rule ------------------------------------

struct FrameWritesCase {
    // inset is the body box's offset from x, offsetRight and offsetLeft are the draw offsets for
    // each facing, and keepsAttackBox says whether an attack box armed before a sleeping frame
    // survives it.
    int kind;
    int width;
    int inset;
    int offsetRight;
    int offsetLeft;
    int offsetY;
    bool keepsAttackBox;
};

// Lets gtest name a failing case by its kind instead of dumping raw bytes.
std::ostream& operator<<(std::ostream& os, const FrameWritesCase& c) { return os << "kind " << c.kind; }

class DuellistFrameWritesTest : public ArenaDuellistTest, public ::testing::WithParamInterface<FrameWritesCase> {};

TEST_P(DuellistFrameWritesTest, WritesSizeBoxesAndOffsetsEvenWhileAsleep) {
    const FrameWritesCase c = GetParam();
    HeroOutsideArena();
    for (int facing : {FACING_RIGHT, FACING_LEFT}) {
        const int slot = SpawnFighter(c.kind, 120, DUEL_H, 0);
        MonsterRecord& m = g_monsters[slot];
        m.facing = facing;
        // Every field below starts away from the value the sleeping update should leave, so each
        // expectation proves that the update itself wrote it.
        m.hidden = ARENA_ZONE;
        m.notSolid = 1;
        m.invulnerable = 1;
        m.animCounter = 7;
        m.timer = 3;
        m.sheet = 1;
        m.frame = 4;
        // An armed attack box: the plain duellist leaves it in place while asleep, and the flurry
        // and mirror kinds clear it.
        m.attackBoxX[0] = 50;
        m.attackBoxW[0] = 10;
        Update(slot);
        EXPECT_EQ(m.state, 0);
        EXPECT_EQ(m.hidden, 0);
        EXPECT_EQ(m.width, c.width);
        EXPECT_EQ(m.height, DUEL_H);
        // The body box is always 24 wide and centred in the record. For width 32 that is 4 + 24 +
        // 4, and for the 64-wide mirror it is 20 + 24 + 20.
        EXPECT_EQ(m.bodyBox, (Rect{120 + c.inset, DUEL_Y, 24, DUEL_H}));
        EXPECT_EQ(m.hurtBox, m.bodyBox);
        EXPECT_EQ(m.notSolid, 0);
        EXPECT_EQ(m.invulnerable, 0);
        EXPECT_EQ(m.drawOffsetX, facing == FACING_RIGHT ? c.offsetRight : c.offsetLeft);
        EXPECT_EQ(m.drawOffsetY, c.offsetY);
        EXPECT_EQ(m.animCounter, 0);
        EXPECT_EQ(m.timer, 0);
        EXPECT_EQ(m.sheet, 0);
        EXPECT_EQ(m.frame, 0);
        EXPECT_EQ(AttackArmed(m), c.keepsAttackBox);
        // A sleeping duellist owns no gates, even on its first update.
        EXPECT_EQ(GatesOwnedBy(slot), 0);
        FreeMonster(slot);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DuellistFrameWritesTest,
                         ::testing::Values(FrameWritesCase{PLAIN, 32, 4, 0, -16, 0, true},
                                           FrameWritesCase{FLURRY, 32, 4, 0, -16, -8, false},
                                           FrameWritesCase{MIRROR, 64, 20, 16, 0, 0, false}));

TEST_F(ArenaDuellistTest, WakesInTheHerosZoneBehindTwoGatesAndSleepsWhenHeLeaves) {
    for (int kind : {PLAIN, FLURRY, MIRROR}) {
        // Hero at x 240 is inside the arena zone, so the first pass wakes the duellist and closes
        // the room.
        HeroInArenaAt(240);
        const int slot = SpawnFighter(kind, 120, DUEL_H, 0);
        UpdateMonsters();
        EXPECT_GE(g_monsters[slot].state, 1) << kind;  // awake; it may already be walking
        EXPECT_EQ(GatesOwnedBy(slot), 2) << kind;
        // The gates hold the columns beside the zone, rising from the floor.
        for (int row = 18; row <= 24; ++row) {
            // With the floor at y 200 the duellist's bottom row is 24, so the gate walls rows 24
            // up to 18: seven rows from the owner's bottom row.
            EXPECT_EQ(GetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, ARENA_FIRST_COL - 1, row), CELL_WALL) << row;
            EXPECT_EQ(GetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, ARENA_LAST_COL + 1, row), CELL_WALL) << row;
        }
        HeroOutsideArena();
        // A single pass is enough both for the owner to fall asleep and for its gates to clear
        // their columns back to open.
        UpdateMonsters();
        EXPECT_EQ(g_monsters[slot].state, 0) << kind;
        EXPECT_EQ(GatesOwnedBy(slot), 0) << kind;
        EXPECT_EQ(GetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, ARENA_FIRST_COL - 1, 24), CELL_OPEN);
        FreeMonster(slot);
    }
}

TEST_F(ArenaDuellistTest, DefeatFreesTheDuellistAndItsGatesOpenOnTheirNextUpdate) {
    const int slot = SpawnFighter(MIRROR, 120, DUEL_H, 0);
    UpdateMonsters();
    ASSERT_EQ(GatesOwnedBy(slot), 2);
    // The mirror raises its guard while idle, so it is cleared before the blow; 30 damage then
    // takes all 30 of its hit points at once.
    g_monsters[slot].guard = 0;
    DamageMonster(slot, 10, 30, 1);
    EXPECT_EQ(g_monsters[slot].hp, 0);
    // On this pass the gates find their owner's slot empty, free themselves and reopen the
    // right-hand column.
    UpdateMonsters();
    EXPECT_EQ(LiveOfKind(MONSTER_ARENA_GATE), 0);
    EXPECT_EQ(GetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, ARENA_LAST_COL + 1, 20), CELL_OPEN);
}

TEST_F(ArenaDuellistTest, AStunnedDuellistFreezes) {
    // Spawned mid-walk, so an unstunned update would move it and advance its counter.
    const int slot = SpawnFighter(FLURRY, 120, DUEL_H, 2);
    UpdateMonsters();
    const int x = g_monsters[slot].x;
    const int counter = g_monsters[slot].animCounter;
    g_monsters[slot].hitStun = 5;
    // Five stun frames hold both x and the animation counter; the sixth pass runs the walk again.
    for (int i = 0; i < 5; ++i) UpdateMonsters();
    EXPECT_EQ(g_monsters[slot].x, x);
    EXPECT_EQ(g_monsters[slot].animCounter, counter);
    UpdateMonsters();
    EXPECT_NE(g_monsters[slot].animCounter, counter);
}

// ---- idling and its choices ---------------------------------------------------------

TEST_F(ArenaDuellistTest, PlainIdleFacesTheHeroAndShowsItsCycleAtThreeStepsAnEntry) {
    const int slot = SpawnFighter(PLAIN, 120, DUEL_H);
    MonsterRecord& m = g_monsters[slot];
    // The duellist's centre is 120 + 16 = 136, so a hero at 100 turns it left, which gives the
    // left draw offset of -16.
    HeroWithCentreAt(100);  // left of the duellist's centre (136)
    std::vector<int> frames;
    for (int i = 0; i < 23; ++i) {
        UpdateKind29Duelist(slot);
        frames.push_back(m.frame);
    }
    EXPECT_EQ(m.facing, FACING_LEFT);
    EXPECT_EQ(m.drawOffsetX, -16);
    EXPECT_EQ(m.sheet, 0);
    std::vector<int> expected;
    // The idle cycle is 0, 1, 0, 2 with each frame held 6 updates, 24 in all. Only 23 updates run,
    // because the 24th is the cycle's end, which draws for a walk; the next test covers it.
    for (int f : {0, 1, 0, 2}) expected.insert(expected.end(), 6, f);
    expected.pop_back();
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(m.state, 1);
}

TEST_F(ArenaDuellistTest, PlainIdleCycleEndChoosesAWalkOneChanceInP4PlusOneEachWay) {
    RandomReplay replay;
    const int slot = SpawnFighter(PLAIN, 120, DUEL_H);
    MonsterRecord& m = g_monsters[slot];
    int seen[4] = {};
    for (int trial = 0; trial < 40; ++trial) {
        m.state = 1;
        m.animCounter = 23;  // the last frame of the cycle
        UpdateKind29Duelist(slot);
        // The replay makes the same draws as the game, in the same order. The walk draw comes
        // first: 0 walks toward the hero, 1 walks away, and 2 stays. The attack draw is made only
        // when it stays.
        const int r = replay.Roll(2);
        int expected = r == 0 ? 2 : r == 1 ? 3 : 1;
        if (expected == 1 && replay.Roll(NEVER) == 0) expected = 4;
        EXPECT_EQ(m.state, expected) << trial;
        EXPECT_EQ(m.animCounter, 0);
        EXPECT_EQ(m.x, 120);  // a new state starts on the next frame
        ++seen[m.state];
    }
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
}

TEST_F(ArenaDuellistTest, PlainDuellistAttacksOnTheFrameAfterTheChoice) {
    // With a bound of 0 the attack draw is always 0, so the duellist attacks on its first idle
    // update.
    SetParams(PLAIN, 0, 2);  // attacks whenever it may
    const int slot = SpawnFighter(PLAIN, 120, DUEL_H);
    MonsterRecord& m = g_monsters[slot];
    m.hasHitPlayer = 1;
    // The choice frame only switches to state 4, resets the counter and clears hasHitPlayer; the
    // swing's first entry, with sheet 1, runs on the following update.
    UpdateKind29Duelist(slot);
    EXPECT_EQ(m.state, 4);
    EXPECT_EQ(m.animCounter, 0);
    EXPECT_EQ(m.hasHitPlayer, 0);
    EXPECT_EQ(m.sheet, 0);
    UpdateKind29Duelist(slot);
    EXPECT_EQ(m.sheet, 1);
    EXPECT_EQ(m.animCounter, 1);
}

TEST_F(ArenaDuellistTest, FlurryChoiceRunsAtOnceAndOnlyKind32TakesTheHeavyStrikes) {
    RandomReplay replay;
    SetParams(FLURRY, 0, 2);
    SetParams(HEAVY_FLURRY, 0, 2);
    for (int kind : {FLURRY, HEAVY_FLURRY}) {
        const int slot = SpawnFighter(kind, 120, DUEL_H);
        MonsterRecord& m = g_monsters[slot];
        int seen[7] = {};
        for (int trial = 0; trial < 80; ++trial) {
            m.state = 1;
            // Mid-cycle there is no walk draw, so the first draw is the attack one, bounded by 0
            // and always 0. Then a draw up to 5 picks the strike.
            m.animCounter = 3;  // inside a cycle: no walk roll
            UpdateKind31Duelist(slot);
            ASSERT_EQ(replay.Roll(0), 0);
            // Both kinds make this draw, so the replay stays in step for kind 31 too. Only kind 32
            // turns a 0 into state 5 and a 1 into state 6; every other result, and every result
            // for kind 31, is the flurry of state 4.
            const int r2 = replay.Roll(5);
            int expected = 4;
            if (kind == HEAVY_FLURRY && r2 == 0) expected = 5;
            if (kind == HEAVY_FLURRY && r2 == 1) expected = 6;
            EXPECT_EQ(m.state, expected) << kind << " trial " << trial;
            // Unlike the plain duellist, the flurry kinds run the attack's first entry on the
            // choice frame itself.
            EXPECT_EQ(m.animCounter, 1);  // its first frame already ran
            EXPECT_EQ(m.sheet, 1);
            ++seen[m.state];
        }
        if (kind == FLURRY) {
            EXPECT_EQ(seen[4], 80);
        } else {
            EXPECT_GT(seen[5], 0);
            EXPECT_GT(seen[6], 0);
        }
        FreeMonster(slot);
    }
}

TEST_F(ArenaDuellistTest, FlurryWalkChoiceAtTheCycleStartStepsInTheSameFrame) {
    RandomReplay replay;
    const int slot = SpawnFighter(FLURRY, 120, DUEL_H);
    MonsterRecord& m = g_monsters[slot];
    m.facing = FACING_RIGHT;
    // The hero on the right keeps it facing right, so toward means +2 pixels and away means -2.
    HeroWithCentreAt(240);
    for (int trial = 0; trial < 30; ++trial) {
        m.state = 1;
        m.animCounter = 0;
        m.x = 120;
        UpdateKind31Duelist(slot);
        const int r = replay.Roll(2);
        // The attack draw is made on every trial here, whatever the walk draw gave, and NEVER
        // keeps it from attacking.
        replay.Roll(NEVER);
        if (r == 0) {
            EXPECT_EQ(m.state, 2);
            // Frames 3 and 9 are the first entries of the toward and away walks, as listed in
            // TOWARD and AWAY below.
            EXPECT_EQ(m.x, 122);
            EXPECT_EQ(m.frame, 3);
        } else if (r == 1) {
            EXPECT_EQ(m.state, 3);
            EXPECT_EQ(m.x, 118);
            EXPECT_EQ(m.frame, 9);
        } else {
            EXPECT_EQ(m.state, 1);
            EXPECT_EQ(m.x, 120);
            EXPECT_EQ(m.frame, 0);
        }
    }
}

TEST_F(ArenaDuellistTest, MirrorIdleRaisesItsGuardButLetsARecoilRunDown) {
    const int slot = SpawnFighter(MIRROR, 120, DUEL_H);
    MonsterRecord& m = g_monsters[slot];
    // A counter past 0 keeps the idle update mid-cycle, away from the walk draw.
    m.animCounter = 1;
    UpdateMirrorDuelist(slot);
    // The idle update raises a guard of 0 to 1; the value 9 set next is left as it is after one
    // update.
    EXPECT_EQ(m.guard, 1);
    m.guard = 9;
    UpdateMirrorDuelist(slot);
    EXPECT_EQ(m.guard, 9);
}

TEST_F(ArenaDuellistTest, MirrorBacksAwayFromANearHeroOneChanceInThreeWithTheBackstepBoots) {
    RandomReplay replay;
    // EquipSlot(EQUIP_BOOTS, EQUIP_TIER_3) is the inventory slot that enables the backstep.
    Own({EquipSlot(EQUIP_BOOTS, EQUIP_TIER_3)});
    const int slot = SpawnFighter(MIRROR, 120, DUEL_H);
    MonsterRecord& m = g_monsters[slot];
    int backsteps = 0;
    for (int trial = 0; trial < 40; ++trial) {
        m.state = 1;
        m.animCounter = 1;
        m.x = 120;
        m.guard = 0;
        // The mirror is 64 wide at x 120, so its right edge is 184. A centre at 223 is 39 pixels
        // past that edge, inside the reach, while 40 pixels on either side (80 and 224) is
        // outside.
        HeroWithCentreAt(120 + 64 + 39);  // just inside the reach on the right
        UpdateMirrorDuelist(slot);
        // A 0 on the draw up to 2 backsteps, one chance in three; the attack draw that follows is
        // made either way.
        const bool back = replay.Roll(2) == 0;
        replay.Roll(NEVER);
        if (back) {
            ++backsteps;
            EXPECT_EQ(m.state, 3);
            EXPECT_EQ(m.x, 114);  // 6 pixels away from the hero it faces
            EXPECT_EQ(m.frame, 11);
            EXPECT_EQ(m.guard, 1);
        } else {
            EXPECT_EQ(m.state, 1);
            EXPECT_EQ(m.x, 120);
        }
    }
    EXPECT_GT(backsteps, 0);
    // Outside the reach no draw is made for it.
    for (int cx : {120 - 40, 120 + 64 + 40}) {
        m.state = 1;
        m.animCounter = 1;
        HeroWithCentreAt(cx);
        UpdateMirrorDuelist(slot);
        EXPECT_EQ(m.state, 1);
        // Outside the reach the backstep draw is skipped but the attack draw is still made, so the
        // replay draws only that one.
        replay.Roll(NEVER);
    }
    // Comparing the next real draw with the replay's proves that no draw was added or skipped
    // anywhere above.
    EXPECT_EQ(RollRandom(1000), replay.Roll(1000));  // the streams are still in step
}

// ---- walking --------------------------------------------------------------------------

struct WalkCase {
    int kind;
    int state;
    int facing;
    // dx is the total movement over the walk: 8 steps of 2 pixels. Its sign is independent of
    // facing, since state 3 walks away from the way the duellist faces.
    int dx;
    std::vector<int> frames;  // the frame shown on each entry
};

std::ostream& operator<<(std::ostream& os, const WalkCase& c) {
    return os << "kind " << c.kind << " state " << c.state << " facing " << c.facing;
}

class DuellistWalkTest : public ArenaDuellistTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(DuellistWalkTest, TwoPixelsAnEntryOverEightEntriesWithoutTurning) {
    const WalkCase c = GetParam();
    const int slot = SpawnFighter(c.kind, 120, DUEL_H, c.state);
    MonsterRecord& m = g_monsters[slot];
    m.facing = c.facing;
    // The hero stands behind the duellist, so the walk's end cannot be mistaken for a turn toward
    // him.
    HeroWithCentreAt(c.facing == FACING_RIGHT ? 60 : 250);  // behind it: it does not turn
    std::vector<int> shown;
    int frames = 0;
    while (m.state == c.state && frames < 100) {
        const int before = m.x;
        Update(slot);
        // At P4 2 each entry lasts two updates: the first moves 2 pixels and shows the new frame,
        // and the second holds still.
        if (frames % 2 == 0) {
            EXPECT_EQ(m.x - before, c.dx > 0 ? 2 : -2) << frames;
            shown.push_back(m.frame);
        } else {
            EXPECT_EQ(m.x, before) << frames;
        }
        ++frames;
    }
    EXPECT_EQ(frames, 16);
    EXPECT_EQ(m.x, 120 + c.dx);
    EXPECT_EQ(m.facing, c.facing);
    EXPECT_EQ(shown, c.frames);
    EXPECT_EQ(m.state, 1);
    // The body box follows x with the inset for the kind: 20 for the 64-wide mirror and 4 for the
    // others.
    EXPECT_EQ(m.bodyBox.x, m.x + (c.kind == MIRROR ? 20 : 4));
}

// A walk toward shows frames 3 to 9 and one away shows them in reverse; both end on 1, while the
// mirror's end on 10 instead.
const std::vector<int> TOWARD = {3, 4, 5, 6, 7, 8, 9, 1};
const std::vector<int> AWAY = {9, 8, 7, 6, 5, 4, 3, 1};
INSTANTIATE_TEST_SUITE_P(Walks, DuellistWalkTest,
                         ::testing::Values(WalkCase{PLAIN, 2, FACING_RIGHT, 16, TOWARD},
                                           WalkCase{PLAIN, 3, FACING_RIGHT, -16, AWAY},
                                           WalkCase{PLAIN, 2, FACING_LEFT, -16, TOWARD},
                                           WalkCase{FLURRY, 3, FACING_LEFT, 16, AWAY},
                                           WalkCase{MIRROR, 2, FACING_RIGHT, 16, {3, 4, 5, 6, 7, 8, 9, 10}},
                                           WalkCase{MIRROR, 3, FACING_LEFT, 16, {9, 8, 7, 6, 5, 4, 3, 10}}));

TEST_F(ArenaDuellistTest, AStepIntoAWallStaysInPlaceButStillPlaysTheWalk) {
    // The wall stands right in the path of the first step, so every step is refused.
    for (int row = 20; row <= 24; ++row) SetAttr(19, row, CELL_WALL);  // 153 is the box's right edge + 2
    const int slot = SpawnFighter(PLAIN, 120, DUEL_H, 2);
    MonsterRecord& m = g_monsters[slot];
    m.facing = FACING_RIGHT;
    const int frames = FramesInState(slot, 2);
    // A refused step still runs the full 16 updates and shows the walk's frames; only x stays put.
    EXPECT_EQ(frames, 16);
    EXPECT_EQ(m.x, 120);
}

struct MirrorWalkCase {
    std::vector<int> owned;
    // stepFrames is the number of updates each walk entry lasts for the given P4 and owned slots.
    int p4;
    int stepFrames;
};

std::ostream& operator<<(std::ostream& os, const MirrorWalkCase& c) {
    os << "P4 " << c.p4 << " owning";
    for (int s : c.owned) os << " " << s;
    return os;
}

class MirrorWalkStepTest : public ArenaDuellistTest, public ::testing::WithParamInterface<MirrorWalkCase> {};

TEST_P(MirrorWalkStepTest, BootsSetTheWalkingStep) {
    const MirrorWalkCase c = GetParam();
    SetParams(MIRROR, NEVER, c.p4);
    for (int s : c.owned) g_inventory[s] = 1;
    const int slot = SpawnFighter(MIRROR, 120, DUEL_H, 2);
    g_monsters[slot].facing = FACING_RIGHT;
    EXPECT_EQ(FramesInState(slot, 2), 8 * c.stepFrames);
    EXPECT_EQ(g_monsters[slot].x, 136);
}

// Slot 41 shortens the step by one and slot 53 lengthens it by one, and 53 wins when both are
// owned. Unlike the combo's attack step, this step can fall to 1 (slot 41 with P4 2).
INSTANTIATE_TEST_SUITE_P(Boots, MirrorWalkStepTest,
                         ::testing::Values(MirrorWalkCase{{}, 3, 3}, MirrorWalkCase{{41}, 3, 2},
                                           MirrorWalkCase{{53}, 3, 4}, MirrorWalkCase{{41, 53}, 3, 4},
                                           MirrorWalkCase{{41}, 2, 1}));

TEST_F(ArenaDuellistTest, MirrorBackstepRetreatsSeventyEightPixelsWithItsGuardUp) {
    Own({EquipSlot(EQUIP_BOOTS, EQUIP_TIER_3)});
    const int slot = SpawnFighter(MIRROR, 160, DUEL_H, 3);
    MonsterRecord& m = g_monsters[slot];
    m.facing = FACING_RIGHT;
    int frames = 0;
    // The backstep holds frame 11 and a raised guard on every update.
    while (m.state == 3 && frames < 100) {
        UpdateMirrorDuelist(slot);
        EXPECT_EQ(m.frame, 11);
        EXPECT_EQ(m.guard, 1);
        ++frames;
    }
    // 26 updates at 3 pixels each move it 78 pixels back from the hero it faces.
    EXPECT_EQ(frames, 26);
    EXPECT_EQ(m.x, 160 - 78);
}

TEST_F(ArenaDuellistTest, MirrorStepAwayWithoutTheBootsLowersItsGuard) {
    const int slot = SpawnFighter(MIRROR, 160, DUEL_H, 3);
    MonsterRecord& m = g_monsters[slot];
    m.facing = FACING_RIGHT;
    m.guard = 1;
    // Without the boots, state 3 is the ordinary walk away: the guard drops and the first step
    // moves 2 pixels.
    UpdateMirrorDuelist(slot);
    EXPECT_EQ(m.guard, 0);
    EXPECT_EQ(m.x, 158);
}

// ---- the plain swing -----------------------------------------------------------------

TEST_F(ArenaDuellistTest, PlainSwingStrikesOnlyWhileFrameThreeShows) {
    FighterSounds sounds;
    for (int facing : {FACING_RIGHT, FACING_LEFT}) {
        FighterSounds::Reset();
        const int slot = SpawnFighter(PLAIN, 120, DUEL_H, 4);
        MonsterRecord& m = g_monsters[slot];
        m.facing = facing;
        std::vector<int> shown;
        int frames = 0;
        while (m.state == 4 && frames < 100) {
            UpdateKind29Duelist(slot);
            shown.push_back(m.frame);
            EXPECT_EQ(m.sheet, 1);
            EXPECT_EQ(m.impactKind, IMPACT_PUSH);
            EXPECT_EQ(m.knockback, 20);
            EXPECT_EQ(m.attackDamage, 6);
            EXPECT_EQ(m.vanishOnHit, 0);
            EXPECT_EQ(m.drawOffsetX, facing == FACING_RIGHT ? -8 : -48);
            EXPECT_EQ(m.drawOffsetY, -16);
            if (m.frame == 3) {
                // The box is mirrored about the centre, 136. Facing right it covers 144 to 200,
                // facing left 72 to 128: in both cases 8 to 64 pixels from the centre.
                EXPECT_EQ(AttackBox(m), (Rect{facing == FACING_RIGHT ? 144 : 72, DUEL_Y - 16, 56, 56}));
            } else {
                EXPECT_FALSE(AttackArmed(m)) << frames;
            }
            ++frames;
        }
        std::vector<int> expected;
        // Nineteen entries at two updates each: a 38-update swing with the strike only on frame 3.
        for (int f : {0, 1, 1, 1, 1, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}) expected.insert(expected.end(), 2, f);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(m.state, 1);
        EXPECT_EQ(FighterSounds::StartsOf(SE_MONSTER_SWING), 1);  // skipped while it still plays
        FreeMonster(slot);
        // The second pass faces left, so the hero is moved to the left of the centre, where the
        // duellist faces.
        HeroWithCentreAt(100);
    }
}

TEST_F(ArenaDuellistTest, PlainDuellistFallingAsleepMidSwingLeavesItsBladeArmed) {
    const int slot = SpawnFighter(PLAIN, 120, DUEL_H, 4);
    MonsterRecord& m = g_monsters[slot];
    m.facing = FACING_RIGHT;
    while (m.frame != 3) UpdateKind29Duelist(slot);
    const Rect box = AttackBox(m);
    HeroOutsideArena();
    // The sleeping update clears the state but not the armed box, as keepsAttackBox says for the
    // plain kind.
    UpdateKind29Duelist(slot);
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(AttackBox(m), box);
    // Back in the zone it starts from state 1 again; the box stays until a swing.
    HeroInArenaAt(240);
    // Waking puts it back in state 1 without a swing, so the old box is still armed.
    UpdateKind29Duelist(slot);
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(AttackBox(m), box);
}

// ---- flurry and heavy strikes ---------------------------------------------------------

struct FlurryCase {
    int kind;
    int state;
    // entries is the animation length; each entry lasts two updates at P4 2.
    int entries;
    int impact;
    int knockback;
    int damage;
    int swingSounds;  // swing sound starts
};

std::ostream& operator<<(std::ostream& os, const FlurryCase& c) {
    return os << "kind " << c.kind << " state " << c.state;
}

class FlurryAttackTest : public ArenaDuellistTest, public ::testing::WithParamInterface<FlurryCase> {};

TEST_P(FlurryAttackTest, CutsLowOnFrameTwoAndHighOnFrameFourReArmedEachFrame) {
    const FlurryCase c = GetParam();
    FighterSounds sounds;
    for (int facing : {FACING_RIGHT, FACING_LEFT}) {
        FighterSounds::Reset();
        const int slot = SpawnFighter(c.kind, 120, DUEL_H, c.state);
        MonsterRecord& m = g_monsters[slot];
        m.facing = facing;
        int frames = 0;
        int cuts = 0;
        while (m.state == c.state && frames < 200) {
            // hasHitPlayer is set before every update. Strike frames clear it, so each strike
            // frame can land again, and other frames leave it alone.
            m.hasHitPlayer = 1;
            UpdateKind31Duelist(slot);
            EXPECT_EQ(m.sheet, 1);
            EXPECT_EQ(m.impactKind, c.impact);
            EXPECT_EQ(m.knockback, c.knockback);
            EXPECT_EQ(m.attackDamage, c.damage);
            EXPECT_EQ(m.drawOffsetX, facing == FACING_RIGHT ? 0 : -56);
            EXPECT_EQ(m.drawOffsetY, -8);
            if (m.frame == 2) {
                // The low cut is 56 wide and sits 16 pixels lower; the high cut on frame 4 is 64
                // wide. Both boxes end 8 pixels from the centre, 136, on the side the duellist
                // faces.
                EXPECT_EQ(AttackBox(m), (Rect{facing == FACING_RIGHT ? 144 : 72, DUEL_Y + 16, 56, 24}));
                EXPECT_EQ(m.hasHitPlayer, 0);
                ++cuts;
            } else if (m.frame == 4) {
                EXPECT_EQ(AttackBox(m), (Rect{facing == FACING_RIGHT ? 144 : 64, DUEL_Y, 64, 24}));
                EXPECT_EQ(m.hasHitPlayer, 0);
                ++cuts;
            } else {
                EXPECT_FALSE(AttackArmed(m));
                EXPECT_EQ(m.hasHitPlayer, 1);
            }
            ++frames;
        }
        EXPECT_EQ(frames, c.entries * 2);
        // The flurry of state 4 spends 24 updates on strike frames; each heavy strike spends 4.
        EXPECT_EQ(cuts, c.state == 4 ? 24 : 4);
        EXPECT_EQ(m.state, 1);
        EXPECT_EQ(FighterSounds::StartsOf(SE_MONSTER_SWING), c.swingSounds);
        // Every case starts the heavy swing sound exactly once, while the ordinary swing sound is
        // started only by the heavy strikes of states 5 and 6.
        EXPECT_EQ(FighterSounds::StartsOf(SE_HEAVY_SWING), 1);
        FreeMonster(slot);
    }
}

INSTANTIATE_TEST_SUITE_P(Strikes, FlurryAttackTest,
                         ::testing::Values(FlurryCase{FLURRY, 4, 38, IMPACT_LIGHT, 6, 6, 0},
                                           FlurryCase{HEAVY_FLURRY, 4, 38, IMPACT_LIGHT, 6, 6, 0},
                                           FlurryCase{HEAVY_FLURRY, 5, 44, IMPACT_HEAVY_PUSH, 20, 12, 1},
                                           FlurryCase{HEAVY_FLURRY, 6, 43, IMPACT_HEAVY_PUSH, 20, 12, 1}));

TEST_F(ArenaDuellistTest, HeavyStrikeSoundsItsBlowOnEntryTwentyNine) {
    FighterSounds sounds;
    const int slot = SpawnFighter(HEAVY_FLURRY, 120, DUEL_H, 5);
    MonsterRecord& m = g_monsters[slot];
    // After 58 updates the counter is 58, 29 entries at two updates each, and the swing sound has
    // not started yet.
    for (int i = 0; i < 58; ++i) UpdateKind31Duelist(slot);
    EXPECT_EQ(FighterSounds::StartsOf(SE_MONSTER_SWING), 0);
    EXPECT_EQ(m.animCounter, 58);
    // The 59th update starts the blow's sound.
    UpdateKind31Duelist(slot);
    EXPECT_EQ(FighterSounds::StartsOf(SE_MONSTER_SWING), 1);
}

// ---- the mirror duellist's combos ----------------------------------------------------

struct ComboCase {
    std::vector<int> owned;
    int p4;
    // attackStep is the number of updates each combo entry lasts, and lunge is the total forward
    // movement.
    int attackStep;
    int entries;
    int lunge;   // pixels forward over the whole attack
    int swings;  // swing sound starts (restarted each time)
};

std::ostream& operator<<(std::ostream& os, const ComboCase& c) {
    os << "P4 " << c.p4 << " owning";
    for (int s : c.owned) os << " " << s;
    return os;
}

class MirrorComboTest : public ArenaDuellistTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(MirrorComboTest, GauntletsChooseTheComboAndItsStep) {
    const ComboCase c = GetParam();
    FighterSounds sounds;
    SetParams(MIRROR, NEVER, c.p4);
    for (int s : c.owned) g_inventory[s] = 1;
    // Spawned near the arena's left side, with room for the longest lunge of 76 pixels.
    const int slot = SpawnFighter(MIRROR, 48, DUEL_H, 4);
    MonsterRecord& m = g_monsters[slot];
    m.facing = FACING_RIGHT;
    m.guard = 1;
    int frames = 0;
    int finisherFrames = 0;
    while (m.state == 4 && frames < 1000) {
        UpdateMirrorDuelist(slot);
        // The attack drops any guard and clears hasHitPlayer on every update.
        EXPECT_EQ(m.guard, 0);
        EXPECT_EQ(m.hasHitPlayer, 0);
        EXPECT_EQ(m.sheet, 1);
        EXPECT_EQ(m.drawOffsetX, 16);
        EXPECT_EQ(m.drawOffsetY, -16);
        if (m.frame == 10) {
            ++finisherFrames;
            EXPECT_EQ(m.attackDamage, 12);
            EXPECT_EQ(m.knockback, 20);
            EXPECT_EQ(m.impactKind, IMPACT_PUSH);
        } else {
            EXPECT_EQ(m.attackDamage, 6);
            // Ordinary cuts push by 4 per update of the step: at step 3 the knockback is 12.
            EXPECT_EQ(m.knockback, 4 * c.attackStep);
            EXPECT_EQ(m.impactKind, IMPACT_LIGHT);
        }
        if (m.frame == 2 || m.frame == 7 || m.frame == 10) {
            // Each cut frame (2 and 7) and the finisher (10) strikes from 40 pixels inside the
            // left edge when facing right.
            EXPECT_EQ(AttackBox(m), (Rect{m.x + 40, DUEL_Y - 16, 56, 56}));
        } else {
            EXPECT_FALSE(AttackArmed(m));
        }
        ++frames;
    }
    EXPECT_EQ(frames, c.entries * c.attackStep);
    // The finisher is shown for one entry only, so it spans exactly attackStep updates.
    EXPECT_EQ(finisherFrames, c.attackStep);
    EXPECT_EQ(m.x, 48 + c.lunge);
    EXPECT_EQ(FighterSounds::StartsOf(SE_MONSTER_SWING), c.swings);
}

// Each lunge moves 4 pixels: the slash makes 7 (28 pixels), the double combo 13 (52) and the
// triple 19 (76). Slot 34 gives the double combo, slot 46 the triple, slot 40 a step of 2 and slot
// 52 a step of 4; the larger choice wins when both are owned, and the step never goes below 2.
INSTANTIATE_TEST_SUITE_P(Gauntlets, MirrorComboTest,
                         ::testing::Values(ComboCase{{}, 3, 3, 15, 28, 1},        // slash
                                           ComboCase{{34}, 3, 3, 30, 52, 3},      // double combo
                                           ComboCase{{46}, 3, 3, 42, 76, 5},      // triple combo
                                           ComboCase{{34, 46}, 3, 3, 42, 76, 5},  // triple wins
                                           ComboCase{{40}, 3, 2, 15, 28, 1},      // quicker
                                           ComboCase{{52}, 3, 4, 15, 28, 1},      // slower
                                           ComboCase{{40, 52}, 3, 4, 15, 28, 1},  // slower wins
                                           ComboCase{{40}, 2, 2, 15, 28, 1}));    // never below 2

TEST_F(ArenaDuellistTest, MirrorFinisherFacingLeftStrikesFromTheLeftEdge) {
    const int slot = SpawnFighter(MIRROR, 200, DUEL_H, 4);
    MonsterRecord& m = g_monsters[slot];
    m.facing = FACING_LEFT;
    while (m.frame != 10 && m.state == 4) UpdateMirrorDuelist(slot);
    ASSERT_EQ(m.frame, 10);
    // Facing left, the finisher's box and the draw offset both start 32 pixels left of x.
    EXPECT_EQ(AttackBox(m), (Rect{m.x - 32, DUEL_Y - 16, 56, 56}));
    EXPECT_EQ(m.drawOffsetX, -32);
    EXPECT_EQ(m.x, 200 - 7 * 4);  // five wind-up lunges, the cut's and the finisher's
}

TEST_F(ArenaDuellistTest, AStepChangedMidComboPastTheTableEndsTheAttack) {
    SetParams(MIRROR, NEVER, 3);
    Own({EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_SPECIAL)});  // attack step 4
    const int slot = SpawnFighter(MIRROR, 48, DUEL_H, 4);
    MonsterRecord& m = g_monsters[slot];
    m.facing = FACING_RIGHT;
    // At step 4, 40 updates place it in entry 10 of the slash's 15.
    for (int i = 0; i < 40; ++i) UpdateMirrorDuelist(slot);  // into entry 10 of 15
    ASSERT_EQ(m.state, 4);
    g_inventory[EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_SPECIAL)] = 0;
    // The entry is read from the counter and the current step, so at step 2 the same count of 40
    // reads as entry 20, past the table's end.
    Own({EquipSlot(EQUIP_GAUNTLET, EQUIP_TIER_2)});  // attack step 2: entry 20
    UpdateMirrorDuelist(slot);
    // Running past the table ends the attack: back to idle with the counter reset.
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.animCounter, 0);
    EXPECT_EQ(m.frame, 4);  // the slash's last entry
}

}  // namespace
