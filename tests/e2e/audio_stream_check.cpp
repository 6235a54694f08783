// The title-tune stream check: finds where the clip starts in the device's
// output and compares every following frame with the clip at its gains.
#include "audio_stream_check.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int CHANNELS = 2;
// Each frame holds two channels of 16-bit samples, so frame n starts at byte 4n.
constexpr int FRAME_BYTES = CHANNELS * 2;
// The mixer truncates each scaled sample; allow one step either way so the
// check does not depend on the rounding.
constexpr int SAMPLE_TOLERANCE = 1;

// Reads a little-endian sample and casts it through int16_t so the sign comes back; for example,
// the bytes 0xFF, 0xFF give -1.
int SampleAt(const uint8_t* stream, int64_t frame, int channel) {
    const uint8_t* p = stream + frame * FRAME_BYTES + channel * 2;
    return int16_t(uint16_t(p[0] | (p[1] << 8)));
}

// The gain is out of 65536, so sample 1000 at gain 32768 gives 500; the right shift floors
// negative products. The result is clamped to the 16-bit range.
int Scaled(int sample, int gain) {
    int32_t v = (int32_t(sample) * gain) >> 16;
    return v > 32767 ? 32767 : (v < -32768 ? -32768 : v);
}

// An empty range, where from is at or past frames, counts as silent.
bool IsSilentFrom(const uint8_t* stream, int64_t from, int64_t frames) {
    for (int64_t i = from; i < frames; ++i) {
        if (SampleAt(stream, i, 0) != 0 || SampleAt(stream, i, 1) != 0) return false;
    }
    return true;
}

// All three numbers are always passed, and snprintf ignores the ones the format does not use; text
// beyond 255 characters is cut off.
std::string Format(const char* format, long long a, long long b = 0, long long c = 0) {
    char text[256];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

}  // namespace

// With the pan at -51, the right gain becomes 65536 * 204 / 255 = 52428 and the left stays whole;
// a pan of zero leaves both channels equal.
void ExpectedGains(int volume, int pan, int* left, int* right) {
    int gain = 0;
    if (volume >= 255) {
        gain = 65536;
    } else if (volume > 0) {
        gain = int(std::lround(std::pow(volume / 255.0, 2.5) * 65536.0));
    }
    *left = gain;
    *right = gain;
    if (pan > 0) *left = int(int64_t(gain) * (255 - pan) / 255);
    if (pan < 0) *right = int(int64_t(gain) * (255 + pan) / 255);
}

TuneVerdict CheckTuneStream(const uint8_t* stream, size_t bytes, const TuneExpectation& expected) {
    // The verdict starts as failed with startFrame -1, so every early return below reports
    // failure.
    TuneVerdict verdict{false, -1, 0, ""};
    if (bytes % FRAME_BYTES != 0) {
        verdict.message = Format("the stream is %lld bytes, not whole 16-bit stereo frames", (long long)bytes);
        return verdict;
    }
    const int64_t frames = int64_t(bytes / FRAME_BYTES);
    int gainLeft = 0, gainRight = 0;
    ExpectedGains(expected.volume, expected.pan, &gainLeft, &gainRight);

    // The first frame of the clip that is not silent at these gains.
    int64_t firstLoudClipFrame = -1;
    // The clip may begin with samples that scale to zero, which leave no trace in the stream; this
    // offset lets the first sound of the stream be lined up with the right clip frame.
    for (int64_t i = 0; i < expected.clipFrames; ++i) {
        if (Scaled(expected.clip[i * 2], gainLeft) != 0 || Scaled(expected.clip[i * 2 + 1], gainRight) != 0) {
            firstLoudClipFrame = i;
            break;
        }
    }
    if (firstLoudClipFrame < 0) {
        verdict.message = "the clip is silent at this volume: nothing to look for";
        return verdict;
    }
    int64_t firstLoud = -1;
    for (int64_t i = 0; i < frames; ++i) {
        if (SampleAt(stream, i, 0) != 0 || SampleAt(stream, i, 1) != 0) {
            firstLoud = i;
            break;
        }
    }
    if (firstLoud < 0) {
        verdict.message = Format("the stream is silent (%lld frames)", frames);
        return verdict;
    }
    if (firstLoud < expected.pressFrame) {
        verdict.message =
            Format("sound at frame %lld, before the key was pressed at frame %lld", firstLoud, expected.pressFrame);
        return verdict;
    }
    // If the clip's first audible frame is 5 and the stream's first sound is at frame 3005, the
    // clip started at frame 3000.
    const int64_t start = firstLoud - firstLoudClipFrame;
    verdict.startFrame = start;
    if (start < expected.pressFrame) {
        verdict.message = Format("the clip would have started at frame %lld, before the key at frame %lld", start,
                                 expected.pressFrame);
        return verdict;
    }
    if (start > expected.latestFrame) {
        verdict.message = Format("the clip starts at frame %lld, later than frame %lld", start, expected.latestFrame);
        return verdict;
    }
    // Only the clip frames that fit between start and the end of the stream are compared; a stream
    // that ends early is judged as far as it goes.
    const int64_t available = frames - start < expected.clipFrames ? frames - start : expected.clipFrames;
    int64_t heard = available;
    for (int64_t i = 0; i < available; ++i) {
        const int wantLeft = Scaled(expected.clip[i * 2], gainLeft);
        const int wantRight = Scaled(expected.clip[i * 2 + 1], gainRight);
        const int gotLeft = SampleAt(stream, start + i, 0);
        const int gotRight = SampleAt(stream, start + i, 1);
        if (std::abs(gotLeft - wantLeft) > SAMPLE_TOLERANCE || std::abs(gotRight - wantRight) > SAMPLE_TOLERANCE) {
            // Silence for good after the game stopped is the program quitting;
            // anything else is a fault.
            if (start + i >= expected.latestFrame && IsSilentFrom(stream, start + i, frames)) {
                // A mismatch at or after latestFrame, followed only by silence, is taken as the
                // program quitting. The frames matched so far count as heard, and the loop stops.
                heard = i;
                break;
            }
            // Frames 0 to i-1 matched before this mismatch.
            verdict.matchedFrames = i;
            char text[256];
            std::snprintf(text, sizeof text,
                          "clip frame %lld (stream frame %lld) is %d/%d, expected %d/%d (left/right)", (long long)i,
                          (long long)(start + i), gotLeft, gotRight, wantLeft, wantRight);
            verdict.message = text;
            return verdict;
        }
    }
    verdict.matchedFrames = heard;
    // After a one-shot clip ends, nothing else may sound.
    if (!IsSilentFrom(stream, start + heard, frames)) {
        verdict.message = Format("sound after the clip ended at frame %lld", start + heard);
        return verdict;
    }
    // Even a clean stream fails when the program quit too early to be heard for long enough.
    if (heard < expected.minimumFrames) {
        verdict.message = Format("only %lld frames of the clip were heard, %lld needed", heard, expected.minimumFrames);
        return verdict;
    }
    verdict.ok = true;
    verdict.message = Format("the clip starts at frame %lld and matches for %lld frames", start, heard);
    return verdict;
}
