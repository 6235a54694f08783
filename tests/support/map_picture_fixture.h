// Pictures for the map drawing and area asset tests: tile sets whose tile t
// has a colour that names t, and plain RGBA sheets.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform.h"

// Colour of tile t: red 16 x (t % 16) + 8, green 16 x (t / 16) + 8, blue 200.
// After 5-6-5 storage, red keeps 2 x (t % 16) + 1 and green 4 x (t / 16) + 2.
inline void TileColour(int t, int* r, int* g, int* b) {
    *r = 16 * (t % 16) + 8;
    *g = 16 * (t / 16) + 8;
    *b = 200;
}

// Writes an RGBA PNG; pixel(x, y) returns 0xAARRGGBB.
inline void WriteRgbaPng(const std::string& path, int width, int height,
                         const std::function<uint32_t(int, int)>& pixel) {
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::vector<uint8_t> bytes(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t v = pixel(x, y);
            uint8_t* q = &bytes[(size_t(y) * width + x) * 4];
            q[0] = uint8_t(v >> 16);
            q[1] = uint8_t(v >> 8);
            q[2] = uint8_t(v);
            q[3] = uint8_t(v >> 24);
        }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr);
}

// A 128 x 128 tile set of 8 x 8 tiles in TileColour; tile 0 fully transparent.
inline void WriteNamedTileSet(const std::string& path) {
    WriteRgbaPng(path, 128, 128, [](int x, int y) -> uint32_t {
        int t = (y / 8) * 16 + x / 8;
        if (t == 0) return 0;
        int r, g, b;
        TileColour(t, &r, &g, &b);
        return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    });
}

// The tile whose colour a back-screen pixel shows, or -1 for any other colour.
inline int TileAtPixel(int x, int y) {
    const uint16_t p = GetBackScreenPixels()[y * BACK_SCREEN_WIDTH + x];
    const int r5 = p >> 11, g6 = (p >> 5) & 63, b5 = p & 31;
    if (b5 != 200 >> 3 || r5 % 2 != 1 || g6 % 4 != 2) return -1;
    return (g6 - 2) / 4 * 16 + (r5 - 1) / 2;
}
