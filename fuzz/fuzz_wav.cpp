// The sound loader: any bytes as a WAV file, loaded with LoadSoundClip as
// the game loads its sounds (three play buffers), then played once and
// looped through the mixer. The in-memory decoder must agree with the file
// loader, and a clip that loads has a length the mixer accepts.
#include <cstdlib>

#include "fuzz_support.h"
#include "mixer.h"
#include "platform.h"

namespace {

constexpr const char* PATH = "sound/fuzz.wav";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzWorkDir("wav");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile(PATH, data, size);
    int16_t* samples = nullptr;
    int frames = 0;
    const bool decoded = DecodeWav(data, size, &samples, &frames);
    FUZZ_CHECK(decoded == (samples != nullptr));
    if (decoded) FUZZ_CHECK(frames >= 1 && frames <= MAX_CLIP_FRAMES);
    std::free(samples);

    const int clip = LoadSoundClip(PATH, 3, -1);
    FUZZ_CHECK((clip > 0) == decoded);
    if (clip <= 0) {
        FUZZ_CHECK(clip == -1 && IsSoundPlaying(clip) == -1);
        return 0;
    }
    FUZZ_CHECK(GetClipFrameCount(clip) == frames);

    // Short mixes only, so a long clip costs no more than a short one.
    static int16_t out[2048 * MIXER_CHANNELS];
    FuzzRandom random{FuzzHash(data, size)};
    SetStartVolume(static_cast<int>(random.Next() % 300) - 20, clip);
    SetSoundPan(static_cast<int>(random.Next() % 600) - 300, clip);
    FUZZ_CHECK(StartSound(clip, SOUND_PLAY_ONCE) == 0);
    MixAudio(out, 2048);
    FUZZ_CHECK(IsSoundPlaying(clip) == (frames > 2048 ? 1 : 0));
    SetSoundLoopStart(static_cast<int>(random.Next() % 2000), clip);
    const int loopStart = GetClipLoopStart(clip);
    FUZZ_CHECK(loopStart >= 0 && loopStart < frames);
    FUZZ_CHECK(StartSound(clip, SOUND_PLAY_LOOP) == 0);
    MixAudio(out, 2048);
    MixAudio(out, 777);
    FUZZ_CHECK(IsSoundPlaying(clip) == 1);
    HaltSound(clip);
    FUZZ_CHECK(IsSoundPlaying(clip) == 0);
    FUZZ_CHECK(FreeSound(clip) == 0);
    FUZZ_CHECK(GetClipFrameCount(clip) == -1);
    return 0;
}
