// The FMF reader and the map records.
#include "game/stage/tile_map.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform.h"

TileMap g_areaMap;
TileMap g_stageMap;
TextMap g_textMap;
int32_t g_loadedStage;
int32_t g_loadedArea;

namespace {

constexpr int EMPTY_MAP_COLS = 40;
constexpr int EMPTY_MAP_ROWS = 30;

void SetEmptyMapHeader(TileMap* map) {
    map->width = EMPTY_MAP_COLS;
    map->height = EMPTY_MAP_ROWS;
    map->chipWidth = MAP_CHIP_SIZE;
    map->chipHeight = MAP_CHIP_SIZE;
    map->layerCount = MAP_LAYER_COUNT;
}

// The records live in zero-filled static storage; they get the header of an
// empty map before anything reads them.
const bool s_mapHeadersSet = (ResetMapRecords(), true);

uint32_t ReadU32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

struct MapHeader {
    int width;
    int height;
    int chipWidth;
    int chipHeight;
    int layerCount;
};

// Reads the header at offset 8. False when it is short or does not fit the
// record: such a file counts as one that did not open, and is named.
bool ReadMapHeader(const char* path, int file, MapHeader* header, bool needLayers) {
    uint8_t bytes[11] = {};
    SeekDataFile(file, FMF_SIZE_OFFSET, SEEK_SET);
    if (ReadDataFile(bytes, sizeof bytes, file) < int(sizeof bytes)) {
        ReportDataFault(path, "too short for a map header; not loaded");
        return false;
    }
    uint32_t width = ReadU32(bytes);
    uint32_t height = ReadU32(bytes + 4);
    header->chipWidth = bytes[8];
    header->chipHeight = bytes[9];
    header->layerCount = bytes[10];
    if (width < 1 || width > uint32_t(MAP_COLS) || height < 1 || height > uint32_t(MAP_ROWS)) {
        ReportDataFault(path, "map header says %u x %u cells, outside 1..%d x 1..%d; not loaded", width, height,
                        MAP_COLS, MAP_ROWS);
        return false;
    }
    header->width = int(width);
    header->height = int(height);
    if (!needLayers) return true;
    if (header->chipWidth == 0 || header->chipHeight == 0 || header->layerCount < 1 ||
        header->layerCount > MAP_LAYER_COUNT) {
        ReportDataFault(path, "map header says cells of %d x %d pixels in %d layers (1..%d); not loaded",
                        header->chipWidth, header->chipHeight, header->layerCount, MAP_LAYER_COUNT);
        return false;
    }
    return true;
}

// One temporary buffer for the cells of one map, reused by every read so a
// whole area needs no allocation.
uint8_t s_cellBuffer[MAP_LAYER_COUNT * MAP_ROWS * MAP_COLS];

// Reads the first `size` cell bytes of an open map file into s_cellBuffer
// and closes the file. A file that ends early keeps zeros (open cells) for
// the rest, and is named.
const uint8_t* ReadCellBytes(const char* path, int file, int size) {
    std::memset(s_cellBuffer, 0, size_t(size));
    SeekDataFile(file, FMF_CELLS_OFFSET, SEEK_SET);
    const int got = ReadDataFile(s_cellBuffer, size, file);
    CloseDataFile(file);
    if (got < size)
        ReportDataFault(path, "ends after %d of its %d cell bytes; the rest are read as 0", got < 0 ? 0 : got, size);
    return s_cellBuffer;
}

}  // namespace

int ReadMapFile(const char* path, TileMap* map) {
    int file = OpenDataFile(path);
    if (file == 0) return -1;
    MapHeader header;
    if (!ReadMapHeader(path, file, &header, true)) {
        CloseDataFile(file);
        return -1;
    }
    map->width = header.width;
    map->height = header.height;
    map->chipWidth = header.chipWidth;
    map->chipHeight = header.chipHeight;
    map->layerCount = header.layerCount;

    const uint8_t* cells = ReadCellBytes(path, file, header.layerCount * header.height * header.width);
    for (int l = 0; l < header.layerCount; ++l)
        for (int r = 0; r < header.height; ++r) {
            const uint8_t* row = cells + size_t(header.width) * (r + l * header.height);
            int32_t* out = map->cells[l][r];
            for (int c = 0; c < header.width; ++c) out[c] = row[c];
        }
    return 0;
}

void ResetMapRecords() {
    std::memset(&g_areaMap, 0, sizeof g_areaMap);
    std::memset(&g_stageMap, 0, sizeof g_stageMap);
    std::memset(&g_textMap, 0, sizeof g_textMap);
    g_loadedStage = 0;
    g_loadedArea = 0;
    SetEmptyMapHeader(&g_areaMap);
    SetEmptyMapHeader(&g_stageMap);
    g_textMap.width = EMPTY_MAP_COLS;
    g_textMap.height = EMPTY_MAP_ROWS;
}

void LoadAreaMap(int stage, int area) {
    char path[256];
    std::snprintf(path, sizeof path, "mapdata/stage%d_%d.fmf", stage, area);
    g_loadedStage = stage;
    g_loadedArea = area;
    if (ReadMapFile(path, &g_areaMap) == 0) return;
    if (ReadMapFile("mapdata/stage0_0.fmf", &g_areaMap) == 0) return;
    // Neither file read: the header stays, the cells it covers become open.
    for (int l = 0; l < g_areaMap.layerCount; ++l)
        for (int r = 0; r < g_areaMap.height; ++r)
            std::memset(g_areaMap.cells[l][r], 0, sizeof(int32_t) * size_t(g_areaMap.width));
}

void LoadTextMap(const char* path) {
    std::memset(g_textMap.cells, 0, sizeof g_textMap.cells);
    int file = OpenDataFile(path);
    if (file == 0) return;
    MapHeader header;
    if (!ReadMapHeader(path, file, &header, false)) {
        CloseDataFile(file);
        return;
    }
    g_textMap.width = header.width;
    g_textMap.height = header.height;
    // Only the first layer is used: its cells are the first width x height bytes.
    const uint8_t* cells = ReadCellBytes(path, file, header.height * header.width);
    for (int r = 0; r < header.height; ++r)
        for (int c = 0; c < header.width; ++c) g_textMap.cells[r][c] = cells[size_t(r) * header.width + c];
}

namespace {
bool IsInsideMap(const TileMap& map, int layer, int cellX, int cellY) {
    return layer >= 0 && layer < MAP_LAYER_COUNT && cellX >= 0 && cellX < map.width && cellX < MAP_COLS && cellY >= 0 &&
           cellY < map.height && cellY < MAP_ROWS;
}
}  // namespace

int GetMapCell(const TileMap& map, int layer, int cellX, int cellY) {
    if (!IsInsideMap(map, layer, cellX, cellY)) return 0;
    return map.cells[layer][cellY][cellX];
}

void SetMapCell(TileMap& map, int layer, int cellX, int cellY, int value) {
    if (!IsInsideMap(map, layer, cellX, cellY)) return;
    map.cells[layer][cellY][cellX] = value;
}

int GetMapCellAtPixel(const TileMap& map, int layer, int x, int y) {
    if (map.chipWidth <= 0 || map.chipHeight <= 0) return 0;
    return GetMapCell(map, layer, x / map.chipWidth, y / map.chipHeight);
}

int GetBoxZone(int x, int y, int width, int height) {
    const TileMap& map = g_areaMap;
    int centreY = y + height / 2;
    int left = GetMapCellAtPixel(map, MAP_LAYER_ATTRIBUTES, x, centreY);
    int right = GetMapCellAtPixel(map, MAP_LAYER_ATTRIBUTES, x + width - 1, centreY);
    return left == right ? left : 0;
}
