// The ending: fanfare, end roll and staff roll, run from inside stage play.
#pragma once

#include <cstdint>

enum EndingPhase : int {
    ENDING_FANFARE = 0,     // the fanfare over the living last area
    ENDING_END_ROLL = 1,    // the end roll over the darkened area
    ENDING_FADE = 2,        // the area fades to black
    ENDING_STAFF_ROLL = 3,  // the staff roll on black
};

constexpr int END_ROLL_LENGTH = 648;     // pixels the end roll scrolls at least
constexpr int END_ROLL_STEP = 5;         // frames per pixel
constexpr int ENDING_FADE_START = 1000;  // scroll counter at the fade's start (veil 100)
constexpr int ENDING_FADE_END = 2550;    // and at its end (veil 255)
constexpr int STAFF_ROLL_LENGTH = 936;   // pixels the staff roll scrolls
constexpr int STAFF_ROLL_STEP = 3;
constexpr int ENDING_VEIL_ALPHA = 100;
constexpr int TEXT_WINDOW_ROWS = 31;
constexpr int TEXT_GLYPH_SIZE = 8;

// Where the ending is: its phase, the scroll position s (pixels, or the fade
// counter in the fade) and the frame sub-counter j.
struct EndingState {
    int32_t phase;
    int32_t scroll;
    int32_t subCounter;
};

extern EndingState g_ending;

// Returns 0 when the staff roll is over (g_stageResult is then
// STAGE_RESULT_ENDING) and 1 when the window was closed.
int RunEndingScene();

// Draws the text window of g_textMap at scroll position s: 31 rows of 8-pixel
// glyphs from text row s / 8, the first one s % 8 pixels above the screen.
void DrawTextWindow(int s);
