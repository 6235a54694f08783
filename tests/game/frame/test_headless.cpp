// The headless back end: virtual clock, scripted input, window closing at a
// chosen frame, stored window settings, frame capture and sound in virtual
// time.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "headless.h"
#include "mixer.h"
#include "platform.h"
#include "platform_internal.h"
#include "test_support.h"

namespace {

// TearDown resets the headless back end and releases every loaded sound. This keeps the clock,
// hooks, logs and clips from carrying into the next test.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { ResetHeadlessGame(); }
    void TearDown() override {
        HeadlessReset();
        ReleaseAllSounds();
    }
};

// Trace of the virtual clock: 0, then 16666 after a present, then 21666 after Sleep(5) adds 5000,
// then 21667 after Sleep(0), then 22000, and finally 42000 after a present at the 20000 interval.
TEST_F(HeadlessTest, ClockMovesOnlyThroughPresentsSleepsAndTheTest) {
    // Works before start-up.
    EXPECT_EQ(HeadlessIsStarted(), 0);
    // Reading the clock takes no time, so two reads in a row agree.
    EXPECT_EQ(QueryMicroseconds(), 0);
    EXPECT_EQ(QueryMicroseconds(), 0);
    PresentFrame();
    EXPECT_EQ(QueryMicroseconds(), 16666);
    Sleep(5);
    EXPECT_EQ(QueryMicroseconds(), 21666);
    // Sleep(0) still advances the clock by one microsecond, so a loop spinning on it always makes
    // progress.
    Sleep(0);
    EXPECT_EQ(QueryMicroseconds(), 21667);
    HeadlessAdvanceClock(333);
    EXPECT_EQ(QueryMicroseconds(), 22000);
    HeadlessAdvanceClock(-50);  // the clock never runs backwards
    EXPECT_EQ(QueryMicroseconds(), 22000);
    HeadlessSetPresentInterval(20000);
    PresentFrame();
    EXPECT_EQ(QueryMicroseconds(), 42000);
    EXPECT_EQ(HeadlessGetPresentCount(), 2);
    // Pumping messages takes no time.
    PumpMessages();
    EXPECT_EQ(QueryMicroseconds(), 42000);
    // The reset zeroes the clock and the present count and restores the default present interval,
    // as the 16666 step that follows shows.
    HeadlessReset();
    EXPECT_EQ(QueryMicroseconds(), 0);
    EXPECT_EQ(HeadlessGetPresentCount(), 0);
    PresentFrame();
    EXPECT_EQ(QueryMicroseconds(), 16666);
}

// Because each Sleep(0) adds exactly one microsecond, spinning toward a deadline 2500 microseconds
// away takes 2500 calls and stops exactly on the deadline, never past it.
TEST_F(HeadlessTest, BusyWaitOnSleepZeroEndsExactlyOnTime) {
    // The software pacing loop: spin on Sleep(0) until a time stamp.
    int64_t until = QueryMicroseconds() + 2500;
    int calls = 0;
    while (QueryMicroseconds() < until) {
        Sleep(0);
        ++calls;
    }
    EXPECT_EQ(QueryMicroseconds(), until);
    EXPECT_EQ(calls, 2500);
}

// The hook runs inside PumpMessages with the 1-based frame number, before that frame's input is
// read. Keys and pad bits it sets are therefore seen by ReadKeyboardState and ReadPadBits in the
// same frame.
TEST_F(HeadlessTest, FrameHookScriptsKeysBeforeInputIsTaken) {
    struct Script {
        std::vector<int> frames;
    } script;
    HeadlessSetFrameHook(
        [](int frame, void* context) {
            static_cast<Script*>(context)->frames.push_back(frame);
            HeadlessSetKey(44, frame == 2 || frame == 3);  // Z held in frames 2 and 3
            HeadlessSetPadBits(frame == 3 ? PAD_BIT_LEFT | PAD_BIT_BUTTON9 : 0);
        },
        &script);
    uint8_t keys[256];
    // These arrays are indexed by frame minus one, so Z is expected down in frames 2 and 3 and the
    // pad bits only in frame 3.
    const int expectZ[] = {0, 1, 1, 0};
    const int expectPad[] = {0, 0, PAD_BIT_LEFT | PAD_BIT_BUTTON9, 0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        // PumpMessages returns 0 while the window stays open.
        EXPECT_EQ(PumpMessages(), 0);
        EXPECT_EQ(HeadlessGetFrameCount(), i + 1);
        ASSERT_EQ(ReadKeyboardState(keys), 0);
        EXPECT_EQ(keys[44], expectZ[i]);
        EXPECT_EQ(ReadPadBits(INPUT_PAD_ONE), expectPad[i]);
        EXPECT_EQ(ReadPadBits(2), 0);  // only the first pad exists
    }
    // The hook ran once per pump, in frame order.
    EXPECT_EQ(script.frames, (std::vector<int>{1, 2, 3, 4}));
}

// A key stays down across pumps until it is set to 0 or all keys are released. Indices outside 0
// to 255 are dropped.
TEST_F(HeadlessTest, KeysAreKeptUntilReleased) {
    HeadlessSetKey(1, 1);
    HeadlessSetKey(200, 1);
    HeadlessSetKey(256, 1);  // outside the table: ignored
    HeadlessSetKey(-1, 1);
    uint8_t keys[256];
    PumpMessages();
    ReadKeyboardState(keys);
    int down = 0;
    // Every entry is 0 or 1, so the sum counts the keys that are down, and only the two valid keys
    // are.
    for (uint8_t k : keys) down += k;
    EXPECT_EQ(down, 2);
    EXPECT_EQ(keys[1], 1);
    EXPECT_EQ(keys[200], 1);
    HeadlessReleaseAllKeys();
    // The release shows at once, with no pump in between.
    ReadKeyboardState(keys);
    EXPECT_EQ(keys[1], 0);
    EXPECT_EQ(keys[200], 0);
}

// Pumps before the chosen frame return 0, and from that frame on they return -1. Here frames 1 and
// 2 are open and frame 3 onward is closed.
TEST_F(HeadlessTest, WindowClosesAtTheChosenFrameAndStaysClosed) {
    HeadlessCloseWindowAtFrame(3);
    EXPECT_EQ(PumpMessages(), 0);
    EXPECT_EQ(PumpMessages(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PumpMessages(), -1);
    // Moving the close later does not reopen a closed window.
    HeadlessCloseWindowAtFrame(100);
    EXPECT_EQ(PumpMessages(), -1);
    // Only a reset reopens the window.
    HeadlessReset();
    EXPECT_EQ(PumpMessages(), 0);
}

// When the hook closes the window at its own frame, that same pump returns -1. The hook therefore
// runs before the pump checks for closing.
TEST_F(HeadlessTest, HookMayCloseTheWindowInItsOwnFrame) {
    HeadlessSetFrameHook(
        [](int frame, void*) {
            if (frame == 2) HeadlessCloseWindowAtFrame(frame);
        },
        nullptr);
    EXPECT_EQ(PumpMessages(), 0);
    EXPECT_EQ(PumpMessages(), -1);
    EXPECT_EQ(PumpMessages(), -1);
}

// Settings made before StartPlatform are stored and can be read back, and only the last icon
// chosen counts.
TEST_F(HeadlessTest, WindowOperationsAreStored) {
    SetWindowCaption("Vellmarch  ver2.01");
    SelectWindowIcon(102);
    SelectWindowIcon(103);
    ConfigureScreen(320, 240, 16, 60);
    // A y scale that is not positive takes the x value, so this call reads back as 2.0 by 2.0.
    SetWindowScale(2.0, -1.0);
    ChangeWindowMode(1);
    SetUpscaleFilter(UPSCALE_NEAREST, 0);
    EnableVBlankWait(1);
    EXPECT_EQ(StartPlatform(), 0);
    EXPECT_EQ(HeadlessIsStarted(), 1);
    EXPECT_STREQ(HeadlessGetCaption(), "Vellmarch  ver2.01");
    EXPECT_EQ(HeadlessGetIcon(), 103);
    double x = 0, y = 0;
    HeadlessGetWindowScale(&x, &y);
    EXPECT_EQ(x, 2.0);
    EXPECT_EQ(y, 2.0);
    EXPECT_EQ(HeadlessGetWindowMode(), 1);
    int mode = 0, value = -1;
    HeadlessGetUpscaleFilter(&mode, &value);
    EXPECT_EQ(mode, UPSCALE_NEAREST);
    EXPECT_EQ(value, 0);
    int w = 0, h = 0, bits = 0, rate = 0;
    HeadlessGetScreenConfig(&w, &h, &bits, &rate);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(rate, 60);
    EXPECT_EQ(HeadlessGetVBlankWait(), 1);

    // After start-up the vertical-blank setting no longer changes.
    EnableVBlankWait(0);
    EXPECT_EQ(HeadlessGetVBlankWait(), 1);
    // Scale and mode change at any time; bad rates are ignored.
    SetWindowScale(3.0, 0.0);
    SetWindowScale(0.0, 1.0);
    SetWindowScale(-2.0, 1.0);
    HeadlessGetWindowScale(&x, &y);
    EXPECT_EQ(x, 3.0);
    EXPECT_EQ(y, 3.0);
    ChangeWindowMode(0);
    EXPECT_EQ(HeadlessGetWindowMode(), 0);

    // Stopping returns 0 and clears the started mark.
    EXPECT_EQ(StopPlatform(), 0);
    EXPECT_EQ(HeadlessIsStarted(), 0);
}

// The capture widens each 16-bit back-screen pixel to 8-bit RGB in a PNG with no alpha. The
// expected values show the high bits repeated into the low ones: 0x8410, with fields 16, 32 and
// 16, becomes 132, 130 and 132.
TEST_F(HeadlessTest, CaptureWritesTheBackScreenAsRgbPng) {
    TempWorkDir dir;
    uint16_t* screen = GetBackScreenBuffer();
    ASSERT_NE(screen, nullptr);
    // The whole screen is cleared so untouched pixels read 0, which the check at pixel (100, 100)
    // relies on.
    std::memset(screen, 0, BACK_SCREEN_WIDTH * BACK_SCREEN_HEIGHT * sizeof(uint16_t));
    struct Pixel {
        int x, y;
        uint16_t value;
        int r, g, b;
    };
    const Pixel pixels[] = {
        {0, 0, 0xF800, 255, 0, 0},     {1, 0, 0x07E0, 0, 255, 0},       {319, 239, 0x001F, 0, 0, 255},
        {5, 7, 0x8410, 132, 130, 132}, {319, 0, 0xFFFF, 255, 255, 255}, {0, 239, 0x0821, 8, 4, 8},
    };
    for (const Pixel& p : pixels) screen[p.y * BACK_SCREEN_WIDTH + p.x] = p.value;
    ASSERT_EQ(HeadlessCaptureFrame("frame.png"), 0);

    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, "frame.png"));
    EXPECT_EQ(image.width, 320u);
    EXPECT_EQ(image.height, 240u);
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u);
    // libpng is asked to deliver plain RGB, so the buffer holds three bytes per pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(320 * 240 * 3);
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    for (const Pixel& p : pixels) {
        SCOPED_TRACE(p.value);
        const uint8_t* q = &rgb[size_t(p.y * 320 + p.x) * 3];
        EXPECT_EQ(q[0], p.r);
        EXPECT_EQ(q[1], p.g);
        EXPECT_EQ(q[2], p.b);
    }
    EXPECT_EQ(rgb[size_t(100 * 320 + 100) * 3], 0);

    // Capturing fails with a nonzero result for a path in a folder that does not exist, and for a
    // null name.
    EXPECT_NE(HeadlessCaptureFrame("no/such/folder/frame.png"), 0);
    EXPECT_NE(HeadlessCaptureFrame(nullptr), 0);
}

// A 44100 Hz mono clip of the given length.
int LoadClip(int frames) {
    // This builds a 44-byte WAV header with a RIFF size of 36 plus the data bytes, a 16-byte fmt
    // chunk, PCM format 1, one channel, 44100 Hz, a byte rate of 88200 (44100 times 2 bytes), a
    // block align of 2 and 16 bits. Every sample is 1000.
    std::vector<uint8_t> b;
    // Writes the value little-endian, low byte first, using the given number of bytes.
    auto put = [&b](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    put(uint32_t(36 + frames * 2), 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(44100, 4);
    put(88200, 4);
    put(2, 2);
    put(16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(uint32_t(frames * 2), 4);
    for (int i = 0; i < frames; ++i) put(1000, 2);
    WriteFileBytes("clip.wav", b.data(), b.size());
    return LoadSoundClip("clip.wav", 3, -1);
}

// The mixer consumes audio as virtual time passes. 4410 frames at 44100 Hz last 100 ms; six
// presents of 16666 microseconds cover 99996, so the clip is still playing, and the seventh
// reaches 116662, so it has ended.
TEST_F(HeadlessTest, SoundPlaysInVirtualTime) {
    TempWorkDir dir;
    int clip = LoadClip(4410);  // 100 ms: ends within the seventh frame
    ASSERT_GT(clip, 0);
    StartSound(clip, SOUND_PLAY_ONCE, 1);
    for (int frame = 1; frame <= 6; ++frame) {
        PresentFrame();
        EXPECT_EQ(IsSoundPlaying(clip), 1) << frame;
    }
    PresentFrame();
    EXPECT_EQ(IsSoundPlaying(clip), 0);

    // Sleeping is time too; a looping clip goes on.
    StartSound(clip, SOUND_PLAY_LOOP, 1);
    // One second is ten lengths of the clip, yet the looping voice is still playing.
    Sleep(1000);
    EXPECT_EQ(IsSoundPlaying(clip), 1);
    // The reset stops every voice.
    HeadlessReset();
    EXPECT_EQ(IsSoundPlaying(clip), 0);
}

// Each valid start logs its clip, volume, pan, mode and the frame count at the time of the call.
// The first start is logged as frame 2 because two pumps came before it.
TEST_F(HeadlessTest, SoundStartsAreLogged) {
    TempWorkDir dir;
    int clip = LoadClip(100);
    ASSERT_GT(clip, 0);
    PumpMessages();
    PumpMessages();
    SetStartVolume(160, clip);
    SetSoundPan(-40, clip);
    StartSound(clip, SOUND_PLAY_ONCE, 1);
    PumpMessages();
    // Volume 400 and pan 300 are logged as 255, so values above 255 are clamped, while a pan of
    // -40 is kept as given.
    SetStartVolume(400, clip);
    SetSoundPan(300, clip);
    StartSound(clip, SOUND_PLAY_LOOP, 1);
    StartSound(-1, SOUND_PLAY_ONCE, 1);  // invalid: not a start
    ASSERT_EQ(HeadlessSoundStartCount(), 2);
    const HeadlessSoundStart* first = HeadlessGetSoundStart(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->clip, clip);
    EXPECT_EQ(first->volume, 160);
    EXPECT_EQ(first->pan, -40);
    EXPECT_EQ(first->mode, SOUND_PLAY_ONCE);
    EXPECT_EQ(first->frame, 2);
    const HeadlessSoundStart* second = HeadlessGetSoundStart(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->volume, 255);
    EXPECT_EQ(second->pan, 255);
    EXPECT_EQ(second->mode, SOUND_PLAY_LOOP);
    EXPECT_EQ(second->frame, 3);
    // An index past the last entry, or below 0, gives null.
    EXPECT_EQ(HeadlessGetSoundStart(2), nullptr);
    EXPECT_EQ(HeadlessGetSoundStart(-1), nullptr);
    HeadlessClearSoundLog();
    EXPECT_EQ(HeadlessSoundStartCount(), 0);
}

// After each HeadlessReset the sequence repeats, whatever seed was set in between, so a run's
// random numbers follow only from the reset.
TEST_F(HeadlessTest, ResetSeedsTheRandomNumbersWithOne) {
    HeadlessReset();
    int first[8];
    for (int& v : first) v = RollRandom(1000);
    SeedRandom(12345);
    RollRandom(1000);
    HeadlessReset();
    for (int v : first) EXPECT_EQ(RollRandom(1000), v);
}

}  // namespace
