// The system pictures: digits, text labels, the menu cursor, the key-compass
// glyphs and the exit doors, all cut from one atlas; plus the try count, the
// play clock and the two mode labels that most screens show.
#pragma once

#include <cstdint>

constexpr int DIGIT_GLYPH_COUNT = 40;
constexpr int DIGIT_WARNING_BASE = 10;       // 10..19: digits in the warning colour
constexpr int DIGIT_SECOND_STYLE_BASE = 20;  // 20..29: the second digit style
constexpr int DIGIT_CLOCK_SEPARATOR = 39;
constexpr int LABEL_IMAGE_COUNT = 31;
constexpr int SMALL_GLYPH_COUNT = 11;
constexpr int SMALL_GLYPH_MAGIC_CHARGE = 10;
constexpr int DOOR_IMAGE_COUNT = 2;
constexpr int DOOR_IMAGE_CLOSED = 0;
constexpr int DOOR_IMAGE_OPEN = 1;
// Every cut LoadSystemImages makes, in the order it makes them.
constexpr int SYSTEM_CUT_COUNT = DIGIT_GLYPH_COUNT + 1 + LABEL_IMAGE_COUNT + SMALL_GLYPH_COUNT + DOOR_IMAGE_COUNT;

// Label indices named where more than one screen uses them.
constexpr int LABEL_LIFE_GAUGE = 0;
constexpr int LABEL_PRESS_KEY = 1;
constexpr int LABEL_NEW_GAME = 2;
constexpr int LABEL_OPTIONS = 3;
constexpr int LABEL_TITLE_CARD = 4;
constexpr int LABEL_STAGE = 5;
constexpr int LABEL_AREA = 6;
constexpr int LABEL_CONTINUE = 7;
constexpr int LABEL_QUIT = 8;
constexpr int LABEL_CONTINUE_SUFFIX = 11;
constexpr int LABEL_VALUE_OFF = 16;  // an on/off value shows LABEL_VALUE_OFF + value
constexpr int LABEL_VALUE_ON = 17;
constexpr int LABEL_TRY_COUNT = 18;
constexpr int LABEL_ITEM_SELECT_MODE = 20;
constexpr int LABEL_EASY_MODE = 25;

// Fixed sprite slots of the counters and mode labels.
constexpr int SLOT_TRY_COUNT_LABEL = 260;
constexpr int SLOT_TRY_COUNT_TENS = 261;
constexpr int SLOT_TRY_COUNT_ONES = 262;
constexpr int SLOT_ITEM_SELECT_LABEL = 264;
constexpr int SLOT_PLAY_TIME_FIRST = 265;
constexpr int PLAY_TIME_SLOT_COUNT = 11;  // 265..275
constexpr int SLOT_EASY_LABEL = 299;

// Hours, minutes, seconds and frames of stage play; stops at 59:59:59:59.
struct PlayTime {
    int32_t hours;
    int32_t minutes;
    int32_t seconds;
    int32_t frames;
};

// Image handles; sprite slots point at these entries, so a reload is seen at
// the next draw.
extern int32_t g_systemAtlas;
extern int32_t g_digitGlyphs[DIGIT_GLYPH_COUNT];
extern int32_t g_cursorImage;
extern int32_t g_labelImages[LABEL_IMAGE_COUNT];
extern int32_t g_smallGlyphs[SMALL_GLYPH_COUNT];
extern int32_t g_doorImages[DOOR_IMAGE_COUNT];

extern int g_tryCount;       // starts: 1 at a new game, +1 per continue, retry and escape
extern PlayTime g_playTime;  // counted by stage play, saved with the progress

// Loads "grp/system.png" and cuts every system image, in table order.
void LoadSystemImages();

// One decimal digit of a value as the counters show it (divisor 1 for the
// ones, 10 for the tens, ...); a negative value shows zeros.
int DigitOf(int value, int divisor);
// The digit glyph of an index (a style's base plus the digit), or null (a
// slot showing it draws nothing) outside the table.
const int32_t* DigitGlyph(int index);
// The try count (label, tens, ones) at (x, y); above 99 shows 99.
void DrawTryCount(int x, int y);
// The play clock hh:mm:ss:ff at (x, y) when the clock option is on.
void DrawPlayTime(int x, int y);

// Where the head-up display shows them on every screen that has one (the
// results screen places its own): try count at the bottom right, play
// clock at the top right.
constexpr int HUD_TRY_COUNT_X = 256;
constexpr int HUD_TRY_COUNT_Y = 224;
constexpr int HUD_PLAY_TIME_X = 224;
constexpr int HUD_PLAY_TIME_Y = 0;
inline void DrawHudTryCount() { DrawTryCount(HUD_TRY_COUNT_X, HUD_TRY_COUNT_Y); }
inline void DrawHudPlayTime() { DrawPlayTime(HUD_PLAY_TIME_X, HUD_PLAY_TIME_Y); }
// The blinking "press a key" prompt of the press-key title and the attract
// parade, from a blink counter of its 32-frame period: shown while the
// counter is 16..31. Returns the counter of the next frame.
int PlacePressKeyPrompt(int blink);

// The mode labels at the top left: the item-select-mode label first, the
// easy-mode label beside it, or in its place when it is not shown.
constexpr int MODE_LABEL_Y = 0;
constexpr int MODE_LABEL_FIRST_X = 8;
constexpr int MODE_LABEL_SECOND_X = 88;
// The item-select-mode and easy-mode labels, every drawn frame of the
// screens that show a head-up display.
void PlaceModeLabels();
// The same with the item-select-mode label shown whatever the mode (the
// item-select scene shows it before the game it starts).
void PlaceModeLabelsShowing(bool itemSelectLabel);
// The easy-mode label alone, beside the item-select-mode label or in its place.
void PlaceEasyModeLabel(bool besideItemSelectLabel);
