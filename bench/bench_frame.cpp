// The frame figures over the generated sample data, each beside one frame
// copy timed in the same run: the full-screen map draw of sample areas
// (every layer they have, the camera scrolling) and a whole stage-play frame,
// update and draw, with every monster slot live (149: slot 0 never holds one).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "game/game_state.h"
#include "game/stage/area_assets.h"
#include "game/stage/area_map_draw.h"
#include "game/stage/camera.h"
#include "game/stage/tile_map.h"
#include "headless.h"
#include "monsters/monsters.h"
#include "platform.h"
#include "reference.h"

namespace {

constexpr double MAP_DRAW_GOAL = 30.0;
constexpr double STAGE_FRAME_GOAL = 70.0;

// Runs in the sample data folder for one scope.
struct InSampleData {
    std::filesystem::path previous = std::filesystem::current_path();
    bool ok = false;
    InSampleData() {
        std::error_code ec;
        std::filesystem::current_path(VM_DATA_DIR, ec);
        ok = !ec;
    }
    ~InSampleData() {
        std::error_code ec;
        std::filesystem::current_path(previous, ec);
    }
};

// Loads an area as stage play does and puts the hero and camera in it.
void EnterSampleArea(int stage, int area) {
    ReleaseAllImages();
    LoadAreaMap(stage, area);
    LoadAreaAssets(stage, area);
    g_progress.stage = stage;
    g_sceneState = SCENE_STAGE_PLAY;
    g_inventory = Inventory{};
    g_player.width = 24;
    g_player.height = 32;
    ResetCamera(CAMERA_FOLLOW);
    g_camera.flashFramesLeft = 0;
}

// The camera sweeps the area back and forth, 3 pixels a frame across and 1
// down and up, with the hero in the middle of the view: every cached or
// skipped cell is met in its turn.
void SweepCamera(int frame) {
    const int spanX = g_areaMap.width * g_areaMap.chipWidth - BACK_SCREEN_WIDTH;
    const int spanY = g_areaMap.height * g_areaMap.chipHeight - BACK_SCREEN_HEIGHT;
    auto bounce = [](int t, int span) {
        if (span <= 0) return 0;
        const int period = 2 * span;
        const int p = t % period;
        return p < span ? p : period - p;
    };
    g_camera.x = bounce(frame * 3, spanX);
    g_camera.y = bounce(frame, spanY);
    g_player.x = g_camera.x + BACK_SCREEN_WIDTH / 2 - 12;
    g_player.y = g_camera.y + BACK_SCREEN_HEIGHT / 2 - 16;
}

void BM_MapDrawSampleArea(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    const int area = static_cast<int>(state.range(1));
    InSampleData in;
    if (!in.ok) {
        state.SkipWithError("no sample data: build the sample_data target");
        return;
    }
    HeadlessReset();
    StartPlatform();
    EnterSampleArea(stage, area);
    if (g_areaTiles[1] <= 0) state.SkipWithError("the tile set did not load");
    int frame = 0;
    TimeBesideReference(
        state, "frame copy (320x240 16-bit memcpy)", MAP_DRAW_GOAL,
        [&] {
            SweepCamera(frame++);
            ClearRenderTarget(nullptr);
            DrawAreaMap();
        },
        CopyFrameReference);
    state.counters["dark"] = IsAreaDark() ? 1 : 0;
    ReleaseAllImages();
    StopPlatform();
}
// Stage 1 area 3 has fog zones; stage 12 areas 1 and 15 have the sky bands
// (15 with its flashes, dark); stage 7 area 2 is dark with the light mask.
BENCHMARK(BM_MapDrawSampleArea)
    ->UseManualTime()
    ->ArgNames({"stage", "area"})
    ->Args({1, 1})
    ->Args({1, 3})
    ->Args({7, 2})
    ->Args({12, 1})
    ->Args({12, 15});

// ---- a whole stage-play frame ----------------------------------------------------
struct FrameTimes {
    std::vector<double> seconds;  // one per timed frame
    std::chrono::steady_clock::time_point last;
    int playFrames = 0;  // frames seen since the monsters were filled in
    bool filled = false;
    int wanted = 0;
    int fewestLive = MAX_MONSTERS;  // live slots at the start of a timed frame
};

// Fills every free monster slot with copies of the area's own monsters,
// spread over the area.
void FillMonsterSlots() {
    int kinds[MAX_MONSTERS];
    int kindCount = 0;
    for (int slot = 0; slot < MAX_MONSTERS; ++slot)
        if (g_monsters[slot].hp > 0) kinds[kindCount++] = g_monsters[slot].kind;
    if (kindCount == 0) return;
    const int areaWidth = g_areaMap.width * g_areaMap.chipWidth;
    for (int i = 0;; ++i) {
        const int slot = FindFreeMonsterSlot();
        if (slot <= 0) break;  // 0: every slot is taken
        const int x = 16 + (i * 53) % (areaWidth > 64 ? areaWidth - 32 : 32);
        const int y = 16 + (i * 29) % 160;
        SpawnMonster(kinds[i % kindCount], slot, x, y);
        if (g_monsters[slot].hp == 0) break;  // the kind would not take the slot
    }
}

int LiveMonsters() {
    int live = 0;
    for (const MonsterRecord& m : g_monsters) live += m.hp > 0 ? 1 : 0;
    return live;
}

// Runs at every pump of the scene: keeps the hero alive, walking to and fro
// and slashing; once the intro is over it fills every free monster slot
// before each frame (monsters the hero kills come back) and times each frame
// from one pump to the next.
void OnStageFrame(int frame, void* context) {
    FrameTimes& t = *static_cast<FrameTimes*>(context);
    const auto now = std::chrono::steady_clock::now();
    g_player.life = g_player.maxLife;
    HeadlessReleaseAllKeys();
    HeadlessSetKey((frame / 90) % 2 == 0 ? GAME_KEY_RIGHT : GAME_KEY_LEFT, 1);
    if (frame % 45 == 0) HeadlessSetKey(GAME_KEY_X, 1);
    if (g_player.width == 0 || frame < 400) return;  // still in the intro
    if (t.filled) {
        t.seconds.push_back(std::chrono::duration<double>(now - t.last).count());
        if (static_cast<int>(t.seconds.size()) == t.wanted) HeadlessCloseWindowAtFrame(frame + 1);
    }
    FillMonsterSlots();
    const int live = LiveMonsters();
    if (live < t.fewestLive) t.fewestLive = live;
    t.filled = true;
    t.last = std::chrono::steady_clock::now();  // the refill is not part of the frame
}

void BM_StagePlayFrame150(benchmark::State& state) {
    InSampleData in;
    if (!in.ok) {
        state.SkipWithError("no sample data: build the sample_data target");
        return;
    }
    FrameTimes times;
    times.wanted = 1200;
    HeadlessReset();
    StartPlatform();
    LoadSounds();
    g_sceneState = SCENE_STAGE_PLAY;
    g_progress = Progress{};
    g_progress.maxLifeBase = 120;
    g_progress.maxLife = 120;
    g_progress.life = 120;
    g_progress.stage = 1;
    g_progress.area = 1;
    for (int part = 0; part < EQUIP_PART_COUNT; ++part) g_progress.inventory[EquipSlot(part, EQUIP_TIER_BASE)] = 1;
    g_player = PlayerRecord{};
    HeadlessSetFrameHook(OnStageFrame, &times);
    HeadlessCloseWindowAtFrame(20000);
    RunStagePlayScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life, g_progress.stage, g_progress.area,
                      &g_progress.inventory);
    HeadlessSetFrameHook(nullptr, nullptr);
    if (times.seconds.empty()) {
        state.SkipWithError("no frame ran with every slot live");
        return;
    }
    // The reference: frame copies timed right after the frames, as many.
    double total = 0;
    for (double s : times.seconds) total += s;
    double referenceTotal = 0;
    for (size_t k = 0; k < times.seconds.size(); ++k) {
        const auto start = std::chrono::steady_clock::now();
        CopyFrameReference();
        benchmark::ClobberMemory();
        referenceTotal += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    size_t i = 0;
    for (auto _ : state) state.SetIterationTime(times.seconds[i++ % times.seconds.size()]);
    const double n = static_cast<double>(times.seconds.size());
    state.counters["figure_us"] = total / n * 1e6;
    state.counters["reference_us"] = referenceTotal / n * 1e6;
    state.counters["ratio"] = referenceTotal > 0 ? total / referenceTotal : 0.0;
    state.counters["goal"] = STAGE_FRAME_GOAL;
    state.SetLabel("frame copy (320x240 16-bit memcpy)");
    state.counters["frames"] = static_cast<double>(times.seconds.size());
    state.counters["fewest_live"] = times.fewestLive;
    ReleaseAllImages();
    ReleaseAllSounds();
    StopPlatform();
}
BENCHMARK(BM_StagePlayFrame150)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMicrosecond);

}  // namespace
