// Drawing speed: a 32x32 sprite in each blend mode, and the full-screen fill
// the white flash and the fades use, beside the frame copy.
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform.h"
#include "reference.h"

namespace {

// A 32x32 sprite with a transparent black border, written once per run.
int LoadBenchSprite() {
    // The sprite is made once. It is reused for as long as `GetImageSize` still reports it, which
    // is not the case once an earlier `ReleaseAllImages` has freed it.
    static int image = -1;
    if (image > 0) {
        int w = 0;
        if (GetImageSize(image, &w, nullptr) == 0) return image;
    }
    uint8_t rgb[32 * 32 * 3];
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = rgb + (y * 32 + x) * 3;
            const bool border = x < 2 || y < 2 || x > 29 || y > 29;
            p[0] = border ? 0 : static_cast<uint8_t>(x * 8);
            p[1] = border ? 0 : static_cast<uint8_t>(y * 8);
            p[2] = border ? 0 : 160;
        }
    // The process id in the name keeps parallel runs from writing the same file. The file is
    // removed right after loading, since only the loaded image is needed.
    const std::string path = "/tmp/vm_bench_sprite_" + std::to_string(static_cast<long>(getpid())) + ".png";
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = 32;
    png.height = 32;
    png.format = PNG_FORMAT_RGB;
    png_image_write_to_file(&png, path.c_str(), 0, rgb, 0, nullptr);
    image = LoadImageFile(path.c_str());
    std::remove(path.c_str());
    return image;
}

void BM_BlitSprite(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const int mirrored = static_cast<int>(state.range(1));
    const int image = LoadBenchSprite();
    if (image <= 0) {
        state.SkipWithError("could not make the sprite");
        return;
    }
    // Each blend mode here uses an alpha of 160, and the tint is reset to white so that only the
    // blend mode varies between runs.
    SetBlending(mode, 160);
    SetTint(255, 255, 255);
    int x = 0;
    for (auto _ : state) {
        const int rc = mirrored ? BlitImageMirrored(x, 100, image, 1) : BlitImage(x, 100, image, 1);
        benchmark::DoNotOptimize(rc);
        // Stepping by 7 and wrapping at 288 keeps x between 0 and 287, so the 32-wide sprite
        // always ends within a 320-pixel row, at column 319 at most.
        x = (x + 7) % 288;
    }
    // Opaque blending is restored so that the benchmarks that follow start from the default.
    SetBlending(BLEND_OPAQUE, 0);
    // Each iteration counts the 1024 pixels of one blit.
    state.SetItemsProcessed(state.iterations() * 32 * 32);
}
BENCHMARK(BM_BlitSprite)
    ->ArgNames({"mode", "mirrored"})
    ->Args({BLEND_OPAQUE, 0})
    ->Args({BLEND_ALPHA, 0})
    ->Args({BLEND_ADD, 0})
    ->Args({BLEND_INVERT, 0})
    ->Args({BLEND_OPAQUE, 1});

void BM_BlitSpriteTinted(benchmark::State& state) {
    const int image = LoadBenchSprite();
    if (image <= 0) {
        state.SkipWithError("could not make the sprite");
        return;
    }
    SetBlending(BLEND_OPAQUE, 255);
    SetTint(255, 128, 128);
    for (auto _ : state) benchmark::DoNotOptimize(BlitImage(100, 100, image, 1));
    // The tint goes back to white, or later blits in the same program would stay tinted.
    SetTint(255, 255, 255);
    state.SetItemsProcessed(state.iterations() * 32 * 32);
}
BENCHMARK(BM_BlitSpriteTinted);

// A full-screen rectangle, plain and blended (a fade), beside the frame copy.
void BM_PaintFullScreen(benchmark::State& state) {
    // The blend alpha is 128, so in the blended case every pixel is half white over what was
    // there.
    SetBlending(static_cast<int>(state.range(0)), 128);
    const uint32_t white = PackColor(255, 255, 255);
    TimeBesideReference(
        state, "one copy of the back screen", 0.0,
        [&] { benchmark::DoNotOptimize(PaintRect(0, 0, BACK_SCREEN_WIDTH, BACK_SCREEN_HEIGHT, white, 1)); },
        [] { CopyFrameReference(); });
    SetBlending(BLEND_OPAQUE, 0);
    state.SetItemsProcessed(state.iterations() * BACK_SCREEN_WIDTH * BACK_SCREEN_HEIGHT);
}
// Manual time is needed because `TimeBesideReference` sets the iteration times itself.
BENCHMARK(BM_PaintFullScreen)->ArgName("mode")->Arg(BLEND_OPAQUE)->Arg(BLEND_ALPHA)->UseManualTime();

void BM_ClearBackScreen(benchmark::State& state) {
    for (auto _ : state) {
        ClearRenderTarget(nullptr);
        // Without `ClobberMemory`, the clears could be treated as having no visible effect.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearBackScreen);

}  // namespace
