// Sound effects and music: the 29 effects and six one-shot tunes loaded once,
// the area tune and the ending tune loaded by music code, and the one way the
// game plays an effect (volume, retrigger mode, world position).
#pragma once

#include <cstdint>

#include "game/frame/music_tracks.h"
#include "game/frame/sound_effects.h"

constexpr int SE_HANDLE_COUNT = 30;  // entry 0 is never loaded
constexpr int SOUND_BUFFERS = 3;
// The title tune's volume when it greets the title menu from the press-key
// title or the attract parade, a little above its own.
constexpr int TITLE_MENU_GREETING_VOLUME = 150;

// Retrigger modes of PlaySoundEffect.
constexpr int SE_MODE_SKIP_IF_PLAYING = 0;  // not started while still playing
constexpr int SE_MODE_OVERLAP = 1;          // next of the three buffers, over what it plays
constexpr int SE_MODE_RESTART = 2;          // stopped and started again

// A sound up to this many pixels below the view still counts as inside it.
constexpr int SOUND_BELOW_VIEW_ALLOWANCE = 60;
constexpr int SOUND_FADE_RANGE = 250;

struct MusicTrack {
    int32_t handle;
    int32_t loopMs;  // loop-back point of looped play; 0 = none
    int32_t volume;  // 0..255, set before each start
};

extern int32_t g_seHandles[SE_HANDLE_COUNT];
extern MusicTrack g_bgm[BGM_COUNT];  // by BgmClip
extern MusicTrack g_areaTune;        // the area's looping tune (or a boss tune)
extern MusicTrack g_endingTune;      // end-roll or staff-roll tune, played once

// Loads the 29 effects and the six one-shot tunes, each with three buffers.
void LoadSounds();

// Plays effect n (a SoundEffect, 1..29) at volume 0..255 with a retrigger
// mode (see the SE_MODE_ constants; any value other than 0 and 2 overlaps). When x and y
// are both non-zero the world position pans the sound and fades it with its
// distance from the view. An effect number outside 1..29 plays nothing.
void PlaySoundEffect(int n, int volume, int mode, int x, int y);

// The menus' cursor and confirm effects and the continue prompt's: no
// position, volume 160, with a retrigger mode (SE_MODE_RESTART or
// SE_MODE_SKIP_IF_PLAYING).
constexpr int MENU_SOUND_VOLUME = 160;
inline void PlayMenuSound(int effect, int mode) { PlaySoundEffect(effect, MENU_SOUND_VOLUME, mode, 0, 0); }

// Frees g_areaTune and g_endingTune, then loads the tune of a music code
// (7, 8 into g_endingTune; 14..20 into g_areaTune; other codes load nothing).
// The tune is not started.
void LoadAreaTune(int code);

// Starts a tune once from the top, at its own volume or at the one given.
void StartTuneOnce(const MusicTrack& tune);
void StartTuneOnce(const MusicTrack& tune, int volume);
// Starts a tune looped from the top at its volume; it loops back to its loop point.
void StartTuneLooped(const MusicTrack& tune);
