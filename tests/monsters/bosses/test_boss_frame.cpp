// The frame the bosses share, on the fire-breath boss: step time and attack
// odds by level, the think rolls, the stepping walk with its stomps and wall
// turns, and the dying blink.
#include "boss_room_fixture.h"
#include "monsters/bosses/boss_dash.h"

namespace {

using namespace boss_room;

// --- the frame's numbers -----------------------------------------------------------

struct LevelCase {
    int scene;
    int stage;
    int p3;
    int p4;
    int stepTime;
    int attackOdds;
};

class BossLevelTest : public BossRoomTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(BossLevelTest, StepTimeAndAttackOddsFollowTheLevel) {
    const LevelCase c = GetParam();
    g_sceneState = static_cast<SceneState>(c.scene);
    g_progress.stage = c.stage;
    Param(3, c.p3);
    Param(4, c.p4);
    EXPECT_EQ(GetBossStepTime(MONSTER_FIRE_BREATH_BOSS, 5), c.stepTime);
    EXPECT_EQ(GetBossAttackOdds(MONSTER_FIRE_BREATH_BOSS), c.attackOdds);
}

INSTANTIATE_TEST_SUITE_P(Cases, BossLevelTest,
                         ::testing::Values(LevelCase{SCENE_STAGE_PLAY, 12, 2, 6, 5, 10},  // 1 chance in 11
                                           LevelCase{SCENE_STAGE_PLAY, 1, 2, 6, 6, 32},   // 1 in 33
                                           LevelCase{SCENE_STAGE_PLAY, 3, 2, 12, 11, 28},
                                           LevelCase{SCENE_ATTRACT, 9, 2, 12, 12, 32},  // L is 1
                                           LevelCase{SCENE_STAGE_PLAY, 7, 0, 3, 5, 0},
                                           LevelCase{SCENE_STAGE_PLAY, 8, 1, 20, 16, 9}));

// --- think -------------------------------------------------------------------------

// Each think frame: a step roll of RollRandom(d) on the first frame of every
// table entry, then the attack roll RollRandom((17 - L) x P3); the state they
// choose takes its own step at once.
TEST_F(BossRoomTest, ThinkRollsStepsAndAttacksAsDrawn) {
    Param(3, 1);  // attack odds 16 at stage 1
    constexpr uint32_t SEED = 4242;
    SeedRandom(SEED);
    RollModel model(SEED);
    const int boss = AwakeBoss(1, 0);
    MonsterRecord& m = g_monsters[boss];
    int seen[4] = {};
    for (int trial = 0; trial < 400; ++trial) {
        const int counter = (trial * 7) % 40;
        m.x = BOSS_X;
        m.state = 1;
        m.animCounter = counter;
        int expectedState = 1;
        if (counter % D == 0) {
            const int r = model.Roll(D);
            if (r == 0) expectedState = 2;
            if (r == 1) expectedState = 3;
        }
        if (model.Roll(16) == 0) expectedState = 4;
        UpdateFireBreathBoss(boss);
        ASSERT_EQ(m.state, expectedState) << trial;
        ++seen[expectedState - 1];
        EXPECT_EQ(m.facing, FACING_RIGHT);  // the hero stands to its right
        EXPECT_EQ(m.drawOffsetX, -24);
        switch (expectedState) {
            case 1:
                EXPECT_EQ(m.frame, THINK[counter / D]);
                EXPECT_EQ(m.animCounter, (counter + 1) % 40);
                EXPECT_EQ(m.x, BOSS_X);
                break;
            case 2:
                EXPECT_EQ(m.frame, 3);
                EXPECT_EQ(m.x, BOSS_X + 3);
                EXPECT_EQ(m.animCounter, 1);
                break;
            case 3:
                EXPECT_EQ(m.frame, 9);
                EXPECT_EQ(m.x, BOSS_X - 3);
                break;
            case 4:
                EXPECT_EQ(m.frame, 11);
                EXPECT_EQ(m.animCounter, 1);
                break;
        }
        ExpectBossBoxes(m);
    }
    for (int s = 0; s < 4; ++s) EXPECT_GT(seen[s], 0) << s;
}

TEST_F(BossRoomTest, ThinkFacesTheHeroAndSetsTheOffsetsByFacing) {
    Param(3, 1000);
    HeroInside(96);  // hero centre x 108, left of the boss's centre 256
    const int boss = AwakeBoss(1, 1);
    g_monsters[boss].animCounter = 1;  // no step roll this frame
    UpdateFireBreathBoss(boss);
    if (g_monsters[boss].state == 1) {
        EXPECT_EQ(g_monsters[boss].facing, FACING_LEFT);
        EXPECT_EQ(g_monsters[boss].drawOffsetX, 0);
    }
    // Exactly at the boss's centre counts as to its right.
    HeroInside(256 - 12);
    g_monsters[boss].state = 1;
    g_monsters[boss].animCounter = 1;
    UpdateFireBreathBoss(boss);
    EXPECT_EQ(g_monsters[boss].facing, FACING_RIGHT);
}

// --- walking -------------------------------------------------------------------------

struct WalkCase {
    const char* name;
    int state;
    int facing;
    int dx;  // per step
};

class BossWalkTest : public BossRoomTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(BossWalkTest, StepsOnEachEntryStompsAndSweepsOnlyForward) {
    const WalkCase c = GetParam();
    TempWorkDir dir;
    WriteSilentEffect(SE_BOSS_FOOTFALL, 2);
    LoadSounds();
    HeadlessClearSoundLog();
    const int boss = AwakeBoss(c.state, c.facing);
    MonsterRecord& m = g_monsters[boss];
    const int* table = c.state == 2 ? FORWARD : BACK;
    for (int i = 0; i < 8 * D; ++i) {
        g_camera.shakeFramesLeft = 0;
        UpdateFireBreathBoss(boss);
        const int step = i / D;
        ASSERT_EQ(m.frame, table[step]) << c.name << " " << i;
        EXPECT_EQ(m.x, BOSS_X + c.dx * (step + 1)) << c.name << " " << i;
        ExpectBossBoxes(m);
        EXPECT_EQ(m.facing, c.facing);
        // Stomps at the start of the entries showing 6 and 10.
        const bool stomp = i % D == 0 && (table[step] == 6 || table[step] == 10);
        EXPECT_EQ(g_camera.shakeFramesLeft, stomp ? 10 : 0) << c.name << " " << i;
        if (stomp) {
            EXPECT_EQ(g_camera.shakeDuration, 10);
            EXPECT_FLOAT_EQ(g_camera.shakeAmplitudeY, 4.0f);
            EXPECT_FLOAT_EQ(g_camera.shakeAmplitudeX, 0.0f);
        }
        if (i == 3 * D) {
            ASSERT_EQ(HeadlessSoundStartCount(), 1);
            EXPECT_EQ(HeadlessGetSoundStart(0)->clip, g_seHandles[SE_BOSS_FOOTFALL]);
        }
        const bool sweep = c.state == 2 && table[step] >= 8;
        if (sweep) {
            EXPECT_EQ(m.attackBoxX[0], m.x + 16);
            EXPECT_EQ(m.attackBoxY[0], m.y + 80);
            EXPECT_EQ(m.attackBoxW[0], 80);
            EXPECT_EQ(m.attackBoxH[0], 24);
            EXPECT_EQ(m.attackDamage, ATTACK);
            EXPECT_EQ(m.impactKind, IMPACT_HEAVY_PUSH);
            EXPECT_EQ(m.knockback, 20);
        } else {
            EXPECT_TRUE(AttackBoxesClear(m)) << c.name << " " << i;
        }
        if (i < 8 * D - 1) {
            EXPECT_EQ(m.state, c.state);
        }
    }
    EXPECT_EQ(HeadlessSoundStartCount() >= 1, true);
    // The table's end returns it to think.
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.animCounter, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BossWalkTest,
                         ::testing::Values(WalkCase{"forwardRight", 2, 1, 3}, WalkCase{"forwardLeft", 2, 0, -3},
                                           WalkCase{"backRight", 3, 1, -3}, WalkCase{"backLeft", 3, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WallCase {
    const char* name;
    int state;
    int facing;
    int wallColumn;
    bool turns;
};

class BossWallTest : public BossRoomTest, public ::testing::WithParamInterface<WallCase> {};

// Forward, the boss's own box is tested 96 pixels ahead; back, at the new
// position. A wall there turns it to the other step without moving.
TEST_P(BossWallTest, AWallAheadTurnsTheStep) {
    const WallCase c = GetParam();
    WallColumn(c.wallColumn);
    const int boss = AwakeBoss(c.state, c.facing);
    MonsterRecord& m = g_monsters[boss];
    UpdateFireBreathBoss(boss);
    if (c.turns) {
        const int other = c.state == 2 ? 3 : 2;
        EXPECT_EQ(m.state, other) << c.name;
        EXPECT_EQ(m.x, BOSS_X) << c.name;
        EXPECT_EQ(m.frame, other == 2 ? FORWARD[0] : BACK[0]) << c.name;
        EXPECT_EQ(m.animCounter, 1) << c.name;
        EXPECT_TRUE(AttackBoxesClear(m));
    } else {
        EXPECT_EQ(m.state, c.state) << c.name;
        EXPECT_NE(m.x, BOSS_X) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BossWallTest,
                         ::testing::Values(WallCase{"forwardRight96", 2, 1, 50, true},  // 296 + 111 reaches column 50
                                           WallCase{"forwardRight97", 2, 1, 51, false},
                                           WallCase{"forwardLeft96", 2, 0, 13, true},  // 104 is in column 13
                                           WallCase{"forwardLeft97", 2, 0, 12, false},
                                           WallCase{"backRight", 3, 1, 24, true},  // new x 197 in column 24
                                           WallCase{"backRightClear", 3, 1, 23, false},
                                           WallCase{"backLeft", 3, 0, 39,
                                                    true},  // new right edge 203 + 111 in column 39
                                           WallCase{"backLeftClear", 3, 0, 40, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossRoomTest, WalkingTowardAWallItNeverReachesIt) {
    WallColumn(60);  // x 480..487
    Param(3, 100000);
    SeedRandom(7);
    const int boss = AwakeBoss(2, 1);
    HeroInside(440);
    int nearest = 0;
    for (int i = 0; i < 3000; ++i) {
        UpdateFireBreathBoss(boss);
        const int ahead = g_monsters[boss].x + 111 + 96;  // the far edge of the tested box
        ASSERT_LE(ahead, 480 + 2) << i;                   // the last stride may end up to 2 pixels in
        nearest = std::max(nearest, ahead);
    }
    EXPECT_GE(nearest, 480 - 3);  // it did walk right up to the margin
}

// --- dying -------------------------------------------------------------------------

TEST_F(BossRoomTest, DefeatBlinksForAHundredAndOneFramesThenFreesAndOpensTheRoom) {
    const int boss = SpawnBoss();
    UpdateMonsters();
    MonsterRecord& m = g_monsters[boss];
    m.state = 2;
    m.frame = 9;
    ASSERT_EQ(CountKind(MONSTER_BOSS_HITBOX), 1);
    DamageMonster(boss, 10, m.hp - 1, 1);
    ASSERT_EQ(m.hp, 1);
    for (int t = 0; t <= 100; ++t) {
        UpdateMonsters();
        ASSERT_EQ(m.hp, 1) << t;
        const int period = t < 70 ? 2 : 4;
        EXPECT_EQ(m.hidden, t % period != 0 ? 1 : 0) << t;
        EXPECT_EQ(m.frame, 9);
        EXPECT_EQ(m.notSolid, 1);
        EXPECT_EQ(m.invulnerable, 1);
        EXPECT_TRUE(AttackBoxesClear(m));
        EXPECT_EQ(m.timer, t + 1);
        // The part goes on the first frame; the gates hold to the end.
        EXPECT_EQ(CountKind(MONSTER_BOSS_HITBOX), 0) << t;
        EXPECT_EQ(CountKind(MONSTER_ARENA_GATE), 2) << t;
    }
    UpdateMonsters();  // the 102nd frame
    EXPECT_EQ(m.hp, 0);
    EXPECT_EQ(m.spriteSlot, PARKED_SPRITE_SLOT);
    EXPECT_EQ(CountKind(MONSTER_ARENA_GATE), 0);
    EXPECT_EQ(Attr(9, FLOOR_ROW - 1), 0);
    EXPECT_EQ(Attr(70, FLOOR_ROW - 1), 0);
}

TEST_F(BossRoomTest, ADyingBossDoesNotSleepOrAct) {
    const int boss = AwakeBoss(4, 1);
    MonsterRecord& m = g_monsters[boss];
    m.hp = 1;
    m.attackBoxX[0] = 4;
    m.attackBoxW[0] = 4;
    HeroOutside();
    UpdateFireBreathBoss(boss);
    EXPECT_EQ(m.state, 4);
    EXPECT_TRUE(AttackBoxesClear(m));
    EXPECT_EQ(m.timer, 1);
}

// --- the dash the hovering, charging and invisible bosses share ------------------

// A dash goes the way its roll chose, unless a wall stands 4 pixels that way:
// then the other way.
TEST_F(BossRoomTest, ADashTurnsAwayFromAWallBesideIt) {
    constexpr int LEFT = 2;
    constexpr int RIGHT = 3;
    constexpr BossDash DASH = {LEFT, RIGHT, 4, false, false};
    struct Case {
        bool right;
        int wallColumn;  // 0: none
        int state;
    } cases[] = {
        {false, 0, LEFT}, {false, 24, RIGHT}, {false, 33, LEFT},  // 24: x 192..199, 33: x 264..271
        {true, 0, RIGHT}, {true, 33, LEFT},   {true, 24, RIGHT},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.wallColumn != 0) WallColumn(c.wallColumn);
        const int boss = AwakeBoss(1, 1);  // x 200..263 once 64 wide
        MonsterRecord& m = g_monsters[boss];
        m.width = 64;
        m.height = 80;
        m.timer = 9;
        StartBossDash(boss, DASH, c.right);
        EXPECT_EQ(m.state, c.state) << c.right << " " << c.wallColumn;
        EXPECT_EQ(m.timer, 0);
    }
}

}  // namespace
