// The snake boss: waking with its body, the body following the head's path,
// the chain that freezes the snake, flame droppers, falling, walls, the
// damage passed up the body, and the body leaving with the room.
#include "boss_room_fixture.h"
#include "monsters/bosses/snake_boss.h"

namespace {

using namespace boss_room;

constexpr int HEAD_HP = 100;
constexpr int SEGMENT_HP = 5;
constexpr int HEAD_X = 300;
constexpr int AIR_Y = 100;  // well above the floor at row 25 (y 200)

class SnakeBossTest : public BossRoomTest {
protected:
    void SetUp() override {
        BossRoomTest::SetUp();
        SetKind(MONSTER_SNAKE_BOSS, HEAD_HP, ATTACK, 6);
        SetKind(MONSTER_SNAKE_SEGMENT, SEGMENT_HP, ATTACK, 6);
        SetKind(MONSTER_EXTENDING_CHAIN, 1, ATTACK, 7);
        SetKind(MONSTER_FLAME_PILLAR, 1, ATTACK, 7);
        ChainRarity(5);
        // The hero high up on the left, so no flame dropper is above him.
        PlaceHero(120, 20);
    }
    static void ChainRarity(int p3) { g_monsterKinds[MONSTER_SNAKE_BOSS].params[0] = p3; }

    // A head woken by one update, then put into `state` by hand.
    static int WokenHead(int x, int y, int state, int facing) {
        const int head = Spawn(MONSTER_SNAKE_BOSS, x, y);
        UpdateMonsters();
        MonsterRecord& m = g_monsters[head];
        m.x = x;
        m.y = y;
        m.state = state;
        m.facing = facing;
        m.timer = 0;
        for (int k = 1; k <= SNAKE_SEGMENT_COUNT; ++k) {
            MonsterRecord& seg = g_monsters[g_snakeSlots[k]];
            seg.x = x;
            seg.y = y;
            for (int& h : seg.moveHistory) h = 0;
        }
        for (int& h : m.moveHistory) h = 0;
        return head;
    }
    static MonsterRecord& Segment(int k) { return g_monsters[g_snakeSlots[k]]; }
};

TEST_F(SnakeBossTest, WakingSpawnsNineteenSegmentsChainedBehindTheHead) {
    const int head = Spawn(MONSTER_SNAKE_BOSS, HEAD_X, AIR_Y);
    UpdateMonsters();
    EXPECT_EQ(g_snakeSlots[0], head);
    EXPECT_EQ(CountKind(MONSTER_SNAKE_SEGMENT), SNAKE_SEGMENT_COUNT);
    for (int k = 1; k <= SNAKE_SEGMENT_COUNT; ++k) {
        const MonsterRecord& seg = Segment(k);
        ASSERT_NE(g_snakeSlots[k], 0) << k;
        EXPECT_EQ(seg.kind, MONSTER_SNAKE_SEGMENT);
        EXPECT_EQ(seg.parent, g_snakeSlots[k - 1]) << k;
        EXPECT_EQ(seg.head, head);
        EXPECT_EQ(seg.state, (k == 3 || k == 9 || k == 16) ? 2 : 1) << k;
        EXPECT_GE(seg.hp, SEGMENT_HP) << "scaled by the stage";
        if (k > 1) {
            EXPECT_LT(g_snakeSlots[k], g_snakeSlots[k - 1]) << "segment 19 takes the lowest slot";
        }
    }
    const MonsterRecord& m = g_monsters[head];
    EXPECT_EQ(m.guard, 1);
    EXPECT_EQ(m.width, 16);
    EXPECT_EQ(m.drawOffsetX, -8);
    EXPECT_EQ(m.drawOffsetY, -8);
    EXPECT_EQ(m.ignoresHitStun, 1);
}

TEST_F(SnakeBossTest, BodyRepeatsTheHeadsPathThreeFramesPerSegment) {
    const int head = WokenHead(HEAD_X, AIR_Y, 2, 1);
    g_snakeStepsLeft = 100;
    constexpr int FRAMES = 80;
    int hx[FRAMES + 1];
    int hy[FRAMES + 1];
    hx[0] = HEAD_X;
    hy[0] = AIR_Y;
    for (int t = 1; t <= FRAMES; ++t) {
        UpdateMonsters();
        hx[t] = g_monsters[head].x;
        hy[t] = g_monsters[head].y;
    }
    // Sixteen frames up and right, then down and right.
    EXPECT_EQ(hx[16], HEAD_X + 32);
    EXPECT_EQ(hy[16], AIR_Y - 32);
    EXPECT_EQ(hy[32], AIR_Y);
    for (int k = 1; k <= SNAKE_SEGMENT_COUNT; ++k) {
        const int t = FRAMES - 3 * k;
        EXPECT_EQ(Segment(k).x, hx[t]) << k;
        EXPECT_EQ(Segment(k).y, hy[t]) << k;
        EXPECT_EQ(Segment(k).bodyBox.x, Segment(k).x);
        EXPECT_EQ(Segment(k).hurtBox.y, Segment(k).y);
        EXPECT_EQ(Segment(k).facing, FACING_RIGHT);
    }
}

TEST_F(SnakeBossTest, SegmentPicturesFollowKindAndDirection) {
    WokenHead(HEAD_X, AIR_Y, 2, 0);
    g_snakeStepsLeft = 100;
    g_monsters[g_snakeSlots[0]].timer = 16;  // heading down at once
    for (int i = 0; i < 10; ++i) UpdateMonsters();
    // Segments 1 and 3 (a flame dropper) are moving down by now.
    EXPECT_GE(Segment(1).frame, 4);
    EXPECT_LE(Segment(1).frame, 5);
    EXPECT_GE(Segment(3).frame, 6);
    EXPECT_LE(Segment(3).frame, 7);
    EXPECT_EQ(Segment(1).facing, FACING_LEFT);
}

TEST_F(SnakeBossTest, ChainFreezesTheWholeSnakeForFortyFrames) {
    ChainRarity(0);  // every roll shoots
    // The hero right of the head, his centre (y 76) less than 32 below it.
    PlaceHero(HEAD_X + 100, AIR_Y - 40);
    const int head = WokenHead(HEAD_X, AIR_Y, 2, 1);
    g_snakeStepsLeft = 100;
    for (int i = 0; i < 12; ++i) UpdateMonsters();  // spread the body a little
    MonsterRecord& m = g_monsters[head];
    m.state = 5;
    g_snakeStepsLeft = 7;
    UpdateMonsters();
    ASSERT_EQ(m.state, 6);
    const int chain = FindKind(MONSTER_EXTENDING_CHAIN);
    ASSERT_NE(chain, 0);
    EXPECT_EQ(g_monsters[chain].parent, head);
    EXPECT_EQ(g_monsters[chain].facing, FACING_RIGHT);
    int sx[SNAKE_SEGMENT_COUNT + 1];
    int sy[SNAKE_SEGMENT_COUNT + 1];
    for (int k = 1; k <= SNAKE_SEGMENT_COUNT; ++k) {
        sx[k] = Segment(k).x;
        sy[k] = Segment(k).y;
    }
    const int x = m.x;
    const int y = m.y;
    for (int i = 0; i < 39; ++i) {
        UpdateMonsters();
        ASSERT_EQ(m.state, 6) << i;
        EXPECT_EQ(m.frame, 3);
        EXPECT_EQ(m.x, x);
        EXPECT_EQ(m.y, y);
    }
    for (int k = 1; k <= SNAKE_SEGMENT_COUNT; ++k) {
        EXPECT_EQ(Segment(k).x, sx[k]) << k;
        EXPECT_EQ(Segment(k).y, sy[k]) << k;
    }
    UpdateMonsters();  // the fortieth: back to the rise, no move yet
    EXPECT_EQ(m.state, 5);
    EXPECT_EQ(m.x, x);
    EXPECT_EQ(g_snakeStepsLeft, 7);
}

TEST_F(SnakeBossTest, ChainPlacementByFacing) {
    ChainRarity(0);
    struct Case {
        int facing;
        int heroX;
        int chainX;
    } cases[] = {{1, HEAD_X + 100, HEAD_X + 56}, {0, HEAD_X - 100, HEAD_X - 48}};
    for (const Case& c : cases) {
        SetUp();
        PlaceHero(c.heroX, AIR_Y - 16);  // centre y 100
        const int head = WokenHead(HEAD_X, AIR_Y, 5, c.facing);
        g_snakeStepsLeft = 30;
        UpdateSnakeBoss(head);  // the head alone: the chain has not moved yet
        const int chain = FindKind(MONSTER_EXTENDING_CHAIN);
        ASSERT_NE(chain, 0) << c.facing;
        EXPECT_EQ(g_monsters[chain].x, c.chainX) << c.facing;
        EXPECT_EQ(g_monsters[chain].y, AIR_Y - 8);
        EXPECT_EQ(g_monsters[head].state, 6);
    }
}

// In front means past the head's left edge facing left, but more than 32
// pixels past it facing right.
TEST_F(SnakeBossTest, ChainOnlyWhenTheHeroIsInFront) {
    ChainRarity(0);
    struct Case {
        int facing;
        int heroCentreDx;  // from the head's x
        bool shoots;
    } cases[] = {
        {FACING_RIGHT, 32, false},
        {FACING_RIGHT, 33, true},
        {FACING_LEFT, 0, false},
        {FACING_LEFT, -1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        PlaceHero(HEAD_X + c.heroCentreDx - 12, AIR_Y - 16);  // centre y 100
        const int head = WokenHead(HEAD_X, AIR_Y, 5, c.facing);
        g_snakeStepsLeft = 30;
        UpdateSnakeBoss(head);
        EXPECT_EQ(FindKind(MONSTER_EXTENDING_CHAIN) != 0, c.shoots) << c.facing << " " << c.heroCentreDx;
        EXPECT_EQ(g_monsters[head].state, c.shoots ? 6 : 5);
    }
}

// Every move is diagonal and forward: up while rising and in the first half
// of a wave, down while falling and in its second half.
TEST_F(SnakeBossTest, HeadMovesForwardByItsFacing) {
    struct Case {
        int state;
        int timer;
        int facing;
        int dx;
        int dy;
        int direction;
    } cases[] = {
        {2, 0, FACING_RIGHT, 2, -2, 9}, {2, 0, FACING_LEFT, -2, -2, 7}, {2, 16, FACING_RIGHT, 2, 2, 3},
        {2, 16, FACING_LEFT, -2, 2, 1}, {4, 0, FACING_RIGHT, 2, 2, 3},  {4, 0, FACING_LEFT, -2, 2, 1},
        {5, 0, FACING_RIGHT, 2, -2, 9}, {5, 0, FACING_LEFT, -2, -2, 7},
    };
    for (const Case& c : cases) {
        SetUp();
        PlaceHero(120, 150);  // too low under the head for the chain
        const int head = WokenHead(HEAD_X, AIR_Y, c.state, c.facing);
        MonsterRecord& m = g_monsters[head];
        m.timer = c.timer;
        g_snakeStepsLeft = 5;
        UpdateSnakeBoss(head);
        EXPECT_EQ(m.x, HEAD_X + c.dx) << c.state << " " << c.facing;
        EXPECT_EQ(m.y, AIR_Y + c.dy) << c.state << " " << c.facing;
        EXPECT_EQ(m.moveHistory[0], c.direction);
        EXPECT_EQ(m.facing, c.facing);
        EXPECT_EQ(m.bodyBox.x, m.x);
        EXPECT_EQ(m.drawOffsetX, -8);
    }
}

TEST_F(SnakeBossTest, NoChainWhenTheHeroIsBehindOrTooLow) {
    ChainRarity(0);
    struct Case {
        int heroX;
        int heroY;
    } cases[] = {
        {HEAD_X - 100, AIR_Y - 16},  // behind
        {HEAD_X + 20, AIR_Y - 16},   // not 32 pixels in front
        {HEAD_X + 100, AIR_Y + 16},  // the head is 32 above his centre: not low enough
    };
    for (const Case& c : cases) {
        SetUp();
        PlaceHero(c.heroX, c.heroY);
        const int head = WokenHead(HEAD_X, AIR_Y, 5, 1);
        g_snakeStepsLeft = 30;
        UpdateMonsters();
        EXPECT_EQ(FindKind(MONSTER_EXTENDING_CHAIN), 0) << c.heroX;
        EXPECT_EQ(g_monsters[head].state, 5);
        EXPECT_EQ(g_monsters[head].x, HEAD_X + 2);
        EXPECT_EQ(g_monsters[head].y, AIR_Y - 2);
        EXPECT_EQ(g_snakeStepsLeft, 29);
    }
}

TEST_F(SnakeBossTest, FallsDownAndForwardUntilBothCellsBelowAreWall) {
    const int head = WokenHead(HEAD_X, 150, 4, 0);
    const int floorTop = FLOOR_ROW * 8;
    int frames = 0;
    MonsterRecord& m = g_monsters[head];
    while (m.state == 4 && frames < 100) {
        const int x = m.x;
        const int y = m.y;
        UpdateMonsters();
        ++frames;
        if (m.state == 4) {
            EXPECT_EQ(m.x, x - 2);
            EXPECT_EQ(m.y, y + 2);
        }
    }
    EXPECT_LT(frames, 100);
    EXPECT_EQ(m.y + m.height, floorTop);
}

TEST_F(SnakeBossTest, WallStopsTheHeadAndTurnsIt) {
    WallColumn(40);  // x 320..327
    const int head = WokenHead(320 - 16, AIR_Y, 2, 1);
    g_snakeStepsLeft = 100;
    UpdateMonsters();
    const MonsterRecord& m = g_monsters[head];
    EXPECT_EQ(m.x, 320 - 16);
    EXPECT_EQ(m.y, AIR_Y);
    EXPECT_EQ(m.facing, FACING_LEFT);
    EXPECT_EQ(m.moveHistory[0], 0);
}

TEST_F(SnakeBossTest, FlameDropperDropsAtMostOnePillarPerHundredFrames) {
    // A lone flame dropper far above the hero: drives only the segment.
    PlaceHero(300, 180);
    const int seg = Spawn(MONSTER_SNAKE_SEGMENT, 300, 40);
    g_monsters[seg].state = 2;
    SeedRandom(7);
    int last = -1000;
    int drops = 0;
    for (int t = 0; t < 3000; ++t) {
        const int before = CountKind(MONSTER_FLAME_PILLAR);
        UpdateSnakeSegment(seg);
        if (CountKind(MONSTER_FLAME_PILLAR) > before) {
            EXPECT_GE(t - last, 100) << t;
            last = t;
            ++drops;
            const int p = FindKind(MONSTER_FLAME_PILLAR);
            EXPECT_EQ(g_monsters[p].x, 300);
            EXPECT_EQ(g_monsters[p].y, 56);
            EXPECT_EQ(g_monsters[p].parent, 0);
            FreeMonster(p);
        }
    }
    EXPECT_GT(drops, 0);
}

TEST_F(SnakeBossTest, FlameDropperHoldsFireWhenNotWellAboveTheHero) {
    PlaceHero(300, 60);  // centre y 76: the segment at 40 is only 36 above
    const int seg = Spawn(MONSTER_SNAKE_SEGMENT, 300, 40);
    g_monsters[seg].state = 2;
    for (int t = 0; t < 3000; ++t) UpdateSnakeSegment(seg);
    EXPECT_EQ(CountKind(MONSTER_FLAME_PILLAR), 0);
}

TEST_F(SnakeBossTest, BodyMustBeCutFromTheFront) {
    const int head = WokenHead(HEAD_X, AIR_Y, 2, 1);
    g_snakeStepsLeft = 100;
    MonsterRecord& h = g_monsters[head];
    const int headHp = h.hp;
    // Guarded: hits on segment 1 cost the head nothing.
    DamageMonster(g_snakeSlots[1], 0, 3, 1);
    EXPECT_EQ(h.hp, headHp);
    // Striking segment 3 brings segment 2 down and cuts off the tail behind it.
    DamageMonster(g_snakeSlots[3], 0, Segment(2).hp - 1, 2);
    EXPECT_EQ(Segment(2).hp, 1);
    const int seg2 = g_snakeSlots[2];
    for (int i = 0; i < 20; ++i) UpdateMonsters();
    EXPECT_EQ(CountKind(MONSTER_SNAKE_SEGMENT), 2);
    EXPECT_NE(g_monsters[seg2].hp, 0);
    EXPECT_EQ(h.guard, 1);
    // Hits on segment 2 bring segment 1 down; then segment 2 leaves.
    DamageMonster(seg2, 0, Segment(1).hp - 1, 3);
    EXPECT_EQ(Segment(1).hp, 1);
    EXPECT_EQ(h.guard, 1);
    UpdateMonsters();
    EXPECT_EQ(g_monsters[seg2].hp, 0);
    UpdateMonsters();  // the head, in the lower slot, sees it gone next frame
    EXPECT_EQ(h.guard, 0);
    // Now hits on segment 1 reach the head.
    DamageMonster(g_snakeSlots[1], 0, 10, 4);
    EXPECT_EQ(h.hp, headHp - 10);
    DamageMonster(head, 0, 5, 5);
    EXPECT_EQ(h.hp, headHp - 15);
}

TEST_F(SnakeBossTest, LeavingTheRoomFreesTheBodyAndReturningGrowsAFreshOne) {
    const int head = Spawn(MONSTER_SNAKE_BOSS, HEAD_X, AIR_Y);
    UpdateMonsters();
    ASSERT_EQ(CountKind(MONSTER_SNAKE_SEGMENT), SNAKE_SEGMENT_COUNT);
    HeroOutside();
    for (int i = 0; i < 25; ++i) UpdateMonsters();
    EXPECT_EQ(g_monsters[head].state, 0);
    EXPECT_EQ(CountKind(MONSTER_SNAKE_SEGMENT), 0);
    PlaceHero(120, 20);
    UpdateMonsters();
    EXPECT_NE(g_monsters[head].state, 0);
    EXPECT_EQ(CountKind(MONSTER_SNAKE_SEGMENT), SNAKE_SEGMENT_COUNT);
}

TEST_F(SnakeBossTest, MissingRecordsShortenTheBodyWithoutBreakingIt) {
    // Fill all but a few records: only the tail end of the body gets records.
    SetKind(53, 1);
    const int head = Spawn(MONSTER_SNAKE_BOSS, HEAD_X, AIR_Y);
    for (int s = head + 1; s < MAX_MONSTERS - 7; ++s) SpawnMonster(53, s, 0, 0);
    UpdateMonsters();
    int present = 0;
    for (int k = 1; k <= SNAKE_SEGMENT_COUNT; ++k) present += g_snakeSlots[k] != 0 ? 1 : 0;
    ASSERT_GT(present, 0);
    ASSERT_LT(present, SNAKE_SEGMENT_COUNT);
    EXPECT_EQ(g_snakeSlots[1], 0);
    // The created segments are the last ones, chained up to the head.
    int ahead = head;
    for (int k = SNAKE_SEGMENT_COUNT - present + 1; k <= SNAKE_SEGMENT_COUNT; ++k) {
        ASSERT_NE(g_snakeSlots[k], 0) << k;
        EXPECT_EQ(Segment(k).parent, ahead) << k;
        ahead = g_snakeSlots[k];
    }
    EXPECT_EQ(g_monsters[head].guard, 0);
    // The shortened body still follows the head.
    MonsterRecord& m = g_monsters[head];
    m.state = 2;
    m.facing = FACING_RIGHT;
    m.timer = 0;
    g_snakeStepsLeft = 100;
    for (int i = 0; i < 10; ++i) UpdateMonsters();
    EXPECT_NE(Segment(SNAKE_SEGMENT_COUNT - present + 1).x, HEAD_X);
}

}  // namespace
