// Map files: the FMF writer and the compilers of the text sources.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct FmfMap {
    int width = 0, height = 0, layers = 0;
    std::vector<uint8_t> cells;  // layer after layer, row after row
    FmfMap(int w, int h, int l) : width(w), height(h), layers(l), cells((size_t)w * h * l) {}
    uint8_t& At(int layer, int row, int col) {
        return cells[(size_t)col + (size_t)width * (row + (size_t)layer * height)];
    }
};
std::vector<uint8_t> EncodeFmf(const FmfMap& m);

// One area of a stage overview.
struct OverviewArea {
    int area = 0, kind = 0;
    std::string source;  // area map source name, e.g. "stage1_1"
};
