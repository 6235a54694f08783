// Headless runner: plays the whole program from a key script with the
// headless back end, writes chosen frames as PNG, and prints frames run, the
// final scene, frames per second and the peak resident memory.
//
// Script format, one step per line ('#' starts a comment):
//   FRAME [KEY ...]
// From pump FRAME on, exactly the listed keys are held (until the next line).
// Keys: UP DOWN LEFT RIGHT Z X C ESC.
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "headless.h"
#include "platform.h"
#include "soak.h"

namespace {

// One script line: from pump `frame` on, exactly `keys` are held. An empty `keys` is kept too, and
// it releases every key from that pump.
struct ScriptStep {
    int frame;
    std::vector<int> keys;
};

// Shared with OnFrame through the frame hook's context pointer. `nextStep` is the cursor into
// `steps`, so steps are consumed strictly in file order.
struct RunnerState {
    std::vector<ScriptStep> steps;
    std::vector<int> captureFrames;
    std::string captureDir = ".";
    // Given to SeedRandom on pump 1, so the game's random draws start from it.
    uint32_t seed = 1;
    size_t nextStep = 0;
};

struct KeyName {
    const char* name;
    int scanCode;
};

constexpr KeyName KEY_NAMES[] = {
    {"UP", GAME_KEY_UP}, {"DOWN", GAME_KEY_DOWN}, {"LEFT", GAME_KEY_LEFT}, {"RIGHT", GAME_KEY_RIGHT},
    {"Z", GAME_KEY_Z},   {"X", GAME_KEY_X},       {"C", GAME_KEY_C},       {"ESC", GAME_KEY_ESC},
};

// The match is linear and case-sensitive. An unknown name gives -1, which ReadScript turns into an
// error.
int ScanCodeOf(const std::string& name) {
    for (const KeyName& k : KEY_NAMES) {
        if (name == k.name) return k.scanCode;
    }
    return -1;
}

// A frame number: digits only, and not past the int range.
bool ReadFrameNumber(const char* word, int* frame) {
    char* end = nullptr;
    // strtol sets errno only on overflow, so it must be cleared first or a stale value would
    // reject a good number.
    errno = 0;
    const long value = std::strtol(word, &end, 10);
    // `end == word` rejects a word with no digits, and `*end != '\0'` rejects trailing text such
    // as "12x". "-3" parses but fails `value < 0`, and a value too big for int fails `value >
    // INT_MAX`.
    if (end == word || *end != '\0' || errno != 0 || value < 0 || value > INT_MAX) return false;
    *frame = static_cast<int>(value);
    return true;
}

bool ReadScript(const char* path, std::vector<ScriptStep>& steps) {
    FILE* f = std::fopen(path, "r");
    if (f == nullptr) {
        std::fprintf(stderr, "runner: cannot open script %s: %s\n", path, std::strerror(errno));
        return false;
    }
    char line[512];
    int lineNumber = 0;
    while (std::fgets(line, sizeof line, f) != nullptr) {
        ++lineNumber;
        // If there is no newline and this is not end of file, the line did not fit. The 512-byte
        // buffer holds 510 characters plus the newline and the terminator, hence `sizeof line -
        // 2`.
        if (std::strchr(line, '\n') == nullptr && !std::feof(f)) {
            std::fprintf(stderr, "runner: %s:%d: line longer than %zu characters\n", path, lineNumber, sizeof line - 2);
            std::fclose(f);
            return false;
        }
        // The comment is cut before tokenizing, so a blank or comment-only line yields no word and
        // is skipped below.
        if (char* hash = std::strchr(line, '#')) *hash = '\0';
        ScriptStep step;
        char* save = nullptr;
        char* word = strtok_r(line, " \t\r\n", &save);
        if (word == nullptr) continue;
        if (!ReadFrameNumber(word, &step.frame)) {
            std::fprintf(stderr, "runner: %s:%d: '%s' is not a frame number (FRAME [KEY ...])\n", path, lineNumber,
                         word);
            std::fclose(f);
            return false;
        }
        while ((word = strtok_r(nullptr, " \t\r\n", &save)) != nullptr) {
            const int code = ScanCodeOf(word);
            if (code < 0) {
                std::fprintf(stderr, "runner: %s:%d: unknown key %s\n", path, lineNumber, word);
                std::fclose(f);
                return false;
            }
            step.keys.push_back(code);
        }
        steps.push_back(step);
    }
    std::fclose(f);
    return true;
}

void OnFrame(int frame, void* context) {
    RunnerState& s = *static_cast<RunnerState*>(context);
    if (frame == 1) {
        SeedRandom(s.seed);
    }
    // Every step whose frame has arrived is applied on this pump, each one first releasing all
    // keys. If a line's frame is lower than the line before it, it is applied on the same pump as
    // that line, and only the last of them stays held.
    while (s.nextStep < s.steps.size() && s.steps[s.nextStep].frame <= frame) {
        HeadlessReleaseAllKeys();
        for (int key : s.steps[s.nextStep].keys) {
            HeadlessSetKey(key, 1);
        }
        ++s.nextStep;
    }
    for (int f : s.captureFrames) {
        if (f == frame) {
            char path[1024];
            // The frame number is padded to five digits, so frame 42 is written as frame00042.png.
            // A failed write is only reported and the run goes on.
            std::snprintf(path, sizeof path, "%s/frame%05d.png", s.captureDir.c_str(), frame);
            if (HeadlessCaptureFrame(path) != 0) {
                std::fprintf(stderr, "runner: cannot write %s\n", path);
            }
        }
    }
}

void Usage() {
    std::fprintf(stderr,
                 "usage: vellmarch_runner [--data DIR] [--script FILE] [--frames N] [--seed S]\n"
                 "                        [--capture F1,F2,...] [--out DIR]\n"
                 "       vellmarch_runner [--data DIR] --soak SEED --frames N\n");
}

}  // namespace

int main(int argc, char** argv) {
    RunnerState state;
    const char* dataDir = nullptr;
    const char* scriptPath = nullptr;
    int frames = 0;
    bool soak = false;
    uint32_t soakSeed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so a flag with nothing after it is a usage error. The value
        // is skipped by the extra `++i` at the end of the loop.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (value == nullptr) {
            Usage();
            return 2;
        }
        if (arg == "--data") {
            dataDir = value;
        } else if (arg == "--script") {
            scriptPath = value;
        } else if (arg == "--frames") {
            // atoi reads non-numeric text as 0. Soak mode rejects that value below.
            frames = std::atoi(value);
        } else if (arg == "--seed") {
            state.seed = static_cast<uint32_t>(std::strtoul(value, nullptr, 10));
        } else if (arg == "--capture") {
            // "10,20,30" yields 10, 20 and 30: atoi stops at each comma, and the loop ends at the
            // last number or at the end of the text.
            for (const char* p = value; *p != '\0';) {
                state.captureFrames.push_back(std::atoi(p));
                const char* comma = std::strchr(p, ',');
                if (comma == nullptr) break;
                p = comma + 1;
            }
        } else if (arg == "--soak") {
            soak = true;
            soakSeed = static_cast<uint32_t>(std::strtoul(value, nullptr, 10));
        } else if (arg == "--out") {
            state.captureDir = value;
        } else {
            Usage();
            return 2;
        }
        ++i;
    }
    if (scriptPath != nullptr && !ReadScript(scriptPath, state.steps)) {
        return 2;
    }
    // Make capture paths absolute before moving into the data directory.
    if (!state.captureDir.empty() && state.captureDir[0] != '/') {
        // chdir below would change what a relative path means. If getcwd fails, the path stays
        // relative.
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd) != nullptr) state.captureDir = std::string(cwd) + "/" + state.captureDir;
    }
    if (dataDir != nullptr && chdir(dataDir) != 0) {
        std::fprintf(stderr, "runner: cannot enter %s\n", dataDir);
        return 2;
    }
    // Soak mode uses only its own seed and the frame count. Script, capture and --seed are
    // ignored.
    if (soak) {
        if (frames <= 0) {
            Usage();
            return 2;
        }
        return RunSoak(soakSeed, frames);
    }

    // The reset comes first, and the hook and close frame are set before WinMain so they apply
    // from its first pump.
    HeadlessReset();
    HeadlessSetFrameHook(OnFrame, &state);
    HeadlessCloseWindowAtFrame(frames);
    const auto start = std::chrono::steady_clock::now();
    // A program that could not start has said why; its status is the runner's.
    const int status = WinMain();
    if (status != 0) return status;
    // Frames per second is the pumps counted over wall time: for example, 6000 frames in 2.5 s
    // prints 2400.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int run = HeadlessGetFrameCount();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("frames run: %d\nfinal scene: %d\nframes per second: %.0f\npeak memory: %ld KB\n", run, g_sceneState,
                seconds > 0 ? run / seconds : 0.0, usage.ru_maxrss);
    return 0;
}
