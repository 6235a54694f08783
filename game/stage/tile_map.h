// Tile maps: the FMF map file, the area map, the stage overview map and the
// text map. The layer roles and the meaning of every cell code are in
// cell_codes.h, which the map checker shares.
//
// Cells are read and written through GetMapCell / SetMapCell: a read outside
// the map gives 0 (open space) and a write outside it is ignored, so map data
// can never push an index past the record.
#pragma once

#include <cstdint>

#include "game/stage/cell_codes.h"

constexpr int MAP_ROWS = 600;
constexpr int MAP_COLS = 800;

// Offsets of the FMF file: width and height at 8 and 12 (u32), chip width,
// chip height and layer count at 16, 17 and 18 (u8), cells from 20.
constexpr int FMF_SIZE_OFFSET = 8;
constexpr int FMF_CELLS_OFFSET = 20;

// Tile 254 of every area tile set covers darkness and fog.
constexpr int DARK_TILE = 254;

// Text maps: glyph codes index g_fontGlyphs; 31 first in row 2k means
// monster kind k has no label.
constexpr int NO_LABEL_GLYPH = 31;

struct TileMap {
    int32_t width;       // cells
    int32_t height;      // cells
    int32_t chipWidth;   // pixels
    int32_t chipHeight;  // pixels
    int32_t layerCount;
    int32_t cells[MAP_LAYER_COUNT][MAP_ROWS][MAP_COLS];  // [layer][row][column]
};

struct TextMap {
    int32_t width;
    int32_t height;
    int32_t cells[MAP_ROWS][MAP_COLS];  // glyph codes 0..255
};

// Both records start as a valid empty map (40 x 30 cells of 8 x 8, five
// layers, every cell 0), so nothing divides by a zero chip size even when no
// map file was ever read.
extern TileMap g_areaMap;   // the current area
extern TileMap g_stageMap;  // the stage overview
extern TextMap g_textMap;
extern int32_t g_loadedStage;  // stage and area whose map g_areaMap holds
extern int32_t g_loadedArea;

// The three maps empty (40 x 30 cells of 8 pixels, every cell 0) and no area
// loaded: their values before anything is read.
void ResetMapRecords();

// Loads "mapdata/stage<stage>_<area>.fmf" into g_areaMap, falling back to
// "mapdata/stage0_0.fmf". When neither reads, the header keeps its previous
// values and every cell inside the previous extent becomes 0. Sets
// g_loadedStage and g_loadedArea to the arguments in every case.
void LoadAreaMap(int stage, int area);

// Loads the first layer of a text map into g_textMap. Every cell is cleared
// first; a missing file keeps the previous width and height.
void LoadTextMap(const char* path);

// Reads an FMF file into a map record (the reader behind LoadAreaMap and the
// stage overview loader). Returns 0 on success. Returns -1 without touching
// the record when the file does not open or its header does not fit the
// record (width 1..800, height 1..600, layers 1..5, chip size not 0). Cells
// outside the file's extent keep what an earlier map left there; a file
// shorter than its header promises leaves the missing cells 0.
int ReadMapFile(const char* path, TileMap* map);

// The one bounds-checked cell accessor pair for every layer of every map.
// cellX is the column, cellY the row. Reads outside the map (or outside the
// record's five layers) give 0; writes outside are ignored.
int GetMapCell(const TileMap& map, int layer, int cellX, int cellY);
void SetMapCell(TileMap& map, int layer, int cellX, int cellY, int value);

// The cell containing the pixel point (x, y): column x / chipWidth, row
// y / chipHeight (integer division, truncated toward zero), read through
// GetMapCell.
int GetMapCellAtPixel(const TileMap& map, int layer, int x, int y);

// The current area's cell size; 8 when the map gives none.
inline int AreaChipWidth() { return g_areaMap.chipWidth > 0 ? g_areaMap.chipWidth : MAP_CHIP_SIZE; }
inline int AreaChipHeight() { return g_areaMap.chipHeight > 0 ? g_areaMap.chipHeight : MAP_CHIP_SIZE; }

// Whether the current area's attribute cell (column, row), or the one
// holding the pixel (x, y), is a wall; cells outside the map read as open.
inline bool IsAreaWallCell(int column, int row) {
    return GetMapCell(g_areaMap, MAP_LAYER_ATTRIBUTES, column, row) == CELL_WALL;
}
inline bool IsAreaWallAtPixel(int x, int y) {
    return GetMapCellAtPixel(g_areaMap, MAP_LAYER_ATTRIBUTES, x, y) == CELL_WALL;
}

// The zone of a box on the area map: the attribute code at the box's centre
// row ((y + height / 2) / chipHeight) under its left edge column
// (x / chipWidth), when the cell under its right edge column
// ((x + width - 1) / chipWidth) holds the same code; 0 when the two differ.
// The player's zone is GetBoxZone of his body box.
int GetBoxZone(int x, int y, int width, int height);
