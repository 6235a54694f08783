// The charging boss: waking, the hop and its rolls, dashes, the charge out
// through a wall and back, the walk up and slam, the zone rule only before
// the charge, and its hits.
#include <iterator>

#include "boss_room_fixture.h"
#include "monsters/bosses/charging_boss.h"

namespace {

using namespace boss_room;

constexpr int CB_Y = FLOOR_ROW * 8 - 104;  // standing on the floor: spawnY
constexpr int CB_ATTACK = 7;

class ChargingBossTest : public BossRoomTest {
protected:
    void SetUp() override {
        BossRoomTest::SetUp();
        SetKind(MONSTER_CHARGING_BOSS, 500, CB_ATTACK, 6);
        CbParam(3, 1000);  // no lightning or charge by chance unless a test asks
        CbParam(4, 3);     // d = 3
        SetKind(MONSTER_LIGHTNING_PIECE, 1, 0, 7);
    }
    static void CbParam(int column, int value) { g_monsterKinds[MONSTER_CHARGING_BOSS].params[column - 3] = value; }
    static void ClearMonsters() {
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            if (g_monsters[s].hp != 0) FreeMonster(s);
        }
    }
    static int SpawnCb(int x = BOSS_X) { return Spawn(MONSTER_CHARGING_BOSS, x, CB_Y); }
    static int AwakeCb(int state, int facing, int x = BOSS_X, int y = CB_Y - 36) {
        const int slot = SpawnCb(x);
        MonsterRecord& m = g_monsters[slot];
        m.state = state;
        m.facing = facing;
        m.y = y;
        return slot;
    }
    // Runs the boss alone, without the dispatcher (no lightning updates).
    static void Step(int slot, int frames = 1) {
        for (int i = 0; i < frames; ++i) UpdateChargingBoss(slot);
    }
    static void ExpectBoxes(const MonsterRecord& m) {
        EXPECT_EQ(m.bodyBox.x, m.x);
        EXPECT_EQ(m.bodyBox.y, m.y);
        EXPECT_EQ(m.bodyBox.w, 64);
        EXPECT_EQ(m.bodyBox.h, 80);
        EXPECT_EQ(m.hurtBox.x, m.x);
        EXPECT_EQ(m.hurtBox.y, m.y);
        EXPECT_EQ(m.hurtBox.w, 64);
        EXPECT_EQ(m.hurtBox.h, 80);
    }
};

TEST_F(ChargingBossTest, DormantOutsideItsZoneWithItsSetup) {
    HeroOutside();
    const int boss = SpawnCb();
    Step(boss, 10);
    const MonsterRecord& m = g_monsters[boss];
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.y, CB_Y);
    EXPECT_EQ(m.width, 64);
    EXPECT_EQ(m.height, 104);
    ExpectBoxes(m);
    EXPECT_EQ(m.notSolid, 1);
    EXPECT_EQ(m.invulnerable, 0);
    EXPECT_EQ(m.drawOffsetX, -40);
    EXPECT_EQ(m.drawOffsetY, -24);
    EXPECT_EQ(m.ignoresHitStun, 1);
    EXPECT_EQ(CountKind(MONSTER_ARENA_GATE), 0);
}

TEST_F(ChargingBossTest, WakingClosesTheRoomAndRecoversTwentyEightPixelsThenHops) {
    const int boss = SpawnCb();
    const MonsterRecord& m = g_monsters[boss];
    Step(boss);
    EXPECT_EQ(CountKind(MONSTER_ARENA_GATE), 2);
    EXPECT_EQ(m.state, 9);
    EXPECT_EQ(m.y, CB_Y - 8 - 4);
    Step(boss, 6);
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.y, CB_Y - 8 - 28);
    EXPECT_EQ(m.animCounter, 1);  // the table stepped once after the return to the hop
    ExpectBoxes(m);
}

TEST_F(ChargingBossTest, HopCycleMovesByTheTableAndSumsToZero) {
    // Dash roll never lands on 0..2 when d - 1 is large: use d = 12.
    CbParam(4, 12);
    const int boss = AwakeCb(1, 1);
    MonsterRecord& m = g_monsters[boss];
    const int startY = m.y;
    SeedRandom(5);
    const int moves[] = {2, -2, -4, -4, -2, 2, 4, 4};
    int y = startY;
    int frames = 0;
    for (int k = 0; k < 8; ++k) {
        for (int f = 0; f < 12; ++f) {
            m.state = 1;  // keep it hopping whatever the rolls said
            m.x = BOSS_X;
            Step(boss);
            ++frames;
            if (f == 0) y += moves[k];
            ASSERT_EQ(m.y, y) << k << " " << f;
            EXPECT_EQ(m.frame, k / 2);
        }
    }
    EXPECT_EQ(m.y, startY);
    EXPECT_EQ(m.animCounter, 0);
}

TEST_F(ChargingBossTest, DecisionRollsFollowTheRandomDraws) {
    // With a fixed seed, every hop-cycle start makes exactly the draws our
    // model makes; the outcome must match state by state.
    CbParam(3, 2);
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        ClearMonsters();
        const int boss = AwakeCb(1, 1);
        MonsterRecord& m = g_monsters[boss];
        SeedRandom(seed);
        RollModel model(seed);
        const int level = GetMonsterLevel();
        int expectState = 1;
        bool lightning = false;
        if (model.Roll(2 - level / 5 + 1) == 0) {
            lightning = true;
        } else {
            const int r = model.Roll(3 - 1);
            if (r == 0) expectState = 2;
            if (r == 1) expectState = 3;
            if (r == 2 && model.Roll(2 - level / 4 + 1) == 0) expectState = 4;
        }
        Step(boss);
        EXPECT_EQ(m.state, expectState) << seed;
        EXPECT_EQ(CountKind(MONSTER_LIGHTNING_PIECE), lightning ? 1 : 0) << seed;
        if (lightning) {
            const MonsterRecord& l = g_monsters[FindKind(MONSTER_LIGHTNING_PIECE)];
            EXPECT_EQ(l.parent, boss);
            EXPECT_EQ(l.facing, FACING_RIGHT);
            EXPECT_EQ(l.x, BOSS_X + 96);
            EXPECT_EQ(l.y, CB_Y - 36 + 48);
        }
    }
}

// Ahead of the boss by its facing: the lightning it calls down, the blow of
// its charge and slam, and the direction of the charge; the back-off goes
// the other way.
TEST_F(ChargingBossTest, LightningBlowsAndChargeByFacing) {
    struct Case {
        int facing;
        int lightningDx;
        int blowDx;
        int chargeDx;
    } cases[] = {{FACING_RIGHT, 96, 40, 8}, {FACING_LEFT, -48, -24, -8}};
    for (const Case& c : cases) {
        ClearMonsters();
        const int y = CB_Y - 8;
        const int boss = AwakeCb(11, c.facing, 300, y);
        MonsterRecord& m = g_monsters[boss];
        m.attackDamage = 2 * CB_ATTACK;
        for (int f = 0; f < 31 * 3 && CountKind(MONSTER_LIGHTNING_PIECE) == 0; ++f) {
            Step(boss);
            EXPECT_EQ(m.attackBoxX[0], m.x + c.blowDx) << c.facing;
            EXPECT_EQ(m.attackBoxY[0], m.y + 56);
            EXPECT_EQ(m.attackBoxW[0], 48);
            EXPECT_EQ(m.attackBoxH[0], 48);
        }
        const int piece = FindKind(MONSTER_LIGHTNING_PIECE);
        ASSERT_NE(piece, 0) << c.facing;
        EXPECT_EQ(g_monsters[piece].x, 300 + c.lightningDx) << c.facing;
        EXPECT_EQ(g_monsters[piece].y, y + 48);
        EXPECT_EQ(g_monsters[piece].facing, c.facing);
        ClearMonsters();

        const int charger = AwakeCb(8, c.facing, 300, y);
        Step(charger);
        const MonsterRecord& ch = g_monsters[charger];
        EXPECT_EQ(ch.x, 300 + c.chargeDx) << c.facing;
        EXPECT_EQ(ch.attackBoxX[0], 300 + c.blowDx) << c.facing;
        EXPECT_EQ(ch.attackBoxH[0], 40);
        ClearMonsters();

        const int backer = AwakeCb(5, c.facing, 300);
        Step(backer);
        EXPECT_EQ(g_monsters[backer].x, 300 - c.chargeDx) << c.facing;
    }
}

TEST_F(ChargingBossTest, DashRunsFastThenSlowAndReturnsToTheHop) {
    const int boss = AwakeCb(3, 0);
    MonsterRecord& m = g_monsters[boss];
    m.animCounter = 1;  // not the decision frame
    int x = m.x;
    for (int t = 0; t <= 40; ++t) {
        Step(boss);
        x += t < 30 ? 4 : 2;
        ASSERT_EQ(m.x, x) << t;
        if (m.animCounter == 0) m.animCounter = 1;  // keep the rolls away
    }
    EXPECT_EQ(m.state, 3);
    HeroInside(100);  // hero to its left
    Step(boss);
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.x, x);
    EXPECT_EQ(m.facing, FACING_LEFT);
}

TEST_F(ChargingBossTest, DashStopsAtAWall) {
    WallColumn(38);  // pixels 304..311
    const int boss = AwakeCb(3, 1, 304 - 64 - 2);
    MonsterRecord& m = g_monsters[boss];
    m.animCounter = 1;
    Step(boss);
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.x, 304 - 64 - 2);
}

// The whole charge: leap, back off to the left wall, through it, drop to the
// floor line, charge back 32 frames, then run on to the far wall.
TEST_F(ChargingBossTest, ChargeLeapsBacksThroughTheWallAndChargesBack) {
    WallColumn(9);   // the room's left wall: pixels 72..79
    WallColumn(70);  // right wall: 560..567
    const int startY = CB_Y - 36;
    const int boss = AwakeCb(4, 1, 120, startY);
    MonsterRecord& m = g_monsters[boss];
    // Leap: +2 then -2 a frame through 8 entries of 3 frames.
    Step(boss);
    EXPECT_EQ(m.y, startY + 2);
    Step(boss, 23);
    EXPECT_EQ(m.y, startY + 2 - 46);
    EXPECT_EQ(m.state, 5);
    EXPECT_EQ(m.frame, 8);
    // Back off 8 a frame to the left (away from facing right) until the wall.
    int frames = 0;
    while (m.state == 5 && frames < 100) {
        const int before = m.x;
        Step(boss);
        EXPECT_EQ(m.x, before - 8);
        ++frames;
    }
    ASSERT_EQ(m.state, 6);
    const int wallX = m.x;
    // Through the wall: 32 frames, 256 pixels, then the floor line.
    Step(boss, 31);
    EXPECT_EQ(m.state, 6);
    Step(boss);
    EXPECT_EQ(m.state, 7);
    EXPECT_EQ(m.x, wallX - 256);
    EXPECT_EQ(m.y, CB_Y - 8);
    EXPECT_EQ(m.timer, 1);
    // Charge back: 32 frames at 8 pixels, hitting with twice its attack.
    HeroOutside();  // the zone no longer matters
    SeedRandom(3);
    RollModel model(3);
    const int expectNext = model.Roll(1) == 0 ? 8 : 10;
    for (int i = 0; i < 31; ++i) {
        const int before = m.x;
        Step(boss);
        ASSERT_EQ(m.state, 7) << i;
        EXPECT_EQ(m.x, before + 8);
        EXPECT_EQ(m.attackBoxX[0], before + 40);
        EXPECT_EQ(m.attackBoxY[0], m.y + 56);
        EXPECT_EQ(m.attackBoxW[0], 48);
        EXPECT_EQ(m.attackBoxH[0], 40);
        EXPECT_EQ(m.attackDamage, 2 * CB_ATTACK);
        EXPECT_EQ(m.impactKind, IMPACT_HEAVY_PUSH);
        EXPECT_EQ(m.knockback, 20);
        EXPECT_EQ(m.frame, 4);
    }
    Step(boss);
    EXPECT_EQ(m.state, expectNext);
    EXPECT_EQ(m.x, wallX);  // back at the wall it left by
}

TEST_F(ChargingBossTest, SecondChargeEndsAtTheFarWallInRecovery) {
    WallColumn(70);  // pixels 560..567
    const int boss = AwakeCb(8, 1, 400, CB_Y - 8);
    MonsterRecord& m = g_monsters[boss];
    HeroInside(200);
    int frames = 0;
    while (m.state == 8 && frames < 100) {
        Step(boss);
        ++frames;
    }
    ASSERT_EQ(m.state, 9);
    EXPECT_EQ(m.facing, FACING_LEFT);  // turned toward the hero
    EXPECT_LE(m.x + 64, 560);
    const int y = m.y;
    Step(boss, 7);
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.y, y - 28);
}

TEST_F(ChargingBossTest, WalkUpThenSlamSendsTwelveLightningPiecesAndRecovers) {
    HeroInside(400);
    const int boss = AwakeCb(10, 1, 200, CB_Y - 8);
    MonsterRecord& m = g_monsters[boss];
    int frames = 0;
    while (m.state == 10 && frames < 100) {
        const int before = m.x;
        Step(boss);
        EXPECT_EQ(m.x, before + 4);
        EXPECT_EQ(m.frame, 9);
        EXPECT_EQ(m.notSolid, 1);
        ++frames;
    }
    ASSERT_EQ(m.state, 11);
    m.attackDamage = 2 * CB_ATTACK;  // as the charge left it
    int pieces = 0;
    int slamFrames = 0;
    while (m.state == 11 && slamFrames < 200) {
        const int before = CountKind(MONSTER_LIGHTNING_PIECE);
        Step(boss);
        ++slamFrames;
        if (CountKind(MONSTER_LIGHTNING_PIECE) > before) ++pieces;
        if (m.state == 11) {
            EXPECT_EQ(m.notSolid, 0);
            EXPECT_EQ(m.attackBoxX[0], m.x + 40);
            EXPECT_EQ(m.attackBoxH[0], 48);
        }
    }
    EXPECT_EQ(slamFrames, 31 * 3);
    EXPECT_EQ(pieces, 12);
    EXPECT_EQ(m.state, 9);
    EXPECT_EQ(m.attackDamage, 2 * CB_ATTACK);
}

TEST_F(ChargingBossTest, WalkUpStopsAndTurnsAtAWall) {
    WallColumn(40);  // pixels 320..327
    HeroInside(100);
    const int boss = AwakeCb(10, 1, 320 - 64 - 2, CB_Y - 8);
    MonsterRecord& m = g_monsters[boss];
    const int x = m.x;
    Step(boss);
    EXPECT_EQ(m.x, x);
    EXPECT_EQ(m.facing, FACING_LEFT);
    Step(boss);
    EXPECT_EQ(m.x, x - 4);
}

TEST_F(ChargingBossTest, BackingOffStopsAtTheMapEdgeWhenNoWallComes) {
    const int boss = AwakeCb(5, 1, 20);
    MonsterRecord& m = g_monsters[boss];
    Step(boss, 2);
    EXPECT_EQ(m.state, 5);
    EXPECT_EQ(m.x, 4);
    Step(boss);
    EXPECT_EQ(m.state, 6);  // this step left the map: as at a wall
    EXPECT_EQ(m.x, -4);
}

TEST_F(ChargingBossTest, ZoneRuleOnlyBeforeTheCharge) {
    HeroOutside();
    struct Case {
        int state;
        bool sleeps;
    } cases[] = {{1, true},  {2, true},  {3, true},  {4, false},  {5, false}, {6, false},
                 {7, false}, {8, false}, {9, false}, {10, false}, {11, false}};
    for (const Case& c : cases) {
        ClearMonsters();
        const int boss = AwakeCb(c.state, 1);
        g_monsters[boss].animCounter = 1;
        Step(boss);
        EXPECT_EQ(g_monsters[boss].state == 0, c.sleeps) << c.state;
    }
}

TEST_F(ChargingBossTest, StruckInEveryStateAndDiesThroughTheFrame) {
    const int boss = AwakeCb(7, 1);
    const int hp = g_monsters[boss].hp;
    DamageMonster(boss, 10, 20, 1);
    EXPECT_EQ(g_monsters[boss].hp, hp - 20);
    g_monsters[boss].hp = 1;
    UpdateMonsters();
    EXPECT_TRUE(AttackBoxesClear(g_monsters[boss]));
    for (int i = 0; i < 120 && g_monsters[boss].hp != 0; ++i) UpdateMonsters();
    EXPECT_EQ(g_monsters[boss].hp, 0);
}

TEST_F(ChargingBossTest, NoFreeRecordMeansNoLightning) {
    const int boss = AwakeCb(11, 1);
    MonsterRecord& m = g_monsters[boss];
    m.animCounter = 7 * 3;  // start of entry 7 (a 4)
    for (int s = 1; s < MAX_MONSTERS; ++s) {
        if (g_monsters[s].hp == 0) SpawnMonster(MONSTER_ARENA_GATE, s, 0, 0);
    }
    Step(boss);
    EXPECT_EQ(CountKind(MONSTER_LIGHTNING_PIECE), 0);
    EXPECT_EQ(m.state, 11);
}

// A long fight through the dispatcher: every kind of move comes up, the boss
// never sinks below its charge line nor climbs off its room, and it stays
// awake while the hero stays in the room.
TEST_F(ChargingBossTest, LongFightStaysBetweenItsLines) {
    WallColumn(9);
    WallColumn(70);
    CbParam(3, 2);
    HeroInside(480);
    bool seen[12] = {};
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            if (g_monsters[s].hp != 0) FreeMonster(s);
        }
        SeedRandom(seed);
        const int boss = SpawnCb(300);
        const MonsterRecord& m = g_monsters[boss];
        for (int f = 0; f < 6000; ++f) {
            UpdateMonsters();
            ASSERT_NE(m.hp, 0);
            ASSERT_GE(m.state, 1) << f;
            ASSERT_LE(m.state, 11) << f;
            seen[m.state] = true;
            ASSERT_LE(m.y, CB_Y - 8) << f;
            ASSERT_GE(m.y, CB_Y - 8 - 28 - 10 - 46) << f;
        }
    }
    for (int s = 1; s <= 11; ++s) EXPECT_TRUE(seen[s]) << s;
}

}  // namespace
