// Our own WAV reader: RIFF/WAVE with a PCM "fmt " chunk (8-bit unsigned or
// 16-bit signed, mono or stereo, any rate) and a "data" chunk. The samples
// stay as the file has them; each mixer frame (44100 Hz stereo 16-bit) is
// worked out from them when it is needed, or all at once by DecodeWav. Every length is checked
// against the bytes actually present, so a corrupt or truncated file is a
// failed load and never a read past the buffer.
#include <cstdlib>
#include <cstring>

#include "mixer.h"

namespace {

constexpr uint32_t MAX_SOURCE_RATE = 384000;

uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

bool ParseFormat(const uint8_t* p, uint32_t size, WavSource* format) {
    if (size < 16) return false;
    uint16_t tag = ReadU16(p);
    if (tag == 0xFFFE) {
        // Extensible header: the sub-format's first two bytes give the real tag.
        if (size < 40) return false;
        tag = ReadU16(p + 24);
    }
    if (tag != 1) return false;
    format->channels = ReadU16(p + 2);
    format->rate = ReadU32(p + 4);
    format->blockAlign = ReadU16(p + 12);
    format->bits = ReadU16(p + 14);
    if (format->channels != 1 && format->channels != 2) return false;
    if (format->bits != 8 && format->bits != 16) return false;
    if (format->rate == 0 || format->rate > MAX_SOURCE_RATE) return false;
    if (format->blockAlign != format->channels * format->bits / 8) return false;
    return true;
}

// One source sample of channel `channel` of frame `frame`, as signed 16-bit.
inline int SourceSample(const WavSource& s, int64_t frame, int channel) {
    const uint8_t* p = s.pcm + frame * s.blockAlign;
    if (s.bits == 8) return (int(p[channel]) - 128) * 256;
    return int16_t(ReadU16(p + channel * 2));
}

}  // namespace

bool ParseWav(const uint8_t* data, size_t size, WavSource* source) {
    *source = WavSource{};
    if (!data || size < 12) return false;
    if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;

    WavSource format{};
    bool haveFormat = false;
    const uint8_t* pcm = nullptr;
    uint32_t pcmBytes = 0;
    size_t at = 12;
    while (size - at >= 8) {
        const uint8_t* chunk = data + at;
        uint32_t chunkSize = ReadU32(chunk + 4);
        size_t body = at + 8;
        if (chunkSize > size - body) return false;  // truncated or corrupt length
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (haveFormat || !ParseFormat(data + body, chunkSize, &format)) return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (pcm) return false;
            pcm = data + body;
            pcmBytes = chunkSize;
        }
        // Chunks are padded to an even length; the pad byte may be missing
        // after the last chunk.
        size_t next = body + chunkSize + (chunkSize & 1);
        if (next >= size) break;
        at = next;
    }
    if (!haveFormat || !pcm) return false;

    int64_t sourceFrames = pcmBytes / uint32_t(format.blockAlign);
    if (sourceFrames <= 0) return false;
    int64_t outFrames = sourceFrames * MIXER_RATE / format.rate;
    if (outFrames <= 0) outFrames = 1;
    if (outFrames > MAX_CLIP_FRAMES) return false;
    format.pcm = pcm;
    format.sourceFrames = sourceFrames;
    format.frames = int(outFrames);
    *source = format;
    return true;
}

void ReadMixerFrame(const WavSource& s, int64_t fixed, int16_t out[2]) {
    // Linear interpolation between the two nearest source frames, in 16.16
    // fixed point.
    int64_t index = fixed >> 16;
    int32_t fraction = int32_t(fixed & 0xFFFF);
    if (index >= s.sourceFrames) index = s.sourceFrames - 1;
    int64_t following = index + 1 < s.sourceFrames ? index + 1 : index;
    const int right = s.channels == 2 ? 1 : 0;
    for (int c = 0; c < 2; ++c) {
        int channel = c == 0 ? 0 : right;
        int a = SourceSample(s, index, channel);
        int b = SourceSample(s, following, channel);
        out[c] = int16_t(a + (int64_t(b - a) * fraction >> 16));
    }
}

bool DecodeWav(const uint8_t* data, size_t size, int16_t** samples, int* frames) {
    *samples = nullptr;
    *frames = 0;
    WavSource source;
    if (!ParseWav(data, size, &source)) return false;
    int16_t* out = static_cast<int16_t*>(std::malloc(size_t(source.frames) * MIXER_CHANNELS * sizeof(int16_t)));
    if (!out) return false;
    for (int64_t i = 0; i < source.frames; ++i) ReadMixerFrame(source, MixerFrameToFixed(source, i), out + i * 2);
    *samples = out;
    *frames = source.frames;
    return true;
}
