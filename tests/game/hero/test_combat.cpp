// Contacts between the hero and the stage objects: the box overlap rule, the
// push out of solid bodies, and the hero's attacks on the monsters.
#include <gtest/gtest.h>

#include <vector>

#include "combat_fixture.h"

namespace {

// ---- BoxesOverlap -------------------------------------------------------------

struct OverlapCase {
    const char* name;
    Rect a;
    Rect b;
    bool overlap;
};

// Boxes that only share an edge do not overlap (10+8 = 18 meets 18). A zero-size box acts as a
// point that meets a box covering it, counting the near edge but not the far one. An all-zero box
// is the point (0, 0), not "no box". Each case is checked in both argument orders.
TEST(BoxesOverlapTest, SharedPixelsOnBothAxes) {
    const OverlapCase cases[] = {
        {"same box", {10, 10, 8, 8}, {10, 10, 8, 8}, true},
        {"one pixel corner", {10, 10, 8, 8}, {17, 17, 8, 8}, true},
        {"touching right edge", {10, 10, 8, 8}, {18, 10, 8, 8}, false},
        {"touching bottom edge", {10, 10, 8, 8}, {10, 18, 8, 8}, false},
        {"touching left edge", {18, 10, 8, 8}, {10, 10, 8, 8}, false},
        {"a inside b", {12, 12, 2, 2}, {10, 10, 8, 8}, true},
        {"b inside a", {10, 10, 8, 8}, {12, 12, 2, 2}, true},
        {"cross shape", {0, 10, 40, 4}, {18, 0, 4, 40}, true},
        {"x overlaps only", {10, 10, 8, 8}, {12, 30, 8, 8}, false},
        {"y overlaps only", {10, 10, 8, 8}, {30, 12, 8, 8}, false},
        {"zero-width a inside b", {12, 12, 0, 0}, {10, 10, 8, 8}, true},
        {"zero-width a on b's left edge", {10, 10, 0, 0}, {10, 10, 8, 8}, true},
        {"zero-width a on b's far edge", {18, 12, 0, 0}, {10, 10, 8, 8}, false},
        {"zero-width b inside a", {10, 10, 8, 8}, {12, 12, 0, 0}, true},
        {"two zero sides never meet", {12, 12, 0, 8}, {12, 12, 0, 8}, false},
        {"all-zero box is the map origin", {0, 0, 0, 0}, {-4, -4, 8, 8}, true},
        {"all-zero box misses a box off the origin", {0, 0, 0, 0}, {1, 1, 8, 8}, false},
        {"negative coordinates", {-20, -20, 8, 8}, {-14, -14, 8, 8}, true},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(BoxesOverlap(c.a, c.b), c.overlap) << c.name;
        EXPECT_EQ(BoxesOverlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

// ---- PushPlayerOutOfMonsters --------------------------------------------------

struct PushCase {
    const char* name;
    int heroX;
    int walkSpeed;
    Rect body;
    int expectedX;
};

// The hero's reference point is x+16. The push goes away from the body's centre at x + w/2 and is
// walkSpeed+2 pixels, with a tie pushing right. For body 112..128 the centre is 120 > 116, so at
// speed 2 the hero moves 4 left to 96. Near a wall the result snaps to the cell edge: 10-4 = 6
// becomes 8, and 286+4 = 290 becomes 288. The push box and hurt box follow at x+4.
TEST_F(CombatTest, SolidBodyPushesTheHeroToTheFarSide) {
    // The hero's reference point is pushBox.x + width / 2 = x + 16.
    const PushCase cases[] = {
        {"body centre right of him: left", 100, 2, {112, 136, 16, 24}, 96},
        {"body centre left of him: right", 100, 2, {90, 136, 16, 24}, 104},
        {"tie pushes right", 100, 2, {108, 136, 16, 24}, 104},
        {"one pixel past the tie: left", 100, 2, {109, 136, 16, 24}, 96},
        {"walking at 4 pushes 6", 100, 4, {112, 136, 16, 24}, 94},
        {"standing still pushes 2", 100, 0, {90, 136, 16, 24}, 102},
        {"sliding at 6 pushes 8", 100, 6, {90, 136, 16, 24}, 108},
        {"left wall: open cell beside it", 12, 2, {22, 136, 16, 24}, 8},
        {"left wall: snapped to the cell edge", 10, 2, {22, 136, 16, 24}, 8},
        {"left wall: already on the edge", 8, 2, {22, 136, 16, 24}, 8},
        {"right wall: open cell beside it", 284, 2, {280, 136, 16, 24}, 288},
        {"right wall: snapped to the cell edge", 286, 2, {280, 136, 16, 24}, 288},
        {"right wall: already on the edge", 288, 2, {280, 136, 16, 24}, 288},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMonsters();
        StandHero(c.heroX);
        g_player.walkSpeed = c.walkSpeed;
        SolidBody(1, c.body);
        PushPlayerOutOfMonsters();
        EXPECT_EQ(g_player.x, c.expectedX);
        EXPECT_EQ(g_player.pushBox.x, c.expectedX + 4);
        EXPECT_EQ(g_player.hurtBox.x, c.expectedX + 4);
        EXPECT_EQ(g_player.y, STAND_Y);
    }
}

// Each case blocks the push on its own. The push box spans 104..120 in x with its top at 136, so a
// body starting at x 120, or one ending at y 136, only touches it.
TEST_F(CombatTest, NoPushWithoutAContactOrWhileProtected) {
    struct Case {
        const char* name;
        int hp;
        int notSolid;
        int pushImmunity;
        int groundState;
        Rect body;
    };
    const Case cases[] = {
        {"free record", 0, 0, 0, GROUND_STANDING, {112, 136, 16, 24}},
        {"not solid", 10, 1, 0, GROUND_STANDING, {112, 136, 16, 24}},
        {"push immunity", 10, 0, 1, GROUND_STANDING, {112, 136, 16, 24}},
        {"on a ladder", 10, 0, 0, GROUND_LADDER, {112, 136, 16, 24}},
        {"body just touching his right edge", 10, 0, 0, GROUND_STANDING, {120, 136, 16, 24}},
        {"body just above his push box", 10, 0, 0, GROUND_STANDING, {104, 112, 16, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMonsters();
        StandHero(100);
        g_player.groundState = c.groundState;
        g_player.pushImmunity = c.pushImmunity;
        MonsterRecord& m = SolidBody(1, c.body);
        m.hp = c.hp;
        m.notSolid = c.notSolid;
        PushPlayerOutOfMonsters();
        EXPECT_EQ(g_player.x, 100);
        EXPECT_EQ(g_player.pushBox.x, 104);
    }
}

// Each body is tested against the push box as it stands after the earlier pushes. Two bodies on
// the right move him 4+4, so 100 becomes 92. In the mixed case the second body's centre, 102, is
// left of the new reference point 112, so he goes back to 100.
TEST_F(CombatTest, PushesFromSeveralBodiesAddUpOrCancel) {
    // Two bodies on his right: pushed left twice.
    SolidBody(1, {112, 136, 16, 24});
    SolidBody(5, {110, 140, 20, 20});
    PushPlayerOutOfMonsters();
    EXPECT_EQ(g_player.x, 92);

    // One on each side: the second is tested against the moved push box.
    ClearMonsters();
    StandHero(100);
    SolidBody(1, {110, 136, 20, 24});  // centre 120: left to x 96, push box 100..116
    SolidBody(2, {96, 136, 12, 24});   // centre 102 < 112: right again
    PushPlayerOutOfMonsters();
    EXPECT_EQ(g_player.x, 100);

    // A body that met only the push box before it moved is left alone.
    ClearMonsters();
    StandHero(100);
    SolidBody(1, {112, 136, 16, 24});  // left to x 96, push box 100..116
    SolidBody(2, {117, 136, 8, 24});   // met 104..120, misses 100..116
    PushPlayerOutOfMonsters();
    EXPECT_EQ(g_player.x, 96);
}

// The wall fills pixels 8..15 of column 1. The push would move x from 18 to 14, which lies in that
// column. Only rows 17 and 19 are probed, so a wall there snaps x to 16, while walls on rows 16,
// 18 and 20 let him reach 14.
TEST_F(CombatTest, PushWallIsProbedBelowTheHeadAndAtTheFeet) {
    // Hero at y 128: probe rows (128 + 8) / 8 = 17 and (128 + 31) / 8 = 19.
    struct Case {
        const char* name;
        int wallRow;
        int expectedX;
    };
    const Case cases[] = {
        {"wall beside his head row", 17, 16},    {"wall beside his feet", 19, 16},
        {"wall at his middle row only", 18, 14}, {"wall above the head probe", 16, 14},
        {"wall below his feet", 20, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAreaMap(30, 30);
        g_areaMap.cells[MAP_LAYER_ATTRIBUTES][c.wallRow][1] = CELL_WALL;  // pixels 8..15
        ClearMonsters();
        StandHero(18);
        SolidBody(1, {30, 136, 16, 24});  // pushes left by 4: x - 4 = 14 lies in column 1
        PushPlayerOutOfMonsters();
        EXPECT_EQ(g_player.x, c.expectedX);
    }
}

// The map is 10 cells, or 80 pixels, wide. In the first case the body's centre is 22 > 18, so he
// moves left to -2. In the second the centre is 64 < 76, so he moves right to 64. Probe columns
// off the map read as open, so neither push is stopped.
TEST_F(CombatTest, PushPastTheMapEdgeReadsOpenSpace) {
    // No walls: the probe columns leave the map on both sides and read as open.
    ClearAreaMap(10, 30);
    StandHero(2);
    SolidBody(1, {14, 136, 16, 24});
    PushPlayerOutOfMonsters();
    EXPECT_EQ(g_player.x, -2);

    ClearMonsters();
    StandHero(60);
    SolidBody(1, {60, 136, 8, 24});
    PushPlayerOutOfMonsters();
    EXPECT_EQ(g_player.x, 64);
}

// ---- HitMonstersWithPlayerAttack ----------------------------------------------

// The hero at (100, 128) facing right with one sword box in front of him.
constexpr Rect BLADE{120, 120, 24, 16};
// IN_BLADE spans 130..150 by 110..130 and overlaps BLADE, which spans 120..144 by 120..136.
constexpr Rect IN_BLADE{130, 110, 20, 20};

// Arms only box 0. Power and stun become the move's damage and the stun or guard time a hit sets.
void ArmBlade(int attackId, int power = 7, int stun = 8) {
    SetHeroBox(0, BLADE);
    g_player.attackId = attackId;
    g_player.movePower = power;
    g_player.moveStun = stun;
}

// A guard of 1 deflects: guard becomes the move's stun (30), the swing id is recorded and hp and
// hitStun stay as they were. The spark y is the box centre minus 8 (110+10-8). Its x is the box's
// left edge facing right, or the right edge minus 16 facing left (134).
TEST_F(CombatTest, GuardingMonsterDeflectsTheBlow) {
    struct Case {
        int facing;
        int sparkX;
    };
    for (const Case& c : {Case{1, 130}, Case{0, 130 + 20 - 16}}) {
        SCOPED_TRACE(c.facing);
        ClearMonsters();
        ClearEffects();
        StandHero(100, STAND_Y, c.facing);
        ArmBlade(12, 7, 30);
        MonsterRecord& m = Target(4, IN_BLADE, 1);
        SoundWatch sounds;
        HitMonstersWithPlayerAttack();
        EXPECT_TRUE(HasSpark(c.sparkX, 110 + 10 - 8, c.facing));
        EXPECT_EQ(m.guard, 30);
        EXPECT_EQ(m.lastAttackId, 12);
        EXPECT_EQ(m.hp, 100);
        EXPECT_EQ(m.hitStun, 0);
        EXPECT_EQ(sounds.Take(), std::vector<int>{SE_GUARD_CLANG});
    }
}

// Only a guard of exactly 1 deflects; a guard of 2 is passed over. A matching lastAttackId, hp of
// 0 or less, invulnerability or stun each skip the monster. The out-of-reach box starts at 144,
// where BLADE ends, so it only touches.
TEST_F(CombatTest, WhichMonstersTheSwordSkips) {
    struct Case {
        const char* name;
        int hp;
        int invulnerable;
        int hitStun;
        int guard;
        int lastAttackId;
        Rect hurt;
        bool deflected;
    };
    const Case cases[] = {
        {"in reach", 10, 0, 0, 1, 0, IN_BLADE, true},
        {"already hit by this swing", 10, 0, 0, 1, 12, IN_BLADE, false},
        {"hit by the previous swing", 10, 0, 0, 1, 11, IN_BLADE, true},
        {"free record", 0, 0, 0, 1, 0, IN_BLADE, false},
        {"negative hit points", -1, 0, 0, 1, 0, IN_BLADE, false},
        {"invulnerable", 10, 1, 0, 1, 0, IN_BLADE, false},
        {"stunned", 10, 0, 1, 1, 0, IN_BLADE, false},
        {"counting down its guard", 10, 0, 0, 2, 0, IN_BLADE, false},
        {"out of reach", 10, 0, 0, 1, 0, {144, 120, 8, 8}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMonsters();
        ClearEffects();
        StandHero(100);
        ArmBlade(12, 7, 30);
        MonsterRecord& m = Target(2, c.hurt, c.guard);
        m.hp = c.hp;
        m.invulnerable = c.invulnerable;
        m.hitStun = c.hitStun;
        m.lastAttackId = c.lastAttackId;
        SoundWatch sounds;
        HitMonstersWithPlayerAttack();
        EXPECT_EQ(m.guard, c.deflected ? 30 : c.guard);
        EXPECT_EQ(m.lastAttackId, c.deflected ? 12 : c.lastAttackId);
        EXPECT_EQ(CountLiveEffects(EFFECT_SPARK), c.deflected ? 1 : 0);
        EXPECT_EQ(sounds.Take().size(), c.deflected ? 1u : 0u);
    }
}

// The swing counts only when box 0 has a width. Once it does, any armed box can land, as box 1
// does while box 0 is far off at x 400.
TEST_F(CombatTest, SwordNeedsBoxZeroArmed) {
    struct Case {
        const char* name;
        Rect box0;
        Rect box1;
        bool deflected;
    };
    const Case cases[] = {
        {"nothing armed", {0, 0, 0, 0}, IN_BLADE, false},
        {"box 0 with only a height", {0, 100, 0, 40}, IN_BLADE, false},
        {"box 1 meets", {400, 400, 8, 8}, IN_BLADE, true},
        {"box 0 armed by width at x 0", {0, 400, 8, 8}, IN_BLADE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMonsters();
        StandHero(100);
        g_player.attackId = 3;
        g_player.moveStun = 5;
        SetHeroBox(0, c.box0);
        SetHeroBox(1, c.box1);
        MonsterRecord& m = Target(1, IN_BLADE, 1);
        HitMonstersWithPlayerAttack();
        EXPECT_EQ(m.guard, c.deflected ? 5 : 1);
    }
}

// Two boxes over the same monsters still give one deflection and one spark per monster. Box b at
// 121..125 lies inside BLADE, while the far box misses.
TEST_F(CombatTest, OneSwingMeetsEveryMonsterOnceAFrame) {
    ArmBlade(20, 7, 3);
    SetHeroBox(1, BLADE);  // two boxes over the same monsters: still one hit each
    MonsterRecord& a = Target(1, IN_BLADE, 1);
    MonsterRecord& b = Target(2, {121, 121, 4, 4}, 1);
    MonsterRecord& far = Target(3, {300, 120, 8, 8}, 1);
    HitMonstersWithPlayerAttack();
    EXPECT_EQ(a.guard, 3);
    EXPECT_EQ(b.guard, 3);
    EXPECT_EQ(far.guard, 1);
    EXPECT_EQ(CountLiveEffects(EFFECT_SPARK), 2);
}

// A stun of 0 leaves guard at 0 after the deflection, so the next swing strikes the monster. Only
// the recorded id, 40, stops the same swing from hitting again. With id 41 the blow lands for
// 100-7 = 93 hp and 8 stun.
TEST_F(CombatTest, DeflectWithoutStunLeavesTheMonsterOpenToTheNextSwing) {
    ArmBlade(40, 7, 0);
    MonsterRecord& m = Target(1, IN_BLADE, 1);
    HitMonstersWithPlayerAttack();
    EXPECT_EQ(m.guard, 0);
    EXPECT_EQ(m.lastAttackId, 40);
    EXPECT_EQ(m.hp, 100);
    // The same swing does not touch it again.
    HitMonstersWithPlayerAttack();
    EXPECT_EQ(m.hp, 100);
    EXPECT_EQ(m.hitStun, 0);
    // The next swing strikes it.
    g_player.moveStun = 8;
    AdvanceAttackId();
    HitMonstersWithPlayerAttack();
    EXPECT_EQ(m.hp, 93);
    EXPECT_EQ(m.hitStun, 8);
    EXPECT_EQ(m.lastAttackId, 41);
}

// A guard of 0 means an open monster: it takes power 12, so 100 becomes 88, and stun 24. Its own
// attack box width is cleared, the sword-hit sound plays and no spark is made.
TEST_F(CombatTest, OpenMonsterTakesTheMovesPowerAndStun) {
    ArmBlade(77, 12, 24);
    MonsterRecord& m = Target(5, IN_BLADE, 0);
    m.attackBoxX[0] = 50;
    m.attackBoxW[0] = 10;
    SoundWatch sounds;
    HitMonstersWithPlayerAttack();
    EXPECT_EQ(m.hp, 88);
    EXPECT_EQ(m.hitStun, 24);
    EXPECT_EQ(m.lastAttackId, 77);
    EXPECT_EQ(m.attackBoxW[0], 0);  // a struck monster's attack ends
    EXPECT_EQ(m.guard, 0);
    EXPECT_EQ(sounds.Take(), std::vector<int>{SE_SWORD_HIT});
    EXPECT_EQ(CountLiveEffects(EFFECT_SPARK), 0);
}

// The boxes stay live for several frames, yet hp drops only by attackPower (100-9 = 91) in one
// swing. A second slash under a new id takes it to 82.
TEST_F(CombatTest, StandingSlashHitsAMonsterOncePerSwing) {
    // A monster right in front of the hero, its stun cleared every frame so
    // that only the swing id keeps it from a second hit.
    MonsterRecord& m = Target(1, {112, 100, 40, 50}, 0);
    g_player.attackPower = 9;
    g_player.framesPerStep = 3;
    StartMove(ACTION_SLASH);
    AdvanceAttackId();
    const int firstId = g_player.attackId;
    int framesWithBoxes = 0;
    for (int f = 0; f < 36 && g_player.action == ACTION_SLASH; ++f) {
        StepPlayerAction();
        if (g_player.attackBoxW[0] != 0) ++framesWithBoxes;
        HitMonstersWithPlayerAttack();
        m.hitStun = 0;
    }
    EXPECT_GT(framesWithBoxes, 3);
    EXPECT_EQ(m.hp, 91);
    EXPECT_EQ(m.lastAttackId, firstId);

    // A second slash is a new swing and hits again.
    StandHero(100);
    StartMove(ACTION_SLASH);
    AdvanceAttackId();
    for (int f = 0; f < 36 && g_player.action == ACTION_SLASH; ++f) {
        StepPlayerAction();
        HitMonstersWithPlayerAttack();
        m.hitStun = 0;
    }
    EXPECT_EQ(m.hp, 82);
    EXPECT_NE(m.lastAttackId, firstId);
}

// Box 0 is armed far off at (400, 400), while the boxes left at zero act as the point (0, 0). A
// monster covering the origin is deflected with guard 6, the move's stun, and one at (1, 1) is
// not.
TEST_F(CombatTest, ZeroHeroBoxesActAsTheMapOrigin) {
    for (bool atOrigin : {true, false}) {
        SCOPED_TRACE(atOrigin);
        ClearMonsters();
        StandHero(100);
        g_player.attackId = 2;
        g_player.moveStun = 6;
        SetHeroBox(0, {400, 400, 8, 8});
        MonsterRecord& m = Target(1, atOrigin ? Rect{-8, -8, 16, 16} : Rect{1, 1, 16, 16}, 1);
        HitMonstersWithPlayerAttack();
        EXPECT_EQ(m.guard, atOrigin ? 6 : 1);
    }
}

}  // namespace
