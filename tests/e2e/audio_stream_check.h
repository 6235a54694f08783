// The check behind the title-tune test of the real program: a raw stream
// written by SDL's file-writing audio driver (signed 16-bit stereo frames at
// the mixer rate) must hold one clip, started at a given volume and pan,
// with nothing but silence before the moment a key was pressed. The clip must
// begin after that moment and sound unbroken up to a frame written while the
// game still ran; after that frame the stream may fall silent for good (a
// program that quits frees its sounds before it closes the device).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct TuneExpectation {
    const int16_t* clip;  // the clip in mixer frames (interleaved left, right)
    int clipFrames;
    int volume;           // start volume 0..255
    int pan;              // -255 (left only) .. 255 (right only)
    int64_t pressFrame;   // every frame before this one must be silent
    int64_t latestFrame;  // the clip starts by this frame and sounds unbroken up to it
    int minimumFrames;    // at least this much of the clip must be heard
};

struct TuneVerdict {
    bool ok;
    int64_t startFrame;     // where the clip begins in the stream, -1 if never
    int64_t matchedFrames;  // frames of the clip found sample for sample
    std::string message;    // why it failed, or what was found
};

// `stream` holds `bytes` bytes of the device's output.
TuneVerdict CheckTuneStream(const uint8_t* stream, size_t bytes, const TuneExpectation& expected);

// The gain of each channel for a start volume and pan, out of 65536: volume
// follows (v/255)^2.5 and a pan lowers the far channel linearly.
void ExpectedGains(int volume, int pan, int* left, int* right);
