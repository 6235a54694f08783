// The text-map reader: any bytes as "mapdata/monster_name.fmf", loaded by
// LoadTextMap as stage play does. Only the first layer is used and the chip
// size and layer count are not needed, so only width and height decide. The
// names are then drawn over a few monsters in each label mode, and the map
// scrolls through the ending's text window.
#include "fuzz_support.h"
#include "game/frame/ending.h"
#include "game/stage/tile_map.h"
#include "monsters/monsters.h"

namespace {

constexpr const char* PATH = "mapdata/monster_name.fmf";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzWorkDir("text_map");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile(PATH, data, size);
    const int oldWidth = g_textMap.width;
    const int oldHeight = g_textMap.height;
    LoadTextMap(PATH);
    FUZZ_CHECK(g_textMap.width >= 1 && g_textMap.width <= MAP_COLS);
    FUZZ_CHECK(g_textMap.height >= 1 && g_textMap.height <= MAP_ROWS);

    bool valid = size >= FMF_SIZE_OFFSET + 11;
    const uint32_t width = FuzzReadU32(data, size, FMF_SIZE_OFFSET);
    const uint32_t height = FuzzReadU32(data, size, FMF_SIZE_OFFSET + 4);
    valid = valid && width >= 1 && width <= MAP_COLS && height >= 1 && height <= MAP_ROWS;
    FuzzRandom random{FuzzHash(data, size)};
    if (valid) {
        FUZZ_CHECK(g_textMap.width == static_cast<int>(width) && g_textMap.height == static_cast<int>(height));
        const size_t cells = static_cast<size_t>(width) * height;
        const size_t present = size > FMF_CELLS_OFFSET ? size - FMF_CELLS_OFFSET : 0;
        const size_t checked = present < cells ? present : cells;
        for (size_t i = 0; i < checked; ++i) {
            FUZZ_CHECK(g_textMap.cells[i / width][i % width] == data[FMF_CELLS_OFFSET + i]);
        }
        for (int n = 0; n < 64 && checked < cells; ++n) {
            const size_t i = checked + random.Next() % (cells - checked);
            FUZZ_CHECK(g_textMap.cells[i / width][i % width] == 0);
        }
    } else {
        // A file that did not open: the size stays and every cell is clear.
        FUZZ_CHECK(g_textMap.width == oldWidth && g_textMap.height == oldHeight);
        for (int n = 0; n < 64; ++n) {
            FUZZ_CHECK(g_textMap.cells[random.Next() % MAP_ROWS][random.Next() % MAP_COLS] == 0);
        }
    }
    // Every glyph code fits the font table's 256 entries.
    for (int n = 0; n < 64; ++n) {
        const int32_t code = g_textMap.cells[random.Next() % MAP_ROWS][random.Next() % MAP_COLS];
        FUZZ_CHECK(code >= 0 && code <= 255);
    }

    // Labels of monsters of any kind, anywhere on screen, in every mode.
    for (int slot = 1; slot <= 6; ++slot) {
        MonsterRecord& m = g_monsters[slot];
        m = MonsterRecord{};
        m.kind = static_cast<int>(random.Next() % MONSTER_KIND_COUNT);
        m.hp = 1 + static_cast<int>(random.Next() % 20000);
        m.x = static_cast<int>(random.Next() % 400) - 40;
        m.y = 1 + static_cast<int>(random.Next() % 300);
        m.width = static_cast<int>(random.Next() % 64);
        m.state = static_cast<int>(random.Next() % 2);
    }
    for (int mode = 0; mode <= 4; ++mode) DrawMonsterLabels(mode);
    const int scrolls[] = {-5, 0, 3, 8 * g_textMap.height - 100, 8 * MAP_ROWS};
    for (int scroll : scrolls) DrawTextWindow(scroll);
    for (int slot = 1; slot <= 6; ++slot) g_monsters[slot] = MonsterRecord{};
    return 0;
}
