// DrawSprites with a full frame of sprites: 250 opaque 32x32 sprites beside
// 250 plain row copies of the same rectangles, and the same frame with one
// sprite in five flashing (inverted).
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "game/frame/sprites.h"
#include "game/stage/camera.h"
#include "headless.h"
#include "platform.h"
#include "reference.h"

namespace {

constexpr int SPRITE_SIDE = 32;
constexpr int SPRITE_COUNT = 250;

// The sprite's colours: opaque everywhere (no pixel is black), or, bordered,
// with a transparent two-pixel border and a few holes as drawn sprites have.
std::vector<uint8_t> SpritePixels(bool bordered) {
    std::vector<uint8_t> pixels(SPRITE_SIDE * SPRITE_SIDE * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        const int x = static_cast<int>(i / 3) % SPRITE_SIDE;
        const int y = static_cast<int>(i / 3) / SPRITE_SIDE;
        const bool clear = x < 2 || y < 2 || x >= SPRITE_SIDE - 2 || y >= SPRITE_SIDE - 2 || (x * 7 + y * 3) % 23 == 0;
        if (bordered && clear) continue;
        pixels[i] = static_cast<uint8_t>(i);
        pixels[i + 1] = 200;
        pixels[i + 2] = 90;
    }
    return pixels;
}

int32_t LoadSprite(bool bordered) {
    const char* path = "/tmp/vellmarch-bench-sprite.png";
    const std::vector<uint8_t> pixels = SpritePixels(bordered);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = SPRITE_SIDE;
    image.height = SPRITE_SIDE;
    image.format = PNG_FORMAT_RGB;
    png_image_write_to_file(&image, path, 0, pixels.data(), 0, nullptr);
    return LoadImageFile(path, 0);
}

// Fills the 250 slots after the fixed ones; one in five flashes when asked,
// every other one is mirrored, one in three is in world coordinates.
void PlaceSprites(const int32_t* sprite, bool flashing) {
    for (int i = 0; i < SPRITE_COUNT; ++i) {
        SpriteSlot& s = g_spriteSlots[FIRST_DYNAMIC_SLOT + i];
        s.x = (i * 37) % 300;
        s.y = (i * 53) % 220;
        s.image = sprite;
        s.mirror = i & 1;
        s.layer = 1 + i % 19;
        s.worldCoords = i % 3 == 0 ? 1 : 0;
        s.flash = flashing && i % 5 == 0 ? 3 : 0;
    }
}

// 250 sprites against copying their rectangles row by row: opaque sprites
// (the goal) and, for information, sprites with transparent edges and holes.
void BM_DrawSprites250Opaque(benchmark::State& state) {
    const bool bordered = state.range(0) != 0;
    HeadlessReset();
    StartPlatform();
    static int32_t sprite;
    sprite = LoadSprite(bordered);
    if (sprite <= 0) {
        state.SkipWithError("could not make the sprite");
        return;
    }
    PlaceSprites(&sprite, false);
    const std::vector<uint8_t> rgb = SpritePixels(false);
    std::vector<uint16_t> packed(SPRITE_SIDE * SPRITE_SIDE);  // the same pixels in 5-6-5
    for (size_t i = 0; i < packed.size(); ++i)
        packed[i] =
            static_cast<uint16_t>(((rgb[i * 3] >> 3) << 11) | ((rgb[i * 3 + 1] >> 2) << 5) | (rgb[i * 3 + 2] >> 3));
    std::vector<BenchRect> rects;
    for (int i = 0; i < SPRITE_COUNT; ++i) {
        const SpriteSlot& s = g_spriteSlots[FIRST_DYNAMIC_SLOT + i];
        const int dx = s.worldCoords != 0 ? g_camera.x + g_camera.shakeOffsetX : 0;
        const int dy = s.worldCoords != 0 ? g_camera.y + g_camera.shakeOffsetY : 0;
        rects.push_back(BenchRect{s.x - dx, s.y - dy, SPRITE_SIDE, SPRITE_SIDE});
    }
    TimeBesideReference(
        state, "250 row copies of the same rectangles", bordered ? 0.0 : 1.5, [] { DrawSprites(); },
        [&] { CopyRowsReference(rects.data(), SPRITE_COUNT, packed.data(), SPRITE_SIDE); });
    ReleaseAllImages();
    StopPlatform();
}
BENCHMARK(BM_DrawSprites250Opaque)->ArgName("bordered")->Arg(0)->Arg(1)->UseManualTime();

// The same frame with one sprite in five flashing, as when many monsters are hit.
void BM_DrawSprites250(benchmark::State& state) {
    HeadlessReset();
    StartPlatform();
    static int32_t sprite;
    sprite = LoadSprite(false);
    PlaceSprites(&sprite, true);
    for (auto _ : state) {
        DrawSprites();
    }
    ReleaseAllImages();
    StopPlatform();
}
BENCHMARK(BM_DrawSprites250);

}  // namespace
