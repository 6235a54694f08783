// Small stage overview maps for the walker, area-table and scene tests, drawn
// as rows of characters: '.' no path, '0'..'9' and 'a' the path piece codes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fmf_fixture.h"
#include "game/overview/overview_map.h"
#include "game/stage/tile_map.h"

namespace stage_map_test {

struct Marker {
    int column;
    int row;
    int value;
};

inline int PieceOf(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch == 'a') return 10;
    if (ch == 'X') return 200;  // a value no piece has
    return 0;
}

// Puts a 40 x 30, 2-layer overview with the given paths (rows from row
// `top`, columns from 0) and markers straight into g_stageMap.
inline void SetStageMap(const std::vector<std::string>& paths, const std::vector<Marker>& markers, int top = 0) {
    g_stageMap.width = STAGE_MAP_COLS;
    g_stageMap.height = STAGE_MAP_ROWS;
    g_stageMap.chipWidth = 8;
    g_stageMap.chipHeight = 8;
    g_stageMap.layerCount = 2;
    for (int l = 0; l < 2; ++l)
        for (int r = 0; r < STAGE_MAP_ROWS; ++r)
            for (int c = 0; c < STAGE_MAP_COLS; ++c) g_stageMap.cells[l][r][c] = 0;
    for (size_t r = 0; r < paths.size(); ++r)
        for (size_t c = 0; c < paths[r].size(); ++c)
            SetMapCell(g_stageMap, STAGE_LAYER_PATHS, int(c), top + int(r), PieceOf(paths[r][c]));
    for (const Marker& m : markers) SetMapCell(g_stageMap, STAGE_LAYER_MARKERS, m.column, m.row, m.value);
}

// Writes the same kind of overview as "mapdata/stage<stage>.fmf".
inline void WriteStageMap(int stage, const std::vector<std::string>& paths, const std::vector<Marker>& markers,
                          int top = 0) {
    std::vector<std::vector<int>> cells(2, std::vector<int>(STAGE_MAP_ROWS * STAGE_MAP_COLS, 0));
    for (size_t r = 0; r < paths.size(); ++r)
        for (size_t c = 0; c < paths[r].size(); ++c) cells[0][(top + r) * STAGE_MAP_COLS + c] = PieceOf(paths[r][c]);
    for (const Marker& m : markers) cells[1][m.row * STAGE_MAP_COLS + m.column] = m.value;
    WriteFmf("mapdata/stage" + std::to_string(stage) + ".fmf",
             FmfHeader{uint32_t(STAGE_MAP_COLS), uint32_t(STAGE_MAP_ROWS), 2},
             [&cells](int l, int r, int c) { return cells[l][r * STAGE_MAP_COLS + c]; });
}

// Resting pixel of the figure on a cell.
inline int RestX(int column) { return 8 * column + 4; }
inline int RestY(int row) { return 8 * row + 1; }

}  // namespace stage_map_test
