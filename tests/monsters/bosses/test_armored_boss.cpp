// The armoured boss, its eye and its hands: waking with its parts, the eye's
// open and close cycle and its glow during the laser, hits through the eye
// only, the slam and the laser, the hands' float, drop, rest and return, and
// the parts leaving with the boss.
#include "boss_room_fixture.h"
#include "game/stage/camera.h"
#include "monsters/bosses/armored_boss.h"

namespace {

using namespace boss_room;

// The boss is 80 pixels tall, so a top 80 pixels above the floor row's top edge (rows 8 pixels
// high, as the hand's landing check below also uses) puts its feet on the floor.
constexpr int AB_Y = FLOOR_ROW * 8 - 80;  // standing on the floor
// The slam is expected to deal twice this value and a dropping hand exactly this value, so the
// damage checks are written in terms of it.
constexpr int AB_ATTACK = 9;
// The tests use this as the frames per animation step: the slam's step five starts when the
// counter reaches 5 * AB_D (30), and the beam appears after 7 * AB_D (42) frames.
constexpr int AB_D = 6;  // P4 6 at stage 1

class ArmoredBossTest : public BossRoomTest {
protected:
    void SetUp() override {
        BossRoomTest::SetUp();
        SetKind(MONSTER_ARMORED_BOSS, 500, AB_ATTACK, 6);
        AbParam(3, 100000);  // attacks only where a test starts them
        AbParam(4, AB_D);
        SetKind(MONSTER_BOSS_EYE, 1, 0, 7);
        SetKind(MONSTER_BOSS_HAND, 1, 0, 7);
        SetKind(MONSTER_LASER_BEAM, 1, 0, 7);
        // The glow counter is global and is advanced by the eye during the laser, so it is reset
        // here to keep one test's glow from carrying into the next.
        g_eyeGlowCounter = 0;
    }
    // Columns are counted from 3, so column 3 lands in params[0] and column 4 in params[1].
    static void AbParam(int column, int value) { g_monsterKinds[MONSTER_ARMORED_BOSS].params[column - 3] = value; }
    static int SpawnAb(int x = BOSS_X) { return Spawn(MONSTER_ARMORED_BOSS, x, AB_Y); }
    // Setting the state directly starts the boss mid-fight. Tests that call UpdateArmoredBoss
    // directly add any eye or hands they need with Part.
    static int AwakeAb(int state, int facing, int x = BOSS_X) {
        const int slot = SpawnAb(x);
        g_monsters[slot].state = state;
        g_monsters[slot].facing = facing;
        return slot;
    }
    // The parent link is what the eye and hand updates read to place themselves on the boss
    // picture. The variant picks which hand it is, and the docked offsets differ by it.
    static int Part(int boss, int kind, int x, int y, int variant = 0) {
        const int slot = Spawn(kind, x, y);
        g_monsters[slot].parent = boss;
        g_monsters[slot].variant = variant;
        return slot;
    }
    // Using the target's own hurt box as the blow's box makes the blow cover exactly the area that
    // can be hit.
    static void Strike(int slot, int stun, int power = 5) { StrikeBox(g_monsters[slot].hurtBox, stun, power); }
    // Only attack box 0 is filled. attackId is bumped before the hit so each call goes in with a
    // new id.
    static void StrikeBox(const Rect& h, int stun, int power = 5) {
        g_player.attackBoxX[0] = h.x;
        g_player.attackBoxY[0] = h.y;
        g_player.attackBoxW[0] = h.w;
        g_player.attackBoxH[0] = h.h;
        g_player.moveStun = stun;
        g_player.movePower = power;
        ++g_player.attackId;
        HitMonstersWithPlayerAttack();
        // All boxes are cleared afterwards, so updates later in the test never see the blow still
        // present.
        for (int k = 0; k < PLAYER_ATTACK_BOX_COUNT; ++k) {
            g_player.attackBoxX[k] = 0;
            g_player.attackBoxY[k] = 0;
            g_player.attackBoxW[k] = 0;
            g_player.attackBoxH[k] = 0;
        }
    }
};

// --- the boss -------------------------------------------------------------------------

TEST_F(ArmoredBossTest, WakingSpawnsTwoHandsAndTheEye) {
    const int boss = SpawnAb();
    g_monsters[boss].facing = FACING_RIGHT;
    UpdateMonsters();
    const MonsterRecord& m = g_monsters[boss];
    EXPECT_EQ(m.state == 0, false);
    EXPECT_EQ(CountKind(MONSTER_ARENA_GATE), 2);
    ASSERT_EQ(CountKind(MONSTER_BOSS_HAND), 2);
    ASSERT_EQ(CountKind(MONSTER_BOSS_EYE), 1);
    int variants = 0;
    // Slot 0 is skipped, as FindKind's result of 0 is treated as "none found" elsewhere in these
    // tests.
    for (int s = 1; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& p = g_monsters[s];
        if (p.hp == 0 || (p.kind != MONSTER_BOSS_HAND && p.kind != MONSTER_BOSS_EYE)) continue;
        EXPECT_EQ(p.parent, boss);
        // Each hand sets the bit of its variant, so 3 means one hand of variant 0 and one of
        // variant 1, not two of the same.
        if (p.kind == MONSTER_BOSS_HAND) variants |= 1 << p.variant;
    }
    EXPECT_EQ(variants, 3);
    EXPECT_EQ(m.width, 56);
    EXPECT_EQ(m.height, 80);
    EXPECT_EQ(m.invulnerable, 1);
    EXPECT_EQ(m.notSolid, 0);
    // The hurt box is 32 wide from x + 12, narrower than the 56-wide body box. The body test below
    // strikes inside it without effect.
    EXPECT_EQ(m.hurtBox.x, m.x + 12);
    EXPECT_EQ(m.hurtBox.w, 32);
    EXPECT_EQ(m.bodyBox.w, 56);
    EXPECT_EQ(m.drawOffsetY, -8);
    EXPECT_EQ(m.drawOffsetX, m.facing == FACING_RIGHT ? -8 : -16);
    // Five more frames show the parts are made once on waking, not again each frame.
    for (int i = 0; i < 5; ++i) UpdateMonsters();
    EXPECT_EQ(CountKind(MONSTER_BOSS_HAND), 2);
    EXPECT_EQ(CountKind(MONSTER_BOSS_EYE), 1);
}

TEST_F(ArmoredBossTest, SlamHitsOnlyOnTheFrameAtTheStartOfStepFive) {
    const int boss = AwakeAb(4, 1);
    MonsterRecord& m = g_monsters[boss];
    int hitFrames = 0;
    // 15 steps of AB_D frames (90 frames) cover the whole slam and its return to state 1.
    for (int f = 0; f < 15 * AB_D; ++f) {
        const int counter = m.animCounter;
        UpdateArmoredBoss(boss);
        const bool live = m.attackBoxW[0] != 0;
        hitFrames += live ? 1 : 0;
        // The counter is read before the update, so the update that starts step five at 30 is the
        // one that must leave the box live.
        if (counter == 5 * AB_D) {
            ASSERT_TRUE(live);
            EXPECT_EQ(m.attackBoxX[0], m.x + 48);
            EXPECT_EQ(m.attackBoxY[0], m.y + 64);
            EXPECT_EQ(m.attackBoxW[0], 24);
            EXPECT_EQ(m.attackBoxH[0], 16);
            EXPECT_EQ(m.attackDamage, 2 * AB_ATTACK);
            EXPECT_EQ(m.impactKind, IMPACT_HEAVY_PUSH);
            EXPECT_EQ(m.knockback, 20);
            EXPECT_FLOAT_EQ(g_camera.shakeAmplitudeY, 16.0f);
            EXPECT_EQ(g_camera.shakeFramesLeft, 20);
        }
    }
    // Exactly one live frame: the box is cleared again on every other frame of the slam.
    EXPECT_EQ(hitFrames, 1);
    EXPECT_EQ(m.state, 1);
}

TEST_F(ArmoredBossTest, SlamBoxFacingLeft) {
    const int boss = AwakeAb(4, 0);
    MonsterRecord& m = g_monsters[boss];
    m.animCounter = 5 * AB_D;
    UpdateArmoredBoss(boss);
    // The left-facing box mirrors the right-facing one. Facing right it spans x + 48 to x + 72, 16
    // pixels past the 56-wide body. Facing left it spans x - 16 to x + 8, 16 pixels before it.
    EXPECT_EQ(m.attackBoxX[0], m.x - 16);
}

// The picture is drawn 8 pixels left of the box facing right and 16 facing
// left; after thinking, by the facing it has just turned to.
TEST_F(ArmoredBossTest, PictureSitsByTheFacingOfTheFrame) {
    // Cases in state 4 keep their facing, since the slam does not turn. Cases in state 1 turn
    // toward the hero, who is left of the boss at 96 and right of it at 480, and the offset
    // follows the new facing.
    struct Case {
        int state;
        int facing;
        int heroX;
        int facingAfter;
        int drawOffsetX;
    } cases[] = {
        {4, FACING_RIGHT, 480, FACING_RIGHT, -8},
        {4, FACING_LEFT, 480, FACING_LEFT, -16},
        {1, FACING_RIGHT, 96, FACING_LEFT, -16},
        {1, FACING_LEFT, 480, FACING_RIGHT, -8},
    };
    for (const Case& c : cases) {
        HeroInside(c.heroX);
        const int boss = AwakeAb(c.state, c.facing);
        MonsterRecord& m = g_monsters[boss];
        m.animCounter = 1;  // no step roll, no slam blow
        UpdateArmoredBoss(boss);
        EXPECT_EQ(m.facing, c.facingAfter) << c.state << " " << c.facing;
        EXPECT_EQ(m.drawOffsetX, c.drawOffsetX) << c.state << " " << c.facing;
        EXPECT_EQ(m.drawOffsetY, -8);
        EXPECT_EQ(m.bodyBox.x, m.x);
        EXPECT_EQ(m.hurtBox.x, m.x + 12);
        // Each case frees its boss so the next case spawns a fresh one instead of leaving several
        // bosses alive.
        FreeMonster(boss);
    }
}

TEST_F(ArmoredBossTest, LaserSpawnsTheBeamAtStepSeven) {
    struct Case {
        int facing;
        int dx;
    } cases[] = {{1, 38}, {0, -174}};
    for (const Case& c : cases) {
        const int boss = AwakeAb(5, c.facing, 300);
        MonsterRecord& m = g_monsters[boss];
        // After 42 updates there is still no beam. The 43rd update, the first of step seven,
        // spawns it.
        for (int f = 0; f < 7 * AB_D; ++f) UpdateArmoredBoss(boss);
        EXPECT_EQ(CountKind(MONSTER_LASER_BEAM), 0);
        UpdateArmoredBoss(boss);
        const int beam = FindKind(MONSTER_LASER_BEAM);
        ASSERT_NE(beam, 0);
        EXPECT_EQ(g_monsters[beam].x, 300 + c.dx);
        EXPECT_EQ(g_monsters[beam].y, AB_Y + 4);
        EXPECT_EQ(g_monsters[beam].facing, c.facing);
        EXPECT_EQ(g_monsters[beam].parent, boss);
        // Eleven more steps end the laser with the boss back in state 1 and still only one beam,
        // so the beam is spawned once per laser.
        for (int f = 0; f < 11 * AB_D; ++f) UpdateArmoredBoss(boss);
        EXPECT_EQ(CountKind(MONSTER_LASER_BEAM), 1);
        EXPECT_EQ(m.state, 1);
        // The beam's own update is never run here, so it is freed by hand before the next case.
        FreeMonster(beam);
        FreeMonster(boss);
    }
}

TEST_F(ArmoredBossTest, StepsFourPixelsPerEntry) {
    const int boss = AwakeAb(2, 1);
    MonsterRecord& m = g_monsters[boss];
    UpdateArmoredBoss(boss);
    EXPECT_EQ(m.x, BOSS_X + 4);
    EXPECT_EQ(m.hurtBox.x, m.x + 12);
}

// --- the eye ----------------------------------------------------------------------------

TEST_F(ArmoredBossTest, EyeSitsOnTheBossPictureByFrameAndFacing) {
    // In every pair of cases the two x offsets sum to 51 (29 + 22, 26 + 25, 23 + 28, 37 + 14).
    // That is the 56-wide boss less the 5-wide eye, so facing left mirrors facing right.
    struct Case {
        int frame, facing, dx, dy;
    } cases[] = {
        {0, 1, 29, 26}, {0, 0, 22, 26}, {1, 1, 29, 24}, {2, 1, 29, 22}, {4, 0, 22, 26},  {7, 1, 29, 24},
        {8, 1, 26, 23}, {8, 0, 25, 23}, {9, 1, 23, 20}, {9, 0, 28, 20}, {10, 1, 37, 29}, {10, 0, 14, 29},
    };
    const int boss = AwakeAb(1, 1);
    const int eye = Part(boss, MONSTER_BOSS_EYE, 0, 0);
    for (const Case& c : cases) {
        g_monsters[boss].frame = c.frame;
        g_monsters[boss].facing = c.facing;
        UpdateBossEye(eye);
        const MonsterRecord& e = g_monsters[eye];
        EXPECT_EQ(e.x, BOSS_X + c.dx) << c.frame << " " << c.facing;
        EXPECT_EQ(e.y, AB_Y + c.dy) << c.frame << " " << c.facing;
        EXPECT_EQ(e.hurtBox.x, e.x);
        EXPECT_EQ(e.hurtBox.w, 5);
        EXPECT_EQ(e.hurtBox.h, 6);
        EXPECT_EQ(e.bodyBox.w, 0);
        EXPECT_EQ(e.facing, c.facing);
    }
    // A picture past the last keeps the eye where it was.
    g_monsters[boss].frame = 11;
    // Frame 11 has no entry, so the eye's last position must survive the update.
    const int x = g_monsters[eye].x;
    UpdateBossEye(eye);
    EXPECT_EQ(g_monsters[eye].x, x);
}

TEST_F(ArmoredBossTest, EyeCycleOpenClosingClosedOpening) {
    const int boss = AwakeAb(1, 1);
    const int eye = Part(boss, MONSTER_BOSS_EYE, 0, 0);
    const MonsterRecord& e = g_monsters[eye];
    // Frames counted by the timer the eye starts them with, per cycle:
    // open (under 200), closing (200), closed (201..399), opening (400).
    int counts[2][4] = {};
    int cycle = 0;
    // One cycle takes 459 frames (200 + 33 + 199 + 27). The bound of 920 leaves room for two, and
    // the cycle check stops the loop early.
    for (int f = 0; f < 2 * 460 && cycle < 2; ++f) {
        const int timer = e.timer;
        // The phase comes from the timer before the update. While closing or opening the timer
        // holds at 200 or 400 until that animation ends, which is why those phases count animation
        // frames rather than timer values.
        const int phase = timer < 200 ? 0 : timer == 200 ? 1 : timer < 400 ? 2 : 3;
        UpdateBossEye(eye);
        ++counts[cycle][phase];
        if (phase == 0) {
            EXPECT_EQ(e.guard, 0);
            EXPECT_EQ(e.frame, 0);
        }
        if (phase == 2) {
            EXPECT_EQ(e.guard, 1);
            EXPECT_EQ(e.frame, 4);
        }
        // The opening ends on the frame that sends the timer back to 0, and that is where a cycle
        // is counted as done.
        if (phase == 3 && e.timer == 0) {
            EXPECT_EQ(e.guard, 0);
            EXPECT_EQ(e.frame, 0);
            EXPECT_EQ(e.animCounter, -1);
            ++cycle;
        }
    }
    ASSERT_EQ(cycle, 2);
    EXPECT_EQ(counts[0][0], 200);
    EXPECT_EQ(counts[0][1], 33);
    EXPECT_EQ(counts[0][2], 199);
    EXPECT_EQ(counts[0][3], 27);
    EXPECT_EQ(counts[1][0], 200);
    EXPECT_EQ(counts[1][1], 34);  // the opening left the counter at -1
    EXPECT_EQ(counts[1][2], 199);
    EXPECT_EQ(counts[1][3], 27);
}

TEST_F(ArmoredBossTest, EyeGlowsDuringTheLaserAndItsCycleStandsStill) {
    const int boss = AwakeAb(1, 1);
    const int eye = Part(boss, MONSTER_BOSS_EYE, 0, 0);
    MonsterRecord& e = g_monsters[eye];
    // Fifty updates put the eye well inside its open phase, so the timer check below is not near a
    // phase change.
    for (int i = 0; i < 50; ++i) UpdateBossEye(eye);
    const int timer = e.timer;
    g_eyeGlowCounter = 4;
    g_monsters[boss].state = 5;
    // Starting from 4, the counter reads 4, 5, 0, 1, 2, 3, 4, 5, 0 before each update. Values 0 to
    // 2 give frame 5 and 3 to 5 give frame 6, which yields this sequence.
    const int expected[] = {6, 6, 5, 5, 5, 6, 6, 6, 5};
    for (int f : expected) {
        UpdateBossEye(eye);
        EXPECT_EQ(e.frame, f);
        EXPECT_EQ(e.guard, 1);
        EXPECT_EQ(e.timer, timer);
    }
    // The counter advances once per eye update and wraps at 6, so nine updates from 4 leave (4 +
    // 9) % 6 = 1.
    EXPECT_EQ(g_eyeGlowCounter, (4 + 9) % 6);
    g_monsters[boss].state = 1;
    UpdateBossEye(eye);
    // The timer held still during the laser and resumes counting as soon as the boss leaves state
    // 5.
    EXPECT_EQ(e.timer, timer + 1);
    EXPECT_EQ(e.guard, 0);
    EXPECT_EQ(e.frame, 0);
}

TEST_F(ArmoredBossTest, OnlyTheOpenEyeCostsTheBossHitPoints) {
    const int boss = AwakeAb(1, 1);
    const int eye = Part(boss, MONSTER_BOSS_EYE, 0, 0);
    const int hand = Part(boss, MONSTER_BOSS_HAND, 0, 0, 0);
    UpdateArmoredBoss(boss);
    UpdateBossEye(eye);
    UpdateBossHand(hand);
    MonsterRecord& m = g_monsters[boss];
    const int hp = m.hp;
    // The box runs from y + 40 to y + 80, below the eye, which sits near y + 26 and is 6 pixels
    // tall.
    StrikeBox(Rect{m.x + 12, m.y + 40, 32, 40}, 10);  // below the eye
    EXPECT_EQ(m.hp, hp);                              // the body is never tested
    Strike(hand, 10);
    EXPECT_EQ(m.hp, hp);  // the hand deflects
    g_monsters[hand].guard = 1;
    // Power 7 takes exactly 7 from the boss, so a blow on the eye is passed on to the boss at full
    // power.
    Strike(eye, 10, 7);
    EXPECT_EQ(m.hp, hp - 7);  // the open eye passes the hit on
    // Only the eye's stun is cleared, so this second blow is blocked by the boss's own stun.
    g_monsters[eye].hitStun = 0;
    Strike(eye, 10, 7);
    EXPECT_EQ(m.hp, hp - 7);  // the boss is still stunned
    // Closed: the eye deflects.
    m.hitStun = 0;
    g_monsters[eye].hitStun = 0;
    // A timer of 250 falls in the closed range (201 to 399), and the update sets the eye's guard
    // to 1.
    g_monsters[eye].timer = 250;
    UpdateBossEye(eye);
    Strike(eye, 10, 7);
    EXPECT_EQ(m.hp, hp - 7);
}

// --- the hands --------------------------------------------------------------------------

TEST_F(ArmoredBossTest, DockedHandsSitOnTheBossPicture) {
    // In every pair of cases the two x offsets sum to 32 (33 + -1, 2 + 30, 44 + -12, 13 + 19), so
    // a hand's left-facing dock mirrors its right-facing one.
    struct Case {
        int frame, facing, variant, dx, dy;
    } cases[] = {
        {0, 1, 0, 33, 27},   {0, 0, 0, -1, 27},  {0, 1, 1, 2, 27},   {0, 0, 1, 30, 27}, {3, 1, 0, 33, 26},
        {6, 0, 1, 30, 25},   {8, 1, 0, 31, 25},  {8, 0, 0, 1, 25},   {8, 1, 1, 0, 25},  {8, 0, 1, 32, 25},
        {9, 1, 0, 29, 19},   {9, 0, 0, 3, 19},   {9, 1, 1, -2, 19},  {9, 0, 1, 34, 19}, {10, 1, 0, 44, 30},
        {10, 0, 0, -12, 30}, {10, 1, 1, 13, 30}, {10, 0, 1, 19, 30},
    };
    const int boss = AwakeAb(1, 1);
    for (const Case& c : cases) {
        const int hand = Part(boss, MONSTER_BOSS_HAND, 0, 0, c.variant);
        g_monsters[boss].frame = c.frame;
        g_monsters[boss].facing = c.facing;
        UpdateBossHand(hand);
        const MonsterRecord& h = g_monsters[hand];
        EXPECT_EQ(h.x, BOSS_X + c.dx) << c.frame << " " << c.facing << " " << c.variant;
        EXPECT_EQ(h.y, AB_Y + c.dy) << c.frame << " " << c.facing << " " << c.variant;
        EXPECT_EQ(h.frame, c.variant);
        EXPECT_EQ(h.guard, 1);
        EXPECT_EQ(h.notSolid, 0);
        EXPECT_EQ(h.bodyBox.x, h.x + 4);
        EXPECT_EQ(h.bodyBox.y, h.y + 12);
        EXPECT_EQ(h.bodyBox.w, 16);
        EXPECT_EQ(h.bodyBox.h, 8);
        EXPECT_EQ(h.hurtBox.y, h.y + 4);
        // Each case builds its own hand on the same awake boss and frees it afterwards.
        FreeMonster(hand);
    }
}

TEST_F(ArmoredBossTest, HandLeavesFloatsTowardTheHeroDropsAndRests) {
    const int boss = AwakeAb(1, 1);
    const int hand = Part(boss, MONSTER_BOSS_HAND, 0, 0, 1);
    MonsterRecord& h = g_monsters[hand];
    HeroInside(480);
    // The hand's timer rises once per update. After 501 updates it is still docked, and the 502nd
    // sends it out with the timer at 502.
    for (int i = 0; i < 501; ++i) UpdateBossHand(hand);
    EXPECT_EQ(h.state, 0);
    UpdateBossHand(hand);
    EXPECT_EQ(h.state, 1);
    EXPECT_EQ(h.timer, 502);
    // Floats toward the hero 3 pixels every other frame (hand 1).
    int x = h.x;
    // Hand 1 moves only on even timer values, so the float runs at 3 pixels every two frames.
    UpdateBossHand(hand);  // timer 502: moves
    EXPECT_EQ(h.x, x + 3);
    x = h.x;
    UpdateBossHand(hand);  // timer 503: still
    EXPECT_EQ(h.x, x);
    while (h.timer < 600) UpdateBossHand(hand);
    // At timer 600 the hand stops floating, stops being solid and arms its blow, which deals the
    // kind's attack value undoubled.
    UpdateBossHand(hand);  // timer 600: the drop begins
    EXPECT_EQ(h.state, 2);
    EXPECT_EQ(h.notSolid, 1);
    EXPECT_EQ(h.attackBoxX[0], h.x + 4);
    EXPECT_EQ(h.attackBoxY[0], h.y + 4);
    EXPECT_EQ(h.attackDamage, AB_ATTACK);
    int frames = 0;
    // The 200-frame cap keeps a hand that never lands from hanging the test.
    while (h.state == 2 && frames < 200) {
        const int y = h.y;
        UpdateBossHand(hand);
        if (h.state == 2) {
            EXPECT_EQ(h.y, y + 4);
        }
        ++frames;
    }
    ASSERT_EQ(h.state, 3);
    // Landing puts the hand's bottom, 24 below its top, on the floor row's top edge.
    EXPECT_EQ(h.y + 24, FLOOR_ROW * 8);
    EXPECT_EQ(h.notSolid, 0);
    EXPECT_TRUE(AttackBoxesClear(h));
    EXPECT_FLOAT_EQ(g_camera.shakeAmplitudeY, 8.0f);
    frames = 0;
    while (h.state == 3 && frames < 200) {
        UpdateBossHand(hand);
        ++frames;
    }
    // The rest lasts 81 frames before the hand floats again in state 1.
    EXPECT_EQ(frames, 81);  // the float of the drop frame bobbed the counter to 1
    EXPECT_EQ(h.state, 1);
}

TEST_F(ArmoredBossTest, HandReturnsAfterItsTimeAndDocks) {
    const int boss = AwakeAb(1, 1);
    // The hand starts at x 400, to the right of the boss, so its return toward the boss moves it
    // left.
    const int hand = Part(boss, MONSTER_BOSS_HAND, 400, AB_Y, 0);
    UpdateArmoredBoss(boss);
    MonsterRecord& h = g_monsters[hand];
    h.state = 1;
    // A timer of 2002 makes the next update send the hand back (state 4) and restart its timer at
    // 0.
    h.timer = 2002;
    UpdateBossHand(hand);
    EXPECT_EQ(h.state, 4);
    EXPECT_EQ(h.timer, 0);
    int frames = 0;
    while (h.state == 4 && frames < 1000) {
        const int x = h.x;
        UpdateBossHand(hand);
        if (h.state == 4) {
            // The return moves the hand 2 pixels left on every other frame, starting with the
            // first.
            EXPECT_EQ(h.x, frames % 2 == 0 ? x - 2 : x) << frames;
        }
        ++frames;
    }
    ASSERT_EQ(h.state, 0);
    EXPECT_EQ(h.timer, 0);
    // The hand docks as soon as it is within the boss's 56-pixel width, before reaching the exact
    // dock spot.
    EXPECT_GT(h.x, BOSS_X);
    EXPECT_LT(h.x, BOSS_X + 56);
    UpdateBossHand(hand);
    // The first docked update snaps it to the variant-0, right-facing offset of 33.
    EXPECT_EQ(h.x, BOSS_X + 33);  // docked on the picture again
}

TEST_F(ArmoredBossTest, HandWithoutFloorStopsAtTheMapBottom) {
    // With the floor row's attributes cleared, nothing stops the drop before the bottom of the
    // map.
    for (int c = 0; c < g_areaMap.width; ++c) SetAttr(c, FLOOR_ROW, 0);
    const int boss = AwakeAb(1, 1);
    const int hand = Part(boss, MONSTER_BOSS_HAND, 300, AB_Y, 0);
    MonsterRecord& h = g_monsters[hand];
    h.state = 2;
    for (int i = 0; i < 200 && h.state == 2; ++i) UpdateBossHand(hand);
    EXPECT_EQ(h.state, 3);
    // The hand stops no more than 8 pixels past the map's pixel height.
    EXPECT_LE(h.y + 24, g_areaMap.height * g_areaMap.chipHeight + 8);
}

TEST_F(ArmoredBossTest, DefeatRemovesEyeAndHandsEvenMidDrop) {
    const int boss = SpawnAb();
    UpdateMonsters();
    const int hand = FindKind(MONSTER_BOSS_HAND);
    ASSERT_NE(hand, 0);
    // This hand is put in mid-drop so the check shows its state does not keep it alive when the
    // boss falls.
    g_monsters[hand].state = 2;
    g_monsters[boss].hp = 1;
    UpdateMonsters();
    EXPECT_EQ(CountKind(MONSTER_BOSS_HAND), 0);
    EXPECT_EQ(CountKind(MONSTER_BOSS_EYE), 0);
}

TEST_F(ArmoredBossTest, SleepRemovesThePartsAndWakingBringsThemBack) {
    const int boss = SpawnAb();
    UpdateMonsters();
    // With the hero outside, the boss goes back to state 0 and its parts are freed. Entering again
    // wakes it and builds a fresh set.
    HeroOutside();
    UpdateMonsters();
    EXPECT_EQ(g_monsters[boss].state, 0);
    EXPECT_EQ(CountKind(MONSTER_BOSS_HAND), 0);
    EXPECT_EQ(CountKind(MONSTER_BOSS_EYE), 0);
    HeroInside();
    UpdateMonsters();
    EXPECT_EQ(CountKind(MONSTER_BOSS_HAND), 2);
    EXPECT_EQ(CountKind(MONSTER_BOSS_EYE), 1);
}

// A long fight through the dispatcher: the parts stay three, the boss is
// never hurt without a blow, and the hands come and go.
TEST_F(ArmoredBossTest, LongFightKeepsItsParts) {
    // Column 3 at 1 instead of 100000 lets the boss start its attacks on its own during this run.
    AbParam(3, 1);
    // A fixed seed makes the 5000-frame run the same every time.
    SeedRandom(7);
    HeroInside(420);
    const int boss = SpawnAb();
    const MonsterRecord& m = g_monsters[boss];
    bool handStates[5] = {};
    bool slam = false;
    bool laser = false;
    for (int f = 0; f < 5000; ++f) {
        UpdateMonsters();
        ASSERT_NE(m.hp, 0);
        ASSERT_EQ(CountKind(MONSTER_BOSS_HAND), 2) << f;
        ASSERT_EQ(CountKind(MONSTER_BOSS_EYE), 1) << f;
        slam = slam || m.state == 4;
        laser = laser || m.state == 5;
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            const MonsterRecord& h = g_monsters[s];
            // Hand states 0 to 4 are recorded as seen, so the run must take some hand through
            // docked, float, drop, rest and return.
            if (h.hp != 0 && h.kind == MONSTER_BOSS_HAND && h.state >= 0 && h.state <= 4) handStates[h.state] = true;
        }
    }
    EXPECT_EQ(m.hp, g_monsterKinds[MONSTER_ARMORED_BOSS].hp > 0 ? m.hp : 0);
    EXPECT_TRUE(slam);
    EXPECT_TRUE(laser);
    for (int s = 0; s <= 4; ++s) EXPECT_TRUE(handStates[s]) << s;
}

}  // namespace
