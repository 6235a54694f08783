// The sealed guardian: sealed until a blow from a hero holding the key, the
// room closing, the awakening flicker, the patrol with its drift and bolts,
// the charge and the laser, and the dying blink.
#include <ostream>

#include "set_piece_fixture.h"

namespace {

// The guardian's hit points: a deflected blow leaves 40, a blow while patrolling leaves 35.
constexpr int GUARDIAN_HP = 40;
// The guardian hits with the statues' attack value.
constexpr int GUARDIAN_ATTACK = STATUE_ATTACK;

class SealedGuardianTest : public SetPieceTest {
protected:
    void SetUp() override {
        SetPieceTest::SetUp();  // the guardian: 40 hit points, P3 a bolt almost never, P4 2
        // Kind 64 is the bolt kind FindKind looks for in the bolt test.
        SetKind(64, 1, 3);
        // The laser and arena gate kinds get entries so the guardian can spawn them.
        SetKind(MONSTER_LASER_BEAM, 1);
        SetKind(MONSTER_ARENA_GATE, 1);
        HeroAt(20, 24);
    }

    static int Guardian(int x, int y, int state = 0) { return Place(MONSTER_SEALED_GUARDIAN, x, y, state); }

    // Step runs only UpdateSealedGuardian, so no hits are dealt and no other monsters update.
    static void Step(int slot, int frames = 1) { SetPieceTest::Step(UpdateSealedGuardian, slot, frames); }

    // Returns the first live record of the kind from slot 1, or 0 when there is none; callers
    // assert it is nonzero.
    static int FindKind(int kind) {
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            if (g_monsters[s].hp != 0 && g_monsters[s].kind == kind) return s;
        }
        return 0;
    }

    // A room of zone code 5, columns 5..30, rows 5..20, open ground around it.
    static void MakeRoom() {
        for (int row = 5; row <= 20; ++row) {
            for (int col = 5; col <= 30; ++col) SetAttr(col, row, 5);
        }
    }
};

TEST_F(SealedGuardianTest, SealedBodyHurtsAHeroWhoWalksIntoIt) {
    const int slot = Guardian(80, 80);
    // The hurt box (96, 88, 16, 24) is the guardian's x + 16, y + 8, so a centre of (104, 100) is
    // on it.
    HeroAt(104, 100);  // on its core
    Step(slot);
    const MonsterRecord& m = g_monsters[slot];
    // Sealed, it shows frame 9, holds guard 1, and is passable yet not invulnerable; its attack
    // box equals the hurt box, so touching the core hurts.
    EXPECT_EQ(m.frame, 9);
    EXPECT_EQ(m.guard, 1);
    EXPECT_EQ(m.notSolid, 1);
    EXPECT_EQ(m.invulnerable, 0);
    EXPECT_TRUE(SameRect(m.hurtBox, Rect{96, 88, 16, 24}));
    EXPECT_EQ(m.attackBoxX[0], 96);
    EXPECT_EQ(m.attackBoxY[0], 88);
    EXPECT_EQ(m.attackBoxW[0], 16);
    EXPECT_EQ(m.attackBoxH[0], 24);
    EXPECT_EQ(m.attackDamage, GUARDIAN_ATTACK);
    EXPECT_EQ(m.impactKind, IMPACT_HEAVY_PUSH);
    EXPECT_EQ(m.knockback, 20);
    // Applying monster attacks gives damage and a knockback timer of 20, the record's knockback.
    HitPlayerWithMonsterAttacks();
    EXPECT_GT(g_player.pendingDamage, 0);
    EXPECT_EQ(g_player.knockbackTimer, 20);
}

TEST_F(SealedGuardianTest, FacesTheHeroWhileSealed) {
    const int slot = Guardian(80, 80);
    // The centre 80 + 24 = 104 ties with the hero's and still faces right; 103 faces left.
    HeroAt(104, 300);  // its centre x exactly
    Step(slot);
    EXPECT_EQ(g_monsters[slot].facing, FACING_RIGHT);
    HeroAt(103, 300);
    Step(slot);
    EXPECT_EQ(g_monsters[slot].facing, FACING_LEFT);
}

TEST_F(SealedGuardianTest, NeitherWalkingInNorHoldingTheKeyWakesIt) {
    MakeRoom();
    const int slot = Guardian(80, 80);
    g_inventory[INV_GUARDIAN_KEY] = 1;
    HeroAt(150, 100);
    // Three hundred frames with the key and the hero near, but no blow: it stays sealed and no
    // gate appears.
    for (int i = 0; i < 300; ++i) UpdateMonsters();
    EXPECT_EQ(g_monsters[slot].state, 0);
    EXPECT_EQ(CountKind(MONSTER_ARENA_GATE), 0);
}

TEST_F(SealedGuardianTest, ABlowWithTheKeyWakesItAndClosesTheRoom) {
    MakeRoom();
    const int slot = Guardian(80, 80);
    g_inventory[INV_GUARDIAN_KEY] = 1;
    HeroAt(150, 100);
    // One frame first sets the sealed guard before the blow lands.
    UpdateMonsters();
    // The blow's stun of 12 goes into guard while the hit points stay unchanged.
    Strike(slot, 12);
    EXPECT_EQ(g_monsters[slot].hp, GUARDIAN_HP);  // the blow bounced off
    EXPECT_EQ(g_monsters[slot].guard, 12);
    UpdateMonsters();
    EXPECT_EQ(g_monsters[slot].state, 1);
    // The stance tests show a keyless blow answered by a blast and a flash; here neither happens.
    EXPECT_EQ(g_monsters[slot].attackBoxW[0], 0);  // it wakes instead of blasting
    EXPECT_EQ(g_camera.flashFramesLeft, 0);
    // The following frame starts the awakening: state 2, timer 1, bounceDir 0, and two arena gates
    // each parented to the guardian.
    UpdateMonsters();
    EXPECT_EQ(g_monsters[slot].state, 2);
    EXPECT_EQ(g_monsters[slot].timer, 1);
    EXPECT_EQ(g_monsters[slot].bounceDir, 0);
    EXPECT_EQ(CountKind(MONSTER_ARENA_GATE), 2);
    for (int s = 1; s < MAX_MONSTERS; ++s) {
        if (g_monsters[s].hp != 0 && g_monsters[s].kind == MONSTER_ARENA_GATE) {
            EXPECT_EQ(g_monsters[s].parent, slot);
        }
    }
}

// No room is made here, so the blow wakes it but no gates appear.
TEST_F(SealedGuardianTest, OutsideAnyZoneItWakesWithoutGates) {
    const int slot = Guardian(80, 80);
    g_inventory[INV_GUARDIAN_KEY] = 1;
    UpdateMonsters();
    Strike(slot, 12);
    UpdateMonsters();
    UpdateMonsters();
    EXPECT_EQ(g_monsters[slot].state, 2);
    EXPECT_EQ(CountKind(MONSTER_ARENA_GATE), 0);
}

TEST_F(SealedGuardianTest, AwakeningFlickersFor141FramesThenPatrols) {
    const int slot = Guardian(80, 80, 1);
    HeroAt(250, 100);
    const MonsterRecord& m = g_monsters[slot];
    for (int i = 0; i < 141; ++i) {
        const int t = m.timer;
        Step(slot);
        ASSERT_EQ(m.state, 2) << "update " << i;
        // The timer is read before the step since the picture depends on the value at the start of
        // that update: frame 9 on multiples of 4 below 70, of 8 from 70.
        const int period = t < 70 ? 4 : 8;
        EXPECT_EQ(m.frame, t % period == 0 ? 9 : 0) << "timer " << t;
        EXPECT_EQ(m.attackBoxW[0], 0);
        EXPECT_EQ(m.x, 80);
        EXPECT_EQ(m.y, 80);
    }
    // The 142nd update starts the patrol in state 3.
    Step(slot);
    EXPECT_EQ(m.state, 3);
    EXPECT_EQ(m.timer, 142);  // the patrol clock goes on from here
}

struct WalkCase {
    int state;
    int heroOffset;  // hero centre x minus the guardian's x
    bool wallAhead;
    int dx;
    int nextState;
    int facing;
};

std::ostream& operator<<(std::ostream& os, const WalkCase& c) {
    return os << "state " << c.state << " hero +" << c.heroOffset << (c.wallAhead ? " wall" : "");
}

class GuardianWalkTest : public SealedGuardianTest, public ::testing::WithParamInterface<WalkCase> {};

// State 3 steps right with its face left and state 4 steps left with its face right, as the table
// rows show.
TEST_P(GuardianWalkTest, WalksTowardANearHeroFacingAwayAndTurnsAtWalls) {
    const WalkCase c = GetParam();
    const int x = 120;
    const int y = 80;
    const int slot = Guardian(x, y, c.state);
    // bounceDir 1 makes it drift down, y + 2 on a frame that keeps its state.
    g_monsters[slot].bounceDir = 1;
    if (c.wallAhead) {
        // The wall column is the one just ahead: for state 3 (120 + 4 + 47) / 8 = 21, for state 4
        // (120 - 4) / 8 = 14.
        const int col = c.state == 3 ? (x + 4 + 47) / 8 : (x - 4) / 8;
        for (int row = 0; row < 30; ++row) SetAttr(col, row, CELL_WALL);
    }
    HeroAt(x + c.heroOffset, 300);
    Step(slot);
    const MonsterRecord& m = g_monsters[slot];
    EXPECT_EQ(m.state, c.nextState);
    EXPECT_EQ(m.x, x + c.dx);
    EXPECT_EQ(m.facing, c.facing);
    EXPECT_EQ(m.guard, 0);
    if (c.nextState == c.state) {
        EXPECT_EQ(m.y, y + 2);  // drifting down
        // Its boxes follow it: body at x + 16, y - 32, 16 x 72, hurt at x + 16, y + 8, 16 x 24.
        EXPECT_TRUE(SameRect(m.bodyBox, Rect{m.x + 16, m.y - 32, 16, 72}));
        EXPECT_TRUE(SameRect(m.hurtBox, Rect{m.x + 16, m.y + 8, 16, 24}));
    } else {
        EXPECT_EQ(m.y, y);  // a turn ends the frame
    }
}

// State 3 takes its step of 4 only while the hero is at most 47 left of x, state 4 only while the
// hero is at most 95 right; a wall turns it to the other state without moving.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuardianWalkTest,
    ::testing::Values(WalkCase{3, -47, false, 4, 3, FACING_LEFT}, WalkCase{3, -48, false, 0, 3, FACING_LEFT},
                      WalkCase{3, 200, true, 0, 4, FACING_LEFT}, WalkCase{4, 95, false, -4, 4, FACING_RIGHT},
                      WalkCase{4, 96, false, 0, 4, FACING_RIGHT}, WalkCase{4, -200, true, 0, 3, FACING_RIGHT}));

TEST_F(SealedGuardianTest, DriftBouncesOffTheCeiling) {
    const int slot = Guardian(120, 82, 3);
    // Row 9 covers y 72..79, so the guardian's top at y stays clear only for y 80 and below.
    SetWallRow(9);    // rows 0..79 open above row 10
    HeroAt(20, 300);  // far left: no walking
    const MonsterRecord& m = g_monsters[slot];
    Step(slot);
    // It starts drifting up from 82 to 80.
    EXPECT_EQ(m.y, 80);
    Step(slot);  // 78 would reach row 9
    EXPECT_EQ(m.y, 80);
    // The blocked move reverses the drift to down.
    EXPECT_EQ(m.bounceDir, 1);
    Step(slot);
    EXPECT_EQ(m.y, 82);
}

TEST_F(SealedGuardianTest, PatrolPlaysItsTableAtP4FramesAnEntry) {
    const int slot = Guardian(120, 80, 3);
    HeroAt(20, 300);
    // Each picture 0..3 is held for four updates, then it starts again at 0.
    const int expected[] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 0, 0};
    for (int f : expected) {
        Step(slot);
        EXPECT_EQ(g_monsters[slot].frame, f);
    }
}

TEST_F(SealedGuardianTest, FiresBoltsAwayFromItsWay) {
    g_monsterKinds[MONSTER_SEALED_GUARDIAN].params[0] = 0;  // every frame
    const int slot = Guardian(120, 80, 3);
    HeroAt(20, 300);
    Step(slot);
    const int bolt = FindKind(64);
    ASSERT_NE(bolt, 0);
    // Facing left in state 3, the bolt starts at the guardian's own x and 12 below its y, heading
    // left, with no parent.
    EXPECT_EQ(g_monsters[bolt].x, 120);
    EXPECT_EQ(g_monsters[bolt].y, 92);
    EXPECT_EQ(g_monsters[bolt].facing, FACING_LEFT);
    EXPECT_EQ(g_monsters[bolt].parent, 0);
    // The bolt is freed so the next FindKind finds only the new one.
    FreeMonster(bolt);
    g_monsters[slot].state = 4;
    const int y = g_monsters[slot].y;
    Step(slot);
    const int right = FindKind(64);
    ASSERT_NE(right, 0);
    // In state 4 the bolt starts at x + 32 and heads right.
    EXPECT_EQ(g_monsters[right].x, 152);
    EXPECT_EQ(g_monsters[right].y, y + 12);
    EXPECT_EQ(g_monsters[right].facing, FACING_RIGHT);
}

TEST_F(SealedGuardianTest, ChargesAfterAThousandPatrolFramesThenFiresTheLaser) {
    const int slot = Guardian(120, 80, 3);
    const MonsterRecord& m = g_monsters[slot];
    // A patrol clock of 1000 sends the next update into the charge.
    g_monsters[slot].timer = 1000;
    HeroAt(200, 150);  // right of it and below
    Step(slot);
    EXPECT_EQ(m.state, 5);
    EXPECT_EQ(m.timer, 1);
    EXPECT_EQ(m.x, 124);  // the patrol's step of this frame still happens
    EXPECT_EQ(m.y, 81);   // drifting toward the hero's height
    EXPECT_EQ(m.facing, FACING_RIGHT);
    EXPECT_EQ(m.guard, 1);
    EXPECT_EQ(m.notSolid, 0);
    // Charging it shows frame 4, holds guard 1 and turns solid.
    EXPECT_EQ(m.frame, 4);
    // Another 99 updates bring the charge timer to 100 without moving it or firing.
    Step(slot, 99);
    EXPECT_EQ(m.state, 5);
    EXPECT_EQ(m.x, 124);
    EXPECT_EQ(CountKind(MONSTER_LASER_BEAM), 0);
    Step(slot);
    // The 100th charge update fires the laser and moves to state 6.
    EXPECT_EQ(m.state, 6);
    EXPECT_EQ(m.timer, 1);
    const int laser = FindKind(MONSTER_LASER_BEAM);
    ASSERT_NE(laser, 0);
    // A laser to the right starts 40 right of x and 12 above y.
    EXPECT_EQ(g_monsters[laser].x, m.x + 40);
    EXPECT_EQ(g_monsters[laser].y, m.y - 12);
    EXPECT_EQ(g_monsters[laser].facing, FACING_RIGHT);
    EXPECT_EQ(g_monsters[laser].parent, slot);
    EXPECT_EQ(g_monsters[laser].drawLayer, 11);
    EXPECT_EQ(m.guard, 0);
    EXPECT_EQ(m.notSolid, 0);
    // State 6 lasts 70 updates and spawns only the one laser.
    Step(slot, 69);
    EXPECT_EQ(m.state, 6);
    EXPECT_EQ(CountKind(MONSTER_LASER_BEAM), 1);  // one laser a charge
    Step(slot);
    EXPECT_EQ(m.state, 4);  // the hero is right of it
    // Leaving the laser it resets its timer and animation counter, choosing state 4 for a hero on
    // the right.
    EXPECT_EQ(m.timer, 0);
    EXPECT_EQ(m.animCounter, 0);
}

TEST_F(SealedGuardianTest, LaserGoesLeftForAHeroOnTheLeft) {
    const int slot = Guardian(120, 80, 5);
    g_monsters[slot].facing = FACING_RIGHT;
    // Timer 99 makes the next update the last charge frame.
    g_monsters[slot].timer = 99;
    HeroAt(40, 100);
    Step(slot);  // the last charge frame turns it to the hero
    EXPECT_EQ(g_monsters[slot].facing, FACING_LEFT);
    Step(slot);
    const int laser = FindKind(MONSTER_LASER_BEAM);
    ASSERT_NE(laser, 0);
    // A laser to the left starts 184 left of x.
    EXPECT_EQ(g_monsters[laser].x, 120 - 184);
    EXPECT_EQ(g_monsters[laser].facing, FACING_LEFT);
    // Timer 70 ends the laser on the next update; with the hero on the left it returns to state 3.
    g_monsters[slot].timer = 70;
    Step(slot);
    EXPECT_EQ(g_monsters[slot].state, 3);
}

TEST_F(SealedGuardianTest, ChargingDeflectsTheSwordButPatrollingTakesIt) {
    // In the charge state 5 the blow is deflected and hp stays at 40.
    const int slot = Guardian(120, 80, 5);
    HeroAt(20, 300);
    UpdateMonsters();
    Strike(slot, 10);
    EXPECT_EQ(g_monsters[slot].hp, GUARDIAN_HP);
    g_monsters[slot].state = 3;
    g_monsters[slot].guard = 0;
    UpdateMonsters();
    Strike(slot, 10);
    // Patrolling with guard 0 the same blow takes 5 hit points.
    EXPECT_EQ(g_monsters[slot].hp, GUARDIAN_HP - 5);
    // It stands still while the blow's stun runs.
    const int x = g_monsters[slot].x;
    const int y = g_monsters[slot].y;
    // The stun of 10 holds it in place for 10 updates; the 11th lets it drift again.
    for (int i = 0; i < 10; ++i) UpdateMonsters();
    EXPECT_EQ(g_monsters[slot].x, x);
    EXPECT_EQ(g_monsters[slot].y, y);
    UpdateMonsters();
    EXPECT_NE(g_monsters[slot].y, y);
}

TEST_F(SealedGuardianTest, DefeatedItBlinksOutAndIsFreed) {
    const int slot = Guardian(120, 80, 3);
    HeroAt(20, 300);
    UpdateMonsters();
    g_monsters[slot].hp = 5;
    Strike(slot, 0, 5);
    const MonsterRecord& m = g_monsters[slot];
    // The blow leaves hp at 1 while it blinks out, so the record stays live.
    ASSERT_EQ(m.hp, 1);
    int shown = 0;
    for (int i = 0; i < 101; ++i) {
        UpdateSealedGuardian(slot);
        ASSERT_NE(m.hp, 0) << "update " << i;
        EXPECT_EQ(m.attackBoxW[0], 0);
        EXPECT_EQ(m.invulnerable, 1);
        shown += m.hidden == 0 ? 1 : 0;
    }
    // Shown on even timer values below 70 (35) and on 70, 74, ..., 98 (8), 43 in all.
    EXPECT_EQ(shown, 35 + 8);  // every other frame to 70, then one in four
    // The 102nd update sets hp to 0, freeing the record.
    UpdateSealedGuardian(slot);
    EXPECT_EQ(m.hp, 0);
}

}  // namespace
