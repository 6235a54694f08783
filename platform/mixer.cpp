// Sound clips and their voices, and the mixer that sums them.
//
// Voices are changed from the game's thread and read by the mixer, which on
// the SDL back end runs on the audio thread; every change is made between
// the lock hooks, and clip memory is freed only after its voices were
// stopped under the lock.
#include "mixer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform.h"
#include "platform_internal.h"

namespace {

struct Voice {
    int playing;
    int looping;
    int position;
    int gainLeft;
    int gainRight;
};

struct SoundClip {
    int handle;        // 0 = free slot
    uint8_t* file;     // the whole WAV file, kept as read: its samples are mixed from it
    WavSource source;  // the samples within it
    int frames;
    int loopStart;    // frames
    int startVolume;  // 0..255, for the next start
    int pan;          // -255..255
    int voiceCount;
    int nextVoice;
    Voice voices[CLIP_VOICES];
};

SoundClip g_clips[MAX_SOUND_CLIPS];
int g_nextClipHandle = 1;
MixerLockFunction g_lockHook = nullptr;
MixerLockFunction g_unlockHook = nullptr;

void LockVoices() {
    if (g_lockHook) g_lockHook();
}

void UnlockVoices() {
    if (g_unlockHook) g_unlockHook();
}

SoundClip* FindClip(int handle) {
    if (handle <= 0) return nullptr;
    for (SoundClip& clip : g_clips) {
        if (clip.handle == handle) return &clip;
    }
    return nullptr;
}

int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

int16_t Saturate(int32_t v) {
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return int16_t(v);
}

}  // namespace

int VolumeToGain(int volume) {
    if (volume <= 0) return 0;
    if (volume >= 255) return 65536;
    return int(std::lround(std::pow(volume / 255.0, 2.5) * 65536.0));
}

void SetMixerLockHooks(MixerLockFunction lock, MixerLockFunction unlock) {
    g_lockHook = lock;
    g_unlockHook = unlock;
}

int LoadSoundClip(const char* path, int buffers, int /*unused*/) {
    if (!path) return -1;
    SoundClip* slot = nullptr;
    for (SoundClip& clip : g_clips) {
        if (clip.handle == 0) {
            slot = &clip;
            break;
        }
    }
    if (!slot) return -1;
    const WholeFile file = ReadRegularFile(path, size_t(MAX_WAV_FILE_BYTES));
    if (file.result != FILE_READ_OK) {
        ReportFileReadFault(path, file);
        return -1;
    }
    uint8_t* data = file.bytes;
    WavSource source;
    if (!ParseWav(data, file.size, &source)) {
        std::free(data);
        ReportDataFault(path,
                        "not a sound the game can play (a PCM WAV file of 8 or 16 bits, mono or stereo, "
                        "up to ten minutes), or damaged");
        return -1;
    }

    // The slot is free, so no voice of it is read by the mixer: fill it
    // completely, then publish the handle under the lock.
    SoundClip fresh{};
    fresh.file = data;
    fresh.source = source;
    fresh.frames = source.frames;
    fresh.startVolume = 255;
    fresh.voiceCount = ClampInt(buffers, 1, CLIP_VOICES);
    LockVoices();
    *slot = fresh;
    slot->handle = g_nextClipHandle++;
    UnlockVoices();
    return slot->handle;
}

// Every start plays its voice from the top: the game always asks for that.
int StartSound(int clipHandle, int mode, int /*fromTop*/) {
    SoundClip* clip = FindClip(clipHandle);
    if (!clip) return -1;
    int gain = VolumeToGain(clip->startVolume);
    int64_t left = gain;
    int64_t right = gain;
    if (clip->pan > 0) left = left * (255 - clip->pan) / 255;
    if (clip->pan < 0) right = right * (255 + clip->pan) / 255;
    LockVoices();
    Voice& voice = clip->voices[clip->nextVoice];
    clip->nextVoice = (clip->nextVoice + 1) % clip->voiceCount;
    voice.playing = 1;
    voice.looping = mode == SOUND_PLAY_LOOP ? 1 : 0;
    voice.position = 0;
    voice.gainLeft = int(left);
    voice.gainRight = int(right);
    UnlockVoices();
    NoteSoundStart(clipHandle, clip->startVolume, clip->pan, mode);
    return 0;
}

int HaltSound(int clipHandle) {
    SoundClip* clip = FindClip(clipHandle);
    if (!clip) return -1;
    LockVoices();
    for (Voice& voice : clip->voices) voice.playing = 0;
    UnlockVoices();
    return 0;
}

int IsSoundPlaying(int clipHandle) {
    SoundClip* clip = FindClip(clipHandle);
    if (!clip) return -1;
    LockVoices();
    int playing = 0;
    for (const Voice& voice : clip->voices) {
        if (voice.playing) playing = 1;
    }
    UnlockVoices();
    return playing;
}

// Volume and pan are taken by the next start; voices already sounding keep
// theirs. The values stay until changed, and every caller sets them before
// each start.
int SetStartVolume(int volume, int clipHandle) {
    SoundClip* clip = FindClip(clipHandle);
    if (!clip) return -1;
    clip->startVolume = ClampInt(volume, 0, 255);
    return 0;
}

int SetSoundPan(int pan, int clipHandle) {
    SoundClip* clip = FindClip(clipHandle);
    if (!clip) return -1;
    clip->pan = ClampInt(pan, -255, 255);
    return 0;
}

int SetSoundLoopStart(int milliseconds, int clipHandle) {
    SoundClip* clip = FindClip(clipHandle);
    if (!clip) return -1;
    int64_t frames = milliseconds <= 0 ? 0 : int64_t(milliseconds) * MIXER_RATE / 1000;
    // A loop point past the end would leave nothing to loop: loop the whole clip.
    if (frames >= clip->frames) frames = 0;
    LockVoices();
    clip->loopStart = int(frames);
    UnlockVoices();
    return 0;
}

int FreeSound(int clipHandle) {
    SoundClip* clip = FindClip(clipHandle);
    if (!clip) return -1;
    LockVoices();
    uint8_t* file = clip->file;
    *clip = SoundClip{};
    UnlockVoices();
    std::free(file);
    return 0;
}

void ReleaseAllSounds() {
    for (SoundClip& clip : g_clips) {
        if (clip.handle != 0) FreeSound(clip.handle);
    }
}

void HaltAllVoices() {
    LockVoices();
    for (SoundClip& clip : g_clips) {
        for (Voice& voice : clip.voices) voice.playing = 0;
    }
    UnlockVoices();
}

// Mixes one chunk into the 32-bit accumulator, advancing every voice.
static void MixChunk(int32_t* accum, int frames) {
    for (SoundClip& clip : g_clips) {
        if (clip.handle == 0 || clip.frames <= 0) continue;
        for (Voice& voice : clip.voices) {
            if (!voice.playing) continue;
            int32_t* dst = accum;
            int left = frames;
            while (left > 0) {
                if (voice.position >= clip.frames) {
                    if (!voice.looping) break;
                    voice.position = clip.loopStart < clip.frames ? clip.loopStart : 0;
                }
                int run = clip.frames - voice.position;
                if (run > left) run = left;
                // The source position of each mixer frame, stepped without a
                // division: (position x rate << 16) / 44100 as quotient and
                // remainder.
                const WavSource& source = clip.source;
                const int64_t numerator = int64_t(voice.position) * source.rate << 16;
                int64_t fixed = numerator / MIXER_RATE;
                int64_t remainder = numerator % MIXER_RATE;
                const int64_t stepWhole = (int64_t(source.rate) << 16) / MIXER_RATE;
                const int64_t stepRemainder = (int64_t(source.rate) << 16) % MIXER_RATE;
                for (int i = 0; i < run; ++i) {
                    int16_t frame[2];
                    ReadMixerFrame(source, fixed, frame);
                    dst[0] += (int32_t(frame[0]) * voice.gainLeft) >> 16;
                    dst[1] += (int32_t(frame[1]) * voice.gainRight) >> 16;
                    dst += MIXER_CHANNELS;
                    fixed += stepWhole;
                    remainder += stepRemainder;
                    if (remainder >= MIXER_RATE) {
                        remainder -= MIXER_RATE;
                        ++fixed;
                    }
                }
                voice.position += run;
                left -= run;
            }
            // A one-shot voice that reached its end is over now, not one mix
            // later, so IsSoundPlaying turns 0 as soon as the last frame went out.
            if (!voice.looping && voice.position >= clip.frames) voice.playing = 0;
        }
    }
}

void MixAudio(int16_t* out, int frames) {
    constexpr int CHUNK_FRAMES = 1024;
    static int32_t accum[CHUNK_FRAMES * MIXER_CHANNELS];
    if (!out) return;
    while (frames > 0) {
        int n = frames < CHUNK_FRAMES ? frames : CHUNK_FRAMES;
        std::memset(accum, 0, sizeof(accum));
        MixChunk(accum, n);
        for (int i = 0; i < n * MIXER_CHANNELS; ++i) out[i] = Saturate(accum[i]);
        out += n * MIXER_CHANNELS;
        frames -= n;
    }
}

int GetVoiceState(int clipHandle, int voice, VoiceState* state) {
    SoundClip* clip = FindClip(clipHandle);
    if (!clip || voice < 0 || voice >= CLIP_VOICES || !state) return -1;
    LockVoices();
    const Voice& v = clip->voices[voice];
    *state = VoiceState{v.playing, v.looping, v.position, v.gainLeft, v.gainRight};
    UnlockVoices();
    return 0;
}

int GetClipFrameCount(int clipHandle) {
    SoundClip* clip = FindClip(clipHandle);
    return clip ? clip->frames : -1;
}

int GetClipLoopStart(int clipHandle) {
    SoundClip* clip = FindClip(clipHandle);
    return clip ? clip->loopStart : -1;
}
