// The game's sound files by name, for tests that write their own clips: an
// effect's "sound/SE07.wav", a one-shot clip's "sound/BGM01.wav", a tune's
// "sound/bgm_main05.wav".
#pragma once

#include <cstdio>
#include <string>

#include "game/frame/music_tracks.h"
#include "game/frame/sound_effects.h"

inline std::string SoundEffectPath(int effect) {
    char path[32];
    std::snprintf(path, sizeof path, "sound/SE%02d.wav", effect);
    return path;
}

inline std::string BgmClipPath(int clip) { return BGM_CLIP_FILES[clip].path; }

inline std::string TunePath(int code) { return FindTuneFile(code)->path; }
