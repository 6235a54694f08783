// Arena summoners and casters: the brood mother's climb, ceiling stay,
// descent and burst; the minion summoner's cycle, limit and bolt; the chain
// caster's walk, chain and breath.
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "arena_fighter_fixture.h"
#include "game/frame/sound_effects.h"
#include "monsters/arena/summoners.h"
#include "monsters/children/child_objects.h"

namespace {

// Kind numbers of the monsters driven here. The fixture's Update sends 41 and 42 to the summoner
// routine, 49 to the brood mother and every other kind to the chain caster.
constexpr int BROOD = 49;
constexpr int SUMMONER = 41;
constexpr int BOLT_SUMMONER = 42;
constexpr int CASTER = 43;
constexpr int INERT = 53;
// Passed to SetParams where a choice or countdown must not come up during a case. The bolt, chain
// and breath cases switch a parameter between this and 0 to forbid or force a choice.
constexpr int NEVER = 1000000000;
constexpr int CEILING_ROW = ARENA_TOP_ROW - 1;     // wall cells y 72..79
// Each spawn y puts the monster's feet on the floor: the floor less its height of 32, 40 or 48.
constexpr int BROOD_FLOOR_Y = ARENA_FLOOR_Y - 32;  // 168
constexpr int SUMMONER_Y = ARENA_FLOOR_Y - 40;     // 160
constexpr int CASTER_Y = ARENA_FLOOR_Y - 48;       // 152

// The four effects these monsters play.
constexpr SoundEffect SUMMONER_EFFECTS[] = {SE_HOP, SE_THROWN_FORCE, SE_BREATH, SE_SHING};

// Clips for the four effects, with a log of starts.
class SummonerSounds {
public:
    // Writes a short silent clip for each effect, loads them, then clears the log so that only
    // starts made during the case are counted.
    SummonerSounds() {
        for (SoundEffect effect : SUMMONER_EFFECTS) WriteSilentEffect(effect, 5);
        LoadSounds();
        HeadlessClearSoundLog();
    }
    // Stops every clip (none plays on by itself while no frame is presented)
    // and empties the log.
    static void Reset() {
        // Cases that loop over several monsters call this between runs, so StartsOf counts only
        // the current run's starts.
        for (SoundEffect effect : SUMMONER_EFFECTS) HaltSound(g_seHandles[effect]);
        HeadlessClearSoundLog();
    }
    static int StartsOf(SoundEffect effect) {
        int n = 0;
        // Each log entry whose clip is the effect's handle adds 1, because the comparison converts
        // to 0 or 1.
        for (int i = 0; i < HeadlessSoundStartCount(); ++i) n += HeadlessGetSoundStart(i)->clip == g_seHandles[effect];
        return n;
    }

private:
    // Built before the constructor body runs, so the silent clips are written into this temporary
    // working directory.
    TempWorkDir dir_;
};

class ArenaSummonerTest : public ArenaFighterTest {
protected:
    void SetUp() override {
        ArenaFighterTest::SetUp();
        // Every fighter kind gets the same size values and the same parameters. Cases then
        // override the parameters of the kind they drive with SetParams.
        for (int kind : {41, 42, 43, 44, 45, 46, 49, 82}) {
            SetKind(kind, 40, 7, 5);
            SetParams(kind, NEVER, 1, NEVER);
        }
        // Kinds 0 to 5 are the young the brood mother lays, which LiveYoung counts.
        for (int kind = 0; kind <= 5; ++kind) SetKind(kind, 3, 2, 5);
        for (int kind : {int{MONSTER_MINION}, int{MONSTER_STRAIGHT_BOLT}, int{MONSTER_BREATH},
                         int{MONSTER_EXTENDING_CHAIN}, INERT}) {
            SetKind(kind, 1, 3, 6);
        }
        // The wall row that the brood mother climbs to and hangs from.
        SetWallRow(CEILING_ROW);
    }
    // Calls the kind's routine directly, so a case can step one monster a frame without the
    // dispatcher. DispatcherRunsEveryKind covers the dispatcher on its own.
    static void Update(int slot) {
        switch (g_monsters[slot].kind) {
            case 41:
            case 42:
                UpdateMinionSummoner(slot);
                break;
            case 49:
                UpdateBroodMother(slot);
                break;
            default:
                UpdateChainCaster(slot);
                break;
        }
    }
    // Steps the monster until it leaves `state` and returns how many updates that took. The limit
    // keeps a stuck state from hanging the run, so a result equal to the limit means the state
    // never ended.
    static int FramesInState(int slot, int state, int limit = 5000) {
        int frames = 0;
        while (g_monsters[slot].state == state && frames < limit) {
            Update(slot);
            ++frames;
        }
        return frames;
    }
    // Leaves only `free` records empty.
    static void FillObjectArray(int free = 0) {
        int taken[MAX_MONSTERS] = {};
        int n = 0;
        while (true) {
            // Spawn returns 0 once no empty record is left, which ends the filling.
            const int s = Spawn(INERT, 8, 8);
            if (s == 0) break;
            taken[n++] = s;
        }
        // Frees the most recent spawns. If fewer than `free` records were taken, all of them are
        // freed.
        for (int i = 0; i < free && i < n; ++i) FreeMonster(taken[n - 1 - i]);
    }
    // Scans from slot 1 upward for live records (hp not 0) of the kind whose parent is the given
    // slot, and returns the n-th match. It returns 0 when none matches, so 0 reads as "none", the
    // same as Spawn's failure value.
    static int ChildOf(int parent, int kind, int n = 0) {
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            const MonsterRecord& m = g_monsters[s];
            // The post-decrement lets the first n matches pass and returns on match number n.
            if (m.hp != 0 && m.kind == kind && m.parent == parent && n-- == 0) return s;
        }
        return 0;
    }
    static int LiveYoung() {
        int n = 0;
        for (int k = 0; k <= 5; ++k) n += LiveOfKind(k);
        return n;
    }
};

// ---- the frame's writes and the zone rule ------------------------------------

struct FrameCase {
    // The kind's expected width, height and boxes after one update, together with the notSolid
    // value it must write.
    int kind;
    int width, height;
    Rect body, hurt;  // relative to x, y
    int notSolid;
};

TEST_F(ArenaSummonerTest, AsleepOutsideTheZoneWithTheFramesWrites) {
    const FrameCase cases[] = {
        {BROOD, 64, 32, {16, 8, 32, 24}, {16, 16, 32, 16}, 1},
        {SUMMONER, 40, 40, {8, 8, 24, 32}, {8, 8, 24, 32}, 0},
        {BOLT_SUMMONER, 40, 40, {8, 8, 24, 32}, {8, 8, 24, 32}, 0},
        {CASTER, 56, 48, {8, 0, 48, 48}, {8, 0, 48, 48}, 0},
        {82, 56, 48, {8, 0, 48, 48}, {8, 0, 48, 48}, 0},
    };
    HeroOutsideArena();
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // Starts in state 3 with the hero outside the arena, so a single update has to put it to
        // sleep.
        const int slot = SpawnFighter(c.kind, 120, c.height, 3);
        MonsterRecord& m = g_monsters[slot];
        // Stale display values are planted here so that the expectations below can only pass if
        // the update rewrites them.
        m.hidden = 1;
        // Set to the opposite of the expected value, so a missing write would show.
        m.notSolid = 1 - c.notSolid;
        m.frame = 7;
        m.sheet = 1;
        m.animCounter = 5;
        // A stale attack-box width. Only the summoners are exempt from having it cleared, as the
        // check at the end shows.
        m.attackBoxW[2] = 9;
        Update(slot);
        EXPECT_EQ(m.width, c.width);
        EXPECT_EQ(m.height, c.height);
        // The boxes are checked against the monster's own x and y plus the offsets in the case.
        EXPECT_EQ(m.bodyBox, (Rect{m.x + c.body.x, m.y + c.body.y, c.body.w, c.body.h}));
        EXPECT_EQ(m.hurtBox, (Rect{m.x + c.hurt.x, m.y + c.hurt.y, c.hurt.w, c.hurt.h}));
        EXPECT_EQ(m.hidden, 0);
        EXPECT_EQ(m.notSolid, c.notSolid);
        EXPECT_EQ(m.state, 0);
        EXPECT_EQ(m.frame, 0);
        EXPECT_EQ(m.sheet, 0);
        EXPECT_EQ(m.animCounter, 0);
        if (c.kind != SUMMONER && c.kind != BOLT_SUMMONER) {
            EXPECT_EQ(m.attackBoxW[2], 0);
        }
        // An asleep monster owns no arena gates.
        EXPECT_EQ(GatesOwnedBy(slot), 0);
        FreeMonster(slot);
    }
}

// Boxes and picture offsets for both facings: the brood mother's and the
// summoner's are the same either way, the caster's boxes stand where they
// are whichever way it faces while its picture moves.
TEST_F(ArenaSummonerTest, FramesWritesForBothFacings) {
    struct FacingFrameCase {
        int kind;
        int height;
        int facing;
        Rect body, hurt;  // relative to x, y
        int drawOffsetX, drawOffsetY;
    };
    const FacingFrameCase cases[] = {
        {BROOD, 32, FACING_RIGHT, {16, 8, 32, 24}, {16, 16, 32, 16}, 0, 0},
        {BROOD, 32, FACING_LEFT, {16, 8, 32, 24}, {16, 16, 32, 16}, 0, 0},
        {SUMMONER, 40, FACING_RIGHT, {8, 8, 24, 32}, {8, 8, 24, 32}, 0, 0},
        {SUMMONER, 40, FACING_LEFT, {8, 8, 24, 32}, {8, 8, 24, 32}, 0, 0},
        {CASTER, 48, FACING_RIGHT, {8, 0, 48, 48}, {8, 0, 48, 48}, 0, -8},
        {CASTER, 48, FACING_LEFT, {8, 0, 48, 48}, {8, 0, 48, 48}, -16, -8},
    };
    HeroOutsideArena();
    for (const FacingFrameCase& c : cases) {
        // Combines kind and facing into one value, so a failure names the case.
        SCOPED_TRACE(c.kind * 10 + c.facing);
        const int slot = SpawnFighter(c.kind, 120, c.height, 3);
        MonsterRecord& m = g_monsters[slot];
        m.facing = c.facing;
        Update(slot);
        EXPECT_EQ(m.state, 0);
        EXPECT_EQ(m.bodyBox, (Rect{m.x + c.body.x, m.y + c.body.y, c.body.w, c.body.h}));
        EXPECT_EQ(m.hurtBox, (Rect{m.x + c.hurt.x, m.y + c.hurt.y, c.hurt.w, c.hurt.h}));
        // Only the caster's picture shifts with facing: drawOffsetX is 0 facing right and -16
        // facing left, while its boxes stay at x + 8.
        EXPECT_EQ(m.drawOffsetX, c.drawOffsetX);
        EXPECT_EQ(m.drawOffsetY, c.drawOffsetY);
        FreeMonster(slot);
    }
}

TEST_F(ArenaSummonerTest, WakingInTheHerosZoneClosesTheArena) {
    for (int kind : {BROOD, SUMMONER, CASTER}) {
        SCOPED_TRACE(kind);
        // The spawn height follows the kind: 32 for the brood mother, 40 for the summoner, 48 for
        // the caster.
        const int slot = SpawnFighter(kind, 120, kind == BROOD ? 32 : kind == SUMMONER ? 40 : 48, 0);
        Update(slot);
        EXPECT_NE(g_monsters[slot].state, 0);
        // Waking inside the hero's zone spawns two gates that belong to the woken monster.
        EXPECT_EQ(GatesOwnedBy(slot), 2);
        // Clears every other live record before the next kind runs, so GatesOwnedBy and the
        // wake-up see only that kind's own records.
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            if (g_monsters[s].hp != 0 && s != slot && g_monsters[s].kind != MONSTER_ARENA_GATE) FreeMonster(s);
        }
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            if (g_monsters[s].kind == MONSTER_ARENA_GATE) FreeMonster(s);
        }
        FreeMonster(slot);
    }
}

// ---- brood mother ------------------------------------------------------------

TEST_F(ArenaSummonerTest, BroodMotherStretchesClimbsAndReachesTheCeiling) {
    const int slot = SpawnFighter(BROOD, 100, 32);
    MonsterRecord& m = g_monsters[slot];
    // Each stretch picture is held for two updates.
    const int expectedFrames[] = {0, 0, 1, 1, 2, 2};
    // The stretch keeps the bottom edge at y 200 while it grows: 168 + 32, 152 + 48 and 136 + 64.
    const Rect boxes[] = {{116, 168, 32, 32}, {116, 152, 32, 48}, {124, 136, 16, 64}};
    for (int i = 0; i < 6; ++i) {
        Update(slot);
        EXPECT_EQ(m.frame, expectedFrames[i]);
        EXPECT_EQ(m.sheet, 1);
        EXPECT_EQ(m.drawOffsetX, 8);
        EXPECT_EQ(m.drawOffsetY, -32);
        EXPECT_EQ(m.bodyBox, boxes[expectedFrames[i]]);
        EXPECT_EQ(m.hurtBox, boxes[expectedFrames[i]]);
        EXPECT_EQ(m.notSolid, 1);
    }
    EXPECT_EQ(m.state, 2);
    // Climbs 4 pixels a frame until the test 36 pixels up meets the ceiling
    // (its cells end at y 80): the last free probe is at y 116.
    int lastY = m.y;
    // The loop limit only keeps a climb that never ends from hanging the run.
    int climbFrames = 0;
    while (m.state == 2 && climbFrames < 100) {
        lastY = m.y;
        Update(slot);
        ++climbFrames;
        EXPECT_EQ(m.frame, 3);
        EXPECT_EQ(m.bodyBox, (Rect{m.x + 24, m.y - 32, 16, 64}));
    }
    EXPECT_EQ(m.state, 3);
    // Fourteen moving frames of 4 pixels take y from 168 to 112. The fifteenth frame finds the
    // wall, switches to state 3 and does not move.
    EXPECT_EQ(m.y, 112);
    EXPECT_EQ(lastY, 112);  // the frame that found the wall did not move
    EXPECT_EQ(climbFrames, 15);
    // During arrival y jumps from 112 to 80, the first pixel row under the ceiling cells.
    const int arrivalFrames[] = {6, 6, 5, 4};
    for (int f : arrivalFrames) {
        Update(slot);
        EXPECT_EQ(m.frame, f);
    }
    EXPECT_EQ(m.state, 4);
    EXPECT_EQ(m.y, 80);
    // The turn on the ceiling uses sheet 0 with no vertical picture offset, and it ends in state 5
    // with the timer cleared.
    const int turnFrames[] = {17, 16, 9, 16};
    for (int f : turnFrames) {
        Update(slot);
        EXPECT_EQ(m.frame, f);
        EXPECT_EQ(m.sheet, 0);
        EXPECT_EQ(m.drawOffsetY, 0);
        EXPECT_EQ(m.bodyBox, (Rect{m.x + 16, m.y + 8, 32, 24}));
    }
    EXPECT_EQ(m.state, 5);
    EXPECT_EQ(m.timer, 0);
}

TEST_F(ArenaSummonerTest, BroodMotherLaysFiveYoungPerStayOnTheCeiling) {
    SummonerSounds sounds;
    const int slot = SpawnFighter(BROOD, 120, 32, 5);
    MonsterRecord& m = g_monsters[slot];
    // Placed directly on the ceiling in state 5, so the run starts at the stay rather than at the
    // climb.
    m.y = 80;
    m.facing = FACING_RIGHT;
    // Walls just outside the arena's first and last columns, on the rows the mother crawls along,
    // bound its crawling during the stay.
    for (int row = 10; row <= 13; ++row) {
        SetAttr(ARENA_FIRST_COL - 1, row, CELL_WALL);
        SetAttr(ARENA_LAST_COL + 1, row, CELL_WALL);
    }
    const int frames = FramesInState(slot, 5) + 0;
    int guard = 0;
    // Runs the stay, with its crawls and its laying, until the descent state 8 begins. The guard
    // stops a stay that never ends.
    while (m.state != 8 && guard++ < 5000) {
        Update(slot);
    }
    EXPECT_GT(frames, 0);
    EXPECT_EQ(m.state, 8);
    EXPECT_EQ(m.timer, 11);
    // A stay lays five young, and each one starts a hop sound.
    EXPECT_EQ(LiveYoung(), 5);
    EXPECT_EQ(SummonerSounds::StartsOf(SE_HOP), 5);
    for (int s = 1; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& y = g_monsters[s];
        // Only live young, kinds 0 to 5, are checked here. The mother and other records are
        // skipped.
        if (y.hp == 0 || y.kind > 5) continue;
        EXPECT_EQ(y.y, 96);
        EXPECT_EQ(y.state, 2);
        // Young are laid with parent 0, so they are not counted as the mother's children.
        EXPECT_EQ(y.parent, 0);
        EXPECT_TRUE(y.facing == FACING_LEFT || y.facing == FACING_RIGHT);
    }
    EXPECT_EQ(m.y, 80);  // crawling never leaves the ceiling
    EXPECT_EQ(m.facing, FACING_RIGHT);
}

TEST_F(ArenaSummonerTest, BroodMotherCrawlsAlongTheCeilingOnlyWhereNoWallIs) {
    struct CrawlCase {
        int state, facing, dx;
    };
    // State 6 steps the way the mother faces and state 7 steps against it, 4 pixels a step.
    const CrawlCase cases[] = {{6, FACING_RIGHT, 4}, {6, FACING_LEFT, -4}, {7, FACING_RIGHT, -4}, {7, FACING_LEFT, 4}};
    for (const CrawlCase& c : cases) {
        SCOPED_TRACE(c.state * 10 + c.facing);
        const int slot = SpawnFighter(BROOD, 120, 32, c.state);
        MonsterRecord& m = g_monsters[slot];
        m.y = 80;
        m.facing = c.facing;
        // With this parameter at 2 the mother steps on every second update, which the second
        // update below shows by not moving. It is put back to SetUp's value of 1 at the end of
        // each case.
        g_monsterKinds[BROOD].params[1] = 2;
        Update(slot);
        EXPECT_EQ(m.x, 120 + c.dx);
        EXPECT_EQ(m.bodyBox, (Rect{m.x + 16, m.y + 8, 32, 24}));
        EXPECT_EQ(m.frame, 9);
        Update(slot);  // counter 1: no step
        EXPECT_EQ(m.x, 120 + c.dx);
        // A crawl lasts 10 steps in state 6 and 11 in state 7. At two updates per step, with the
        // two updates already made, that gives 20 or 22 updates.
        const int length = c.state == 6 ? 10 : 11;
        const int frames = FramesInState(slot, c.state) + 2;
        EXPECT_EQ(frames, length * 2);
        EXPECT_EQ(m.x, 120 + c.dx * length);
        EXPECT_EQ(m.state, 5);
        FreeMonster(slot);
        g_monsterKinds[BROOD].params[1] = 1;
    }
    // A wall column in the way stops it.
    for (int row = 10; row <= 14; ++row) SetAttr(26, row, CELL_WALL);
    const int slot = SpawnFighter(BROOD, 140, 32, 6);
    g_monsters[slot].y = 80;
    g_monsters[slot].facing = FACING_RIGHT;
    FramesInState(slot, 6);
    // From x 140 it takes one step of 4 pixels. The next step would push its 64-pixel width past x
    // 208, the left edge of column 26.
    EXPECT_EQ(g_monsters[slot].x, 144);  // 144 + 64 reaches column 26
}

TEST_F(ArenaSummonerTest, BroodMotherDescendsAndBurstsSixYoungOnTheFloor) {
    SummonerSounds sounds;
    const int slot = SpawnFighter(BROOD, 100, 32, 8);
    MonsterRecord& m = g_monsters[slot];
    m.y = 80;
    // The descent stretch uses pictures 4 to 6, two updates each. It hangs from the ceiling, so y
    // stays 80 while the box grows downward.
    const int stretch[] = {4, 4, 5, 5, 6, 6};
    const Rect boxes[] = {{116, 80, 32, 32}, {116, 80, 32, 48}, {124, 80, 16, 64}};
    for (int f : stretch) {
        Update(slot);
        EXPECT_EQ(m.frame, f);
        EXPECT_EQ(m.sheet, 1);
        EXPECT_EQ(m.drawOffsetY, 0);
        EXPECT_EQ(m.bodyBox, boxes[f - 4]);
    }
    EXPECT_EQ(m.state, 9);
    int lastY = m.y;
    while (m.state == 9) {
        lastY = m.y;
        Update(slot);
        EXPECT_EQ(m.bodyBox, (Rect{m.x + 24, m.y, 16, 64}));
    }
    // The drop stops with the 64-pixel box ending at y 200, on the floor: 136 + 64.
    EXPECT_EQ(lastY, 136);
    EXPECT_EQ(m.y, 136);  // the probe at 172..203 meets the floor
    // Landing shrinks back through pictures 2, 1 and 0 with the picture raised 32 pixels. It ends
    // in state 11 at the floor y of 168.
    const int land[] = {2, 2, 1, 0};
    for (int f : land) {
        Update(slot);
        EXPECT_EQ(m.frame, f);
        EXPECT_EQ(m.drawOffsetY, -32);
    }
    EXPECT_EQ(m.state, 11);
    EXPECT_EQ(m.y, BROOD_FLOOR_Y);
    // The first burst update lays all six young at once and starts six hop sounds.
    Update(slot);
    EXPECT_EQ(m.frame, 8);
    EXPECT_EQ(m.sheet, 0);
    EXPECT_EQ(m.drawOffsetX, 0);
    EXPECT_EQ(m.drawOffsetY, 0);
    EXPECT_EQ(m.bodyBox, (Rect{116, 184, 32, 24}));
    EXPECT_EQ(m.hurtBox, (Rect{116, 184, 32, 16}));
    EXPECT_EQ(LiveYoung(), 6);
    EXPECT_EQ(SummonerSounds::StartsOf(SE_HOP), 6);
    // Offsets of the six young from the mother's x and floor y. The first three face one way and
    // the last three face the other.
    const int place[6][2] = {{8, 16}, {16, 8}, {24, 0}, {32, 0}, {40, 8}, {48, 16}};
    for (int i = 0; i < 6; ++i) {
        bool found = false;
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            const MonsterRecord& y = g_monsters[s];
            if (y.hp == 0 || y.kind > 4 || y.x != 100 + place[i][0] || y.y != BROOD_FLOOR_Y + place[i][1]) continue;
            found = true;
            EXPECT_EQ(y.facing, FacingToward(i >= 3));
            EXPECT_EQ(y.state, 2);
        }
        EXPECT_TRUE(found) << i;
    }
    // Three more updates reach state 12 without laying again.
    for (int i = 0; i < 3; ++i) Update(slot);
    EXPECT_EQ(m.state, 12);
    EXPECT_EQ(LiveYoung(), 6);  // only the first frame of the burst lays
    // Two idle cycles of 16 entries, then the climb begins.
    EXPECT_EQ(FramesInState(slot, 12), 33);
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.animCounter, 0);
}

// The mother never turns, and nothing of its climb, descent and burst
// depends on the way it was spawned facing: the same boxes, pictures and
// frames, frame by frame.
TEST_F(ArenaSummonerTest, BroodMotherClimbsAndDescendsAlikeForBothFacings) {
    // Keeps the boxes relative to the mother's position, so two runs can be compared frame by
    // frame.
    struct Look {
        Rect body, hurt;  // relative to x, y
        int sheet, frame, drawOffsetX, drawOffsetY;
        bool operator==(const Look& o) const {
            return body == o.body && hurt == o.hurt && sheet == o.sheet && frame == o.frame &&
                   drawOffsetX == o.drawOffsetX && drawOffsetY == o.drawOffsetY;
        }
    };
    // Indexed by facing value, so FACING_RIGHT and FACING_LEFT must be 0 and 1 in some order.
    std::vector<Look> looks[2];
    for (int facing : {FACING_RIGHT, FACING_LEFT}) {
        SCOPED_TRACE(facing);
        const int slot = SpawnFighter(BROOD, 100, 32);
        MonsterRecord& m = g_monsters[slot];
        m.facing = facing;
        const auto record = [&] {
            Update(slot);
            EXPECT_EQ(m.facing, facing);
            looks[facing].push_back(Look{{m.bodyBox.x - m.x, m.bodyBox.y - m.y, m.bodyBox.w, m.bodyBox.h},
                                         {m.hurtBox.x - m.x, m.hurtBox.y - m.y, m.hurtBox.w, m.hurtBox.h},
                                         m.sheet,
                                         m.frame,
                                         m.drawOffsetX,
                                         m.drawOffsetY});
        };
        while (m.state != 5) record();  // up to the ceiling and the turn
        // Jumps straight to the descent with a fresh animation counter, which leaves out the
        // ceiling stay's crawling and laying.
        m.state = 8;
        m.animCounter = 0;
        while (m.state != 1) record();  // down, the burst and the rest
        // Frees the mother and all its young, so the second facing starts from an empty array.
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            if (g_monsters[s].hp != 0) FreeMonster(s);
        }
    }
    // Guards against both recordings being short or empty, which would make the comparison below
    // pass trivially.
    EXPECT_GT(looks[FACING_RIGHT].size(), 40u);
    EXPECT_TRUE(looks[FACING_RIGHT] == looks[FACING_LEFT]);
}

TEST_F(ArenaSummonerTest, BurstSkipsYoungWithoutARecordButPlaysEverySound) {
    SummonerSounds sounds;
    const int slot = SpawnFighter(BROOD, 100, 32, 11);
    // Leaves exactly two empty records when the burst runs, so only two of the six young can be
    // placed.
    FillObjectArray(2);
    Update(slot);
    EXPECT_EQ(LiveYoung(), 2);
    // A young without a record is still announced: six hop sounds play for two live young.
    EXPECT_EQ(SummonerSounds::StartsOf(SE_HOP), 6);
}

TEST_F(ArenaSummonerTest, BroodMotherWithoutCeilingStopsAtTheMapsTop) {
    // Removes the ceiling row and marks every cell above the floor as arena zone, so the climb
    // meets nothing before the map's top and the mother stays awake.
    for (int col = 0; col < 40; ++col) {
        SetAttr(col, CEILING_ROW, 0);
        for (int row = 0; row < ARENA_FLOOR_ROW; ++row) SetAttr(col, row, ARENA_ZONE);
    }
    const int slot = SpawnFighter(BROOD, 100, 32, 2);
    FramesInState(slot, 2, 200);
    EXPECT_EQ(g_monsters[slot].state, 3);
    // With nothing in the way, the climb ends at y 32 and still switches to state 3.
    EXPECT_EQ(g_monsters[slot].y, 32);
}

TEST_F(ArenaSummonerTest, BroodMotherFallenAsleepWakesInStateOneWhereItIs) {
    const int slot = SpawnFighter(BROOD, 100, 32, 5);
    g_monsters[slot].y = 80;
    HeroOutsideArena();
    // With the hero gone, the sleeping rule puts it back to state 0, even though it hangs on the
    // ceiling.
    Update(slot);
    EXPECT_EQ(g_monsters[slot].state, 0);
    HeroInArenaAt(240);
    Update(slot);
    // Waking starts state 1 at the ceiling y rather than moving it back to the floor.
    EXPECT_EQ(g_monsters[slot].state, 1);
    EXPECT_EQ(g_monsters[slot].y, 80);
}

// ---- minion summoner ---------------------------------------------------------

TEST_F(ArenaSummonerTest, SummonerCallsThreeMinionsPerCycleUpToItsLimit) {
    SummonerSounds sounds;
    struct LimitCase {
        int kind, limit;
    };
    for (const LimitCase c : {LimitCase{SUMMONER, 4}, LimitCase{BOLT_SUMMONER, 6}}) {
        SCOPED_TRACE(c.kind);
        // A 30-frame cycle. Minions come on frames 0, 8 and 16 of each cycle, so 90 frames would
        // allow nine calls, but the limit stops at 4 or 6.
        SetParams(c.kind, NEVER, 30, NEVER);
        const int slot = SpawnFighter(c.kind, 120, 40);
        MonsterRecord& m = g_monsters[slot];
        int summonedAt[8] = {};
        int n = 0;
        for (int f = 0; f < 90; ++f) {
            const int before = m.childCount;
            Update(slot);
            // Records the frame on which the child count rises. Only the first eight rises are
            // kept.
            if (m.childCount != before && n < 8) summonedAt[n++] = f;
        }
        EXPECT_EQ(m.childCount, c.limit);
        EXPECT_EQ(LiveOfKind(MONSTER_MINION), c.limit);
        const int expected[] = {0, 8, 16, 30, 38, 46};
        for (int i = 0; i < c.limit; ++i) EXPECT_EQ(summonedAt[i], expected[i]);
        const int minion = ChildOf(slot, MONSTER_MINION);
        ASSERT_NE(minion, 0);
        // A minion appears 12 pixels right of the summoner and 8 pixels above it, in state 1.
        EXPECT_EQ(g_monsters[minion].x, 132);
        EXPECT_EQ(g_monsters[minion].y, SUMMONER_Y - 8);
        EXPECT_EQ(g_monsters[minion].state, 1);
        // A minion that expires lowers the count: the next summoning frame fills it.
        g_monsters[slot].childCount -= 1;
        FreeMonster(minion);
        while (m.timer != 0) Update(slot);
        Update(slot);
        EXPECT_EQ(m.childCount, c.limit);
        EXPECT_EQ(LiveOfKind(MONSTER_MINION), c.limit);
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            if (s != slot && g_monsters[s].hp != 0) FreeMonster(s);
        }
        FreeMonster(slot);
    }
}

TEST_F(ArenaSummonerTest, SummonerAnimatesOnlyInTheFirstTwentyFramesOfItsCycle) {
    SetParams(SUMMONER, NEVER, 40, NEVER);
    const int slot = SpawnFighter(SUMMONER, 120, 40);
    MonsterRecord& m = g_monsters[slot];
    for (int f = 0; f < 40; ++f) {
        Update(slot);
        // Inside the first 20 frames the picture alternates every 6 updates: 0 for updates 0 to 5,
        // 1 for 6 to 11, 0 for 12 to 17, and 1 for 18 and 19. After that it stays 0.
        const int expected = f < 20 ? (f % 12) / 6 : 0;
        EXPECT_EQ(m.frame, expected) << f;
    }
    // After 40 updates of a 40-frame cycle the timer has wrapped back to 0.
    EXPECT_EQ(m.timer, 0);
}

TEST_F(ArenaSummonerTest, SummoningWithoutAFreeRecordStillCounts) {
    SummonerSounds sounds;
    SetParams(SUMMONER, NEVER, 30, NEVER);
    const int slot = SpawnFighter(SUMMONER, 120, 40);
    // Fills every record, so no minion can be placed.
    FillObjectArray();
    for (int f = 0; f < 60; ++f) Update(slot);
    // Two cycles still raise the count to the limit of 4, because a call counts even when no
    // record holds the minion.
    EXPECT_EQ(g_monsters[slot].childCount, 4);
    EXPECT_EQ(LiveOfKind(MONSTER_MINION), 0);
    EXPECT_GE(SummonerSounds::StartsOf(SE_SHING), 1);
}

TEST_F(ArenaSummonerTest, SummonerFacesTheHero) {
    const int slot = SpawnFighter(SUMMONER, 120, 40);
    // The summoner's centre is x 140 (120 plus half of 40). A hero centred exactly there faces it
    // right, and one pixel left faces it left.
    HeroWithCentreAt(140);
    Update(slot);
    EXPECT_EQ(g_monsters[slot].facing, FACING_RIGHT);
    HeroWithCentreAt(139);
    Update(slot);
    EXPECT_EQ(g_monsters[slot].facing, FACING_LEFT);
}

struct BoltCase {
    int heroCentre;
    int boltX, facing;
};

TEST_F(ArenaSummonerTest, BoltSummonerFiresThirtyEightFramesAfterChoosing) {
    SummonerSounds sounds;
    const BoltCase cases[] = {{200, 136, FACING_RIGHT}, {80, 112, FACING_LEFT}};
    for (const BoltCase& c : cases) {
        SCOPED_TRACE(c.heroCentre);
        // A third parameter of 0 makes the bolt the choice on the very first frame.
        SetParams(BOLT_SUMMONER, NEVER, 30, 0);  // the bolt is chosen on the first frame
        HeroWithCentreAt(c.heroCentre);
        const int slot = SpawnFighter(BOLT_SUMMONER, 120, 40);
        MonsterRecord& m = g_monsters[slot];
        Update(slot);
        EXPECT_EQ(m.state, 2);
        EXPECT_EQ(m.childCount, 1);  // its timer was 0: it still summoned
        EXPECT_EQ(m.timer, 2);
        EXPECT_EQ(m.frame, 2);
        // Set back to NEVER, so no second bolt is chosen during the run.
        SetParams(BOLT_SUMMONER, NEVER, 30, NEVER);
        for (int f = 1; f < 38; ++f) {
            Update(slot);
            // During the wind-up the picture alternates between 2 and 3 every four updates.
            EXPECT_EQ(m.frame, (f + 1) % 8 / 4 + 2) << f;
        }
        EXPECT_EQ(ChildOf(slot, MONSTER_STRAIGHT_BOLT), 0);
        const int facingBefore = m.facing;
        HeroWithCentreAt(c.heroCentre);
        Update(slot);
        // The shot happens on the 38th update after the choice. It sets the timer to 40 and holds
        // picture 1 until update 101 returns to state 1.
        EXPECT_EQ(m.timer, 40);
        EXPECT_EQ(m.frame, 1);
        const int bolt = ChildOf(slot, MONSTER_STRAIGHT_BOLT);
        ASSERT_NE(bolt, 0);
        // The bolt starts 16 pixels right of the summoner when it is fired right, and 8 pixels
        // left of it when fired left. Its y is 16 below the summoner's.
        EXPECT_EQ(g_monsters[bolt].x, c.boltX);
        EXPECT_EQ(g_monsters[bolt].y, SUMMONER_Y + 16);
        EXPECT_EQ(g_monsters[bolt].facing, c.facing);
        EXPECT_EQ(m.facing, facingBefore);
        EXPECT_EQ(SummonerSounds::StartsOf(SE_THROWN_FORCE), 1);
        for (int f = 41; f <= 100; ++f) {
            Update(slot);
            EXPECT_EQ(m.frame, 1);
        }
        Update(slot);
        EXPECT_EQ(m.state, 1);
        EXPECT_EQ(m.frame, 0);
        EXPECT_EQ(m.timer, 0);
        // The bolt outlives the summoner's return to its cycle.
        EXPECT_EQ(LiveOfKind(MONSTER_STRAIGHT_BOLT), 1);
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            if (g_monsters[s].hp != 0) FreeMonster(s);
        }
        SummonerSounds::Reset();
    }
}

TEST_F(ArenaSummonerTest, PlainSummonerNeverFiresBolts) {
    // Even with the bolt choice forced, kind 41 spends 200 frames in state 1 and never fires a
    // bolt.
    SetParams(SUMMONER, NEVER, 30, 0);
    const int slot = SpawnFighter(SUMMONER, 120, 40);
    for (int f = 0; f < 200; ++f) Update(slot);
    EXPECT_EQ(g_monsters[slot].state, 1);
    EXPECT_EQ(LiveOfKind(MONSTER_STRAIGHT_BOLT), 0);
}

// ---- chain caster ------------------------------------------------------------

TEST_F(ArenaSummonerTest, CasterWalksSixteenPixelsTowardTheHero) {
    SetParams(CASTER, NEVER, 0);  // walk chance 1 in 1: always toward; step 1
    HeroWithCentreAt(250);
    const int slot = SpawnFighter(CASTER, 100, 48);
    MonsterRecord& m = g_monsters[slot];
    for (int f = 1; f <= 8; ++f) {
        Update(slot);
        // Two pixels a frame for eight frames carry the caster 16 pixels toward the hero, with its
        // body box following.
        EXPECT_EQ(m.x, 100 + 2 * f);
        EXPECT_EQ(m.bodyBox, (Rect{m.x + 8, m.y, 48, 48}));
    }
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.facing, FACING_RIGHT);
    EXPECT_EQ(m.drawOffsetX, 0);
    EXPECT_EQ(m.drawOffsetY, -8);
}

TEST_F(ArenaSummonerTest, CasterCastsAChainAndHoldsIt) {
    SummonerSounds sounds;
    struct ChainCase {
        int heroCentre, facing, chainX, holdX, drawX;
    };
    const ChainCase cases[] = {{250, FACING_RIGHT, 212, 100, 0}, {60, FACING_LEFT, 52, 84, -16}};
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.facing);
        // The parameters are set before the spawn and changed after it. The first parameter of 0
        // makes the attack the choice on the first frame it may choose.
        SetParams(CASTER, 0, NEVER);
        HeroWithCentreAt(c.heroCentre);
        const int slot = SpawnFighter(CASTER, 100, 48);
        MonsterRecord& m = g_monsters[slot];
        SetParams(CASTER, 0, 1);
        g_monsters[slot].animCounter = 1;  // no walk roll on the first frame
        Update(slot);
        EXPECT_EQ(m.state, 6);
        EXPECT_EQ(m.frame, 1);
        // After the first update enters state 6 with picture 1, the wind-up runs through these
        // eight entries without spawning a chain.
        const int windup[] = {0, 2, 11, 12, 13, 12, 11, 0};
        for (int f : windup) {
            Update(slot);
            EXPECT_EQ(m.frame, f);
        }
        EXPECT_EQ(ChildOf(slot, MONSTER_EXTENDING_CHAIN), 0);
        Update(slot);
        EXPECT_EQ(m.state, 7);
        EXPECT_EQ(m.frame, 15);
        const int chain = ChildOf(slot, MONSTER_EXTENDING_CHAIN);
        ASSERT_NE(chain, 0);
        // The chain starts 112 pixels right of the caster when cast right, and 48 pixels left of
        // it when cast left. Its y is 8 below the caster's. The cast also starts the breath sound.
        EXPECT_EQ(g_monsters[chain].x, c.chainX);
        EXPECT_EQ(g_monsters[chain].y, CASTER_Y + 8);
        EXPECT_EQ(g_monsters[chain].facing, c.facing);
        EXPECT_EQ(SummonerSounds::StartsOf(SE_BREATH), 1);
        EXPECT_EQ(m.drawOffsetX, c.drawX);
        int hold = 0;
        while (m.state == 7 && hold < 100) {
            Update(slot);
            ++hold;
            if (m.state == 7) {
                // While holding, the body box widens to 72 pixels: from x 100 facing right, or
                // from x 84 facing left. Either way it covers the normal box at 108 to 156 and
                // extends toward the chain.
                EXPECT_EQ(m.bodyBox, (Rect{c.holdX, CASTER_Y, 72, 48}));
            }
        }
        // The hold lasts 48 updates. Then the box returns to its normal 48-pixel width, and the
        // chain stays alive.
        EXPECT_EQ(hold, 48);
        EXPECT_EQ(m.bodyBox, (Rect{108, CASTER_Y, 48, 48}));
        EXPECT_EQ(LiveOfKind(MONSTER_EXTENDING_CHAIN), 1);
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            if (g_monsters[s].hp != 0) FreeMonster(s);
        }
        SummonerSounds::Reset();
    }
}

struct BreathCase {
    int kind;
    int x;
    int heroCentre;
    // 4 means the caster chose the breath and 6 means it chose the chain.
    int state;  // 4 breath, 6 chain
};

TEST_F(ArenaSummonerTest, OnlyFireKindsBreatheAndOnlyAtCloseRange) {
    // Width 56: a caster at x 100 breathes for 28 < hx < 228, at x 150 for
    // 78 < hx < 278.
    const BreathCase cases[] = {
        {45, 100, 150, 4}, {46, 100, 227, 4}, {82, 150, 79, 4},  {45, 100, 228, 6},
        {46, 150, 78, 6},  {43, 100, 150, 6}, {44, 100, 150, 6}, {82, 100, 260, 6},
    };
    for (const BreathCase& c : cases) {
        SCOPED_TRACE(c.kind * 1000 + c.heroCentre);
        // The first parameter of 0 forces the attack choice on the first update that may choose.
        SetParams(c.kind, 0, NEVER);
        HeroWithCentreAt(c.heroCentre);
        const int slot = SpawnFighter(c.kind, c.x, 48);
        // A counter of 1 skips the walk roll, as the existing comments on the other casters state.
        g_monsters[slot].animCounter = 1;
        Update(slot);
        EXPECT_EQ(g_monsters[slot].state, c.state);
        FreeMonster(slot);
    }
}

// The wind-up for the breath shows pictures 1 and 0, then alternates 16 and 17, all in state 4.
TEST_F(ArenaSummonerTest, FireCasterBreathesAfterItsWindUp) {
    SummonerSounds sounds;
    SetParams(45, 0, 1);
    HeroWithCentreAt(180);
    const int slot = SpawnFighter(45, 100, 48);
    MonsterRecord& m = g_monsters[slot];
    m.animCounter = 1;
    const int windup[] = {1, 0, 16, 17, 16, 17, 16, 17};
    for (int f : windup) {
        Update(slot);
        EXPECT_EQ(m.state, 4);
        EXPECT_EQ(m.frame, f);
    }
    // Set to NEVER before the breath starts, so the caster does not choose again once it is back
    // in state 1.
    SetParams(45, NEVER, 1);
    Update(slot);
    EXPECT_EQ(m.state, 5);
    EXPECT_EQ(m.frame, 18);
    const int breath = ChildOf(slot, MONSTER_BREATH);
    ASSERT_NE(breath, 0);
    // The breath starts at the caster's right edge, 100 + 56, and 16 pixels below its y.
    EXPECT_EQ(g_monsters[breath].x, 156);
    EXPECT_EQ(g_monsters[breath].y, CASTER_Y + 16);
    EXPECT_EQ(g_monsters[breath].facing, FACING_RIGHT);
    EXPECT_EQ(SummonerSounds::StartsOf(SE_BREATH), 1);
    // The breath lasts 51 updates, after which the caster returns to state 1.
    EXPECT_EQ(FramesInState(slot, 5), 51);
    EXPECT_EQ(m.state, 1);
}

TEST_F(ArenaSummonerTest, FireCasterBreathesTowardTheSideItFaces) {
    struct BreathFacingCase {
        int facing;
        int breathX;  // the caster stands at 100
    };
    // Facing left, the breath starts 40 pixels left of the caster's x.
    const BreathFacingCase cases[] = {{FACING_RIGHT, 156}, {FACING_LEFT, 60}};
    SetParams(45, NEVER, 1);
    for (const BreathFacingCase& c : cases) {
        SCOPED_TRACE(c.facing);
        const int slot = SpawnFighter(45, 100, 48, 4);
        MonsterRecord& m = g_monsters[slot];
        m.facing = c.facing;
        // Starting at the wind-up's last entry means a single update fires the breath.
        m.animCounter = 8;  // the wind-up's last entry, frame 18
        Update(slot);
        EXPECT_EQ(m.state, 5);
        const int breath = ChildOf(slot, MONSTER_BREATH);
        ASSERT_NE(breath, 0);
        EXPECT_EQ(g_monsters[breath].x, c.breathX);
        EXPECT_EQ(g_monsters[breath].y, CASTER_Y + 16);
        EXPECT_EQ(g_monsters[breath].facing, c.facing);
        FreeMonster(breath);
        FreeMonster(slot);
    }
}

TEST_F(ArenaSummonerTest, CasterTurningTowardTheHeroDrawsItsPictureForTheNewFacing) {
    struct TurnCase {
        int facingBefore;
        int heroCentreX;  // the caster stands at 100, its centre at 128
        int facingAfter;
        int drawOffsetX;
    };
    // The caster's centre is 128. A hero at 200 turns it right with offset 0, and a hero at 60
    // turns it left with offset -16.
    const TurnCase cases[] = {{FACING_LEFT, 200, FACING_RIGHT, 0}, {FACING_RIGHT, 60, FACING_LEFT, -16}};
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.heroCentreX);
        HeroWithCentreAt(c.heroCentreX);
        const int slot = SpawnFighter(CASTER, 100, 48);
        MonsterRecord& m = g_monsters[slot];
        m.facing = c.facingBefore;
        m.animCounter = 1;  // inside an idle cycle: no walk choice
        Update(slot);
        EXPECT_EQ(m.state, 1);
        EXPECT_EQ(m.facing, c.facingAfter);
        EXPECT_EQ(m.drawOffsetX, c.drawOffsetX);
        // Turning moves only the picture. The body box stays at x 108 both ways.
        EXPECT_EQ(m.bodyBox, (Rect{108, CASTER_Y, 48, 48}));
        FreeMonster(slot);
    }
}

TEST_F(ArenaSummonerTest, CastWithoutAFreeRecordStillReachesTheHold) {
    SetParams(CASTER, 0, 1);
    const int slot = SpawnFighter(CASTER, 100, 48);
    // Fills every record after the spawn, so the caster has a slot but the chain has none.
    FillObjectArray();
    g_monsters[slot].animCounter = 1;
    for (int f = 0; f < 10; ++f) Update(slot);
    // Without a record, the cast still moves on to the hold state 7, with no chain alive.
    EXPECT_EQ(g_monsters[slot].state, 7);
    EXPECT_EQ(LiveOfKind(MONSTER_EXTENDING_CHAIN), 0);
}

// ---- through the dispatcher --------------------------------------------------

TEST_F(ArenaSummonerTest, DispatcherRunsEveryKind) {
    for (int kind : {41, 42, 43, 44, 45, 46, 82, 49}) {
        SCOPED_TRACE(kind);
        // Every kind is spawned asleep at height 40 with the hero in the zone. The dispatcher's
        // single pass must wake it, which shows the dispatcher reaches each kind's routine.
        const int slot = SpawnFighter(kind, 120, 40, 0);
        UpdateMonsters();
        EXPECT_NE(g_monsters[slot].state, 0);
        for (int s = 1; s < MAX_MONSTERS; ++s) {
            if (g_monsters[s].hp != 0) FreeMonster(s);
        }
    }
}

}  // namespace
