// Small helpers for the platform drawing and image tests: write a PNG made in
// the test, read back the back screen.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform.h"

struct Rgb {
    int r;
    int g;
    int b;
};

// A path in the test's temporary directory, unique per name and process.
inline std::string TestFilePath(const char* name) {
    return ::testing::TempDir() + "vm_platform_" + std::to_string(static_cast<long>(getpid())) + "_" + name;
}

// Writes rgba (width x height, 4 bytes a pixel) as a PNG; with hasAlpha 0
// the alpha bytes are dropped and the file has no alpha channel.
inline bool WriteTestPng(const std::string& path, int width, int height, const uint8_t* rgba, bool hasAlpha) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    if (hasAlpha) {
        image.format = PNG_FORMAT_RGBA;
        return png_image_write_to_file(&image, path.c_str(), 0, rgba, 0, nullptr) != 0;
    }
    std::string rgb(static_cast<size_t>(width) * height * 3, '\0');
    for (int i = 0; i < width * height; ++i)
        for (int c = 0; c < 3; ++c) rgb[static_cast<size_t>(i) * 3 + c] = static_cast<char>(rgba[i * 4 + c]);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

// The 5-6-5 value an 8-bit colour is stored as.
inline uint16_t To565(int r, int g, int b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
inline uint16_t To565(Rgb c) { return To565(c.r, c.g, c.b); }

inline uint16_t ScreenAt(int x, int y) { return GetBackScreenPixels()[y * BACK_SCREEN_WIDTH + x]; }
