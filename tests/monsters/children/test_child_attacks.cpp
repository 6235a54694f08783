// The attack objects of arena monsters and bosses: the breath, the fire
// blast, the ground wave and the laser beam; children dying with their
// parents, the sounds, and the dispatcher's hand-off.
#include <optional>

#include "child_object_fixture.h"
#include "game/frame/sound_effects.h"

namespace {

// ---- breath and fire blast --------------------------------------------------

TEST_F(ChildObjectTest, BreathBurnsByItsTableFor52Frames) {
    const int entries[] = {0, 1, 2, 3, 4, 2, 3, 4, 2, 5, 6, 7, 8};
    for (const int facing : {FACING_LEFT, FACING_RIGHT}) {
        const int parent = SpawnParent();
        const int slot = SpawnChild(MONSTER_BREATH, 100, 60, parent, facing);
        MonsterRecord& m = g_monsters[slot];
        for (int t = 0; t < 51; ++t) {
            UpdateBreath(slot);
            const int e = entries[t / 4];
            ASSERT_EQ(m.frame, e) << t;
            Rect expected{};
            if (e == 1) expected = Rect{facing == FACING_RIGHT ? 100 : 116, 60, 32, 32};
            if (e >= 2 && e <= 6) expected = Rect{100, 60, 48, 32};
            EXPECT_TRUE(SameRect(Box(m, 0), expected)) << t;
            EXPECT_EQ(m.attackDamage, 6);  // 10 / 3 x 2
            EXPECT_EQ(m.impactKind, IMPACT_HEAVY);
            EXPECT_EQ(m.knockback, 20);
            EXPECT_EQ(m.hasHitPlayer, 0);
        }
        UpdateBreath(slot);
        EXPECT_EQ(m.hp, 0);
        FreeMonster(parent);
    }
}

// INV_GUARD_SPECIALS is set before any child exists, so every kind below is judged with it on;
// without it the breath hits with IMPACT_HEAVY, as the test above checks.
TEST_F(ChildObjectTest, GuardSpecialsMakeTheBossAttacksGuardable) {
    g_inventory[INV_GUARD_SPECIALS] = 1;
    const int parent = SpawnParent();
    for (int kind : {MONSTER_BREATH, MONSTER_FIRE_BLAST, MONSTER_LASER_BEAM}) {
        const int slot = SpawnChild(kind, 100, 60, parent, FACING_RIGHT);
        UpdateMonsters();
        EXPECT_EQ(g_monsters[slot].impactKind, IMPACT_LIGHT) << kind;
        // Each child is freed before the next kind spawns, so each UpdateMonsters call updates
        // only the parent and one child.
        FreeMonster(slot);
    }
}

// A parentHp of 0 means the parent record is freed rather than given that hp; survives is whether
// the child still has hp after one UpdateMonsters pass.
struct ParentLifeCase {
    int kind;
    int parentHp;
    bool survives;
};
// Lets gtest print a readable case name when a parameterised case fails.
std::ostream& operator<<(std::ostream& os, const ParentLifeCase& c) {
    return os << "kind " << c.kind << " parent hp " << c.parentHp;
}

class ParentLifeTest : public ChildObjectTest, public ::testing::WithParamInterface<ParentLifeCase> {};

TEST_P(ParentLifeTest, ChildrenGoWithTheirParent) {
    const ParentLifeCase c = GetParam();
    const int parent = SpawnParent();
    const int slot = SpawnChild(c.kind, 100, 60, parent, FACING_RIGHT);
    // Freeing the parent and setting its hp to 1 or 2 are two different ways of losing or keeping
    // a parent, and the cases use both.
    if (c.parentHp == 0) {
        FreeMonster(parent);
    } else {
        g_monsters[parent].hp = c.parentHp;
    }
    UpdateMonsters();
    EXPECT_EQ(g_monsters[slot].hp != 0, c.survives);
}

// The minion, breath and extending chain vanish once their parent is freed. The fire blast already
// goes when its parent is at hp 1 and stays at 2. Kind 62, the flame pillar, the ground wave and
// the laser beam outlive a freed parent.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ParentLifeTest,
    ::testing::Values(ParentLifeCase{MONSTER_MINION, 0, false}, ParentLifeCase{MONSTER_MINION, 1, true},
                      ParentLifeCase{MONSTER_BREATH, 0, false}, ParentLifeCase{MONSTER_BREATH, 1, true},
                      ParentLifeCase{MONSTER_EXTENDING_CHAIN, 0, false},
                      ParentLifeCase{MONSTER_EXTENDING_CHAIN, 1, true}, ParentLifeCase{MONSTER_FIRE_BLAST, 1, false},
                      ParentLifeCase{MONSTER_FIRE_BLAST, 2, true}, ParentLifeCase{62, 0, true},
                      ParentLifeCase{MONSTER_FLAME_PILLAR, 0, true}, ParentLifeCase{MONSTER_GROUND_WAVE, 0, true},
                      ParentLifeCase{MONSTER_LASER_BEAM, 0, true}));

TEST_F(ChildObjectTest, FireBlastArmsItsBoxesByTableEntryFor76Frames) {
    // The table has nineteen entries and each holds for four calls, so the 75 calls reach entry 18
    // (frame 9) at t 72..74, and the 76th call ends the blast.
    const int entries[] = {0, 1, 2, 3, 4, 5, 3, 4, 5, 3, 4, 5, 3, 4, 5, 6, 7, 8, 9};
    for (const int facing : {FACING_LEFT, FACING_RIGHT}) {
        const int parent = SpawnParent();
        const int slot = SpawnChild(MONSTER_FIRE_BLAST, 100, 60, parent, facing);
        MonsterRecord& m = g_monsters[slot];
        const bool right = facing == FACING_RIGHT;
        for (int t = 0; t < 75; ++t) {
            UpdateFireBlast(slot);
            const int e = entries[t / 4];
            ASSERT_EQ(m.frame, e) << t;
            // The head box is the same 24x24 for entries 0..6 and mirrors inside the 72-wide
            // object: at facing right it starts 8 in (108), and at facing left it ends 8 short of
            // the far edge (140 + 24 = 164 = 172 - 8).
            const Rect head = e < 7 ? Rect{right ? 108 : 140, 60, 24, 24} : Rect{};
            Rect blaze{};
            // The blaze sits 16 pixels below the head and grows 40, 48, then 64 wide. At facing
            // right it grows from x 108, and at facing left its right edge stays at 164 (124 + 40,
            // 116 + 48, 100 + 64).
            if (e == 1) blaze = Rect{right ? 108 : 124, 76, 40, 24};
            if (e == 2) blaze = Rect{right ? 108 : 116, 76, 48, 24};
            if (e >= 3 && e <= 6) blaze = Rect{right ? 108 : 100, 76, 64, 24};
            EXPECT_TRUE(SameRect(Box(m, 0), head)) << t;
            EXPECT_TRUE(SameRect(Box(m, 1), blaze)) << t;
            EXPECT_EQ(m.attackDamage, 6);
            EXPECT_EQ(m.knockback, 20);
        }
        UpdateFireBlast(slot);
        EXPECT_EQ(m.hp, 0);
        FreeMonster(parent);
    }
}

// ---- ground wave ---------------------------------------------------------------

TEST_F(ChildObjectTest, GroundWaveRunsSolidAndHitsOnlyOnce) {
    const int parent = SpawnParent();
    const int slot = SpawnChild(MONSTER_GROUND_WAVE, 100, 144, parent, FACING_RIGHT);
    MonsterRecord& m = g_monsters[slot];
    // The frames of the first thirteen calls: two of rising frame 0, then frames 1..3 each held
    // two calls and repeated.
    const int firstFrames[] = {0, 0, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3};
    std::vector<int> fade;
    int armed = 0;
    int calls = 0;
    // Set once before the loop. The wave never clears it, so a ground wave can hurt the player
    // only once in its life.
    m.hasHitPlayer = 1;
    // The 200-call cap stops the loop if the wave is never freed, so the count checks below fail
    // instead of the test hanging.
    while (m.hp != 0 && calls < 200) {
        UpdateGroundWave(slot);
        ++calls;
        if (m.hp == 0) break;
        // The wave moves exactly 3 pixels right on every call, from the first call on.
        EXPECT_EQ(m.x, 100 + 3 * calls);
        EXPECT_EQ(m.notSolid, 0);
        EXPECT_EQ(m.invulnerable, 1);
        // The body box follows x with a fixed 12-pixel inset and stays on the bottom 8 rows of the
        // 16-high wave (144 + 8 = 152).
        EXPECT_TRUE(SameRect(m.bodyBox, Rect{m.x + 12, 152, 16, 8}));
        EXPECT_EQ(m.hasHitPlayer, 1);  // never re-armed
        if (calls <= 13) {
            EXPECT_EQ(m.frame, firstFrames[calls - 1]) << calls;
        }
        if (Armed(m)) {
            ++armed;
            EXPECT_TRUE(SameRect(Box(m, 0), Rect{m.x + 8, 152, 24, 8}));
        }
        if (m.state == 2) fade.push_back(m.frame);
    }
    // The 56th call frees it. Of the 55 live frames, 50 carry the attack box and the last three
    // are the fading state 2 with frames 4, 4, 5.
    EXPECT_EQ(calls, 56);
    EXPECT_EQ(armed, 50);
    EXPECT_EQ(fade, (std::vector<int>{4, 4, 5}));
}

TEST_F(ChildObjectTest, GroundWaveTakesItsParentsAttackAndStopsAtAWall) {
    for (int row = 0; row < 30; ++row) SetAttr(9, row, CELL_WALL);  // x 72..79
    const int parent = SpawnParent();
    // The wave starts right of the wall and runs left toward it.
    const int slot = SpawnChild(MONSTER_GROUND_WAVE, 120, 144, parent, FACING_LEFT);
    MonsterRecord& m = g_monsters[slot];
    UpdateGroundWave(slot);
    // Its damage is copied from the parent's attack, not taken from its own kind.
    EXPECT_EQ(m.attackDamage, PARENT_ATTACK);
    EXPECT_EQ(m.impactKind, IMPACT_LIGHT);
    EXPECT_EQ(m.knockback, 20);
    // It steps 3 pixels left a frame; at x 81 the next step (78) would put its
    // left edge into the wall column at 72..79, and it is freed instead.
    const int calls = 1 + RunUntilFreed(UpdateGroundWave, slot);
    // After 13 steps x is 120 - 39 = 81, so the 14th call, counting the first one above, is the
    // call that frees it.
    EXPECT_EQ(calls, 14);
}

// ---- laser beam ------------------------------------------------------------------

TEST_F(ChildObjectTest, LaserFiresFiftyFramesThenFades) {
    const int parent = SpawnParent();
    const int slot = SpawnChild(MONSTER_LASER_BEAM, 60, 80, parent, FACING_RIGHT);
    MonsterRecord& m = g_monsters[slot];
    m.drawLayer = 11;  // as the sealed guardian sets it
    int armed = 0;
    int calls = 0;
    std::vector<int> frames;
    // Same bounded loop as the ground wave test. The freeing call is counted but not inspected.
    while (m.hp != 0 && calls < 200) {
        UpdateLaserBeam(slot);
        ++calls;
        if (m.hp == 0) break;
        frames.push_back(m.frame);
        if (Armed(m)) {
            ++armed;
            // The beam's hit box is the full 192-pixel width, with a 24-high band starting 16
            // below the spawn y (80 + 16 = 96).
            EXPECT_TRUE(SameRect(Box(m, 0), Rect{60, 96, 192, 24}));
        }
        EXPECT_EQ(m.attackDamage, 3);  // 10 / 3
        EXPECT_EQ(m.knockback, 1);
        // The update must leave a drawLayer set from outside unchanged.
        EXPECT_EQ(m.drawLayer, 11);
        EXPECT_EQ(m.width, 192);
    }
    // The 55th call frees it, so there are 54 live frames, 50 of them armed. The frames open 0, 0,
    // 1, 1, 0, changing every two calls, and the last four live frames are all frame 2.
    EXPECT_EQ(armed, 50);
    EXPECT_EQ(calls, 55);
    EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + 5), (std::vector<int>{0, 0, 1, 1, 0}));
    EXPECT_EQ(std::vector<int>(frames.end() - 4, frames.end()), (std::vector<int>{2, 2, 2, 2}));
}

// ---- shapes for both facings ---------------------------------------------------------

// One frame of a child in a state that keeps it in place or moves it only
// along x: its size, draw offset, body and hurt boxes and first attack box,
// relative to where it stands after the frame, for each facing. A box given
// as nullopt must be no box at all (every field zero).
struct ChildShapeCase {
    const char* what;
    int kind;
    int state;
    // Called exactly once per facing, after the state field is forced to the case's state.
    void (*update)(int);
    int width, height;
    std::optional<Rect> body, hurt;
    // Two separate attack boxes are kept because some kinds mirror theirs and some do not. The
    // fire blast's box is 8 from its left when facing right, and 40 from its left when facing left
    // (40 + 24 + 8 = 72).
    std::optional<Rect> attackRight, attackLeft;
};
std::ostream& operator<<(std::ostream& os, const ChildShapeCase& c) { return os << c.what; }

class ChildShapeTest : public ChildObjectTest, public ::testing::WithParamInterface<ChildShapeCase> {};

// Turns a box given relative to the child into map coordinates. nullopt becomes Rect{}, the
// all-zero "no box" that SameRect is compared against.
Rect Placed(const MonsterRecord& m, const std::optional<Rect>& r) {
    return r ? Rect{m.x + r->x, m.y + r->y, r->w, r->h} : Rect{};
}

TEST_P(ChildShapeTest, EachFacingKeepsItsShape) {
    const ChildShapeCase c = GetParam();
    // Done before any spawn, so the children created below pick up these kind settings.
    for (int kind : {MONSTER_STRAIGHT_BOLT, MONSTER_SHOCKWAVE, MONSTER_FLOOR_HAZARD}) SetKind(kind, 1, 7, 4);
    for (const int facing : {FACING_LEFT, FACING_RIGHT}) {
        SCOPED_TRACE(facing == FACING_RIGHT ? "facing right" : "facing left");
        const int parent = SpawnParent();
        const int slot = SpawnChild(c.kind, 100, 60, parent, facing);
        MonsterRecord& m = g_monsters[slot];
        // Forcing the state skips the frames it would take to reach it, such as the minion's dive
        // into state 3.
        m.state = c.state;
        c.update(slot);
        // A freed child's boxes say nothing about its shape, so the rest of the checks stop here.
        ASSERT_NE(m.hp, 0);
        EXPECT_EQ(m.facing, facing);
        EXPECT_EQ(m.width, c.width);
        EXPECT_EQ(m.height, c.height);
        EXPECT_EQ(m.drawOffsetX, 0);
        EXPECT_EQ(m.drawOffsetY, 0);
        EXPECT_TRUE(SameRect(m.bodyBox, Placed(m, c.body)));
        EXPECT_TRUE(SameRect(m.hurtBox, Placed(m, c.hurt)));
        // Compared after the frame, against the child's own x and y, so any x move in this frame
        // is already included.
        EXPECT_TRUE(SameRect(Box(m, 0), Placed(m, facing == FACING_RIGHT ? c.attackRight : c.attackLeft)));
        FreeMonster(slot);
        FreeMonster(parent);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ChildShapeTest,
    ::testing::Values(ChildShapeCase{"landed minion", MONSTER_MINION, 3, UpdateMinion, 16, 16, Rect{4, 8, 8, 8},
                                     Rect{4, 4, 8, 8}, std::nullopt, std::nullopt},
                      ChildShapeCase{"shot", 62, 0, UpdateStraightShot, 16, 16, std::nullopt, std::nullopt,
                                     Rect{0, 0, 16, 16}, Rect{0, 0, 16, 16}},
                      ChildShapeCase{"falling pillar", MONSTER_FLAME_PILLAR, 0, UpdateFlamePillar, 24, 40, std::nullopt,
                                     std::nullopt, std::nullopt, std::nullopt},
                      ChildShapeCase{"breath", MONSTER_BREATH, 0, UpdateBreath, 48, 32, std::nullopt, std::nullopt,
                                     std::nullopt, std::nullopt},
                      ChildShapeCase{"fire blast", MONSTER_FIRE_BLAST, 0, UpdateFireBlast, 72, 40, std::nullopt,
                                     std::nullopt, Rect{8, 0, 24, 24}, Rect{40, 0, 24, 24}},
                      // The wave's hurt box is an empty box on its top-left corner either way.
                      ChildShapeCase{"rising ground wave", MONSTER_GROUND_WAVE, 0, UpdateGroundWave, 40, 16,
                                     Rect{12, 8, 16, 8}, Rect{0, 0, 0, 0}, std::nullopt, std::nullopt},
                      ChildShapeCase{"running ground wave", MONSTER_GROUND_WAVE, 1, UpdateGroundWave, 40, 16,
                                     Rect{12, 8, 16, 8}, Rect{0, 0, 0, 0}, Rect{8, 8, 24, 8}, Rect{8, 8, 24, 8}},
                      ChildShapeCase{"laser", MONSTER_LASER_BEAM, 0, UpdateLaserBeam, 192, 56, std::nullopt,
                                     std::nullopt, Rect{0, 16, 192, 24}, Rect{0, 16, 192, 24}},
                      ChildShapeCase{"straight bolt", MONSTER_STRAIGHT_BOLT, 0, UpdateStraightBolt, 32, 16,
                                     std::nullopt, std::nullopt, Rect{0, 0, 32, 16}, Rect{0, 0, 32, 16}},
                      // The shockwave's blow stands at its left whichever way it runs.
                      ChildShapeCase{"shockwave", MONSTER_SHOCKWAVE, 0, UpdateShockwave, 56, 56, Rect{16, 16, 24, 40},
                                     Rect{16, 0, 24, 56}, Rect{0, 16, 40, 32}, Rect{0, 16, 40, 32}},
                      ChildShapeCase{"floor hazard", MONSTER_FLOOR_HAZARD, 0, UpdateFloorHazard, 48, 16,
                                     Rect{0, 0, 48, 16}, Rect{0, 0, 48, 16}, Rect{0, 4, 48, 12}, Rect{0, 4, 48, 12}}));

// ---- sounds -------------------------------------------------------------------------

class ChildSoundTest : public ChildObjectTest {
protected:
    // Each test gets its own working directory holding three silent clips, and sounds are loaded
    // from it. The log is cleared after loading so that StartsOf counts only starts made during
    // the test.
    void SetUp() override {
        ChildObjectTest::SetUp();
        dir_ = std::make_unique<TempWorkDir>();
        for (SoundEffect effect : {SE_FLAME_PILLAR, SE_CURSOR, SE_LASER_HUM}) WriteSilentEffect(effect, 5);
        LoadSounds();
        HeadlessClearSoundLog();
    }
    // The directory is dropped before the base fixture tears down, the reverse of the order in
    // SetUp.
    void TearDown() override {
        dir_.reset();
        ChildObjectTest::TearDown();
    }
    // Counts the logged sound starts whose clip is the handle loaded for effect n, however many
    // other sounds started.
    static int StartsOf(int n) {
        int count = 0;
        for (int i = 0; i < HeadlessSoundStartCount(); ++i) count += HeadlessGetSoundStart(i)->clip == g_seHandles[n];
        return count;
    }
    std::unique_ptr<TempWorkDir> dir_;
};

TEST_F(ChildSoundTest, LaserHumsOnceWhileItsSoundPlays) {
    const int slot = SpawnChild(MONSTER_LASER_BEAM, 60, 80, SpawnParent(), FACING_RIGHT);
    // Ten frames of an active beam give only one start, not one per frame.
    for (int i = 0; i < 10; ++i) UpdateLaserBeam(slot);
    EXPECT_EQ(StartsOf(SE_LASER_HUM), 1);
}

TEST_F(ChildSoundTest, PillarSoundsWhenItLightsAndMinionWhenItDives) {
    SetWallRow(FLOOR_ROW);
    // Parent 0 means no summoner, so the pillar has no parent it could die with.
    const int pillar = SpawnChild(MONSTER_FLAME_PILLAR, 100, 116, 0, FACING_LEFT);
    UpdateFlamePillar(pillar);
    // The first update alone does not light the pillar; the sound comes only once it lights, by
    // the third update.
    EXPECT_EQ(StartsOf(SE_FLAME_PILLAR), 0);
    UpdateFlamePillar(pillar);
    UpdateFlamePillar(pillar);
    EXPECT_EQ(StartsOf(SE_FLAME_PILLAR), 1);
    // With params[0] at 0 the minion takes its dive chance on the first frame, and the dive is
    // what plays SE_CURSOR.
    g_monsterKinds[MONSTER_MINION].params[0] = 0;
    const int minion = SpawnChild(MONSTER_MINION, 100, 60, 0, FACING_LEFT);
    UpdateMinion(minion);
    EXPECT_EQ(StartsOf(SE_CURSOR), 1);
}

// ---- dispatch ---------------------------------------------------------------------

TEST_F(ChildObjectTest, EveryChildKindActsThroughTheDispatcher) {
    const int parent = SpawnParent();
    // Kind 62 is the shot and 63 the flaming shot, as used in the other test file. Each kind must
    // be driven by UpdateMonsters itself, not by its update function called directly.
    for (int kind : {60, 62, 63, 64, 65, 67, 68, 70, 77, 78}) {
        const int slot = SpawnChild(kind, 100, 60, parent, FACING_RIGHT);
        // The minion starts in its rising state 1.
        if (kind == MONSTER_MINION) g_monsters[slot].state = 1;
        // Every fresh child starts vulnerable, so invulnerable == 1 afterwards shows that the
        // dispatcher ran the kind's own update.
        ASSERT_EQ(g_monsters[slot].invulnerable, 0);
        UpdateMonsters();
        // (A flaming shot may already have turned into a pillar.)
        EXPECT_TRUE(g_monsters[slot].invulnerable == 1 || (kind == 63 && g_monsters[slot].hp == 0)) << kind;
        // The extending chain is driven through UpdateMonsters until it ends by itself, before its
        // slot is freed like the others.
        if (kind == MONSTER_EXTENDING_CHAIN) {
            while (g_monsters[slot].hp != 0) UpdateMonsters();
        }
        FreeMonster(slot);
    }
}

}  // namespace
