// Floor items and the exit door: where drops come to rest, the table limits,
// what is shown (and disguised), and where the door stands.
#include <gtest/gtest.h>

#include "game/frame/system_images.h"
#include "hero_fixture.h"
#include "monsters/monsters.h"

namespace {

// Item and door pictures get distinct fake handles, 1000 + k and 2000/2001, so the tests can
// compare the sprite image pointers against entries of these arrays. The map is 40 by 30 cells of
// 8 pixels, all open.
class FloorItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHeroWorld();
        ClearAreaMap(40, 30);
        for (int k = 0; k < ITEM_ICON_COUNT; ++k) g_itemImages[k] = 1000 + k;
        g_doorImages[0] = 2000;
        g_doorImages[1] = 2001;
        g_keyPosition.x = 0;
        g_keyPosition.y = 0;
        PlaceHero(200, 120, GROUND_STANDING);  // centre (212, 136)
    }
    // A cell covers 8 pixels, so the drop point x 100 falls in column 12 and y 80 in row 10.
    static void Wall(int column, int row) { SetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, column, row, CELL_WALL); }
    static void WallRow(int row) {
        for (int c = 0; c < 40; ++c) Wall(c, row);
    }
};

TEST_F(FloorItemTest, ADropInOpenSpaceTakesRecordOneAndAFreeSlot) {
    // The record's y is 24 above the requested point, 80 - 24 = 56, and its x is kept as given.
    SpawnFloorItem(ITEM_HEAL, 100, 80);
    const FloorItem& item = g_floorItems[1];
    EXPECT_EQ(item.kind, ITEM_HEAL);
    EXPECT_EQ(item.x, 100);
    EXPECT_EQ(item.y, 56);
    EXPECT_EQ(item.spriteSlot, FIRST_DYNAMIC_SLOT);
    const SpriteSlot& s = g_spriteSlots[item.spriteSlot];
    EXPECT_EQ(s.x, 100);
    EXPECT_EQ(s.y, 56);
    EXPECT_EQ(s.layer, 9);
    EXPECT_EQ(s.worldCoords, 1);
    EXPECT_EQ(s.image, nullptr) << "the picture comes with the next submit";
    SubmitItemAndDoorSprites();
    EXPECT_EQ(s.image, &g_itemImages[ITEM_HEAL]);
    EXPECT_EQ(s.layer, 9);
    EXPECT_EQ(s.mirror, 0);
    EXPECT_EQ(s.flash, 0);
}

TEST_F(FloorItemTest, TheTwentiethItemGoesToRecordZeroAndIsNeverShown) {
    // Nineteen drops fill records 1 to 19 of MAX_FLOOR_ITEMS.
    for (int i = 0; i < 19; ++i) SpawnFloorItem(ITEM_FIRST_SLOT + 1 + i, 8 * i + 40, 80);
    for (int i = 1; i < MAX_FLOOR_ITEMS; ++i) EXPECT_NE(g_floorItems[i].kind, 0) << i;
    EXPECT_EQ(g_floorItems[0].kind, 0);
    SpawnFloorItem(ITEM_HEAL, 300, 80);
    EXPECT_EQ(g_floorItems[0].kind, ITEM_HEAL);
    const int slot = g_floorItems[0].spriteSlot;
    EXPECT_GT(slot, 0) << "it still takes a slot";
    SubmitItemAndDoorSprites();
    EXPECT_EQ(g_spriteSlots[slot].image, nullptr) << "a slot with no picture draws nothing";
    for (int i = 1; i < MAX_FLOOR_ITEMS; ++i) {
        EXPECT_EQ(g_spriteSlots[g_floorItems[i].spriteSlot].image, &g_itemImages[g_floorItems[i].kind]);
    }
    // A freed record is used again before record 0.
    g_floorItems[5].kind = 0;
    SpawnFloorItem(ITEM_POISON, 120, 80);
    EXPECT_EQ(g_floorItems[5].kind, ITEM_POISON);
}

// Once records 1..19 are full every further drop lands in record 0; the item
// it replaces gives its draw-list slot back, so a long run of drops never
// uses up the slots monsters and effects need.
TEST_F(FloorItemTest, RecordZeroTakenAgainGivesItsOldSlotBack) {
    for (int i = 0; i < 19; ++i) SpawnFloorItem(ITEM_FIRST_SLOT + 1 + i, 8 * i + 40, 80);
    // Free dynamic slots, the kind-0 drop's fixed slot 209 left out.
    auto freeSlots = [] {
        int n = 0;
        for (int s = FIRST_DYNAMIC_SLOT; s <= LAST_DYNAMIC_SLOT; ++s) {
            if (s != SLOT_EMPTY_DROP && g_spriteSlots[s].layer == 0) ++n;
        }
        return n;
    };
    const int freeBefore = freeSlots();
    // This loop makes more drops than there are dynamic slots, alternating a heal with a kind-0
    // drop, all landing in record 0. If a replaced item kept its slot the pool would run dry, so
    // one fewer free slot than before proves each old slot came back.
    for (int n = 0; n < 2 * (LAST_DYNAMIC_SLOT - FIRST_DYNAMIC_SLOT); ++n) {
        SpawnFloorItem(n % 2 == 0 ? ITEM_HEAL : ITEM_NONE, 300, 80);
    }
    SpawnFloorItem(ITEM_POISON, 300, 80);
    EXPECT_EQ(g_floorItems[0].kind, ITEM_POISON);
    EXPECT_GE(g_floorItems[0].spriteSlot, FIRST_DYNAMIC_SLOT) << "a slot was still free";
    EXPECT_EQ(freeSlots(), freeBefore - 1) << "only the last item in record 0 holds a slot";
    // Records 1..19 keep theirs.
    for (int i = 1; i < MAX_FLOOR_ITEMS; ++i) EXPECT_EQ(g_spriteSlots[g_floorItems[i].spriteSlot].layer, 9) << i;
}

TEST_F(FloorItemTest, AKindZeroDropOnlyRecordsTheKeyPosition) {
    // The key position is stored with the same 24-pixel lift as an item's position: (100, 56).
    SpawnFloorItem(ITEM_NONE, 100, 80);
    EXPECT_EQ(g_floorItems[1].kind, 0);
    EXPECT_EQ(g_floorItems[1].spriteSlot, SLOT_EMPTY_DROP);
    EXPECT_EQ(g_keyPosition.x, 100);
    EXPECT_EQ(g_keyPosition.y, 56);
    SubmitItemAndDoorSprites();
    EXPECT_EQ(g_spriteSlots[SLOT_EMPTY_DROP].image, nullptr);
}

TEST_F(FloorItemTest, CodesThatNameNoItemDropNothing) {
    // Each of these codes leaves no record and no key position, and takes no slot.
    for (int kind : {-1, 60, 63, int(ITEM_EXIT_DOOR), 255, 100000}) {
        SpawnFloorItem(kind, 100, 80);
    }
    for (const FloorItem& f : g_floorItems) {
        EXPECT_EQ(f.kind, 0);
        EXPECT_EQ(f.x, 0);
    }
    EXPECT_EQ(g_keyPosition.x, 0);
    for (const SpriteSlot& s : g_spriteSlots) EXPECT_EQ(s.layer, 0);
}

TEST_F(FloorItemTest, ADropBesideAWallMovesAwayFromIt) {
    // A wall in the next column pushes the drop 8 pixels away from it: 100 + 8 = 108 here, and 100
    // - 8 = 92 with the wall on the right.
    Wall(11, 10);  // left of column 12, the drop's column
    SpawnFloorItem(ITEM_HEAL, 100, 80);
    EXPECT_EQ(g_floorItems[1].x, 108);
    ResetHeroWorld();
    PlaceHero(200, 120, GROUND_STANDING);
    ClearAreaMap(40, 30);
    Wall(13, 10);  // right of it
    SpawnFloorItem(ITEM_HEAL, 100, 80);
    EXPECT_EQ(g_floorItems[1].x, 92);
}

TEST_F(FloorItemTest, ADropSqueezedBetweenWallsFallsBackToTheHerosCentre) {
    Wall(11, 10);
    // Walls on both sides send the point back and forth, so x falls back to the hero's centre,
    // 212, while y keeps its 56.
    Wall(14, 10);  // columns 12 and 13 bounce the point back and forth
    SpawnFloorItem(ITEM_HEAL, 100, 80);
    EXPECT_EQ(g_floorItems[1].x, 212);
    EXPECT_EQ(g_floorItems[1].y, 56);
}

TEST_F(FloorItemTest, ADropLowInACorridorIsLiftedEightPixelsAtATime) {
    WallRow(11);
    WallRow(12);
    WallRow(13);
    // Three wall rows below row 10 lift the drop three steps of 8 pixels, from 56 to 32.
    SpawnFloorItem(ITEM_HEAL, 100, 80);  // row 10: the cell three below is row 13
    EXPECT_EQ(g_floorItems[1].y, 56 - 24);
    EXPECT_EQ(g_floorItems[1].x, 100);
}

TEST_F(FloorItemTest, ADropOverSolidGroundForNineStepsFallsBackToTheHerosHeight) {
    // Column 12 is solid from top to bottom, so after nine steps y falls back to the hero's centre
    // height: 136 - 24 = 112.
    for (int r = 0; r < 30; ++r) Wall(12, r);
    SpawnFloorItem(ITEM_HEAL, 100, 80);
    EXPECT_EQ(g_floorItems[1].x, 100);
    EXPECT_EQ(g_floorItems[1].y, 136 - 24);
}

TEST_F(FloorItemTest, DropsAtTheMapEdgeReadOutsideCellsAsOpen) {
    // At the map's edge, y 0 gives -24. The last pixel, (319, 239), keeps x 319. A point far
    // outside the map still makes a drop.
    SpawnFloorItem(ITEM_HEAL, 0, 0);
    EXPECT_EQ(g_floorItems[1].x, 0);
    EXPECT_EQ(g_floorItems[1].y, -24);
    SpawnFloorItem(ITEM_HEAL, 40 * 8 - 1, 30 * 8 - 1);
    EXPECT_EQ(g_floorItems[2].x, 319);
    SpawnFloorItem(ITEM_HEAL, -500, 100000);
    EXPECT_EQ(g_floorItems[3].kind, ITEM_HEAL);
}

TEST_F(FloorItemTest, KeyAndDoorAreDisguisedFromStageSixUntilTheirSightIsOwned) {
    struct Case {
        int stage;
        int scene;
        int keySight, doorSight;
        int doorOpen;
        const int32_t* expectKey;
        const int32_t* expectDoor;
    };
    // In play from stage 6 on, both the key and the door show g_itemImages[0] unless their own
    // sight is owned. Stages 1 and 5 and the attract scene show the real pictures. An open door
    // uses g_doorImages[1].
    const Case cases[] = {
        {1, SCENE_STAGE_PLAY, 0, 0, 0, &g_itemImages[ITEM_KEY], &g_doorImages[0]},
        {5, SCENE_STAGE_PLAY, 0, 0, 1, &g_itemImages[ITEM_KEY], &g_doorImages[1]},
        {6, SCENE_STAGE_PLAY, 0, 0, 0, &g_itemImages[0], &g_itemImages[0]},
        {12, SCENE_STAGE_PLAY, 0, 0, 1, &g_itemImages[0], &g_itemImages[0]},
        {6, SCENE_STAGE_PLAY, 3, 0, 0, &g_itemImages[ITEM_KEY], &g_itemImages[0]},
        {6, SCENE_STAGE_PLAY, 0, 3, 1, &g_itemImages[0], &g_doorImages[1]},
        {9, SCENE_ATTRACT, 0, 0, 0, &g_itemImages[ITEM_KEY], &g_doorImages[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " scene " << c.scene);
        g_progress.stage = c.stage;
        g_sceneState = c.scene;
        g_inventory[INV_KEY_SIGHT] = c.keySight;
        g_inventory[INV_DOOR_SIGHT] = c.doorSight;
        for (FloorItem& f : g_floorItems) f = FloorItem{};
        SpawnFloorItem(ITEM_KEY, 100, 80);
        g_exitDoor = ExitDoor{SLOT_EXIT_DOOR, 80, 40, c.doorOpen};
        SubmitItemAndDoorSprites();
        EXPECT_EQ(g_spriteSlots[g_floorItems[1].spriteSlot].image, c.expectKey);
        const SpriteSlot& door = g_spriteSlots[SLOT_EXIT_DOOR];
        EXPECT_EQ(door.image, c.expectDoor);
        EXPECT_EQ(door.layer, 19);
        EXPECT_EQ(door.x, 80);
        EXPECT_EQ(door.y, 40);
        EXPECT_EQ(door.worldCoords, 1);
        // The key's slot is released after each case; otherwise every case's spawn would take a
        // new slot.
        ReleaseSpriteSlot(g_floorItems[1].spriteSlot);
    }
}

TEST_F(FloorItemTest, NoDoorShowsNothingInItsSlot) {
    // No door was placed, so its fixed slot keeps layer 0 and no image.
    SubmitItemAndDoorSprites();
    EXPECT_EQ(g_spriteSlots[SLOT_EXIT_DOOR].layer, 0);
    EXPECT_EQ(g_spriteSlots[SLOT_EXIT_DOOR].image, nullptr);
}

TEST_F(FloorItemTest, TheDoorStandsOnTheFirstFloorBelowThePoint) {
    WallRow(20);
    // The door stands on the floor in row 20: x = 12 * 8 - 20 = 76 and y = 20 * 8 - 40 = 120.
    PlaceExitDoor(100, 80);  // column 12, row 10
    EXPECT_EQ(g_exitDoor.spriteSlot, SLOT_EXIT_DOOR);
    EXPECT_EQ(g_exitDoor.open, 0);
    EXPECT_EQ(g_exitDoor.x, 12 * 8 - 20);
    EXPECT_EQ(g_exitDoor.y, 20 * 8 - 40);
}

TEST_F(FloorItemTest, TheDoorKeepsThreeColumnsFromSideWalls) {
    WallRow(20);
    // A wall three columns to the left moves the door one column right, to 13 * 8 - 20 = 84. A
    // wall at column 15 moves it left to column 11, giving 68.
    Wall(9, 10);  // three columns left of column 12
    PlaceExitDoor(100, 80);
    EXPECT_EQ(g_exitDoor.x, 13 * 8 - 20);
    ClearAreaMap(40, 30);
    WallRow(20);
    Wall(15, 10);
    PlaceExitDoor(100, 80);
    EXPECT_EQ(g_exitDoor.x, 11 * 8 - 20);
}

TEST_F(FloorItemTest, ADoorRequestedInsideAWallClimbsOutOfIt) {
    WallRow(20);
    // The point lies inside a block covering rows 8 to 10, so the door climbs to the block's top
    // row: y = 8 * 8 - 40 = 24.
    for (int r = 8; r <= 10; ++r) Wall(12, r);
    PlaceExitDoor(100, 80);
    EXPECT_EQ(g_exitDoor.x, 12 * 8 - 20);
    EXPECT_EQ(g_exitDoor.y, 8 * 8 - 40) << "on top of the block it was asked inside";
}

TEST_F(FloorItemTest, ADoorSqueezedOrBuriedFallsBackToTheHero) {
    WallRow(10);  // every side test finds a wall; the hero's column is then used
    PlaceExitDoor(100, 80);
    // When every side test fails, the column becomes the hero's, 212 / 8 = 26, minus 2, which is
    // 24, giving x = 172. The y stays on row 10: 40.
    const int column = 212 / 8 - 2;
    EXPECT_EQ(g_exitDoor.x, column * 8 - 20);
    EXPECT_EQ(g_exitDoor.y, 10 * 8 - 40);

    ClearAreaMap(40, 30);
    for (int r = 0; r < 30; ++r) Wall(12, r);  // a solid column: buried for all 9 tests
    // The door is reset so the second placement is checked on its own.
    g_exitDoor = ExitDoor{};
    PlaceExitDoor(100, 80);
    // From the hero's row (136 / 8 = 17) the first wall below is row 18.
    EXPECT_EQ(g_exitDoor.x, 12 * 8 - 20);
    EXPECT_EQ(g_exitDoor.y, 18 * 8 - 40);
}

TEST_F(FloorItemTest, WithoutAFloorBelowNoDoorIsPlacedAndAnEarlierOneStays) {
    // With no floor below the point, the door stays at its zero values, and a door placed earlier
    // is left in place.
    PlaceExitDoor(100, 80);
    EXPECT_EQ(g_exitDoor.x, 0);
    EXPECT_EQ(g_exitDoor.y, 0);
    g_exitDoor = ExitDoor{SLOT_EXIT_DOOR, 40, 48, 0};
    PlaceExitDoor(100, 80);
    EXPECT_EQ(g_exitDoor.x, 40);
    EXPECT_EQ(g_exitDoor.y, 48);
    PlaceExitDoor(-1000, -1000);  // far outside the map: nothing read past it
    EXPECT_EQ(g_exitDoor.x, 40);
}

TEST_F(FloorItemTest, ClearingEmptiesRecordsAndSlotsButKeepsSlotNumbers) {
    WallRow(20);
    SpawnFloorItem(ITEM_HEAL, 100, 80);
    SpawnFloorItem(ITEM_POISON, 140, 80);
    PlaceExitDoor(100, 80);
    SubmitItemAndDoorSprites();
    // The slot number is noted before clearing, because the record keeps that number while the
    // slot itself goes back to layer 0.
    const int slot1 = g_floorItems[1].spriteSlot;
    ClearFloorItemsAndDoor();
    for (const FloorItem& f : g_floorItems) {
        EXPECT_EQ(f.kind, 0);
        EXPECT_EQ(f.x, 0);
        EXPECT_EQ(f.y, 0);
    }
    EXPECT_EQ(g_floorItems[1].spriteSlot, slot1);
    EXPECT_EQ(g_spriteSlots[slot1].layer, 0);
    EXPECT_EQ(g_exitDoor.x, 0);
    EXPECT_EQ(g_exitDoor.y, 0);
    EXPECT_EQ(g_exitDoor.open, 0);
    EXPECT_EQ(g_spriteSlots[SLOT_EXIT_DOOR].layer, 0);
}

// The door placed by PlaceExitDoor opens with the key from a hero standing
// on the same floor, and clears the area.
TEST_F(FloorItemTest, APlacedDoorOpensWithTheKey) {
    WallRow(20);
    PlaceExitDoor(100, 80);
    // The hero stands on row 20's floor, 8 pixels into the door: y = 20 * 8 - 32 = 128. With three
    // keys, one press of up clears the area and switches the door to its open picture.
    PlaceHero(g_exitDoor.x + 8, 20 * 8 - 32, GROUND_STANDING);
    g_inventory[INV_KEY] = 3;
    HeroFrame({GAME_KEY_UP});
    EXPECT_EQ(g_stageResult, STAGE_RESULT_CLEARED);
    SubmitItemAndDoorSprites();
    EXPECT_EQ(g_spriteSlots[SLOT_EXIT_DOOR].image, &g_doorImages[1]);
}

}  // namespace
