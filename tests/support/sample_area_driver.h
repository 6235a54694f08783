// Plays one area of the generated sample data headless: a progress record at
// a given stage with the light and the tier-two pieces, the hero kept at full
// life and out of harm, and a script run every frame. Also reads the objects a
// generated area map places, for tests that check them against the records.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/frame/scene.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "game/overview/overview_map.h"
#include "game/stage/stage_play.h"
#include "headless.h"
#include "monsters/monsters.h"
#include "test_support.h"

// The intro of an area (the start jingle) is over by this frame.
constexpr int SAMPLE_INTRO_FRAMES = 330;

// A monster cell of an area map's objects layer.
struct PlacedMonster {
    int kind;
    int col;
    int row;
    int carried;  // the objects cell above it (80 + item, 144 the exit door)
};

constexpr int CARRIED_EXIT_DOOR = 144;

// The monsters the generated map of (stage, area) places, in map order.
inline std::vector<PlacedMonster> ReadPlacedMonsters(int stage, int area) {
    std::vector<PlacedMonster> out;
    char name[64];
    std::snprintf(name, sizeof name, "%s/mapdata/stage%d_%d.fmf", VM_DATA_DIR, stage, area);
    FILE* f = std::fopen(name, "rb");
    if (f == nullptr) return out;
    std::vector<uint8_t> b;
    uint8_t buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + n);
    std::fclose(f);
    if (b.size() < 20) return out;
    auto u32 = [&](size_t at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24; };
    const int w = int(u32(8)), h = int(u32(12));
    const size_t objects = 20 + size_t(w) * size_t(h) * 3;
    if (b.size() < objects + size_t(w) * size_t(h)) return out;
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            const int v = b[objects + size_t(r) * size_t(w) + size_t(c)];
            int kind = -1;
            if (v >= 1 && v <= 79) kind = v - 1;
            else if (v >= 160 && v <= 180) kind = v - 81;
            if (kind < 0) continue;
            const int above = r > 0 ? b[objects + size_t(r - 1) * size_t(w) + size_t(c)] : 0;
            out.push_back({kind, c, r, above});
        }
    }
    return out;
}

// Arena fighters and bosses sleep (state 0) until the hero is in their zone.
inline bool IsZoneSleeper(int kind) {
    return (kind >= 29 && kind <= 46) || kind == 48 || kind == 49 || (kind >= 54 && kind <= 59) || kind == 79;
}

// Sets up the progress record of a hero arriving at `stage` with the light,
// the base and tier-two pieces and a life that lasts.
inline void PrepareSampleProgress(int stage, int area) {
    g_sceneState = SCENE_STAGE_PLAY;
    g_progress = Progress{};
    g_progress.maxLifeBase = 300;
    g_progress.maxLife = 300;
    g_progress.life = 300;
    g_progress.stage = stage;
    g_progress.area = area;
    g_progress.highestStage = stage;
    for (int part = 0; part < EQUIP_PART_COUNT; ++part) {
        g_progress.inventory[EquipSlot(part, EQUIP_TIER_BASE)] = 1;
        g_progress.inventory[EquipSlot(part, EQUIP_TIER_2)] = 1;
    }
    g_progress.inventory[INV_LIGHT] = 1;
    g_playTime = PlayTime{};
    g_tryCount = 1;
    g_escapedArea = 0;
    g_optionMonsterInfo = 0;
    g_optionScreenSize = 0;
    g_player = PlayerRecord{};
    g_inventory = Inventory{};
}

// Keeps the hero alive and out of knockback for the rest of the frame.
inline void ShieldHero() {
    g_player.invincibility = 60;
    if (g_player.maxLife > 0) g_player.life = g_player.maxLife;
}

// Puts the hero's 24 x 32 box with its feet on the bottom edge of the record
// and centred on it.
inline void PutHeroBeside(const MonsterRecord& m) {
    g_player.x = m.x + m.width / 2 - 12;
    g_player.y = m.y + m.height - 32;
}

// Plays (stage, area), entered from its stage's overview, until the window closes at closeAt; `script` runs at
// every frame before input. Returns the scene the play scene hands on to.
inline int PlaySampleArea(int stage, int area, int closeAt, std::function<void(int frame)> script) {
    PrepareSampleProgress(stage, area);
    // The overview names each area's kind (its tile set, tune and darkness).
    LoadStageMap(stage);
    BuildAreaTable();
    SetFrameScript(std::move(script));
    HeadlessCloseWindowAtFrame(closeAt);
    const int next = RunStagePlayScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life,
                                       g_progress.stage, g_progress.area, &g_progress.inventory);
    ReleaseScript();
    return next;
}
