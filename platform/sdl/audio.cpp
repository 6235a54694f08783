// The audio device of the SDL back end: its callback pulls from the mixer.
// Voice changes from the game's thread take the device lock through the
// mixer's lock hooks. Without an audio device the game is silent, unless
// the user named a driver that cannot start: that ends start-up.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "mixer.h"
#include "sdl_backend.h"

namespace {

SDL_AudioDeviceID g_device = 0;
bool g_audioInitialised = false;

void FillAudio(void* /*user*/, Uint8* stream, int length) {
    // SDL holds the device lock while it calls us.
    MixAudio(reinterpret_cast<int16_t*>(stream), length / int(MIXER_CHANNELS * sizeof(int16_t)));
}

void LockDevice() { SDL_LockAudioDevice(g_device); }

void UnlockDevice() { SDL_UnlockAudioDevice(g_device); }

// The driver the user named in SDL_AUDIODRIVER, or null.
const char* RequestedAudioDriver() {
    const char* name = std::getenv("SDL_AUDIODRIVER");
    return name != nullptr && *name != '\0' ? name : nullptr;
}

}  // namespace

bool OpenAudio() {
    if (g_device != 0) return true;
    const char* requested = RequestedAudioDriver();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        g_audioInitialised = true;
        SDL_AudioSpec want{};
        want.freq = MIXER_RATE;
        want.format = AUDIO_S16SYS;
        want.channels = MIXER_CHANNELS;
        want.samples = 1024;
        want.callback = FillAudio;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to whatever the hardware wants.
        g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (g_device == 0) {
        // A driver the user asked for is a promise we cannot keep; a machine
        // with no sound at all still plays, silently, and says so once.
        if (requested != nullptr) {
            std::fprintf(stderr,
                         "vellmarch: the audio driver could not start (SDL_AUDIODRIVER=%s: %s); unset "
                         "SDL_AUDIODRIVER or name a driver this system has\n",
                         requested, SDL_GetError());
            CloseAudio();
            return false;
        }
        std::fprintf(stderr, "vellmarch: no sound device could be opened (%s); the game plays without sound\n",
                     SDL_GetError());
        return true;
    }
    SetMixerLockHooks(LockDevice, UnlockDevice);
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

void CloseAudio() {
    if (g_device != 0) {
        // Closing waits for a running callback; after it no one mixes.
        SDL_CloseAudioDevice(g_device);
        SetMixerLockHooks(nullptr, nullptr);
        g_device = 0;
    }
    if (g_audioInitialised) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_audioInitialised = false;
    }
    HaltAllVoices();
}

// The real program keeps no log of sound starts.
void NoteSoundStart(int, int, int, int) {}
