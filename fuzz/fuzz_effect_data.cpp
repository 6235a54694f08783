// The effect table and the scanner under it: any bytes as
// "grp/efect_data.csv", read by ReadEffectData as stage play does, then a
// few seconds of effects started from the table that was read. The same
// bytes then go through ScanDataFile with each kind of directive the tables
// use, into buffers with guard bytes after their field.
#include <cstring>

#include "fuzz_support.h"
#include "game/frame/sprites.h"
#include "game/stage/effects.h"
#include "platform.h"

namespace {

constexpr const char* PATH = "grp/efect_data.csv";
constexpr int GUARD = 8;
constexpr char GUARD_BYTE = 0x5A;

void CheckTable() {
    for (const EffectKind& k : g_effectKinds) {
        FUZZ_CHECK(std::memchr(k.name, '\0', sizeof k.name) != nullptr);
        FUZZ_CHECK(k.ticksPerFrame >= 1);
        FUZZ_CHECK(k.drawLayer >= EFFECT_LAYER_MIN && k.drawLayer <= EFFECT_LAYER_MAX);
    }
}

void CheckSprites() {
    CheckDrawList();
    for (const SpriteSlot& s : g_spriteSlots) {
        FUZZ_CHECK(s.layer >= 0 && s.layer <= SPRITE_LAYER_COUNT);
    }
    for (int i = 0; i < MAX_EFFECTS; ++i) {
        const EffectInstance& e = g_effects[i];
        FUZZ_CHECK(e.kind >= 0 && e.kind < EFFECT_KIND_COUNT);
        FUZZ_CHECK(e.spriteSlot >= 0 && e.spriteSlot < SPRITE_SLOT_COUNT);
    }
}

// Runs one format over the whole file until it stops making progress;
// every string field has GUARD bytes after its declared room.
void ScanAll(const char* format, int kind, int room) {
    const int file = OpenDataFile(PATH);
    FUZZ_CHECK(file != 0);
    for (int row = 0; row < 4096 && !IsDataFileAtEnd(file); ++row) {
        char text[2][600];
        int numbers[13] = {};
        std::memset(text, GUARD_BYTE, sizeof text);
        int got = -1;
        if (kind == 0) got = ScanDataFile(file, format, &numbers[0], &numbers[1], &numbers[2], &numbers[3]);
        if (kind == 1) got = ScanDataFile(file, format, text[0], &numbers[0], &numbers[1]);
        if (kind == 2) got = ScanDataFile(file, format, text[0], text[1]);
        if (kind == 3) {
            int* n = numbers;
            got = ScanDataFile(file, format, &n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6], &n[7], &n[8], &n[9],
                               &n[10], &n[11], &n[12]);
        }
        FUZZ_CHECK(got >= -1 && got <= 13);
        for (int t = 0; t < 2; ++t) {
            for (int g = 0; g < GUARD; ++g) FUZZ_CHECK(text[t][room + 1 + g] == GUARD_BYTE);
        }
        if (got <= 0) break;  // as every table reader stops
    }
    CloseDataFile(file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzWorkDir("effect_data");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile(PATH, data, size);
    std::memset(g_effectKinds, 0, sizeof g_effectKinds);
    ReadEffectData();
    CheckTable();

    // Effects of every kind, stepped for a while through the table's timings.
    ClearAllSpriteSlots();
    for (int i = 0; i < MAX_EFFECTS; ++i) FreeEffect(i);
    FuzzRandom random{FuzzHash(data, size)};
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 6 == 0) {
            // Every kind with a step first, then any kind at all.
            const int kind = frame < 60 ? frame / 6 : static_cast<int>(random.Next() % (EFFECT_KIND_COUNT + 2)) - 1;
            SpawnEffect(kind, 1 + static_cast<int>(random.Next() % 600), 1 + static_cast<int>(random.Next() % 400),
                        static_cast<int>(random.Next() % 2));
        }
        UpdateEffects();
        SubmitEffectSprites();
        CheckSprites();
    }
    for (int i = 0; i < MAX_EFFECTS; ++i) FreeEffect(i);

    ScanAll("%d,%d,%d,%d", 0, 0);
    ScanAll(" %d %d", 0, 0);
    ScanAll("%511[^,],%d,%d", 1, 511);
    ScanAll("%15s %d", 1, 15);
    ScanAll("%31[^,\r\n],%31[a-z0-9_]", 2, 31);
    ScanAll("%7[]a-]%%%7[^]]", 2, 7);
    ScanAll("%255[^,\n]", 2, 255);  // the monster table's rows
    ScanAll(",%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", 3, 0);
    return 0;
}
