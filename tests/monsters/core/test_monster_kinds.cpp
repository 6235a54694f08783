// The monster kind table: reading "grp/monster_data.csv" and cutting the
// monster sheets.
#include <ostream>
#include <string>

#include "monster_fixture.h"
#include "platform.h"

namespace {

constexpr int FLOOR_HAZARD = 52;
constexpr int INERT_KIND = 53;

void WriteTable(const std::string& text) { WriteFileBytes("grp/monster_data.csv", text.data(), text.size()); }

class MonsterKindsTest : public MonsterTest {
protected:
    TempWorkDir dir_;
};

TEST_F(MonsterKindsTest, TwoLineTableFillsKindsInColumnOrder) {
    WriteTable("hopper,12,3,7,1,2,3,4,5,6,7,8,9,1\r\nstone,40,-5,9,10,11,12,13,14,15,16,17,18,4\r\n");
    g_monsterKinds[2].hp = 77;
    ReadMonsterData();
    const MonsterKind& a = g_monsterKinds[0];
    EXPECT_EQ(a.hp, 12);
    EXPECT_EQ(a.attack, 3);
    EXPECT_EQ(a.drawLayer, 7);
    for (int i = 0; i < MONSTER_PARAM_COUNT; ++i) EXPECT_EQ(a.params[i], i + 1);
    EXPECT_EQ(a.floorRaise, 1);
    const MonsterKind& b = g_monsterKinds[1];
    EXPECT_EQ(b.hp, 40);
    EXPECT_EQ(b.attack, -5);
    EXPECT_EQ(b.params[8], 18);
    EXPECT_EQ(b.floorRaise, 4);
    EXPECT_EQ(g_monsterKinds[2].hp, 77);  // no line for it
}

TEST_F(MonsterKindsTest, ShortLineKeepsMissingColumnsAndTheNextLineStillLands) {
    g_monsterKinds[0].params[2] = 55;
    g_monsterKinds[0].floorRaise = 3;
    WriteTable("a,1,2,3,4,5\nb,9,9,9,9,9,9,9,9,9,9,9,9,2\n");
    ReadMonsterData();
    EXPECT_EQ(g_monsterKinds[0].hp, 1);
    EXPECT_EQ(g_monsterKinds[0].params[1], 5);
    EXPECT_EQ(g_monsterKinds[0].params[2], 55);
    EXPECT_EQ(g_monsterKinds[0].floorRaise, 3);
    EXPECT_EQ(g_monsterKinds[1].hp, 9);
    EXPECT_EQ(g_monsterKinds[1].floorRaise, 2);
}

TEST_F(MonsterKindsTest, ExtraColumnsAndGarbageAreSkippedToTheLineEnd) {
    WriteTable("a,1,2,3,4,5,6,7,8,9,10,11,12,13,99,extra\nb,x,oops\nc,5,0,0,0,0,0,0,0,0,0,0,0,0\n");
    ReadMonsterData();
    EXPECT_EQ(g_monsterKinds[0].floorRaise, 13);
    EXPECT_EQ(g_monsterKinds[1].hp, 0);  // nothing readable in its row
    EXPECT_EQ(g_monsterKinds[2].hp, 5);
}

TEST_F(MonsterKindsTest, TrailingLineEndLoadsTheSameTable) {
    const std::string rows = "a,1,2,3,4,5,6,7,8,9,10,11,12,13\r\nb,21,22,23,24,25,26,27,28,29,30,31,32,2";
    WriteTable(rows);
    ReadMonsterData();
    MonsterKind without[2] = {g_monsterKinds[0], g_monsterKinds[1]};
    std::memset(g_monsterKinds, 0, sizeof g_monsterKinds);
    WriteTable(rows + "\r\n\r\n");
    ReadMonsterData();
    EXPECT_EQ(std::memcmp(&without[0], &g_monsterKinds[0], sizeof without), 0);
    EXPECT_EQ(g_monsterKinds[1].floorRaise, 2);
}

// A name may be empty: the row still fills its kind and the rows after it
// keep their places.
TEST_F(MonsterKindsTest, RowsWithEmptyNamesAreRead) {
    g_monsterKinds[2].params[0] = 4;
    WriteTable("a,1,0,0,0,0,0,0,0,0,0,0,0,0\n,7,0,5,0,0,0,0,0,0,0,0,0,0\n  ,8\nd,9,0,0,0,0,0,0,0,0,0,0,0,0\n");
    ReadMonsterData();
    EXPECT_EQ(g_monsterKinds[0].hp, 1);
    EXPECT_EQ(g_monsterKinds[1].hp, 7);
    EXPECT_EQ(g_monsterKinds[1].drawLayer, 5);
    EXPECT_EQ(g_monsterKinds[2].hp, 8);
    EXPECT_EQ(g_monsterKinds[2].params[0], 4);  // a short row keeps the rest
    EXPECT_EQ(g_monsterKinds[3].hp, 9);
}

TEST_F(MonsterKindsTest, RowsPastTheHundredthAreIgnored) {
    std::string t;
    for (int k = 0; k < 120; ++k) t += "k," + std::to_string(k + 1) + ",0,0,0,0,0,0,0,0,0,0,0,0\n";
    WriteTable(t);
    g_monsterDigits[0] = 4321;
    ReadMonsterData();
    EXPECT_EQ(g_monsterKinds[0].hp, 1);
    EXPECT_EQ(g_monsterKinds[99].hp, 100);
    EXPECT_EQ(g_monsterDigits[0], 4321);
}

TEST_F(MonsterKindsTest, LongNameIsDroppedAndItsNumbersStayInItsRow) {
    WriteTable(std::string(700, 'n') + ",6,0,0,0,0,0,0,0,0,0,0,0,0\nb,7,0,0,0,0,0,0,0,0,0,0,0,0\n");
    ReadMonsterData();
    EXPECT_EQ(g_monsterKinds[0].hp, 6);
    EXPECT_EQ(g_monsterKinds[1].hp, 7);
}

// A damaged table's far-out numbers are brought within +-1000000 when read,
// so spawning (floor raise times the cell height, boss attack scaling) and
// the behaviours never overflow.
TEST_F(MonsterKindsTest, FarOutNumbersAreKeptWithinTheLimit) {
    WriteTable(
        "a,2147483647,-2147483648,5,2147483647,0,0,0,0,0,0,0,0,-2147483648\n"
        "b,99999999999,7,5,-99999999999,0,0,0,0,0,0,0,0,2147483647\n");
    ReadMonsterData();
    EXPECT_EQ(g_monsterKinds[0].hp, 1000000);
    EXPECT_EQ(g_monsterKinds[0].attack, -1000000);
    EXPECT_EQ(g_monsterKinds[0].params[0], 1000000);
    EXPECT_EQ(g_monsterKinds[0].floorRaise, -1000000);
    EXPECT_EQ(g_monsterKinds[1].hp, 1000000);
    EXPECT_EQ(g_monsterKinds[1].attack, 7);
    EXPECT_EQ(g_monsterKinds[1].params[0], -1000000);
    EXPECT_EQ(g_monsterKinds[1].floorRaise, 1000000);
}

TEST_F(MonsterKindsTest, MissingFileKeepsThePreviousNumbers) {
    g_monsterKinds[5].hp = 31;
    g_monsterKinds[5].attack = 4;
    ReadMonsterData();
    EXPECT_EQ(g_monsterKinds[5].hp, 31);
    EXPECT_EQ(g_monsterKinds[5].attack, 4);
}

struct EasyCase {
    int fileAttack;
    int easyAttack;
};

std::ostream& operator<<(std::ostream& os, const EasyCase& c) { return os << "attack " << c.fileAttack; }

class EasyModeAttackTest : public MonsterKindsTest, public ::testing::WithParamInterface<EasyCase> {};

TEST_P(EasyModeAttackTest, ReducedOncePerRead) {
    const EasyCase c = GetParam();
    WriteTable("a,10," + std::to_string(c.fileAttack) + ",0,0,0,0,0,0,0,0,0,0,0\n");
    g_easyMode = 1;
    ReadMonsterData();
    EXPECT_EQ(g_monsterKinds[0].attack, c.easyAttack);
    // A second area entry starts again from the file's value.
    ReadMonsterData();
    EXPECT_EQ(g_monsterKinds[0].attack, c.easyAttack);
    g_easyMode = 0;
    ReadMonsterData();
    EXPECT_EQ(g_monsterKinds[0].attack, c.fileAttack);
}

INSTANTIATE_TEST_SUITE_P(Attacks, EasyModeAttackTest,
                         ::testing::Values(EasyCase{0, 1}, EasyCase{1, 1}, EasyCase{2, 1}, EasyCase{3, 2},
                                           EasyCase{5, 2}, EasyCase{6, 4}, EasyCase{10, 6}, EasyCase{15, 10},
                                           EasyCase{30, 20}));

TEST_F(MonsterKindsTest, EasyModeLeavesAnAttackTheLineDoesNotSupply) {
    g_monsterKinds[0].attack = 9;
    WriteTable("a,10\n");
    g_easyMode = 1;
    ReadMonsterData();
    EXPECT_EQ(g_monsterKinds[0].hp, 10);
    EXPECT_EQ(g_monsterKinds[0].attack, 9);
}

// Parameters used as divisors are never below their least value after a
// read, whatever the file says.
TEST_F(MonsterKindsTest, DivisorParametersAreRaisedToTheirMinimum) {
    std::string t;
    for (int k = 0; k < 100; ++k) t += "k,5,1,1,0,0,0,0,0,0,0,0,0,0\n";
    WriteTable(t);
    ReadMonsterData();
    EXPECT_EQ(g_monsterKinds[FLOOR_HAZARD].params[0], 1);  // P3: frames per step
    EXPECT_EQ(g_monsterKinds[0].params[2], 1);             // hopper P5
    EXPECT_EQ(g_monsterKinds[33].params[1], 2);            // mirror duellist P4
    EXPECT_EQ(g_monsterKinds[71].params[0], 0);            // the chest divides by nothing
}

// KindParam reads a column by its own number: P0 hit points, P1 attack, P2
// draw layer, P3..P11 the behaviour values, P12 the floor raise; a kind or a
// column outside the table reads 0.
TEST_F(MonsterKindsTest, KindParamReadsEachColumnByItsNumber) {
    WriteTable("hopper,12,3,7,21,22,23,24,25,26,27,28,29,4\n");
    ReadMonsterData();
    MonsterRecord m{};
    m.kind = 0;
    const int expected[13] = {12, 3, 7, 21, 22, 23, 24, 25, 26, 27, 28, 29, 4};
    for (int column = P0; column <= P12; ++column) EXPECT_EQ(KindParam(m, column), expected[column]) << column;
    EXPECT_EQ(KindParam(0, P5), 23);
    EXPECT_EQ(KindParam(m, 13), 0);
    EXPECT_EQ(KindParam(m, -1), 0);
    m.kind = MONSTER_KIND_COUNT;
    EXPECT_EQ(KindParam(m, P3), 0);
    EXPECT_EQ(KindParam(-1, P0), 0);
}

class MonsterSheetsTest : public MonsterKindsTest {};

TEST_F(MonsterSheetsTest, ChestKindsLoadTheSameFileIntoTheirOwnHandles) {
    WriteSolidPng("grp/monster71_00.png", 96, 24, 200, 100, 50);
    LoadMonsterSheets();
    const MonsterKind& biting = g_monsterKinds[MONSTER_BITING_CHEST];
    const MonsterKind& chest = g_monsterKinds[MONSTER_TREASURE_CHEST];
    for (int f = 0; f < 3; ++f) {
        EXPECT_GT(biting.images[0][f], 0);
        EXPECT_GT(chest.images[0][f], 0);
        EXPECT_NE(biting.images[0][f], chest.images[0][f]);
    }
    // Frame 3 has no tile: the disguised key chest draws nothing.
    EXPECT_EQ(chest.images[0][3], 0);
    // A missing sheet leaves invalid handles.
    EXPECT_EQ(g_monsterKinds[0].images[0][0], -1);
    EXPECT_EQ(g_monsterKinds[0].images[0][8], -1);
    EXPECT_EQ(g_monsterKinds[INERT_KIND].images[0][0], 0);  // it has no sheet at all
}

TEST_F(MonsterSheetsTest, BorrowingKindsShareTheirSourcesHandles) {
    WriteSolidPng("grp/monster36_00.png", 792, 56, 10, 10, 10);
    WriteSolidPng("grp/monster36_01.png", 896, 80, 10, 10, 10);
    WriteSolidPng("grp/monster36_02.png", 1040, 88, 10, 10, 10);
    WriteSolidPng("grp/monster16_00.png", 336, 40, 10, 10, 10);
    WriteSolidPng("grp/monster43_00.png", 800, 112, 10, 10, 10);
    WriteSolidPng("grp/monster_sys.png", 80, 8, 255, 255, 255);
    LoadMonsterSheets();
    for (int s = 0; s < MONSTER_SHEET_COUNT; ++s) {
        for (int f = 0; f < MONSTER_SHEET_FRAMES; ++f) {
            EXPECT_EQ(g_monsterKinds[80].images[s][f], g_monsterKinds[36].images[s][f]);
        }
    }
    EXPECT_GT(g_monsterKinds[80].images[2][9], 0);
    EXPECT_GT(g_monsterKinds[81].images[0][6], 0);
    EXPECT_EQ(g_monsterKinds[81].images[0][6], g_monsterKinds[16].images[0][6]);
    EXPECT_EQ(g_monsterKinds[82].images[0][19], g_monsterKinds[43].images[0][19]);
    for (int d = 0; d < MONSTER_DIGIT_COUNT; ++d) EXPECT_GT(g_monsterDigits[d], 0);
}

// After a window-mode change released every image, loading again gives
// valid pictures in the same frame order.
TEST_F(MonsterSheetsTest, ReloadAfterReleaseGivesValidPictures) {
    WriteSolidPng("grp/monster71_00.png", 96, 24, 200, 100, 50);
    LoadMonsterSheets();
    ReleaseAllImages();
    LoadMonsterSheets();
    for (int f = 0; f < 3; ++f) EXPECT_GT(g_monsterKinds[MONSTER_TREASURE_CHEST].images[0][f], 0);
    EXPECT_EQ(MonsterImage(MONSTER_TREASURE_CHEST, 0, 2), &g_monsterKinds[MONSTER_TREASURE_CHEST].images[0][2]);
    EXPECT_EQ(MonsterImage(MONSTER_TREASURE_CHEST, 3, 0), nullptr);
    EXPECT_EQ(MonsterImage(MONSTER_TREASURE_CHEST, 0, MONSTER_SHEET_FRAMES), nullptr);
    EXPECT_EQ(MonsterImage(MONSTER_KIND_COUNT, 0, 0), nullptr);
}

}  // namespace
