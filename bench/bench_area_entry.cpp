// Area entry over the sample data: from the call of the stage-play scene to
// its first frame (the area loaded, its title card shown, the hero placed),
// the first time in the process, the first time after the loading worker has
// run (as in the real program, which starts it with the window and reaches an
// area only past the title) and again later. A program of its own, its first
// entry registered first, so that entry finds nothing decoded.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "game/game_state.h"
#include "headless.h"
#include "platform.h"
#include "platform_internal.h"
#include "reference.h"

namespace {

constexpr double FIRST_ENTRY_GOAL_MS = 40.0;
constexpr double LATER_ENTRY_GOAL_MS = 10.0;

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

bool g_started = false;

// The program as it stands at the stage overview: platform up, sounds loaded.
void StartOnce() {
    if (g_started) return;
    g_started = true;
    HeadlessReset();
    StartPlatform();
    LoadSounds();
}

// Enters an area and leaves at its first frame; returns the seconds taken.
double EnterArea(int area) {
    HeadlessReset();
    HeadlessCloseWindowAtFrame(1);  // the first pump ends the scene
    g_sceneState = SCENE_STAGE_PLAY;
    g_progress = Progress{};
    g_progress.maxLifeBase = 120;
    g_progress.maxLife = 120;
    g_progress.life = 120;
    g_progress.stage = 1;
    g_progress.area = area;
    g_player = PlayerRecord{};
    const auto start = std::chrono::steady_clock::now();
    RunStagePlayScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life, g_progress.stage, g_progress.area,
                      &g_progress.inventory);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AreaEntryFirst(benchmark::State& state) {
    InSampleData in;
    if (!in.ok) {
        state.SkipWithError("no sample data: build the sample_data target");
        return;
    }
    StartOnce();
    double seconds = 0;
    for (auto _ : state) {
        seconds = EnterArea(1);
        state.SetIterationTime(seconds);
    }
    state.counters["ms"] = seconds * 1e3;
    ReportAbsoluteGoal(state, FIRST_ENTRY_GOAL_MS * 1e3);
}
// Registered first: it runs before anything else of this program.
BENCHMARK(BM_AreaEntryFirst)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The first entry again, with every kept picture forgotten first, but after
// the loading worker: started as the SDL back end starts it and waited for,
// as the player's time at the title gives it. Only the entry is timed.
void BM_AreaEntryFirstAfterLoadingWorker(benchmark::State& state) {
    InSampleData in;
    if (!in.ok) {
        state.SkipWithError("no sample data: build the sample_data target");
        return;
    }
    StartOnce();
    double seconds = 0;
    double keptBytes = 0;
    double workerSeconds = 0;
    int entryDecodes = 0;
    int keptPictures = 0;
    for (auto _ : state) {
        ReleaseAllImages();
        ForgetUnusedPictures();
        const int kept = CountPicturesKept();
        const auto start = std::chrono::steady_clock::now();
        StartPicturePrefetch("grp");
        WaitPicturePrefetch();
        workerSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        keptPictures = CountPicturesKept() - kept;
        keptBytes = static_cast<double>(GetPictureMemoryBytes());
        const int decodes = CountPictureDecodes();
        seconds = EnterArea(1);
        entryDecodes = CountPictureDecodes() - decodes;
        state.SetIterationTime(seconds);
    }
    state.counters["ms"] = seconds * 1e3;
    state.counters["entry_decodes"] = entryDecodes;  // pictures the entry still decoded itself
    // What the worker kept: every picture file, and its bytes (the cache budget is 16 MB).
    state.counters["worker_pictures"] = keptPictures;
    state.counters["worker_MB"] = keptBytes / (1 << 20);
    state.counters["worker_ms"] = workerSeconds * 1e3;  // the worker's run, from its start to its end
    ReportAbsoluteGoal(state, FIRST_ENTRY_GOAL_MS * 1e3);
}
BENCHMARK(BM_AreaEntryFirstAfterLoadingWorker)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AreaEntryLater(benchmark::State& state) {
    InSampleData in;
    if (!in.ok) {
        state.SkipWithError("no sample data: build the sample_data target");
        return;
    }
    StartOnce();
    int area = 1;
    double total = 0;
    for (auto _ : state) {
        const double seconds = EnterArea(area);
        state.SetIterationTime(seconds);
        total += seconds;
        area = area % 4 + 1;  // areas 1 to 4 in turn
    }
    state.counters["ms"] = total / static_cast<double>(state.iterations()) * 1e3;
    ReportAbsoluteGoal(state, LATER_ENTRY_GOAL_MS * 1e3);
}
BENCHMARK(BM_AreaEntryLater)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
