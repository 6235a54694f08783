// The late bosses' projectiles: lightning pieces that grow a bolt down to the
// floor, the falling block and the flying wheel.
#include <algorithm>
#include <optional>
#include <ostream>

#include "game/hero/combat.h"
#include "game/hero/items.h"
#include "game/stage/camera.h"
#include "monster_fixture.h"
#include "monsters/children/boss_projectiles.h"

namespace {

constexpr int BOSS_KIND = 53;  // inert: a thrower that never acts by itself
constexpr int BOSS_ATTACK = 10;
// Rows are 8 pixels tall, so row 25 puts the floor top at 200, the value the lightning and block
// checks compare against.
constexpr int FLOOR_ROW = 25;  // floor top at y 200

// Every test starts with the boss spawned at (8, 8) and the projectile kinds 87 to 89 given 1 hp
// and attack 0. Any damage a projectile deals must therefore come from its parent: the piece and
// wheel strike with 10, and the block with 15.
class BossProjectileTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        SetKind(BOSS_KIND, 100, BOSS_ATTACK, 6);
        for (int kind : {87, 88, 89}) SetKind(kind, 1, 0, 4);
        // Tests find pieces made during an update at slot + 1 and slot + 2, which relies on
        // records filling in order after the projectile's own slot.
        boss_ = Spawn(BOSS_KIND, 8, 8);
    }
    // The shape goes into state, and both parent and head point at the boss. Tests that model the
    // first piece of a bolt clear head afterwards so the update must fill it in.
    int SpawnPiece(int shape, int x, int y, int facing) {
        const int slot = Spawn(MONSTER_LIGHTNING_PIECE, x, y);
        EXPECT_NE(slot, 0);
        g_monsters[slot].parent = boss_;
        g_monsters[slot].head = boss_;
        g_monsters[slot].state = shape;
        g_monsters[slot].facing = facing;
        return slot;
    }
    // P3 is written into the kind's first parameter before spawning, so it is in place whether
    // spawning or updating reads it. The block and wheel derive their time unit d from it and the
    // stage; for example, p3 5 at stage 1 gives d = 5.
    int SpawnThrown(int kind, int x, int y, int facing, int p3) {
        g_monsterKinds[kind].params[0] = p3;
        const int slot = Spawn(kind, x, y);
        EXPECT_NE(slot, 0);
        g_monsters[slot].parent = boss_;
        g_monsters[slot].facing = facing;
        return slot;
    }
    // A record is live while its hp is nonzero. Slot 0 is skipped because 0 stands for no record
    // throughout these tests.
    static int CountKind(int kind) {
        int n = 0;
        for (int s = 1; s < MAX_MONSTERS; ++s) n += (g_monsters[s].hp != 0 && g_monsters[s].kind == kind) ? 1 : 0;
        return n;
    }
    // A box with zero x and zero width counts as no attack. A piece at x 100 is armed with its box
    // at 104, so either field being nonzero means it can hurt.
    static bool Armed(const MonsterRecord& m) { return m.attackBoxX[0] != 0 || m.attackBoxW[0] != 0; }
    int boss_ = 0;
};

// ---- lightning -------------------------------------------------------------------

TEST_F(BossProjectileTest, PieceHurtsThreeFramesBlinksThreeAndGoesOnTheSeventh) {
    SetWallRow(FLOOR_ROW);
    const int slot = SpawnPiece(7, 100, 184, FACING_RIGHT);  // its next place lies in the floor
    MonsterRecord& m = g_monsters[slot];
    // Visible for the three armed frames, then hidden on the fourth and sixth updates while it
    // blinks out.
    const int hidden[] = {0, 0, 0, 1, 0, 1};
    for (int i = 0; i < 6; ++i) {
        UpdateLightningPiece(slot);
        ASSERT_NE(m.hp, 0) << i;
        EXPECT_EQ(m.frame, 7);
        EXPECT_EQ(Armed(m), i < 3) << i;
        EXPECT_EQ(m.hidden, hidden[i]) << i;
        EXPECT_EQ(m.invulnerable, 1);
        EXPECT_EQ(m.notSolid, 1);
    }
    // After the sixth update the attack box is already cleared, so the blinking frames cannot
    // hurt.
    EXPECT_EQ(m.attackBoxX[0], 0);
    UpdateLightningPiece(slot);
    EXPECT_EQ(m.hp, 0);
    EXPECT_EQ(CountKind(MONSTER_LIGHTNING_PIECE), 0);
}

TEST_F(BossProjectileTest, PieceStrikesWithTheBoltsHeadAttack) {
    const int slot = SpawnPiece(7, 100, 60, FACING_RIGHT);
    g_monsters[slot].parent = 0;  // the maker is some earlier piece
    MonsterRecord& m = g_monsters[slot];
    // Set beforehand so the check below shows the update clears the flag, letting the piece hit
    // again.
    m.hasHitPlayer = 1;
    UpdateLightningPiece(slot);
    EXPECT_EQ(m.attackDamage, BOSS_ATTACK);
    EXPECT_EQ(m.impactKind, IMPACT_HEAVY);
    EXPECT_EQ(m.knockback, 5);
    EXPECT_EQ(m.hasHitPlayer, 0);
    // The piece at (100, 60) places its 8-pixel attack box at (104, 64), centred in its 16-pixel
    // square.
    EXPECT_EQ(m.attackBoxX[0], 104);
    EXPECT_EQ(m.attackBoxY[0], 64);
    EXPECT_EQ(m.attackBoxW[0], 8);
    // With this inventory flag set, the same piece downgrades its impact from heavy to light.
    g_inventory[INV_GUARD_SPECIALS] = 1;
    UpdateLightningPiece(slot);
    EXPECT_EQ(m.impactKind, IMPACT_LIGHT);
}

TEST_F(BossProjectileTest, PieceMakesTheNextPieceOfTheBolt) {
    for (const int facing : {FACING_LEFT, FACING_RIGHT}) {
        const int slot = SpawnPiece(7, 100, 60, facing);  // shape 7 always goes on with 9
        // A cleared head with shape 0 models the first piece of a bolt. Its next piece may take
        // any shape from 1 to 6.
        g_monsters[slot].head = 0;
        g_monsters[slot].parent = boss_;
        g_monsters[slot].state = 0;
        UpdateLightningPiece(slot);
        EXPECT_EQ(g_monsters[slot].head, boss_);  // the first piece takes its maker as head
        // One below the first free slot is the record filled most recently, which is the piece
        // this update made.
        const int next = FindFreeMonsterSlot() - 1;
        ASSERT_EQ(g_monsters[next].kind, MONSTER_LIGHTNING_PIECE);
        EXPECT_EQ(g_monsters[next].parent, slot);
        EXPECT_EQ(g_monsters[next].head, boss_);
        EXPECT_EQ(g_monsters[next].facing, facing);
        EXPECT_GE(g_monsters[next].state, 1);
        EXPECT_LE(g_monsters[next].state, 6);
        EXPECT_EQ(g_monsters[next].timer, 0);  // it grows on its own first frame
        // Freeing from this slot upward removes the piece and everything it made before the other
        // facing runs.
        for (int s = slot; s < MAX_MONSTERS; ++s) FreeMonster(s);
    }
}

struct ShapeCase {
    int shape;
    int facing;
    int nextX;  // where the next piece of a shape with one choice goes
    int nextY;
};

TEST_F(BossProjectileTest, ShapeSevenGoesOnSixteenAcrossAndEightDown) {
    // From (100, 60), facing right puts the next piece at 116 and facing left at 84; both go 8
    // down, to 68.
    for (const ShapeCase c : {ShapeCase{7, FACING_RIGHT, 116, 68}, ShapeCase{7, FACING_LEFT, 84, 68}}) {
        const int slot = SpawnPiece(c.shape, 100, 60, c.facing);
        UpdateLightningPiece(slot);
        const int next = slot + 1;
        ASSERT_EQ(g_monsters[next].kind, MONSTER_LIGHTNING_PIECE);
        EXPECT_EQ(g_monsters[next].state, 9);
        EXPECT_EQ(g_monsters[next].x, c.nextX);
        EXPECT_EQ(g_monsters[next].y, c.nextY);
        FreeMonster(next);
        FreeMonster(slot);
    }
}

TEST_F(BossProjectileTest, BoltMeetingAWallShakesTheScreenAndEnds) {
    SetWallRow(FLOOR_ROW);
    const int slot = SpawnPiece(7, 100, 184, FACING_RIGHT);  // next place 192: its bottom is in the floor
    UpdateLightningPiece(slot);
    // Only the original piece remains: no next piece is made when its place would lie in the
    // floor.
    EXPECT_EQ(CountKind(MONSTER_LIGHTNING_PIECE), 1);
    // The wall hit shakes the camera vertically by 8 for 16 frames, with no sideways shake.
    EXPECT_FLOAT_EQ(g_camera.shakeAmplitudeY, 8.0f);
    EXPECT_FLOAT_EQ(g_camera.shakeAmplitudeX, 0.0f);
    EXPECT_EQ(g_camera.shakeFramesLeft, 16);
    EXPECT_EQ(g_camera.shakeDuration, 16);
}

TEST_F(BossProjectileTest, ShapeEightForksASideBranch) {
    const int slot = SpawnPiece(8, 100, 60, FACING_RIGHT);
    UpdateLightningPiece(slot);
    ASSERT_EQ(CountKind(MONSTER_LIGHTNING_PIECE), 3);
    const MonsterRecord& branch = g_monsters[slot + 1];  // made before the next piece
    EXPECT_EQ(branch.state, 7);
    EXPECT_EQ(branch.x, 116);
    // The branch stands 16 ahead at the same height, while the next piece goes 16 straight down,
    // to 76.
    EXPECT_EQ(branch.y, 60);
    EXPECT_EQ(branch.parent, slot);
    const MonsterRecord& next = g_monsters[slot + 2];
    EXPECT_EQ(next.y, 76);
}

TEST_F(BossProjectileTest, ShapeFourAgainstAWallBehindMakesNoBranchButGoesOn) {
    for (int row = 0; row < 30; ++row) SetAttr(11, row, CELL_WALL);  // x 88..95, behind a right-facing bolt
    const int slot = SpawnPiece(4, 100, 60, FACING_RIGHT);           // the branch would stand at x 92
    UpdateLightningPiece(slot);
    // Just the piece and its next: the branch that would stand in the wall column is skipped.
    ASSERT_EQ(CountKind(MONSTER_LIGHTNING_PIECE), 2);
    const MonsterRecord& next = g_monsters[slot + 1];
    EXPECT_NE(next.state, 3);
    // Shape 4's next piece goes 8 across and 16 down from (100, 60).
    EXPECT_EQ(next.x, 108);
    EXPECT_EQ(next.y, 76);
    EXPECT_FLOAT_EQ(g_camera.shakeAmplitudeY, 0.0f);  // a blocked branch does not shake
}

TEST_F(BossProjectileTest, BoltGrowsDownToTheFloorInOneFrame) {
    SetWallRow(FLOOR_ROW);
    const int first = SpawnPiece(0, 120, 40, FACING_RIGHT);
    g_monsters[first].head = 0;
    // One dispatcher pass grows the whole bolt, as the test expects: each new piece is updated in
    // the same pass and makes the one after it.
    UpdateMonsters();
    // Every piece lies above the floor and shares the boss as head.
    int pieces = 0;
    int lowest = 0;
    for (int s = 1; s < MAX_MONSTERS; ++s) {
        const MonsterRecord& p = g_monsters[s];
        if (p.hp == 0 || p.kind != MONSTER_LIGHTNING_PIECE) continue;
        ++pieces;
        EXPECT_EQ(p.head, boss_);
        EXPECT_LE(p.y + 16, 200);
        lowest = std::max(lowest, p.y);
    }
    EXPECT_GE(pieces, 8);         // 40 to the floor at 200 takes at least 8 pieces of 16 or less
    EXPECT_GE(lowest, 200 - 32);  // the last piece stopped only because the next was in the floor
    EXPECT_FLOAT_EQ(g_camera.shakeAmplitudeY, 8.0f);
    // Each piece goes on its seventh update, so seven more passes remove every piece of the bolt.
    for (int i = 0; i < 7; ++i) UpdateMonsters();
    EXPECT_EQ(CountKind(MONSTER_LIGHTNING_PIECE), 0);
}

TEST_F(BossProjectileTest, BoltWithNoFloorEndsAtTheMapsEdge) {
    // Without a wall row nothing stops the bolt, so it must end by leaving the map. Ten passes
    // cover both the growth and each piece's seven-update life.
    const int first = SpawnPiece(0, 120, 40, FACING_RIGHT);
    g_monsters[first].head = 0;
    for (int i = 0; i < 10; ++i) UpdateMonsters();
    EXPECT_EQ(CountKind(MONSTER_LIGHTNING_PIECE), 0);
}

// ---- falling block -------------------------------------------------------------------

TEST_F(BossProjectileTest, BlockBlinksInHangsShiftsFallsAndLiesAsRubble) {
    SetWallRow(FLOOR_ROW);
    const int slot = SpawnThrown(MONSTER_FALLING_BLOCK, 100, 40, FACING_RIGHT, 5);  // stage 1: d = 5
    MonsterRecord& m = g_monsters[slot];
    // Blinking in takes 21 updates in state 0. For the first 10 it is hidden on every second
    // update (0, 2 … 8), then on every fourth (12, 16, 20).
    for (int i = 0; i < 21; ++i) {
        UpdateFallingBlock(slot);
        ASSERT_EQ(m.state, 0) << i;
        const int period = i < 10 ? 2 : 4;
        EXPECT_EQ(m.hidden, i % period == 0 ? 1 : 0) << i;
        EXPECT_FALSE(Armed(m));
    }
    // The 22nd update finishes the blink and starts the hang.
    UpdateFallingBlock(slot);
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.hidden, 0);         // ends visible
    EXPECT_EQ(m.attackDamage, 15);  // the boss's attack x 1.5
    // The hang lasts 4 d + 1 = 21 updates for d 5. The next update moves it 24 pixels toward its
    // facing, from 100 to 124.
    for (int i = 0; i < 21; ++i) UpdateFallingBlock(slot);
    EXPECT_EQ(m.state, 1);
    UpdateFallingBlock(slot);  // hung 4 d + 1 frames: it shifts toward its facing
    EXPECT_EQ(m.state, 2);
    EXPECT_EQ(m.x, 124);
    EXPECT_EQ(m.frame, 1);
    // Six updates sink it 2 pixels each, from 40 to 52.
    for (int i = 0; i < 6; ++i) UpdateFallingBlock(slot);
    EXPECT_EQ(m.y, 52);
    UpdateFallingBlock(slot);  // sinks 2 more, then the fall begins in the same frame
    EXPECT_EQ(m.state, 3);
    EXPECT_EQ(m.y, 60);
    EXPECT_TRUE(Armed(m));
    EXPECT_EQ(m.impactKind, IMPACT_HEAVY_PUSH);
    int falls = 0;
    while (m.state == 3 && falls < 100) {
        UpdateFallingBlock(slot);
        ++falls;
    }
    // Sixteen updates carry it from y 60 to its rest at 152, where its 48-pixel height meets the
    // floor at 200.
    EXPECT_EQ(falls, 16);
    EXPECT_EQ(m.state, 4);
    EXPECT_EQ(m.y, 152);     // snapped: its bottom on the floor
    EXPECT_FALSE(Armed(m));  // the landing frame itself does not hurt
    EXPECT_EQ(m.notSolid, 0);
    EXPECT_EQ(m.bodyBox.x, 124);
    // As rubble only its bottom 16 rows are solid: 152 + 32 = 184, across the full 48-pixel width.
    EXPECT_EQ(m.bodyBox.y, 184);
    EXPECT_EQ(m.bodyBox.w, 48);
    EXPECT_EQ(m.bodyBox.h, 16);
    // The landing shakes the camera by 16 for 40 frames, twice the lightning's amplitude.
    EXPECT_FLOAT_EQ(g_camera.shakeAmplitudeY, 16.0f);
    EXPECT_EQ(g_camera.shakeFramesLeft, 40);
    // Counting starts at 1 because the landing update already counts as a rubble frame.
    int rubble = 1;
    while (m.state == 4 && rubble < 100) {
        UpdateFallingBlock(slot);
        ++rubble;
    }
    EXPECT_EQ(rubble, 12);  // 2 d + 1 frames, then the frame that turns to fading
    int fade = 0;
    while (m.hp != 0 && fade < 100) {
        UpdateFallingBlock(slot);
        // While fading it stays non-solid until it is freed.
        EXPECT_EQ(m.hp == 0 || m.notSolid == 1, true);
        ++fade;
    }
    EXPECT_EQ(fade, 52);
}

// D is the expected time unit for that p3, stage and attract flag, checked through the hang
// length.
struct BlockTimeCase {
    int p3;
    int stage;
    bool attract;
    int d;
};
// Lets gtest print a readable name for a failing parameter.
std::ostream& operator<<(std::ostream& os, const BlockTimeCase& c) {
    return os << "P3 " << c.p3 << " stage " << c.stage << (c.attract ? " attract" : "");
}

class BlockTimeTest : public BossProjectileTest, public ::testing::WithParamInterface<BlockTimeCase> {};

TEST_P(BlockTimeTest, HangsFourTimeUnitsScaledByTheStage) {
    const BlockTimeCase c = GetParam();
    g_progress.stage = c.stage;
    // The attract scene changes d: p3 6 at stage 12 gives 2 in play but 6 here.
    if (c.attract) g_sceneState = SCENE_ATTRACT;
    const int slot = SpawnThrown(MONSTER_FALLING_BLOCK, 100, 40, FACING_LEFT, c.p3);
    // Starting directly in the hang state skips the blink.
    g_monsters[slot].state = 1;
    int calls = 0;
    while (g_monsters[slot].state == 1 && calls < 200) {
        UpdateFallingBlock(slot);
        ++calls;
    }
    // 4 d + 1 updates stay hanging, plus the one that shifts the block out. For d 5 that is 22,
    // matching the longer test.
    EXPECT_EQ(calls, 4 * c.d + 2);
    // The shift is 24 pixels toward the left facing, from 100 to 76.
    EXPECT_EQ(g_monsters[slot].x, 76);  // facing left
}

INSTANTIATE_TEST_SUITE_P(Levels, BlockTimeTest,
                         ::testing::Values(BlockTimeCase{6, 12, false, 2}, BlockTimeCase{6, 12, true, 6},
                                           BlockTimeCase{2, 1, true, 2}, BlockTimeCase{5, 4, false, 3},
                                           BlockTimeCase{4, 4, false, 2}, BlockTimeCase{9, 5, false, 7}));

TEST_F(BossProjectileTest, BlockWithNoFloorIsFreedBelowTheMap) {
    // Starting the fall at y 200 with no wall row, the block never lands and can only leave the
    // map.
    const int slot = SpawnThrown(MONSTER_FALLING_BLOCK, 100, 200, FACING_RIGHT, 5);
    g_monsters[slot].state = 3;
    int calls = 0;
    while (g_monsters[slot].hp != 0 && calls < 100) {
        UpdateFallingBlock(slot);
        ++calls;
    }
    EXPECT_EQ(calls, 7);  // y 242 is past the 240-pixel map
}

// ---- flying wheel --------------------------------------------------------------------

TEST_F(BossProjectileTest, WheelBlinksInFliesOutTurnsAndComesBack) {
    const int slot = SpawnThrown(MONSTER_FLYING_WHEEL, 100, 50, FACING_RIGHT, 5);  // stage 1: d = 5
    MonsterRecord& m = g_monsters[slot];
    // Blinking in takes 31 updates. It is hidden on every second update for the first 20, then on
    // every fourth, and stays unarmed and unmoved throughout.
    for (int i = 0; i < 31; ++i) {
        UpdateFlyingWheel(slot);
        const int period = i < 20 ? 2 : 4;
        EXPECT_EQ(m.hidden, i % period == 0 ? 1 : 0) << i;
        EXPECT_FALSE(Armed(m));
    }
    UpdateFlyingWheel(slot);
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.hidden, 0);
    EXPECT_EQ(m.x, 100);
    // Flying out lasts 81 updates at 8 − d = 3 pixels each.
    for (int i = 0; i < 81; ++i) {
        UpdateFlyingWheel(slot);
        ASSERT_EQ(m.state, 1) << i;
    }
    EXPECT_EQ(m.x, 100 + 81 * 3);  // 8 - d pixels a frame
    EXPECT_EQ(m.attackBoxX[0], m.x);
    // The attack box stands at its left edge and is 40 wide. The body box is inset 4 pixels and is
    // 32 wide.
    EXPECT_EQ(m.attackBoxW[0], 40);
    EXPECT_EQ(m.bodyBox.x, m.x + 4);
    EXPECT_EQ(m.bodyBox.w, 32);
    EXPECT_EQ(m.attackDamage, BOSS_ATTACK);
    EXPECT_EQ(m.knockback, 10);
    // After 21 more updates it has turned. It is in state 3, facing left at x 362, and 21 pixels
    // lower.
    for (int i = 0; i < 21; ++i) UpdateFlyingWheel(slot);
    EXPECT_EQ(m.state, 3);
    EXPECT_EQ(m.facing, FACING_LEFT);
    EXPECT_EQ(m.x, 343 + 20 - 1);
    EXPECT_EQ(m.y, 50 + 21);
    // Eighty updates back at 3 pixels each bring it from 362 to 122.
    for (int i = 0; i < 80; ++i) UpdateFlyingWheel(slot);
    EXPECT_EQ(m.state, 3);
    EXPECT_EQ(m.x, 362 - 240);
    // The next update ends the return and disarms it; fading then takes 50 updates.
    UpdateFlyingWheel(slot);
    EXPECT_EQ(m.state, 4);
    EXPECT_FALSE(Armed(m));
    int fade = 0;
    while (m.hp != 0 && fade < 100) {
        UpdateFlyingWheel(slot);
        ++fade;
    }
    EXPECT_EQ(fade, 50);
}

TEST_F(BossProjectileTest, WheelSpeedShrinksWithItsTimeUnit) {
    // P3 8 leaves the wheel still, and p3 10 moves it 2 pixels a frame against its facing: 100 −
    // 20 = 80.
    for (const int p3 : {8, 10, 1}) {
        const int slot = SpawnThrown(MONSTER_FLYING_WHEEL, 100, 50, FACING_RIGHT, p3);
        g_monsters[slot].state = 1;
        for (int i = 0; i < 10; ++i) UpdateFlyingWheel(slot);
        EXPECT_EQ(g_monsters[slot].x, 100 + 10 * (8 - p3)) << p3;
        FreeMonster(slot);
    }
}

TEST_F(BossProjectileTest, WheelReArmsOncePerAnimationStep) {
    g_inventory[INV_GUARD_SPECIALS] = 1;                                           // makes no difference to the wheel
    const int slot = SpawnThrown(MONSTER_FLYING_WHEEL, 100, 50, FACING_RIGHT, 4);  // d = 4
    MonsterRecord& m = g_monsters[slot];
    m.state = 1;
    // With d 4, the hit flag is cleared only on every fourth update, when the frame advances. For
    // example, updates 0 to 3 show frame 1 and updates 4 to 7 show frame 2, cycling through 1 to
    // 4.
    for (int i = 0; i < 12; ++i) {
        m.hasHitPlayer = 1;
        UpdateFlyingWheel(slot);
        EXPECT_EQ(m.hasHitPlayer, i % 4 == 0 ? 0 : 1) << i;
        EXPECT_EQ(m.frame, 1 + (i / 4) % 4) << i;
        EXPECT_EQ(m.impactKind, IMPACT_LIGHT);
    }
}

// ---- shapes for both facings ---------------------------------------------------------

// One frame of a projectile: its size, draw offset, body box and first attack
// box, relative to where it stands after the frame; the same for each facing.
// A box given as nullopt must be no box at all (every field zero).
struct ProjectileShapeCase {
    const char* what;
    int kind;
    int state;
    // Called once on the spawned record after its state is set.
    void (*update)(int);
    int size;
    // Offsets are relative to where it stands after the update; nullopt expects an all-zero box.
    std::optional<Rect> body, attack;
};
std::ostream& operator<<(std::ostream& os, const ProjectileShapeCase& c) { return os << c.what; }

class ProjectileShapeTest : public BossProjectileTest, public ::testing::WithParamInterface<ProjectileShapeCase> {};

TEST_P(ProjectileShapeTest, BothFacingsGiveTheSameBoxes) {
    const ProjectileShapeCase c = GetParam();
    SetWallRow(FLOOR_ROW);
    for (const int facing : {FACING_LEFT, FACING_RIGHT}) {
        SCOPED_TRACE(facing == FACING_RIGHT ? "facing right" : "facing left");
        const int slot = SpawnThrown(c.kind, 100, 60, facing, 5);
        MonsterRecord& m = g_monsters[slot];
        m.head = boss_;
        m.state = c.state;
        // Rubble is checked resting at its landed height so that it does not fall further.
        if (c.kind == MONSTER_FALLING_BLOCK && c.state == 4) m.y = 152;  // rubble lies on the floor
        c.update(slot);
        ASSERT_NE(m.hp, 0);
        EXPECT_EQ(m.width, c.size);
        EXPECT_EQ(m.height, c.size);
        EXPECT_EQ(m.drawOffsetX, 0);
        EXPECT_EQ(m.drawOffsetY, 0);
        // Adding the offsets to the position after the update makes one expected case serve both
        // facings.
        const Rect body = c.body ? Rect{m.x + c.body->x, m.y + c.body->y, c.body->w, c.body->h} : Rect{};
        const Rect attack = c.attack ? Rect{m.x + c.attack->x, m.y + c.attack->y, c.attack->w, c.attack->h} : Rect{};
        EXPECT_EQ(m.bodyBox.x, body.x);
        EXPECT_EQ(m.bodyBox.y, body.y);
        EXPECT_EQ(m.bodyBox.w, body.w);
        EXPECT_EQ(m.bodyBox.h, body.h);
        // The hurt box is compared only by x and width against the body box.
        EXPECT_EQ(m.hurtBox.x, body.x);
        EXPECT_EQ(m.hurtBox.w, body.w);
        EXPECT_EQ(m.attackBoxX[0], attack.x);
        EXPECT_EQ(m.attackBoxY[0], attack.y);
        EXPECT_EQ(m.attackBoxW[0], attack.w);
        EXPECT_EQ(m.attackBoxH[0], attack.h);
        for (int s = slot; s < MAX_MONSTERS; ++s) FreeMonster(s);
    }
}

// A lightning piece in shape 7 is pure attack, a falling block is all attack, rubble is a body
// only and a wheel is both.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ProjectileShapeTest,
    ::testing::Values(ProjectileShapeCase{"lightning piece", MONSTER_LIGHTNING_PIECE, 7, UpdateLightningPiece, 16,
                                          std::nullopt, Rect{4, 4, 8, 8}},
                      ProjectileShapeCase{"falling block", MONSTER_FALLING_BLOCK, 3, UpdateFallingBlock, 48,
                                          std::nullopt, Rect{0, 0, 48, 48}},
                      ProjectileShapeCase{"rubble", MONSTER_FALLING_BLOCK, 4, UpdateFallingBlock, 48,
                                          Rect{0, 32, 48, 16}, std::nullopt},
                      // The wheel's 40-pixel picture and blade stand at its left edge either way.
                      ProjectileShapeCase{"flying wheel", MONSTER_FLYING_WHEEL, 1, UpdateFlyingWheel, 50,
                                          Rect{4, 4, 32, 32}, Rect{0, 0, 40, 40}}));

struct BranchCase {
    int shape;
    int facing;
    int branchX;  // the side branch of shapes 4 and 8
    int branchY;
};

TEST_F(BossProjectileTest, SideBranchesStandOnTheirSideForEachFacing) {
    // Shape 4 branches 8 behind and 16 down, for example 92 facing right. Shape 8 branches 16
    // ahead at the same height, for example 84 facing left.
    for (const BranchCase c : {BranchCase{4, FACING_RIGHT, 92, 76}, BranchCase{4, FACING_LEFT, 108, 76},
                               BranchCase{8, FACING_RIGHT, 116, 60}, BranchCase{8, FACING_LEFT, 84, 60}}) {
        SCOPED_TRACE(c.shape);
        SCOPED_TRACE(c.facing);
        const int slot = SpawnPiece(c.shape, 100, 60, c.facing);
        UpdateLightningPiece(slot);
        const MonsterRecord& branch = g_monsters[slot + 1];  // made before the next piece
        ASSERT_EQ(branch.kind, MONSTER_LIGHTNING_PIECE);
        EXPECT_EQ(branch.x, c.branchX);
        EXPECT_EQ(branch.y, c.branchY);
        EXPECT_EQ(branch.facing, c.facing);
        for (int s = slot; s < MAX_MONSTERS; ++s) FreeMonster(s);
    }
}

TEST_F(BossProjectileTest, ProjectilesActThroughTheDispatcher) {
    for (int kind : {87, 88, 89}) {
        const int slot = Spawn(kind, 100, 60);
        g_monsters[slot].parent = boss_;
        // Kind 87 gets shape 7 as its state, and the others start in state 0.
        g_monsters[slot].state = kind == 87 ? 7 : 0;
        // The dispatcher must route each kind to its own update. Invulnerability and a nonzero
        // width show that one ran.
        UpdateMonsters();
        EXPECT_EQ(g_monsters[slot].invulnerable, 1) << kind;
        EXPECT_NE(g_monsters[slot].width, 0) << kind;
        for (int s = slot; s < MAX_MONSTERS; ++s) FreeMonster(s);
    }
}

}  // namespace
