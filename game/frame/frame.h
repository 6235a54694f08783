// Frame pacing and input: PaceFrame starts every frame loop, ReadInput turns
// keyboard and pad into per-key hold counters.
#pragma once

#include <cstdint>

constexpr int FRAME_PERIOD_US = 16666;
constexpr int FRAME_RATE = 60;
constexpr int KEY_COUNT = 256;

struct FrameTimer {
    int64_t now;
    int64_t previous;
    int32_t period;
    int softwareTiming;
    int skipFlip;
};

enum GameKey : int {
    GAME_KEY_ESC = 1,
    GAME_KEY_Z = 44,
    GAME_KEY_X = 45,
    GAME_KEY_C = 46,
    GAME_KEY_UP = 72,
    GAME_KEY_LEFT = 75,
    GAME_KEY_RIGHT = 77,
    GAME_KEY_DOWN = 80,
};

// Arrow keys, merged into the direction keys and counted on their own too.
constexpr int SCAN_ARROW_UP = 200;
constexpr int SCAN_ARROW_LEFT = 203;
constexpr int SCAN_ARROW_RIGHT = 205;
constexpr int SCAN_ARROW_DOWN = 208;

// The timer before InitFrameTimer reads the clock: vertical-blank pacing.
constexpr FrameTimer FRAME_TIMER_AT_START = {0, 0, FRAME_PERIOD_US, 0, 0};

extern FrameTimer g_frameTimer;
extern int32_t g_keyHold[KEY_COUNT];

// Sets the frame period and reads the clock; done before the program starts.
void InitFrameTimer();
void PaceFrame();
void ReadInput();

// True when the key went down this frame (its hold counter is 1).
inline bool IsKeyPressed(int key) { return g_keyHold[key] == 1; }
