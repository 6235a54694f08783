// Peak memory on picture bombs: every picture file of the sample data set
// replaced by a small file that decodes to a vast picture, played through the
// press-key title and into stage 1 area 1 with the loading worker running as
// in the real program. Two sets: pictures of 4096 x 4096 (past the size the
// game accepts, refused at their header), and pictures at that size, 2048 x
// 2048, whose pixels take the most memory the decoded form can (every pixel a
// run of its own, half of them half-transparent). Each run is a child
// process of its own, so its peak resident memory is its alone; the sample
// data itself is measured beside them. The goal: under 512 MB.
#include <benchmark/benchmark.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/overview/overview_map.h"
#include "headless.h"
#include "platform.h"
#include "platform_internal.h"

namespace {

namespace fs = std::filesystem;

constexpr double PEAK_MEMORY_GOAL_MB = 512.0;
constexpr int TITLE_FRAMES = 120;
constexpr int AREA_FRAMES = 120;

enum BombSet { SAMPLE_DATA = 0, OVER_THE_LIMIT = 1, AT_THE_LIMIT = 2 };

// One bomb file: white, 3 bytes a pixel past the limit; at the limit, white
// with alpha alternating 255 and 128, the costliest form to keep.
std::vector<uint8_t> MakeBomb(BombSet set) {
    const int side = set == OVER_THE_LIMIT ? 4096 : MAX_IMAGE_SIDE;
    const bool alpha = set == AT_THE_LIMIT;
    const int channels = alpha ? 4 : 3;
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * channels, 255);
    if (alpha)
        for (size_t i = 7; i < pixels.size(); i += 8) pixels[i] = 128;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(side);
    image.height = static_cast<png_uint_32>(side);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) return {};
    std::vector<uint8_t> file(size);
    if (!png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr)) return {};
    file.resize(size);
    return file;
}

// A play folder: the sample data's sounds and maps, and every picture file
// of the sample set written as the bomb (or linked, for the sample itself).
bool MakePlayFolder(const fs::path& folder, BombSet set) {
    std::error_code ec;
    fs::create_directories(folder / "grp", ec);
    const fs::path data(VM_DATA_DIR);
    fs::create_directory_symlink(data / "sound", folder / "sound", ec);
    fs::create_directory_symlink(data / "mapdata", folder / "mapdata", ec);
    const std::vector<uint8_t> bomb = set == SAMPLE_DATA ? std::vector<uint8_t>{} : MakeBomb(set);
    if (set != SAMPLE_DATA && bomb.empty()) return false;
    for (const fs::directory_entry& e : fs::directory_iterator(data / "grp", ec)) {
        const fs::path target = folder / "grp" / e.path().filename();
        if (set == SAMPLE_DATA || e.path().extension() != ".png") {
            fs::create_symlink(e.path(), target, ec);
            continue;
        }
        FILE* f = std::fopen(target.c_str(), "wb");
        if (f == nullptr) return false;
        std::fwrite(bomb.data(), 1, bomb.size(), f);
        std::fclose(f);
    }
    return true;
}

// The child's run: the title, then an area entered from the overview, with
// the loading worker started as the SDL back end starts it. Returns the
// number of files it named.
int PlayTitleAndArea() {
    HeadlessReset();
    StartPlatform();
    StartPicturePrefetch("grp");
    LoadSounds();
    ApplyNewGameDefaults(0);
    HeadlessCloseWindowAtFrame(TITLE_FRAMES);
    RunPressKeyScene();
    ReleaseAllImages();
    const int named = HeadlessDataFaultCount();
    HeadlessReset();
    HeadlessCloseWindowAtFrame(AREA_FRAMES);
    g_progress.stage = 1;
    g_progress.area = 1;
    g_progress.life = g_progress.maxLife;
    LoadStageMap(1);
    BuildAreaTable();
    RunStagePlayScene(&g_progress.maxLifeBase, &g_progress.maxLife, &g_progress.life, 1, 1, &g_progress.inventory);
    WaitPicturePrefetch();
    ReleaseAllImages();
    ReleaseAllSounds();
    StopPlatform();
    return named + HeadlessDataFaultCount();
}

struct ChildRun {
    bool ok;
    double peakMb;
    int named;
};

ChildRun RunInChild(const fs::path& folder) {
    int report[2];
    if (pipe(report) != 0) return {false, 0, 0};
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        // The named files would fill the output: the count says enough.
        if (FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
        int named = -1;
        if (chdir(folder.c_str()) == 0) named = PlayTitleAndArea();
        if (write(report[1], &named, sizeof named) != sizeof named) _exit(2);
        _exit(0);
    }
    close(report[1]);
    int named = -1;
    const bool got = read(report[0], &named, sizeof named) == sizeof named;
    close(report[0]);
    int status = 0;
    struct rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return {false, 0, 0};
    const bool ok = got && named >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return {ok, static_cast<double>(usage.ru_maxrss) / 1024.0, named};
}

void BM_PictureBombPeakMemory(benchmark::State& state) {
    const BombSet set = static_cast<BombSet>(state.range(0));
    char pattern[] = "/tmp/vellmarch-bombs-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        state.SkipWithError("cannot make a folder for the bombs");
        return;
    }
    const fs::path folder(made);
    if (!MakePlayFolder(folder, set)) {
        state.SkipWithError("cannot write the bomb set (is the sample data built?)");
        std::error_code ec;
        fs::remove_all(folder, ec);
        return;
    }
    ChildRun run{};
    for (auto _ : state) run = RunInChild(folder);
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (!run.ok) {
        state.SkipWithError("the run did not finish");
        return;
    }
    state.counters["peak_MB"] = run.peakMb;
    state.counters["goal_MB"] = PEAK_MEMORY_GOAL_MB;
    state.counters["files_named"] = run.named;
    state.SetLabel(run.peakMb < PEAK_MEMORY_GOAL_MB ? "under the goal" : "OVER THE GOAL");
    if (run.peakMb >= PEAK_MEMORY_GOAL_MB) state.SkipWithError("peak memory over the 512 MB goal");
}
BENCHMARK(BM_PictureBombPeakMemory)
    ->ArgName("set")  // 0 the sample data, 1 bombs past the limit, 2 bombs at the limit
    ->Arg(SAMPLE_DATA)
    ->Arg(OVER_THE_LIMIT)
    ->Arg(AT_THE_LIMIT)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
