// Controls of the headless back end, for tests and tools only. The headless
// back end keeps a virtual clock that advances only through presents and
// sleeps, takes keys and pad bits from the caller, and mixes sound in
// virtual time so a clip lasts a fixed number of frames.
#pragma once

#include <cstdint>

// Back to a fresh state: clock at 0, no keys, frame counter 0, window open,
// no close scheduled, present interval 16666 microseconds, sound log and
// data-fault log empty.
void HeadlessReset();

// Called once per PumpMessages with the number of that pump (1 for the first),
// before input is taken: the place where a test scripts keys for the frame.
typedef void (*HeadlessFrameHook)(int frame, void* context);
void HeadlessSetFrameHook(HeadlessFrameHook hook, void* context);

// The window closes at the given pump (PumpMessages returns -1 from it on);
// 0 never closes.
void HeadlessCloseWindowAtFrame(int frame);
int HeadlessGetFrameCount();  // PumpMessages calls so far

void HeadlessSetKey(int scanCode, int down);
void HeadlessReleaseAllKeys();
void HeadlessSetPadBits(int bits);

// Virtual clock: each PresentFrame advances it by the present interval,
// Sleep(ms) by ms x 1000 microseconds and Sleep(0) by 1 microsecond (so a loop
// spinning on Sleep(0) until a time stamp ends exactly there). Sound is mixed
// up to the clock whenever it moves. StartPlatform does not reseed the random
// numbers; HeadlessReset seeds them with 1.
void HeadlessSetPresentInterval(int64_t microseconds);
void HeadlessAdvanceClock(int64_t microseconds);

// Writes the back screen as a 320x240 RGB PNG; returns 0 on success.
int HeadlessCaptureFrame(const char* path);

// A log of sound starts, for assertions: clip, volume and pan of each start.
struct HeadlessSoundStart {
    int clip;
    int volume;
    int pan;
    int mode;
    int frame;
};
int HeadlessSoundStartCount();
const HeadlessSoundStart* HeadlessGetSoundStart(int index);
void HeadlessClearSoundLog();

// Data files named as damaged or missing since the reset (ReportDataFault
// writes each to standard error too), in the order named: a file's path and
// the reason given. A reset starts a new run, in which every file may be
// named again.
int HeadlessDataFaultCount();
const char* HeadlessGetDataFaultPath(int index);    // null past the end
const char* HeadlessGetDataFaultReason(int index);  // null past the end
// The reason a path was named for, or null when it was not named.
const char* HeadlessFindDataFault(const char* path);

// ---- what the window operations stored, for tests -------------------------
int HeadlessIsStarted();                            // 1 between StartPlatform and StopPlatform
void HeadlessGetWindowScale(double* x, double* y);  // as applied (y <= 0 given: y = x)
int HeadlessGetWindowMode();                        // 1 window, 0 full screen
const char* HeadlessGetCaption();
int HeadlessGetIcon();        // last resource id selected, 0 before any
int HeadlessGetVBlankWait();  // the flag in effect (taken before start-up only)
void HeadlessGetScreenConfig(int* width, int* height, int* colorBits, int* refreshRate);
void HeadlessGetUpscaleFilter(int* mode, int* value);
int HeadlessGetPresentCount();  // PresentFrame calls since the reset
