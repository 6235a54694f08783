/*
 * Implements the shared test helpers: resetting the headless back end and game records, running a
 * per-frame script through the headless frame hook, entering and removing a temporary working
 * directory, writing files and one-colour PNGs, and comparing the 5-6-5 back screen with golden
 * PNGs read through libpng. The script lives in one file-scope function object that a plain hook
 * function calls, so SetFrameScript and ReleaseScript work as a pair, and ResetHeadlessGame clears
 * both the hook and the script.
 */
#include "test_support.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "game/frame/record_reset.h"
#include "headless.h"
#include "platform.h"

namespace {

// The hook takes only a function pointer and a void pointer, so a capturing lambda is reached
// through this variable.
std::function<void(int)> s_script;

// The user pointer is ignored; with no script set, the hook does nothing.
void Trampoline(int frame, void*) {
    if (s_script) s_script(frame);
}

}  // namespace

void ResetHeadlessGame() {
    HeadlessReset();
    // The hook and the script are cleared together so that a script left by an earlier test cannot
    // run against the fresh state.
    HeadlessSetFrameHook(nullptr, nullptr);
    s_script = nullptr;
    SeedRandom(1);
    ResetAllRecords();
}

void SetFrameScript(std::function<void(int frame)> script) {
    s_script = std::move(script);
    HeadlessSetFrameHook(Trampoline, nullptr);
}

void ReleaseScript() {
    s_script = nullptr;
    HeadlessSetFrameHook(nullptr, nullptr);
}

// Releasing every key first is what makes the held set exact: keys from earlier calls do not stay
// down.
void HoldKeys(std::initializer_list<int> keys) {
    HeadlessReleaseAllKeys();
    for (int k : keys) HeadlessSetKey(k, 1);
}

TempWorkDir::TempWorkDir(bool linkData) {
    char cwd[4096];
    // If getcwd fails, previous_ stays empty and the destructor does not change back.
    if (getcwd(cwd, sizeof cwd) != nullptr) previous_ = cwd;
    char pattern[] = "/tmp/vellmarch-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    // If mkdtemp fails, the path falls back to /tmp, which the destructor never removes.
    path_ = made != nullptr ? made : "/tmp";
    if (chdir(path_.c_str()) != 0) std::perror("chdir");
    if (linkData) {
        for (const char* d : {"grp", "sound", "mapdata"}) {
            std::error_code ec;
            // Errors go to ec and are ignored, so a missing data folder just leaves no link.
            std::filesystem::create_directory_symlink(std::string(VM_DATA_DIR) + "/" + d, path_ + "/" + d, ec);
        }
    }
}

TempWorkDir::~TempWorkDir() {
    if (!previous_.empty() && chdir(previous_.c_str()) != 0) std::perror("chdir");
    std::error_code ec;
    if (path_ != "/tmp") std::filesystem::remove_all(path_, ec);
}

bool SampleDataExists() { return std::filesystem::exists(std::string(VM_DATA_DIR) + "/grp/system.png"); }

void WriteFileBytes(const std::string& path, const void* data, size_t size) {
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    // A file that cannot be opened is skipped silently.
    if (f == nullptr) return;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

void BackScreenRgb(int x, int y, int* r, int* g, int* b) {
    const uint16_t p = GetBackScreenPixels()[y * BACK_SCREEN_WIDTH + x];
    // Example: r5 = 31 gives (31 << 3) | (31 >> 2) = 248 | 7 = 255, g6 = 63 gives 252 | 3 = 255,
    // and 0 stays 0.
    const int r5 = (p >> 11) & 31, g6 = (p >> 5) & 63, b5 = p & 31;
    *r = (r5 << 3) | (r5 >> 2);
    *g = (g6 << 2) | (g6 >> 4);
    *b = (b5 << 3) | (b5 >> 2);
}

std::string CompareWithGolden(const std::string& name) {
    const std::string golden = std::string(VM_GOLDEN_DIR) + "/" + name + ".png";
    const char* update = std::getenv("VM_UPDATE_GOLDEN");
    // Only the exact value "1" writes the golden file; any other value compares.
    if (update != nullptr && std::strcmp(update, "1") == 0) {
        return HeadlessCaptureFrame(golden.c_str()) == 0 ? "" : "cannot write " + golden;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, golden.c_str())) {
        return "no golden frame " + golden + " (run with VM_UPDATE_GOLDEN=1 to make it)";
    }
    // The format is set after the header is read so that libpng converts to 3 bytes a pixel, which
    // the indexing below assumes.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        return "cannot read " + golden;
    }
    if (image.width != BACK_SCREEN_WIDTH || image.height != BACK_SCREEN_HEIGHT) {
        return "golden frame has the wrong size";
    }
    int differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < BACK_SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < BACK_SCREEN_WIDTH; ++x) {
            int r, g, b;
            BackScreenRgb(x, y, &r, &g, &b);
            const uint8_t* q = &pixels[(y * BACK_SCREEN_WIDTH + x) * 3];
            // The allowances match one quantisation step of a 5-bit channel (8) and of the 6-bit
            // green channel (4).
            if (std::abs(r - q[0]) > 8 || std::abs(g - q[1]) > 4 || std::abs(b - q[2]) > 8) {
                if (differing == 0) {
                    firstX = x;
                    firstY = y;
                }
                ++differing;
            }
        }
    }
    if (differing == 0) return "";
    // The actual frame is written for inspection, and the capture's result is not checked.
    const std::string actual = "/tmp/" + name + ".actual.png";
    HeadlessCaptureFrame(actual.c_str());
    return std::to_string(differing) + " pixels differ from " + golden + ", first at (" + std::to_string(firstX) +
           ", " + std::to_string(firstY) + "); actual frame written to " + actual;
}

void WriteSolidPng(const std::string& path, int width, int height, int r, int g, int b) {
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = static_cast<uint8_t>(r);
        pixels[i + 1] = static_cast<uint8_t>(g);
        pixels[i + 2] = static_cast<uint8_t>(b);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr);
}

int MakeSolidImage(int width, int height, int r, int g, int b) {
    // The process id and the counter keep the names distinct within a run and across parallel
    // runs.
    static int counter = 0;
    const std::string path =
        "/tmp/vellmarch-solid-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".png";
    WriteSolidPng(path, width, height, r, g, b);
    const int handle = LoadImageFile(path.c_str(), 0);
    std::filesystem::remove(path);
    return handle;
}
