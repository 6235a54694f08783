// System pictures: the atlas cuts, the try count, the play clock and the mode
// labels.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "game/game_state.h"
#include "headless.h"
#include "platform.h"
#include "test_support.h"

namespace {

// A rectangle in atlas pixels: top-left corner, width and height.
struct Cut {
    int x, y, w, h;
};

// Every cut in the order LoadSystemImages makes them.
std::vector<Cut> ExpectedCuts() {
    // The cuts come in this order: 20 glyphs along row y 0, 20 along y 8, one at (152, 24), 31
    // labels 8 pixels high, 10 glyphs along y 88, one at (80, 88) and two 40x40 squares. That
    // makes 85 cuts in all, which the test checks against SYSTEM_CUT_COUNT.
    std::vector<Cut> cuts;
    for (int i = 0; i < 20; ++i) cuts.push_back({8 * i, 0, 8, 8});
    for (int i = 20; i < 40; ++i) cuts.push_back({8 * (i - 20), 8, 8, 8});
    cuts.push_back({152, 24, 8, 8});
    // Each label entry is x, y and width. The height is always 8, added when the entry is pushed.
    const int labels[31][3] = {
        {0, 16, 128},  {0, 24, 152},   {0, 32, 80},    {88, 32, 48},  {80, 40, 72},  {80, 48, 40},   {128, 48, 32},
        {80, 56, 64},  {80, 64, 32},   {80, 72, 80},   {120, 64, 32}, {0, 80, 48},   {56, 80, 48},   {104, 80, 56},
        {0, 96, 88},   {0, 104, 96},   {112, 88, 24},  {88, 88, 16},  {96, 96, 32},  {104, 104, 40}, {0, 112, 72},
        {80, 112, 48}, {0, 120, 128},  {128, 112, 32}, {0, 128, 80},  {80, 128, 32}, {120, 128, 40}, {128, 96, 32},
        {0, 136, 72},  {128, 120, 32}, {72, 136, 80},
    };
    for (const auto& l : labels) cuts.push_back({l[0], l[1], l[2], 8});
    for (int i = 0; i < 10; ++i) cuts.push_back({8 * i, 88, 8, 8});
    cuts.push_back({80, 88, 8, 8});
    cuts.push_back({0, 40, 40, 40});
    cuts.push_back({40, 40, 40, 40});
    return cuts;
}

// The arrays are joined as digits, cursor, labels, small glyphs, then doors. That order must match
// ExpectedCuts entry by entry, because the test pairs the two by index.
std::vector<int32_t> HandlesInTableOrder() {
    std::vector<int32_t> h(g_digitGlyphs, g_digitGlyphs + DIGIT_GLYPH_COUNT);
    h.push_back(g_cursorImage);
    h.insert(h.end(), g_labelImages, g_labelImages + LABEL_IMAGE_COUNT);
    h.insert(h.end(), g_smallGlyphs, g_smallGlyphs + SMALL_GLYPH_COUNT);
    h.insert(h.end(), g_doorImages, g_doorImages + DOOR_IMAGE_COUNT);
    return h;
}

// An atlas whose red channel tells the 8-pixel column and whose green tells
// the 4-pixel row of each pixel, so a drawn cut shows where it came from.
void WriteCoordinateAtlas(const char* path) {
    // Red is x rounded down to a multiple of 8 and green is y rounded down to a multiple of 4. For
    // example, pixel (21, 10) gets red 16 and green 8. The largest values, 152 and 140, fit in a
    // byte.
    const int w = 160, h = 144;
    std::vector<uint8_t> rgb(static_cast<size_t>(w * h * 3));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgb[static_cast<size_t>((y * w + x) * 3)];
            p[0] = static_cast<uint8_t>(x / 8 * 8);
            p[1] = static_cast<uint8_t>(y / 4 * 4);
            p[2] = 255;  // never pure black, so nothing is transparent
        }
    }
    // The simplified libpng writer needs a zeroed png_image with the version set. A row stride of
    // 0 means tightly packed rows derived from the width and format. A zero return fails the
    // assertion, which ends only this helper.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_RGB;
    ASSERT_TRUE(png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr));
}

class SystemImagesTest : public ::testing::Test {
protected:
    // These globals feed DrawTryCount, DrawPlayTime and PlaceModeLabels, so every test begins with
    // a zero count, a zero clock and all modes off.
    void SetUp() override {
        ResetHeadlessGame();
        ReleaseAllImages();
        g_tryCount = 0;
        g_playTime = PlayTime{};
        g_optionShowPlayTime = 0;
        g_easyMode = 0;
        g_itemSelectMode = 0;
    }
    // The mode flags and the clock option are cleared again so that no later test inherits them.
    void TearDown() override {
        ReleaseAllImages();
        g_easyMode = 0;
        g_itemSelectMode = 0;
        g_optionShowPlayTime = 0;
    }
};

TEST_F(SystemImagesTest, CutsEveryRectangleInTableOrder) {
    TempWorkDir dir;
    WriteFileBytes("grp/.keep", "", 0);
    WriteCoordinateAtlas("grp/system.png");
    LoadSystemImages();
    const std::vector<Cut> cuts = ExpectedCuts();
    const std::vector<int32_t> handles = HandlesInTableOrder();
    ASSERT_EQ(cuts.size(), static_cast<size_t>(SYSTEM_CUT_COUNT));
    ASSERT_EQ(handles.size(), cuts.size());
    for (size_t i = 0; i < cuts.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "cut " << i);
        // Handles must be valid and rising, which shows that the cuts were made one after another
        // in table order.
        ASSERT_GT(handles[i], 0);
        if (i > 0) {
            EXPECT_GT(handles[i], handles[i - 1]) << "cuts are made in table order";
        }
        int w = 0, h = 0;
        ASSERT_EQ(GetImageSize(handles[i], &w, &h), 0);
        EXPECT_EQ(w, cuts[i].w);
        EXPECT_EQ(h, cuts[i].h);
        ClearRenderTarget(nullptr);
        BlitImage(0, 0, handles[i], 1);
        int r, g, b;
        BackScreenRgb(0, 0, &r, &g, &b);
        // Shifting undoes the atlas encoding: red >> 3 is the 8-pixel column and green >> 2 is the
        // 4-pixel row. For the cut at (152, 24, 8, 8), the top-left gives column 19 and row 6, and
        // the bottom-right at (159, 31) gives column 19 and row 7.
        EXPECT_EQ(r >> 3, cuts[i].x / 8) << "column of the top-left corner";
        EXPECT_EQ(g >> 2, cuts[i].y / 4) << "row of the top-left corner";
        BackScreenRgb(cuts[i].w - 1, cuts[i].h - 1, &r, &g, &b);
        EXPECT_EQ(r >> 3, (cuts[i].x + cuts[i].w - 1) / 8) << "column of the bottom-right corner";
        EXPECT_EQ(g >> 2, (cuts[i].y + cuts[i].h - 1) / 4) << "row of the bottom-right corner";
    }
}

// With no grp/system.png every handle stays at or below 0. Placing the try count and drawing with
// those handles must still run through.
TEST_F(SystemImagesTest, MissingAtlasLeavesEveryImageInvalid) {
    TempWorkDir dir;
    LoadSystemImages();
    for (int32_t h : HandlesInTableOrder()) EXPECT_LE(h, 0);
    g_tryCount = 5;
    DrawTryCount(256, 224);
    ClearRenderTarget(nullptr);
    DrawSprites();  // draws nothing, crashes nothing
}

struct TryCountCase {
    int count;
    // A tens value of -1 means the tens slot should stay hidden, with layer 0.
    int tensDigit;  // -1: hidden
    int onesDigit;
};

// Counts of 100 and above show 99, and counts under 10, including negatives shown as 0, hide the
// tens digit. The label goes at x+24 (280 for x 256), the tens digit at x and the ones digit at
// x+8.
TEST_F(SystemImagesTest, TryCountShowsTwoDigitsAndCapsAt99) {
    const TryCountCase cases[] = {
        {0, -1, 0}, {7, -1, 7}, {10, 1, 0}, {42, 4, 2}, {99, 9, 9}, {100, 9, 9}, {12345, 9, 9}, {-3, -1, 0},
    };
    for (const TryCountCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "try count " << c.count);
        ClearAllSpriteSlots();
        g_tryCount = c.count;
        DrawTryCount(256, 224);
        const SpriteSlot& label = g_spriteSlots[SLOT_TRY_COUNT_LABEL];
        EXPECT_EQ(label.image, &g_labelImages[LABEL_TRY_COUNT]);
        EXPECT_EQ(label.x, 280);
        EXPECT_EQ(label.y, 224);
        EXPECT_EQ(label.layer, 1);
        const SpriteSlot& tens = g_spriteSlots[SLOT_TRY_COUNT_TENS];
        const SpriteSlot& ones = g_spriteSlots[SLOT_TRY_COUNT_ONES];
        if (c.tensDigit < 0) {
            EXPECT_EQ(tens.layer, 0);
        } else {
            EXPECT_EQ(tens.layer, 1);
            EXPECT_EQ(tens.image, &g_digitGlyphs[c.tensDigit]);
            EXPECT_EQ(tens.x, 256);
        }
        EXPECT_EQ(ones.layer, 1);
        EXPECT_EQ(ones.image, &g_digitGlyphs[c.onesDigit]);
        EXPECT_EQ(ones.x, 264);
        EXPECT_EQ(ones.y, 224);
        EXPECT_EQ(ones.worldCoords, 0);
        EXPECT_EQ(ones.mirror, 0);
    }
}

// g_optionShowPlayTime is 0 from SetUp, so a non-zero clock must still leave every clock slot on
// layer 0.
TEST_F(SystemImagesTest, PlayClockOffLeavesItsSlotsAlone) {
    ClearAllSpriteSlots();
    g_playTime = PlayTime{1, 2, 3, 4};
    DrawPlayTime(224, 0);
    for (int i = 0; i < PLAY_TIME_SLOT_COUNT; ++i) {
        EXPECT_EQ(g_spriteSlots[SLOT_PLAY_TIME_FIRST + i].layer, 0);
    }
}

// The 11 slots read HH:MM:SS:FF, two digits per field with the separator glyph between them, so 7
// frames shows as 0 then 7. Slots step 8 pixels right from the given x, and the slot just past
// them must stay untouched.
TEST_F(SystemImagesTest, PlayClockShowsHoursMinutesSecondsFrames) {
    ClearAllSpriteSlots();
    g_optionShowPlayTime = 1;
    g_playTime = PlayTime{12, 34, 56, 7};
    DrawPlayTime(224, 0);
    const int expected[PLAY_TIME_SLOT_COUNT] = {1, 2, DIGIT_CLOCK_SEPARATOR, 3, 4, DIGIT_CLOCK_SEPARATOR,
                                                5, 6, DIGIT_CLOCK_SEPARATOR, 0, 7};
    for (int i = 0; i < PLAY_TIME_SLOT_COUNT; ++i) {
        const SpriteSlot& s = g_spriteSlots[SLOT_PLAY_TIME_FIRST + i];
        EXPECT_EQ(s.image, &g_digitGlyphs[expected[i]]) << "slot " << SLOT_PLAY_TIME_FIRST + i;
        EXPECT_EQ(s.x, 224 + 8 * i);
        EXPECT_EQ(s.y, 0);
        EXPECT_EQ(s.layer, 1);
    }
    EXPECT_EQ(g_spriteSlots[SLOT_PLAY_TIME_FIRST + PLAY_TIME_SLOT_COUNT].layer, 0) << "slot 276 untouched";
}

// Negative, oversized and extreme field values must each still map to some glyph inside
// g_digitGlyphs. Pointer bounds are checked rather than digit values.
TEST_F(SystemImagesTest, PlayClockNeverIndexesOutsideTheDigits) {
    g_optionShowPlayTime = 1;
    g_playTime = PlayTime{-1, 1000, INT32_MIN, INT32_MAX};
    DrawPlayTime(120, 172);
    for (int i = 0; i < PLAY_TIME_SLOT_COUNT; ++i) {
        const int32_t* image = g_spriteSlots[SLOT_PLAY_TIME_FIRST + i].image;
        EXPECT_GE(image, &g_digitGlyphs[0]);
        EXPECT_LT(image, &g_digitGlyphs[DIGIT_GLYPH_COUNT]);
    }
}

struct ModeCase {
    int itemSelect;
    int easy;
    bool itemLabelShown;
    int easyX;  // -1: not shown
};

// The item-select label always sits at x 8. The easy label takes x 8 alone and moves 80 pixels
// right, to 88, when the item-select label is shown.
TEST_F(SystemImagesTest, ModeLabelsTakeTheTopLeftInOrder) {
    const ModeCase cases[] = {{0, 0, false, -1}, {1, 0, true, -1}, {0, 1, false, 8}, {1, 1, true, 88}};
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item select " << c.itemSelect << ", easy " << c.easy);
        ClearAllSpriteSlots();
        g_itemSelectMode = c.itemSelect;
        g_easyMode = c.easy;
        PlaceModeLabels();
        const SpriteSlot& item = g_spriteSlots[SLOT_ITEM_SELECT_LABEL];
        const SpriteSlot& easy = g_spriteSlots[SLOT_EASY_LABEL];
        EXPECT_EQ(item.layer, c.itemLabelShown ? 1 : 0);
        if (c.itemLabelShown) {
            EXPECT_EQ(item.image, &g_labelImages[LABEL_ITEM_SELECT_MODE]);
            EXPECT_EQ(item.x, 8);
            EXPECT_EQ(item.y, 0);
        }
        EXPECT_EQ(easy.layer, c.easyX >= 0 ? 1 : 0);
        if (c.easyX >= 0) {
            EXPECT_EQ(easy.image, &g_labelImages[LABEL_EASY_MODE]);
            EXPECT_EQ(easy.x, c.easyX);
            EXPECT_EQ(easy.y, 0);
        }
    }
}

// Slots hold a pointer into the handle array, not a copy of the handle. After a release and
// reload, the same slot reads the fresh handle, which differs from the old one and is valid.
TEST_F(SystemImagesTest, ReloadKeepsSlotsPointingAtTheNewImages) {
    TempWorkDir dir;
    WriteFileBytes("grp/.keep", "", 0);
    WriteCoordinateAtlas("grp/system.png");
    LoadSystemImages();
    g_tryCount = 3;
    DrawTryCount(256, 224);
    const int32_t before = *g_spriteSlots[SLOT_TRY_COUNT_ONES].image;
    ReleaseAllImages();
    LoadSystemImages();
    const int32_t after = *g_spriteSlots[SLOT_TRY_COUNT_ONES].image;
    EXPECT_NE(before, after);
    EXPECT_GT(after, 0);
}

}  // namespace
