// DrawSprites with a full frame of sprites.
#include <benchmark/benchmark.h>

#include <png.h>

#include <cstring>
#include <vector>

#include "game/stage/camera.h"
#include "headless.h"
#include "platform.h"
#include "game/frame/sprites.h"

namespace {

int32_t LoadSolidSprite() {
    const char* path = "/tmp/vellmarch-bench-sprite.png";
    std::vector<uint8_t> pixels(32 * 32 * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = static_cast<uint8_t>(i);
        pixels[i + 1] = 200;
        pixels[i + 2] = 90;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 32;
    image.height = 32;
    image.format = PNG_FORMAT_RGB;
    png_image_write_to_file(&image, path, 0, pixels.data(), 0, nullptr);
    return LoadImageFile(path, 0);
}

void BM_DrawSprites250(benchmark::State& state) {
    HeadlessReset();
    StartPlatform();
    static int32_t sprite;
    sprite = LoadSolidSprite();
    for (int i = 0; i < 250; ++i) {
        SpriteSlot& s = g_spriteSlots[11 + i];
        s.x = (i * 37) % 300;
        s.y = (i * 53) % 220;
        s.image = &sprite;
        s.mirror = i & 1;
        s.layer = 1 + i % 19;
        s.worldCoords = i % 3 == 0 ? 1 : 0;
        s.flash = i % 5 == 0 ? 3 : 0;
    }
    for (auto _ : state) {
        DrawSprites();
    }
    ReleaseAllImages();
    StopPlatform();
}
BENCHMARK(BM_DrawSprites250);

}  // namespace
