// The fast blit paths (run copies, reversed copies, per-mode pixel loops)
// against the plain per-pixel blitter: every blend mode and tint, mirrored
// and not, with transparency on and off, clipped at each edge, half-
// transparent pixels, pictures overhanging the screen, tiles and cuts of a
// busy sheet, and a seeded random set. The screens must match pixel for pixel.
// Blended rectangles are checked against the rules written out in the test.
// Also: the stored form of a picture gives back the decoded RGBA exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform.h"
#include "platform_internal.h"
#include "platform_test_png.h"

namespace {

// Checks that the fast blitters BlitImage and BlitImageMirrored write the same back screen and
// return value as BlitImageExact, and that PaintRect follows blend rules written out here. The
// fixture writes PNG files of generated pixels, loads them as whole images, tiles, cuts and a
// picture larger than the screen, and removes the files in TearDown. Each comparison fills the
// screen with the same seeded noise before each of the two draws, so any difference comes from the
// draw alone. The last test reads pixels back through ReadImagePixel and compares them with the
// RGBA written to the file.
constexpr int SCREEN_PIXELS = BACK_SCREEN_WIDTH * BACK_SCREEN_HEIGHT;

// A blend mode, its amount and the tint, set together before each draw.
struct Look {
    int mode;
    int amount;
    Rgb tint;
};

// A named screen position for a picture's top-left corner.
struct Placement {
    const char* name;
    int x;
    int y;
};

// An RGBA picture of random pixels of every kind the stored form tells apart,
// the kind kept for runs of 1..longestRun pixels.
std::vector<uint8_t> MixedPixels(int width, int height, uint32_t seed, int longestRun = 3) {
    std::mt19937 random(seed);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    unsigned kind = 0;
    // runLeft counts the pixels still to take the current kind. When it runs out, a new kind and a
    // new count of 0..longestRun-1 are drawn, so each run is 1..longestRun pixels long.
    int runLeft = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        uint8_t* p = &rgba[i];
        // Every pixel gets a random colour first, which the kind may then overwrite.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(random());
        if (runLeft-- <= 0) {
            // Kinds 4 to 7 fall to the default, so about half of all runs are plain solid colour.
            kind = random() % 8;
            runLeft = static_cast<int>(random() % longestRun);
        }
        switch (kind) {
            case 0:  // transparent black: a gap
                p[0] = p[1] = p[2] = 0;
                p[3] = 0;
                break;
            case 1:  // transparent but coloured: drawn only with transparency off
                p[3] = 0;
                break;
            case 2:  // half-transparent
                p[3] = static_cast<uint8_t>(1 + random() % 254);
                break;
            case 3:  // solid black, and nearly black (5-6-5 zero, low bits set)
                // Red below 8 and green below 4 both become 0 in 5-6-5, so only the low bits tell
                // these pixels apart from pure black.
                p[0] = static_cast<uint8_t>(random() % 2 == 0 ? 0 : random() % 8);
                p[1] = static_cast<uint8_t>(random() % 4);
                p[2] = 0;
                p[3] = 255;
                break;
            default:
                p[3] = 255;
                break;
        }
    }
    return rgba;
}

// Rows of solid runs with holes every few pixels, so rows have many spans.
std::vector<uint8_t> BusySheetPixels(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // Holes fall on every fifth pixel of a row and move by two columns each row; the other
            // pixels where x + y is a multiple of 11 get alpha 140.
            const bool hole = (x + 2 * y) % 5 == 0;
            p[0] = static_cast<uint8_t>(x * 5 + 3);
            p[1] = static_cast<uint8_t>(y * 7 + 1);
            p[2] = static_cast<uint8_t>(x ^ y);
            p[3] = hole ? 0 : ((x + y) % 11 == 0 ? 140 : 255);
            // Holes are zeroed in colour as well, so they are transparent black.
            if (hole) p[0] = p[1] = p[2] = 0;
        }
    return rgba;
}

class BlitPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Releasing all images and resetting blending and tint make every test start from the same
        // images and the same look.
        ReleaseAllImages();
        SetBlending(BLEND_OPAQUE, 0);
        SetTint(255, 255, 255);
        std::vector<uint8_t> mixed = MixedPixels(29, 23, 7);
        // The same pixels are loaded with and without alpha; without alpha, every pixel reads back
        // opaque.
        sprite_ = Load("sprite.png", 29, 23, mixed, true);
        plain_ = Load("plain.png", 29, 23, mixed, false);
        std::vector<uint8_t> busy = BusySheetPixels(100, 40);
        const std::string sheet = Write("sheet.png", 100, 40, busy, true);
        // Loads twelve tiles of the busy sheet into tiles_, returning 0 on success.
        ASSERT_EQ(LoadImageTiles(sheet.c_str(), 12, 6, 2, 16, 16, tiles_), 0);
        const int wholeSheet = LoadImageFile(sheet.c_str());
        // A 41x30 cut starting at (37, 5) of the whole sheet; CutSubImage takes x, y, width and
        // height.
        cut_ = CutSubImage(37, 5, 41, 30, wholeSheet);
        ASSERT_GT(cut_, 0);
        std::vector<uint8_t> opaque = MixedPixels(45, 33, 9);
        // Every pixel is made opaque and pure black is nudged to red 1; with that, the loader
        // marks the picture solid, as asserted below.
        for (size_t i = 0; i < opaque.size(); i += 4) {
            opaque[i + 3] = 255;
            if (opaque[i] == 0 && opaque[i + 1] == 0 && opaque[i + 2] == 0) opaque[i] = 1;  // nearly black
        }
        solid_ = Load("solid.png", 45, 33, opaque, false);
        // A cut of the solid picture, so the solid case is also drawn through a sub-image.
        solidCut_ = CutSubImage(6, 4, 30, 25, solid_);
        ASSERT_GT(solidCut_, 0);
        ASSERT_EQ(FindImage(solid_)->picture->solid, 1);
        // Three 8x8 tiles: all clear, clear but coloured (alpha 0), and clear
        // but for one half-transparent pixel.
        std::vector<uint8_t> sparse(24 * 8 * 4, 0);
        // Tile 1 (columns 8..15) gets colour but keeps alpha 0.
        for (int y = 0; y < 8; ++y)
            for (int x = 8; x < 16; ++x) {
                uint8_t* p = &sparse[(static_cast<size_t>(y) * 24 + x) * 4];
                p[0] = static_cast<uint8_t>(40 + x * 9);
                p[1] = static_cast<uint8_t>(200 - y * 11);
                p[2] = 77;
            }
        // Pixel (21, 6) of the sheet is (5, 6) in tile 2, with alpha 99.
        uint8_t* lone = &sparse[(6 * 24 + 21) * 4];
        lone[0] = 250;
        lone[1] = 120;
        lone[2] = 9;
        lone[3] = 99;
        const std::string sparseSheet = Write("sparse.png", 24, 8, sparse, true);
        ASSERT_EQ(LoadImageTiles(sparseSheet.c_str(), 3, 3, 1, 8, 8, sparseTiles_), 0);
        // Tiles 0 and 1 are both blank despite tile 1's colour; tile 2 is not, because of its
        // single half-transparent pixel.
        EXPECT_EQ(FindImage(sparseTiles_[0])->blank, 1);
        EXPECT_EQ(FindImage(sparseTiles_[1])->blank, 1);
        EXPECT_EQ(FindImage(sparseTiles_[2])->blank, 0);
        // Runs of up to 40 pixels on a 400x270 picture, the one the image list names as bigger
        // than the screen.
        std::vector<uint8_t> big = MixedPixels(400, 270, 11, 40);
        big_ = Load("big.png", 400, 270, big, true);
    }
    void TearDown() override {
        SetBlending(BLEND_OPAQUE, 0);
        SetTint(255, 255, 255);
        ReleaseAllImages();
        // Removes every PNG the test wrote.
        for (const std::string& path : files_) std::remove(path.c_str());
    }

    // The path is recorded before writing, so TearDown removes the file even when the write fails.
    std::string Write(const char* name, int width, int height, const std::vector<uint8_t>& rgba, bool alpha) {
        files_.push_back(TestFilePath(name));
        EXPECT_TRUE(WriteTestPng(files_.back(), width, height, rgba.data(), alpha));
        return files_.back();
    }
    // Writes the PNG and loads it as a whole image; a handle of 0 or below fails the test but is
    // still returned.
    int Load(const char* name, int width, int height, const std::vector<uint8_t>& rgba, bool alpha) {
        const int image = LoadImageFile(Write(name, width, height, rgba, alpha).c_str());
        EXPECT_GT(image, 0) << name;
        return image;
    }

    // Every image of the fixture with a name for messages.
    std::vector<std::pair<const char*, int>> Images() const {
        return {{"alpha sprite", sprite_},
                {"sprite without alpha", plain_},
                {"tile", tiles_[7]},
                {"cut of a busy sheet", cut_},
                {"picture bigger than the screen", big_},
                {"picture without a transparent pixel", solid_},
                {"cut of it", solidCut_},
                {"clear tile", sparseTiles_[0]},
                {"clear but coloured tile", sparseTiles_[1]},
                {"tile with one half-transparent pixel", sparseTiles_[2]}};
    }

    // A busy, seeded background so every blend reads varied destinations.
    static void FillBackground(uint32_t seed) {
        uint16_t* screen = GetBackScreenBuffer();
        // The seed is spread by a multiplicative hash, then each pixel takes the top 16 bits of a
        // linear congruential step, so a seed always gives the same screen.
        uint32_t v = seed * 2654435761u + 1;
        for (int i = 0; i < SCREEN_PIXELS; ++i) {
            v = v * 1664525u + 1013904223u;
            screen[i] = static_cast<uint16_t>(v >> 16);
        }
    }

    // Draws once through the fast paths and once through the reference on the
    // same background and expects identical screens.
    static void ExpectSameAsReference(int image, int x, int y, int transparent, int mirrored, const Look& look,
                                      const std::string& what) {
        SetBlending(look.mode, look.amount);
        SetTint(look.tint.r, look.tint.g, look.tint.b);
        // The background seed comes from the place and the amount, so (100, 90) at amount 77 gives
        // 3100 + 1530 + 77 = 4707; it is the same for both draws.
        const uint32_t seed = static_cast<uint32_t>(x * 31 + y * 17 + look.amount);
        FillBackground(seed);
        const int fast = mirrored ? BlitImageMirrored(x, y, image, transparent) : BlitImage(x, y, image, transparent);
        // The fast result is copied out before the screen is refilled for the reference draw.
        std::vector<uint16_t> got(GetBackScreenPixels(), GetBackScreenPixels() + SCREEN_PIXELS);
        FillBackground(seed);
        const int exact = BlitImageExact(x, y, image, transparent, mirrored);
        ASSERT_EQ(fast, exact) << what;
        const uint16_t* want = GetBackScreenPixels();
        // The whole-screen memcmp is the quick check; only on a mismatch does the loop run,
        // stopping at and reporting the first differing pixel as x, y.
        if (std::memcmp(got.data(), want, sizeof(uint16_t) * SCREEN_PIXELS) == 0) return;
        for (int i = 0; i < SCREEN_PIXELS; ++i)
            ASSERT_EQ(got[i], want[i]) << what << ": first difference at " << i % BACK_SCREEN_WIDTH << ", "
                                       << i / BACK_SCREEN_WIDTH;
    }

    static std::string Describe(const char* image, const Placement& at, int transparent, int mirrored,
                                const Look& look) {
        // snprintf cuts a description longer than 255 characters short rather than writing past
        // the buffer.
        char text[256];
        std::snprintf(text, sizeof text,
                      "%s at %s (%d, %d), transparent %d, mirrored %d, mode %d amount %d, tint %d %d %d", image,
                      at.name, at.x, at.y, transparent, mirrored, look.mode, look.amount, look.tint.r, look.tint.g,
                      look.tint.b);
        return text;
    }

    int sprite_ = -1;
    int plain_ = -1;
    int tiles_[12] = {};
    int cut_ = -1;
    int big_ = -1;
    int solid_ = -1;
    int solidCut_ = -1;
    int sparseTiles_[3] = {};
    std::vector<std::string> files_;
};

// Nine placements. The first test picks by turn % 8 and so never uses the last, wholly off-screen
// one, which the edge test still covers.
const Placement PLACEMENTS[] = {
    {"inside", 100, 90},
    {"over the left edge", -11, 60},
    {"over the right edge", 305, 60},
    {"over the top edge", 140, -9},
    {"over the bottom edge", 140, 228},
    {"over the top-left corner", -6, -5},
    {"over the bottom-right corner", 310, 233},
    {"overhanging every edge", -40, -15},
    {"wholly off the screen", -500, 20},
};

// Mode 7 matches no blend mode; the rectangle test expects it to draw like opaque.
const int MODES[] = {BLEND_OPAQUE, BLEND_ALPHA, BLEND_ADD, BLEND_INVERT, 7 /* unknown: drawn plainly */};
// The amounts take in both ends, 0 and 255, their neighbours 1 and 254, and the middle value 128.
const int AMOUNTS[] = {0, 1, 77, 128, 254, 255};
const Rgb TINTS[] = {{255, 255, 255}, {0, 128, 255}, {255, 128, 128}, {128, 255, 128}, {17, 0, 254}};

// Every mode, amount and tint, mirrored and not, transparency on and off, for
// every image; the placement rotates through the clipped ones.
TEST_F(BlitPathsTest, EveryModeAndTintMatchesTheReference) {
    // 10 images by 5 modes, 6 amounts, 5 tints and 4 transparency and mirroring pairs make 6000
    // draws.
    int turn = 0;
    for (const auto& [name, image] : Images())
        for (int mode : MODES)
            for (int amount : AMOUNTS)
                for (const Rgb& tint : TINTS)
                    for (int transparent = 0; transparent <= 1; ++transparent)
                        for (int mirrored = 0; mirrored <= 1; ++mirrored) {
                            const Placement& at = PLACEMENTS[turn++ % 8];
                            const Look look{mode, amount, tint};
                            ExpectSameAsReference(image, at.x, at.y, transparent, mirrored, look,
                                                  Describe(name, at, transparent, mirrored, look));
                            // An ASSERT inside ExpectSameAsReference only leaves the helper, so
                            // HasFatalFailure stops the loops at the first mismatch.
                            if (HasFatalFailure()) return;
                        }
}

// Every placement for every image in the looks the game uses most.
TEST_F(BlitPathsTest, EveryEdgeAndOverhangMatchesTheReference) {
    const Look looks[] = {{BLEND_OPAQUE, 0, {255, 255, 255}},
                          {BLEND_INVERT, 255, {255, 255, 255}},
                          {BLEND_ADD, 255, {255, 255, 255}},
                          {BLEND_OPAQUE, 255, {0, 128, 255}},
                          {BLEND_ALPHA, 96, {255, 255, 255}}};
    // 10 images, 9 placements, 5 looks and 4 flag pairs make 1800 draws.
    for (const auto& [name, image] : Images())
        for (const Placement& at : PLACEMENTS)
            for (const Look& look : looks)
                for (int transparent = 0; transparent <= 1; ++transparent)
                    for (int mirrored = 0; mirrored <= 1; ++mirrored) {
                        ExpectSameAsReference(image, at.x, at.y, transparent, mirrored, look,
                                              Describe(name, at, transparent, mirrored, look));
                        if (HasFatalFailure()) return;
                    }
}

// Every tile of a busy sheet, at positions crossing every edge.
TEST_F(BlitPathsTest, TilesOfABusySheetMatchTheReference) {
    const Look plain{BLEND_OPAQUE, 0, {255, 255, 255}};
    for (int i = 0; i < 12; ++i)
        for (const Placement& at : PLACEMENTS)
            for (int mirrored = 0; mirrored <= 1; ++mirrored) {
                // Shifting every placement by (3, 2) moves the tiles across each edge by other
                // amounts, so the left-edge place becomes x -8; transparency is always on here.
                ExpectSameAsReference(tiles_[i], at.x + 3, at.y + 2, 1, mirrored, plain,
                                      Describe("tile", at, 1, mirrored, plain) + " tile " + std::to_string(i));
                if (HasFatalFailure()) return;
            }
}

TEST_F(BlitPathsTest, SeededRandomBlitsMatchTheReference) {
    // A fixed seed makes the 400 cases the same on every run.
    std::mt19937 random(20261212);
    const std::vector<std::pair<const char*, int>> images = Images();
    for (int n = 0; n < 400; ++n) {
        const auto& [name, image] = images[random() % images.size()];
        int width = 0;
        int height = 0;
        GetImageSize(image, &width, &height);
        // x runs from -width - 5 to 324 and y from -height - 5 to 244, so many pictures lie partly
        // or wholly off the screen. Braced lists evaluate left to right, so the random draws are
        // taken in a fixed order.
        const Placement at{"a random place", static_cast<int>(random() % (330 + width)) - width - 5,
                           static_cast<int>(random() % (250 + height)) - height - 5};
        const int mode = MODES[random() % 5];
        // A third of the amounts come from AMOUNTS, the rest from 0..255.
        const int amount = random() % 3 == 0 ? AMOUNTS[random() % 6] : static_cast<int>(random() % 256);
        const Rgb tint = random() % 2 == 0 ? Rgb{255, 255, 255}
                                           : Rgb{static_cast<int>(random() % 256), static_cast<int>(random() % 256),
                                                 static_cast<int>(random() % 256)};
        // Transparency is on in three cases of four.
        const int transparent = static_cast<int>(random() % 4 != 0);
        const int mirrored = static_cast<int>(random() % 2);
        const Look look{mode, amount, tint};
        ExpectSameAsReference(image, at.x, at.y, transparent, mirrored, look,
                              Describe(name, at, transparent, mirrored, look) + " case " + std::to_string(n));
        if (HasFatalFailure()) return;
    }
}

// The colour rules for one rectangle pixel, written out plainly: blend mode
// on 8-bit channels, truncating integer arithmetic, stored as 5-6-5.
uint16_t RuleForRectangle(uint16_t under, int mode, int amount, Rgb color) {
    const int r5 = under >> 11;
    const int g6 = (under >> 5) & 0x3F;
    const int b5 = under & 0x1F;
    // Each field is widened to 8 bits by repeating its top bits in the low ones: 5-bit 31 becomes
    // 255 and 16 becomes 132, and 6-bit 63 becomes 255.
    const int d[3] = {(r5 << 3) | (r5 >> 2), (g6 << 2) | (g6 >> 4), (b5 << 3) | (b5 >> 2)};
    const int src[3] = {color.r, color.g, color.b};
    int out[3];
    for (int k = 0; k < 3; ++k) {
        if (mode == BLEND_ALPHA) {
            // Integer division truncates toward zero, also for a negative difference: d 100, src 0
            // and amount 77 give 100 + (-7700 / 255) = 100 - 30 = 70.
            out[k] = d[k] + (src[k] - d[k]) * amount / 255;
        } else if (mode == BLEND_ADD) {
            // Add scales the source by amount and clamps each channel at 255.
            out[k] = std::min(255, d[k] + src[k] * amount / 255);
        } else if (mode == BLEND_INVERT) {
            // Invert blends toward the inverse of the colour by amount.
            out[k] = d[k] + ((255 - src[k]) - d[k]) * amount / 255;
        } else {
            // Opaque, and any unknown mode, write the colour as it is and ignore amount.
            out[k] = src[k];
        }
    }
    return To565(out[0], out[1], out[2]);
}

// Rectangles go through eight-pixel lanes too: every mode and amount on a
// busy background, against the rules written out in the test.
TEST_F(BlitPathsTest, BlendedRectanglesFollowTheRules) {
    const Rgb colors[] = {{255, 255, 255}, {0, 0, 0}, {201, 13, 99}, {7, 250, 130}};
    for (int mode : MODES)
        for (int amount : AMOUNTS)
            for (const Rgb& color : colors) {
                SetBlending(mode, amount);
                FillBackground(static_cast<uint32_t>(amount + mode * 7));
                std::vector<uint16_t> before(GetBackScreenPixels(), GetBackScreenPixels() + SCREEN_PIXELS);
                // PaintRect takes corners here: from (-5, 3) up to but not including (301, 229),
                // clipped at the left edge; 0 means it drew.
                ASSERT_EQ(PaintRect(-5, 3, 301, 229, PackColor(color.r, color.g, color.b), 1), 0);
                // Mode 7 is checked against the opaque rule.
                const int shownMode = mode == 7 ? BLEND_OPAQUE : mode;
                for (int y = 0; y < BACK_SCREEN_HEIGHT; ++y)
                    for (int x = 0; x < BACK_SCREEN_WIDTH; ++x) {
                        const int i = y * BACK_SCREEN_WIDTH + x;
                        // x is never below 0 on the screen, so the corner at -5 needs no test;
                        // pixels outside the rectangle must stay as they were.
                        const bool inside = x < 301 && y >= 3 && y < 229;
                        const uint16_t want =
                            inside ? RuleForRectangle(before[i], shownMode, amount, color) : before[i];
                        ASSERT_EQ(GetBackScreenPixels()[i], want)
                            << "mode " << mode << " amount " << amount << " colour " << color.r << " " << color.g << " "
                            << color.b << " at " << x << ", " << y;
                    }
            }
}

TEST_F(BlitPathsTest, StaleAndInvalidHandlesDrawNothingOnEitherPath) {
    FillBackground(3);
    std::vector<uint16_t> before(GetBackScreenPixels(), GetBackScreenPixels() + SCREEN_PIXELS);
    ReleaseAllImages();
    // Handles taken before ReleaseAllImages, plus 0, -1 and a large unused number, must return -1
    // from each blitter and leave the screen untouched.
    for (int image : {0, -1, sprite_, tiles_[0], cut_, 999999}) {
        EXPECT_EQ(BlitImage(0, 0, image, 1), -1);
        EXPECT_EQ(BlitImageMirrored(0, 0, image, 0), -1);
        EXPECT_EQ(BlitImageExact(0, 0, image, 1, 0), -1);
    }
    EXPECT_EQ(0, std::memcmp(before.data(), GetBackScreenPixels(), sizeof(uint16_t) * SCREEN_PIXELS));
}

// The stored form (spans of 5-6-5 pixels, their low bits, alpha where needed)
// gives back exactly what libpng decoded, for whole pictures and cuts.
TEST_F(BlitPathsTest, StoredPicturesGiveBackTheDecodedPixels) {
    struct Case {
        const char* name;
        int width;
        int height;
        std::vector<uint8_t> rgba;
        bool alpha;
    };
    // The cut below trims 3 columns on the left, 2 on the right, 2 rows on top and 2 below.
    const Case cases[] = {{"mixed with alpha", 37, 19, MixedPixels(37, 19, 5), true},
                          {"mixed without alpha", 37, 19, MixedPixels(37, 19, 6), false},
                          {"busy sheet", 100, 40, BusySheetPixels(100, 40), true}};
    for (const Case& c : cases) {
        const int image = Load(c.name, c.width, c.height, c.rgba, c.alpha);
        const int cut = CutSubImage(3, 2, c.width - 5, c.height - 4, image);
        const ImageView* whole = FindImage(image);
        const ImageView* part = FindImage(cut);
        ASSERT_NE(whole, nullptr);
        ASSERT_NE(part, nullptr);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                uint8_t want[4];
                std::memcpy(want, &c.rgba[(static_cast<size_t>(y) * c.width + x) * 4], 4);
                // Loaded without alpha, every pixel reads back opaque with its colour kept, even
                // where the written alpha was 0.
                if (!c.alpha) want[3] = 255;
                uint8_t got[4];
                ReadImagePixel(*whole, x, y, got);
                ASSERT_EQ(0, std::memcmp(want, got, 4)) << c.name << " at " << x << ", " << y;
                // Pixels inside the cut are read again through it, at coordinates shifted by (3,
                // 2).
                if (x >= 3 && y >= 2 && x < c.width - 2 && y < c.height - 2) {
                    ReadImagePixel(*part, x - 3, y - 2, got);
                    ASSERT_EQ(0, std::memcmp(want, got, 4)) << c.name << " cut at " << x << ", " << y;
                }
            }
    }
}

}  // namespace
