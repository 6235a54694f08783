// Drawing onto the back screen: blend modes and tint on known pixels, alpha
// against black transparency, clipping at every edge, mirrored blits and
// rectangles.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "platform.h"
#include "platform_test_png.h"

namespace {

// Each test starts from the same drawing state, because blending mode, tint and render target stay
// set from one call to the next. That state is opaque blending, a white (neutral) tint, the back
// screen selected and cleared, and no images loaded.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReleaseAllImages();
        SelectRenderTarget(TARGET_BACK_SCREEN);
        SetBlending(BLEND_OPAQUE, 0);
        SetTint(255, 255, 255);
        ClearRenderTarget(nullptr);
    }
    // Blending and tint are put back here too, so a test that stops at a failed ASSERT still
    // leaves plain drawing for the next test. Every file made through MakeImage is deleted.
    void TearDown() override {
        SetBlending(BLEND_OPAQUE, 0);
        SetTint(255, 255, 255);
        ReleaseAllImages();
        for (const std::string& path : files_) std::remove(path.c_str());
    }

    // A picture from explicit RGBA pixels.
    int MakeImage(const char* name, int width, int height, const std::vector<uint8_t>& rgba, bool hasAlpha) {
        // The path is recorded before writing, so TearDown removes it even when the write fails.
        // Failures are non-fatal EXPECTs, so the handle is returned either way and the test
        // carries on.
        const std::string path = TestFilePath(name);
        files_.push_back(path);
        EXPECT_TRUE(WriteTestPng(path, width, height, rgba.data(), hasAlpha));
        const int handle = LoadImageFile(path.c_str());
        EXPECT_GT(handle, 0);
        return handle;
    }

    // A picture whose every pixel has its own colour, all of them non-black
    // and stored exactly in 5-6-5.
    int MakePatternImage(const char* name, int width, int height) {
        // Every pixel is opaque and non-black, so a blit with black transparency on never drops
        // one. The picture is therefore stored without alpha.
        std::vector<uint8_t> rgba;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgb c = PatternColor(x, y);
                rgba.insert(rgba.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255});
            }
        return MakeImage(name, width, height, rgba, false);
    }
    // Red steps by 8 and green by 4, with blue fixed at 248, so each channel is exactly
    // representable in 5-6-5. For example, (2, 1) gives (24, 8, 248). This stays exact only while
    // x <= 30 and y <= 62.
    static Rgb PatternColor(int x, int y) { return Rgb{8 + x * 8, 4 + y * 4, 248}; }

    std::vector<std::string> files_;
};

// Fills the whole screen with one colour, drawn plainly.
void FillScreen(Rgb c) {
    // Blending is forced to opaque so the fill is never mixed with what was there. It is left
    // opaque, so callers set their mode after filling.
    SetBlending(BLEND_OPAQUE, 0);
    PaintRect(0, 0, BACK_SCREEN_WIDTH, BACK_SCREEN_HEIGHT, PackColor(c.r, c.g, c.b), 1);
}

// Destination colours that survive the 5-6-5 round trip exactly.
constexpr Rgb DST{132, 130, 66};  // r5 16, g6 32, b5 8
// SRC is not exact in 5-6-5, so every expected value goes through To565 before it is compared.
constexpr Rgb SRC{200, 100, 50};

struct BlendCase {
    const char* name;
    int mode;
    int amount;
    Rgb tint;
    Rgb expected;  // 8-bit result before it is stored as 5-6-5
};

// Alpha mixes as d + (s - d) * amount / 255, truncated. Red at amount 128 is 132 + 68*128/255 =
// 166. Add is min(255, d + s * amount / 255): 132 + 200*100/255 = 210. Invert replaces s with 255
// - s and then mixes like alpha: 132 + (55 - 132)*128/255 = 94. Tint scales s first: green with
// tint 128 becomes 100*128/255 = 50.
const BlendCase BLEND_CASES[] = {
    {"opaque", BLEND_OPAQUE, 0, {255, 255, 255}, {200, 100, 50}},
    {"opaque ignores amount", BLEND_OPAQUE, 77, {255, 255, 255}, {200, 100, 50}},
    {"alpha 128", BLEND_ALPHA, 128, {255, 255, 255}, {166, 115, 58}},
    {"alpha 0 keeps the destination", BLEND_ALPHA, 0, {255, 255, 255}, {132, 130, 66}},
    {"alpha 255 is the source", BLEND_ALPHA, 255, {255, 255, 255}, {200, 100, 50}},
    {"add 255 saturates", BLEND_ADD, 255, {255, 255, 255}, {255, 230, 116}},
    {"add 100", BLEND_ADD, 100, {255, 255, 255}, {210, 169, 85}},
    {"invert 255", BLEND_INVERT, 255, {255, 255, 255}, {55, 155, 205}},
    {"invert 128", BLEND_INVERT, 128, {255, 255, 255}, {94, 142, 135}},
    {"blue tint", BLEND_OPAQUE, 255, {0, 128, 255}, {0, 50, 50}},
    {"red tint then alpha", BLEND_ALPHA, 128, {255, 128, 128}, {166, 90, 46}},
    {"tint then invert", BLEND_INVERT, 255, {255, 128, 128}, {55, 205, 230}},
    {"white tint then add", BLEND_ADD, 255, {255, 255, 255}, {255, 230, 116}},
};

// Blending and tint are reset before reading back, so ScreenAt is not affected by them. The pixel
// to the right checks that a 1x1 blit touches only its own pixel.
TEST_F(RenderTest, BlendModesAndTintOnKnownPixels) {
    const int image = MakeImage("blend.png", 1, 1, {SRC.r, SRC.g, SRC.b, 255}, false);
    for (const BlendCase& c : BLEND_CASES) {
        FillScreen(DST);
        SetBlending(c.mode, c.amount);
        SetTint(c.tint.r, c.tint.g, c.tint.b);
        EXPECT_EQ(BlitImage(10, 20, image, 1), 0);
        SetBlending(BLEND_OPAQUE, 0);
        SetTint(255, 255, 255);
        EXPECT_EQ(ScreenAt(10, 20), To565(c.expected)) << c.name;
        EXPECT_EQ(ScreenAt(11, 20), To565(DST)) << c.name;
    }
}

// A black tint would zero an image, yet the rectangle still gives the alpha-128 result from the
// table. This shows tint is skipped for PaintRect while blending is not.
TEST_F(RenderTest, BlendingAppliesToRectanglesButTintDoesNot) {
    FillScreen(DST);
    SetBlending(BLEND_ALPHA, 128);
    SetTint(0, 0, 0);
    PaintRect(0, 0, 4, 4, PackColor(SRC.r, SRC.g, SRC.b), 1);
    EXPECT_EQ(ScreenAt(2, 2), To565(166, 115, 58));
}

// Setting opaque with amount 0 after additive must fully replace it. The blit must then copy SRC
// unchanged.
TEST_F(RenderTest, BlendingZeroZeroRestoresPlainDrawing) {
    const int image = MakeImage("plain.png", 1, 1, {SRC.r, SRC.g, SRC.b, 255}, false);
    FillScreen(DST);
    SetBlending(BLEND_ADD, 255);
    SetBlending(BLEND_OPAQUE, 0);
    BlitImage(0, 0, image, 1);
    EXPECT_EQ(ScreenAt(0, 0), To565(SRC));
}

struct TransparencyCase {
    const char* name;
    bool hasAlpha;
    uint8_t pixel[4];
    // Passed straight through as the last argument of BlitImage.
    int transparent;
    bool drawn;
};

// Only exact black counts as the transparent key for pictures without alpha; (0, 0, 8) is drawn.
// For pictures with alpha, the alpha channel alone decides. With transparency off, everything is
// drawn, even alpha 0; 248 is chosen so that pixel is exact in 5-6-5.
const TransparencyCase TRANSPARENCY_CASES[] = {
    {"black without alpha is transparent", false, {0, 0, 0, 255}, 1, false},
    {"near-black without alpha is drawn", false, {0, 0, 8, 255}, 1, true},
    {"black drawn with transparency off", false, {0, 0, 0, 255}, 0, true},
    {"opaque black with alpha is drawn", true, {0, 0, 0, 255}, 1, true},
    {"alpha 0 is transparent", true, {255, 255, 255, 0}, 1, false},
    {"alpha ignored with transparency off", true, {248, 248, 248, 0}, 0, true},
};

TEST_F(RenderTest, AlphaVersusBlackTransparency) {
    for (const TransparencyCase& c : TRANSPARENCY_CASES) {
        // Each case rewrites the same file and loads it again, getting a fresh handle.
        const int image =
            MakeImage("transparency.png", 1, 1, {c.pixel[0], c.pixel[1], c.pixel[2], c.pixel[3]}, c.hasAlpha);
        FillScreen(DST);
        BlitImage(5, 5, image, c.transparent);
        const uint16_t expected = c.drawn ? To565(c.pixel[0], c.pixel[1], c.pixel[2]) : To565(DST);
        EXPECT_EQ(ScreenAt(5, 5), expected) << c.name;
    }
}

// Pixel coverage is applied after the blend mode, as a second mix toward the destination. Alpha
// 128 matches BLEND_ALPHA 128. With alpha 1, 68*1/255 truncates to 0, which leaves DST.
TEST_F(RenderTest, PartialAlphaBlendsByCoverageAfterTheMode) {
    const int image = MakeImage("partial.png", 3, 1,
                                {SRC.r, SRC.g, SRC.b, 128, SRC.r, SRC.g, SRC.b, 255, SRC.r, SRC.g, SRC.b, 1}, true);
    FillScreen(DST);
    BlitImage(0, 0, image, 1);
    EXPECT_EQ(ScreenAt(0, 0), To565(166, 115, 58));  // half over the destination
    EXPECT_EQ(ScreenAt(1, 0), To565(SRC));
    EXPECT_EQ(ScreenAt(2, 0), To565(132, 130, 66));  // 1/255 truncates to nothing
    // Additive at full amount, then half coverage: d + (min(255, d + s) - d) / 2.
    FillScreen(DST);
    SetBlending(BLEND_ADD, 255);
    BlitImage(0, 0, image, 1);
    // Red saturates: min(255, 132 + 200) - 132 = 123, and 123*128/255 = 61, giving 193.
    EXPECT_EQ(ScreenAt(0, 0), To565(132 + 123 * 128 / 255, 130 + 100 * 128 / 255, 66 + 50 * 128 / 255));
}

// Draws the pattern image at (x, y), mirrored or not, and compares the whole
// screen with what a plain clipped copy gives.
void ExpectPatternAt(int x, int y, int width, int height, bool mirrored, Rgb (*color)(int, int), const char* what) {
    // Every mismatch is counted, but only the first three are reported, which keeps a badly placed
    // blit from flooding the log.
    int wrong = 0;
    for (int sy = 0; sy < BACK_SCREEN_HEIGHT; ++sy)
        for (int sx = 0; sx < BACK_SCREEN_WIDTH; ++sx) {
            // The offsets are computed in 64 bits because placements at INT_MIN or INT_MAX would
            // overflow int.
            const int64_t ix = int64_t{sx} - x;
            const int64_t iy = int64_t{sy} - y;
            uint16_t expected = 0;
            if (ix >= 0 && ix < width && iy >= 0 && iy < height)
                expected = To565(color(mirrored ? width - 1 - int(ix) : int(ix), int(iy)));
            if (ScreenAt(sx, sy) != expected && ++wrong <= 3)
                ADD_FAILURE() << what << ": pixel (" << sx << ", " << sy << ")";
        }
    EXPECT_EQ(wrong, 0) << what;
}

struct PlaceCase {
    const char* name;
    int x;
    int y;
};

// For the 6x4 image, x = -3 leaves three columns visible, while x = -6 puts its last column at -1,
// fully off. The INT_MIN/INT_MAX cases check that clipping arithmetic does not wrap back onto the
// screen.
const PlaceCase PLACE_CASES[] = {
    {"inside", 100, 100},
    {"left edge", -3, 50},
    {"right edge", 317, 50},
    {"top edge", 40, -2},
    {"bottom edge", 40, 238},
    {"top-left corner", -4, -3},
    {"bottom-right corner", 318, 237},
    {"off the left", -6, 10},
    {"off the right", 320, 10},
    {"off the top", 10, -4},
    {"off the bottom", 10, 240},
    {"far away", INT_MIN, INT_MAX},
    {"far away other side", INT_MAX, INT_MIN},
};

TEST_F(RenderTest, BlitsClipAtEveryEdge) {
    const int image = MakePatternImage("clip.png", 6, 4);
    for (const PlaceCase& c : PLACE_CASES) {
        for (int mirrored = 0; mirrored < 2; ++mirrored) {
            ClearRenderTarget(nullptr);
            // A blit that ends up fully clipped still reports success (0).
            EXPECT_EQ(mirrored ? BlitImageMirrored(c.x, c.y, image, 1) : BlitImage(c.x, c.y, image, 1), 0);
            ExpectPatternAt(c.x, c.y, 6, 4, mirrored != 0, PatternColor,
                            (std::string(c.name) + (mirrored ? " mirrored" : "")).c_str());
        }
    }
}

// The mirrored image keeps the same rectangle as the plain one. Column 10 shows image column 2,
// and the neighbours at 9 and 13 stay black.
TEST_F(RenderTest, MirroredBlitFlipsWithinTheSameRectangle) {
    const int image = MakePatternImage("mirror.png", 3, 2);
    BlitImageMirrored(10, 10, image, 1);
    EXPECT_EQ(ScreenAt(10, 10), To565(PatternColor(2, 0)));
    EXPECT_EQ(ScreenAt(12, 10), To565(PatternColor(0, 0)));
    EXPECT_EQ(ScreenAt(11, 11), To565(PatternColor(1, 1)));
    EXPECT_EQ(ScreenAt(9, 10), 0);
    EXPECT_EQ(ScreenAt(13, 10), 0);
}

TEST_F(RenderTest, InvalidHandlesDrawNothing) {
    const int image = MakePatternImage("stale.png", 2, 2);
    // This covers zero, negative and far-out handles. Later the same handle goes stale after
    // ReleaseAllImages. All of them must return -1 and leave the screen untouched.
    const int handles[] = {0, -1, image + 1000, INT_MIN, INT_MAX};
    for (int h : handles) {
        EXPECT_EQ(BlitImage(0, 0, h, 1), -1) << h;
        EXPECT_EQ(BlitImageMirrored(0, 0, h, 1), -1) << h;
    }
    ReleaseAllImages();
    EXPECT_EQ(BlitImage(0, 0, image, 1), -1);
    EXPECT_EQ(BlitImageMirrored(0, 0, image, 1), -1);
    for (int i = 0; i < BACK_SCREEN_WIDTH * BACK_SCREEN_HEIGHT; ++i) ASSERT_EQ(GetBackScreenPixels()[i], 0) << i;
}

// x2 and y2 are exclusive. With filled 0, only the one-pixel border of the rectangle is painted.
struct RectCase {
    const char* name;
    int x1, y1, x2, y2;
    int filled;
};

// Empty and inverted rectangles paint nothing in either mode. A rectangle one column or one row
// wide is all border. A border lying fully outside the screen paints nothing, even though its
// inside covers every pixel.
const RectCase RECT_CASES[] = {
    {"filled", 10, 20, 15, 24, 1},
    {"full screen", 0, 0, 320, 240, 1},
    {"past every edge", -5, -5, 400, 300, 1},
    {"top-left corner", -5, -5, 3, 2, 1},
    {"bottom-right corner", 318, 238, 400, 300, 1},
    {"huge", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1},
    {"empty width", 10, 10, 10, 20, 1},
    {"empty height", 10, 10, 20, 10, 1},
    {"inverted", 20, 20, 10, 10, 1},
    {"inverted border", 20, 20, 10, 10, 0},
    {"border", 10, 10, 14, 13, 0},
    {"border one column", 10, 10, 11, 15, 0},
    {"border one row", 10, 10, 15, 11, 0},
    {"border two by two", 10, 10, 12, 12, 0},
    {"border around the screen", -1, -1, 321, 241, 0},
    {"border on the screen edge", 0, 0, 320, 240, 0},
    {"border clipped left", -3, 5, 4, 9, 0},
    {"huge border", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0},
};

TEST_F(RenderTest, PaintRectCoversItsPixelsOnly) {
    const uint16_t white = To565(255, 255, 255);
    for (const RectCase& c : RECT_CASES) {
        ClearRenderTarget(nullptr);
        EXPECT_EQ(PaintRect(c.x1, c.y1, c.x2, c.y2, PackColor(255, 255, 255), c.filled), 0);
        int wrong = 0;
        for (int y = 0; y < BACK_SCREEN_HEIGHT; ++y)
            for (int x = 0; x < BACK_SCREEN_WIDTH; ++x) {
                const bool inside = x >= c.x1 && x < c.x2 && y >= c.y1 && y < c.y2;
                const bool onBorder =
                    x == c.x1 || int64_t{x} == int64_t{c.x2} - 1 || y == c.y1 || int64_t{y} == int64_t{c.y2} - 1;
                const bool painted = inside && (c.filled || onBorder);
                if (ScreenAt(x, y) != (painted ? white : 0) && ++wrong <= 3)
                    ADD_FAILURE() << c.name << ": pixel (" << x << ", " << y << ")";
            }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST_F(RenderTest, PaintRectExcludesTheFarCorner) {
    // The far corner (20, 20) is exclusive, so the painted block runs from 10 to 19 on both axes.
    PaintRect(10, 10, 20, 20, PackColor(255, 255, 255), 1);
    EXPECT_NE(ScreenAt(10, 10), 0);
    EXPECT_NE(ScreenAt(19, 19), 0);
    EXPECT_EQ(ScreenAt(20, 20), 0);
    EXPECT_EQ(ScreenAt(20, 10), 0);
    EXPECT_EQ(ScreenAt(10, 20), 0);
}

TEST_F(RenderTest, BlendedBorderTouchesEachPixelOnce) {
    FillScreen(DST);
    SetBlending(BLEND_ADD, 100);
    PaintRect(10, 10, 20, 20, PackColor(SRC.r, SRC.g, SRC.b), 0);
    // This equals the single add-100 result from the blend table. A corner drawn by two edges
    // would show a second addition, and the interior at (15, 15) must keep DST.
    const uint16_t once = To565(210, 169, 85);
    const int points[][2] = {{10, 10}, {19, 10}, {10, 19}, {19, 19}, {15, 10}, {10, 15}, {19, 15}, {15, 19}};
    for (const auto& p : points) EXPECT_EQ(ScreenAt(p[0], p[1]), once) << p[0] << ", " << p[1];
    EXPECT_EQ(ScreenAt(15, 15), To565(DST));
}

TEST_F(RenderTest, PackColorIsOpaqueRgbClampedToByteRange) {
    // PackColor yields 0xRRGGBB, with each channel clamped to 0..255. For example, 300 becomes
    // 0xFF and -4 becomes 0x00.
    EXPECT_EQ(PackColor(0x12, 0x34, 0x56), 0x123456u);
    EXPECT_EQ(PackColor(300, -4, 255), 0xFF00FFu);
    PaintRect(0, 0, 1, 1, PackColor(0xF8, 0xFC, 0xF8), 1);
    // (0xF8, 0xFC, 0xF8) is the brightest exact 5-6-5 colour, so it stores as 0xFFFF.
    EXPECT_EQ(ScreenAt(0, 0), 0xFFFF);
}

TEST_F(RenderTest, ClearRenderTargetBlacksOutTheWholeScreenAndNothingElseDoes) {
    FillScreen(DST);
    // FillScreen must reach every pixel, so a later all-zero result can only come from
    // ClearRenderTarget.
    for (int i = 0; i < BACK_SCREEN_WIDTH * BACK_SCREEN_HEIGHT; ++i) ASSERT_EQ(GetBackScreenPixels()[i], To565(DST));
    ClearRenderTarget(nullptr);
    for (int i = 0; i < BACK_SCREEN_WIDTH * BACK_SCREEN_HEIGHT; ++i) ASSERT_EQ(GetBackScreenPixels()[i], 0);
}

}  // namespace
