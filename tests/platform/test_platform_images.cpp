// Pictures and image handles: loading, tile sheets, cuts sharing their
// source's pixels, stale handles after ReleaseAllImages, damaged files, and
// the decoded-picture cache beneath the handles.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "platform.h"
#include "platform_internal.h"
#include "platform_test_png.h"

namespace {

// Each test starts with no images, opaque untinted drawing and a cleared screen, so pixel checks
// can expect 0 wherever nothing was drawn.
class ImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReleaseAllImages();
        SetBlending(BLEND_OPAQUE, 0);
        SetTint(255, 255, 255);
        ClearRenderTarget(nullptr);
    }
    void TearDown() override {
        ReleaseAllImages();
        for (const std::string& path : files_) std::remove(path.c_str());
    }

    // The file is recorded for removal in TearDown; names may repeat, as damaged.png does.
    std::string Path(const char* name) {
        files_.push_back(TestFilePath(name));
        return files_.back();
    }

    // A sheet whose pixel (x, y) has the colour SheetColor(x, y).
    std::string WriteSheet(const char* name, int width, int height) {
        // The sheet is written without alpha, and in such files exact black is skipped.
        // SheetColor's blue of 128 keeps every pixel non-black, so each one draws; for example
        // SheetColor(3, 2) is (32, 12, 128).
        std::vector<uint8_t> rgba;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgb c = SheetColor(x, y);
                rgba.insert(rgba.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255});
            }
        const std::string path = Path(name);
        EXPECT_TRUE(WriteTestPng(path, width, height, rgba.data(), false));
        return path;
    }
    static Rgb SheetColor(int x, int y) { return Rgb{8 + x * 8, 4 + y * 4, 128}; }

    std::vector<std::string> files_;
};

// Draws image at the origin on a cleared screen and checks it shows the
// sheet rectangle (sx, sy, w, h).
void ExpectShowsSheetArea(int image, int sx, int sy, int w, int h, Rgb (*color)(int, int)) {
    // The checks just past the right and bottom edges require those pixels to stay 0, so the image
    // is no wider or taller than w x h. An ASSERT failure returns from this helper only.
    ClearRenderTarget(nullptr);
    ASSERT_EQ(BlitImage(0, 0, image, 1), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(ScreenAt(x, y), To565(color(sx + x, sy + y))) << "image " << image << " at " << x << ", " << y;
    EXPECT_EQ(ScreenAt(w, 0), 0);
    EXPECT_EQ(ScreenAt(0, h), 0);
}

// Handles are positive and distinct, and after ReleaseAllImages the next handle is still larger,
// so old numbers are not reused.
TEST_F(ImagesTest, LoadImageFileGivesPositiveNeverRepeatingHandles) {
    const std::string path = WriteSheet("whole.png", 5, 3);
    const int a = LoadImageFile(path.c_str());
    const int b = LoadImageFile(path.c_str());
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    int w = 0;
    int h = 0;
    EXPECT_EQ(GetImageSize(a, &w, &h), 0);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    ExpectShowsSheetArea(a, 0, 0, 5, 3, SheetColor);
    ReleaseAllImages();
    const int c = LoadImageFile(path.c_str());
    EXPECT_GT(c, b);
}

// Whole pictures, cuts and tiles all go stale together, and every call on them returns -1.
TEST_F(ImagesTest, StaleHandlesAfterReleaseAllImagesDoNothing) {
    const std::string path = WriteSheet("stale.png", 8, 8);
    const int whole = LoadImageFile(path.c_str());
    const int cut = CutSubImage(2, 2, 3, 3, whole);
    int tiles[4];
    ASSERT_EQ(LoadImageTiles(path.c_str(), 4, 2, 2, 4, 4, tiles), 0);
    ReleaseAllImages();
    const int stale[] = {whole, cut, tiles[0], tiles[3]};
    for (int h : stale) {
        EXPECT_EQ(BlitImage(0, 0, h, 1), -1);
        EXPECT_EQ(BlitImageMirrored(0, 0, h, 0), -1);
        int w = 7;
        // A failed size query writes 0 to the width it was given, and the height pointer may be
        // null.
        EXPECT_EQ(GetImageSize(h, &w, nullptr), -1);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(CutSubImage(0, 0, 1, 1, h), -1);
    }
    // New loads do not bring old handles back to life.
    const int fresh = LoadImageFile(path.c_str());
    for (int h : stale) EXPECT_NE(fresh, h);
    for (int h : stale) EXPECT_EQ(BlitImage(0, 0, h, 1), -1);
    // SetUp cleared the screen, so every pixel still being 0 shows that no stale handle drew
    // anything, before or after the fresh load.
    for (int i = 0; i < BACK_SCREEN_WIDTH * BACK_SCREEN_HEIGHT; ++i) ASSERT_EQ(GetBackScreenPixels()[i], 0);
}

// 4 x 2 tiles of 2 x 2 need only 8 x 4 pixels, so the sheet's extra column and row are ignored.
TEST_F(ImagesTest, TilesAreCutRowByRowFromTheTopLeft) {
    const std::string path = WriteSheet("tiles.png", 9, 5);  // a bit larger than 4 x 2 tiles of 2 x 2
    int handles[10];
    ASSERT_EQ(LoadImageTiles(path.c_str(), 10, 4, 2, 2, 2, handles), 0);
    for (int i = 0; i < 8; ++i) {
        ASSERT_GT(handles[i], 0) << i;
        int w = 0;
        int h = 0;
        GetImageSize(handles[i], &w, &h);
        EXPECT_EQ(w, 2);
        EXPECT_EQ(h, 2);
        // Tile i comes from column (i % 4) * 2 and row (i / 4) * 2; tile 5, for example, is the
        // area at (2, 2).
        ExpectShowsSheetArea(handles[i], (i % 4) * 2, (i / 4) * 2, 2, 2, SheetColor);
        for (int j = 0; j < i; ++j) EXPECT_NE(handles[i], handles[j]);
    }
    EXPECT_EQ(handles[8], -1);  // more handles than the grid holds
    EXPECT_EQ(handles[9], -1);
}

// Only the first two of the 16 tiles are cut, because the count limits how many handles are
// written.
TEST_F(ImagesTest, FewerHandlesThanTilesCutOnlyThoseAsked) {
    const std::string path = WriteSheet("few.png", 8, 8);
    int handles[3] = {0, 0, 0};
    ASSERT_EQ(LoadImageTiles(path.c_str(), 2, 4, 4, 2, 2, handles), 0);
    EXPECT_GT(handles[0], 0);
    EXPECT_GT(handles[1], 0);
    EXPECT_EQ(handles[2], 0);  // untouched past count
    // The second handle is the tile to the right of the first, at (2, 0).
    ExpectShowsSheetArea(handles[1], 2, 0, 2, 2, SheetColor);
}

struct BadSheetCase {
    const char* name;
    int across, down, tileWidth, tileHeight;
    bool missingFile;
};

// The sheet is 9 x 5. In "overflowing grid" the width needed, INT_MAX * INT_MAX, overflows an int
// and must still be refused.
const BadSheetCase BAD_SHEET_CASES[] = {
    {"too narrow", 5, 2, 2, 2, false},  // needs 10 pixels across, has 9
    {"too short", 4, 3, 2, 2, false},   // needs 6 pixels down, has 5
    {"tile too big", 1, 1, 10, 1, false},  {"missing file", 1, 1, 1, 1, true},
    {"zero across", 0, 2, 2, 2, false},    {"zero tile height", 2, 2, 2, 0, false},
    {"negative down", 2, -1, 2, 2, false}, {"overflowing grid", INT_MAX, 2, INT_MAX, 2, false},
};

TEST_F(ImagesTest, TooSmallOrMissingSheetMakesEveryHandleInvalid) {
    const std::string path = WriteSheet("small.png", 9, 5);
    for (const BadSheetCase& c : BAD_SHEET_CASES) {
        // Every handle starts at 7 and all six must become -1 on failure, so none of them can be
        // used afterwards.
        int handles[6] = {7, 7, 7, 7, 7, 7};
        const std::string file = c.missingFile ? TestFilePath("no_such_sheet.png") : path;
        EXPECT_EQ(LoadImageTiles(file.c_str(), 6, c.across, c.down, c.tileWidth, c.tileHeight, handles), -1) << c.name;
        for (int h : handles) EXPECT_EQ(h, -1) << c.name;
        for (int h : handles) EXPECT_EQ(BlitImage(0, 0, h, 1), -1) << c.name;
    }
}

TEST_F(ImagesTest, CutSubImageSharesTheSourcePixels) {
    const std::string path = WriteSheet("cut.png", 10, 8);
    const int whole = LoadImageFile(path.c_str());
    const int cut = CutSubImage(3, 2, 4, 5, whole);
    ASSERT_GT(cut, 0);
    ExpectShowsSheetArea(cut, 3, 2, 4, 5, SheetColor);
    // A cut of a cut is placed within the first cut.
    const int inner = CutSubImage(1, 1, 2, 2, cut);
    ASSERT_GT(inner, 0);
    ExpectShowsSheetArea(inner, 4, 3, 2, 2, SheetColor);
    // Mirrored cut flips only its own rectangle.
    ClearRenderTarget(nullptr);
    BlitImageMirrored(0, 0, cut, 1);
    // The cut covers sheet x 3 to 6, so when mirrored, screen x 0 shows sheet x 6 and screen x 3
    // shows sheet x 3. Rows are not flipped: screen y 4 shows sheet y 6.
    EXPECT_EQ(ScreenAt(0, 0), To565(SheetColor(6, 2)));
    EXPECT_EQ(ScreenAt(3, 4), To565(SheetColor(3, 6)));
    // Whole-picture cut and the last pixel.
    EXPECT_GT(CutSubImage(0, 0, 10, 8, whole), 0);
    const int last = CutSubImage(9, 7, 1, 1, whole);
    ExpectShowsSheetArea(last, 9, 7, 1, 1, SheetColor);
}

struct BadCutCase {
    const char* name;
    int x, y, w, h;
};

// Each case leaves the 10 x 8 source: 8 + 3 passes width 10, 6 + 3 passes height 8, and the
// INT_MAX cases give sums that overflow an int.
const BadCutCase BAD_CUT_CASES[] = {
    {"past the right", 8, 0, 3, 1},   {"past the bottom", 0, 6, 1, 3},
    {"negative x", -1, 0, 2, 2},      {"negative y", 0, -1, 2, 2},
    {"zero width", 0, 0, 0, 2},       {"zero height", 0, 0, 2, 0},
    {"huge", 1, 1, INT_MAX, INT_MAX}, {"far origin", INT_MAX, INT_MAX, 1, 1},
};

TEST_F(ImagesTest, CutsOutsideTheSourceAreRefused) {
    const std::string path = WriteSheet("badcut.png", 10, 8);
    const int whole = LoadImageFile(path.c_str());
    for (const BadCutCase& c : BAD_CUT_CASES) EXPECT_EQ(CutSubImage(c.x, c.y, c.w, c.h, whole), -1) << c.name;
    const int cut = CutSubImage(2, 2, 3, 3, whole);
    // Sheet x 3 to 5 lies inside the picture, but the cut at (2, 2) is only 3 wide, so x 1 plus
    // width 3 runs one past it.
    EXPECT_EQ(CutSubImage(1, 1, 3, 1, cut), -1);  // inside the picture, outside the cut
    EXPECT_EQ(CutSubImage(0, 0, 1, 1, 0), -1);
    EXPECT_EQ(CutSubImage(0, 0, 1, 1, -1), -1);
}

// Writes raw bytes to a file.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // An empty vector skips the write and leaves a zero-length file for the "empty" case; the
    // ASSERT returns from this helper only.
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    // An empty result when the file cannot be opened; the caller then fails on the size check.
    if (f == nullptr) return bytes;
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    return bytes;
}

TEST_F(ImagesTest, DamagedFilesFailQuietly) {
    const std::string good = WriteSheet("good.png", 40, 30);
    const std::vector<uint8_t> bytes = ReadBytes(good);
    ASSERT_GT(bytes.size(), 60u);

    struct Damage {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Damage> damages;
    damages.push_back({"empty", {}});
    // The cuts at 8 bytes, 20 bytes and half the file, a file of 200 equal bytes, and a copy with
    // every third byte from byte 40 flipped by XOR must each make both loads fail.
    damages.push_back({"signature only", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8)});
    damages.push_back({"cut in the header", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 20)});
    damages.push_back({"cut in the data", std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2)});
    damages.push_back({"not a png", std::vector<uint8_t>(200, 0x5A)});
    std::vector<uint8_t> scrambled = bytes;
    for (size_t i = 40; i < scrambled.size(); i += 3) scrambled[i] ^= 0xA5;
    damages.push_back({"scrambled data", scrambled});

    for (const Damage& d : damages) {
        const std::string path = Path("damaged.png");
        WriteBytes(path, d.bytes);
        EXPECT_EQ(LoadImageFile(path.c_str()), -1) << d.name;
        int handles[2] = {5, 5};
        EXPECT_EQ(LoadImageTiles(path.c_str(), 2, 2, 1, 4, 4, handles), -1) << d.name;
        // A failed tile load must set every requested handle to -1, overwriting the 5s.
        EXPECT_EQ(handles[0], -1) << d.name;
        EXPECT_EQ(handles[1], -1) << d.name;
    }
    EXPECT_EQ(LoadImageFile(TestFilePath("missing.png").c_str()), -1);
    EXPECT_EQ(LoadImageFile(nullptr), -1);
    // The kit still loads good files afterwards.
    EXPECT_GT(LoadImageFile(good.c_str()), 0);
}

TEST_F(ImagesTest, OversizedPicturesAreRefused) {
    for (const bool tall : {false, true}) {
        // One buffer of (MAX_IMAGE_SIDE + 1) * 4 bytes serves as either one row or one column of
        // RGBA.
        std::vector<uint8_t> over((MAX_IMAGE_SIDE + 1) * 4, 200);
        const std::string path = Path(tall ? "tall.png" : "wide.png");
        ASSERT_TRUE(
            WriteTestPng(path, tall ? 1 : MAX_IMAGE_SIDE + 1, tall ? MAX_IMAGE_SIDE + 1 : 1, over.data(), false));
        // A side of MAX_IMAGE_SIDE + 1 is refused and a side of exactly MAX_IMAGE_SIDE loads, in
        // both directions.
        EXPECT_EQ(LoadImageFile(path.c_str()), -1);
        std::vector<uint8_t> edge(MAX_IMAGE_SIDE * 4, 200);
        const std::string ok = Path(tall ? "tall_edge.png" : "edge.png");
        ASSERT_TRUE(WriteTestPng(ok, tall ? 1 : MAX_IMAGE_SIDE, tall ? MAX_IMAGE_SIDE : 1, edge.data(), false));
        EXPECT_GT(LoadImageFile(ok.c_str()), 0);
    }
}

TEST_F(ImagesTest, AlphaFlagFollowsTheFile) {
    // An RGB file: black is transparent. An RGBA file: black with full alpha is drawn.
    const std::string rgb = Path("rgb.png");
    const std::string rgba = Path("rgba.png");
    const uint8_t pixels[] = {0, 0, 0, 255, 200, 200, 200, 255};
    ASSERT_TRUE(WriteTestPng(rgb, 2, 1, pixels, false));
    ASSERT_TRUE(WriteTestPng(rgba, 2, 1, pixels, true));
    // The near-white background shows whether the black pixel was skipped, so that row 0 keeps the
    // background, or drawn, so that row 1 turns 0.
    PaintRect(0, 0, 320, 240, PackColor(248, 248, 248), 1);
    BlitImage(0, 0, LoadImageFile(rgb.c_str()), 1);
    BlitImage(0, 1, LoadImageFile(rgba.c_str()), 1);
    EXPECT_EQ(ScreenAt(0, 0), To565(248, 248, 248));
    EXPECT_EQ(ScreenAt(0, 1), 0);
    EXPECT_EQ(ScreenAt(1, 0), To565(200, 200, 200));
}

// A file decoded once is not decoded again: later loads, before or after a
// release, give new handles onto the same kept pixels.
TEST_F(ImagesTest, LoadingAFileAgainReusesItsDecodedPixels) {
    const std::string path = WriteSheet("kept.png", 24, 16);
    const int first = LoadImageFile(path.c_str());
    ASSERT_GT(first, 0);
    // The decoded size is recorded after the first load. A second load and a tile load of the same
    // file must not raise it, and every handle must point at one picture.
    const size_t decoded = GetPictureMemoryBytes();
    const int second = LoadImageFile(path.c_str());
    int tiles[4];
    ASSERT_EQ(LoadImageTiles(path.c_str(), 4, 2, 2, 12, 8, tiles), 0);
    EXPECT_EQ(GetPictureMemoryBytes(), decoded);
    EXPECT_EQ(FindImage(first)->picture, FindImage(second)->picture);
    EXPECT_EQ(FindImage(first)->picture, FindImage(tiles[3])->picture);

    // The decoded picture outlives ReleaseAllImages. The handles go stale, but a new load adds no
    // memory, and its handle is still larger than every old one.
    ReleaseAllImages();
    EXPECT_EQ(BlitImage(0, 0, first, 1), -1);
    const int third = LoadImageFile(path.c_str());
    EXPECT_GT(third, tiles[3]);
    EXPECT_EQ(GetPictureMemoryBytes(), decoded);
    ExpectShowsSheetArea(third, 0, 0, 24, 16, SheetColor);
}

// The cache is keyed by the file's bytes as well as its path: a file written
// again shows its new pixels, while handles made before keep the old ones.
TEST_F(ImagesTest, AFileWrittenAgainShowsItsNewPixels) {
    const std::string path = Path("changing.png");
    // Two 6 x 4 RGBA pictures, both opaque: one with red at 200, the other with blue at 160.
    std::vector<uint8_t> red(6 * 4 * 4);
    std::vector<uint8_t> blue(6 * 4 * 4);
    for (size_t i = 0; i < red.size(); i += 4) {
        red[i] = 200;
        red[i + 3] = 255;
        blue[i + 2] = 160;
        blue[i + 3] = 255;
    }
    ASSERT_TRUE(WriteTestPng(path, 6, 4, red.data(), true));
    const int before = LoadImageFile(path.c_str());
    ASSERT_TRUE(WriteTestPng(path, 6, 4, blue.data(), true));
    const int after = LoadImageFile(path.c_str());
    ASSERT_GT(before, 0);
    ASSERT_GT(after, 0);
    // The handle made before the rewrite still draws red, and the one made after draws blue.
    BlitImage(0, 0, before, 1);
    BlitImage(10, 0, after, 1);
    EXPECT_EQ(ScreenAt(5, 3), To565(200, 0, 0));
    EXPECT_EQ(ScreenAt(15, 3), To565(0, 0, 160));

    ReleaseAllImages();
    // After a release the file is rewritten red, matching the first load, so the load must show
    // red and not the blue kept from the second load.
    ASSERT_TRUE(WriteTestPng(path, 6, 4, red.data(), true));
    ClearRenderTarget(nullptr);
    BlitImage(0, 0, LoadImageFile(path.c_str()), 1);
    EXPECT_EQ(ScreenAt(2, 2), To565(200, 0, 0));
}

}  // namespace
