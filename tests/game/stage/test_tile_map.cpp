// Map files: the FMF reader, the fallback map, text maps, the bounds-checked
// cell accessor and the zone rule.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <ostream>

#include "fmf_fixture.h"
#include "game/stage/tile_map.h"

namespace {

// Linear position of a cell in the file, plus 1 so that no cell is 0: any
// mix-up of rows, columns or layers reads a different value.
int FileOrder(int l, int r, int c, int w, int h) { return (1 + c + w * (r + l * h)) % 256; }

// Writes the whole MAP_ROWS by MAP_COLS layer, beyond any map's extent too, so the tests can tell
// cleared cells from cells left alone.
void FillLayer(TileMap& map, int layer, int value) {
    for (int r = 0; r < MAP_ROWS; ++r)
        for (int c = 0; c < MAP_COLS; ++c) map.cells[layer][r][c] = value;
}

// Each test holds its own TempWorkDir for the relative mapdata/ paths it writes.
class TileMapTest : public ::testing::Test {
protected:
    TempWorkDir dir_;
};

// Checks the two global maps as they stand before any test loads one: a size of at least 1, chips
// of 8 by 8 and a layer count within 1 to MAP_LAYER_COUNT.
TEST(TileMapStart, RecordsStartAsValidEmptyMaps) {
    for (const TileMap* map : {&g_areaMap, &g_stageMap}) {
        EXPECT_GE(map->width, 1);
        EXPECT_GE(map->height, 1);
        EXPECT_EQ(map->chipWidth, 8);
        EXPECT_EQ(map->chipHeight, 8);
        EXPECT_GE(map->layerCount, 1);
        EXPECT_LE(map->layerCount, MAP_LAYER_COUNT);
    }
}

TEST_F(TileMapTest, CellsFollowTheFileOffsetRule) {
    const int w = 6, h = 4;
    // 6 by 4 cells by 5 layers is 120 cells, so FileOrder gives each one a distinct value. For
    // example, layer 1, row 2, column 3 holds 1 + 3 + 6 * (2 + 1 * 4) = 40.
    WriteFmf("mapdata/stage2_5.fmf", {w, h, 5}, [&](int l, int r, int c) { return FileOrder(l, r, c, w, h); });
    // Area 5 of stage 2 is read from the file stage2_5.fmf written above.
    LoadAreaMap(2, 5);
    EXPECT_EQ(g_areaMap.width, w);
    EXPECT_EQ(g_areaMap.height, h);
    EXPECT_EQ(g_areaMap.chipWidth, 8);
    EXPECT_EQ(g_areaMap.chipHeight, 8);
    EXPECT_EQ(g_areaMap.layerCount, 5);
    EXPECT_EQ(g_loadedStage, 2);
    EXPECT_EQ(g_loadedArea, 5);
    for (int l = 0; l < 5; ++l)
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                // The record is indexed layer, row, column, while GetMapCell takes the layer, then
                // x (column), then y (row).
                ASSERT_EQ(g_areaMap.cells[l][r][c], FileOrder(l, r, c, w, h))
                    << "layer " << l << " row " << r << " column " << c;
                ASSERT_EQ(GetMapCell(g_areaMap, l, c, r), FileOrder(l, r, c, w, h));
            }
}

TEST_F(TileMapTest, ChipSizeAndByteValuesAreReadUnsigned) {
    // Chip size 16 by 12, and cell bytes of 253 to 255 must come back positive.
    WriteFmf("mapdata/stage1_1.fmf", {3, 2, 5, 16, 12}, [](int, int, int c) { return 253 + c; });
    LoadAreaMap(1, 1);
    EXPECT_EQ(g_areaMap.chipWidth, 16);
    EXPECT_EQ(g_areaMap.chipHeight, 12);
    EXPECT_EQ(g_areaMap.cells[4][1][0], 253);
    EXPECT_EQ(g_areaMap.cells[4][1][2], 255);
}

TEST_F(TileMapTest, ShortFileLeavesTheMissingCellsZero) {
    const int w = 6, h = 4;
    // MakeFmf only builds the bytes, so they can be cut short before writing.
    std::vector<uint8_t> bytes = MakeFmf({w, h, 5}, [](int, int, int) { return 7; });
    // A 20-byte header and 30 cells: 24 fill layer 0 and 6 fill the first row of layer 1.
    bytes.resize(20 + 30);  // layer 0 complete (24 cells) and 6 cells of layer 1
    WriteFileBytes("mapdata/stage1_2.fmf", bytes.data(), bytes.size());
    // 99 everywhere marks which cells the load clears and which it leaves alone.
    for (int l = 0; l < 5; ++l) FillLayer(g_areaMap, l, 99);

    LoadAreaMap(1, 2);
    EXPECT_EQ(g_areaMap.width, w);
    EXPECT_EQ(g_areaMap.layerCount, 5);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) EXPECT_EQ(g_areaMap.cells[0][r][c], 7);
    for (int c = 0; c < w; ++c) EXPECT_EQ(g_areaMap.cells[1][0][c], 7);
    for (int l = 1; l < 5; ++l)
        for (int r = l == 1 ? 1 : 0; r < h; ++r)
            for (int c = 0; c < w; ++c) ASSERT_EQ(g_areaMap.cells[l][r][c], 0) << l << " " << r << " " << c;
    // Outside the map's extent the record is not cleared.
    EXPECT_EQ(g_areaMap.cells[0][0][w], 99);
    // Row 4 lies past the height of 4, so it also keeps 99.
    EXPECT_EQ(g_areaMap.cells[2][h][0], 99);
}

TEST_F(TileMapTest, SmallerMapLeavesTheRestOfTheRecordAsTheEarlierMapWroteIt) {
    // A 200 by 10 map of 5 layers is loaded first and then a 100 by 8 map of 3 layers; each cell
    // holds 10 or 20 plus its layer.
    WriteFmf("mapdata/stage1_3.fmf", {200, 10, 5}, [](int l, int, int) { return 10 + l; });
    WriteFmf("mapdata/stage1_4.fmf", {100, 8, 3}, [](int l, int, int) { return 20 + l; });
    LoadAreaMap(1, 3);
    LoadAreaMap(1, 4);
    // The header describes the newer map alone.
    EXPECT_EQ(g_areaMap.width, 100);
    EXPECT_EQ(g_areaMap.height, 8);
    EXPECT_EQ(g_areaMap.layerCount, 3);
    EXPECT_EQ(g_areaMap.cells[0][0][99], 20);
    EXPECT_EQ(g_areaMap.cells[2][7][0], 22);
    EXPECT_EQ(g_areaMap.cells[0][0][100], 10);  // columns 100..199 as before
    EXPECT_EQ(g_areaMap.cells[1][5][199], 11);
    EXPECT_EQ(g_areaMap.cells[2][9][0], 12);  // rows 8 and 9 as before
    EXPECT_EQ(g_areaMap.cells[3][0][0], 13);  // layers 3 and 4 as before
    EXPECT_EQ(g_areaMap.cells[4][9][199], 14);
}

TEST_F(TileMapTest, MissingAreaUsesTheFallbackMapUnderTheRequestedName) {
    // The fallback map stage0_0 is the only file written; it has one non-zero cell.
    WriteFmf("mapdata/stage0_0.fmf", {40, 30, 5},
             [](int l, int r, int c) { return l == 3 && r == 2 && c == 5 ? 145 : 0; });
    LoadAreaMap(3, 7);
    // The loaded stage and area are the ones asked for, not the fallback's 0 and 0.
    EXPECT_EQ(g_loadedStage, 3);
    EXPECT_EQ(g_loadedArea, 7);
    EXPECT_EQ(g_areaMap.width, 40);
    EXPECT_EQ(g_areaMap.height, 30);
    EXPECT_EQ(g_areaMap.cells[MAP_LAYER_OBJECTS][2][5], MARKER_START_RIGHT);
}

TEST_F(TileMapTest, NoMapAtAllKeepsTheHeaderAndClearsItsCells) {
    WriteFmf("mapdata/stage1_1.fmf", {12, 9, 5}, [](int, int, int) { return 5; });
    LoadAreaMap(1, 1);
    // Fills the whole of layer 2 with 44, past the 12 by 9 extent as well.
    FillLayer(g_areaMap, 2, 44);  // beyond the 12 x 9 extent too
    // With the only file gone and no fallback written, nothing can be read.
    std::filesystem::remove("mapdata/stage1_1.fmf");

    LoadAreaMap(4, 9);
    EXPECT_EQ(g_loadedStage, 4);
    EXPECT_EQ(g_loadedArea, 9);
    EXPECT_EQ(g_areaMap.width, 12);
    EXPECT_EQ(g_areaMap.height, 9);
    EXPECT_EQ(g_areaMap.chipWidth, 8);
    EXPECT_EQ(g_areaMap.layerCount, 5);
    // Inside the kept 12 by 9 extent every layer is cleared; beyond it layer 2 still holds 44.
    for (int l = 0; l < 5; ++l)
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 12; ++c) ASSERT_EQ(g_areaMap.cells[l][r][c], 0);
    EXPECT_EQ(g_areaMap.cells[2][0][12], 44);
    EXPECT_EQ(g_areaMap.cells[2][9][0], 44);
}

struct BadHeaderCase {
    const char* name;
    // 32-bit unsigned, so the header can carry sizes as large as 0xFFFFFFFF.
    uint32_t width;
    uint32_t height;
    int layers;
    int chipWidth;
    int chipHeight;
};

// Lets test output print a case by its name.
std::ostream& operator<<(std::ostream& out, const BadHeaderCase& c) { return out << c.name; }

class BadHeaderTest : public ::testing::TestWithParam<BadHeaderCase> {
protected:
    TempWorkDir dir_;
};

TEST_P(BadHeaderTest, CountsAsAFileThatDidNotOpen) {
    const BadHeaderCase& bad = GetParam();
    // A good map first, so the header it leaves is known.
    WriteFmf("mapdata/stage1_1.fmf", {10, 6, 5}, [](int, int, int) { return 3; });
    LoadAreaMap(1, 1);
    // The bad file is only its header (the cells of a huge one are not needed).
    std::vector<uint8_t> bytes = MakeFmf(
        {bad.width, bad.height, bad.layers, bad.chipWidth, bad.chipHeight}, [](int, int, int) { return 1; },
        bad.width > 800 || bad.height > 600 || bad.layers > 5);
    // The third MakeFmf argument is true for the over-limit sizes. It is meant to skip writing
    // cells for them; 800 by 600 cells and 5 layers are the largest this file loads.
    WriteFileBytes("mapdata/stage2_2.fmf", bytes.data(), bytes.size());

    // With no fallback file the header stays as the good map left it.
    LoadAreaMap(2, 2);  // no fallback: nothing reads
    EXPECT_EQ(g_areaMap.width, 10);
    EXPECT_EQ(g_areaMap.height, 6);
    EXPECT_EQ(g_areaMap.chipWidth, 8);
    EXPECT_EQ(g_areaMap.chipHeight, 8);
    EXPECT_EQ(g_areaMap.layerCount, 5);
    // The good map's cells held 3, so a bad header clears the old extent the same way a missing
    // file does.
    EXPECT_EQ(GetMapCell(g_areaMap, 0, 0, 0), 0);
    EXPECT_EQ(g_loadedStage, 2);

    WriteFmf("mapdata/stage0_0.fmf", {7, 5, 5}, [](int, int, int) { return 9; });
    LoadAreaMap(2, 2);  // now the fallback reads
    EXPECT_EQ(g_areaMap.width, 7);
    EXPECT_EQ(g_areaMap.height, 5);
    // (layer 4, x 6, y 4) is the last cell of the 7 by 5 fallback.
    EXPECT_EQ(GetMapCell(g_areaMap, 4, 6, 4), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, BadHeaderTest,
    ::testing::Values(BadHeaderCase{"width0", 0, 6, 5, 8, 8}, BadHeaderCase{"width801", 801, 6, 5, 8, 8},
                      BadHeaderCase{"widthHuge", 0xFFFFFFFFu, 6, 5, 8, 8}, BadHeaderCase{"height0", 10, 0, 5, 8, 8},
                      BadHeaderCase{"height601", 10, 601, 5, 8, 8}, BadHeaderCase{"layers0", 10, 6, 0, 8, 8},
                      BadHeaderCase{"layers6", 10, 6, 6, 8, 8}, BadHeaderCase{"chipWidth0", 10, 6, 5, 0, 8},
                      BadHeaderCase{"chipHeight0", 10, 6, 5, 8, 0}),
    [](const ::testing::TestParamInfo<BadHeaderCase>& info) { return std::string(info.param.name); });

TEST_F(TileMapTest, TruncatedHeaderCountsAsAFileThatDidNotOpen) {
    WriteFmf("mapdata/stage0_0.fmf", {7, 5, 5}, [](int, int, int) { return 9; });
    std::vector<uint8_t> bytes = MakeFmf({10, 6, 5}, [](int, int, int) { return 1; });
    // 17 bytes is shorter than the 20-byte header the short-file tests count before the cells.
    bytes.resize(17);
    WriteFileBytes("mapdata/stage5_5.fmf", bytes.data(), bytes.size());
    LoadAreaMap(5, 5);
    EXPECT_EQ(g_areaMap.width, 7);
    EXPECT_EQ(GetMapCell(g_areaMap, 0, 0, 0), 9);
}

TEST_F(TileMapTest, LargestMapFitsTheRecord) {
    WriteFmf("mapdata/stage1_1.fmf", {800, 600, 5}, [](int l, int r, int c) { return (l + r + c) % 256; });
    LoadAreaMap(1, 1);
    EXPECT_EQ(g_areaMap.width, 800);
    EXPECT_EQ(g_areaMap.height, 600);
    // The last cell holds (4 + 599 + 799) % 256 = 122. Column 800 is one past the edge and reads
    // 0.
    EXPECT_EQ(GetMapCell(g_areaMap, 4, 799, 599), (4 + 599 + 799) % 256);
    EXPECT_EQ(GetMapCell(g_areaMap, 4, 800, 599), 0);
}

TEST_F(TileMapTest, StageMapReadsThroughTheSameReader) {
    WriteFmf("mapdata/stage3.fmf", {40, 30, 2}, [](int l, int r, int c) { return l * 100 + (r + c) % 50; });
    // ReadMapFile returns 0 when it reads and -1 when the file is missing; a failed read leaves
    // the header as it was.
    ASSERT_EQ(ReadMapFile("mapdata/stage3.fmf", &g_stageMap), 0);
    EXPECT_EQ(g_stageMap.layerCount, 2);
    // Layer 1, x 39, y 29 holds 100 + (29 + 39) % 50 = 118.
    EXPECT_EQ(GetMapCell(g_stageMap, 1, 39, 29), 100 + 68 % 50);
    EXPECT_EQ(ReadMapFile("mapdata/none.fmf", &g_stageMap), -1);
    EXPECT_EQ(g_stageMap.width, 40);
}

// ---- text maps -------------------------------------------------------------

TEST_F(TileMapTest, TextMapReadsTheFirstLayerOnly) {
    // Row 0 of the text record is pre-filled with 77 so clearing past the width shows.
    for (int c = 0; c < MAP_COLS; ++c) g_textMap.cells[0][c] = 77;
    // Chip size and layer count of a text map are not read.
    WriteFmf("mapdata/monster_name.fmf", {40, 3, 2, 0, 0},
             [](int l, int r, int c) { return l == 0 ? r * 40 + c : 200; });
    LoadTextMap("mapdata/monster_name.fmf");
    EXPECT_EQ(g_textMap.width, 40);
    EXPECT_EQ(g_textMap.height, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 40; ++c) ASSERT_EQ(g_textMap.cells[r][c], r * 40 + c);
    // Unlike an area map, a text map load clears the record past the map's width.
    for (int c = 40; c < MAP_COLS; ++c) ASSERT_EQ(g_textMap.cells[0][c], 0);
    EXPECT_EQ(g_textMap.cells[3][0], 0);  // the second layer is not a fourth row
}

TEST_F(TileMapTest, MissingTextMapClearsEveryCellAndKeepsTheSize) {
    WriteFmf("mapdata/end_roll.fmf", {20, 10, 1}, [](int, int, int) { return 5; });
    LoadTextMap("mapdata/end_roll.fmf");
    // The last cell of the record must be cleared too.
    g_textMap.cells[599][799] = 8;
    LoadTextMap("mapdata/staff_roll.fmf");
    EXPECT_EQ(g_textMap.width, 20);
    EXPECT_EQ(g_textMap.height, 10);
    for (int r = 0; r < MAP_ROWS; ++r)
        for (int c = 0; c < MAP_COLS; ++c) ASSERT_EQ(g_textMap.cells[r][c], 0);
}

TEST_F(TileMapTest, ShortOrOversizedTextMapsNeverReadPastTheRecord) {
    std::vector<uint8_t> bytes = MakeFmf({30, 4, 1}, [](int, int, int) { return 6; });
    // A 20-byte header and 35 cells: row 0 of 30 cells and the first 5 cells of row 1.
    bytes.resize(20 + 35);  // one row and five cells
    WriteFileBytes("mapdata/end_roll.fmf", bytes.data(), bytes.size());
    LoadTextMap("mapdata/end_roll.fmf");
    EXPECT_EQ(g_textMap.cells[1][4], 6);
    EXPECT_EQ(g_textMap.cells[1][5], 0);

    // 900 columns is more than the record holds.
    std::vector<uint8_t> huge = MakeFmf({900, 2, 1}, [](int, int, int) { return 6; });  // 1800 cells
    WriteFileBytes("mapdata/staff_roll.fmf", huge.data(), huge.size());
    LoadTextMap("mapdata/staff_roll.fmf");
    EXPECT_EQ(g_textMap.width, 30);  // refused: the size stays
    // The refused file still clears the cells; row 0 held 6 from the short file.
    EXPECT_EQ(g_textMap.cells[0][0], 0);
}

// ---- the cell accessor -------------------------------------------------------

struct CellCase {
    int layer;
    int cellX;
    int cellY;
    // Whether the cell lies inside the 6 by 4 map with 5 layers.
    bool inside;
};

std::ostream& operator<<(std::ostream& out, const CellCase& c) {
    return out << "layer " << c.layer << " cell " << c.cellX << "," << c.cellY;
}

class CellAccessTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellAccessTest, ReadsOutsideGiveZeroAndWritesOutsideAreIgnored) {
    static TileMap map;  // far too big for the stack
    // The record is static, so it keeps values between parameter cases unless it is cleared here.
    std::memset(&map, 0, sizeof map);
    map.width = 6;
    map.height = 4;
    map.chipWidth = 8;
    map.chipHeight = 8;
    map.layerCount = 5;
    // Columns 0 to 7 of every row and layer hold 50 + column. Columns 6 and 7 and rows from 4 up
    // lie outside the map, so a stray write anywhere there is caught.
    for (int l = 0; l < MAP_LAYER_COUNT; ++l)
        for (int r = 0; r < MAP_ROWS; ++r)
            for (int c = 0; c < 8; ++c) map.cells[l][r][c] = 50 + c;

    const CellCase& cell = GetParam();
    // Reads before writing, so the value found at each position is checked as well as the write.
    int before = GetMapCell(map, cell.layer, cell.cellX, cell.cellY);
    SetMapCell(map, cell.layer, cell.cellX, cell.cellY, 222);
    if (cell.inside) {
        EXPECT_EQ(before, 50 + cell.cellX);
        EXPECT_EQ(GetMapCell(map, cell.layer, cell.cellX, cell.cellY), 222);
        EXPECT_EQ(map.cells[cell.layer][cell.cellY][cell.cellX], 222);
    } else {
        EXPECT_EQ(before, 0);
        EXPECT_EQ(GetMapCell(map, cell.layer, cell.cellX, cell.cellY), 0);
        // Nothing in the record changed.
        for (int l = 0; l < MAP_LAYER_COUNT; ++l)
            for (int r = 0; r < MAP_ROWS; ++r)
                for (int c = 0; c < 8; ++c) ASSERT_EQ(map.cells[l][r][c], 50 + c);
    }
}

// The inside cases include the last column, the last row and the last layer. The outside cases
// step one past each edge, use layer -1 and layer 5, and use very large and most-negative
// coordinates.
INSTANTIATE_TEST_SUITE_P(Cells, CellAccessTest,
                         ::testing::Values(CellCase{2, 0, 0, true}, CellCase{2, 5, 3, true}, CellCase{4, 3, 1, true},
                                           CellCase{0, 5, 0, true}, CellCase{2, -1, 0, false}, CellCase{2, 6, 0, false},
                                           CellCase{2, 0, -1, false}, CellCase{2, 0, 4, false},
                                           CellCase{-1, 0, 0, false}, CellCase{5, 0, 0, false},
                                           CellCase{2, 100000, 100000, false}, CellCase{2, -2147483647 - 1, 0, false}));

TEST(CellAtPixel, UsesTheChipSizeWithIntegerDivision) {
    static TileMap map;
    std::memset(&map, 0, sizeof map);
    map.width = 6;
    map.height = 4;
    map.chipWidth = 8;
    map.chipHeight = 8;
    map.layerCount = 5;
    map.cells[2][1][2] = 1;
    // Pixels are divided by the 8-pixel chip size. Pixel (16, 8) and pixel (23, 15) both fall in
    // cell (2, 1); pixel 24 moves to column 3 and pixel 15 to column 1.
    EXPECT_EQ(GetMapCellAtPixel(map, 2, 16, 8), 1);
    EXPECT_EQ(GetMapCellAtPixel(map, 2, 23, 15), 1);
    EXPECT_EQ(GetMapCellAtPixel(map, 2, 24, 15), 0);
    EXPECT_EQ(GetMapCellAtPixel(map, 2, 15, 8), 0);
    EXPECT_EQ(GetMapCellAtPixel(map, 2, 48, 0), 0);  // column 6: outside
    // Pixel y 1000 is row 125, far below the 4 rows.
    EXPECT_EQ(GetMapCellAtPixel(map, 2, 0, 1000), 0);
}

// ---- the zone rule -------------------------------------------------------------

struct ZoneCase {
    const char* name;
    int x;
    int y;
    int width;
    int height;
    // Zone GetBoxZone must return; 0 where the two sampled cells disagree.
    int zone;
};

std::ostream& operator<<(std::ostream& out, const ZoneCase& c) { return out << c.name; }

class BoxZoneTest : public ::testing::TestWithParam<ZoneCase> {
protected:
    // Writes the attribute layer of the global area map directly, with no file.
    void SetUp() override {
        // 6 x 4 cells: row 1 holds zone 5 in columns 0..2, fog zone 20 in
        // columns 3..4 and a wall in column 5; row 2 is all zone 7.
        g_areaMap.width = 6;
        g_areaMap.height = 4;
        g_areaMap.chipWidth = 8;
        g_areaMap.chipHeight = 8;
        g_areaMap.layerCount = 5;
        const int row1[6] = {5, 5, 5, 20, 20, CELL_WALL};
        for (int c = 0; c < 6; ++c) {
            g_areaMap.cells[MAP_LAYER_ATTRIBUTES][0][c] = 0;
            g_areaMap.cells[MAP_LAYER_ATTRIBUTES][1][c] = row1[c];
            g_areaMap.cells[MAP_LAYER_ATTRIBUTES][2][c] = 7;
            g_areaMap.cells[MAP_LAYER_ATTRIBUTES][3][c] = 0;
        }
    }
};

TEST_P(BoxZoneTest, LeftAndRightEdgeCellsAtTheCentreRowMustAgree) {
    const ZoneCase& z = GetParam();
    // GetBoxZone reads the attribute layer at row (y + height / 2) / 8, once at column x / 8 and
    // once at column (x + width - 1) / 8.
    EXPECT_EQ(GetBoxZone(z.x, z.y, z.width, z.height), z.zone);
}

// With x 16 and width 16 the columns are 16 / 8 = 2 (zone 5) and 31 / 8 = 3 (zone 20), so the
// zones disagree and the result is 0. With x 24 both columns, 3 and 39 / 8 = 4, hold 20. With x
// 100 both columns fall outside and read 0 alike.
INSTANTIATE_TEST_SUITE_P(Zones, BoxZoneTest,
                         ::testing::Values(
                             // centre row 1 ((y + height / 2) / 8): y 0, height 16 gives row 1
                             ZoneCase{"insideZone", 0, 0, 24, 16, 5},
                             ZoneCase{"rightEdgeIsXPlusWidthMinusOne", 0, 0, 25, 16, 0},  // column 3 holds 20
                             ZoneCase{"straddlingTwoZones", 16, 0, 16, 16, 0},
                             ZoneCase{"insideFogZone", 24, 0, 16, 16, 20},
                             ZoneCase{"centreRowUsesHalfTheHeight", 0, 1, 8, 16, 5},  // 1 + 8 = 9: row 1
                             ZoneCase{"centreRowBelow", 0, 8, 8, 17, 7},              // 8 + 8 = 16: row 2
                             ZoneCase{"oddHeightHalvesDown", 0, 0, 8, 31, 5},         // 0 + 15: row 1
                             ZoneCase{"bothEdgesOutsideAreOpen", 100, 0, 24, 16, 0},
                             ZoneCase{"oneEdgeOutside", 40, 0, 16, 16, 0}),  // wall 1 vs outside 0
                         [](const ::testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });

}  // namespace
