// Drawing a full screen of area map, every layer: background, the three sky
// bands of stage 12, main tiles, fog covers and, in a dark area, the light
// mask. Fixtures are written to a temporary folder at start.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/frame/scene.h"
#include "game/hero/items.h"
#include "game/hero/player.h"
#include "game/stage/area_assets.h"
#include "game/stage/area_map_draw.h"
#include "game/stage/camera.h"
#include "game/stage/tile_map.h"
#include "platform.h"

namespace {

// Appends the value most significant byte first, the byte order PNG uses for chunk lengths, image
// sizes and checksums; for example 513 becomes 00 00 02 01.
void PutU32BigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

// Computes the CRC-32 that closes each PNG chunk, one bit at a time with no table.
uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in only after shifting out a one bit.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The checksum covers the four type letters and the body but not the length, so both are joined in
// `typed` first. `type` must point to at least four characters.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    PutU32BigEndian(out, uint32_t(body.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutU32BigEndian(out, Crc32(typed.data(), typed.size()));
}

// An RGBA PNG with stored (uncompressed) deflate blocks: enough for fixtures.
void WritePng(const std::string& path, int width, int height, uint32_t (*pixel)(int, int)) {
    // Each row opens with filter byte 0 and is followed by its pixels as R, G, B, A, taken from a
    // 0xAARRGGBB value. A 128-wide picture gives 1 + 128 * 4 = 513 bytes a row.
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            uint32_t v = pixel(x, y);
            raw.push_back(uint8_t(v >> 16));
            raw.push_back(uint8_t(v >> 8));
            raw.push_back(uint8_t(v));
            raw.push_back(uint8_t(v >> 24));
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    // Stored deflate blocks hold at most 65535 bytes each. The 128 x 128 tile sets give 65664 raw
    // bytes, so they make two blocks, of 65535 and 129 bytes. The `at == 0` test still writes one
    // empty final block when a zero size leaves nothing to store.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        size_t n = std::min<size_t>(65535, raw.size() - at);
        // The first byte of a block is 1 only on the last block. The four bytes after it are the
        // length and its one's complement, both low byte first.
        z.push_back(at + n >= raw.size() ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
        if (at + n >= raw.size()) break;
    }
    // The zlib stream ends with the Adler-32 of the uncompressed bytes, stored big-endian.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutU32BigEndian(z, b << 16 | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header;
    PutU32BigEndian(header, uint32_t(width));
    PutU32BigEndian(header, uint32_t(height));
    // Bit depth 8, colour type 6 (RGBA), and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // A file that cannot be opened is skipped silently; the benchmark that needs it then reports
    // that the tile set did not load.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
}

uint32_t TilePixel(int x, int y) {
    // `t` numbers the 8 x 8 cells in rows of 16, so in a 128 x 128 set it runs from 0 to 255. Cell
    // 0 is left fully transparent.
    int t = (y / 8) * 16 + x / 8;
    if (t == 0 || (x + y) % 7 == 0) return 0;  // some transparent pixels, as real tiles have
    // Each cell gets its own colour: red is t and green is 255 - t, so neighbouring tiles differ.
    return 0xFF000000u | uint32_t(t) << 16 | uint32_t(255 - t) << 8 | 0x40u;
}

uint32_t LightPixel(int x, int y) {
    // Makes a clear disc of radius 50 at (68, 68), the centre of the 136 x 136 light picture, with
    // opaque near-black all around it.
    int dx = x - 68, dy = y - 68;
    return dx * dx + dy * dy < 50 * 50 ? 0 : 0xFF101010u;
}

// A 200 x 100 map with every layer filled, fog zones in a third of it.
void WriteMap(const char* path) {
    // Only one byte each is written for the width and the height, so both must stay below 256.
    const int w = 200, h = 100, layers = 5;
    std::vector<uint8_t> bytes(20, 0);
    bytes[8] = uint8_t(w);
    bytes[12] = uint8_t(h);
    bytes[16] = 8;
    bytes[17] = 8;
    bytes[18] = layers;
    // Cells are stored layer by layer, then row by row, one byte each. That comes to 20 + 5 * 100
    // * 200 = 100020 bytes in all.
    for (int l = 0; l < layers; ++l)
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                int v = 1 + (r * 7 + c * 3) % 200;
                // The attribute layer cycles every 30 columns: 10 columns of 20, 10 of 21, then 10
                // of 0.
                if (l == MAP_LAYER_ATTRIBUTES) v = c % 30 < 10 ? 20 : (c % 30 < 20 ? 21 : 0);
                if (l == MAP_LAYER_OBJECTS) v = 0;
                bytes.push_back(uint8_t(v));
            }
    // The path is relative, so this must run inside the fixture folder.
    std::filesystem::create_directories("mapdata");
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Works in a folder for one scope and goes back to the previous one, so the
// other benchmarks of the program keep their working directory.
struct InFolder {
    std::filesystem::path previous = std::filesystem::current_path();
    // The `std::filesystem::current_path` overload without an error code throws on failure, so a
    // missing folder stops the benchmark.
    explicit InFolder(const std::string& dir) { std::filesystem::current_path(dir); }
    ~InFolder() { std::filesystem::current_path(previous); }
};

struct Fixture {
    std::string dir;
    Fixture() {
        // `mkdtemp` replaces the X characters in place. If it fails, a fixed folder is used
        // instead.
        char pattern[] = "/tmp/vellmarch-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        dir = made != nullptr ? made : "/tmp/vellmarch-bench";
        std::filesystem::create_directories(dir);
        // The fixture files use relative paths, so they are all written inside the new folder.
        InFolder in(dir);
        for (const char* set :
             {"grp/area_doukutu.png", "grp/area_tower.png", "grp/area_quenna2.png", "grp/area_zorvek2.png"})
            WritePng(set, 128, 128, TilePixel);
        WritePng("grp/light.png", 136, 136, LightPixel);
        WriteMap("mapdata/stage12_1.fmf");
        WriteMap("mapdata/stage7_2.fmf");
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// The fixture is built on the first call only and shared by every benchmark here. Its folder is
// removed when statics are destroyed at exit.
Fixture& Files() {
    static Fixture fixture;
    return fixture;
}

void EnterArea(int stage, int area) {
    // Images are released first, so each entry loads its pictures fresh.
    ReleaseAllImages();
    LoadAreaMap(stage, area);
    LoadAreaAssets(stage, area);
    g_progress.stage = stage;
    g_sceneState = SCENE_STAGE_PLAY;
    g_inventory = Inventory{};
    g_player.x = 600;
    g_player.y = 300;
    g_player.width = 24;
    g_player.height = 32;
    ResetCamera(CAMERA_FOLLOW);
    g_camera.flashFramesLeft = 0;
    // The camera is placed after `ResetCamera`, so every iteration draws the same fixed view.
    g_camera.x = 500;
    g_camera.y = 200;
}

// Stage 12 area 1: background, three scrolling sky bands, main tiles and fog.
void BM_DrawAreaMapAllLayers(benchmark::State& state) {
    InFolder in(Files().dir);
    EnterArea(12, 1);
    // Both tile sets are checked because this area draws the sky bands from the second one as
    // well.
    if (g_areaTiles[1] <= 0 || g_areaTiles2[1] <= 0) state.SkipWithError("the tile sets did not load");
    for (auto _ : state) {
        ClearRenderTarget(nullptr);
        DrawAreaMap();
        // `ClobberMemory` keeps the drawn pixels from being treated as unused between iterations.
        benchmark::ClobberMemory();
    }
    ReleaseAllImages();
}
BENCHMARK(BM_DrawAreaMapAllLayers);

// A dark area: background, main tiles with darkness, fog and the light mask.
void BM_DrawAreaMapDark(benchmark::State& state) {
    InFolder in(Files().dir);
    EnterArea(7, 2);
    if (g_areaTiles[1] <= 0 || g_lightImage <= 0 || !IsAreaDark()) state.SkipWithError("not a dark area");
    for (auto _ : state) {
        ClearRenderTarget(nullptr);
        DrawAreaMap();
        benchmark::ClobberMemory();
    }
    ReleaseAllImages();
}
BENCHMARK(BM_DrawAreaMapDark);

// Loading a 200 x 100 five-layer area map.
void BM_LoadAreaMap(benchmark::State& state) {
    InFolder in(Files().dir);
    for (auto _ : state) {
        LoadAreaMap(12, 1);
        // `DoNotOptimize` on one cell keeps the load from being discarded. The same file is loaded
        // again on every iteration.
        benchmark::DoNotOptimize(g_areaMap.cells[1][0][0]);
    }
}
BENCHMARK(BM_LoadAreaMap);

}  // namespace
