// Shared set-up of the front-end scene tests: a temporary working folder with
// small generated sounds (and optionally a coordinate system atlas), the
// sounds loaded, the new-game defaults applied, and a tap-by-frame key script.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/frame/sound.h"
#include "game/game_state.h"
#include "headless.h"
#include "platform.h"
#include "sound_files.h"
#include "test_support.h"

namespace front_end_test {

// A mono 16-bit tone of the given length.
inline std::vector<uint8_t> ToneWav(int milliseconds) {
    const uint32_t rate = 11025;
    const uint32_t samples = rate * static_cast<uint32_t>(milliseconds) / 1000;
    const uint32_t dataBytes = samples * 2;
    std::vector<uint8_t> w;
    auto u32 = [&w](uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&w](uint16_t v) {
        w.push_back(static_cast<uint8_t>(v));
        w.push_back(static_cast<uint8_t>(v >> 8));
    };
    w.insert(w.end(), {'R', 'I', 'F', 'F'});
    u32(36 + dataBytes);
    w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    w.insert(w.end(), {'d', 'a', 't', 'a'});
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 10) % 2 ? 3000 : -3000));
    return w;
}

inline void WriteTone(const std::string& path, int milliseconds) {
    const std::vector<uint8_t> wav = ToneWav(milliseconds);
    WriteFileBytes(path, wav.data(), wav.size());
}

// Every sound the front end plays: menu effects of one second, tunes of two.
inline void WriteFrontEndSounds() {
    for (int effect = SE_COMPASS_BEEP; effect <= SOUND_EFFECT_COUNT; ++effect) WriteTone(SoundEffectPath(effect), 1000);
    for (const BgmClipFile& clip : BGM_CLIP_FILES) WriteTone(clip.path, 2000);
    for (const TuneFile& tune : TUNE_FILES) WriteTone(tune.path, 2000);
}

// Which game keys go down at which frame: each listed key is held for that
// one frame only, so it counts as pressed there.
class KeyScript {
public:
    KeyScript& Tap(int frame, int key) {
        taps_[frame].push_back(key);
        return *this;
    }
    KeyScript& Hold(int from, int to, int key) {
        for (int f = from; f <= to; ++f) taps_[f].push_back(key);
        return *this;
    }
    // Installs the script; onFrame (optional) runs first at every frame.
    void Install(std::function<void(int)> onFrame = nullptr) {
        std::map<int, std::vector<int>> taps = taps_;
        SetFrameScript([taps, onFrame](int frame) {
            if (onFrame) onFrame(frame);
            HeadlessReleaseAllKeys();
            auto it = taps.find(frame);
            if (it != taps.end()) {
                for (int key : it->second) HeadlessSetKey(key, 1);
            }
        });
    }

private:
    std::map<int, std::vector<int>> taps_;
};

// Starts of one clip in the headless sound log.
inline int CountStarts(int clip) {
    int n = 0;
    for (int i = 0; i < HeadlessSoundStartCount(); ++i) {
        if (HeadlessGetSoundStart(i)->clip == clip) ++n;
    }
    return n;
}

inline const HeadlessSoundStart* LastStartOf(int clip) {
    const HeadlessSoundStart* last = nullptr;
    for (int i = 0; i < HeadlessSoundStartCount(); ++i) {
        if (HeadlessGetSoundStart(i)->clip == clip) last = HeadlessGetSoundStart(i);
    }
    return last;
}

// A fresh run of the front end inside a temporary folder.
class FrontEndTest : public ::testing::Test {
protected:
    // With linkData the sample data set is used (its sounds and pictures);
    // otherwise small sounds are generated in the temporary folder.
    explicit FrontEndTest(bool linkData = false) : linkData_(linkData), dir_(linkData) {}

    void SetUp() override {
        ResetHeadlessGame();
        ReleaseAllImages();
        ReleaseAllSounds();
        if (!linkData_) WriteFrontEndSounds();
        LoadSounds();
        g_areaTune = MusicTrack{-1, 0, 0};
        g_endingTune = MusicTrack{-1, 0, 0};
        ApplyNewGameDefaults(0);
        HeadlessClearSoundLog();
    }

    void TearDown() override {
        ReleaseScript();
        HeadlessReleaseAllKeys();
        ReleaseAllImages();
        ReleaseAllSounds();
        ResetAllRecords();
    }

    bool linkData_;
    TempWorkDir dir_;
};

// Scene frames compared with golden pictures; skipped without the sample data.
class GoldenFrameTest : public FrontEndTest {
protected:
    GoldenFrameTest() : FrontEndTest(true) {}
    void SetUp() override {
        if (!SampleDataExists()) GTEST_SKIP() << "the sample data set has not been generated";
        FrontEndTest::SetUp();
    }
};

// Compares the back screen with a golden picture at the start of the given
// frame, when the back screen still holds the frame drawn before it.
inline std::function<void(int)> CaptureAt(int frame, const char* name, std::string* result, bool* captured) {
    return [frame, name, result, captured](int f) {
        if (f != frame) return;
        *captured = true;
        *result = CompareWithGolden(name);
    };
}

}  // namespace front_end_test
