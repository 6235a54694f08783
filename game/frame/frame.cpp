// Frame pacing and input sampling.
#include "game/frame/frame.h"

#include "platform.h"

// Starts with softwareTiming at 0, so until something sets it PaceFrame only presents and returns,
// leaving the pacing to the vertical blank.
FrameTimer g_frameTimer = FRAME_TIMER_AT_START;
// Frames each key has been held in a row, 0 while up; a count of 1 marks a fresh press.
int32_t g_keyHold[KEY_COUNT];

void InitFrameTimer() {
    g_frameTimer.period = FRAME_PERIOD_US;
    g_frameTimer.now = QueryMicroseconds();
}

// The timer is ready before WinMain runs.
[[maybe_unused]] static const int s_frameTimerReady = (InitFrameTimer(), 1);

void PaceFrame() {
    FrameTimer& t = g_frameTimer;
    if (t.skipFlip == 0) {
        PresentFrame();
    }
    if (t.softwareTiming == 0) {
        return;
    }
    const int64_t period = t.period;
    // After a late pass, previous advances one period per call without a present or a clock read,
    // until it passes now and presents resume.
    if (t.skipFlip == 1) {
        // Catching up after a late pass: no present, no wait, no clock read.
        t.previous = t.previous + period;
        if (t.previous > t.now) {
            t.skipFlip = 0;
        }
        return;
    }
    t.previous = t.now;
    t.now = QueryMicroseconds();
    // A pass longer than period + 3000 (19666 µs) drops the lost time by setting previous to now,
    // rather than rushing to catch up.
    if (t.now - t.previous > period + 3000) {
        t.previous = t.now;
        t.skipFlip = 1;
    }
    const int64_t elapsed = t.now - t.previous;
    // Sleeps to 3 ms short of the period, then spins on Sleep(0); e.g. elapsed 5000 µs sleeps
    // (16666 - 3000 - 5000) / 1000 = 8 ms.
    if (elapsed < period - 3000) {
        Sleep(static_cast<uint32_t>((period - 3000 - elapsed) / 1000));
    }
    t.now = QueryMicroseconds();
    while (t.now - t.previous < period) {
        Sleep(0);
        t.now = QueryMicroseconds();
    }
}

namespace {

struct MergedKey {
    int key;
    int padBit;
    int arrowKey;  // 0: none
};

// In the order the counters are updated.
constexpr MergedKey MERGED_KEYS[] = {
    {GAME_KEY_LEFT, PAD_BIT_LEFT, SCAN_ARROW_LEFT},
    {GAME_KEY_RIGHT, PAD_BIT_RIGHT, SCAN_ARROW_RIGHT},
    {GAME_KEY_DOWN, PAD_BIT_DOWN, SCAN_ARROW_DOWN},
    {GAME_KEY_UP, PAD_BIT_UP, SCAN_ARROW_UP},
    {GAME_KEY_Z, PAD_BIT_BUTTON1, 0},
    {GAME_KEY_X, PAD_BIT_BUTTON2, 0},
    {GAME_KEY_C, PAD_BIT_BUTTON3, 0},
    {GAME_KEY_ESC, PAD_BIT_BUTTON9, 0},
};

bool IsMergedKey(int key) {
    for (const MergedKey& m : MERGED_KEYS) {
        if (m.key == key) return true;
    }
    return false;
}

}  // namespace

void ReadInput() {
    uint8_t keys[KEY_COUNT] = {};
    ReadKeyboardState(keys);
    for (int k = 0; k < KEY_COUNT; ++k) {
        // Merged keys are skipped here so their counters rise only once per frame, in the loop
        // below.
        if (IsMergedKey(k)) continue;
        g_keyHold[k] = keys[k] != 0 ? g_keyHold[k] + 1 : 0;
    }
    const int pad = ReadPadBits(INPUT_PAD_ONE);
    for (const MergedKey& m : MERGED_KEYS) {
        // The arrow scan codes are not merged keys, so they also keep their own counters in the
        // first loop.
        const bool down = (pad & m.padBit) != 0 || keys[m.key] != 0 || (m.arrowKey != 0 && keys[m.arrowKey] != 0);
        g_keyHold[m.key] = down ? g_keyHold[m.key] + 1 : 0;
    }
}
