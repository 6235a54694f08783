// A small area for the stage-play scene tests: a 40 x 30 map with a floor,
// side walls and a start cell, short sound clips whose lengths are known in
// frames, and a progress record to enter the area with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fmf_fixture.h"
#include "game/frame/sound.h"
#include "game/game_state.h"
#include "game/stage/tile_map.h"
#include "headless.h"
#include "platform.h"
#include "sound_files.h"
#include "test_support.h"

// Mixer samples in one frame of the virtual clock (16666 us at 44100 Hz).
constexpr int SAMPLES_PER_FRAME = 735;

// A silent 16-bit mono 44100 Hz WAV lasting the given number of frames.
inline void WriteSilentWav(const std::string& path, int frames) {
    const uint32_t samples = uint32_t(frames) * SAMPLES_PER_FRAME;
    const uint32_t dataBytes = samples * 2;
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
    };
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(88200);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    b.resize(b.size() + dataBytes, 0);
    WriteFileBytes(path, b.data(), b.size());
}

// A silent clip `frames` long where LoadSounds looks for `effect` (run
// LoadSounds afterwards, inside a TempWorkDir).
inline void WriteSilentEffect(SoundEffect effect, int frames) { WriteSilentWav(SoundEffectPath(effect), frames); }

// Start cells of the fixture map, by (column, row) and marker code.
struct StartCell {
    int col;
    int row;
    int code;
};

// Floor on row 20, walls in columns 0 and 39; the hero's 32-pixel box on a
// start cell of row 16 stands on the floor.
inline void WriteStageMap(const std::string& path, std::vector<StartCell> starts) {
    WriteFmf(path, FmfHeader{40, 30, 5}, [starts](int layer, int row, int col) {
        if (layer == MAP_LAYER_ATTRIBUTES) {
            return (row >= 20 || col == 0 || col == 39) ? CELL_WALL : CELL_OPEN;
        }
        if (layer == MAP_LAYER_OBJECTS) {
            int value = 0;
            for (const StartCell& s : starts) {
                if (s.col == col && s.row == row) value = s.code;
            }
            return value;
        }
        return 0;
    });
}

class StageFixture {
public:
    // jingleFrames 0 writes no jingle: the intro is skipped.
    explicit StageFixture(int jingleFrames = 0, std::vector<StartCell> starts = {{10, 16, MARKER_START_RIGHT}}) {
        ResetHeadlessGame();
        WriteStageMap("mapdata/stage1_1.fmf", starts);
        for (int clip = BGM_TITLE; clip < BGM_COUNT; ++clip) {
            if (clip == BGM_AREA_JINGLE && jingleFrames == 0) continue;
            WriteSilentWav(BgmClipPath(clip), clip == BGM_AREA_JINGLE ? jingleFrames : 30);
        }
        for (int effect : {SE_CURSOR, SE_CONFIRM, SE_HERO_DIES}) WriteSilentWav(SoundEffectPath(effect), 5);
        WriteSilentWav(TunePath(MUSIC_MAIN05), 3000);
        LoadSounds();
        HeadlessClearSoundLog();

        g_sceneState = SCENE_STAGE_PLAY;
        g_progress.maxLifeBase = 120;
        g_progress.maxLife = 120;
        g_progress.life = 120;
        g_progress.stage = 1;
        g_progress.area = 1;
        for (int part = 0; part < EQUIP_PART_COUNT; ++part) {
            g_progress.inventory[EquipSlot(part, EQUIP_TIER_BASE)] = 1;
        }
        g_tryCount = 1;
        g_optionShowPlayTime = 1;
    }
    ~StageFixture() { ReleaseScript(); }

    int Run() {
        return RunStagePlayScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life, g_progress.stage,
                                 g_progress.area, &g_progress.inventory);
    }

    // How many times the clip was started, and the pump of the first start
    // (-1 when never).
    static int StartsOf(int clip, int* firstFrame = nullptr) {
        int count = 0;
        if (firstFrame) *firstFrame = -1;
        for (int i = 0; i < HeadlessSoundStartCount(); ++i) {
            const HeadlessSoundStart* s = HeadlessGetSoundStart(i);
            if (s->clip != clip) continue;
            if (count == 0 && firstFrame) *firstFrame = s->frame;
            ++count;
        }
        return count;
    }

private:
    TempWorkDir dir_;
};
