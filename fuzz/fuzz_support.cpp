// Shared pieces of the fuzz targets: the private work dir, input files, the
// failure report and the draw-list rule.
#include "fuzz_support.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/frame/sprites.h"
#include "game/stage/tile_map.h"

// Bounds of the program image as the linker lays it out.
extern "C" char __executable_start[];
// With __executable_start, this bounds the range CheckDrawList accepts: a pointer p passes only
// when p and the four bytes after it end at or before _end.
extern "C" char _end[];

namespace {

// Stays empty until EnterFuzzWorkDir fills it, so RemoveWorkDir does nothing if no work dir was
// made.
char s_workDir[256];

// Called by nftw for each entry; a nonzero return from std::remove stops the walk.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }

void RemoveWorkDir() {
    if (s_workDir[0] == '\0') return;
    // Steps out of the work dir before removing it; if that fails, nothing is removed.
    if (chdir("/tmp") != 0) return;
    // FTW_DEPTH hands over a directory's contents before the directory itself, so each directory
    // is already empty when removed; FTW_PHYS keeps the walk from following symbolic links.
    nftw(s_workDir, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace

void EnterFuzzWorkDir(const char* name) {
    // The pid in the name keeps parallel fuzz processes apart.
    std::snprintf(s_workDir, sizeof s_workDir, "/tmp/vm_fuzz_%s_%d", name, static_cast<int>(getpid()));
    // A failed mkdir, for instance because the dir already exists, is ignored; only the chdir
    // decides.
    mkdir(s_workDir, 0700);
    if (chdir(s_workDir) != 0) {
        std::fprintf(stderr, "fuzz: cannot enter %s\n", s_workDir);
        std::abort();
    }
    mkdir("grp", 0700);
    mkdir("mapdata", 0700);
    mkdir("sound", 0700);
    std::atexit(RemoveWorkDir);
}

void WriteFuzzFile(const char* path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path);
        std::abort();
    }
    // An empty input still leaves an empty file, because fwrite is skipped.
    if (size > 0 && std::fwrite(data, 1, size, f) != size) {
        std::fprintf(stderr, "fuzz: short write to %s\n", path);
        std::abort();
    }
    std::fclose(f);
}

void CopySeedFile(const char* seed, const char* path) {
    char from[1024];
    std::snprintf(from, sizeof from, "%s/%s", VM_FUZZ_CORPUS_DIR, seed);
    FILE* in = std::fopen(from, "rb");
    if (in == nullptr) {
        std::fprintf(stderr, "fuzz: cannot read %s\n", from);
        std::abort();
    }
    static uint8_t bytes[1 << 16];
    // A seed longer than 65536 bytes is cut to its first 65536.
    const size_t size = std::fread(bytes, 1, sizeof bytes, in);
    std::fclose(in);
    WriteFuzzFile(path, bytes, size);
}

void RemoveFuzzFile(const char* path) { std::remove(path); }

void FuzzFail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "fuzz: invariant failed at %s:%d: %s\n", file, line, condition);
    std::abort();
}

uint32_t FuzzReadU32(const uint8_t* data, size_t size, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        // Bytes past the end count as 0: with size 6 and at 4, the value is data[4] | data[5] <<
        // 8.
        if (at + i < size) v |= static_cast<uint32_t>(data[at + i]) << (8 * i);
    }
    return v;
}

uint64_t FuzzHash(const uint8_t* data, size_t size) {
    uint64_t h = 1469598103934665603ULL;
    for (size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 1099511628211ULL;
    }
    return h;
}

void CheckDrawList() {
    for (const SpriteSlot& s : g_spriteSlots) {
        // Slots that are never drawn (outside layers 1..SPRITE_LAYER_COUNT, or a null image) are
        // skipped.
        if (s.layer < 1 || s.layer > SPRITE_LAYER_COUNT || s.image == nullptr) continue;
        const char* p = reinterpret_cast<const char*>(s.image);
        FUZZ_CHECK(p >= __executable_start && p + sizeof(int32_t) <= _end);
        FUZZ_CHECK(reinterpret_cast<uintptr_t>(p) % alignof(int32_t) == 0);
        FUZZ_CHECK(*s.image >= -1);
    }
}

void CheckMapHeader(const TileMap& map) {
    FUZZ_CHECK(map.width >= 1 && map.width <= MAP_COLS && map.height >= 1 && map.height <= MAP_ROWS);
    FUZZ_CHECK(map.chipWidth >= 1 && map.chipHeight >= 1);
    FUZZ_CHECK(map.layerCount >= 1 && map.layerCount <= MAP_LAYER_COUNT);
}
