// Treasure chests and biting chests: settling out of walls, falling, opening
// for a hero standing beside them, the disguised key chest and the bite.
#include <cstdio>
#include <ostream>
#include <string>

#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "monster_fixture.h"
#include "stage_fixture.h"

namespace {

// Drives chest monsters one UpdateTreasureChest step at a time and checks the record fields each
// step leaves. It covers falling in 2-pixel steps and settling at the resting y, being pushed out
// of wall cells, opening for a hero standing level beside the chest and dropping its carried item
// as a floor item, and the biting chest's bite and return to rest. The fixture registers both
// chest kinds, lays a floor at row 25 and parks the hero far to the right, so no chest reacts
// until a test moves him with HeroBeside or PlaceHero. Stage, scene and inventory globals switch
// on the disguised key chest and the mimic breaker.
constexpr int FLOOR_ROW = 25;  // floor top at y 200
// Cells are 8 pixels, so row 25 starts at y 200; a resting chest is 24 high, so its top sits at
// 176, which is cell row 22, the row the wall tests fill.
constexpr int CHEST_REST_Y = 200 - 24;

// The states the tests read are 1 falling, 2 at rest, 3 biting, 4 open, and 0 for a biting chest
// in the step between its bite and rest.
class TreasureChestTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        // The second value is the hit points each step restores, as the restore test shows, and
        // for the biting chest the third is the bite's attack damage.
        SetKind(MONSTER_TREASURE_CHEST, 1, 0, 12);
        SetKind(MONSTER_BITING_CHEST, 5, 8, 12);
        SetWallRow(FLOOR_ROW);
        // x 240 is well right of every chest the tests place, and y 168 is the only standing y
        // that opens a chest in the beside cases.
        PlaceHero(240, 168);  // on the floor, far from the chests
    }
    // A chest of `kind` at rest on the floor with its left edge at x.
    static int RestingChest(int kind, int x, int item) {
        // Spawned already at the resting y, so the single step below settles it into state 2
        // without falling.
        const int slot = Spawn(kind, x, CHEST_REST_Y);
        // The item must be set before the first step: the door chest acts on it in that step, and
        // the key chest's disguise frame is already chosen when the chest settles.
        g_monsters[slot].carriedItem = item;
        UpdateTreasureChest(slot);
        return slot;
    }
    // The hero standing on the floor with his centre x at cx.
    static void HeroBeside(int cx) { PlaceHero(cx - PLAYER_WIDTH / 2, 200 - PLAYER_HEIGHT); }
    // Counts floor items of one kind, starting at slot 1, so slot 0 is never counted.
    static int FloorItemsOf(int kind) {
        int n = 0;
        for (int i = 1; i < MAX_FLOOR_ITEMS; ++i) n += g_floorItems[i].kind == kind ? 1 : 0;
        return n;
    }
};

// Starting at the odd y 141, the 2-pixel steps never land exactly on 176, so reaching CHEST_REST_Y
// shows the landing snaps y onto the resting row.
TEST_F(TreasureChestTest, FallsTwoPixelsAFrameAndLandsOnTheGrid) {
    const int slot = Spawn(MONSTER_TREASURE_CHEST, 80, 141);
    MonsterRecord& m = g_monsters[slot];
    UpdateTreasureChest(slot);
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.y, 143);
    EXPECT_EQ(m.frame, 0);
    // frames counts the first step, and the cap of 100 stops a chest that never lands.
    int frames = 1;
    while (m.state == 1 && frames < 100) {
        UpdateTreasureChest(slot);
        ++frames;
    }
    EXPECT_EQ(m.state, 2);
    EXPECT_EQ(m.y, CHEST_REST_Y);
    EXPECT_EQ(m.width, 32);
    EXPECT_EQ(m.height, 24);
    UpdateTreasureChest(slot);  // boxes are written before the landing snaps y
    // The body box starts 8 below the chest's top and is 24 wide, narrower than the 32-wide
    // record.
    EXPECT_EQ(m.bodyBox.y, CHEST_REST_Y + 8);
    EXPECT_EQ(m.bodyBox.w, 24);
    EXPECT_EQ(m.notSolid, 1);
    EXPECT_EQ(m.invulnerable, 0);  // at rest the sword is tested and bounces
    EXPECT_EQ(m.guard, 1);
}

// One wall case: three wall cells starting at wallCol on the chest's row, the chest's starting x,
// and the x it must reach in one step.
struct WallPushCase {
    int wallCol;  // a wall column at the chest's row (-1 none)
    int startX;
    int expectedX;
};

std::ostream& operator<<(std::ostream& os, const WallPushCase& c) {
    return os << "wall " << c.wallCol << " from x " << c.startX;
}

class ChestWallPushTest : public TreasureChestTest, public ::testing::WithParamInterface<WallPushCase> {};

TEST_P(ChestWallPushTest, ShiftsEightPixelsALookInItsFirstFrame) {
    const WallPushCase c = GetParam();
    // Row 22 is the chest's row at the resting y; the 32-wide chest at x 80 covers columns 10 to
    // 13.
    if (c.wallCol >= 0) {
        for (int col = c.wallCol; col < c.wallCol + 3; ++col) SetAttr(col, 22, CELL_WALL);
    }
    const int slot = Spawn(MONSTER_TREASURE_CHEST, c.startX, CHEST_REST_Y);
    UpdateTreasureChest(slot);
    EXPECT_EQ(g_monsters[slot].x, c.expectedX);
    EXPECT_EQ(g_monsters[slot].state, 2);
}

// Wall 12..14 against columns 10..13 clears only after two shifts left, 80 to 72 to 64. Wall
// 10..12 from x 80 needs three shifts right, 88, 96 and 104, where columns 13..16 are clear.
INSTANTIATE_TEST_SUITE_P(Walls, ChestWallPushTest,
                         ::testing::Values(WallPushCase{-1, 80, 80},
                                           WallPushCase{10, 80, 104},  // top-left in the wall: right
                                           WallPushCase{10, 88, 104},
                                           WallPushCase{13, 80, 72},    // rightmost column in it: left
                                           WallPushCase{12, 80, 64}));  // wall at columns 12..14

// With the whole row walled, no shift frees the chest, so it is put at the hero's centre less 12,
// here 100 - 12 = 88.
TEST_F(TreasureChestTest, StillInAWallAfterEightShiftsGoesToTheHero) {
    for (int col = 0; col < 40; ++col) SetAttr(col, 22, CELL_WALL);
    HeroBeside(100);
    const int slot = Spawn(MONSTER_TREASURE_CHEST, 80, CHEST_REST_Y);
    UpdateTreasureChest(slot);
    EXPECT_EQ(g_monsters[slot].x, 100 - 12);
}

// Spawned in the air at y 120, the exit-door chest is gone (hp 0) after its first step, and the
// door already stands with its bottom on the floor below.
TEST_F(TreasureChestTest, DoorChestPlacesTheDoorAtOnce) {
    const int slot = Spawn(MONSTER_TREASURE_CHEST, 80, 120);
    g_monsters[slot].carriedItem = ITEM_EXIT_DOOR;
    UpdateTreasureChest(slot);
    EXPECT_EQ(g_monsters[slot].hp, 0);
    // A door at 0, 0 counts as not placed.
    EXPECT_FALSE(g_exitDoor.x == 0 && g_exitDoor.y == 0);
    EXPECT_EQ(g_exitDoor.y + EXIT_DOOR_SIZE, 200);  // on the floor below
}

TEST_F(TreasureChestTest, OpensForAHeroStandingBesideIt) {
    const int slot = RestingChest(MONSTER_TREASURE_CHEST, 80, ITEM_KEY);
    MonsterRecord& m = g_monsters[slot];
    ASSERT_EQ(m.state, 2);
    // The item stays inside the chest until it opens.
    EXPECT_EQ(FloorItemsOf(ITEM_KEY), 0);
    HeroBeside(90);
    UpdateTreasureChest(slot);
    EXPECT_EQ(m.state, 4);
    EXPECT_EQ(m.frame, 2);
    EXPECT_EQ(FloorItemsOf(ITEM_KEY), 1);
    // Open for 60 frames, blinking in the last 40, then gone.
    int frames = 1;
    int hiddenFrames = 0;
    // frames starts at 1 for the opening step. 60 in all means the open chest lasts 60 steps
    // counting that one, and 20 hidden steps means the blink hides it in half of its last 40.
    while (m.hp != 0 && frames < 100) {
        UpdateTreasureChest(slot);
        hiddenFrames += m.hidden != 0 ? 1 : 0;
        ++frames;
    }
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(hiddenFrames, 20);
    // The dropped key outlives the chest.
    EXPECT_EQ(FloorItemsOf(ITEM_KEY), 1);
}

TEST_F(TreasureChestTest, OpeningPlaysTheChestSoundOnce) {
    TempWorkDir dir;
    WriteSilentEffect(SE_CHEST_OPEN, 5);
    LoadSounds();
    // The silent clip for the chest sound is written before LoadSounds, and the log is cleared so
    // only starts from these steps are counted.
    HeadlessClearSoundLog();
    const int slot = RestingChest(MONSTER_TREASURE_CHEST, 80, 20);
    HeroBeside(90);
    for (int i = 0; i < 10; ++i) UpdateTreasureChest(slot);
    // Only one start over ten steps, although the hero stays beside the chest the whole time.
    ASSERT_EQ(HeadlessSoundStartCount(), 1);
    EXPECT_EQ(HeadlessGetSoundStart(0)->clip, g_seHandles[SE_CHEST_OPEN]);
}

// A hero position, given by centre x and top y, and whether one step from rest opens the chest.
struct BesideCase {
    int heroCentreX;
    int heroY;
    bool opens;
};

std::ostream& operator<<(std::ostream& os, const BesideCase& c) {
    return os << "hero centre " << c.heroCentreX << " y " << c.heroY;
}

class ChestBesideTest : public TreasureChestTest, public ::testing::WithParamInterface<BesideCase> {};

TEST_P(ChestBesideTest, NeedsLevelFootingAndACentreOverTheChest) {
    const BesideCase c = GetParam();
    const int slot = RestingChest(MONSTER_TREASURE_CHEST, 80, 20);
    PlaceHero(c.heroCentreX - PLAYER_WIDTH / 2, c.heroY);
    UpdateTreasureChest(slot);
    EXPECT_EQ(g_monsters[slot].state == 4, c.opens);
}

// The chest spans x 80..111. A centre from 73 to 111 opens it and 72 or 112 does not, and only y
// 168 counts, so a hero 8 above or 1 below does not open it.
INSTANTIATE_TEST_SUITE_P(Places, ChestBesideTest,
                         ::testing::Values(BesideCase{80, 168, true}, BesideCase{73, 168, true},
                                           BesideCase{72, 168, false}, BesideCase{111, 168, true},
                                           BesideCase{112, 168, false},
                                           BesideCase{90, 160, false},  // jumping beside it
                                           BesideCase{90, 169, false}));

// The step reads the kind's hit points anew: changing them to 3 after the chest has settled shows
// up as hp 3, and a guard forced to 0 is set back to 1.
TEST_F(TreasureChestTest, ChestRestoresItsHitPointsAndCannotBeDestroyed) {
    const int slot = RestingChest(MONSTER_TREASURE_CHEST, 80, 20);
    g_monsters[slot].guard = 0;
    SetKind(MONSTER_TREASURE_CHEST, 3, 0, 12);
    UpdateTreasureChest(slot);
    EXPECT_EQ(g_monsters[slot].hp, 3);
    EXPECT_EQ(g_monsters[slot].guard, 1);
    // The third argument is the damage, so 3 less 1 leaves 2; the next step puts it back to 3, so
    // the chest is never worn down.
    DamageMonster(slot, 10, 1, 1);
    EXPECT_EQ(g_monsters[slot].hp, 2);
    g_monsters[slot].hitStun = 0;
    UpdateTreasureChest(slot);
    EXPECT_EQ(g_monsters[slot].hp, 3);
}

// The scene, stage and key-sight count set before the key chest settles, and whether the chest
// takes the disguised frame 3.
struct DisguiseCase {
    int scene;
    int stage;
    int keySight;
    bool disguised;
};

std::ostream& operator<<(std::ostream& os, const DisguiseCase& c) {
    return os << "stage " << c.stage << " sight " << c.keySight << (c.scene == SCENE_ATTRACT ? " parade" : "");
}

class DisguisedKeyChestTest : public TreasureChestTest, public ::testing::WithParamInterface<DisguiseCase> {};

// The key is dropped in every case; only the disguised chest is removed in the same step it opens.
TEST_P(DisguisedKeyChestTest, FromStageSixTheKeyChestIsUnseen) {
    const DisguiseCase c = GetParam();
    g_sceneState = c.scene;
    g_progress.stage = c.stage;
    g_inventory[INV_KEY_SIGHT] = c.keySight;
    const int slot = RestingChest(MONSTER_TREASURE_CHEST, 80, ITEM_KEY);
    EXPECT_EQ(g_monsters[slot].frame, c.disguised ? 3 : 0);
    HeroBeside(90);
    UpdateTreasureChest(slot);
    EXPECT_EQ(FloorItemsOf(ITEM_KEY), 1);
    // The disguised chest vanishes at once, without the open picture.
    EXPECT_EQ(g_monsters[slot].hp == 0, c.disguised);
}

// Stages 6 and 12 in play disguise the chest; stage 5, a key sight of 2, or the attract scene at
// stage 9 do not.
INSTANTIATE_TEST_SUITE_P(Levels, DisguisedKeyChestTest,
                         ::testing::Values(DisguiseCase{SCENE_STAGE_PLAY, 5, 0, false},
                                           DisguiseCase{SCENE_STAGE_PLAY, 6, 0, true},
                                           DisguiseCase{SCENE_STAGE_PLAY, 12, 0, true},
                                           DisguiseCase{SCENE_STAGE_PLAY, 6, 2, false},
                                           DisguiseCase{SCENE_ATTRACT, 9, 0, false}));

// Stage 8 would disguise a key chest, but a chest holding item 20 keeps frame 0.
TEST_F(TreasureChestTest, OnlyTheKeyChestIsDisguised) {
    g_progress.stage = 8;
    const int slot = RestingChest(MONSTER_TREASURE_CHEST, 80, 20);
    EXPECT_EQ(g_monsters[slot].frame, 0);
}

// Hero centre 100 against the chest centre 96 makes it face right; animCounter 49 after the first
// biting step counts the rest of the 50-step bite.
TEST_F(TreasureChestTest, BitingChestBitesFacingTheHeroThenSettlesAgain) {
    const int slot = RestingChest(MONSTER_BITING_CHEST, 80, ITEM_NONE);
    MonsterRecord& m = g_monsters[slot];
    ASSERT_EQ(m.state, 2);
    HeroBeside(100);  // right of its centre (96)
    UpdateTreasureChest(slot);
    EXPECT_EQ(m.state, 3);
    EXPECT_EQ(m.facing, FACING_RIGHT);
    EXPECT_EQ(m.drawOffsetX, -8);
    EXPECT_EQ(m.attackDamage, 8);
    EXPECT_EQ(m.impactKind, IMPACT_HEAVY_PUSH);
    EXPECT_EQ(m.knockback, 20);
    // The attack box starts at the chest's left edge, 80, and is 24 wide like the body box.
    EXPECT_EQ(m.attackBoxX[0], 80);
    EXPECT_EQ(m.attackBoxW[0], 24);
    EXPECT_EQ(m.guard, 1);
    EXPECT_EQ(m.animCounter, 49);
    // The hero steps away; the bite runs its 50 frames, then the chest
    // settles and is back at rest.
    PlaceHero(240, 168);
    // frames counts the step that began the bite; moving the hero away does not cut the bite
    // short.
    int frames = 1;
    while (m.state == 3 && frames < 200) {
        UpdateTreasureChest(slot);
        ++frames;
    }
    EXPECT_EQ(frames, 50);
    // State 0 is the settling step; the step after it is back at state 2, with the attack box
    // cleared and facing left.
    EXPECT_EQ(m.state, 0);
    UpdateTreasureChest(slot);
    EXPECT_EQ(m.state, 2);
    EXPECT_EQ(m.attackBoxX[0], 0);
    EXPECT_EQ(m.facing, FACING_LEFT);
}

// A hero centre, and the facing and picture offset the bite must take from it.
struct BiteFacingCase {
    int heroCentreX;
    int facing;
    int drawOffsetX;  // the biting picture leans toward a hero on the right
};

TEST_F(TreasureChestTest, BitingChestKeepsItsBoxesAndLeansItsPictureByFacing) {
    // Centre 100 lies right of the chest centre 96, and 90 lies left of it.
    for (const BiteFacingCase c : {BiteFacingCase{100, FACING_RIGHT, -8}, BiteFacingCase{90, FACING_LEFT, 0}}) {
        SCOPED_TRACE(c.heroCentreX);
        const int slot = RestingChest(MONSTER_BITING_CHEST, 80, ITEM_NONE);
        MonsterRecord& m = g_monsters[slot];
        HeroBeside(c.heroCentreX);
        for (int frame = 0; frame < 2; ++frame) {  // the second frame opens with the bite's facing
            UpdateTreasureChest(slot);
            ASSERT_EQ(m.state, 3);
            EXPECT_EQ(m.facing, c.facing);
            EXPECT_EQ(m.drawOffsetX, c.drawOffsetX);
            EXPECT_EQ(m.drawOffsetY, 0);
            // The body, hurt and attack boxes are the same for both facings; only drawOffsetX
            // changes with the facing.
            EXPECT_EQ(m.bodyBox.x, 80);
            EXPECT_EQ(m.bodyBox.y, CHEST_REST_Y + 8);
            EXPECT_EQ(m.bodyBox.w, 24);
            EXPECT_EQ(m.bodyBox.h, 16);
            EXPECT_EQ(m.hurtBox.x, 80);
            EXPECT_EQ(m.attackBoxX[0], 80);
            EXPECT_EQ(m.attackBoxY[0], CHEST_REST_Y);
            EXPECT_EQ(m.attackBoxW[0], 24);
            EXPECT_EQ(m.attackBoxH[0], 24);
        }
        // Releases the slot before the next case spawns its own chest.
        FreeMonster(slot);
    }
}

// With the breaker held, a resting biting chest gets guard 0, so blows land on it.
TEST_F(TreasureChestTest, MimicBreakerLetsTheRestingBitingChestBeStruck) {
    g_inventory[INV_MIMIC_BREAKER] = 1;
    const int slot = RestingChest(MONSTER_BITING_CHEST, 80, ITEM_NONE);
    EXPECT_EQ(g_monsters[slot].guard, 0);
    // A blow that leaves it a hit point is undone at its next step.
    DamageMonster(slot, 10, 3, 1);
    // 5 less 3 leaves 2.
    EXPECT_EQ(g_monsters[slot].hp, 2);
    g_monsters[slot].hitStun = 0;
    UpdateTreasureChest(slot);
    EXPECT_EQ(g_monsters[slot].hp, 5);
    // A blow of 5, its full hit points, takes it to 0 at once, so the restore never gets a step.
    DamageMonster(slot, 10, 5, 2);
    EXPECT_EQ(g_monsters[slot].hp, 0);
    // While it bites the breaker does not help.
    const int other = RestingChest(MONSTER_BITING_CHEST, 160, ITEM_NONE);
    HeroBeside(170);
    UpdateTreasureChest(other);
    EXPECT_EQ(g_monsters[other].state, 3);
    EXPECT_EQ(g_monsters[other].guard, 1);
}

TEST_F(TreasureChestTest, WithoutTheBreakerTheBitingChestGuards) {
    const int slot = RestingChest(MONSTER_BITING_CHEST, 80, ITEM_NONE);
    EXPECT_EQ(g_monsters[slot].guard, 1);
    g_monsters[slot].guard = 9;  // recoiling: left to count down
    UpdateTreasureChest(slot);
    // A guard other than 0 or 1 is left exactly as it was: the chest's step neither resets it to 1
    // nor counts it down.
    EXPECT_EQ(g_monsters[slot].guard, 9);
}

}  // namespace
