// The extending chain: its tip shoots out and back over 29 frames, drawn with
// twenty extra sprite slots it takes on its first frame and always gives back.
#include <set>

#include "game/frame/sprites.h"
#include "game/hero/combat.h"
#include "game/hero/items.h"
#include "monster_fixture.h"
#include "monsters/children/child_objects.h"

namespace {

constexpr int PARENT_KIND = 53;  // inert: a caster that never acts by itself
constexpr int CHAIN_LAYER = 7;
constexpr int START_X = 200;
constexpr int START_Y = 100;

class ExtendingChainTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        SetKind(PARENT_KIND, 100, 9, 6);
        SetKind(MONSTER_EXTENDING_CHAIN, 1, 0, CHAIN_LAYER);
    }
    int SpawnChain(int facing) {
        parent_ = Spawn(PARENT_KIND, 160, 92);
        const int slot = Spawn(MONSTER_EXTENDING_CHAIN, START_X, START_Y);
        EXPECT_NE(slot, 0);
        g_monsters[slot].parent = parent_;
        g_monsters[slot].facing = facing;
        return slot;
    }
    static int FreeSpriteSlots() {
        int n = 0;
        for (int s = FIRST_DYNAMIC_SLOT; s <= LAST_DYNAMIC_SLOT; ++s) {
            const SpriteSlot& sp = g_spriteSlots[s];
            n += (sp.layer == 0 && sp.x == 0 && sp.y == 0) ? 1 : 0;
        }
        return n;
    }
    static const SpriteSlot& Piece(const MonsterRecord& m, int i) { return g_spriteSlots[m.extraSlots[i]]; }
    static const int32_t* Picture(int frame) { return MonsterImage(MONSTER_EXTENDING_CHAIN, 0, frame); }
    int parent_ = 0;
};

// The chain takes no pieces at spawn, only on its first update, so the free count is read between
// the two.
TEST_F(ExtendingChainTest, TakesTwentySpriteSlotsOnItsFirstFrame) {
    const int slot = SpawnChain(FACING_RIGHT);
    const int freeBefore = FreeSpriteSlots();
    UpdateExtendingChain(slot);
    const MonsterRecord& m = g_monsters[slot];
    // Exactly twenty slots leave the free pool, one per piece.
    EXPECT_EQ(FreeSpriteSlots(), freeBefore - 20);
    std::set<int> distinct;
    for (int i = 0; i < MONSTER_EXTRA_SLOTS; ++i) {
        EXPECT_GE(m.extraSlots[i], FIRST_DYNAMIC_SLOT);
        EXPECT_LE(m.extraSlots[i], LAST_DYNAMIC_SLOT);
        // No piece may reuse the sprite slot the chain itself draws with.
        EXPECT_NE(m.extraSlots[i], m.spriteSlot);
        distinct.insert(m.extraSlots[i]);
        EXPECT_EQ(Piece(m, i).layer, CHAIN_LAYER);
        EXPECT_EQ(Piece(m, i).mirror, 1);
        EXPECT_EQ(Piece(m, i).worldCoords, 1);
        EXPECT_EQ(Piece(m, i).y, START_Y);
    }
    // A set of twenty distinct values shows that no dynamic slot was handed to two pieces.
    EXPECT_EQ(distinct.size(), 20u);
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.timer, 1);
    // The first update also makes the first step: the timer becomes 1 and the tip moves 8 pixels,
    // to 208 when facing right.
    EXPECT_EQ(m.x, START_X + 8);
    // Pieces 17 and 18 keep the spawn point and the hidden picture.
    EXPECT_EQ(Piece(m, 17).x, START_X);
    EXPECT_EQ(Piece(m, 17).image, Picture(5));
    EXPECT_EQ(Piece(m, 18).x, START_X);
}

// Both facings share every expectation through s, which is +1 or -1, so a mirrored layout must
// give the same distances.
TEST_F(ExtendingChainTest, ShootsOutFourteenStepsAndBackIn29Frames) {
    for (const int facing : {FACING_LEFT, FACING_RIGHT}) {
        const int slot = SpawnChain(facing);
        const int s = FacingSign(facing);
        // Read after spawning, when the chain's own sprite is already taken but its pieces are
        // not.
        const int freeBefore = FreeSpriteSlots();
        const MonsterRecord& m = g_monsters[slot];
        // Twenty-eight updates follow: the timer climbs 1 to 14, holds 14 for one more frame at
        // the turn, then falls back to 1.
        const int expectedTimer[] = {1,  2,  3,  4,  5,  6, 7, 8, 9, 10, 11, 12, 13, 14,
                                     14, 13, 12, 11, 10, 9, 8, 7, 6, 5,  4,  3,  2,  1};
        for (int call = 0; call < 28; ++call) {
            UpdateExtendingChain(slot);
            ASSERT_NE(m.hp, 0) << call;
            const int t = m.timer;
            ASSERT_EQ(t, expectedTimer[call]) << call;
            // Facing left at t = 3 the tip sits at 200 - 24 = 176; facing right at t = 14 it
            // reaches 312.
            EXPECT_EQ(m.x, START_X + 8 * t * s) << call;
            EXPECT_EQ(m.frame, 0);
            // The anchor stays 32 pixels behind the spawn point.
            EXPECT_EQ(Piece(m, 19).x, START_X - 32 * s) << call;
            EXPECT_EQ(Piece(m, 19).image, Picture(4));
            EXPECT_EQ(Piece(m, 0).x, m.x - 8 * s);
            EXPECT_EQ(Piece(m, 0).image, Picture(1));
            EXPECT_EQ(Piece(m, 1).x, m.x - 16 * s);
            EXPECT_EQ(Piece(m, 1).image, Picture(2));
            // Links 0 to 14 use pieces 2 to 16. Link j shows once t >= j. At t = 3, links 0 to 3
            // sit 24, 32, 40 and 48 pixels behind the tip, and links 4 to 14 wait at the tip with
            // the hidden picture.
            for (int j = 0; j < 15; ++j) {
                const SpriteSlot& link = Piece(m, 2 + j);
                if (t >= j) {
                    EXPECT_EQ(link.x, m.x - (24 + 8 * j) * s) << call << " link " << j;
                    EXPECT_EQ(link.image, Picture(3));
                } else {
                    EXPECT_EQ(link.x, m.x) << call << " link " << j;
                    EXPECT_EQ(link.image, Picture(5));
                }
            }
            // One box from the tip back to the anchor piece.
            const int reach = (t + 4) * 8;
            // At t = 2 facing right the tip is at 216: the box starts at 168, the anchor's x, and
            // is 56 wide. Facing left the tip is at 184, and the box starts there and is 48 wide.
            if (facing == FACING_RIGHT) {
                EXPECT_EQ(m.attackBoxX[0], m.x - reach);
                EXPECT_EQ(m.attackBoxW[0], t * 8 + 40);
            } else {
                EXPECT_EQ(m.attackBoxX[0], m.x);
                EXPECT_EQ(m.attackBoxW[0], reach);
            }
            EXPECT_EQ(m.attackBoxY[0], START_Y);
            EXPECT_EQ(m.attackBoxH[0], 24);
            EXPECT_EQ(m.attackDamage, 3);  // 9 / 3
            EXPECT_EQ(m.knockback, 3);
            EXPECT_EQ(m.impactKind, IMPACT_HEAVY);
            EXPECT_EQ(m.hasHitPlayer, 0);
            EXPECT_EQ(m.invulnerable, 1);
        }
        // This 29th update ends the chain with hp 0 and gives every piece back.
        UpdateExtendingChain(slot);  // the 29th frame
        EXPECT_EQ(m.hp, 0);
        EXPECT_EQ(FreeSpriteSlots(), freeBefore + 1);  // its pieces and its own sprite
        // Each piece reference is cleared, so a later chain in this record starts with no slot
        // numbers.
        for (int i = 0; i < MONSTER_EXTRA_SLOTS; ++i) EXPECT_EQ(m.extraSlots[i], 0);
        // Each facing spawns a new caster, so the old one is freed before the loop goes round
        // again.
        FreeMonster(parent_);
    }
}

// Five updates leave the chain stretched out, with all twenty pieces held.
TEST_F(ExtendingChainTest, CasterDyingMidExtensionTakesThePiecesAlong) {
    const int slot = SpawnChain(FACING_RIGHT);
    const int freeBefore = FreeSpriteSlots();
    for (int i = 0; i < 5; ++i) UpdateExtendingChain(slot);
    ASSERT_EQ(FreeSpriteSlots(), freeBefore - 20);
    FreeMonster(parent_);  // its own sprite goes back too
    UpdateExtendingChain(slot);
    EXPECT_EQ(g_monsters[slot].hp, 0);
    // The count was taken while the caster lived, so two more slots are free than before: the
    // chain's own sprite and the caster's.
    EXPECT_EQ(FreeSpriteSlots(), freeBefore + 2);
}

// The chain has not run yet, so the other object's slot number in extraSlots[0] is a piece it
// never took.
TEST_F(ExtendingChainTest, ChainFreedBeforeItsFirstFrameReleasesNothingItNeverTook) {
    const int slot = SpawnChain(FACING_RIGHT);
    // A slot number left over from an earlier chain in this record now
    // belongs to another object's sprite.
    const int other = Spawn(PARENT_KIND, 60, 60);
    const int otherSprite = g_monsters[other].spriteSlot;
    g_monsters[slot].extraSlots[0] = otherSprite;
    // With its caster gone, the chain's first update ends it before any piece is taken.
    FreeMonster(parent_);
    UpdateExtendingChain(slot);
    EXPECT_EQ(g_monsters[slot].hp, 0);
    // The other object's sprite keeps its layer and its x of 60.
    EXPECT_NE(g_spriteSlots[otherSprite].layer, 0);
    EXPECT_EQ(g_spriteSlots[otherSprite].x, 60);
}

// Sprite slots run short here. The chain still lives its full 29 frames and gives back only the
// slots it got.
TEST_F(ExtendingChainTest, PiecesWithoutASpriteSlotAreSimplyNotDrawn) {
    const int slot = SpawnChain(FACING_LEFT);
    // Leave only five dynamic sprite slots free.
    int left = FreeSpriteSlots();
    // Each slot it fills gets layer 19 and x 1, so FreeSpriteSlots no longer counts it, until five
    // remain.
    for (int s = FIRST_DYNAMIC_SLOT; s <= LAST_DYNAMIC_SLOT && left > 5; ++s) {
        SpriteSlot& sp = g_spriteSlots[s];
        if (sp.layer == 0 && sp.x == 0 && sp.y == 0) {
            sp.layer = 19;
            sp.x = 1;
            --left;
        }
    }
    // A piece with no slot is left at 0, and slot 0 is saved so the test can check that nothing is
    // drawn through it.
    const SpriteSlot slotZero = g_spriteSlots[0];
    UpdateExtendingChain(slot);
    const MonsterRecord& m = g_monsters[slot];
    // Pieces 0 to 4 get the five free slots. Pieces 5 to 19 keep 0.
    for (int i = 0; i < 5; ++i) EXPECT_NE(m.extraSlots[i], 0);
    for (int i = 5; i < MONSTER_EXTRA_SLOTS; ++i) EXPECT_EQ(m.extraSlots[i], 0);
    EXPECT_EQ(FreeSpriteSlots(), 0);
    int calls = 1;
    while (g_monsters[slot].hp != 0 && calls < 100) {
        UpdateExtendingChain(slot);
        ++calls;
    }
    EXPECT_EQ(calls, 29);
    // Six slots come back: the five pieces and the chain's own sprite.
    EXPECT_EQ(FreeSpriteSlots(), 6);
    EXPECT_EQ(g_spriteSlots[0].layer, slotZero.layer);
    EXPECT_EQ(g_spriteSlots[0].x, slotZero.x);
}

TEST_F(ExtendingChainTest, GuardSpecialsMakeItGuardable) {
    // Set before the chain's first update, so that update already sees it.
    g_inventory[INV_GUARD_SPECIALS] = 1;
    const int slot = SpawnChain(FACING_RIGHT);
    UpdateExtendingChain(slot);
    EXPECT_EQ(g_monsters[slot].impactKind, IMPACT_LIGHT);
}

TEST_F(ExtendingChainTest, PiecesFlashWithTheChain) {
    const int slot = SpawnChain(FACING_RIGHT);
    UpdateExtendingChain(slot);
    // A stun set between updates shows up on the pieces at the next one.
    g_monsters[slot].hitStun = 4;
    UpdateExtendingChain(slot);
    const MonsterRecord& m = g_monsters[slot];
    EXPECT_EQ(Piece(m, 0).flash, 4);
    // The first piece and the anchor both carry the chain's stun as their flash value.
    EXPECT_EQ(Piece(m, 19).flash, 4);
}

}  // namespace
