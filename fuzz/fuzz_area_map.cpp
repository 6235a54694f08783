// The area-map reader: any bytes as "mapdata/stage3_4.fmf", loaded by
// LoadAreaMap as stage play does, then the cell accessors, the camera and the
// map drawing run over whatever was read.
#include <climits>
#include <cstring>

#include "fuzz_support.h"
#include "game/frame/scene.h"
#include "game/hero/player.h"
#include "game/stage/area_map_draw.h"
#include "game/stage/camera.h"
#include "game/stage/tile_map.h"

namespace {

// LoadAreaMap(STAGE, AREA) reads PATH, so the three constants must stay in step.
constexpr int STAGE = 3;
constexpr int AREA = 4;
constexpr const char* PATH = "mapdata/stage3_4.fmf";

struct ExpectedHeader {
    bool valid;
    int width, height, chipWidth, chipHeight, layers;
};

// The rule the reader must follow, written out once more from the format.
ExpectedHeader ParseHeader(const uint8_t* data, size_t size) {
    // Value-initialised, so input that is too short yields valid false with every field 0.
    ExpectedHeader h{};
    if (size < FMF_SIZE_OFFSET + 11) return h;
    const uint32_t width = FuzzReadU32(data, size, FMF_SIZE_OFFSET);
    const uint32_t height = FuzzReadU32(data, size, FMF_SIZE_OFFSET + 4);
    h.chipWidth = data[16];
    h.chipHeight = data[17];
    h.layers = data[18];
    // Every field must be in range for the file to count as valid, for example a width of 0 or a
    // layer count above MAP_LAYER_COUNT fails. The chip sizes come from single bytes, so a valid
    // one is 1 to 255.
    h.valid = width >= 1 && width <= MAP_COLS && height >= 1 && height <= MAP_ROWS && h.chipWidth > 0 &&
              h.chipHeight > 0 && h.layers >= 1 && h.layers <= MAP_LAYER_COUNT;
    h.width = static_cast<int>(width);
    h.height = static_cast<int>(height);
    return h;
}

void CheckHeaderInRange(const TileMap& map) {
    FUZZ_CHECK(map.width >= 1 && map.width <= MAP_COLS);
    FUZZ_CHECK(map.height >= 1 && map.height <= MAP_ROWS);
    FUZZ_CHECK(map.chipWidth >= 1 && map.chipWidth <= 255);
    FUZZ_CHECK(map.chipHeight >= 1 && map.chipHeight <= 255);
    FUZZ_CHECK(map.layerCount >= 1 && map.layerCount <= MAP_LAYER_COUNT);
}

// The cell a valid file gives, 0 where the file is too short.
int ExpectedCell(const uint8_t* data, size_t size, const ExpectedHeader& h, int layer, int row, int col) {
    // Cells are stored layer by layer, then row by row, then column. For width 10 and height 5,
    // layer 1, row 2, column 3 sit at FMF_CELLS_OFFSET + (1*5+2)*10+3, which is offset 73.
    const size_t at = FMF_CELLS_OFFSET + (static_cast<size_t>(layer) * h.height + row) * h.width + col;
    return at < size ? data[at] : 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzWorkDir("area_map");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile(PATH, data, size);
    // The header is kept from before the load so that a rejected file can be shown to have left it
    // unchanged. The cell array is left empty.
    const TileMap before = {g_areaMap.width,      g_areaMap.height,     g_areaMap.chipWidth,
                            g_areaMap.chipHeight, g_areaMap.layerCount, {}};
    LoadAreaMap(STAGE, AREA);
    // The loaded stage and area are recorded even when the file is rejected.
    FUZZ_CHECK(g_loadedStage == STAGE && g_loadedArea == AREA);
    CheckHeaderInRange(g_areaMap);

    const ExpectedHeader h = ParseHeader(data, size);
    FuzzRandom random{FuzzHash(data, size)};
    if (h.valid) {
        FUZZ_CHECK(g_areaMap.width == h.width && g_areaMap.height == h.height);
        FUZZ_CHECK(g_areaMap.chipWidth == h.chipWidth && g_areaMap.chipHeight == h.chipHeight);
        FUZZ_CHECK(g_areaMap.layerCount == h.layers);
        // Every cell the file holds, and a sample of those it lacks.
        const size_t cells = static_cast<size_t>(h.layers) * h.height * h.width;
        // These are the cell bytes the file actually holds. Any cell past the end must read as 0.
        const size_t present = size > FMF_CELLS_OFFSET ? size - FMF_CELLS_OFFSET : 0;
        const size_t checked = present < cells ? present : cells;
        for (size_t i = 0; i < checked; ++i) {
            // This splits i the same way ExpectedCell builds it. With width 10 and height 5, i=73
            // gives layer 1, row 2 and column 3.
            const int layer = static_cast<int>(i / (static_cast<size_t>(h.height) * h.width));
            const int row = static_cast<int>(i / h.width % h.height);
            const int col = static_cast<int>(i % h.width);
            FUZZ_CHECK(GetMapCell(g_areaMap, layer, col, row) == data[FMF_CELLS_OFFSET + i]);
        }
        // These samples are taken only when the file is short. They may fall anywhere in the map
        // and are compared with ExpectedCell.
        for (int n = 0; n < 64 && checked < cells; ++n) {
            const int layer = static_cast<int>(random.Next() % h.layers);
            const int row = static_cast<int>(random.Next() % h.height);
            const int col = static_cast<int>(random.Next() % h.width);
            FUZZ_CHECK(GetMapCell(g_areaMap, layer, col, row) == ExpectedCell(data, size, h, layer, row, col));
        }
    } else {
        // Neither this file nor the fallback read: the header stays.
        FUZZ_CHECK(g_areaMap.width == before.width && g_areaMap.height == before.height);
        FUZZ_CHECK(g_areaMap.chipWidth == before.chipWidth && g_areaMap.chipHeight == before.chipHeight);
        FUZZ_CHECK(g_areaMap.layerCount == before.layerCount);
        for (int n = 0; n < 16; ++n) {
            // CheckHeaderInRange has already shown that the layer count, width and height are at
            // least 1, so these modulos never divide by zero.
            const int layer = static_cast<int>(random.Next() % g_areaMap.layerCount);
            FUZZ_CHECK(GetMapCell(g_areaMap, layer, static_cast<int>(random.Next() % g_areaMap.width),
                                  static_cast<int>(random.Next() % g_areaMap.height)) == 0);
        }
    }

    // Reads outside the map give 0 and writes there are ignored.
    const int farColumns[] = {INT_MIN, -1000000, -1, g_areaMap.width, MAP_COLS, 1000000, INT_MAX};
    const int farRows[] = {INT_MIN, -1000000, -1, g_areaMap.height, MAP_ROWS, 1000000, INT_MAX};
    for (int i = 0; i < 7; ++i) {
        // Layers run from -1 to MAP_LAYER_COUNT, which is one out of range on each side.
        for (int layer = -1; layer <= MAP_LAYER_COUNT; ++layer) {
            FUZZ_CHECK(GetMapCell(g_areaMap, layer, farColumns[i], 0) == 0);
            FUZZ_CHECK(GetMapCell(g_areaMap, layer, 0, farRows[i]) == 0);
            SetMapCell(g_areaMap, layer, farColumns[i], 0, 7);
            SetMapCell(g_areaMap, layer, 0, farRows[i], 7);
            // After writing 7 outside the map, reading it back as 0 shows the write was dropped.
            FUZZ_CHECK(GetMapCell(g_areaMap, layer, farColumns[i], 0) == 0);
            // The result is not checked; the call only has to survive coordinates far outside the
            // map.
            GetMapCellAtPixel(g_areaMap, layer, farColumns[i], farRows[i]);
        }
    }
    // Layers past the file's count read 0 inside the map as well.
    FUZZ_CHECK(GetMapCell(g_areaMap, -1, 0, 0) == 0 && GetMapCell(g_areaMap, MAP_LAYER_COUNT, 0, 0) == 0);

    // The camera and the drawing over this map, with the hero somewhere on it.
    const int pixelWidth = g_areaMap.width * g_areaMap.chipWidth;
    const int pixelHeight = g_areaMap.height * g_areaMap.chipHeight;
    // The hero lands up to 32 pixels past each edge. For a width of 640 pixels, x falls in
    // -32..671.
    g_player.x = static_cast<int>(random.Next() % (pixelWidth + 64)) - 32;
    g_player.y = static_cast<int>(random.Next() % (pixelHeight + 64)) - 32;
    for (int n = 0; n < 8; ++n) {
        const int zone = GetBoxZone(g_player.x + n * 8, g_player.y - n * 8, 16, 24);
        FUZZ_CHECK(zone >= 0 && zone <= 255);
    }
    g_progress.stage = 1 + static_cast<int>(random.Next() % STAGE_COUNT);  // dark areas from stage 6
    ResetCamera(CAMERA_FOLLOW);
    for (int step = 0; step < 3; ++step) {
        // The third argument alternates 0, 1, 0. The random shake fields set after each update are
        // drawn by DrawAreaMap and are in place for the next UpdateCamera.
        UpdateCamera(g_player.x + g_player.width / 2, g_player.y + g_player.height / 2, step & 1);
        g_camera.shakeFramesLeft = static_cast<int>(random.Next() % 8);
        g_camera.shakeDuration = static_cast<int>(random.Next() % 8);
        g_camera.shakeAmplitudeX = static_cast<float>(random.Next() % 32);
        g_camera.shakeAmplitudeY = static_cast<float>(random.Next() % 32);
        DrawAreaMap();
    }
    // A failure shows only through FUZZ_CHECK; the function always returns 0.
    return 0;
}
