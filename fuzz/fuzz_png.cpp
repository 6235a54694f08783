// The picture loader: any bytes as a PNG file, loaded whole with
// LoadImageFile and cut with LoadImageTiles in each way the game cuts its
// sheets, then cut again with CutSubImage and drawn in every blending mode.
// A cut succeeds exactly when the picture decodes and holds the whole grid;
// every handle it makes has the tile's size, and a failed cut leaves every
// handle invalid. The same bytes as the system atlas must give exactly the
// rectangles that fit.
#include <cstdint>

#include "fuzz_support.h"
#include "game/frame/system_images.h"
#include "platform.h"

namespace {

constexpr const char* PATH = "grp/fuzz.png";

struct Cut {
    int count, across, down, width, height;
};

// The game's sheets (area tiles, effects, item icons, mini icons, font,
// light mask, sky flashes), an odd grid and an empty request.
constexpr Cut CUTS[] = {
    {256, 16, 16, 8, 8}, {5, 5, 1, 16, 16},  {60, 6, 10, 16, 16}, {64, 16, 4, 8, 8}, {256, 16, 10, 8, 8},
    {1, 1, 1, 136, 136}, {2, 2, 1, 40, 160}, {10, 3, 2, 5, 7},    {0, 1, 1, 1, 1},
};
constexpr int MAX_HANDLES = 256;

void Draw(int handle, FuzzRandom& random) {
    static const int MODES[] = {BLEND_OPAQUE, BLEND_ALPHA, BLEND_ADD, BLEND_INVERT};
    for (int mode : MODES) {
        SetBlending(mode, static_cast<int>(random.Next() % 300) - 20);
        SetTint(static_cast<int>(random.Next() % 300), 255, static_cast<int>(random.Next() % 256));
        const int x = static_cast<int>(random.Next() % 400) - 40;
        const int y = static_cast<int>(random.Next() % 300) - 30;
        BlitImage(x, y, handle, static_cast<int>(random.Next() % 2));
        BlitImageMirrored(-x, y, handle, 1);
    }
    SetBlending(BLEND_OPAQUE, 0);
    SetTint(255, 255, 255);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzWorkDir("png");
    StartPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile(PATH, data, size);
    FuzzRandom random{FuzzHash(data, size)};

    const int whole = LoadImageFile(PATH, 0);
    int width = 0;
    int height = 0;
    const bool decoded = whole > 0;
    if (decoded) {
        FUZZ_CHECK(GetImageSize(whole, &width, &height) == 0);
        FUZZ_CHECK(width >= 1 && width <= 4096 && height >= 1 && height <= 4096);
        Draw(whole, random);
    } else {
        FUZZ_CHECK(whole == -1);
    }

    for (const Cut& cut : CUTS) {
        int handles[MAX_HANDLES + 1];
        handles[MAX_HANDLES] = 12345;
        const int result = LoadImageTiles(PATH, cut.count, cut.across, cut.down, cut.width, cut.height, handles);
        FUZZ_CHECK(handles[MAX_HANDLES] == 12345);
        const bool fits = decoded && cut.across * cut.width <= width && cut.down * cut.height <= height;
        FUZZ_CHECK((result == 0) == fits);
        const int tiles = cut.count < cut.across * cut.down ? cut.count : cut.across * cut.down;
        for (int i = 0; i < cut.count; ++i) {
            if (!fits || i >= tiles) {
                FUZZ_CHECK(handles[i] == -1);
                continue;
            }
            int w = 0;
            int h = 0;
            FUZZ_CHECK(GetImageSize(handles[i], &w, &h) == 0);
            FUZZ_CHECK(w == cut.width && h == cut.height);
        }
        if (fits && tiles > 0) Draw(handles[random.Next() % tiles], random);
    }

    if (decoded) {
        // Cuts inside the picture succeed with their size; any other fails.
        for (int n = 0; n < 8; ++n) {
            const int x = static_cast<int>(random.Next() % (width + 4)) - 2;
            const int y = static_cast<int>(random.Next() % (height + 4)) - 2;
            const int w = static_cast<int>(random.Next() % (width + 4)) - 1;
            const int h = static_cast<int>(random.Next() % (height + 4)) - 1;
            const int cut = CutSubImage(x, y, w, h, whole);
            const bool inside = x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= width && y + h <= height;
            FUZZ_CHECK((cut > 0) == inside);
            if (inside) {
                int cw = 0;
                int ch = 0;
                FUZZ_CHECK(GetImageSize(cut, &cw, &ch) == 0 && cw == w && ch == h);
                Draw(cut, random);
            }
        }
    }

    // The system atlas: each rectangle is there exactly when it fits.
    WriteFuzzFile("grp/system.png", data, size);
    LoadSystemImages();
    FUZZ_CHECK((g_systemAtlas > 0) == decoded);
    for (int i = 0; i < DOOR_IMAGE_COUNT; ++i) {
        const bool fits = decoded && 40 * (i + 1) <= width && 80 <= height;
        FUZZ_CHECK((g_doorImages[i] > 0) == fits);
    }
    for (int i = 0; i < LABEL_IMAGE_COUNT; ++i) {
        int w = 0;
        int h = 0;
        if (GetImageSize(g_labelImages[i], &w, &h) == 0) {
            FUZZ_CHECK(decoded && h == 8 && w >= 16);
        } else {
            FUZZ_CHECK(g_labelImages[i] == -1);
        }
    }
    if (decoded && width >= 160 && height >= 144) {
        for (int32_t handle : g_labelImages) FUZZ_CHECK(handle > 0);
        for (int32_t handle : g_digitGlyphs) FUZZ_CHECK(handle > 0);
        for (int32_t handle : g_smallGlyphs) FUZZ_CHECK(handle > 0);
        FUZZ_CHECK(g_cursorImage > 0);
    }

    ReleaseAllImages();
    if (decoded) FUZZ_CHECK(GetImageSize(whole, nullptr, nullptr) == -1);
    return 0;
}
