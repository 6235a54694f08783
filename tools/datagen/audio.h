// Tiny synthesiser: oscillators with envelopes mixed into a float buffer,
// written as 16-bit PCM WAV.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int RATE = 22050;

enum Wave { WAVE_SQUARE, WAVE_PULSE, WAVE_SAW, WAVE_TRIANGLE, WAVE_SINE, WAVE_NOISE };

struct Tone {
    Wave wave = WAVE_SQUARE;
    double freq = 440, freqEnd = 0;  // freqEnd 0 = steady; otherwise an exponential glide
    double start = 0, length = 0.1;  // seconds
    double attack = 0.005, release = 0.05;
    double volume = 0.3;
    double vibrato = 0;  // depth in semitones
    double lowpass = 0;  // 0 = off, else one-pole cutoff in Hz (noise colour)
};

struct Buffer {
    std::vector<float> s;
    long wrapFrom = -1, wrapTo = 0;  // samples past wrapFrom fold back to wrapTo (seamless loops)
    explicit Buffer(double seconds) : s((size_t)(seconds * RATE + 0.5)) {}
    void Add(long i, float v);
};

void Play(Buffer& b, const Tone& t, uint32_t seed = 1);
double NoteFreq(int midi);
std::vector<uint8_t> EncodeWav(const Buffer& b, double gain);
