// Shared pieces of the fuzz targets. Every target writes its input to the
// file the game reads, in a private working directory under /tmp, then calls
// the game's own loader exactly as the game does, and checks what must hold
// afterwards. A failed check aborts, so a wrong result counts as a crash.
#pragma once

#include <cstddef>
#include <cstdint>

// Creates /tmp/vm_fuzz_<name>_<pid> with the data folders the game opens
// (grp, mapdata, sound), enters it, and removes it again at exit.
void EnterFuzzWorkDir(const char* name);

// Writes the bytes as the whole content of a file (relative to the work dir).
void WriteFuzzFile(const char* path, const uint8_t* data, size_t size);

// Copies a seed of the corpus (e.g. "effect_data/sample") into the work dir,
// so a target can play with the sample tables beside its fuzzed file.
void CopySeedFile(const char* seed, const char* path);

// Removes a file written by WriteFuzzFile, if there.
void RemoveFuzzFile(const char* path);

[[noreturn]] void FuzzFail(const char* condition, const char* file, int line);

#define FUZZ_CHECK(condition)                                       \
    do {                                                            \
        if (!(condition)) FuzzFail(#condition, __FILE__, __LINE__); \
    } while (0)

// A little-endian u32 of the input, 0 past its end.
uint32_t FuzzReadU32(const uint8_t* data, size_t size, size_t at);

// A small deterministic generator for the values a target derives from its
// input (probe points, walking directions), so a run is reproducible.
struct FuzzRandom {
    uint64_t state;
    uint32_t Next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state >> 33);
    }
};

// A seed for FuzzRandom from the input's bytes (FNV-1a).
uint64_t FuzzHash(const uint8_t* data, size_t size);

// The draw list's rule: every slot that is drawn (layer 1..19) shows nothing
// (a null image) or an aligned handle in the program's static tables, never
// the stack or the heap. Layers outside 1..19 are never drawn, which the
// tables may ask for.
void CheckDrawList();

// A map record's header lies within the fixed arrays and can be divided by.
struct TileMap;
void CheckMapHeader(const TileMap& map);
