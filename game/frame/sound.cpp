// Sound effects and tunes.
#include "game/frame/sound.h"

#include <algorithm>
#include <cstdio>

#include "game/stage/camera.h"
#include "platform.h"

int32_t g_seHandles[SE_HANDLE_COUNT];
MusicTrack g_bgm[BGM_COUNT];
MusicTrack g_areaTune;
MusicTrack g_endingTune;

namespace {

constexpr int BGM_VOLUMES[BGM_COUNT] = {140, 150, 150, 150, 150, 140};

struct TuneEntry {
    int code;
    const char* path;
    int loopMs;
    int volume;
};

constexpr TuneEntry TUNES[] = {
    {MUSIC_END01, "sound/bgm_end01.wav", 0, 120},      {MUSIC_END02, "sound/bgm_end02.wav", 0, 130},
    {MUSIC_MAIN05, "sound/bgm_main05.wav", 3234, 140}, {MUSIC_MAIN06, "sound/bgm_main06.wav", 1763, 140},
    {MUSIC_MAIN07, "sound/bgm_main07.wav", 2420, 130}, {MUSIC_BOSS01, "sound/bgm_boss01.wav", 6075, 190},
    {MUSIC_BOSS02, "sound/bgm_boss02.wav", 4580, 190}, {MUSIC_MAIN08, "sound/bgm_main08.wav", 3682, 140},
    {MUSIC_MAIN09, "sound/bgm_main09.wav", 4088, 140},
};

}  // namespace

void LoadSounds() {
    char path[256];
    for (int n = 1; n <= SOUND_EFFECT_COUNT; ++n) {
        std::snprintf(path, sizeof path, "sound/SE%02d.wav", n);
        g_seHandles[n] = LoadSoundClip(path, SOUND_BUFFERS, -1);
    }
    for (int i = 0; i < BGM_COUNT; ++i) {
        std::snprintf(path, sizeof path, "sound/BGM%02d.wav", i + 1);
        g_bgm[i].handle = LoadSoundClip(path, SOUND_BUFFERS, -1);
        g_bgm[i].loopMs = 0;
        g_bgm[i].volume = BGM_VOLUMES[i];
    }
}

void PlaySoundEffect(int n, int volume, int mode, int x, int y) {
    if (n < 1 || n > SOUND_EFFECT_COUNT) return;
    int pan = 0;
    if (x != 0 && y != 0) {
        // Wide arithmetic: a position far outside the map must not overflow.
        const int64_t cx = g_camera.x;
        const int64_t cy = g_camera.y;
        int64_t dx = 0;
        int64_t rawPan = 0;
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
            dy = y - cy - VIEW_HEIGHT - SOUND_BELOW_VIEW_ALLOWANCE;
        }
        dy = std::max<int64_t>(dy, 0);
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
    for (const TuneEntry& tune : TUNES) {
        if (tune.code != code) continue;
        MusicTrack& track = (code == MUSIC_END01 || code == MUSIC_END02) ? g_endingTune : g_areaTune;
        track.handle = LoadSoundClip(tune.path, SOUND_BUFFERS, -1);
        track.loopMs = tune.loopMs;
        track.volume = tune.volume;
        return;
    }
}
