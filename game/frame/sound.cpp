// Sound effects and tunes.
#include "game/frame/sound.h"

#include <algorithm>
#include <cstdio>

#include "game/stage/camera.h"
#include "platform.h"

// Loads the effects and the fixed tunes once into handle tables, indexed by effect number and by
// BgmClip. It swaps the area or ending tune for each music code and plays effects with a pan and
// fade worked out from the camera. LoadSounds must run before any effect or fixed tune plays,
// because playing only reads handles from these tables. LoadAreaTune frees both variable tunes
// before loading a new one into whichever track the code selects.
int32_t g_seHandles[SE_HANDLE_COUNT];
MusicTrack g_bgm[BGM_COUNT];
MusicTrack g_areaTune;
MusicTrack g_endingTune;

void LoadSounds() {
    char path[256];
    // Effects count from 1, so entry 0 of g_seHandles is never filled; "%02d" turns n into the
    // two-digit names SE01 to SE29.
    for (int n = 1; n <= SOUND_EFFECT_COUNT; ++n) {
        std::snprintf(path, sizeof path, "sound/SE%02d.wav", n);
        g_seHandles[n] = LoadSoundClip(path, SOUND_BUFFERS, -1);
    }
    for (int i = 0; i < BGM_COUNT; ++i) {
        g_bgm[i].handle = LoadSoundClip(BGM_CLIP_FILES[i].path, SOUND_BUFFERS, -1);
        g_bgm[i].loopMs = 0;
        g_bgm[i].volume = BGM_CLIP_FILES[i].volume;
    }
}

void PlaySoundEffect(int n, int volume, int mode, int x, int y) {
    if (n < 1 || n > SOUND_EFFECT_COUNT) return;
    int pan = 0;
    // A zero on either axis means no position: the pan stays 0 and the volume passes through
    // unchanged.
    if (x != 0 && y != 0) {
        // Wide arithmetic: a position far outside the map must not overflow.
        const int64_t cx = g_camera.x;
        const int64_t cy = g_camera.y;
        int64_t dx = 0;
        int64_t rawPan = 0;
        // dx is the horizontal distance outside the view; the pan is negative left of the camera
        // and positive right of the view. For example, x 100 pixels left of the camera gives dx
        // 100 and pan -100, and the pan is clamped to -255..255.
        if (x < cx) {
            dx = cx - x;
            rawPan = x - cx;
        } else if (x > cx + VIEW_WIDTH) {
            dx = x - cx - VIEW_WIDTH;
            rawPan = dx;
        }
        pan = int(std::clamp<int64_t>(rawPan, -255, 255));
        int64_t dy = 0;
        if (y < cy) {
            dy = cy - y;
        } else if (y > cy + VIEW_HEIGHT) {
            // Below the view the 60-pixel allowance is subtracted, and the next max turns a
            // negative result into 0.
            dy = y - cy - VIEW_HEIGHT - SOUND_BELOW_VIEW_ALLOWANCE;
        }
        dy = std::max<int64_t>(dy, 0);
        // For dx 300 and dy 50, 300 > 150, so attenuation is 150. At volume 200 the factor is 0.8,
        // left is 100 and the volume becomes 80; an attenuation of 250 or more silences the
        // effect.
        const int64_t attenuation = dx > 3 * dy ? dx / 2 : 2 * dy;
        const float factor = float(volume) / float(SOUND_FADE_RANGE);
        const int64_t left = std::max<int64_t>(0, SOUND_FADE_RANGE - attenuation);
        volume = int(float(left) * factor);
    }
    int clip = g_seHandles[n];
    if (mode == SE_MODE_SKIP_IF_PLAYING) {
        if (IsSoundPlaying(clip) == 1) return;
    } else if (mode == SE_MODE_RESTART) {
        if (IsSoundPlaying(clip) == 1) HaltSound(clip);
    }
    SetStartVolume(volume, clip);
    SetSoundPan(pan, clip);
    StartSound(clip, SOUND_PLAY_ONCE, 1);
}

void LoadAreaTune(int code) {
    FreeSound(g_areaTune.handle);
    FreeSound(g_endingTune.handle);
    const TuneFile* tune = FindTuneFile(code);
    if (tune == nullptr) return;
    // The ending codes go into g_endingTune and every other code found goes into g_areaTune.
    MusicTrack& track = IsEndingTune(code) ? g_endingTune : g_areaTune;
    track.handle = LoadSoundClip(tune->path, SOUND_BUFFERS, -1);
    track.loopMs = tune->loopMs;
    track.volume = tune->volume;
}

void StartTuneOnce(const MusicTrack& tune) { StartTuneOnce(tune, tune.volume); }

void StartTuneOnce(const MusicTrack& tune, int volume) {
    SetStartVolume(volume, tune.handle);
    StartSound(tune.handle, SOUND_PLAY_ONCE, 1);
}

void StartTuneLooped(const MusicTrack& tune) {
    // The loop point is set before the start so that looped play returns to it rather than the
    // top.
    SetSoundLoopStart(tune.loopMs, tune.handle);
    SetStartVolume(tune.volume, tune.handle);
    StartSound(tune.handle, SOUND_PLAY_LOOP, 1);
}
