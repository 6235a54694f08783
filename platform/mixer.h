// The software sound mixer shared by both back ends. A clip is one WAV file
// kept as read, its samples in the file's own form, with a few voices ("play
// buffers") that are started in turn; the mixer works out each frame of its
// format (44100 Hz, stereo, signed 16-bit) from them as it mixes. The back end pulls
// mixed audio with MixAudio: the SDL back end from its audio callback, the
// headless back end in virtual time as its clock advances.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int MIXER_RATE = 44100;
constexpr int MIXER_CHANNELS = 2;
constexpr int CLIP_VOICES = 3;        // play buffers per clip
constexpr int MAX_SOUND_CLIPS = 256;  // clips loaded at once

// Longest clip accepted, in mixer frames (ten minutes), and the largest WAV
// file read; anything bigger is refused as a failed load.
constexpr int64_t MAX_CLIP_FRAMES = int64_t(MIXER_RATE) * 600;
constexpr int64_t MAX_WAV_FILE_BYTES = int64_t(256) * 1024 * 1024;

// Mixes every playing voice into `frames` stereo frames (interleaved left,
// right), saturating. Called with the voice lock already held by the caller's
// context (the SDL audio callback runs under the device lock).
void MixAudio(int16_t* out, int frames);

// The lock taken around every voice change made from the game's thread.
// The SDL back end installs the audio device lock; without hooks no lock is
// taken (the headless back end mixes on the game's thread).
typedef void (*MixerLockFunction)();
void SetMixerLockHooks(MixerLockFunction lock, MixerLockFunction unlock);

// Stops every voice of every clip (clips stay loaded).
void HaltAllVoices();

// Each back end defines this: told of every start of a valid clip, with the
// volume (0..255) and pan (-255..255) it starts with.
void NoteSoundStart(int clip, int volume, int pan, int mode);

// ---- WAV decoding -----------------------------------------------------------
// The samples of a WAV image as the file holds them (the image must outlive
// it) and how they map onto mixer frames.
struct WavSource {
    const uint8_t* pcm;    // first byte of the "data" chunk
    int64_t sourceFrames;  // frames of the file
    int channels;          // 1 or 2
    int bits;              // 8 (unsigned) or 16 (signed)
    uint32_t rate;         // frames a second
    int blockAlign;        // bytes a frame
    int frames;            // mixer frames it gives
};

// Checks a RIFF WAV image and describes its samples; false, with nothing
// filled in, for anything corrupt, truncated, unsupported, empty or too large.
bool ParseWav(const uint8_t* data, size_t size, WavSource* source);

// Mixer frame i sits at source frame (i x rate) / 44100 in 16.16 fixed point.
inline int64_t MixerFrameToFixed(const WavSource& s, int64_t i) { return (i * int64_t(s.rate) << 16) / MIXER_RATE; }

// The two samples (left, right) of the mixer frame at that source position:
// linear interpolation between the two nearest source frames.
void ReadMixerFrame(const WavSource& s, int64_t fixed, int16_t out[2]);

// Decodes a RIFF WAV image (PCM, 8 or 16 bit, mono or stereo, any rate) into
// a newly malloc'd buffer of mixer frames, each as the mixer works it out. Returns false, allocating nothing,
// for anything corrupt, truncated, unsupported, empty or too large.
bool DecodeWav(const uint8_t* data, size_t size, int16_t** samples, int* frames);

// ---- for tests ---------------------------------------------------------------
struct VoiceState {
    int playing;   // 1 while the voice sounds
    int looping;   // 1 for looped play
    int position;  // next frame to be mixed
    int gainLeft;  // 0..65536 (65536 = full amplitude)
    int gainRight;
};
// 0 and the state of voice `voice` (0..CLIP_VOICES-1) of the clip, or -1 for
// an invalid handle or voice index.
int GetVoiceState(int clip, int voice, VoiceState* state);
// Length of the clip in mixer frames, -1 for an invalid handle.
int GetClipFrameCount(int clip);
// Loop-back point of the clip in mixer frames, -1 for an invalid handle.
int GetClipLoopStart(int clip);
// Amplitude, as a 0..65536 gain, that a start volume gives.
int VolumeToGain(int volume);
