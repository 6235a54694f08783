// The title-tune stream check against streams made here: the right stream
// passes (also when the program quit in the middle of the tune), and every
// way the audio path can break (silence, a tune before the key, late, at
// another pan, at another rate, in mono, broken off while the game ran, with
// other sound after it) fails the check.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "audio_stream_check.h"

namespace {

constexpr int CLIP_FRAMES = 4000;
constexpr int LEAD_FRAMES = 3000;  // silence before the tune, the key at 2000
constexpr int PRESS_FRAME = 2000;
constexpr int VOLUME = 150;
constexpr int LATEST_FRAME = LEAD_FRAMES + 2500;  // written while the game still ran
constexpr int QUIT_FRAMES = 3000;                 // of the clip heard before the program quit
constexpr int MINIMUM_FRAMES = 2000;

// A clip whose channels differ, so a swap or a pan shows.
std::vector<int16_t> MakeClip() {
    std::vector<int16_t> clip(CLIP_FRAMES * 2);
    for (int i = 0; i < CLIP_FRAMES; ++i) {
        clip[i * 2] = int16_t(12000 * std::sin(i * 0.05));
        clip[i * 2 + 1] = int16_t(9000 * std::sin(i * 0.031 + 1.0));
    }
    return clip;
}

enum class Fault { NONE, QUIT, SILENT, BEFORE_KEY, LATE, OTHER_PAN, HALF_RATE, MONO, CUT_SHORT, SOUND_AFTER };

struct StreamCase {
    const char* name;
    Fault fault;
    bool ok;
    int matched;  // frames of the clip a passing stream holds
};

void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

void PutFrame(std::vector<uint8_t>* out, int left, int right) {
    for (int v : {left, right}) {
        out->push_back(uint8_t(v & 0xFF));
        out->push_back(uint8_t((v >> 8) & 0xFF));
    }
}

std::vector<uint8_t> MakeStream(const std::vector<int16_t>& clip, Fault fault) {
    std::vector<uint8_t> out;
    int lead = LEAD_FRAMES;
    if (fault == Fault::BEFORE_KEY) lead = PRESS_FRAME - 500;
    if (fault == Fault::LATE) lead = LEAD_FRAMES + 20000;
    for (int i = 0; i < lead; ++i) PutFrame(&out, 0, 0);
    if (fault == Fault::SILENT) {
        for (int i = 0; i < CLIP_FRAMES + 1000; ++i) PutFrame(&out, 0, 0);
        return out;
    }
    int left = 0, right = 0;
    ExpectedGains(VOLUME, fault == Fault::OTHER_PAN ? -80 : 0, &left, &right);
    int frames = CLIP_FRAMES;
    if (fault == Fault::CUT_SHORT) frames = 1000;
    if (fault == Fault::QUIT) frames = QUIT_FRAMES;
    for (int i = 0; i < frames; ++i) {
        const int l = (clip[i * 2] * left) >> 16;
        const int r = (clip[i * 2 + 1] * right) >> 16;
        if (fault == Fault::MONO) {
            // A one-channel device: one sample per frame, the two channels mixed.
            const int m = (l + r) / 2;
            out.push_back(uint8_t(m & 0xFF));
            out.push_back(uint8_t((m >> 8) & 0xFF));
        } else {
            PutFrame(&out, l, r);
            if (fault == Fault::HALF_RATE) PutFrame(&out, l, r);
        }
    }
    if (fault == Fault::SOUND_AFTER) PutFrame(&out, 500, 500);
    for (int i = 0; i < 1000; ++i) PutFrame(&out, 0, 0);
    return out;
}

class StreamCheck : public ::testing::TestWithParam<StreamCase> {};

TEST_P(StreamCheck, JudgesTheStream) {
    const std::vector<int16_t> clip = MakeClip();
    const std::vector<uint8_t> stream = MakeStream(clip, GetParam().fault);
    TuneExpectation expected{clip.data(), CLIP_FRAMES, VOLUME, 0, PRESS_FRAME, LATEST_FRAME, MINIMUM_FRAMES};
    const TuneVerdict verdict = CheckTuneStream(stream.data(), stream.size(), expected);
    EXPECT_EQ(verdict.ok, GetParam().ok) << verdict.message;
    if (GetParam().ok) {
        EXPECT_EQ(verdict.startFrame, LEAD_FRAMES);
        EXPECT_EQ(verdict.matchedFrames, GetParam().matched);
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, StreamCheck,
                         ::testing::Values(StreamCase{"TheTuneAfterTheKey", Fault::NONE, true, CLIP_FRAMES},
                                           StreamCase{"QuitDuringTheTune", Fault::QUIT, true, QUIT_FRAMES},
                                           StreamCase{"Silent", Fault::SILENT, false, 0},
                                           StreamCase{"SoundBeforeTheKey", Fault::BEFORE_KEY, false, 0},
                                           StreamCase{"StartsTooLate", Fault::LATE, false, 0},
                                           StreamCase{"AnotherPan", Fault::OTHER_PAN, false, 0},
                                           StreamCase{"HalfTheRate", Fault::HALF_RATE, false, 0},
                                           StreamCase{"Mono", Fault::MONO, false, 0},
                                           StreamCase{"BrokenOffWhileTheGameRan", Fault::CUT_SHORT, false, 0},
                                           StreamCase{"SoundAfterTheTune", Fault::SOUND_AFTER, false, 0}),
                         [](const ::testing::TestParamInfo<StreamCase>& info) { return info.param.name; });

TEST(StreamCheck, ABrokenFrameIsRefused) {
    const std::vector<int16_t> clip = MakeClip();
    std::vector<uint8_t> stream = MakeStream(clip, Fault::NONE);
    stream.push_back(0);
    TuneExpectation expected{clip.data(), CLIP_FRAMES, VOLUME, 0, PRESS_FRAME, LATEST_FRAME, MINIMUM_FRAMES};
    EXPECT_FALSE(CheckTuneStream(stream.data(), stream.size(), expected).ok);
}

TEST(StreamCheck, GainsFollowVolumeAndPan) {
    int left = 0, right = 0;
    ExpectedGains(255, 0, &left, &right);
    EXPECT_EQ(left, 65536);
    EXPECT_EQ(right, 65536);
    ExpectedGains(255, 255, &left, &right);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 65536);
    ExpectedGains(255, -51, &left, &right);
    EXPECT_EQ(left, 65536);
    EXPECT_EQ(right, 52428);
    ExpectedGains(0, 0, &left, &right);
    EXPECT_EQ(left, 0);
}

}  // namespace
