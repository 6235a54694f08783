// The mixer and the WAV reader: volume curve, pan, voices in turn, looping,
// halting, stale handles, and WAV files that must fail quietly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "headless.h"
#include "mixer.h"
#include "platform.h"
#include "test_support.h"

namespace {

// ---- small WAV builder ---------------------------------------------------------
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    // Writes the low 16 bits of v little-endian, low byte first, so 0x1234 becomes 0x34 then 0x12;
    // any higher bits are dropped.
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    // Two little-endian halves, low half first, so 0x0001AC44 (88132) becomes 44 AC 01 00.
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Copies exactly four characters, so every tag must be at least four long, which is why "fmt "
// keeps its trailing space.
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A RIFF WAV with the given format fields and raw sample bytes.
std::vector<uint8_t> MakeWav(int channels, int bits, uint32_t rate, const std::vector<uint8_t>& pcm,
                             int formatTag = 1) {
    // The layout is fixed: tag and format fields at 20..35, channels at 22, rate at 24, block
    // align at 32, "data" at 36, its size at 40 and samples from 44. The corrupt-file cases patch
    // these offsets directly.
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    // The RIFF size counts everything after this field: "WAVE" (4), the fmt header and body (8 +
    // 16), the data header (8) and the samples. With 8 sample bytes that is 44; the pad byte added
    // below is not counted.
    Put32(b, uint32_t(4 + 8 + 16 + 8 + pcm.size()));
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, uint32_t(formatTag));
    Put16(b, uint32_t(channels));
    Put32(b, rate);
    // Byte rate is the rate times the block align (channels * bits / 8); 16-bit stereo at 44100 Hz
    // gives 176400.
    Put32(b, rate * uint32_t(channels * bits / 8));
    Put16(b, uint32_t(channels * bits / 8));
    Put16(b, uint32_t(bits));
    PutTag(b, "data");
    Put32(b, uint32_t(pcm.size()));
    b.insert(b.end(), pcm.begin(), pcm.end());
    // A chunk of odd length is followed by one zero pad byte, which the data size written above
    // leaves out.
    if (pcm.size() & 1) b.push_back(0);
    return b;
}

// 16-bit samples, interleaved when stereo.
std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> b;
    // The cast keeps the two's-complement bit pattern, so -2000 is stored as 0xF830.
    for (int16_t s : samples) Put16(b, uint16_t(s));
    return b;
}

// A mono 44100 Hz ramp: sample i is (i % 30000), so a mixed value tells the
// position it came from.
std::vector<uint8_t> RampWav(int frames) {
    std::vector<int16_t> s;
    // Below 30000 frames the value equals the frame index, so tests with shorter ramps can read
    // the playback position straight from the mixed output.
    for (int i = 0; i < frames; ++i) s.push_back(int16_t(i % 30000));
    return MakeWav(1, 16, 44100, Pcm16(s));
}

// A mono 44100 Hz clip of one constant value.
std::vector<uint8_t> ConstantWav(int frames, int16_t value) {
    return MakeWav(1, 16, 44100, Pcm16(std::vector<int16_t>(size_t(frames), value)));
}

class MixerTest : public ::testing::Test {
protected:
    // Resetting the game and releasing every clip before each test keeps handles and voices from
    // an earlier test out of this one's mix.
    void SetUp() override {
        ResetHeadlessGame();
        ReleaseAllSounds();
    }
    void TearDown() override { ReleaseAllSounds(); }

    // Returns the loader's handle as it stands: a positive value on success and -1 on failure, as
    // the tests below expect.
    int Load(const std::string& name, const std::vector<uint8_t>& bytes) {
        WriteFileBytes(name, bytes.data(), bytes.size());
        return LoadSoundClip(name.c_str(), 3, -1);
    }

    // A failing GetVoiceState still fails the test through EXPECT_EQ but returns the zeroed state,
    // so later checks run rather than abort.
    VoiceState Voice(int clip, int voice) {
        VoiceState state{};
        EXPECT_EQ(GetVoiceState(clip, voice, &state), 0);
        return state;
    }

    // Mixes n frames and returns the last stereo frame.
    std::pair<int, int> MixFrames(int n) {
        // Holds n interleaved stereo frames; n must be at least 1 because the last frame is read
        // at index n - 1.
        std::vector<int16_t> out(size_t(n) * 2);
        MixAudio(out.data(), n);
        // Frame k's left sample is at 2k and its right sample at 2k + 1.
        return {out[size_t(n - 1) * 2], out[size_t(n - 1) * 2 + 1]};
    }

    TempWorkDir dir_;
};

// A freed handle is not reused: c differs from the freed a as well as from b, and a missing file
// gives -1 instead of a handle.
TEST_F(MixerTest, LoadGivesFreshPositiveHandlesThatNeverRepeat) {
    std::vector<uint8_t> wav = ConstantWav(100, 1000);
    int a = Load("a.wav", wav);
    int b = Load("b.wav", wav);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(FreeSound(a), 0);
    int c = Load("c.wav", wav);
    EXPECT_GT(c, 0);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(LoadSoundClip("missing.wav", 3, -1), -1);
}

TEST_F(MixerTest, VolumeCurveIsPowerTwoPointFive) {
    struct Case {
        int volume;
        double amplitude;
    };
    // Volumes above 255 count as 255 and volumes at or below 0 count as silence. For 128,
    // (128/255)^2.5 is about 0.1785, so a 20000 sample mixes to about 3570; the 1.0 tolerance
    // allows for rounding.
    const Case cases[] = {{255, 1.0},
                          {300, 1.0},
                          {0, 0.0},
                          {-20, 0.0},
                          {128, std::pow(128 / 255.0, 2.5)},
                          {160, std::pow(160 / 255.0, 2.5)},
                          {1, std::pow(1 / 255.0, 2.5)}};
    int clip = Load("c.wav", ConstantWav(1000, 20000));
    ASSERT_GT(clip, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        // Halting first leaves only the voice started below in the mix, so the one mixed frame
        // shows this case's volume alone.
        HaltSound(clip);
        ASSERT_EQ(SetStartVolume(c.volume, clip), 0);
        ASSERT_EQ(StartSound(clip, SOUND_PLAY_ONCE, 1), 0);
        auto [left, right] = MixFrames(1);
        EXPECT_NEAR(left, 20000 * c.amplitude, 1.0);
        EXPECT_NEAR(right, 20000 * c.amplitude, 1.0);
    }
}

TEST_F(MixerTest, VolumeAppliesToTheNextStartOnly) {
    int clip = Load("c.wav", ConstantWav(1000, 20000));
    ASSERT_GT(clip, 0);
    // The first start plays at the clip's start volume, which has not been changed yet.
    StartSound(clip, SOUND_PLAY_ONCE, 1);
    SetStartVolume(0, clip);
    // The voice already playing keeps its volume.
    EXPECT_EQ(Voice(clip, 0).gainLeft, 65536);
    // The second start goes to voice 1 and takes the volume 0 set in between.
    StartSound(clip, SOUND_PLAY_ONCE, 1);
    EXPECT_EQ(Voice(clip, 1).gainLeft, 0);
    EXPECT_EQ(Voice(clip, 0).gainLeft, 65536);
}

TEST_F(MixerTest, PanLowersOneChannelLinearly) {
    struct Case {
        int pan;
        double left;
        double right;
    };
    // A positive pan scales left by (255 - pan) / 255 and a negative pan scales right by (255 +
    // pan) / 255, so 128 gives 127/255 and -100 gives 155/255. Values beyond ±255 act as ±255.
    const Case cases[] = {{0, 1, 1},    {255, 0, 1},   {128, 127 / 255.0, 1}, {-255, 1, 0}, {-100, 1, 155 / 255.0},
                          {1000, 0, 1}, {-1000, 1, 0}, {1, 254 / 255.0, 1}};
    // 25500 is 255 * 100, so each 1/255 step is exactly 100 and the expected values are whole
    // numbers, such as 12700 for pan 128.
    int clip = Load("c.wav", ConstantWav(1000, 25500));
    ASSERT_GT(clip, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pan);
        HaltSound(clip);
        ASSERT_EQ(SetSoundPan(c.pan, clip), 0);
        StartSound(clip, SOUND_PLAY_ONCE, 1);
        auto [left, right] = MixFrames(1);
        EXPECT_NEAR(left, 25500 * c.left, 1.0);
        EXPECT_NEAR(right, 25500 * c.right, 1.0);
    }
}

TEST_F(MixerTest, VolumeAndPanCombine) {
    int clip = Load("c.wav", ConstantWav(1000, 30000));
    ASSERT_GT(clip, 0);
    SetStartVolume(200, clip);
    SetSoundPan(-51, clip);
    StartSound(clip, SOUND_PLAY_ONCE, 1);
    // (200/255)^2.5 is about 0.545, so left is about 16340 and right, with pan -51 scaling it by
    // 204/255, is about 13070.
    double amplitude = std::pow(200 / 255.0, 2.5);
    auto [left, right] = MixFrames(1);
    EXPECT_NEAR(left, 30000 * amplitude, 1.0);
    EXPECT_NEAR(right, 30000 * amplitude * 204 / 255.0, 1.0);
}

// Starts take the clip's voices in turn; the fourth start reaching voice 0 again shows three of
// them. The starts fall at frames 0, 100, 200 and 300, and 100 frames are mixed after each.
TEST_F(MixerTest, FourthStartTakesTheFirstBufferAgain) {
    int clip = Load("ramp.wav", RampWav(10000));
    ASSERT_GT(clip, 0);
    const int volumes[4] = {255, 200, 150, 100};
    for (int i = 0; i < 4; ++i) {
        SetStartVolume(volumes[i], clip);
        StartSound(clip, SOUND_PLAY_ONCE, 1);
        MixFrames(100);  // each start 100 frames after the one before
    }
    // Voice 0 was restarted by the fourth start: 100 frames in, at its volume.
    VoiceState v0 = Voice(clip, 0);
    EXPECT_EQ(v0.playing, 1);
    // Voice 0, restarted at frame 300, has played 100 frames; voice 1, started at 100, has played
    // 300; voice 2, started at 200, has played 200.
    EXPECT_EQ(v0.position, 100);
    EXPECT_EQ(v0.gainLeft, VolumeToGain(100));
    EXPECT_EQ(Voice(clip, 1).position, 300);
    EXPECT_EQ(Voice(clip, 1).gainLeft, VolumeToGain(200));
    EXPECT_EQ(Voice(clip, 2).position, 200);
    EXPECT_EQ(Voice(clip, 2).gainLeft, VolumeToGain(150));
    // The fifth start takes the second buffer.
    StartSound(clip, SOUND_PLAY_ONCE, 1);
    EXPECT_EQ(Voice(clip, 1).position, 0);
    EXPECT_EQ(Voice(clip, 0).position, 100);
}

// 4410 frames are 100 ms at 44100 Hz. The voice is still playing after 4409 mixed frames and stops
// once the last frame is mixed; after that the output is silent.
TEST_F(MixerTest, OneShotEndsAtTheEndOfTheClip) {
    int clip = Load("ramp.wav", RampWav(4410));
    ASSERT_GT(clip, 0);
    EXPECT_EQ(GetClipFrameCount(clip), 4410);
    EXPECT_EQ(IsSoundPlaying(clip), 0);
    StartSound(clip, SOUND_PLAY_ONCE, 1);
    EXPECT_EQ(IsSoundPlaying(clip), 1);
    MixFrames(4409);
    EXPECT_EQ(IsSoundPlaying(clip), 1);
    MixFrames(1);
    EXPECT_EQ(IsSoundPlaying(clip), 0);
    auto [left, right] = MixFrames(10);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
}

TEST_F(MixerTest, LoopingClipReturnsToItsLoopStart) {
    int clip = Load("ramp.wav", RampWav(4410));  // 100 ms
    ASSERT_GT(clip, 0);
    // The loop start is given in milliseconds: 50 ms at 44100 Hz is 50 * 44100 / 1000 = 2205
    // frames.
    ASSERT_EQ(SetSoundLoopStart(50, clip), 0);
    EXPECT_EQ(GetClipLoopStart(clip), 2205);
    StartSound(clip, SOUND_PLAY_LOOP, 1);
    MixFrames(4410);
    EXPECT_EQ(IsSoundPlaying(clip), 1);
    // The next frame comes from the loop start, not from the top.
    auto [left, right] = MixFrames(1);
    // The ramp value at frame 2205 is 2205, so this shows the voice wrapped to the loop start.
    EXPECT_EQ(left, 2205);
    EXPECT_EQ(right, 2205);
    // 2304 more frames end on frame 2205 + 99, and position then names the next frame, 2205 + 100.
    auto [left2, right2] = MixFrames(2205 + 99);
    (void)right2;
    EXPECT_EQ(left2, 2205 + 99);
    EXPECT_EQ(Voice(clip, 0).position, 2205 + 100);
    EXPECT_EQ(Voice(clip, 0).looping, 1);
}

TEST_F(MixerTest, LoopStartZeroOrPastTheEndLoopsTheWholeClip) {
    int clip = Load("ramp.wav", RampWav(1000));
    ASSERT_GT(clip, 0);
    // Zero, a negative value and one far past the 1000-frame clip all set the loop start to 0, so
    // after the whole clip the next frame is ramp value 0.
    for (int ms : {0, -5, 1000000}) {
        SCOPED_TRACE(ms);
        HaltSound(clip);
        SetSoundLoopStart(ms, clip);
        EXPECT_EQ(GetClipLoopStart(clip), 0);
        StartSound(clip, SOUND_PLAY_LOOP, 1);
        MixFrames(1000);
        auto [left, right] = MixFrames(1);
        (void)right;
        EXPECT_EQ(left, 0);
        EXPECT_EQ(IsSoundPlaying(clip), 1);
    }
}

// Three starts spread over the voices, one of them looping; one HaltSound must stop all
// CLIP_VOICES of them.
TEST_F(MixerTest, HaltStopsEveryBuffer) {
    int clip = Load("c.wav", ConstantWav(5000, 1000));
    ASSERT_GT(clip, 0);
    StartSound(clip, SOUND_PLAY_ONCE, 1);
    StartSound(clip, SOUND_PLAY_LOOP, 1);
    StartSound(clip, SOUND_PLAY_ONCE, 1);
    EXPECT_EQ(IsSoundPlaying(clip), 1);
    EXPECT_EQ(HaltSound(clip), 0);
    EXPECT_EQ(IsSoundPlaying(clip), 0);
    for (int v = 0; v < CLIP_VOICES; ++v) EXPECT_EQ(Voice(clip, v).playing, 0);
    auto [left, right] = MixFrames(5);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
    // A halted clip starts again normally.
    StartSound(clip, SOUND_PLAY_ONCE, 1);
    EXPECT_EQ(IsSoundPlaying(clip), 1);
}

TEST_F(MixerTest, MixingSaturates) {
    int loud = Load("loud.wav", ConstantWav(100, 30000));
    int quiet = Load("neg.wav", ConstantWav(100, -30000));
    ASSERT_GT(loud, 0);
    ASSERT_GT(quiet, 0);
    // Three voices of 30000 sum to 90000, which is held at 32767; three of -30000 give -90000,
    // held at -32768.
    for (int i = 0; i < 3; ++i) StartSound(loud, SOUND_PLAY_ONCE, 1);
    EXPECT_EQ(MixFrames(1).first, 32767);
    // Halting loud leaves the quiet voices started next still playing for the last check, which
    // mixes one more of their 100 frames.
    HaltSound(loud);
    for (int i = 0; i < 3; ++i) StartSound(quiet, SOUND_PLAY_ONCE, 1);
    EXPECT_EQ(MixFrames(1).first, -32768);
    // Voices are summed before the limit: +30000 x 2 and -30000 x 3 give -30000.
    StartSound(loud, SOUND_PLAY_ONCE, 1);
    StartSound(loud, SOUND_PLAY_ONCE, 1);
    EXPECT_EQ(MixFrames(1).first, -30000);
}

TEST_F(MixerTest, InvalidAndStaleHandlesDoNothing) {
    int clip = Load("c.wav", ConstantWav(1000, 1000));
    ASSERT_GT(clip, 0);
    StartSound(clip, SOUND_PLAY_LOOP, 1);
    ASSERT_EQ(FreeSound(clip), 0);
    int other = Load("d.wav", ConstantWav(1000, 2000));
    ASSERT_GT(other, 0);
    // A freed handle, 0, -1 and a handle never issued in this test all must return -1 from every
    // call.
    for (int handle : {clip, 0, -1, other + 1000}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(IsSoundPlaying(handle), -1);
        EXPECT_EQ(StartSound(handle, SOUND_PLAY_ONCE, 1), -1);
        EXPECT_EQ(HaltSound(handle), -1);
        EXPECT_EQ(SetStartVolume(10, handle), -1);
        EXPECT_EQ(SetSoundPan(10, handle), -1);
        EXPECT_EQ(SetSoundLoopStart(10, handle), -1);
        EXPECT_EQ(FreeSound(handle), -1);
        EXPECT_EQ(GetClipFrameCount(handle), -1);
    }
    // The freed clip's loop no longer sounds, and the live clip was untouched.
    EXPECT_EQ(IsSoundPlaying(other), 0);
    // The freed clip was started looping, so any sound here would come from a voice outliving its
    // clip.
    EXPECT_EQ(MixFrames(3).first, 0);
    StartSound(other, SOUND_PLAY_ONCE, 1);
    EXPECT_EQ(MixFrames(1).first, 2000);
}

// After ReleaseAllSounds both handles are rejected, and a's looping voice no longer reaches the
// mix.
TEST_F(MixerTest, ReleaseAllSoundsInvalidatesEveryHandle) {
    int a = Load("a.wav", ConstantWav(100, 1));
    int b = Load("b.wav", ConstantWav(100, 1));
    StartSound(a, SOUND_PLAY_LOOP, 1);
    ReleaseAllSounds();
    EXPECT_EQ(IsSoundPlaying(a), -1);
    EXPECT_EQ(IsSoundPlaying(b), -1);
    EXPECT_EQ(MixFrames(1).first, 0);
}

TEST_F(MixerTest, FormatsAreConvertedToStereo44100) {
    // 8-bit mono at 22050 Hz: twice as many frames, unsigned to signed.
    std::vector<uint8_t> bytes8 = {255, 255, 128, 128, 0, 0};
    int eight = Load("eight.wav", MakeWav(1, 8, 22050, bytes8));
    ASSERT_GT(eight, 0);
    EXPECT_EQ(GetClipFrameCount(eight), 12);
    StartSound(eight, SOUND_PLAY_ONCE, 1);
    std::vector<int16_t> out(24);
    MixAudio(out.data(), 12);
    EXPECT_EQ(out[0], 127 * 256);
    EXPECT_EQ(out[1], 127 * 256);
    EXPECT_EQ(out[2], 127 * 256);  // between two equal source frames
    // out[8] is output frame 4, which falls on source frame 2 (byte 128, so 0); out[22] is the
    // last frame, from the final 0 byte.
    EXPECT_EQ(out[8], 0);
    EXPECT_EQ(out[22], -128 * 256);
    // Halfway between 255 and 128 in the source: linear interpolation.
    EXPECT_EQ(out[6], (127 * 256 + 0) / 2);

    // 16-bit stereo keeps its two channels apart.
    int stereo = Load("stereo.wav", MakeWav(2, 16, 44100, Pcm16({1000, -2000, 1000, -2000})));
    ASSERT_GT(stereo, 0);
    EXPECT_EQ(GetClipFrameCount(stereo), 2);
    StartSound(stereo, SOUND_PLAY_ONCE, 1);
    // A 16-bit stereo clip at full volume and centred mixes each channel as it is: 1000 left,
    // -2000 right.
    auto [left, right] = MixFrames(1);
    EXPECT_EQ(left, 1000);
    EXPECT_EQ(right, -2000);

    // 11025 Hz to 44100 Hz: four times the frames.
    int slow = Load("slow.wav", MakeWav(1, 16, 11025, Pcm16({0, 400, 800})));
    // Three frames at 11025 Hz, scaled by 44100 / 11025 = 4, give 12.
    EXPECT_EQ(GetClipFrameCount(slow), 12);
    // 48000 Hz to 44100 Hz: fewer frames.
    int fast = Load("fast.wav", MakeWav(1, 16, 48000, Pcm16(std::vector<int16_t>(4800, 5))));
    // 4800 frames at 48000 Hz are 100 ms, or 4410 frames at 44100 Hz.
    EXPECT_EQ(GetClipFrameCount(fast), 4410);
}

// Clips are mixed from the file's own samples: at full volume, centred, every
// mixed frame equals the decoded buffer's, across rates, widths and channel
// counts, and after a loop back into the middle of the clip.
TEST_F(MixerTest, MixingFromTheFileMatchesTheDecodedFrames) {
    struct Case {
        int channels;
        int bits;
        uint32_t rate;
    } cases[] = {{1, 16, 22050}, {2, 16, 48000}, {1, 8, 11025}, {2, 8, 32000}, {2, 16, 44100}, {1, 16, 7919}};
    for (const Case& c : cases) {
        std::vector<uint8_t> pcm;
        // 3001 is odd, so the 8-bit mono case has an odd-length data chunk and gets a pad byte.
        const int sourceFrames = 3001;
        for (int i = 0; i < sourceFrames * c.channels; ++i) {
            // A fixed spread of values derived from i, so that neighbouring samples differ and any
            // misplaced frame shows.
            const int v = (i * 7919 + i / 3 * 104729) % 65536 - 32768;
            if (c.bits == 16) {
                Put16(pcm, uint16_t(v));
            } else {
                pcm.push_back(uint8_t(v >> 8));
            }
        }
        const std::vector<uint8_t> wav = MakeWav(c.channels, c.bits, c.rate, pcm);
        int16_t* decoded = nullptr;
        int frames = 0;
        // The decoded buffer is the reference: interleaved stereo frames at the mixer's rate. It
        // is released with std::free further down.
        ASSERT_TRUE(DecodeWav(wav.data(), wav.size(), &decoded, &frames));
        // Each case reuses the name mix.wav, so it starts with no clips left from the case before.
        ReleaseAllSounds();
        const int clip = Load("mix.wav", wav);
        ASSERT_GT(clip, 0);
        ASSERT_EQ(GetClipFrameCount(clip), frames);
        // 20 ms at 44100 Hz is 882 frames, whatever the source rate.
        SetSoundLoopStart(20, clip);  // 882 frames in
        const int loopStart = GetClipLoopStart(clip);
        SetStartVolume(255, clip);
        SetSoundPan(0, clip);
        StartSound(clip, SOUND_PLAY_LOOP, 1);
        // Mixing 1.5 clip lengths runs the whole clip once, then wraps and plays half a clip's
        // length from the loop start.
        const int mixed = frames + frames / 2;
        std::vector<int16_t> out(size_t(mixed) * 2);
        // Two calls check that each voice keeps its position between calls; the second writes from
        // sample 200, which is frame 100.
        MixAudio(out.data(), 100);  // in pieces, as a back end pulls it
        MixAudio(out.data() + 200, mixed - 100);
        int differing = 0;
        for (int i = 0; i < mixed; ++i) {
            // Output frame i maps to source frame i on the first pass and to loopStart + (i -
            // frames) after the wrap.
            const int at = i < frames ? i : loopStart + (i - frames);
            differing += out[size_t(i) * 2] != decoded[size_t(at) * 2];
            differing += out[size_t(i) * 2 + 1] != decoded[size_t(at) * 2 + 1];
        }
        EXPECT_EQ(differing, 0) << c.channels << " channels, " << c.bits << " bits, " << c.rate << " Hz";
        std::free(decoded);
    }
}

TEST_F(MixerTest, ExtraChunksAndOddLengthsAreRead) {
    // A LIST chunk of odd length (with its pad byte) before "data".
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    // The RIFF size is left at 0 and the load still succeeds, so the reader does not depend on
    // that field.
    Put32(b, 0);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, 1);
    Put32(b, 44100);
    Put32(b, 88200);
    Put16(b, 2);
    Put16(b, 16);
    PutTag(b, "LIST");
    // An odd size of 3 means the reader must skip 3 bytes plus one pad byte to reach "data".
    Put32(b, 3);
    b.push_back('a');
    b.push_back('b');
    b.push_back('c');
    b.push_back(0);
    PutTag(b, "data");
    // With a 2-byte block align, 5 bytes hold 2 whole frames; the fifth byte is ignored.
    Put32(b, 5);  // two whole frames and one stray byte
    for (uint8_t v : {0x10, 0x00, 0x20, 0x00, 0x30}) b.push_back(v);
    int clip = Load("list.wav", b);
    ASSERT_GT(clip, 0);
    EXPECT_EQ(GetClipFrameCount(clip), 2);
}

TEST_F(MixerTest, CorruptWavFilesFailQuietly) {
    const std::vector<uint8_t> good = MakeWav(1, 16, 44100, Pcm16({1, 2, 3, 4}));
    // Returns a copy of the good file with bytes overwritten from offset at; the original is left
    // untouched.
    auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> b = good;
        for (size_t i = 0; i < bytes.size(); ++i) b[at + i] = bytes[i];
        return b;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Dropping 3 bytes leaves 5 of the 8 sample bytes that the data chunk declares.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
    // The first 36 bytes are the RIFF header and fmt chunk, ending just before "data".
    std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
    std::vector<uint8_t> emptyData = MakeWav(1, 16, 44100, {});
    // A fmt size of 8 is too small to hold the 16 bytes of fields that follow.
    std::vector<uint8_t> fmtTooSmall = patched(16, {8, 0, 0, 0});
    // The patch offsets follow MakeWav's layout: 16 fmt size, 22 channels, 24 rate, 32 block
    // align, 40 data size.
    const Case cases[] = {
        {"empty", {}},
        {"riff only", {'R', 'I', 'F', 'F'}},
        {"not riff", patched(0, {'R', 'I', 'F', 'X'})},
        {"not wave", patched(8, {'A', 'V', 'I', ' '})},
        {"float format", MakeWav(1, 32, 44100, Pcm16({0, 0}), 3)},
        {"24 bit", MakeWav(1, 24, 44100, {1, 2, 3, 4, 5, 6})},
        {"three channels", MakeWav(3, 16, 44100, Pcm16({1, 2, 3}))},
        {"zero channels", patched(22, {0, 0})},
        {"zero rate", patched(24, {0, 0, 0, 0})},
        {"absurd rate", patched(24, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"block align mismatch", patched(32, {7, 0})},
        {"data longer than file", truncated},
        {"huge data size", patched(40, {0xF0, 0xFF, 0xFF, 0xFF})},
        {"huge fmt size", patched(16, {0xF0, 0xFF, 0xFF, 0xFF})},
        {"fmt too small", fmtTooSmall},
        {"no data chunk", noData},
        {"empty data chunk", emptyData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load("bad.wav", c.bytes), -1);
    }
    // The unpatched file loads, so each failure above comes from its own damage.
    EXPECT_GT(Load("good.wav", good), 0);
}

TEST_F(MixerTest, EveryTruncationAndByteFlipOfAWavIsSafe) {
    // Three stereo 16-bit frames make a 56-byte file: a 44-byte header and 12 sample bytes.
    std::vector<uint8_t> good = MakeWav(2, 16, 22050, Pcm16({100, -100, 200, -200, 300, -300}));
    // Every cut short of the whole file lacks part of a chunk: a failed load.
    for (size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        std::vector<uint8_t> cut(good.begin(), good.begin() + long(n));
        int16_t* samples = nullptr;
        // frames starts at -1 so the check below shows that a failed decode writes 0 to it.
        int frames = -1;
        EXPECT_FALSE(DecodeWav(cut.data(), cut.size(), &samples, &frames));
        EXPECT_EQ(samples, nullptr);
        EXPECT_EQ(frames, 0);
    }
    // Flip each byte to a few values: the reader must never crash or read
    // outside the buffer (the sanitizers watch); results may vary.
    for (size_t at = 0; at < good.size(); ++at) {
        for (uint8_t value : {uint8_t(0), uint8_t(1), uint8_t(0x7F), uint8_t(0xFF)}) {
            std::vector<uint8_t> b = good;
            b[at] = value;
            int16_t* samples = nullptr;
            int frames = 0;
            // A decode that succeeds must give a frame count from 1 to MAX_CLIP_FRAMES and a
            // buffer to free; one that fails must leave samples null.
            if (DecodeWav(b.data(), b.size(), &samples, &frames)) {
                EXPECT_GT(frames, 0);
                EXPECT_LE(frames, MAX_CLIP_FRAMES);
                std::free(samples);
            } else {
                EXPECT_EQ(samples, nullptr);
            }
        }
    }
}

}  // namespace
