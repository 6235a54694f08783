// The hovering boss: its bob, dashes with after-images, falling blocks, the
// flying wheel, summoning, and the after-images' own short life.
#include "boss_room_fixture.h"
#include "game/stage/effects.h"
#include "monsters/bosses/hovering_boss.h"

namespace {

using namespace boss_room;

constexpr int HOVER_X = 240;
constexpr int HOVER_Y = 100;  // bottom at 180, the floor at 200
constexpr int HOVER_D = 6;    // P4 6 at stage 1

// A hovering boss setup with an attacking boss kind, its two parts and three field kinds it may
// summon.
class HoveringBossTest : public BossRoomTest {
protected:
    void SetUp() override {
        BossRoomTest::SetUp();
        SetKind(MONSTER_HOVERING_BOSS, 300, ATTACK, 6);
        // Column 3 is 50 by default; tests that want an attack on every cycle set it to 0.
        HoverParam(3, 50);
        HoverParam(4, HOVER_D);
        SetKind(MONSTER_FALLING_BLOCK, 1, ATTACK, 7);
        SetKind(MONSTER_FLYING_WHEEL, 1, ATTACK, 7);
        // Kinds 0, 9 and 17 are the only ones the summon test accepts as a summoned monster.
        for (int kind : {0, 9, 17}) SetKind(kind, 3, 1, 5, 1);
        // The hero stands inside the room at x 300 unless a test moves him.
        HeroInside(300);
    }
    // Parameter columns are counted from 3, so column 3 is params[0].
    static void HoverParam(int column, int value) { g_monsterKinds[MONSTER_HOVERING_BOSS].params[column - 3] = value; }
    // An awake boss in `state`, its room not closed.
    static int Boss(int state, int facing, int x = HOVER_X) {
        // Spawned straight into the given state, so no waking happens and no gates are built.
        const int slot = Spawn(MONSTER_HOVERING_BOSS, x, HOVER_Y);
        g_monsters[slot].state = state;
        g_monsters[slot].facing = facing;
        return slot;
    }
    // After-images are hovering boss records with variant 1.
    static int CountImages() {
        int n = 0;
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            const MonsterRecord& m = g_monsters[s];
            n += (m.hp != 0 && m.kind == MONSTER_HOVERING_BOSS && m.variant == 1) ? 1 : 0;
        }
        return n;
    }
    // A seed whose first draws make RollRandom(0), then RollRandom(2) give
    // `second` (0: no summon, 1 or 2: summon).
    static uint32_t SeedForAttack(bool summon) {
        // Seeds are tried upward from 1 until the model gives the wanted result; the search never
        // ends if no seed does.
        for (uint32_t seed = 1;; ++seed) {
            RollModel model(seed);
            model.Roll(0);
            // A nonzero second draw means a summon, zero an ordinary attack.
            if ((model.Roll(2) != 0) == summon) return seed;
        }
    }
};

TEST_F(HoveringBossTest, HoverBobsOnEachEntrysFirstFrameAndFacesTheHeroAtTheCycleEnd) {
    const int boss = Boss(1, 0);
    MonsterRecord& m = g_monsters[boss];
    m.animCounter = 1;  // past the cycle's roll
    // The hero is to the right of the left-facing boss, so the boss must turn right at the end of
    // the cycle.
    HeroInside(500);
    int y = HOVER_Y;
    // With HOVER_D 6: c 6 raises the boss 2 pixels, c 12 lowers it 2, c 18 lowers it 1, and no
    // other step moves it.
    for (int c = 1; c < 4 * HOVER_D; ++c) {
        UpdateHoveringBoss(boss);
        const int expected = c == HOVER_D ? -2 : c == 2 * HOVER_D ? 2 : c == 3 * HOVER_D ? 1 : 0;
        EXPECT_EQ(m.y - y, expected) << c;
        y = m.y;
        constexpr int HOVER_TABLE[] = {0, 1, 2, 1};
        // The frame is picked from the four-entry table by c / HOVER_D, so 0, 1, 2, 1 each for six
        // frames.
        EXPECT_EQ(m.frame, HOVER_TABLE[c / HOVER_D]) << c;
        EXPECT_EQ(m.x, HOVER_X);
        EXPECT_EQ(m.bodyBox.x, m.x + 32);
        EXPECT_EQ(m.bodyBox.y, m.y + 8);
        EXPECT_EQ(m.hurtBox.w, 24);
        EXPECT_EQ(m.hurtBox.h, 56);
    }
    // The counter started at 1, so 4 * HOVER_D - 1 updates bring it to the cycle length and it
    // wraps to 0.
    EXPECT_EQ(m.animCounter, 0);
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.facing, FACING_RIGHT);
}

TEST_F(HoveringBossTest, DashLastsFortyOneFramesAndLeavesFiveAfterImages) {
    const int boss = Boss(2, 0);
    MonsterRecord& m = g_monsters[boss];
    m.animCounter = 1;
    int x = HOVER_X;
    // Room for six, one more than expected, so a sixth image fails the assert rather than writing
    // past the array.
    int imageX[6] = {};
    // Facing is stored plus one, so that 0 marks a slot not yet recorded.
    int imageFacing[MAX_MONSTERS] = {};
    int images = 0;
    for (int t = 1; t <= 41; ++t) {
        const int before = CountImages();
        const int xBefore = m.x;
        const int facingBefore = m.facing;
        UpdateHoveringBoss(boss);
        EXPECT_EQ(m.notSolid, 1);
        EXPECT_EQ(m.invulnerable, 0);
        EXPECT_EQ(m.state, 2) << t;
        // Four pixels per frame for the first 30 frames, then 2 per frame for the last 11.
        EXPECT_EQ(xBefore - m.x, t <= 30 ? 4 : 2) << t;
        if (CountImages() > before) {
            ASSERT_LT(images, 6);
            // An image is left every eighth frame, t 8, 16, 24, 32 and 40: five in all.
            EXPECT_EQ(t % 8, 0) << t;
            // The image stands where the boss was before that frame's move: at t 8 that is 240 - 7
            // * 4 = 212, at t 40 it is 240 - 120 - 9 * 2 = 102.
            imageX[images++] = xBefore;
            for (int s = 1; s < MAX_MONSTERS; ++s) {
                if (g_monsters[s].variant == 1 && imageFacing[s] == 0) imageFacing[s] = facingBefore + 1;
            }
        }
        x = m.x;
    }
    // 30 steps of 4 and 11 of 2 take the boss 142 pixels left, to x 98.
    EXPECT_EQ(x, HOVER_X - 30 * 4 - 11 * 2);
    ASSERT_EQ(images, 5);
    EXPECT_EQ(imageX[0], HOVER_X - 28);
    EXPECT_EQ(imageX[4], HOVER_X - 138);
    for (int s = 1; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& a = g_monsters[s];
        if (a.hp == 0 || a.variant != 1) continue;
        EXPECT_EQ(a.parent, boss);
        EXPECT_EQ(a.facing + 1, imageFacing[s]) << "the boss's facing when it was left";
    }
    UpdateHoveringBoss(boss);  // the 42nd: back to hover, no move
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.x, x);
    EXPECT_EQ(m.timer, 0);
}

TEST_F(HoveringBossTest, DashIntoAWallEndsAtOnce) {
    WallColumn(29);  // x 232..239, just left of the boss
    const int boss = Boss(2, 0);
    g_monsters[boss].animCounter = 1;
    UpdateHoveringBoss(boss);
    // The wall cell just left of the boss stops the dash on its first update, with no move and a
    // return to hover.
    EXPECT_EQ(g_monsters[boss].state, 1);
    EXPECT_EQ(g_monsters[boss].x, HOVER_X);
}

TEST_F(HoveringBossTest, AfterImageBlinksSinksAndIsFreedOnItsTwentySecondUpdate) {
    const int boss = Boss(1, 1);
    const int image = Spawn(MONSTER_HOVERING_BOSS, 100, 60);
    MonsterRecord& a = g_monsters[image];
    a.variant = 1;
    a.parent = boss;
    // Twenty-one updates, t 0 to 20, during which the image stays alive and still.
    for (int t = 0; t <= 20; ++t) {
        UpdateHoveringBoss(image);
        ASSERT_NE(a.hp, 0) << t;
        // It blinks every other update for t below 10 and then is shown one update in four: t 12
        // shown, t 13 hidden.
        EXPECT_EQ(a.hidden, t % (t < 10 ? 2 : 4) != 0 ? 1 : 0) << t;
        // The draw layer rises by one every five updates, 15 at t 0 up to 19 at t 20.
        EXPECT_EQ(a.drawLayer, 15 + t / 5) << t;
        EXPECT_EQ(a.notSolid, 1);
        EXPECT_EQ(a.invulnerable, 1);
        EXPECT_EQ(a.x, 100);
        EXPECT_EQ(a.y, 60);
        EXPECT_EQ(a.frame, 0);
    }
    // The twenty-second update frees it.
    UpdateHoveringBoss(image);
    EXPECT_EQ(a.hp, 0);
}

TEST_F(HoveringBossTest, AfterImageLeavesWithItsBoss) {
    const int boss = Boss(1, 1);
    const int image = Spawn(MONSTER_HOVERING_BOSS, 100, 60);
    g_monsters[image].variant = 1;
    g_monsters[image].parent = boss;
    // The first update runs with the boss alive; once the boss is freed, the next update frees the
    // image.
    UpdateHoveringBoss(image);
    FreeMonster(boss);
    UpdateHoveringBoss(image);
    EXPECT_EQ(g_monsters[image].hp, 0);
}

TEST_F(HoveringBossTest, FallingBlockNearAndWheelFarByTheFiftySixPixelRule) {
    struct Case {
        // The hero's centre lies 12 pixels right of his x.
        int heroX;  // hero centre = heroX + 12
        int facing;
        int kind;
        int partX;
        int partY;
    } cases[] = {
        {HOVER_X - 56 - 12 + 1, 1, MONSTER_FALLING_BLOCK, HOVER_X + 40, HOVER_Y - 40},
        {HOVER_X + 88 + 56 - 12 - 1, 0, MONSTER_FALLING_BLOCK, HOVER_X + 8, HOVER_Y - 40},
        {HOVER_X - 56 - 12, 0, MONSTER_FLYING_WHEEL, HOVER_X + 40, HOVER_Y + 24},
        {HOVER_X + 88 + 56 - 12, 1, MONSTER_FLYING_WHEEL, HOVER_X + 8, HOVER_Y + 24},
    };
    // Every case below calls SetUp again, which puts column 3 back to 50, so each one sets it to 0
    // once more.
    HoverParam(3, 0);  // every cycle attacks
    for (const Case& c : cases) {
        SetUp();
        HoverParam(3, 0);
        // A centre 55 pixels beyond either edge of the 88 wide boss gives the falling block; 56 or
        // more gives the wheel.
        HeroInside(c.heroX);
        const int boss = Boss(1, c.facing);
        // The seed makes the cycle's draws choose an attack without a summon.
        SeedRandom(SeedForAttack(false));
        MonsterRecord& m = g_monsters[boss];
        UpdateHoveringBoss(boss);
        const int state = c.kind == MONSTER_FALLING_BLOCK ? 4 : 5;
        ASSERT_EQ(m.state, state) << c.heroX;
        EXPECT_EQ(m.y, HOVER_Y);  // the frame ended before any bob
        // The part is created on the HOVER_D-th update of the attack state, and not on any earlier
        // one.
        for (int f = 1; f <= HOVER_D; ++f) {
            EXPECT_EQ(FindKind(c.kind), 0) << f;
            UpdateHoveringBoss(boss);
        }
        const int part = FindKind(c.kind);
        ASSERT_NE(part, 0) << c.heroX;
        // The part's x depends only on the boss's facing: 40 right of the boss's x for one facing,
        // 8 for the other; the block starts 40 above the boss, the wheel 24 below its top.
        EXPECT_EQ(g_monsters[part].x, c.partX) << c.heroX;
        EXPECT_EQ(g_monsters[part].y, c.partY);
        EXPECT_EQ(g_monsters[part].parent, boss);
        EXPECT_EQ(g_monsters[part].facing, c.facing);
        // The rest of the twelve entries, then hover again; it neither moves nor bobs.
        for (int f = HOVER_D + 1; f < 12 * HOVER_D; ++f) {
            UpdateHoveringBoss(boss);
            ASSERT_EQ(m.state, state) << f;
        }
        // The 12 * HOVER_D-th update returns to hover with the counter cleared and the boss at its
        // old height.
        UpdateHoveringBoss(boss);
        EXPECT_EQ(m.state, 1);
        EXPECT_EQ(m.animCounter, 0);
        EXPECT_EQ(m.y, HOVER_Y);
        // Each attack makes exactly one part.
        EXPECT_EQ(CountKind(c.kind), 1);
    }
}

TEST_F(HoveringBossTest, SummonGuardsThenSpawnsAFieldMonsterBesideTheBoss) {
    HoverParam(3, 0);
    // The hero is placed far left of the boss, so the summoned monster will face left.
    HeroInside(100);
    const int boss = Boss(1, 1);
    SeedRandom(SeedForAttack(true));
    MonsterRecord& m = g_monsters[boss];
    UpdateHoveringBoss(boss);
    // State 6 is the summon.
    ASSERT_EQ(m.state, 6);
    UpdateHoveringBoss(boss);
    EXPECT_EQ(m.guard, 1);
    for (int f = 2; f < HOVER_D; ++f) UpdateHoveringBoss(boss);
    int effects = 0;
    // Unused effect entries sit at 0, 0, so only placed effects are counted.
    for (const EffectInstance& e : g_effects) effects += (e.x != 0 || e.y != 0) ? 1 : 0;
    EXPECT_EQ(effects, 0);
    UpdateHoveringBoss(boss);  // the counter becomes d: the appearing effect
    // The offset beyond the boss is drawn between 0 and 80 pixels.
    EXPECT_GE(g_summonOffset, 0);
    EXPECT_LE(g_summonOffset, 80);
    bool found = false;
    for (const EffectInstance& e : g_effects) {
        // For this facing the effect stands at the boss's right edge, 240 + 88, plus the offset,
        // and 48 pixels above the boss's bottom at 180.
        if (e.kind == EFFECT_APPEAR_SOURCE && e.x == HOVER_X + 88 + g_summonOffset && e.y == HOVER_Y + 80 - 48) {
            found = true;
        }
    }
    EXPECT_TRUE(found);
    // The summon state lasts 12 * HOVER_D updates in all before hover resumes.
    for (int f = HOVER_D + 1; f < 12 * HOVER_D; ++f) {
        UpdateHoveringBoss(boss);
        ASSERT_EQ(m.state, 6) << f;
    }
    UpdateHoveringBoss(boss);
    EXPECT_EQ(m.state, 1);
    // Gates and boss records are skipped; only the summoned monster should remain.
    int summoned = 0;
    for (int s = 1; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& a = g_monsters[s];
        if (a.hp == 0 || a.kind == MONSTER_HOVERING_BOSS || a.kind == MONSTER_ARENA_GATE) continue;
        ++summoned;
        EXPECT_TRUE(a.kind == 0 || a.kind == 9 || a.kind == 17) << a.kind;
        EXPECT_EQ(a.x, HOVER_X + 88 + g_summonOffset);
        EXPECT_EQ(a.y, HOVER_Y + 80 - 8 - 8);  // lifted one cell by its floor raise
        EXPECT_EQ(a.facing, FACING_LEFT);      // the hero is to its left
    }
    // Exactly one monster is summoned.
    EXPECT_EQ(summoned, 1);
    UpdateHoveringBoss(boss);
    // The guard stays up for the whole summon and drops on the first hover update after it.
    EXPECT_EQ(m.guard, 0);
}

// The appearing effect and the summoned monster stand up to 80 pixels beyond
// the side the boss faces: past its right edge, or left of its left edge.
TEST_F(HoveringBossTest, SummonAppearsBeyondTheSideItFaces) {
    // SetUp runs for each facing so the two rounds do not see each other's effects or monsters.
    for (int facing : {FACING_RIGHT, FACING_LEFT}) {
        SetUp();
        HoverParam(3, 0);
        HeroInside(100);
        const int boss = Boss(1, facing);
        SeedRandom(SeedForAttack(true));
        MonsterRecord& m = g_monsters[boss];
        for (int f = 0; f <= HOVER_D; ++f) UpdateHoveringBoss(boss);
        // For the other facing the spot is the boss's x minus the offset.
        const int x = facing == FACING_RIGHT ? HOVER_X + 88 + g_summonOffset : HOVER_X - g_summonOffset;
        int effects = 0;
        for (const EffectInstance& e : g_effects) {
            if (e.x == 0 && e.y == 0) continue;
            ++effects;
            EXPECT_EQ(e.kind, EFFECT_APPEAR_SOURCE);
            EXPECT_EQ(e.x, x) << facing;
            EXPECT_EQ(e.y, HOVER_Y + 80 - 48);
            // The appearing effect is never mirrored, whichever way the boss faces.
            EXPECT_EQ(e.mirror, 0);
        }
        EXPECT_EQ(effects, 1) << facing;
        // Updates run until the boss leaves state 6, for at most one full summon.
        for (int f = 0; f < 12 * HOVER_D && m.state == 6; ++f) UpdateHoveringBoss(boss);
        EXPECT_EQ(m.state, 1);
        int summoned = 0;
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            const MonsterRecord& a = g_monsters[s];
            if (a.hp == 0 || a.kind == MONSTER_HOVERING_BOSS) continue;
            ++summoned;
            EXPECT_EQ(a.x, x) << facing;
        }
        EXPECT_EQ(summoned, 1) << facing;
    }
}

TEST_F(HoveringBossTest, WakesWithItsRoomAndSleepsOutsideIt) {
    HeroOutside();
    const int boss = Spawn(MONSTER_HOVERING_BOSS, HOVER_X, HOVER_Y);
    // With the hero outside, five updates leave the boss asleep and do not bob it.
    for (int i = 0; i < 5; ++i) UpdateHoveringBoss(boss);
    EXPECT_EQ(g_monsters[boss].state, 0);
    EXPECT_EQ(g_monsters[boss].y, HOVER_Y);
    HeroInside();
    // Once the hero is inside, one update wakes it and builds both gates.
    UpdateHoveringBoss(boss);
    EXPECT_NE(g_monsters[boss].state, 0);
    EXPECT_EQ(CountKind(MONSTER_ARENA_GATE), 2);
}

}  // namespace
