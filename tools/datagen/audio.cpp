// Oscillators, envelopes and the WAV encoder.
#include "audio.h"

#include <algorithm>
#include <cmath>

// When a loop is set, indices at or past wrapFrom fold into [wrapTo, wrapFrom). For example, with
// wrapFrom 100 and wrapTo 20, i = 130 becomes 20 + 30 % 80 = 50. Indices still outside the buffer
// are dropped, and values add, so tones mix.
void Buffer::Add(long i, float v) {
    if (wrapFrom >= 0 && i >= wrapFrom) i = wrapTo + (i - wrapFrom) % (wrapFrom - wrapTo);
    if (i >= 0 && i < (long)s.size()) s[(size_t)i] += v;
}

// MIDI note 69 is 440 Hz and each semitone multiplies by 2^(1/12); note 81 gives 880 Hz.
double NoteFreq(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void Play(Buffer& b, const Tone& t, uint32_t seed) {
    long n = (long)(t.length * RATE), first = (long)std::lround(t.start * RATE);
    double phase = 0, lp = 0, noise = 0;
    // The seed is scrambled before use, so that nearby seeds start the noise generator far apart.
    uint32_t rng = seed * 747796405u + 2891336453u;
    int noiseHold = 0;
    for (long i = 0; i < n; ++i) {
        double tt = (double)i / RATE;
        double f = t.freq;
        // An exponential glide: at tt = 0 it gives freq, and at tt = length it reaches freqEnd.
        if (t.freqEnd > 0) f = t.freq * std::pow(t.freqEnd / t.freq, tt / t.length);
        if (t.vibrato > 0) f *= std::pow(2.0, t.vibrato * std::sin(tt * 2 * M_PI * 5.5) / 12.0);
        phase += f / RATE;
        // The phase counts cycles and keeps only the fraction, so the wave shapes below see a
        // value in [0, 1).
        phase -= std::floor(phase);
        double v = 0;
        switch (t.wave) {
            case WAVE_SQUARE:
                v = phase < 0.5 ? 1 : -1;
                break;
            case WAVE_PULSE:
                v = phase < 0.25 ? 1 : -1;
                break;
            case WAVE_SAW:
                v = 2 * phase - 1;
                break;
            case WAVE_TRIANGLE:
                v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
                break;
            case WAVE_SINE:
                v = std::sin(phase * 2 * M_PI);
                break;
            case WAVE_NOISE:
                // pitched noise: a new random value at the tone's frequency
                if (--noiseHold <= 0) {
                    rng = rng * 1664525u + 1013904223u;
                    noise = ((rng >> 8) & 0xFFFF) / 32767.5 - 1.0;
                    // Each value is held for RATE / f samples, with f at least 1; at 441 Hz that
                    // is 50 samples.
                    noiseHold = std::max(1, (int)(RATE / std::max(f, 1.0)));
                }
                v = noise;
                break;
        }
        if (t.lowpass > 0) {
            // One-pole low-pass coefficient from the cutoff in Hz. Without the filter, v passes
            // through unchanged.
            double a = 1 - std::exp(-2 * M_PI * t.lowpass / RATE);
            lp += a * (v - lp);
            v = lp;
        }
        double env = 1;
        if (tt < t.attack) env = tt / t.attack;
        double rel = t.length - tt;
        // A linear fade in over `attack` and a linear fade out over the last `release` seconds;
        // where the two overlap, the factors multiply.
        if (rel < t.release) env *= std::max(0.0, rel / t.release);
        b.Add(first + i, (float)(v * env * t.volume));
    }
}

std::vector<uint8_t> EncodeWav(const Buffer& b, double gain) {
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) out.push_back((uint8_t)(v >> (8 * k)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back((uint8_t)v);
        out.push_back((uint8_t)(v >> 8));
    };
    // 16-bit mono uses 2 bytes per sample. The RIFF size below is that plus the 36 header bytes
    // that follow the size field.
    uint32_t dataBytes = (uint32_t)b.s.size() * 2;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    u32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(RATE);
    // The byte rate is RATE * 2, followed by block align 2 and 16 bits per sample, which match the
    // 2-byte mono samples.
    u32(RATE * 2);
    u16(2);
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(dataBytes);
    for (float v : b.s) {
        double x = std::tanh(v * gain);  // soft limit instead of hard clipping
        // tanh maps any gain into (-1, 1), and scaling by 32000 keeps the peaks just inside the
        // int16 range.
        int16_t q = (int16_t)std::lround(x * 32000);
        u16((uint16_t)q);
    }
    return out;
}
