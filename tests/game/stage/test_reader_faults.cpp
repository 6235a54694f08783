// Damage only the game's readers can see, named with the file and what is
// wrong: a map header out of range or cut short, cells missing at the end,
// a table row that does not scan, a table with too few rows. Each reader
// keeps its fallback; a well-formed file names nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fmf_fixture.h"
#include "game/stage/effects.h"
#include "game/stage/tile_map.h"
#include "headless.h"
#include "monsters/monsters.h"
#include "platform.h"
#include "test_support.h"

namespace {

class ReaderFaultTest : public ::testing::Test {
protected:
    void SetUp() override { HeadlessReset(); }
    TempWorkDir dir_;
};

std::string ReasonFor(const char* path) {
    const char* reason = HeadlessFindDataFault(path);
    return reason != nullptr ? reason : "(not named)";
}

void WriteText(const std::string& path, const std::string& text) { WriteFileBytes(path, text.data(), text.size()); }

TEST_F(ReaderFaultTest, MapFilesNameTheirDamage) {
    const auto zero = [](int, int, int) { return 0; };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool readsAsAMap;  // ReadMapFile takes it (short cells are read as 0)
        const char* reason;
        bool textNamed;  // LoadTextMap (no layers or chips; the first layer's cells) names it too
    };
    std::vector<uint8_t> cut = MakeFmf({6, 4, 5}, zero);
    cut.resize(20 + 50);
    const Case cases[] = {
        {"too wide", MakeFmf({MAP_COLS + 1, 4, 5}, zero, true), false,
         "map header says 801 x 4 cells, outside 1..800 x 1..600; not loaded", true},
        {"no rows", MakeFmf({6, 0, 5}, zero, true), false, "map header says 6 x 0 cells", true},
        {"six layers", MakeFmf({6, 4, 6}, zero), false, "in 6 layers (1..5); not loaded", false},
        {"cells of no width", MakeFmf({6, 4, 5, 0, 8}, zero), false, "cells of 0 x 8 pixels", false},
        {"header cut off", std::vector<uint8_t>(15, 1), false, "too short for a map header; not loaded", true},
        {"cells cut off", cut, true, "ends after 50 of its 120 cell bytes; the rest are read as 0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessReset();
        WriteFileBytes("mapdata/map.fmf", c.bytes.data(), c.bytes.size());
        EXPECT_EQ(ReadMapFile("mapdata/map.fmf", &g_stageMap), c.readsAsAMap ? 0 : -1);
        EXPECT_NE(ReasonFor("mapdata/map.fmf").find(c.reason), std::string::npos) << ReasonFor("mapdata/map.fmf");
        // Text maps read the same header and cells (without layers and chips).
        HeadlessReset();
        LoadTextMap("mapdata/map.fmf");
        EXPECT_EQ(HeadlessDataFaultCount(), c.textNamed ? 1 : 0) << ReasonFor("mapdata/map.fmf");
    }
    HeadlessReset();
    WriteFmf("mapdata/good.fmf", {6, 4, 5}, zero);
    EXPECT_EQ(ReadMapFile("mapdata/good.fmf", &g_stageMap), 0);
    LoadTextMap("mapdata/good.fmf");
    EXPECT_EQ(HeadlessDataFaultCount(), 0);
}

// The monster table: a row without its 13 numbers, and a table short of the
// 90 kinds that have behaviours; the first damage found is the one named.
TEST_F(ReaderFaultTest, TheMonsterTableNamesRowsThatDoNotScan) {
    std::string rows;
    for (int k = 0; k < MONSTER_BEHAVIOUR_KINDS; ++k) rows += "kind,1,2,3,4,5,6,7,8,9,10,11,12,13\r\n";
    struct Case {
        const char* name;
        std::string table;
        const char* reason;  // empty: nothing named
    };
    const Case cases[] = {
        {"whole", rows, ""},
        {"row 2 cut short", "a,1,2,3,4,5,6,7,8,9,10,11,12,13\nb,1,2,3,4,5,6,7,8,9,10,11,12,13\nc,5,6\n" + rows,
         "the row of kind 2 holds 2 of its 13 numbers"},
        {"a word among the numbers", "a,1,2,3,4,5,6,x,8,9,10,11,12,13\n" + rows,
         "the row of kind 0 holds 6 of its 13 numbers"},
        {"too few rows", "a,1,2,3,4,5,6,7,8,9,10,11,12,13\n", "holds 1 rows, not the 90 of kinds 0..89"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessReset();
        WriteText("grp/monster_data.csv", c.table);
        ReadMonsterData();
        if (*c.reason == '\0') {
            EXPECT_EQ(HeadlessDataFaultCount(), 0) << ReasonFor("grp/monster_data.csv");
        } else {
            EXPECT_NE(ReasonFor("grp/monster_data.csv").find(c.reason), std::string::npos)
                << ReasonFor("grp/monster_data.csv");
        }
    }
}

TEST_F(ReaderFaultTest, TheEffectTableNamesRowsThatDoNotScan) {
    std::string rows;
    for (int k = 0; k <= EFFECT_FLARE; ++k) rows += "effect,16,16,2,5\n";
    struct Case {
        const char* name;
        std::string table;
        const char* reason;  // empty: nothing named
    };
    const Case cases[] = {
        {"whole", rows, ""},
        {"a row with two numbers", "spark,16,16\n" + rows, "the row of kind 0 holds 2 of its 4 numbers"},
        {"a row with no name", "spark,16,16,2,5\n,16,16,2,5\n" + rows, "the row of kind 1 has no name"},
        {"too few rows", "spark,16,16,2,5\n", "holds 1 rows, not the 9 of kinds 0..8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessReset();
        WriteText("grp/efect_data.csv", c.table);
        ReadEffectData();
        if (*c.reason == '\0') {
            EXPECT_EQ(HeadlessDataFaultCount(), 0) << ReasonFor("grp/efect_data.csv");
        } else {
            EXPECT_NE(ReasonFor("grp/efect_data.csv").find(c.reason), std::string::npos)
                << ReasonFor("grp/efect_data.csv");
        }
    }
}

}  // namespace
