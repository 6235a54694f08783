// Builds small FMF map files for the map, camera and drawing tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "test_support.h"

struct FmfHeader {
    uint32_t width;
    uint32_t height;
    int layers;
    int chipWidth = 8;
    int chipHeight = 8;
};

// The bytes of an FMF file whose cell (layer, row, column) holds
// value(layer, row, column); layout: 20-byte header, then layer after layer,
// row after row, column after column.
// With headerOnly the cells are left out (for headers too big to fill).
inline std::vector<uint8_t> MakeFmf(const FmfHeader& h, const std::function<int(int, int, int)>& value,
                                    bool headerOnly = false) {
    std::vector<uint8_t> bytes(20, 0);
    const char tag[8] = {'F', 'M', 'F', '_', 't', 'e', 's', 't'};
    for (int i = 0; i < 8; ++i) bytes[i] = uint8_t(tag[i]);
    for (int i = 0; i < 4; ++i) {
        bytes[8 + i] = uint8_t(h.width >> (8 * i));
        bytes[12 + i] = uint8_t(h.height >> (8 * i));
    }
    bytes[16] = uint8_t(h.chipWidth);
    bytes[17] = uint8_t(h.chipHeight);
    bytes[18] = uint8_t(h.layers);
    bytes[19] = 0xEE;
    if (headerOnly) return bytes;
    for (int l = 0; l < h.layers; ++l)
        for (uint32_t r = 0; r < h.height; ++r)
            for (uint32_t c = 0; c < h.width; ++c) bytes.push_back(uint8_t(value(l, int(r), int(c))));
    return bytes;
}

inline void WriteFmf(const std::string& path, const FmfHeader& h, const std::function<int(int, int, int)>& value) {
    std::vector<uint8_t> bytes = MakeFmf(h, value);
    WriteFileBytes(path, bytes.data(), bytes.size());
}
