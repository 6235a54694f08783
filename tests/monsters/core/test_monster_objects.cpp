// The object array: spawning from the map and by kind, freeing, the free-slot
// search, the sprite copy, the wall test, the step along a facing and the
// zone wait.
#include <ostream>

#include "monster_fixture.h"

namespace {

class MonsterObjectsTest : public MonsterTest {};

// Cells are scanned row by row, left to right, filling records from slot 1 up. In row 3, cell (4,
// 3) comes before (20, 3), so kind 79 takes slot 1 and kind 0 slot 2, and row 10's chest takes
// slot 3. A cell's position is column * 8 and row * 8, so (4, 3) gives (32, 24). Hit points,
// attack and draw layer are copied from the kind, and code 200 leaves slot 4 free.
TEST_F(MonsterObjectsTest, MapCellsSpawnInRowMajorOrderWithTheirKinds) {
    SetKind(0, 5, 2, 6);
    SetKind(79, 30, 4, 8);
    SetKind(MONSTER_TREASURE_CHEST, 1, 0, 12);
    SetObject(20, 3, 1);    // kind 0
    SetObject(4, 3, 160);   // kind 79
    SetObject(2, 10, 73);   // kind 72
    SetObject(6, 10, 200);  // names no kind: ignored
    SpawnMapMonsters();
    EXPECT_EQ(g_monsters[1].kind, 79);
    EXPECT_EQ(g_monsters[1].x, 32);
    EXPECT_EQ(g_monsters[1].y, 24);
    EXPECT_EQ(g_monsters[1].hp, 30);
    EXPECT_EQ(g_monsters[2].kind, 0);
    EXPECT_EQ(g_monsters[2].x, 160);
    EXPECT_EQ(g_monsters[2].attack, 2);
    EXPECT_EQ(g_monsters[2].drawLayer, 6);
    EXPECT_EQ(g_monsters[3].kind, MONSTER_TREASURE_CHEST);
    EXPECT_EQ(g_monsters[4].hp, 0);
    EXPECT_EQ(g_monsters[0].hp, 0);  // slot 0 never holds an object
}

// Spawning an area first frees every record the last area left, even one carrying a key. The freed
// record's sprite slot is parked and its old sprite layer cleared.
TEST_F(MonsterObjectsTest, SpawningFreesWhatTheLastAreaLeft) {
    SetKind(0, 5);
    const int old = Spawn(0, 40, 40);
    g_monsters[old].carriedItem = ITEM_KEY;
    const int sprite = g_monsters[old].spriteSlot;
    SpawnMapMonsters();
    EXPECT_EQ(g_monsters[old].hp, 0);
    EXPECT_EQ(g_monsters[old].spriteSlot, PARKED_SPRITE_SLOT);
    EXPECT_EQ(g_spriteSlots[sprite].layer, 0);
}

struct CarriedCase {
    int aboveCode;
    int itemSelect;
    int expected;
};

std::ostream& operator<<(std::ostream& os, const CarriedCase& c) {
    return os << "code " << c.aboveCode << (c.itemSelect ? " item-select" : "");
}

class CarriedItemTest : public MonsterObjectsTest, public ::testing::WithParamInterface<CarriedCase> {};

// The object in the cell directly above the monster, row 4 over row 5, decides what it carries.
// Code 90 gives item 10 normally but a full heal in an item-select game. Code 120 gives a heal
// only in an item-select game. Codes that name no item, start markers and monsters give nothing.
TEST_P(CarriedItemTest, CellAboveNamesTheItem) {
    const CarriedCase c = GetParam();
    SetKind(0, 5);
    g_itemSelectMode = c.itemSelect;
    SetObject(5, 4, c.aboveCode);
    SetObject(5, 5, 1);
    SpawnMapMonsters();
    EXPECT_EQ(g_monsters[1].kind, 0);
    EXPECT_EQ(g_monsters[1].carriedItem, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Codes, CarriedItemTest,
                         ::testing::Values(CarriedCase{86, 0, ITEM_KEY}, CarriedCase{80, 0, ITEM_NONE},
                                           CarriedCase{0, 0, ITEM_NONE}, CarriedCase{144, 0, ITEM_EXIT_DOOR},
                                           CarriedCase{139, 0, 59},
                                           CarriedCase{141, 0, ITEM_NONE},  // names no item kind
                                           CarriedCase{145, 0, ITEM_NONE},  // a start marker above a monster
                                           CarriedCase{160, 0, ITEM_NONE},  // a monster above a monster
                                           CarriedCase{120, 1, ITEM_HEAL},  // equipment in an item-select game
                                           CarriedCase{90, 1, ITEM_FULL_HEAL}, CarriedCase{90, 0, 10},
                                           CarriedCase{86, 1, ITEM_KEY}));

// Row 0 has no cell above it, so the monster carries nothing.
TEST_F(MonsterObjectsTest, MonsterInRowZeroCarriesNothing) {
    SetKind(0, 5);
    SetObject(3, 0, 1);
    SpawnMapMonsters();
    EXPECT_EQ(g_monsters[1].carriedItem, ITEM_NONE);
    EXPECT_EQ(g_monsters[1].y, 0);
}

// The last SetKind value is the floor raise of 1 cell. The monster at row 19, just above wall row
// 20, rises to (19 - 1) * 8 = 144, and spawnY records the raised height. The one at row 12 over
// open space stays at 96.
TEST_F(MonsterObjectsTest, FloorRaiseLiftsOnlyAMonsterStandingAboveAWall) {
    SetKind(0, 5, 0, 5, 1);
    SetWallRow(20);
    SetObject(5, 19, 1);  // right above the wall row
    SetObject(9, 12, 1);  // above open space
    SpawnMapMonsters();
    EXPECT_EQ(g_monsters[1].y, 12 * 8);
    EXPECT_EQ(g_monsters[2].y, (19 - 1) * 8);
    EXPECT_EQ(g_monsters[2].spawnY, (19 - 1) * 8);
}

// hidden takes the attribute value of the spawn cell: 7 at (5, 5), 0 at (9, 5).
TEST_F(MonsterObjectsTest, HiddenHoldsTheSpawnCellsAttribute) {
    SetKind(0, 5);
    SetAttr(5, 5, 7);
    SetObject(5, 5, 1);
    SetObject(9, 5, 1);
    SpawnMapMonsters();
    EXPECT_EQ(g_monsters[1].hidden, 7);
    EXPECT_EQ(g_monsters[2].hidden, 0);
}

// Slots follow the scan: column 2 is slot 1, column 14 slot 2, column 15 slot 3. The monster at x
// 16 and the one at x 112, level with his centre, face right; the one at x 120 faces left.
TEST_F(MonsterObjectsTest, FacingIsTowardThePlayersCentre) {
    SetKind(0, 5);
    PlaceHero(100, 40);   // centre x 112
    SetObject(14, 5, 1);  // x 112: same x as his centre
    SetObject(15, 5, 1);  // x 120
    SetObject(2, 5, 1);   // x 16
    SpawnMapMonsters();
    EXPECT_EQ(g_monsters[1].x, 16);
    EXPECT_EQ(g_monsters[1].facing, FACING_RIGHT);
    EXPECT_EQ(g_monsters[2].facing, FACING_RIGHT);
    EXPECT_EQ(g_monsters[3].facing, FACING_LEFT);
}

// The walk counts monster cells, taken or not, and stops after the 150th.
TEST_F(MonsterObjectsTest, WalkStopsAfterTheHundredFiftiethMonsterCell) {
    MakeAreaMap(40, 30);
    SetKind(0, 5);
    SetKind(1, 0);  // no hit points: the spawn fails but the cell counts
    int cells = 0;
    // Cells go on odd rows. The first 10 use kind 1, which has no hit points, so they fail but
    // still count. Of the 150 counted cells, 140 become live monsters.
    for (int row = 1; row < 30 && cells < 160; row += 2) {
        for (int col = 0; col < 40 && cells < 160; ++col) {
            SetObject(col, row, cells < 10 ? 2 : 1);
            ++cells;
        }
    }
    SpawnMapMonsters();
    int live = 0;
    for (const MonsterRecord& m : g_monsters) live += m.hp != 0 ? 1 : 0;
    EXPECT_EQ(live, 140);
}

// 170 cells on even rows fill every record from 1 up, and FindFreeMonsterSlot returning 0 means
// none is left. Slot 149 holds cell index 148: column 148 % 40 = 28 gives x 224, and row pair 3
// gives row 6, so y 48.
TEST_F(MonsterObjectsTest, OnlyTheFirst149MonstersAppear) {
    SetKind(0, 5);
    int cells = 0;
    for (int row = 0; row < 30; row += 2) {
        for (int col = 0; col < 40 && cells < 170; ++col, ++cells) SetObject(col, row, 1);
    }
    SpawnMapMonsters();
    EXPECT_EQ(FindFreeMonsterSlot(), 0);
    EXPECT_EQ(g_monsters[149].x, (148 % 40) * 8);
    EXPECT_EQ(g_monsters[149].y, (148 / 40) * 16);
}

struct BossCase {
    int scene;
    int stage;
    int kind;
    int hp;
    int attack;
};

std::ostream& operator<<(std::ostream& os, const BossCase& c) {
    return os << "kind " << c.kind << " stage " << c.stage << (c.scene == SCENE_ATTRACT ? " parade" : "");
}

class BossScalingTest : public MonsterObjectsTest, public ::testing::WithParamInterface<BossCase> {};

// The file gives every kind 999 hit points and attack 7. For the listed boss kinds both come from
// the kind and stage instead, with attack rising as a multiple of 7 (14 at stage 4, 42 at stages
// 11 and 12). The attract scene at stage 9 gets the stage 1 numbers, and kind 53 keeps the file's
// 999 and 7.
TEST_P(BossScalingTest, HitPointsAndAttackFollowTheStage) {
    const BossCase c = GetParam();
    SetKind(c.kind, 999, 7, 3);
    g_sceneState = c.scene;
    g_progress.stage = c.stage;
    const int slot = Spawn(c.kind, 64, 64);
    ASSERT_NE(slot, 0);
    EXPECT_EQ(g_monsters[slot].hp, c.hp);
    EXPECT_EQ(g_monsters[slot].attack, c.attack);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, BossScalingTest,
    ::testing::Values(BossCase{SCENE_STAGE_PLAY, 1, 54, 150, 7}, BossCase{SCENE_ATTRACT, 9, 57, 150, 7},
                      BossCase{SCENE_STAGE_PLAY, 3, 56, 20, 7}, BossCase{SCENE_STAGE_PLAY, 3, 74, 50, 7},
                      BossCase{SCENE_STAGE_PLAY, 4, 55, 255, 14}, BossCase{SCENE_STAGE_PLAY, 6, 59, 375, 21},
                      BossCase{SCENE_STAGE_PLAY, 7, 58, 400, 21}, BossCase{SCENE_STAGE_PLAY, 8, 54, 40, 28},
                      BossCase{SCENE_STAGE_PLAY, 8, 74, 120, 28}, BossCase{SCENE_STAGE_PLAY, 10, 59, 600, 35},
                      BossCase{SCENE_STAGE_PLAY, 11, 54, 999, 42}, BossCase{SCENE_STAGE_PLAY, 12, 74, 999, 42},
                      BossCase{SCENE_STAGE_PLAY, 12, 53, 999, 7}));

// A successful spawn fills its sprite slot at once. It sets the position, the kind's draw layer
// 12, world coordinates and frame 0 of sheet 0, and spawnY records the spawn y.
TEST_F(MonsterObjectsTest, SpawnSetsItsSpriteAtOnce) {
    SetKind(MONSTER_TREASURE_CHEST, 3, 0, 12);
    const int slot = Spawn(MONSTER_TREASURE_CHEST, 48, 72);
    ASSERT_EQ(slot, 1);
    const MonsterRecord& m = g_monsters[slot];
    ASSERT_GE(m.spriteSlot, FIRST_DYNAMIC_SLOT);
    const SpriteSlot& s = g_spriteSlots[m.spriteSlot];
    EXPECT_EQ(s.x, 48);
    EXPECT_EQ(s.y, 72);
    EXPECT_EQ(s.layer, 12);
    EXPECT_EQ(s.worldCoords, 1);
    EXPECT_EQ(s.image, &g_monsterKinds[MONSTER_TREASURE_CHEST].images[0][0]);
    EXPECT_EQ(m.spawnY, 72);
}

// The argument order is kind, slot, x, y. A kind without hit points leaves the record free with a
// parked sprite and takes no sprite slot, so the first dynamic slot is still the free one.
TEST_F(MonsterObjectsTest, SpawnFailsQuietly) {
    SetKind(0, 5);
    SpawnMonster(0, 0, 8, 8);  // slot 0 does nothing
    EXPECT_EQ(g_monsters[0].hp, 0);
    EXPECT_EQ(g_monsters[0].kind, 0);
    SpawnMonster(MONSTER_KIND_COUNT, 1, 8, 8);  // no such kind
    EXPECT_EQ(g_monsters[1].hp, 0);
    SpawnMonster(0, MAX_MONSTERS, 8, 8);  // no such slot
    // A kind without hit points would be a free record holding a sprite.
    SetKind(3, 0);
    SpawnMonster(3, 2, 8, 8);
    EXPECT_EQ(g_monsters[2].hp, 0);
    EXPECT_EQ(g_monsters[2].spriteSlot, PARKED_SPRITE_SLOT);
    EXPECT_EQ(FindFreeSpriteSlot(), FIRST_DYNAMIC_SLOT);
}

// With every dynamic sprite slot taken, the spawn is dropped: the record stays free and no slot's
// layer is overwritten.
TEST_F(MonsterObjectsTest, NoFreeSpriteSlotLeavesTheRecordFree) {
    SetKind(0, 5);
    for (int s = FIRST_DYNAMIC_SLOT; s <= LAST_DYNAMIC_SLOT; ++s) g_spriteSlots[s].layer = 1;
    SpawnMonster(0, 4, 8, 8);
    EXPECT_EQ(g_monsters[4].hp, 0);
    EXPECT_EQ(g_monsters[4].spriteSlot, PARKED_SPRITE_SLOT);
    for (int s = FIRST_DYNAMIC_SLOT; s <= LAST_DYNAMIC_SLOT; ++s) EXPECT_EQ(g_spriteSlots[s].layer, 1);
}

// Freeing zeroes the record except y, extraSlots, bounceDir and spawnY, and parks its sprite slot;
// carriedItem, parent and hidden are cleared. The old sprite slot gets layer 0 and x 0 and becomes
// the next free one. Indices -1 and MAX_MONSTERS are passed at the end, and nothing is checked
// after them.
TEST_F(MonsterObjectsTest, FreeKeepsOnlyItsKeptFields) {
    SetKind(0, 5);
    const int slot = Spawn(0, 40, 48);
    MonsterRecord& m = g_monsters[slot];
    const int sprite = m.spriteSlot;
    m.extraSlots[3] = 77;
    m.bounceDir = 1;
    m.carriedItem = ITEM_KEY;
    m.parent = 9;
    m.hidden = 4;
    m.y = 60;
    FreeMonster(slot);
    MonsterRecord expected{};
    expected.spriteSlot = PARKED_SPRITE_SLOT;
    expected.y = 60;
    expected.extraSlots[3] = 77;
    expected.bounceDir = 1;
    expected.spawnY = 48;
    EXPECT_EQ(std::memcmp(&m, &expected, sizeof m), 0);
    EXPECT_EQ(g_spriteSlots[sprite].layer, 0);
    EXPECT_EQ(g_spriteSlots[sprite].x, 0);
    EXPECT_EQ(FindFreeSpriteSlot(), sprite);
    // Freeing a free record leaves it free with the parking slot.
    FreeMonster(slot);
    EXPECT_EQ(m.hp, 0);
    EXPECT_EQ(m.spriteSlot, PARKED_SPRITE_SLOT);
    FreeMonster(-1);
    FreeMonster(MAX_MONSTERS);
}

// The search starts at slot 1, so a free slot 0 is never returned, and 0 means no free slot.
TEST_F(MonsterObjectsTest, FreeSlotSearchSkipsSlotZero) {
    EXPECT_EQ(FindFreeMonsterSlot(), 1);
    for (int s = 0; s < MAX_MONSTERS; ++s) g_monsters[s].hp = 1;
    EXPECT_EQ(FindFreeMonsterSlot(), 0);
    g_monsters[0].hp = 0;
    EXPECT_EQ(FindFreeMonsterSlot(), 0);
    g_monsters[117].hp = 0;
    EXPECT_EQ(FindFreeMonsterSlot(), 117);
}

// The sprite gets x 44 - 8 = 36 and y 48 + 2 = 50, frame 2 of sheet 0, a mirror for a right facing
// and hitStun as its flash. The hidden record's sprite gets layer 0. A freed record's old slot is
// skipped, so the 3 written there by its new owner stays.
TEST_F(MonsterObjectsTest, SubmitCopiesLiveRecordsIntoTheirSprites) {
    SetKind(MONSTER_TREASURE_CHEST, 3, 0, 12);
    const int a = Spawn(MONSTER_TREASURE_CHEST, 40, 48);
    const int b = Spawn(MONSTER_TREASURE_CHEST, 80, 48);
    MonsterRecord& m = g_monsters[a];
    m.x = 44;
    m.drawOffsetX = -8;
    m.drawOffsetY = 2;
    m.frame = 2;
    m.facing = FACING_RIGHT;
    m.hitStun = 9;
    g_monsters[b].hidden = 5;
    const int freedSprite = Spawn(MONSTER_TREASURE_CHEST, 120, 48);
    const int freedSlot = g_monsters[freedSprite].spriteSlot;
    FreeMonster(freedSprite);
    g_spriteSlots[freedSlot].x = 3;  // someone else's now
    SubmitMonsterSprites();
    const SpriteSlot& s = g_spriteSlots[m.spriteSlot];
    EXPECT_EQ(s.x, 36);
    EXPECT_EQ(s.y, 50);
    EXPECT_EQ(s.image, &g_monsterKinds[MONSTER_TREASURE_CHEST].images[0][2]);
    EXPECT_EQ(s.mirror, 1);
    EXPECT_EQ(s.flash, 9);
    EXPECT_EQ(s.layer, 12);
    EXPECT_EQ(g_spriteSlots[g_monsters[b].spriteSlot].layer, 0);  // hidden
    EXPECT_EQ(g_spriteSlots[freedSlot].x, 3);
    // A frame outside the kind's table shows nothing.
    m.frame = MONSTER_SHEET_FRAMES + 4;
    SubmitMonsterSprites();
    EXPECT_EQ(g_spriteSlots[m.spriteSlot].image, nullptr);
}

struct WallCase {
    int x;
    int y;
    int expected;
};

std::ostream& operator<<(std::ostream& os, const WallCase& c) { return os << "box at " << c.x << "," << c.y; }

class MonsterWallTest : public MonsterObjectsTest, public ::testing::WithParamInterface<WallCase> {};

// A 24 x 16 box; one wall column at column 10 (x 80..87), rows 0..29; a
// ladder at column 20; a wall cell at (30, 12).
TEST_P(MonsterWallTest, OnlyTheFourCornersAreTested) {
    const WallCase c = GetParam();
    for (int row = 0; row < 30; ++row) {
        SetAttr(10, row, CELL_WALL);
        SetAttr(20, row, CELL_LADDER);
    }
    SetAttr(30, 12, CELL_WALL);
    g_monsters[1].width = 24;
    g_monsters[1].height = 16;
    // The box is tested at the given x and y, not at the record's own position.
    EXPECT_EQ(TestMonsterWall(1, c.x, c.y), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Boxes, MonsterWallTest,
                         ::testing::Values(WallCase{72, 40, 0},    // centred over the column: corners open
                                           WallCase{64, 40, 1},    // right corners in the wall
                                           WallCase{80, 40, 1},    // left corners in the wall
                                           WallCase{88, 40, 0},    // just right of it
                                           WallCase{56, 40, 0},    // right edge at x 79
                                           WallCase{160, 40, 0},   // left corners on the ladder
                                           WallCase{224, 81, 1},   // bottom-right corner in (30, 12)
                                           WallCase{224, 104, 0},  // below it
                                           WallCase{2000, 40, 0},  // outside the map: open
                                           WallCase{-300, -300, 0}));

// A 16 x 16 mover stepping 8 pixels along its facing on the 40 x 30 map
// (320 pixels wide), with a wall column at x 200..207.
struct TravelCase {
    const char* what;
    int x;
    int facing;
    // Decides only what happens when the step leaves the map.
    OffMapRule offMap;
    bool lives;
    int xAfter;  // where a mover that lives stands
};
std::ostream& operator<<(std::ostream& os, const TravelCase& c) { return os << c.what; }

class TravelTest : public MonsterObjectsTest, public ::testing::WithParamInterface<TravelCase> {};

// The wall column 25 covers x 200..207. From 180 a right step reaches 188, whose right edge 203 is
// in the wall, so the mover dies even under KEPT_OFF_MAP. From 0 a left step to -8 is half on the
// map and lives. From -8 to -16, or from 312 to 320 on the 320-pixel map, the mover is wholly off
// and dies unless kept.
TEST_P(TravelTest, StepsAlongItsFacingUnlessAWallOrTheMapsEdgeEndsIt) {
    const TravelCase c = GetParam();
    SetKind(MONSTER_SHOCKWAVE, 1);
    for (int row = 0; row < 30; ++row) SetAttr(25, row, CELL_WALL);
    const int slot = Spawn(MONSTER_SHOCKWAVE, c.x, 80);
    MonsterRecord& m = g_monsters[slot];
    m.width = 16;
    m.height = 16;
    m.facing = c.facing;
    EXPECT_EQ(StepAlongFacing(slot, 8, c.offMap), c.lives);
    EXPECT_EQ(m.hp != 0, c.lives);
    if (c.lives) EXPECT_EQ(m.x, c.xAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TravelTest,
    ::testing::Values(TravelCase{"right in the open", 100, FACING_RIGHT, FREED_OFF_MAP, true, 108},
                      TravelCase{"left in the open", 100, FACING_LEFT, FREED_OFF_MAP, true, 92},
                      TravelCase{"right into the wall", 180, FACING_RIGHT, KEPT_OFF_MAP, false, 0},
                      TravelCase{"left into the wall", 212, FACING_LEFT, FREED_OFF_MAP, false, 0},
                      TravelCase{"left off the map", -8, FACING_LEFT, FREED_OFF_MAP, false, 0},
                      TravelCase{"half off the map", 0, FACING_LEFT, FREED_OFF_MAP, true, -8},
                      TravelCase{"left off the map, kept", -8, FACING_LEFT, KEPT_OFF_MAP, true, -16},
                      TravelCase{"right off the map", 312, FACING_RIGHT, FREED_OFF_MAP, false, 0}));

// The zone covers columns 10..19 (x 80..159) with value 5. The hero at 80 has both edges inside
// and gets 5. At 76 his left edge is in column 9, so he gets 0. At 136 his right edge is in column
// 19 and he still gets 5. A monster at x 100 gets 5; at x 200 it gets 0.
TEST_F(MonsterObjectsTest, PlayerZoneNeedsBothEdgesInOneCellValue) {
    for (int row = 0; row < 30; ++row) {
        for (int col = 10; col < 20; ++col) SetAttr(col, row, 5);
    }
    PlaceHero(80, 40);  // columns 10..12
    EXPECT_EQ(GetPlayerZone(), 5);
    PlaceHero(76, 40);  // left edge in column 9
    EXPECT_EQ(GetPlayerZone(), 0);
    PlaceHero(136, 40);  // right edge in column 19
    EXPECT_EQ(GetPlayerZone(), 5);
    g_monsters[3].x = 100;
    g_monsters[3].y = 40;
    g_monsters[3].width = 16;
    g_monsters[3].height = 16;
    EXPECT_EQ(GetMonsterZone(3), 5);
    g_monsters[3].x = 200;
    EXPECT_EQ(GetMonsterZone(3), 0);
}

// Returns true while the monster is still waiting for the zone in hidden, which includes
// straddling its edge. Once the hero stands wholly inside, hidden is cleared and the result is
// false. With hidden 0, leaving the zone again does not restart the wait.
TEST_F(MonsterObjectsTest, ZoneWaitEndsWhenThePlayerStandsInTheZone) {
    for (int row = 0; row < 30; ++row) {
        for (int col = 10; col < 20; ++col) SetAttr(col, row, 6);
    }
    MonsterRecord& m = g_monsters[1];
    m.hp = 5;
    m.hidden = 6;
    PlaceHero(40, 40);
    EXPECT_TRUE(WaitForPlayerZone(1));
    PlaceHero(76, 40);  // straddling
    EXPECT_TRUE(WaitForPlayerZone(1));
    EXPECT_EQ(m.hidden, 6);
    PlaceHero(84, 40);
    EXPECT_FALSE(WaitForPlayerZone(1));
    EXPECT_EQ(m.hidden, 0);
    // Out of it again: a monster that came out stays out.
    PlaceHero(40, 40);
    EXPECT_FALSE(WaitForPlayerZone(1));
}

// Only slots 1 up to MAX_MONSTERS - 1 with non-zero hit points give a pointer. Slot 0 gives null
// even when it has hit points.
TEST_F(MonsterObjectsTest, LiveLinksOnly) {
    g_monsters[4].hp = 3;
    EXPECT_EQ(FindLiveMonster(4), &g_monsters[4]);
    EXPECT_EQ(FindLiveMonster(5), nullptr);
    g_monsters[0].hp = 3;
    EXPECT_EQ(FindLiveMonster(0), nullptr);
    EXPECT_EQ(FindLiveMonster(-2), nullptr);
    EXPECT_EQ(FindLiveMonster(MAX_MONSTERS), nullptr);
}

}  // namespace
