// The fire-breath boss: sleeping and waking with its room, the breath and
// its fire blast, the invisible hit box part, a long fight through the
// dispatcher, and its room closing behind the hero in stage play.
#include "boss_room_fixture.h"

namespace {

using namespace boss_room;

// --- sleeping and waking ------------------------------------------------------------

TEST_F(BossRoomTest, StandsDormantWhileTheHeroIsElsewhere) {
    // The hero is put outside the room before the boss exists, so twenty dispatcher frames must
    // leave it in state 0 on frame 0 at its spawn x, with no gate or hit box part created.
    HeroOutside();
    const int boss = SpawnBoss();
    // Facing is fixed so that the sizes, boxes and draw offsets checked below are the ones a
    // sleeping boss keeps while facing right.
    g_monsters[boss].facing = FACING_RIGHT;
    for (int i = 0; i < 20; ++i) UpdateMonsters();
    const MonsterRecord& m = g_monsters[boss];
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.frame, 0);
    EXPECT_EQ(m.x, BOSS_X);
    EXPECT_EQ(m.width, 112);
    EXPECT_EQ(m.height, 104);
    ExpectBossBoxes(m);
    EXPECT_EQ(m.drawOffsetX, -24);
    EXPECT_EQ(m.drawOffsetY, 0);
    EXPECT_EQ(m.notSolid, 0);
    EXPECT_EQ(m.invulnerable, 0);
    // Even asleep the boss is solid, can be hurt and ignores hit stun, so these flags are set at
    // spawn and not only on waking.
    EXPECT_EQ(m.ignoresHitStun, 1);
    EXPECT_EQ(m.hidden, 0);
    EXPECT_EQ(CountKind(MONSTER_ARENA_GATE), 0);
    EXPECT_EQ(CountKind(MONSTER_BOSS_HITBOX), 0);
}

// No HeroOutside call here: the fixture's default hero position lies inside the room, so one
// dispatcher frame is enough to wake the boss.
TEST_F(BossRoomTest, WakingClosesTheRoomAndSpawnsTheHitBoxPart) {
    const int boss = SpawnBoss();
    UpdateMonsters();
    const MonsterRecord& m = g_monsters[boss];
    EXPECT_NE(m.state, 0);
    ASSERT_EQ(CountKind(MONSTER_ARENA_GATE), 2);
    // Gates: columns 9 and 70, the first cells past the zone on the bottom row.
    for (int s = 1; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& g = g_monsters[s];
        if (g.hp == 0 || g.kind != MONSTER_ARENA_GATE) continue;
        EXPECT_EQ(g.parent, boss);
        // The gate's top sits 56 pixels above the floor's top edge, which is the seven wall cells
        // of 8 pixels checked in the loop below.
        EXPECT_EQ(g.y, FLOOR_ROW * 8 - 56);
        // A gate's x depends only on its facing: 48 for the one facing right, 560 for the other.
        EXPECT_EQ(g.x, g.facing == FACING_RIGHT ? 48 : 560);
    }
    // Rows FLOOR_ROW - 7 up to FLOOR_ROW - 1 are the seven cells just above the floor; both gate
    // columns must be walled over that whole height.
    for (int r = FLOOR_ROW - 7; r < FLOOR_ROW; ++r) {
        EXPECT_EQ(Attr(9, r), CELL_WALL) << r;
        EXPECT_EQ(Attr(70, r), CELL_WALL) << r;
    }
    const int part = FindKind(MONSTER_BOSS_HITBOX);
    // The part must take a slot above the boss, because the dispatcher walks slots upward and the
    // part is expected to have copied the boss's x in the same frame.
    ASSERT_GT(part, boss);
    EXPECT_EQ(g_monsters[part].parent, boss);
    EXPECT_EQ(g_monsters[part].x, m.x);  // it ran this frame, after the boss
    EXPECT_EQ(g_monsters[part].y, BOSS_Y);
    // The part is never drawn; it only carries the boxes that stand in for the boss.
    EXPECT_EQ(g_monsters[part].hidden, 1);
    // Staying in the room spawns nothing more.
    for (int i = 0; i < 5; ++i) UpdateMonsters();
    // Five more frames in the room add nothing, so waking spawns the part and the gates once and
    // not on each awake frame.
    EXPECT_EQ(CountKind(MONSTER_BOSS_HITBOX), 1);
    EXPECT_EQ(CountKind(MONSTER_ARENA_GATE), 2);
}

TEST_F(BossRoomTest, LeavingMidBreathPutsItToSleepAndReturningWakesItAgain) {
    const int boss = SpawnBoss();
    UpdateMonsters();
    MonsterRecord& m = g_monsters[boss];
    // A breath in progress is faked with nonzero state, timer, counter and frame, so that the
    // reset on leaving can be seen in each field.
    m.state = 5;
    m.timer = 30;
    m.animCounter = 3;
    m.frame = 17;
    HeroOutside();
    UpdateMonsters();
    // All four fields return to zero in the single frame the hero is outside.
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.frame, 0);
    EXPECT_EQ(m.timer, 0);
    EXPECT_EQ(m.animCounter, 0);
    // Part and gates sit in higher slots: gone in the same frame.
    EXPECT_EQ(CountKind(MONSTER_BOSS_HITBOX), 0);
    EXPECT_EQ(CountKind(MONSTER_ARENA_GATE), 0);
    // The bottom wall cells of both gate columns go back to 0, so the room is open again as soon
    // as the gates are gone.
    EXPECT_EQ(Attr(9, FLOOR_ROW - 1), 0);
    EXPECT_EQ(Attr(70, FLOOR_ROW - 1), 0);

    HeroInside();
    UpdateMonsters();
    // Coming back wakes the boss again in one frame and rebuilds exactly one part, two gates and
    // the walls.
    EXPECT_NE(m.state, 0);
    EXPECT_EQ(CountKind(MONSTER_BOSS_HITBOX), 1);
    EXPECT_EQ(CountKind(MONSTER_ARENA_GATE), 2);
    EXPECT_EQ(Attr(70, FLOOR_ROW - 1), CELL_WALL);
}

// A gate in a lower slot than the boss sees it fall asleep one frame later.
TEST_F(BossRoomTest, AGateBelowTheBossOpensOneFrameLater) {
    // A gate is spawned only to hold the lowest free slot, then the boss takes the next one;
    // freeing the filler leaves a hole below the boss that one of the boss's own gates will take
    // on waking.
    const int filler = Spawn(MONSTER_ARENA_GATE, 0, 0);
    const int boss = SpawnBoss();
    FreeMonster(filler);
    UpdateMonsters();
    // Reusing the same index proves a waking gate really landed below the boss.
    ASSERT_EQ(g_monsters[filler].kind, MONSTER_ARENA_GATE);
    ASSERT_LT(filler, boss);
    // The gate facing the other way must then sit in a slot above the boss.
    const int other = g_monsters[filler].facing == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
    int higher = 0;
    for (int s = boss + 1; s < MAX_MONSTERS; ++s) {
        if (g_monsters[s].hp != 0 && g_monsters[s].kind == MONSTER_ARENA_GATE && g_monsters[s].facing == other) {
            higher = s;
        }
    }
    ASSERT_NE(higher, 0);
    HeroOutside();
    // In the frame the hero leaves, the gate above the boss runs after the boss has gone to sleep
    // and frees itself, while the one below ran before that and survives.
    UpdateMonsters();
    EXPECT_NE(g_monsters[filler].hp, 0);
    EXPECT_EQ(g_monsters[higher].hp, 0);
    // On the next frame the lower gate sees the sleeping boss and is freed as well.
    UpdateMonsters();
    EXPECT_EQ(g_monsters[filler].hp, 0);
}

TEST_F(BossRoomTest, WithoutAFreeRecordItWakesWithoutItsPart) {
    const int boss = SpawnBoss();
    // Every free record is filled until FindFreeMonsterSlot returns 0, which is the loop's sign
    // that none is left.
    for (int s = FindFreeMonsterSlot(); s != 0; s = FindFreeMonsterSlot()) {
        g_monsters[s].hp = 1;
        g_monsters[s].kind = 95;  // inert
    }
    UpdateMonsters();
    // The boss still wakes though neither the part nor any gate can be made.
    EXPECT_NE(g_monsters[boss].state, 0);
    EXPECT_EQ(CountKind(MONSTER_BOSS_HITBOX), 0);
    EXPECT_EQ(CountKind(MONSTER_ARENA_GATE), 0);
    // Two hundred frames with no part and no gates must not kill or free the boss.
    for (int i = 0; i < 200; ++i) UpdateMonsters();
    EXPECT_NE(g_monsters[boss].hp, 0);
}

TEST_F(BossRoomTest, AwakeItReArmsItsContactEveryFrame) {
    const int boss = AwakeBoss(1, 1);
    MonsterRecord& m = g_monsters[boss];
    // A contact hit already marked as landed is cleared on the next awake update, so the boss can
    // touch the hero again every frame.
    m.hasHitPlayer = 1;
    UpdateFireBreathBoss(boss);
    EXPECT_EQ(m.hasHitPlayer, 0);
    // Each update also rewrites the contact's push kind, knockback and keep-on-hit flag.
    EXPECT_EQ(m.impactKind, IMPACT_HEAVY_PUSH);
    EXPECT_EQ(m.knockback, 20);
    EXPECT_EQ(m.vanishOnHit, 0);
}

// --- breath ------------------------------------------------------------------------

class BossBreathTest : public BossRoomTest, public ::testing::WithParamInterface<int> {};

// Run once per facing; the facing decides where the fire blast is placed.
TEST_P(BossBreathTest, WindUpThenAFireBlastAndSeventyOneFramesOfBreath) {
    const int facing = GetParam();
    TempWorkDir dir;
    // A silent clip is written and loaded so that SE_BREATH has a handle, and the log is cleared
    // so only this breath's sound is counted.
    WriteSilentEffect(SE_BREATH, 2);
    LoadSounds();
    HeadlessClearSoundLog();
    // State 4 is the wind-up; the boss starts it with a zero counter.
    const int boss = AwakeBoss(4, facing);
    MonsterRecord& m = g_monsters[boss];
    // Each WIND_UP entry is shown for D frames, so frame i shows entry i / D; nine entries take 9
    // * D frames and no blast may appear during them.
    for (int i = 0; i < 9 * D; ++i) {
        UpdateFireBreathBoss(boss);
        ASSERT_EQ(m.frame, WIND_UP[i / D]) << i;
        ASSERT_EQ(m.state, 4);
        EXPECT_EQ(CountKind(MONSTER_FIRE_BLAST), 0);
    }
    // Step 9: the breath starts.
    UpdateFireBreathBoss(boss);
    // The first frame after the wind-up enters state 5 on frame 16 with timer and counter reset,
    // and starts the breath sound once.
    EXPECT_EQ(m.state, 5);
    EXPECT_EQ(m.frame, 16);
    EXPECT_EQ(m.timer, 0);
    EXPECT_EQ(m.animCounter, 0);
    ASSERT_EQ(HeadlessSoundStartCount(), 1);
    EXPECT_EQ(HeadlessGetSoundStart(0)->clip, g_seHandles[SE_BREATH]);
    const int blast = FindKind(MONSTER_FIRE_BLAST);
    ASSERT_NE(blast, 0);
    // The blast starts 96 pixels right of the boss's x when it faces right, or 56 pixels left of
    // it otherwise, and 64 pixels below its top.
    EXPECT_EQ(g_monsters[blast].x, facing == FACING_RIGHT ? BOSS_X + 96 : BOSS_X - 56);
    EXPECT_EQ(g_monsters[blast].y, BOSS_Y + 64);
    EXPECT_EQ(g_monsters[blast].facing, facing);
    EXPECT_EQ(g_monsters[blast].parent, boss);

    // Seventy-one breath updates, t from 0 to 70: the frame runs 16, 16, 17, 17 and repeats, since
    // (t % 4) / 2 gives 0 for t = 0 or 1 and 1 for t = 2 or 3; the boss never moves.
    for (int t = 0; t <= 70; ++t) {
        ASSERT_EQ(m.state, 5) << t;
        UpdateFireBreathBoss(boss);
        EXPECT_EQ(m.frame, 16 + (t % 4) / 2) << t;
        EXPECT_EQ(m.x, BOSS_X);
    }
    // After the 71st update the boss is back in state 1 with its counter cleared.
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.animCounter, 0);
    EXPECT_EQ(CountKind(MONSTER_FIRE_BLAST), 1);  // only one blast per breath
}

// The two values are the two facings.
INSTANTIATE_TEST_SUITE_P(Facings, BossBreathTest, ::testing::Values(0, 1));

TEST_F(BossRoomTest, BreathWithoutAFreeRecordStillBreathes) {
    const int boss = AwakeBoss(4, 1);
    // Setting the counter to 9 * D skips the wind-up, so the next update starts the breath at
    // once.
    g_monsters[boss].animCounter = 9 * D;
    for (int s = FindFreeMonsterSlot(); s != 0; s = FindFreeMonsterSlot()) {
        g_monsters[s].hp = 1;
        g_monsters[s].kind = 95;
    }
    UpdateFireBreathBoss(boss);
    // With no free record the blast is simply left out; the boss still enters the breath on frame
    // 16.
    EXPECT_EQ(g_monsters[boss].state, 5);
    EXPECT_EQ(g_monsters[boss].frame, 16);
    EXPECT_EQ(CountKind(MONSTER_FIRE_BLAST), 0);
}

// --- the hit box part --------------------------------------------------------------

struct PartCase {
    // Boss state in which the part is updated.
    int bossState;
    int facing;
    Rect body;  // relative to the boss's x, y
    // Hurt box offsets and size, also relative to the boss's x and y.
    Rect hurt;
};

class BossPartTest : public BossRoomTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(BossPartTest, BoxesFollowTheBossStateAndFacing) {
    const PartCase c = GetParam();
    // The third argument puts the boss at x 232, away from BOSS_X, so that the part's copied x can
    // be told apart.
    const int boss = AwakeBoss(c.bossState, c.facing, 232);
    // The part starts at 0, 0 so that a single update must move it onto the boss.
    const int part = SpawnBossPart(boss, MONSTER_BOSS_HITBOX, 0, 0);
    ASSERT_NE(part, 0);
    UpdateBossHitbox(part);
    const MonsterRecord& p = g_monsters[part];
    EXPECT_EQ(p.x, 232);
    EXPECT_EQ(p.y, BOSS_Y);
    EXPECT_EQ(p.width, 112);
    EXPECT_EQ(p.height, 104);
    EXPECT_EQ(p.hidden, 1);
    EXPECT_EQ(p.notSolid, 0);
    EXPECT_EQ(p.invulnerable, 0);
    EXPECT_EQ(p.ignoresHitStun, 1);
    // The part never carries attack boxes; the boss's contact hit stays on the boss.
    EXPECT_TRUE(AttackBoxesClear(p));
    EXPECT_EQ(p.bodyBox.x, 232 + c.body.x);
    EXPECT_EQ(p.bodyBox.y, BOSS_Y + c.body.y);
    EXPECT_EQ(p.bodyBox.w, c.body.w);
    EXPECT_EQ(p.bodyBox.h, c.body.h);
    EXPECT_EQ(p.hurtBox.x, 232 + c.hurt.x);
    EXPECT_EQ(p.hurtBox.y, BOSS_Y + c.hurt.y);
    EXPECT_EQ(p.hurtBox.w, c.hurt.w);
    EXPECT_EQ(p.hurtBox.h, c.hurt.h);
}

// Boxes mirror by facing: in state 5 the 24 wide hurt box sits at 8 facing left and at 8 + 96 - 24
// = 80 facing right; in states 1 to 3 the 72 wide one sits at 8 or 8 + 96 - 72 = 32; state 4 uses
// one box for both facings.
INSTANTIATE_TEST_SUITE_P(Cases, BossPartTest,
                         ::testing::Values(PartCase{4, 1, {32, 0, 48, 39}, {32, 0, 48, 39}},
                                           PartCase{4, 0, {32, 0, 48, 39}, {32, 0, 48, 39}},
                                           PartCase{5, 1, {8, 40, 96, 24}, {80, 40, 24, 24}},
                                           PartCase{5, 0, {8, 40, 96, 24}, {8, 40, 24, 24}},
                                           PartCase{1, 1, {8, 24, 96, 24}, {32, 24, 72, 16}},
                                           PartCase{2, 0, {8, 24, 96, 24}, {8, 24, 72, 16}},
                                           PartCase{3, 1, {8, 24, 96, 24}, {32, 24, 72, 16}}));

// Three ways to lose the boss: which 0 drops its hp to 1, which 1 puts it to sleep, which 2 frees
// its record; each must make the part free itself on its next update.
TEST_F(BossRoomTest, ThePartGoesWhenItsBossDiesSleepsOrIsGone) {
    for (int which = 0; which < 3; ++which) {
        const int boss = AwakeBoss(1, 1);
        const int part = SpawnBossPart(boss, MONSTER_BOSS_HITBOX, BOSS_X, BOSS_Y);
        ASSERT_NE(part, 0);
        if (which == 0) g_monsters[boss].hp = 1;
        if (which == 1) g_monsters[boss].state = 0;
        if (which == 2) FreeMonster(boss);
        UpdateBossHitbox(part);
        EXPECT_EQ(g_monsters[part].hp, 0) << which;
        // The boss is freed after each round, even if already freed, so the next round spawns from
        // a clean table.
        FreeMonster(boss);
    }
}

// A part spawned on its own has no boss to follow.
TEST_F(BossRoomTest, APartWithoutAParentStaysWhereItIs) {
    const int part = Spawn(MONSTER_BOSS_HITBOX, 64, 40);
    g_monsters[part].facing = FACING_RIGHT;
    UpdateBossHitbox(part);
    const MonsterRecord& p = g_monsters[part];
    // It is not freed and keeps its own x; its boxes take the facing-right offsets of the walking
    // rows, 32 across for the hurt box and 24 down for the body.
    EXPECT_NE(p.hp, 0);
    EXPECT_EQ(p.x, 64);
    EXPECT_EQ(p.hurtBox.x, 64 + 32);
    EXPECT_EQ(p.bodyBox.y, 40 + 24);
}

TEST_F(BossRoomTest, AHitOnThePartHurtsTheBoss) {
    const int boss = SpawnBoss();
    UpdateMonsters();
    const int part = FindKind(MONSTER_BOSS_HITBOX);
    ASSERT_NE(part, 0);
    const int bossHp = g_monsters[boss].hp;
    const int partHp = g_monsters[part].hp;
    // Damage dealt to the part, 7 here, is taken from the boss's hp while the part's own hp is
    // left unchanged.
    DamageMonster(part, 12, 7, 3);
    EXPECT_EQ(g_monsters[boss].hp, bossHp - 7);
    EXPECT_EQ(g_monsters[part].hp, partHp);
    // The boss keeps acting through its stun, and so does the part.
    const int before = g_monsters[boss].timer + g_monsters[boss].animCounter;
    UpdateMonsters();
    EXPECT_NE(g_monsters[boss].timer + g_monsters[boss].animCounter, before);
    EXPECT_NE(g_monsters[part].hp, 0);
}

// --- a whole fight through the dispatcher --------------------------------------

// Many frames with a fixed seed: the boss stays in its room, its children are
// all its own, and every record it leaves behind is cleaned up when it dies.
TEST_F(BossRoomTest, ALongFightKeepsTheRoomInOrder) {
    // The parameter and a fixed seed make the 3000 frames repeatable.
    Param(3, 1);
    SeedRandom(99);
    const int boss = SpawnBoss();
    int blasts = 0;
    int steps = 0;
    for (int i = 0; i < 3000; ++i) {
        UpdateMonsters();
        const MonsterRecord& m = g_monsters[boss];
        // The room runs from column 9 to column 70, so the boss's x may not go below 72 and its
        // right edge, x + 112, not past 560.
        ASSERT_GE(m.x, 9 * 8);
        ASSERT_LE(m.x + 112, 70 * 8);
        // A breath is counted once, on the update after it starts, when its timer has reached 1.
        if (m.state == 5 && m.timer == 1) ++blasts;
        if (m.state == 2 || m.state == 3) ++steps;
        // Every other live record, gates, part and blasts alike, must name the boss as its parent.
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            const MonsterRecord& o = g_monsters[s];
            if (o.hp == 0 || s == boss) continue;
            ASSERT_EQ(o.parent, boss) << s;
        }
        // Both gates and the single part must stay present on every frame of the fight.
        ASSERT_EQ(CountKind(MONSTER_ARENA_GATE), 2);
        ASSERT_EQ(CountKind(MONSTER_BOSS_HITBOX), 1);
    }
    EXPECT_GT(blasts, 0);
    EXPECT_GT(steps, 0);
    // An overwhelming hit kills the boss; 110 frames are then given for it and all its children to
    // be freed.
    DamageMonster(boss, 1, 100000, 77);
    for (int i = 0; i < 110; ++i) UpdateMonsters();
    for (int s = 1; s < MAX_MONSTERS; ++s) EXPECT_EQ(g_monsters[s].hp, 0) << s;
}

// --- the boss room in stage play ---------------------------------------------------

// An 80 x 30 area: floor on row 25, walls in columns 0 and 79, the boss
// room (zone 5) over columns 30..69 with the boss standing at column 50, the
// hero starting at column 10 outside it.
void WriteBossArea() {
    // The callback returns each cell's value by layer, row and column; anything not matched below
    // is 0.
    WriteFmf("mapdata/stage1_1.fmf", FmfHeader{80, 30, 5}, [](int layer, int row, int col) {
        if (layer == MAP_LAYER_ATTRIBUTES) {
            // The floor rows and the two edge columns are solid walls.
            if (row >= FLOOR_ROW || col == 0 || col == 79) return CELL_WALL;
            // Columns 30 to 69 carry the zone value that marks the boss room; every other open
            // cell is plain.
            return (col >= 30 && col <= 69) ? ZONE : CELL_OPEN;
        }
        if (layer == MAP_LAYER_OBJECTS) {
            // The object layer holds the monster kind plus one, so that 0 can mean an empty cell.
            if (row == FLOOR_ROW - 1 && col == 50) return MONSTER_FIRE_BREATH_BOSS + 1;
            // The hero's start marker is four rows above the floor at column 10, well left of the
            // room.
            if (row == FLOOR_ROW - 4 && col == 10) return MARKER_START_RIGHT;
        }
        return 0;
    });
    // Every kind a line; the boss thinks slowly and rarely attacks, and is
    // lifted 12 rows so that it stands on the floor.
    std::string csv;
    // One CSV line per behaviour kind, in kind order, so the line for the boss kind lands at its
    // own index.
    for (int k = 0; k < MONSTER_BEHAVIOUR_KINDS; ++k) {
        if (k == MONSTER_FIRE_BREATH_BOSS) {
            csv += "boss,500,1,6,100000,40,0,0,0,0,0,0,0,12\r\n";
        } else {
            // Every other kind gets a minimal line of ones and zeros.
            csv += "kind" + std::to_string(k) + ",1,1,5,1,1,1,1,0,0,0,0,0,0\r\n";
        }
    }
    // The lines end in CR LF and are written to the path the stage loads monster data from.
    WriteFileBytes("grp/monster_data.csv", csv.data(), csv.size());
}

// The hero walks into the room: it closes behind him and he cannot walk back
// out; once the boss is defeated and has blinked out, the way is open again.
TEST(FireBreathBossScene, TheRoomClosesBehindTheHeroUntilTheBossIsDefeated) {
    StageFixture fixture;
    WriteBossArea();
    // The script moves through the four phases in order, each one driven by the hero's position or
    // the gate count.
    enum { WALK_IN, TRY_TO_LEAVE, DEFEAT, WALK_OUT } phase = WALK_IN;
    int phaseFrames = 0;
    int boss = 0;
    // Starts far to the right so the first x seen always replaces it.
    int leftmostWhileClosed = 1 << 30;
    int gatesSeen = 0;
    int leftAt = -1;
    SetFrameScript([&](int frame) {
        // Keys are released first on each frame, so only the current phase's key stays held.
        HeadlessReleaseAllKeys();
        // Frames before stage play neither count nor steer.
        if (g_sceneState != SCENE_STAGE_PLAY) return;
        ++phaseFrames;
        const PlayerRecord& p = g_player;
        // The boss's slot is looked up once, on the first stage-play frame it is alive, and kept
        // after it dies.
        if (boss == 0) {
            for (int s = 1; s < MAX_MONSTERS; ++s) {
                if (g_monsters[s].hp != 0 && g_monsters[s].kind == MONSTER_FIRE_BREATH_BOSS) boss = s;
            }
        }
        int gates = 0;
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            gates += (g_monsters[s].hp != 0 && g_monsters[s].kind == MONSTER_ARENA_GATE) ? 1 : 0;
        }
        switch (phase) {
            case WALK_IN:
                HeadlessSetKey(GAME_KEY_RIGHT, 1);
                // At x 300 the hero is well past column 30, the room's first column at x 240, so
                // the gates have closed behind him.
                if (p.x >= 300) {
                    phase = TRY_TO_LEAVE;
                    phaseFrames = 0;
                }
                break;
            case TRY_TO_LEAVE:
                gatesSeen = std::max(gatesSeen, gates);
                leftmostWhileClosed = std::min(leftmostWhileClosed, p.x);
                HeadlessSetKey(GAME_KEY_LEFT, 1);
                // For 150 frames the hero pushes left against the closed room.
                if (phaseFrames > 150) {
                    phase = DEFEAT;
                    phaseFrames = 0;
                }
                break;
            case DEFEAT:
                // The boss is killed on the first frame of the phase; the hero keeps pushing left
                // meanwhile.
                if (phaseFrames == 1 && boss != 0) DamageMonster(boss, 1, 100000, 9999);
                // Only the first 100 frames count, since the gates may still stand while the boss
                // blinks out.
                if (phaseFrames < 100) leftmostWhileClosed = std::min(leftmostWhileClosed, p.x);
                HeadlessSetKey(GAME_KEY_LEFT, 1);
                // The phaseFrames > 1 check keeps the phase from ending in the same frame the kill
                // is dealt.
                if (gates == 0 && phaseFrames > 1) {
                    phase = WALK_OUT;
                    phaseFrames = 0;
                }
                break;
            case WALK_OUT:
                HeadlessSetKey(GAME_KEY_LEFT, 1);
                // The hero is out once his right edge is at or left of x 232, the start of column
                // 29.
                if (p.x + p.width <= 29 * 8 && leftAt < 0) leftAt = frame;
                break;
        }
    });
    // The window closes at frame 700, which ends the run with SCENE_QUIT.
    HeadlessCloseWindowAtFrame(700);
    EXPECT_EQ(fixture.Run(), SCENE_QUIT);
    ASSERT_NE(boss, 0);
    EXPECT_EQ(gatesSeen, 2);
    // The left gate's wall column is 29: the hero never got into it.
    EXPECT_GE(leftmostWhileClosed, 30 * 8);
    EXPECT_EQ(phase, WALK_OUT);
    EXPECT_GE(leftAt, 0);
    // By the end the boss's slot no longer holds a live fire-breath boss.
    EXPECT_EQ(g_monsters[boss].kind == MONSTER_FIRE_BREATH_BOSS && g_monsters[boss].hp != 0, false);
}

}  // namespace
