// Frame pacing with the virtual clock, and the merged input counters.
#include <gtest/gtest.h>

#include "game/frame/frame.h"
#include "headless.h"
#include "platform.h"
#include "test_support.h"

namespace {

// Each test starts from a reset headless game with software timing on, and with the timer's now
// and previous both set to the current virtual clock. Any time a test advances before PaceFrame
// therefore counts as the pass's own work.
class PacingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHeadlessGame();
        // With no present interval, PresentFrame leaves the clock alone. Any time that passes
        // inside PaceFrame is then the pacing's own waiting, and the elapsed-time checks below
        // depend on that.
        HeadlessSetPresentInterval(0);  // the pass's own time is advanced by hand
        g_frameTimer.period = FRAME_PERIOD_US;
        g_frameTimer.softwareTiming = 1;
        g_frameTimer.skipFlip = 0;
        g_frameTimer.now = QueryMicroseconds();
        g_frameTimer.previous = g_frameTimer.now;
    }
};

// With softwareTiming at 0, PaceFrame only presents. It never waits and never sets skipFlip,
// however late the pass ran.
TEST_F(PacingTest, WithTrustedVBlankPaceFrameOnlyPresents) {
    g_frameTimer.softwareTiming = 0;
    const int64_t before = QueryMicroseconds();
    HeadlessAdvanceClock(40000);  // even a very late pass
    PaceFrame();
    EXPECT_EQ(HeadlessGetPresentCount(), 1);
    EXPECT_EQ(g_frameTimer.skipFlip, 0);
    // The clock moved only by the 40000 the test added, so PaceFrame spent no virtual time.
    EXPECT_EQ(QueryMicroseconds(), before + 40000);  // no waiting
}

// Whatever the pass took, up to the late limit, PaceFrame pads the frame so the time from start is
// at least one period and at most period plus 3000, and it sets no skip.
TEST_F(PacingTest, SoftwarePacingWaitsOutTheWholePeriod) {
    const int64_t passes[] = {0, 1000, 13665, 13667, 16000, 16666, 19666};
    for (int64_t work : passes) {
        // The passes share one test, so the fixture is run again to restore the timer and clock
        // before each pass.
        SetUp();
        const int64_t start = g_frameTimer.now;
        HeadlessAdvanceClock(work);
        PaceFrame();
        SCOPED_TRACE(work);
        EXPECT_EQ(g_frameTimer.skipFlip, 0);
        EXPECT_GE(QueryMicroseconds() - start, FRAME_PERIOD_US);
        EXPECT_LT(QueryMicroseconds() - start, FRAME_PERIOD_US + 3001);
    }
}

// This is the lateness boundary: a pass that took period plus 3000 still counts as on time, while
// period plus 3001 sets skipFlip.
TEST_F(PacingTest, ExactlyPeriodPlus3000IsNotLateOneMoreIs) {
    HeadlessAdvanceClock(FRAME_PERIOD_US + 3000);
    PaceFrame();
    EXPECT_EQ(g_frameTimer.skipFlip, 0);

    SetUp();
    HeadlessAdvanceClock(FRAME_PERIOD_US + 3001);
    const int64_t late = QueryMicroseconds();
    PaceFrame();
    EXPECT_EQ(g_frameTimer.skipFlip, 1);
    // After a late pass, previous takes the late call's own time stamp rather than start plus one
    // period. The next period is measured from there, with no catching up.
    EXPECT_EQ(g_frameTimer.previous, late);
    // The late call still waits a whole period from its own time stamp.
    EXPECT_GE(QueryMicroseconds() - late, FRAME_PERIOD_US);
}

// After one late pass, the next two PaceFrame calls neither present nor wait, and the second one
// clears skipFlip. Presenting resumes on the fourth call.
TEST_F(PacingTest, ALatePassSkipsTheNextTwoPresents) {
    HeadlessAdvanceClock(FRAME_PERIOD_US + 5000);
    PaceFrame();
    ASSERT_EQ(HeadlessGetPresentCount(), 1);
    ASSERT_EQ(g_frameTimer.skipFlip, 1);
    const int64_t afterLate = QueryMicroseconds();

    PaceFrame();  // skipped: no present, no wait
    EXPECT_EQ(HeadlessGetPresentCount(), 1);
    // An unchanged clock shows the skipped call did no waiting.
    EXPECT_EQ(QueryMicroseconds(), afterLate);
    PaceFrame();  // skipped again, and the skip ends
    EXPECT_EQ(HeadlessGetPresentCount(), 1);
    EXPECT_EQ(g_frameTimer.skipFlip, 0);
    PaceFrame();
    EXPECT_EQ(HeadlessGetPresentCount(), 2);
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { ResetHeadlessGame(); }
    // A frame pumps messages before it reads input, as the game does. The pump moves the headless
    // frame and applies scripted input, so ReadInput sees that frame's state.
    void Frame() {
        PumpMessages();
        ReadInput();
    }
};

// g_keyHold counts the consecutive frames a key has been down and returns to 0 on release.
// IsKeyPressed is true only when the count is 1, the first frame of a press.
TEST_F(InputTest, CountersRiseWhileHeldAndDropToZeroOnRelease) {
    HeadlessSetKey(GAME_KEY_X, 1);
    HeadlessSetKey(30, 1);  // an ordinary key (A)
    Frame();
    EXPECT_EQ(g_keyHold[GAME_KEY_X], 1);
    EXPECT_TRUE(IsKeyPressed(GAME_KEY_X));
    EXPECT_EQ(g_keyHold[30], 1);
    Frame();
    Frame();
    EXPECT_EQ(g_keyHold[GAME_KEY_X], 3);
    EXPECT_FALSE(IsKeyPressed(GAME_KEY_X));
    HeadlessSetKey(GAME_KEY_X, 0);
    Frame();
    EXPECT_EQ(g_keyHold[GAME_KEY_X], 0);
    // Key 30 stayed down for all four frames, so its count kept rising independently of X.
    EXPECT_EQ(g_keyHold[30], 4);
}

// A game key merges up to three sources: its own key, a second key for the directions, and a pad
// bit. Holding several sources still adds one per frame, and the counter drops to 0 only once
// every source is up.
TEST_F(InputTest, MergedSourcesCountOncePerFrame) {
    struct Case {
        int key;
        int arrow;  // 0: none
        int padBit;
    };
    const Case cases[] = {
        {GAME_KEY_LEFT, 203, PAD_BIT_LEFT}, {GAME_KEY_RIGHT, 205, PAD_BIT_RIGHT}, {GAME_KEY_UP, 200, PAD_BIT_UP},
        {GAME_KEY_DOWN, 208, PAD_BIT_DOWN}, {GAME_KEY_Z, 0, PAD_BIT_BUTTON1},     {GAME_KEY_X, 0, PAD_BIT_BUTTON2},
        {GAME_KEY_C, 0, PAD_BIT_BUTTON3},   {GAME_KEY_ESC, 0, PAD_BIT_BUTTON9},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.key);
        HeadlessSetKey(c.key, 1);
        // An arrow of 0 means the game key has no second key.
        if (c.arrow != 0) HeadlessSetKey(c.arrow, 1);
        HeadlessSetPadBits(c.padBit);
        Frame();
        EXPECT_EQ(g_keyHold[c.key], 1);
        Frame();
        EXPECT_EQ(g_keyHold[c.key], 2);
        // Releasing one source while another stays down keeps it rising.
        HeadlessSetKey(c.key, 0);
        Frame();
        EXPECT_EQ(g_keyHold[c.key], 3);
        HeadlessSetPadBits(0);
        if (c.arrow != 0) {
            Frame();
            EXPECT_EQ(g_keyHold[c.key], 4);
            EXPECT_EQ(g_keyHold[c.arrow], 4);  // the arrow keeps its own counter
            HeadlessSetKey(c.arrow, 0);
        }
        // Every source is now released, so this frame clears the counter.
        Frame();
        EXPECT_EQ(g_keyHold[c.key], 0);
    }
}

// Pad bits alone raise the counters of the game keys they map to, and keys whose bits are clear
// stay at 0.
TEST_F(InputTest, PadAloneDrivesTheGameKeys) {
    HeadlessSetPadBits(PAD_BIT_LEFT | PAD_BIT_UP | PAD_BIT_BUTTON2);
    Frame();
    EXPECT_EQ(g_keyHold[GAME_KEY_LEFT], 1);
    EXPECT_EQ(g_keyHold[GAME_KEY_UP], 1);
    EXPECT_EQ(g_keyHold[GAME_KEY_X], 1);
    EXPECT_EQ(g_keyHold[GAME_KEY_RIGHT], 0);
    EXPECT_EQ(g_keyHold[GAME_KEY_Z], 0);
}

}  // namespace
