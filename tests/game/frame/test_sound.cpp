// Sound effects and tunes through the headless mixer: retrigger modes, pan
// and fade by world position, the tunes' loop points and their freeing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/frame/sound.h"
#include "game/stage/camera.h"
#include "headless.h"
#include "mixer.h"
#include "platform.h"
#include "test_support.h"

namespace {

// A mono 16-bit WAV at the mixer's rate, so a clip lasts exactly
// frames / 735 video frames.
void WriteWav(const std::string& path, int frames) {
    // The header is built byte by byte in little-endian order: a RIFF chunk, a 16-byte PCM fmt
    // chunk, then a data chunk of two bytes per frame. For 22050 frames, the data size is 44100
    // and the RIFF size is 44136.
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size counts everything after this field: the 4-byte "WAVE" tag, the 24-byte fmt
    // chunk and the 8-byte data chunk header (36 in total), plus the sample bytes.
    u32(uint32_t(36 + frames * 2));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    // The fields are format 1 (PCM), one channel, the rate, a byte rate of two bytes per frame, a
    // block align of 2 and 16 bits per sample.
    u16(1);
    u16(1);
    u32(MIXER_RATE);
    u32(MIXER_RATE * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(uint32_t(frames * 2));
    // The samples form a square wave that holds +3000 for 50 frames, then -3000 for 50 frames, so
    // the clip is not silent.
    for (int i = 0; i < frames; ++i) u16(uint16_t(i % 100 < 50 ? 3000 : -3000));
    WriteFileBytes(path, b.data(), b.size());
}

constexpr int SAMPLES_PER_FRAME = MIXER_RATE / 60;  // 735
constexpr int EFFECT_FRAMES = 30;                   // every test effect lasts half a second
constexpr int NO_TUNE_CODE = 12;                    // between the ending and the area tunes

// The one-shot clips by name, with their files and volumes. Each clip is a
// little longer than the one before, so its length tells which file it is.
struct ClipCase {
    int clip;
    const char* file;
    int volume;
};

// Each entry names its clip, so the tests find a record through c.clip rather than through the
// entry's position in the array.
const ClipCase CLIPS[BGM_COUNT] = {
    {BGM_TITLE, "sound/BGM01.wav", 140},        {BGM_AREA_JINGLE, "sound/BGM02.wav", 150},
    {BGM_AREA_CLEARED, "sound/BGM03.wav", 150}, {BGM_ENDING_FANFARE, "sound/BGM04.wav", 150},
    {BGM_GAME_OVER, "sound/BGM05.wav", 150},    {BGM_STAGE_MAP, "sound/BGM06.wav", 140},
};

// For clip 2, the length is 30 × 735 + 20 = 22070 samples. A clip numbered 0 would have the same
// length as an effect.
int ClipLength(int clip) { return EFFECT_FRAMES * SAMPLES_PER_FRAME + clip * 10; }

void WriteSoundFolder() {
    char path[64];
    // The effects are numbered from 1, so file SE01 goes with g_seHandles[1]. All the effects have
    // the same length, so their lengths cannot tell them apart.
    for (int n = 1; n <= SOUND_EFFECT_COUNT; ++n) {
        std::snprintf(path, sizeof path, "sound/SE%02d.wav", n);
        WriteWav(path, EFFECT_FRAMES * SAMPLES_PER_FRAME);
    }
    for (const ClipCase& c : CLIPS) WriteWav(c.file, ClipLength(c.clip));
}

void AdvanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) PresentFrame();
}

// The count covers the clip's CLIP_VOICES buffers. A buffer counts only when its state can be read
// (return value 0) and it is playing.
int PlayingVoices(int clip) {
    int count = 0;
    for (int v = 0; v < CLIP_VOICES; ++v) {
        VoiceState state;
        if (GetVoiceState(clip, v, &state) == 0 && state.playing) ++count;
    }
    return count;
}

class SoundTest : public ::testing::Test {
protected:
    // Sounds are released before the folder is rewritten and reloaded, so no handle from an
    // earlier test is left over. The log is cleared last, so anything logged during loading is not
    // counted by the tests.
    void SetUp() override {
        ResetHeadlessGame();
        ReleaseAllSounds();
        ResetCamera(CAMERA_FOLLOW);
        WriteSoundFolder();
        LoadSounds();
        HeadlessClearSoundLog();
    }
    void TearDown() override { ReleaseAllSounds(); }
    // The fixture constructs this member before SetUp runs, so it exists before any of the
    // relative "sound/" paths are written.
    TempWorkDir dir_;
};

// Slot 0 is never filled: effect numbers start at 1. Each loaded handle must differ from every
// earlier one.
TEST_F(SoundTest, LoadSoundsFillsEffectsAndOneShotTunes) {
    EXPECT_EQ(g_seHandles[0], 0);
    for (int n = 1; n <= SOUND_EFFECT_COUNT; ++n) {
        EXPECT_GT(g_seHandles[n], 0) << n;
        EXPECT_EQ(GetClipFrameCount(g_seHandles[n]), EFFECT_FRAMES * SAMPLES_PER_FRAME);
        for (int m = 1; m < n; ++m) EXPECT_NE(g_seHandles[m], g_seHandles[n]);
    }
    for (const ClipCase& c : CLIPS) {
        EXPECT_GT(g_bgm[c.clip].handle, 0) << c.file;
        EXPECT_EQ(GetClipFrameCount(g_bgm[c.clip].handle), ClipLength(c.clip)) << c.file;
        EXPECT_EQ(g_bgm[c.clip].loopMs, 0) << c.file;
        EXPECT_EQ(g_bgm[c.clip].volume, c.volume) << c.file;
    }
}

// Position (0, 500) has a zero coordinate, so it counts as no position: the volume passes through
// unchanged and the pan is centred.
TEST_F(SoundTest, EffectWithoutPositionKeepsItsVolume) {
    PlaySoundEffect(SE_SWORD_HIT, 180, SE_MODE_SKIP_IF_PLAYING, 0, 500);
    ASSERT_EQ(HeadlessSoundStartCount(), 1);
    const HeadlessSoundStart* start = HeadlessGetSoundStart(0);
    EXPECT_EQ(start->clip, g_seHandles[SE_SWORD_HIT]);
    EXPECT_EQ(start->volume, 180);
    EXPECT_EQ(start->pan, 0);
    EXPECT_EQ(start->mode, SOUND_PLAY_ONCE);
}

TEST_F(SoundTest, ModeZeroDoesNothingWhileThePlayLasts) {
    // With the camera at (1000, 1000), x = 900 lies 100 to the left of the view, which gives pan
    // -100.
    g_camera.x = 1000;
    g_camera.y = 1000;
    PlaySoundEffect(SE_THROWN_FORCE, 180, SE_MODE_SKIP_IF_PLAYING, 900, 1100);  // pan -100
    AdvanceFrames(EFFECT_FRAMES - 2);
    // This call comes two frames before the first play ends, so it is skipped completely,
    // including its pan.
    PlaySoundEffect(SE_THROWN_FORCE, 180, SE_MODE_SKIP_IF_PLAYING, 1500, 1100);  // would pan right
    EXPECT_EQ(HeadlessSoundStartCount(), 1);
    // Not even the pan changed: a plain start of the clip still pans left.
    StartSound(g_seHandles[SE_THROWN_FORCE], SOUND_PLAY_ONCE, 1);
    EXPECT_EQ(HeadlessGetSoundStart(1)->pan, -100);
    // Halting ends the play, so the next mode-zero call is not skipped and becomes the third
    // start.
    HaltSound(g_seHandles[SE_THROWN_FORCE]);

    PlaySoundEffect(SE_THROWN_FORCE, 180, SE_MODE_SKIP_IF_PLAYING, 0, 0);
    EXPECT_EQ(HeadlessSoundStartCount(), 3);  // ended: it plays again
}

TEST_F(SoundTest, ModeZeroRepeatsBackToBackWhenAskedEveryFrame) {
    // The loop asks for the effect on each of 95 frames. Starts happen only when the previous
    // 30-frame play has ended, at about frames 0, 30, 60 and 90, which makes 4 starts.
    for (int frame = 0; frame < 3 * EFFECT_FRAMES + 5; ++frame) {
        PlaySoundEffect(SE_FOOTSTEP, 160, SE_MODE_SKIP_IF_PLAYING, 0, 0);
        AdvanceFrames(1);
    }
    EXPECT_EQ(HeadlessSoundStartCount(), 4);
    EXPECT_LE(PlayingVoices(g_seHandles[SE_FOOTSTEP]), 1);
}

TEST_F(SoundTest, ModeOneOverlapsOnTheThreeBuffersInTurn) {
    // Each play starts two frames after the previous one, so all three buffers are busy at the
    // same time.
    int clip = g_seHandles[SE_SHING];
    for (int i = 0; i < 3; ++i) {
        PlaySoundEffect(SE_SHING, 170, SE_MODE_OVERLAP, 0, 0);
        AdvanceFrames(2);
    }
    EXPECT_EQ(HeadlessSoundStartCount(), 3);
    EXPECT_EQ(PlayingVoices(clip), 3);
    VoiceState first;
    ASSERT_EQ(GetVoiceState(clip, 0, &first), 0);
    // After six frames, buffer 0 has played at least five frames' worth of samples. The one-frame
    // margin allows for when the mixer advances.
    EXPECT_GE(first.position, 6 * SAMPLES_PER_FRAME - SAMPLES_PER_FRAME);

    PlaySoundEffect(SE_SHING, 170, SE_MODE_OVERLAP, 0, 0);  // the fourth play takes buffer 0 again
    EXPECT_EQ(HeadlessSoundStartCount(), 4);
    EXPECT_EQ(PlayingVoices(clip), 3);
    ASSERT_EQ(GetVoiceState(clip, 0, &first), 0);
    EXPECT_EQ(first.position, 0);
}

// A restart stops the old play and starts the clip on the next buffer (buffer 1) from position 0.
// That leaves exactly one voice playing.
TEST_F(SoundTest, ModeTwoStopsAndRestarts) {
    int clip = g_seHandles[SE_LIGHTNING];
    PlaySoundEffect(SE_LIGHTNING, 180, SE_MODE_RESTART, 0, 0);
    AdvanceFrames(10);
    PlaySoundEffect(SE_LIGHTNING, 180, SE_MODE_RESTART, 0, 0);
    EXPECT_EQ(HeadlessSoundStartCount(), 2);
    EXPECT_EQ(PlayingVoices(clip), 1);
    VoiceState voice;
    ASSERT_EQ(GetVoiceState(clip, 1, &voice), 0);
    EXPECT_EQ(voice.playing, 1);
    EXPECT_EQ(voice.position, 0);
    // It then lasts a whole play from the restart.
    AdvanceFrames(EFFECT_FRAMES - 2);
    EXPECT_EQ(IsSoundPlaying(clip), 1);
    AdvanceFrames(3);
    EXPECT_EQ(IsSoundPlaying(clip), 0);
}

TEST_F(SoundTest, ModesOtherThanZeroAndTwoOverlap) {
    // Mode 5 and mode -1 both give two starts on two voices, so any mode other than 0 or 2
    // overlaps.
    PlaySoundEffect(SE_HERO_SWING, 170, 5, 0, 0);
    PlaySoundEffect(SE_HERO_SWING, 170, -1, 0, 0);
    EXPECT_EQ(HeadlessSoundStartCount(), 2);
    EXPECT_EQ(PlayingVoices(g_seHandles[SE_HERO_SWING]), 2);
}

TEST_F(SoundTest, EffectNumbersOutsideTheTablePlayNothing) {
    // Effect 0 and any number outside 1..SOUND_EFFECT_COUNT start nothing, in every mode.
    for (int n : {-1, 0, SOUND_EFFECT_COUNT + 1, 1000}) PlaySoundEffect(n, 180, SE_MODE_OVERLAP, 0, 0);
    EXPECT_EQ(HeadlessSoundStartCount(), 0);
}

TEST_F(SoundTest, MissingFilesStaySilent) {
    ReleaseAllSounds();
    // With the folder gone, LoadSounds gets no usable handles, so plays in both modes start
    // nothing. The tune volumes are still set from the table.
    std::filesystem::remove_all("sound");
    LoadSounds();
    PlaySoundEffect(SE_SWORD_HIT, 180, SE_MODE_SKIP_IF_PLAYING, 0, 0);
    PlaySoundEffect(SE_SWORD_HIT, 180, SE_MODE_RESTART, 0, 0);
    EXPECT_EQ(HeadlessSoundStartCount(), 0);
    for (const ClipCase& c : CLIPS) EXPECT_EQ(g_bgm[c.clip].volume, c.volume) << c.file;
}

// ---- pan and fade by world position -------------------------------------------

struct PositionCase {
    const char* name;
    int dx;  // position relative to the camera (1000, 1000)
    int dy;
    int volume;
    int expectVolume;
    int expectPan;
};

std::ostream& operator<<(std::ostream& out, const PositionCase& c) { return out << c.name; }

// This reuses SoundTest's setup, so each position case starts with the effects freshly loaded.
class PositionTest : public SoundTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PositionTest, PanAndFade) {
    const PositionCase& p = GetParam();
    g_camera.x = 1000;
    g_camera.y = 1000;
    PlaySoundEffect(SE_SWORD_HIT, p.volume, SE_MODE_OVERLAP, 1000 + p.dx, 1000 + p.dy);
    ASSERT_EQ(HeadlessSoundStartCount(), 1);
    EXPECT_EQ(HeadlessGetSoundStart(0)->volume, p.expectVolume);
    EXPECT_EQ(HeadlessGetSoundStart(0)->pan, p.expectPan);
}

// The view covers dx 0..320 and dy 0..240. A sound inside it, or up to 60 below it, keeps its
// volume. Otherwise the volume becomes volume × (250 − a) / 250, rounded down, and a sound with a
// of 250 or more is silent. In left100, 100 to the side gives a 50, so 180 × 200 / 250 = 144. In
// above100, 100 above gives a 200, so the volume is 36. The pan is the signed horizontal distance
// outside the view, clamped to ±255.
INSTANTIATE_TEST_SUITE_P(
    Positions, PositionTest,
    ::testing::Values(PositionCase{"inView", 160, 120, 180, 180, 0}, PositionCase{"viewCorners", 0, 240, 180, 180, 0},
                      PositionCase{"viewRightEdge", 320, 0, 180, 180, 0},
                      PositionCase{"left100", -100, 120, 180, 144, -100},  // a 50: 200 x 180 / 250
                      PositionCase{"right100", 420, 120, 180, 144, 100},
                      PositionCase{"left400PanClamped", -400, 120, 180, 36, -255},
                      PositionCase{"right500Silent", 820, 120, 200, 0, 255},
                      PositionCase{"left600StillSilent", -600, 120, 200, 0, -255},
                      PositionCase{"above100", 160, -100, 180, 36, 0},  // a 200
                      PositionCase{"above125Silent", 160, -125, 180, 0, 0},
                      PositionCase{"belowWithinAllowance", 160, 300, 180, 180, 0},
                      PositionCase{"justBelowView", 160, 241, 180, 180, 0},
                      PositionCase{"below50PastAllowance", 160, 350, 180, 108, 0},  // dy 50, a 100
                      PositionCase{"aboveAndLeftVerticalWins", -50, -100, 180, 36, -50},
                      PositionCase{"aboveAndFarLeftHorizontalWins", -400, -100, 180, 36, -255},  // dx 400 > 300
                      PositionCase{"equalTripleUsesVertical", -300, -100, 250, 50, -255},        // dx 300 = 3 dy: a 200
                      PositionCase{"volumeScaledBy250", 160, 120, 255, 255, 0},
                      PositionCase{"quietSound", -10, 120, 7, 6, -10}),  // 245 x 0.028
    [](const ::testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

// A zero in either coordinate counts as no position, however far away the other coordinate is.
TEST_F(SoundTest, ZeroInEitherCoordinateMeansNoPosition) {
    g_camera.x = 1000;
    g_camera.y = 1000;
    PlaySoundEffect(SE_SWORD_HIT, 180, SE_MODE_OVERLAP, 5000, 0);
    PlaySoundEffect(SE_SWORD_HIT, 180, SE_MODE_OVERLAP, 0, 5000);
    ASSERT_EQ(HeadlessSoundStartCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(HeadlessGetSoundStart(i)->volume, 180);
        EXPECT_EQ(HeadlessGetSoundStart(i)->pan, 0);
    }
}

TEST_F(SoundTest, PositionsFarOutsideTheMapAreSilentWithoutOverflow) {
    // The differences between these values exceed the int range, so the effect must come out
    // silent and hard right with pan 255, not wrap around.
    g_camera.x = -2000000000;
    g_camera.y = 2000000000;
    PlaySoundEffect(SE_SWORD_HIT, 255, SE_MODE_OVERLAP, 2147483647, -2147483647 - 1);
    ASSERT_EQ(HeadlessSoundStartCount(), 1);
    EXPECT_EQ(HeadlessGetSoundStart(0)->volume, 0);
    EXPECT_EQ(HeadlessGetSoundStart(0)->pan, 255);
}

// ---- tunes ------------------------------------------------------------------

struct TuneCase {
    int code;
    const char* file;
    int loopMs;
    int volume;
    // When this is true, the code loads into g_endingTune; otherwise it loads into g_areaTune.
    bool ending;
};

const TuneCase TUNES[] = {
    {MUSIC_END01, "sound/bgm_end01.wav", 0, 120, true},       {MUSIC_END02, "sound/bgm_end02.wav", 0, 130, true},
    {MUSIC_MAIN05, "sound/bgm_main05.wav", 3234, 140, false}, {MUSIC_MAIN06, "sound/bgm_main06.wav", 1763, 140, false},
    {MUSIC_MAIN07, "sound/bgm_main07.wav", 2420, 130, false}, {MUSIC_BOSS01, "sound/bgm_boss01.wav", 6075, 190, false},
    {MUSIC_BOSS02, "sound/bgm_boss02.wav", 4580, 190, false}, {MUSIC_MAIN08, "sound/bgm_main08.wav", 3682, 140, false},
    {MUSIC_MAIN09, "sound/bgm_main09.wav", 4088, 140, false},
};

class TuneTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // Each tune is as many frames as its code, times ten, and 7 s long at
        // least, so its length tells which file was loaded and every loop
        // point lies inside it.
        for (const TuneCase& t : TUNES) WriteWav(t.file, 7 * MIXER_RATE + t.code * 10);
        // Both records are reset, so a handle left by an earlier test can never pass for a loaded
        // tune.
        g_areaTune = MusicTrack{};
        g_endingTune = MusicTrack{};
    }
};

TEST_F(TuneTest, EachCodeLoadsItsFileLoopPointAndVolume) {
    for (const TuneCase& t : TUNES) {
        // In the first iteration the other record is still the reset one, so it reports -1, the
        // result the tests expect for a handle that is not loaded.
        LoadAreaTune(t.code);
        const MusicTrack& track = t.ending ? g_endingTune : g_areaTune;
        ASSERT_GT(track.handle, 0) << t.code;
        EXPECT_EQ(GetClipFrameCount(track.handle), 7 * MIXER_RATE + t.code * 10) << t.code;
        EXPECT_EQ(track.loopMs, t.loopMs) << t.code;
        EXPECT_EQ(track.volume, t.volume) << t.code;
        // The other record was freed.
        const MusicTrack& other = t.ending ? g_areaTune : g_endingTune;
        // A result of -1 from IsSoundPlaying means the handle no longer names a loaded clip.
        EXPECT_EQ(IsSoundPlaying(other.handle), -1) << t.code;
    }
}

TEST_F(TuneTest, LoopedTuneReturnsToItsLoopPoint) {
    LoadAreaTune(MUSIC_MAIN06);
    const MusicTrack& tune = g_areaTune;
    SetSoundLoopStart(tune.loopMs, tune.handle);
    SetStartVolume(tune.volume, tune.handle);
    StartSound(tune.handle, SOUND_PLAY_LOOP, 1);
    const int length = GetClipFrameCount(tune.handle);
    const int loopStart = GetClipLoopStart(tune.handle);
    // The loop point is converted from milliseconds to samples: 1763 ms × MIXER_RATE / 1000.
    EXPECT_EQ(loopStart, 1763 * MIXER_RATE / 1000);
    ASSERT_EQ(HeadlessSoundStartCount(), 1);
    EXPECT_EQ(HeadlessGetSoundStart(0)->volume, 140);

    // Play past the end: it goes on from the loop point.
    const int frames = length / SAMPLES_PER_FRAME + 30;
    AdvanceFrames(frames);
    EXPECT_EQ(IsSoundPlaying(tune.handle), 1);
    VoiceState voice;
    ASSERT_EQ(GetVoiceState(tune.handle, 0, &voice), 0);
    const int expected = loopStart + (frames * SAMPLES_PER_FRAME - length);
    // The tolerance of two frames covers mixer rounding at the end of the clip and at the wrap.
    EXPECT_NEAR(voice.position, expected, 2 * SAMPLES_PER_FRAME);
}

TEST_F(TuneTest, LoadingATuneFreesThePreviousTunesEvenWhilePlaying) {
    LoadAreaTune(MUSIC_MAIN05);
    const int areaHandle = g_areaTune.handle;
    SetSoundLoopStart(g_areaTune.loopMs, areaHandle);
    StartSound(areaHandle, SOUND_PLAY_LOOP, 1);
    AdvanceFrames(5);
    ASSERT_EQ(IsSoundPlaying(areaHandle), 1);

    LoadAreaTune(MUSIC_END01);
    // The area tune is freed while still looping, and that stops it. The record is not cleared, so
    // its stale handle must not be reused.
    EXPECT_EQ(IsSoundPlaying(areaHandle), -1);  // freed: the looping tune stopped
    EXPECT_EQ(g_areaTune.handle, areaHandle);   // the record keeps its old value
    EXPECT_GT(g_endingTune.handle, 0);
    const int endingHandle = g_endingTune.handle;

    // Code 12 has no tune, but loading it still frees both earlier tunes.
    LoadAreaTune(NO_TUNE_CODE);  // both are freed, nothing loaded
    EXPECT_EQ(IsSoundPlaying(endingHandle), -1);
    EXPECT_EQ(g_endingTune.handle, endingHandle);
    EXPECT_EQ(IsSoundPlaying(g_areaTune.handle), -1);
}

TEST_F(TuneTest, MissingTuneFileLeavesAnInvalidHandle) {
    std::filesystem::remove("sound/bgm_main08.wav");
    LoadAreaTune(MUSIC_MAIN08);
    // A failed load leaves a handle of zero or below, yet the loop point and volume are still
    // taken from the table.
    EXPECT_LE(g_areaTune.handle, 0);
    EXPECT_EQ(g_areaTune.loopMs, 3682);
    // Starting an invalid handle logs no start and does nothing else.
    StartSound(g_areaTune.handle, SOUND_PLAY_LOOP, 1);  // harmless
    EXPECT_EQ(HeadlessSoundStartCount(), 0);
}

}  // namespace
