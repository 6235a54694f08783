// A small world for the hero's fighting: the attribute map, a fresh hero,
// effect kinds with known timing, and every sound effect loaded as a short
// silent clip so the sound log tells which frame started which effect.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "game/frame/sound.h"
#include "game/hero/player_moves.h"
#include "game/stage/camera.h"
#include "game/stage/effects.h"
#include "headless.h"
#include "hero_fixture.h"
#include "stage_fixture.h"
#include "test_support.h"

// Floor on row 20 (y 160), walls in columns 0 and 39 of a 40 x 30 map.
inline void LoadFightMap() {
    LoadAttributeMap({
        "#......................................#", "#......................................#",
        "#......................................#", "#......................................#",
        "#......................................#", "#......................................#",
        "#......................................#", "#......................................#",
        "#......................................#", "#......................................#",
        "#......................................#", "#......................................#",
        "#......................................#", "#......................................#",
        "#......................................#", "#......................................#",
        "#......................................#", "#......................................#",
        "#......................................#", "#......................................#",
        "########################################", "########################################",
        "########################################", "########################################",
        "########################################", "########################################",
        "########################################", "########################################",
        "########################################", "########################################",
    });
}

constexpr int FLOOR_Y = 160;
constexpr int STAND_Y = FLOOR_Y - 32;

// Effect kinds 0..8 with the given ticks per frame, layer 5 and tile sizes.
inline void SetEffectKinds(int ticksPerFrame) {
    for (EffectKind& k : g_effectKinds) k = EffectKind{};
    const int sizes[9][2] = {{16, 16}, {16, 24}, {8, 8}, {56, 56}, {48, 56}, {48, 56}, {32, 48}, {32, 48}, {96, 96}};
    for (int i = 0; i < 9; ++i) {
        g_effectKinds[i].width = sizes[i][0];
        g_effectKinds[i].height = sizes[i][1];
        g_effectKinds[i].ticksPerFrame = ticksPerFrame;
        g_effectKinds[i].drawLayer = 5;
    }
}

inline void ClearEffects() {
    for (EffectInstance& e : g_effects) e = EffectInstance{};
}

inline int CountLiveEffects(int kind = -1) {
    int n = 0;
    for (int i = 1; i < MAX_EFFECTS; ++i) {
        const EffectInstance& e = g_effects[i];
        if ((e.x != 0 || e.y != 0) && (kind < 0 || e.kind == kind)) ++n;
    }
    return n;
}

struct Box {
    int x, y, w, h;
    bool operator==(const Box& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

inline void PrintTo(const Box& b, std::ostream* os) {
    *os << "(" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
}

inline Box AttackBox(int n) {
    return Box{g_player.attackBoxX[n], g_player.attackBoxY[n], g_player.attackBoxW[n], g_player.attackBoxH[n]};
}

inline bool AllAttackBoxesClear() {
    for (int i = 0; i < PLAYER_ATTACK_BOX_COUNT; ++i) {
        if (!(AttackBox(i) == Box{0, 0, 0, 0})) return false;
    }
    return true;
}

// The sound effect numbers started since the last call, in order.
class SoundWatch {
public:
    SoundWatch() : seen_(HeadlessSoundStartCount()) {}
    std::vector<int> Take() {
        std::vector<int> out;
        const int count = HeadlessSoundStartCount();
        for (int i = seen_; i < count; ++i) {
            const int clip = HeadlessGetSoundStart(i)->clip;
            for (int n = 1; n < SE_HANDLE_COUNT; ++n) {
                if (g_seHandles[n] == clip && clip > 0) out.push_back(n);
            }
        }
        seen_ = count;
        return out;
    }

private:
    int seen_;
};

// A fresh fighting world in its own working directory. The clock never moves
// in these tests, so a started effect stays "playing": mode 0 starts each
// sound once, and the log shows the first frame that asked for it.
class FightWorld {
public:
    FightWorld() {
        ResetHeadlessGame();
        ResetHeroWorld();
        for (int effect = SE_COMPASS_BEEP; effect <= SOUND_EFFECT_COUNT; ++effect) {
            WriteSilentWav(SoundEffectPath(effect), 2);
        }
        LoadSounds();
        HeadlessClearSoundLog();
        g_player.width = 24;
        g_player.height = 32;
        g_player.framesPerStep = 3;
        g_player.drawLayer = 10;
        g_player.attackPower = 10;
        g_camera.mode = CAMERA_FOLLOW;
        SetEffectKinds(2);
        LoadFightMap();
    }
    ~FightWorld() {
        ReleaseScript();
        ReleaseAllSounds();
    }

private:
    TempWorkDir dir_;
};

// Starts a move as the movement code does.
inline void StartMove(int action) {
    g_player.action = action;
    g_player.moveCounter = 0;
}

// The sample data's hero and effect pictures, for frames compared with
// golden PNGs. Check SampleDataExists() first.
class FightPictures {
public:
    FightPictures() : dir_(true) {
        ResetHeadlessGame();
        ResetHeroWorld();
        g_player.width = 24;
        g_player.height = 32;
        g_player.framesPerStep = 3;
        g_player.drawLayer = 10;
        g_player.attackPower = 10;
        g_camera.mode = CAMERA_FOLLOW;
        LoadFightMap();
        LoadPlayerSheets();
        ReadEffectData();
        LoadEffectSheets();
    }
    ~FightPictures() { ReleaseAllImages(); }

    // Draws the draw list on a cleared back screen.
    static void DrawFrame() {
        SubmitPlayerSprites();
        SubmitEffectSprites();
        SelectRenderTarget(TARGET_BACK_SCREEN);
        ClearRenderTarget(nullptr);
        DrawSprites();
    }

private:
    TempWorkDir dir_;
};
