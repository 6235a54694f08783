// The headless back end: no window, no devices. The window operations store
// what they were given, the clock is virtual (it moves only when the program
// presents or sleeps, or a test advances it), input comes from the test, and
// sound is mixed in virtual time so a clip lasts a fixed number of frames.
#include "headless.h"

#include <cstdio>
#include <cstring>

#include "mixer.h"
#include "platform.h"
#include "platform_internal.h"

namespace {

constexpr int64_t DEFAULT_PRESENT_INTERVAL_US = 16666;
// Sleep(0) only yields on a real machine. Here it moves the virtual clock by
// one microsecond, so a loop that spins on Sleep(0) until a time stamp ends
// exactly at that time stamp (to the microsecond) after a bounded number of
// calls.
constexpr int64_t YIELD_US = 1;
constexpr int SOUND_LOG_CAPACITY = 16384;
constexpr int CAPTION_CAPACITY = 256;

struct HeadlessWindow {
    int started;
    double scaleX;
    double scaleY;
    int windowed;
    char caption[CAPTION_CAPACITY];
    int icon;
    int vblankWait;
    int screenWidth;
    int screenHeight;
    int colorBits;
    int refreshRate;
    int filterMode;
    int filterValue;
};

HeadlessWindow g_window;
int64_t g_clock = 0;
int64_t g_presentInterval = DEFAULT_PRESENT_INTERVAL_US;
int64_t g_mixedFrames = 0;  // mixer frames produced since the clock was 0
int g_frameCount = 0;
int g_presentCount = 0;
int g_closeAtFrame = 0;
int g_closed = 0;
uint8_t g_keys[256];
int g_padBits = 0;
HeadlessFrameHook g_frameHook = nullptr;
void* g_frameHookContext = nullptr;
HeadlessSoundStart g_soundLog[SOUND_LOG_CAPACITY];
int g_soundLogCount = 0;

constexpr int FAULT_LOG_CAPACITY = 512;
constexpr int FAULT_TEXT_SIZE = 256;
struct DataFaultEntry {
    char path[FAULT_TEXT_SIZE];
    char reason[FAULT_TEXT_SIZE];
};
DataFaultEntry g_faultLog[FAULT_LOG_CAPACITY];
int g_faultLogCount = 0;

void ResetWindow() {
    g_window = HeadlessWindow{};
    g_window.scaleX = 1.0;
    g_window.scaleY = 1.0;
    g_window.windowed = 1;
    g_window.screenWidth = BACK_SCREEN_WIDTH;
    g_window.screenHeight = BACK_SCREEN_HEIGHT;
    g_window.colorBits = 16;
    g_window.refreshRate = 60;
}

// Static initialisation gives the same state a reset does, so tools that
// never call HeadlessReset see the defaults.
struct HeadlessDefaults {
    HeadlessDefaults() { ResetWindow(); }
} g_headlessDefaults;

// Brings the mixer up to the virtual clock; the mixed audio goes nowhere.
void MixToClock() {
    constexpr int CHUNK = 1024;
    static int16_t scratch[CHUNK * MIXER_CHANNELS];
    int64_t target = g_clock * MIXER_RATE / 1000000;
    while (g_mixedFrames < target) {
        int64_t n = target - g_mixedFrames;
        if (n > CHUNK) n = CHUNK;
        MixAudio(scratch, int(n));
        g_mixedFrames += n;
    }
}

void AdvanceClock(int64_t microseconds) {
    if (microseconds <= 0) return;
    g_clock += microseconds;
    MixToClock();
}

}  // namespace

// ---- window and start-up --------------------------------------------------
void SetWindowCaption(const char* text) {
    if (!text) text = "";
    std::strncpy(g_window.caption, text, CAPTION_CAPACITY - 1);
    g_window.caption[CAPTION_CAPACITY - 1] = '\0';
}

void SelectWindowIcon(int resourceId) { g_window.icon = resourceId; }

void ConfigureScreen(int width, int height, int colorBits, int refreshRate) {
    if (g_window.started) return;
    g_window.screenWidth = width;
    g_window.screenHeight = height;
    g_window.colorBits = colorBits;
    g_window.refreshRate = refreshRate;
}

void SetWindowScale(double xRate, double yRate) {
    // A rate that would make no window (or an absurd one) is ignored.
    if (!(xRate > 0.0 && xRate <= 16.0)) return;
    if (!(yRate > 0.0)) yRate = xRate;
    if (yRate > 16.0) return;
    g_window.scaleX = xRate;
    g_window.scaleY = yRate;
}

int ChangeWindowMode(int windowed) {
    g_window.windowed = windowed ? 1 : 0;
    return 0;
}

void SetUpscaleFilter(int mode, int value) {
    g_window.filterMode = mode;
    g_window.filterValue = value;
}

void EnableVBlankWait(int flag) {
    if (g_window.started) return;
    g_window.vblankWait = flag ? 1 : 0;
}

int StartPlatform() {
    if (g_window.started) return 0;
    g_window.started = 1;
    ResetDrawingState();
    return 0;
}

int StopPlatform() {
    if (!g_window.started) return 0;
    g_window.started = 0;
    HaltAllVoices();
    CloseAllDataFiles();
    return 0;
}

// ---- frame ------------------------------------------------------------------
int PumpMessages() {
    ++g_frameCount;
    if (g_frameHook) g_frameHook(g_frameCount, g_frameHookContext);
    if (g_closeAtFrame > 0 && g_frameCount >= g_closeAtFrame) g_closed = 1;
    return g_closed ? -1 : 0;
}

int PresentFrame() {
    ++g_presentCount;
    AdvanceClock(g_presentInterval);
    return 0;
}

int64_t QueryMicroseconds() { return g_clock; }

void Sleep(uint32_t milliseconds) { AdvanceClock(milliseconds == 0 ? YIELD_US : int64_t(milliseconds) * 1000); }

// ---- input ------------------------------------------------------------------
int ReadKeyboardState(uint8_t keys[256]) {
    if (!keys) return -1;
    std::memcpy(keys, g_keys, sizeof(g_keys));
    return 0;
}

int ReadPadBits(int pad) { return pad == INPUT_PAD_ONE ? g_padBits : 0; }

// ---- sound log ----------------------------------------------------------------
void NoteSoundStart(int clip, int volume, int pan, int mode) {
    if (g_soundLogCount >= SOUND_LOG_CAPACITY) return;
    g_soundLog[g_soundLogCount++] = HeadlessSoundStart{clip, volume, pan, mode, g_frameCount};
}

int HeadlessSoundStartCount() { return g_soundLogCount; }

const HeadlessSoundStart* HeadlessGetSoundStart(int index) {
    if (index < 0 || index >= g_soundLogCount) return nullptr;
    return &g_soundLog[index];
}

void HeadlessClearSoundLog() { g_soundLogCount = 0; }

// ---- data-fault log ---------------------------------------------------------------
void NoteDataFault(const char* path, const char* reason) {
    if (g_faultLogCount >= FAULT_LOG_CAPACITY) return;
    DataFaultEntry& e = g_faultLog[g_faultLogCount++];
    std::snprintf(e.path, sizeof e.path, "%s", path);
    std::snprintf(e.reason, sizeof e.reason, "%s", reason);
}

int HeadlessDataFaultCount() { return g_faultLogCount; }

const char* HeadlessGetDataFaultPath(int index) {
    return index >= 0 && index < g_faultLogCount ? g_faultLog[index].path : nullptr;
}

const char* HeadlessGetDataFaultReason(int index) {
    return index >= 0 && index < g_faultLogCount ? g_faultLog[index].reason : nullptr;
}

const char* HeadlessFindDataFault(const char* path) {
    for (int i = 0; path != nullptr && i < g_faultLogCount; ++i)
        if (std::strcmp(g_faultLog[i].path, path) == 0) return g_faultLog[i].reason;
    return nullptr;
}

// ---- test controls --------------------------------------------------------------
void HeadlessReset() {
    ResetWindow();
    g_clock = 0;
    g_mixedFrames = 0;
    g_presentInterval = DEFAULT_PRESENT_INTERVAL_US;
    g_frameCount = 0;
    g_presentCount = 0;
    g_closeAtFrame = 0;
    g_closed = 0;
    std::memset(g_keys, 0, sizeof(g_keys));
    g_padBits = 0;
    g_frameHook = nullptr;
    g_frameHookContext = nullptr;
    g_soundLogCount = 0;
    g_faultLogCount = 0;
    ForgetNamedDataFaults();
    HaltAllVoices();
    SeedRandom(1);
}

void HeadlessSetFrameHook(HeadlessFrameHook hook, void* context) {
    g_frameHook = hook;
    g_frameHookContext = context;
}

void HeadlessCloseWindowAtFrame(int frame) { g_closeAtFrame = frame; }

int HeadlessGetFrameCount() { return g_frameCount; }

void HeadlessSetKey(int scanCode, int down) {
    if (scanCode < 0 || scanCode > 255) return;
    g_keys[scanCode] = down ? 1 : 0;
}

void HeadlessReleaseAllKeys() { std::memset(g_keys, 0, sizeof(g_keys)); }

void HeadlessSetPadBits(int bits) { g_padBits = bits; }

void HeadlessSetPresentInterval(int64_t microseconds) { g_presentInterval = microseconds > 0 ? microseconds : 0; }

void HeadlessAdvanceClock(int64_t microseconds) { AdvanceClock(microseconds); }

int HeadlessIsStarted() { return g_window.started; }

void HeadlessGetWindowScale(double* x, double* y) {
    if (x) *x = g_window.scaleX;
    if (y) *y = g_window.scaleY;
}

int HeadlessGetWindowMode() { return g_window.windowed; }

const char* HeadlessGetCaption() { return g_window.caption; }

int HeadlessGetIcon() { return g_window.icon; }

int HeadlessGetVBlankWait() { return g_window.vblankWait; }

void HeadlessGetScreenConfig(int* width, int* height, int* colorBits, int* refreshRate) {
    if (width) *width = g_window.screenWidth;
    if (height) *height = g_window.screenHeight;
    if (colorBits) *colorBits = g_window.colorBits;
    if (refreshRate) *refreshRate = g_window.refreshRate;
}

void HeadlessGetUpscaleFilter(int* mode, int* value) {
    if (mode) *mode = g_window.filterMode;
    if (value) *value = g_window.filterValue;
}

int HeadlessGetPresentCount() { return g_presentCount; }
