// System pictures, try count, play clock and mode labels.
#include "game/frame/system_images.h"

#include "game/frame/scene.h"
#include "game/frame/sprites.h"
#include "game/menus/options_menu.h"
#include "platform.h"

// Stays -1 until LoadSystemImages stores the handle of the loaded atlas.
int32_t g_systemAtlas = -1;
int32_t g_digitGlyphs[DIGIT_GLYPH_COUNT];
int32_t g_cursorImage = -1;
int32_t g_labelImages[LABEL_IMAGE_COUNT];
int32_t g_smallGlyphs[SMALL_GLYPH_COUNT];
int32_t g_doorImages[DOOR_IMAGE_COUNT];

// Counted up elsewhere; DrawTryCount shows any value above 99 as 99 and a negative one as 0.
int g_tryCount = 0;
PlayTime g_playTime = {0, 0, 0, 0};

namespace {

constexpr int GLYPH_SIZE = 8;
constexpr int DOOR_SIZE = 40;
constexpr int PRESS_KEY_PROMPT_X = 88;
constexpr int PRESS_KEY_PROMPT_Y = 168;
constexpr int PRESS_KEY_BLINK_PERIOD = 32;
constexpr int PRESS_KEY_BLINK_HALF = 16;

struct LabelCut {
    int x;
    int y;
    int width;
};

// Where each text label lies in the atlas; every label is 8 pixels high.
constexpr LabelCut LABEL_CUTS[LABEL_IMAGE_COUNT] = {
    {0, 16, 128},  {0, 24, 152},   {0, 32, 80},    {88, 32, 48},  {80, 40, 72},  {80, 48, 40},   {128, 48, 32},
    {80, 56, 64},  {80, 64, 32},   {80, 72, 80},   {120, 64, 32}, {0, 80, 48},   {56, 80, 48},   {104, 80, 56},
    {0, 96, 88},   {0, 104, 96},   {112, 88, 24},  {88, 88, 16},  {96, 96, 32},  {104, 104, 40}, {0, 112, 72},
    {80, 112, 48}, {0, 120, 128},  {128, 112, 32}, {0, 128, 80},  {80, 128, 32}, {120, 128, 40}, {128, 96, 32},
    {0, 136, 72},  {128, 120, 32}, {72, 136, 80},
};

}  // namespace

// Integer division then modulo 10 picks one decimal place: DigitOf(47, 10) is 4 and DigitOf(47, 1)
// is 7; DigitOf(123, 10) is 2, so callers only ever see the last two places.
int DigitOf(int value, int divisor) {
    // Zeros rather than an index before the glyph table.
    if (value < 0) return 0;
    return (value / divisor) % 10;
}

// The index is bounds-checked by ImageTableEntry against DIGIT_GLYPH_COUNT rather than indexing
// the array directly.
const int32_t* DigitGlyph(int index) { return ImageTableEntry(g_digitGlyphs, DIGIT_GLYPH_COUNT, index); }

void LoadSystemImages() {
    const int atlas = LoadImageFile("grp/system.png", 0);
    g_systemAtlas = atlas;
    // Glyphs 0..19 sit side by side on the atlas's top row, glyph i at x = 8 * i.
    for (int i = 0; i < 20; ++i) {
        g_digitGlyphs[i] = CutSubImage(GLYPH_SIZE * i, 0, GLYPH_SIZE, GLYPH_SIZE, atlas);
    }
    // Glyphs 20..39 take the second row, restarting at x = 0, so glyph 39 (the clock separator) is
    // cut at (152, 8).
    for (int i = 20; i < DIGIT_GLYPH_COUNT; ++i) {
        g_digitGlyphs[i] = CutSubImage(GLYPH_SIZE * (i - 20), GLYPH_SIZE, GLYPH_SIZE, GLYPH_SIZE, atlas);
    }
    g_cursorImage = CutSubImage(152, 24, GLYPH_SIZE, GLYPH_SIZE, atlas);
    for (int i = 0; i < LABEL_IMAGE_COUNT; ++i) {
        const LabelCut& c = LABEL_CUTS[i];
        g_labelImages[i] = CutSubImage(c.x, c.y, c.width, GLYPH_SIZE, atlas);
    }
    // The ten small digits share row y = 88 with the magic-charge glyph, which follows them at x =
    // 80.
    for (int i = 0; i < 10; ++i) {
        g_smallGlyphs[i] = CutSubImage(GLYPH_SIZE * i, 88, GLYPH_SIZE, GLYPH_SIZE, atlas);
    }
    g_smallGlyphs[SMALL_GLYPH_MAGIC_CHARGE] = CutSubImage(80, 88, GLYPH_SIZE, GLYPH_SIZE, atlas);
    // Both doors are 40 by 40, side by side at y = 40.
    g_doorImages[DOOR_IMAGE_CLOSED] = CutSubImage(0, 40, DOOR_SIZE, DOOR_SIZE, atlas);
    g_doorImages[DOOR_IMAGE_OPEN] = CutSubImage(DOOR_SIZE, 40, DOOR_SIZE, DOOR_SIZE, atlas);
}

void DrawTryCount(int x, int y) {
    const int t = g_tryCount;
    // The label sits 24 pixels right of x, after the two digit slots at x and x + 8.
    SetScreenSprite(SLOT_TRY_COUNT_LABEL, x + 24, y, &g_labelImages[LABEL_TRY_COUNT]);
    if (t > 99) {
        SetScreenSprite(SLOT_TRY_COUNT_TENS, x, y, &g_digitGlyphs[9]);
        SetScreenSprite(SLOT_TRY_COUNT_ONES, x + 8, y, &g_digitGlyphs[9]);
        return;
    }
    const int tens = DigitOf(t, 10);
    SetScreenSprite(SLOT_TRY_COUNT_TENS, x, y, &g_digitGlyphs[tens]);
    // A count of 7 gives tens 0, so the tens slot, already placed, gets layer 0; this happens
    // after its SetScreenSprite call.
    if (tens == 0) {
        g_spriteSlots[SLOT_TRY_COUNT_TENS].layer = 0;
    }
    SetScreenSprite(SLOT_TRY_COUNT_ONES, x + 8, y, &g_digitGlyphs[DigitOf(t, 1)]);
}

void DrawPlayTime(int x, int y) {
    // With the option off, the clock slots are not touched at all.
    if (g_optionShowPlayTime == 0) {
        return;
    }
    // Each of the four fields takes two digits and the three after the first are preceded by a
    // separator: 8 + 3 = 11 slots, 88 pixels wide, filling slots 265..275. A field of 123 would
    // show as 23.
    const int fields[4] = {g_playTime.hours, g_playTime.minutes, g_playTime.seconds, g_playTime.frames};
    int slot = SLOT_PLAY_TIME_FIRST;
    int px = x;
    for (int f = 0; f < 4; ++f) {
        if (f > 0) {
            SetScreenSprite(slot++, px, y, &g_digitGlyphs[DIGIT_CLOCK_SEPARATOR]);
            px += GLYPH_SIZE;
        }
        SetScreenSprite(slot++, px, y, &g_digitGlyphs[DigitOf(fields[f], 10)]);
        px += GLYPH_SIZE;
        SetScreenSprite(slot++, px, y, &g_digitGlyphs[DigitOf(fields[f], 1)]);
        px += GLYPH_SIZE;
    }
}

int PlacePressKeyPrompt(int blink) {
    // The last argument is 0 for counters 0..15 and 1 for 16..31.
    SetScreenSprite(SLOT_PRESS_KEY_LABEL, PRESS_KEY_PROMPT_X, PRESS_KEY_PROMPT_Y, &g_labelImages[LABEL_PRESS_KEY],
                    blink / PRESS_KEY_BLINK_HALF);
    // 31 wraps to 0, so the counter cycles through 32 frames.
    return (blink + 1) % PRESS_KEY_BLINK_PERIOD;
}

void PlaceModeLabels() { PlaceModeLabelsShowing(g_itemSelectMode == 1); }

void PlaceModeLabelsShowing(bool itemSelectLabel) {
    if (itemSelectLabel) {
        SetScreenSprite(SLOT_ITEM_SELECT_LABEL, MODE_LABEL_FIRST_X, MODE_LABEL_Y,
                        &g_labelImages[LABEL_ITEM_SELECT_MODE]);
    }
    // The easy label takes the second position only when the item-select label was placed this
    // call.
    if (g_easyMode == 1) PlaceEasyModeLabel(itemSelectLabel);
}

void PlaceEasyModeLabel(bool besideItemSelectLabel) {
    SetScreenSprite(SLOT_EASY_LABEL, besideItemSelectLabel ? MODE_LABEL_SECOND_X : MODE_LABEL_FIRST_X, MODE_LABEL_Y,
                    &g_labelImages[LABEL_EASY_MODE]);
}
