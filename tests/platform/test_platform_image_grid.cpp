// Map layers drawn as one grid: the grid call against one BlitImage per cell
// (the same pixels over the same background), and the cover query.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform.h"
#include "platform_test_png.h"

namespace {

constexpr int SHEET_TILES = 8;  // tiles across the test sheet, one row

// Tile kinds of the sheet, by index: what each tile's pixels are.
enum TileKind { EMPTY, SOLID, HOLES, HALF, BLACK_DOT, ONE_COLOUR, ONE_COLOUR_HOLES };

// One 8 x 8 tile of a kind; `salt` varies the colours.
void FillTile(std::vector<uint8_t>& rgba, int sheetWidth, int index, TileKind kind, int salt) {
    // Tile index fills columns index*8 to index*8+7 of a row-major RGBA sheet that is sheetWidth
    // pixels wide. Colours change with x, y and salt, so tiles at different indices differ, and
    // each kind then overrides alpha or colour.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // For tile 2 of a 40-wide sheet, pixel (3, 1) starts at byte ((1 * 40) + 16 + 3) * 4 =
            // 236.
            uint8_t* p = &rgba[(static_cast<size_t>(y) * sheetWidth + index * 8 + x) * 4];
            p[0] = static_cast<uint8_t>(31 * x + 7 * salt + 3);
            p[1] = static_cast<uint8_t>(29 * y + 11 * salt + 5);
            p[2] = static_cast<uint8_t>(13 * (x + y) + salt);
            p[3] = 255;
            // HOLES is clear where (x + y) % 3 == 0, for example at (0, 0), (1, 2) and (2, 1).
            // HALF has alpha 100 on the diagonal and 255 elsewhere, which makes it the only kind
            // with an alpha between 0 and 255.
            if (kind == EMPTY || (kind == HOLES && (x + y) % 3 == 0)) p[3] = 0;
            if (kind == HALF && x == y) p[3] = 100;
            // BLACK_DOT's single exact-black pixel matters in sheets without alpha, where black is
            // skipped.
            if (kind == BLACK_DOT && x == 2 && y == 5) p[0] = p[1] = p[2] = 0;
            if (kind == ONE_COLOUR || kind == ONE_COLOUR_HOLES) {
                // The single colour depends only on salt, so a ONE_COLOUR tile at index 0 is (6,
                // 7, 250), the value the shade test checks.
                p[0] = static_cast<uint8_t>(6 + salt);
                p[1] = 7;
                p[2] = static_cast<uint8_t>(250 - salt);
                if (kind == ONE_COLOUR_HOLES && (x * y) % 4 == 1) p[3] = 0;
            }
        }
}

class ImageGridTest : public ::testing::Test {
protected:
    // Both ways of drawing in every comparison run under the blending and tint set here, so each
    // test starts from opaque, untinted drawing with no images left over.
    void SetUp() override {
        ReleaseAllImages();
        SetBlending(BLEND_OPAQUE, 0);
        SetTint(255, 255, 255);
    }
    void TearDown() override {
        ReleaseAllImages();
        for (const std::string& path : files_) std::remove(path.c_str());
    }

    // Loads a one-row sheet of tiles of the given kinds as 8 x 8 handles.
    std::vector<int> LoadSheet(const char* name, const std::vector<TileKind>& kinds, bool hasAlpha) {
        // One row of 8 x 8 tiles, each given its own sheet index as salt.
        const int width = static_cast<int>(kinds.size()) * 8;
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * 8 * 4);
        for (size_t i = 0; i < kinds.size(); ++i)
            FillTile(rgba, width, static_cast<int>(i), kinds[i], static_cast<int>(i));
        const std::string path = TestFilePath(name);
        files_.push_back(path);
        EXPECT_TRUE(WriteTestPng(path, width, 8, rgba.data(), hasAlpha));
        // Prefilled with -1, so any handle the load did not set shows as invalid.
        std::vector<int> handles(kinds.size(), -1);
        // count and across are both the number of kinds and down is 1, so handle i is the ith tile
        // from the left.
        EXPECT_EQ(LoadImageTiles(path.c_str(), static_cast<int>(kinds.size()), static_cast<int>(kinds.size()), 1, 8, 8,
                                 handles.data()),
                  0);
        return handles;
    }

    // A background that is not black, so skipped pixels show.
    static void PaintBackground() {
        // Bands eight rows high start every sixteenth row, with colours that shift down the screen
        // and cleared rows between them. Pixels that a picture skips therefore show against both.
        ClearRenderTarget(nullptr);
        for (int y = 0; y < BACK_SCREEN_HEIGHT; y += 16)
            PaintRect(0, y, BACK_SCREEN_WIDTH, y + 8, PackColor(40 + y / 2, 90, 200 - y / 2), 1);
    }

    // Draws the grid both ways and expects identical screens.
    static void ExpectSameAsBlits(int x, int y, int columns, int rows, int cellWidth, int cellHeight,
                                  const std::vector<int32_t>& cells) {
        // The reference draws each cell with its own BlitImage in row order, so larger pictures
        // overlap later cells the same way the grid must. The screen is copied before the same
        // background is repainted for the grid.
        PaintBackground();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                BlitImage(x + c * cellWidth, y + r * cellHeight, cells[static_cast<size_t>(r) * columns + c], 1);
        std::vector<uint16_t> expected(GetBackScreenPixels(),
                                       GetBackScreenPixels() + BACK_SCREEN_WIDTH * BACK_SCREEN_HEIGHT);
        PaintBackground();
        // The last argument is the row stride in cells; the rows here are packed, so the stride
        // equals columns.
        EXPECT_EQ(BlitImageGrid(x, y, columns, rows, cellWidth, cellHeight, cells.data(), columns), 0);
        const uint16_t* got = GetBackScreenPixels();
        int differing = 0;
        // Counting the differences, rather than stopping at the first, reports how far the two
        // drawings differ.
        for (size_t i = 0; i < expected.size(); ++i) differing += expected[i] != got[i];
        EXPECT_EQ(differing, 0) << "grid at (" << x << ", " << y << ") " << columns << " x " << rows;
    }

    std::vector<std::string> files_;
};

// QueryImageCover sorts a picture by its alpha. No pixel drawn gives NONE, every pixel opaque
// gives FULL, some pixels clear with the rest opaque gives PART, and any partial alpha gives
// BLEND. Handles that name no picture give NONE.
TEST_F(ImageGridTest, CoverOfEachKindOfTile) {
    const std::vector<int> alpha = LoadSheet("cover_alpha.png", {EMPTY, SOLID, HOLES, HALF, BLACK_DOT}, true);
    const std::vector<int> plain = LoadSheet("cover_plain.png", {EMPTY, SOLID, HOLES, HALF, BLACK_DOT}, false);
    struct Case {
        int image;
        int cover;
    } cases[] = {
        {alpha[EMPTY], IMAGE_COVER_NONE},
        {alpha[SOLID], IMAGE_COVER_FULL},
        {alpha[HOLES], IMAGE_COVER_PART},
        {alpha[HALF], IMAGE_COVER_BLEND},
        {alpha[BLACK_DOT], IMAGE_COVER_FULL},  // black with alpha 255 is drawn
        {plain[EMPTY], IMAGE_COVER_FULL},      // without alpha the colours stay and none is black
        {plain[BLACK_DOT], IMAGE_COVER_PART},  // without alpha exactly black is skipped
        {0, IMAGE_COVER_NONE},
        {-1, IMAGE_COVER_NONE},
        {alpha[SOLID] + 1000, IMAGE_COVER_NONE},
    };
    for (const Case& c : cases) EXPECT_EQ(QueryImageCover(c.image), c.cover) << "image " << c.image;
}

TEST_F(ImageGridTest, MatchesOneBlitPerCellAtEveryEdge) {
    const std::vector<int> tiles = LoadSheet("edges.png", {EMPTY, SOLID, HOLES, HALF, BLACK_DOT}, true);
    const std::vector<int> plainTiles = LoadSheet("edges_plain.png", {SOLID, BLACK_DOT, HOLES}, false);
    // 41 x 32 cells of 8 pixels make a 328 x 256 grid. The origins clip it on every side, as far
    // as a placement at -400 that lies wholly off the left.
    const int columns = 41;
    const int rows = 32;
    std::vector<int32_t> cells(static_cast<size_t>(columns) * rows);
    for (size_t i = 0; i < cells.size(); ++i) {
        // pick runs from 0 to 9: 0-4 choose alpha tiles, 5-7 plain tiles 0-2, 8 gives -1 and 9
        // gives 0. For i = 6, 6 * 7 + 6 / 5 = 43, so pick is 3, the HALF tile.
        const size_t pick = (i * 7 + i / 5) % 10;
        cells[i] = pick < tiles.size() ? tiles[pick] : (pick < 8 ? plainTiles[pick - 5] : (pick == 8 ? -1 : 0));
    }
    const int origins[][2] = {{0, 0}, {-3, -5},     {-7, 2},    {5, -1},   {-8, -8},
                              {3, 7}, {-300, -200}, {310, 230}, {-400, 0}, {0, 300}};
    for (const auto& o : origins) ExpectSameAsBlits(o[0], o[1], columns, rows, 8, 8, cells);
}

TEST_F(ImageGridTest, PicturesOfOtherSizesAndStaleHandlesDrawAsBlitsDo) {
    const std::vector<int> tiles = LoadSheet("sizes.png", {SOLID, HOLES, HALF}, true);
    // A 20 x 12 RGBA picture and a 5 x 3 cut of it supply cells larger and smaller than the 8 x 8
    // grid cells.
    std::vector<uint8_t> big(20 * 12 * 4);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 37 + 11);
    // Every alpha byte is overwritten after the colour fill: pixel i / 4 is clear when it is a
    // multiple of 5 and opaque otherwise.
    for (size_t i = 3; i < big.size(); i += 4) big[i] = (i / 4) % 5 == 0 ? 0 : 255;
    const std::string path = TestFilePath("big.png");
    files_.push_back(path);
    ASSERT_TRUE(WriteTestPng(path, 20, 12, big.data(), true));
    const int large = LoadImageFile(path.c_str());
    const int small = CutSubImage(1, 1, 5, 3, large);
    ASSERT_GT(small, 0);
    // Cells of 8 x 8 holding pictures larger and smaller than a cell: the
    // larger ones overlap their neighbours, in row order.
    const std::vector<int32_t> cells = {tiles[0], large,    tiles[1], small,    tiles[2], large,
                                        small,    tiles[1], large,    tiles[0], small,    tiles[2]};
    ExpectSameAsBlits(-4, 3, 6, 2, 8, 8, cells);
    ExpectSameAsBlits(300, 229, 6, 2, 8, 8, cells);
    // The same twelve cells are laid out 3 across and 4 down at steps of 12 x 5, so pictures are
    // placed by the cell size given, not by their own size.
    ExpectSameAsBlits(10, 10, 3, 4, 12, 5, cells);  // cells not of the pictures' size

    // After a release the old handles draw nothing, even though their
    // pixels were drawn before.
    ReleaseAllImages();
    ExpectSameAsBlits(0, 0, 6, 2, 8, 8, cells);
    // Besides matching the blits, the grid of stale handles must leave the background exactly as
    // it was painted.
    PaintBackground();
    std::vector<uint16_t> before(GetBackScreenPixels(), GetBackScreenPixels() + BACK_SCREEN_WIDTH * BACK_SCREEN_HEIGHT);
    BlitImageGrid(0, 0, 6, 2, 8, 8, cells.data(), 6);
    EXPECT_EQ(std::memcmp(before.data(), GetBackScreenPixels(), before.size() * sizeof(uint16_t)), 0);
}

TEST_F(ImageGridTest, SeededRandomGridsMatchOneBlitPerCell) {
    const std::vector<int> alpha = LoadSheet("random_alpha.png", {EMPTY, SOLID, HOLES, HALF, BLACK_DOT}, true);
    const std::vector<int> plain = LoadSheet("random_plain.png", {SOLID, HOLES, BLACK_DOT, EMPTY}, false);
    // A fixed seed makes every round repeat from run to run, so a failing grid can be reproduced.
    std::mt19937 rng(20261212);
    for (int round = 0; round < 40; ++round) {
        // Sizes run from 1 to 45 across and 1 to 35 down, and origins from -40 to 359 and from -30
        // to 269, so many grids are clipped.
        const int columns = 1 + static_cast<int>(rng() % 45);
        const int rows = 1 + static_cast<int>(rng() % 35);
        std::vector<int32_t> cells(static_cast<size_t>(columns) * rows);
        for (int32_t& cell : cells) {
            // pick 0-4 gives alpha tiles, 5-8 plain tiles, 9 handle 0 and 10 handle -1.
            const unsigned pick = rng() % 11;
            cell = pick < 5 ? alpha[pick] : (pick < 9 ? plain[pick - 5] : (pick == 9 ? 0 : -1));
        }
        const int x = static_cast<int>(rng() % 400) - 40;
        const int y = static_cast<int>(rng() % 300) - 30;
        ExpectSameAsBlits(x, y, columns, rows, 8, 8, cells);
    }
}

// Shading by an amount must give what BlitImage gives under BLEND_ALPHA with the same amount, for
// each amount tried from 0 to 255, on tiles with holes and with partial alpha.
TEST_F(ImageGridTest, ShadedGridMatchesAlphaBlendedBlitsForEveryAmount) {
    const std::vector<TileKind> kinds = {ONE_COLOUR, ONE_COLOUR_HOLES, SOLID, HOLES, HALF, EMPTY};
    const std::vector<int> alpha = LoadSheet("shade_alpha.png", kinds, true);
    const std::vector<int> plain = LoadSheet("shade_plain.png", {ONE_COLOUR, BLACK_DOT}, false);
    std::mt19937 rng(1212);
    const int columns = 41;
    const int rows = 32;
    std::vector<int32_t> cells(static_cast<size_t>(columns) * rows);
    for (int32_t& cell : cells) {
        const unsigned pick = rng() % 10;
        // pick 0-5 gives the alpha tiles in kinds order, 6-7 the plain ONE_COLOUR and BLACK_DOT
        // tiles, and 8-9 handle -1.
        cell = pick < 6 ? alpha[pick] : (pick < 8 ? plain[pick - 6] : -1);
    }
    const int origins[][2] = {{0, 0}, {-5, -3}, {4, 6}, {-7, 1}};
    for (int amount : {0, 1, 100, 180, 254, 255}) {
        for (const auto& o : origins) {
            PaintBackground();
            SetBlending(BLEND_ALPHA, amount);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c)
                    BlitImage(o[0] + c * 8, o[1] + r * 8, cells[static_cast<size_t>(r) * columns + c], 1);
            SetBlending(BLEND_OPAQUE, 0);
            std::vector<uint16_t> expected(GetBackScreenPixels(),
                                           GetBackScreenPixels() + BACK_SCREEN_WIDTH * BACK_SCREEN_HEIGHT);
            PaintBackground();
            SetBlending(BLEND_ADD, 50);  // whatever was set before, the grid leaves plain drawing
            EXPECT_EQ(ShadeImageGrid(o[0], o[1], columns, rows, 8, 8, cells.data(), columns, amount), 0);
            int differing = 0;
            for (size_t i = 0; i < expected.size(); ++i) differing += expected[i] != GetBackScreenPixels()[i];
            EXPECT_EQ(differing, 0) << "amount " << amount << " at (" << o[0] << ", " << o[1] << ")";
            // Plain drawing again: a solid picture now replaces the pixel.
            PaintBackground();
            BlitImage(0, 0, alpha[0], 1);
            uint8_t rgba[4] = {6, 7, 250, 255};
            // alpha[0] is ONE_COLOUR and opaque everywhere, so pixel (3, 3) is exactly (6, 7, 250)
            // only if the shade call left plain drawing behind. Neither its own amount nor the
            // BLEND_ADD set before it may remain.
            EXPECT_EQ(ScreenAt(3, 3), To565(rgba[0], rgba[1], rgba[2]));
        }
    }
}

// On a cleared screen, a rectangle copied from the kept strip is what the
// grid of those cells draws, at every offset and edge.
TEST_F(ImageGridTest, StripCopyMatchesTheGridOnAClearedScreen) {
    const std::vector<int> alpha = LoadSheet("strip_alpha.png", {EMPTY, SOLID, HOLES, BLACK_DOT, ONE_COLOUR}, true);
    const std::vector<int> plain = LoadSheet("strip_plain.png", {SOLID, BLACK_DOT}, false);
    std::mt19937 rng(77);
    std::vector<int32_t> strip(static_cast<size_t>(GRID_STRIP_COLUMNS) * GRID_STRIP_ROWS);
    for (int32_t& cell : strip) {
        const unsigned pick = rng() % 9;
        // pick 0-4 gives alpha tiles, 5-6 plain tiles, 7 handle 0 and 8 handle -1.
        cell = pick < 5 ? alpha[pick] : (pick < 7 ? plain[pick - 5] : (pick == 7 ? 0 : -1));
    }
    // The strip is built once from GRID_STRIP_COLUMNS x GRID_STRIP_ROWS cells. Each case takes 41
    // x 32 of them starting at firstColumn, so the case at 87 needs at least 128 columns and 32
    // rows.
    ASSERT_EQ(BuildGridStrip(GRID_STRIP_COLUMNS, GRID_STRIP_ROWS, strip.data(), GRID_STRIP_COLUMNS), 0);
    struct Case {
        int firstColumn;
        int x;
        int y;
    } cases[] = {{0, 0, 0}, {10, -3, -5}, {87, -7, 6}, {40, 5, -1}, {3, 300, 200}, {0, -330, 0}};
    for (const Case& c : cases) {
        // view copies the 41 x 32 cells that the copied rectangle covers, so the grid call draws
        // what the strip holds for those columns.
        std::vector<int32_t> view(41 * 32);
        for (int r = 0; r < 32; ++r)
            for (int k = 0; k < 41; ++k)
                view[static_cast<size_t>(r) * 41 + k] =
                    strip[static_cast<size_t>(r) * GRID_STRIP_COLUMNS + c.firstColumn + k];
        ClearRenderTarget(nullptr);
        BlitImageGrid(c.x, c.y, 41, 32, 8, 8, view.data(), 41);
        std::vector<uint16_t> expected(GetBackScreenPixels(),
                                       GetBackScreenPixels() + BACK_SCREEN_WIDTH * BACK_SCREEN_HEIGHT);
        ClearRenderTarget(nullptr);
        // The copy is given in pixels: the source x is firstColumn * 8 and the size is 328 x 256.
        // It must give the same screen as the grid drawn on a cleared screen, clipped the same
        // way.
        EXPECT_EQ(CopyGridStrip(c.firstColumn * 8, 0, c.x, c.y, 41 * 8, 32 * 8), 0);
        EXPECT_EQ(std::memcmp(expected.data(), GetBackScreenPixels(), expected.size() * sizeof(uint16_t)), 0)
            << "columns from " << c.firstColumn << " at (" << c.x << ", " << c.y << ")";
    }
    // A rectangle reaching past the strip is refused and copies nothing.
    EXPECT_EQ(CopyGridStrip(100 * 8, 0, 0, 0, 41 * 8, 8), -1);
    EXPECT_EQ(CopyGridStrip(0, 1, 0, 0, 8, 32 * 8), -1);
    // After a release the strip is gone with its pictures.
    ReleaseAllImages();
    EXPECT_EQ(CopyGridStrip(0, 0, 0, 0, 8, 8), -1);
}

TEST_F(ImageGridTest, StripRefusesHalfTransparentTilesAndTooLargeGrids) {
    const std::vector<int> tiles = LoadSheet("strip_half.png", {SOLID, HALF}, true);
    const int32_t cells[2] = {tiles[0], tiles[1]};
    // The HALF tile, with alpha 100, makes the whole build fail. A failed build leaves no strip,
    // so the copy after it fails too.
    EXPECT_EQ(BuildGridStrip(2, 1, cells, 2), -1);
    EXPECT_EQ(CopyGridStrip(0, 0, 0, 0, 8, 8), -1);  // nothing kept
    // With one column only the SOLID cell is read, even though the stride is 2, so the build
    // succeeds.
    EXPECT_EQ(BuildGridStrip(1, 1, cells, 2), 0);
    EXPECT_EQ(CopyGridStrip(0, 0, 0, 0, 8, 8), 0);
    std::vector<int32_t> wide(static_cast<size_t>(GRID_STRIP_COLUMNS + 1), tiles[0]);
    // One cell more than the strip's width or height is refused, and so is a null cell array.
    EXPECT_EQ(BuildGridStrip(GRID_STRIP_COLUMNS + 1, 1, wide.data(), GRID_STRIP_COLUMNS + 1), -1);
    EXPECT_EQ(BuildGridStrip(1, GRID_STRIP_ROWS + 1, wide.data(), 1), -1);
    EXPECT_EQ(BuildGridStrip(1, 1, nullptr, 1), -1);
}

TEST_F(ImageGridTest, RefusesAMissingOrEmptyGrid) {
    const int32_t cell = -1;
    EXPECT_EQ(BlitImageGrid(0, 0, 1, 1, 8, 8, nullptr, 1), -1);
    EXPECT_EQ(BlitImageGrid(0, 0, 0, 1, 8, 8, &cell, 1), -1);
    EXPECT_EQ(BlitImageGrid(0, 0, 1, 0, 8, 8, &cell, 1), -1);
    EXPECT_EQ(ShadeImageGrid(0, 0, 1, 1, 8, 8, nullptr, 1, 100), -1);
    EXPECT_EQ(ShadeImageGrid(0, 0, 0, 1, 8, 8, &cell, 1, 100), -1);
}

}  // namespace
