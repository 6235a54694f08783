// Map layers drawn in one call: a grid of equally sized cells, each a small
// picture drawn with transparency on. Small pictures are kept here as ready
// 5-6-5 rows with a mask of the pixels they draw, so a cell costs a few row
// copies instead of a whole blit; cells this cannot copy exactly (pictures
// with half-transparent pixels, or of another size) go through BlitImage.
// A layer drawn first on a cleared screen can also be kept whole, as a strip
// drawn once over black, and copied each frame.
#include <cstdint>
#include <cstring>

#include "platform.h"
#include "platform_internal.h"

namespace {

constexpr int CACHE_SLOTS = 1024;  // a tile set and a sky-band set fit side by side
constexpr int CACHE_SIDE = 8;      // pictures of at most 8 x 8 pixels are kept

struct CachedTile {
    int handle;  // 0: empty slot
    int cover;   // IMAGE_COVER_*
    int width;
    int height;
    int uniform;  // 1 when every drawn pixel has the colour below
    uint8_t rgb[3];
    uint16_t colors[CACHE_SIDE * CACHE_SIDE];  // 5-6-5, 0 where nothing is drawn
    uint16_t masks[CACHE_SIDE * CACHE_SIDE];   // 0xFFFF where drawn, 0 where skipped
};

CachedTile g_tiles[CACHE_SLOTS];

inline uint16_t Pack565(int r, int g, int b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// RGBA of pixel (sx, sy) of a view and whether alpha decides transparency.
void ReadViewPixel(const ImageView& view, int sx, int sy, uint8_t rgba[4], int* hasAlpha) {
    ReadImagePixel(view, sx, sy, rgba);
    *hasAlpha = view.picture->hasAlpha;
}

// How a view covers its rectangle with transparency on; fills colours and
// masks too when they are given (room for width x height pixels), and the
// tile's one colour when every drawn pixel has the same.
int MeasureCover(const ImageView& view, uint16_t* colors, uint16_t* masks, CachedTile* tile = nullptr) {
    if (tile != nullptr) tile->uniform = 1;
    bool drawn = false;
    bool skipped = false;
    bool partial = false;
    for (int sy = 0; sy < view.height; ++sy)
        for (int sx = 0; sx < view.width; ++sx) {
            uint8_t p[4];
            int hasAlpha = 0;
            ReadViewPixel(view, sx, sy, p, &hasAlpha);
            const int coverage = hasAlpha ? p[3] : (p[0] == 0 && p[1] == 0 && p[2] == 0 ? 0 : 255);
            if (coverage == 0) {
                skipped = true;
            } else {
                if (tile != nullptr) {
                    if (!drawn)
                        std::memcpy(tile->rgb, p, 3);
                    else if (std::memcmp(tile->rgb, p, 3) != 0)
                        tile->uniform = 0;
                }
                drawn = true;
                if (coverage < 255) partial = true;
            }
            if (colors != nullptr) {
                const int i = sy * view.width + sx;
                colors[i] = coverage == 255 ? Pack565(p[0], p[1], p[2]) : 0;
                masks[i] = coverage == 255 ? 0xFFFF : 0;
            }
        }
    if (partial) return IMAGE_COVER_BLEND;
    if (!drawn) return IMAGE_COVER_NONE;
    return skipped ? IMAGE_COVER_PART : IMAGE_COVER_FULL;
}

// The cached form of a live handle, made on first use; null for a dead handle.
// Handles never repeat within a run, so a slot whose handle matches holds
// that picture's pixels.
const CachedTile* FindTile(int image) {
    const ImageView* view = FindImage(image);
    if (view == nullptr) return nullptr;
    CachedTile& tile = g_tiles[static_cast<unsigned>(image) % CACHE_SLOTS];
    if (tile.handle == image) return &tile;
    tile.handle = image;
    tile.width = view->width;
    tile.height = view->height;
    if (view->width > CACHE_SIDE || view->height > CACHE_SIDE) {
        tile.cover = MeasureCover(*view, nullptr, nullptr);
        tile.uniform = 0;
        if (tile.cover != IMAGE_COVER_NONE) tile.cover = IMAGE_COVER_BLEND;  // drawn by BlitImage
    } else {
        tile.cover = MeasureCover(*view, tile.colors, tile.masks, &tile);
    }
    return &tile;
}

// One cached cell at (x, y), clipped to the back screen.
void CopyTile(uint16_t* screen, int x, int y, const CachedTile& tile) {
    const int w = tile.width;
    const int h = tile.height;
    if (w == CACHE_SIDE && h == CACHE_SIDE && x >= 0 && y >= 0 && x <= BACK_SCREEN_WIDTH - CACHE_SIDE &&
        y <= BACK_SCREEN_HEIGHT - CACHE_SIDE) {
        uint16_t* out = screen + y * BACK_SCREEN_WIDTH + x;
        if (tile.cover == IMAGE_COVER_FULL) {
            for (int r = 0; r < CACHE_SIDE; ++r, out += BACK_SCREEN_WIDTH)
                std::memcpy(out, tile.colors + r * CACHE_SIDE, CACHE_SIDE * sizeof(uint16_t));
        } else {
            for (int r = 0; r < CACHE_SIDE; ++r, out += BACK_SCREEN_WIDTH) {
                const uint16_t* c = tile.colors + r * CACHE_SIDE;
                const uint16_t* m = tile.masks + r * CACHE_SIDE;
                for (int k = 0; k < CACHE_SIDE; ++k) out[k] = static_cast<uint16_t>((out[k] & ~m[k]) | c[k]);
            }
        }
        return;
    }
    const int left = x < 0 ? -x : 0;
    const int top = y < 0 ? -y : 0;
    const int right = x + w > BACK_SCREEN_WIDTH ? BACK_SCREEN_WIDTH - x : w;
    const int bottom = y + h > BACK_SCREEN_HEIGHT ? BACK_SCREEN_HEIGHT - y : h;
    for (int r = top; r < bottom; ++r) {
        uint16_t* out = screen + (y + r) * BACK_SCREEN_WIDTH + x;
        const uint16_t* c = tile.colors + r * w;
        const uint16_t* m = tile.masks + r * w;
        for (int k = left; k < right; ++k) out[k] = static_cast<uint16_t>((out[k] & ~m[k]) | c[k]);
    }
}

// The 5-6-5 bits each destination channel value becomes when a colour is
// laid over it with BLEND_ALPHA `amount`, by the blending rule: the channel
// expanded to 8 bits by bit replication, d + (s - d) * amount / 255.
struct ShadeTables {
    uint16_t red[32];
    uint16_t green[64];
    uint16_t blue[32];
};

void MakeShadeTables(const uint8_t rgb[3], int amount, ShadeTables* t) {
    for (int v = 0; v < 32; ++v) {
        const int d = (v << 3) | (v >> 2);
        t->red[v] = static_cast<uint16_t>(((d + (rgb[0] - d) * amount / 255) >> 3) << 11);
        t->blue[v] = static_cast<uint16_t>((d + (rgb[2] - d) * amount / 255) >> 3);
    }
    for (int v = 0; v < 64; ++v) {
        const int d = (v << 2) | (v >> 4);
        t->green[v] = static_cast<uint16_t>(((d + (rgb[1] - d) * amount / 255) >> 2) << 5);
    }
}

// A cached one-colour cell laid over the back screen through the tables.
void ShadeTile(uint16_t* screen, int x, int y, const CachedTile& tile, const ShadeTables& t) {
    const int left = x < 0 ? -x : 0;
    const int top = y < 0 ? -y : 0;
    const int right = x + tile.width > BACK_SCREEN_WIDTH ? BACK_SCREEN_WIDTH - x : tile.width;
    const int bottom = y + tile.height > BACK_SCREEN_HEIGHT ? BACK_SCREEN_HEIGHT - y : tile.height;
    for (int r = top; r < bottom; ++r) {
        uint16_t* out = screen + (y + r) * BACK_SCREEN_WIDTH + x;
        const uint16_t* m = tile.masks + r * tile.width;
        for (int k = left; k < right; ++k) {
            if (m[k] == 0) continue;
            const unsigned d = out[k];
            out[k] = static_cast<uint16_t>(t.red[d >> 11] | t.green[(d >> 5) & 0x3F] | t.blue[d & 0x1F]);
        }
    }
}

}  // namespace

int ShadeImageGrid(int x, int y, int columns, int rows, int cellWidth, int cellHeight, const int32_t* images,
                   int stride, int amount) {
    if (images == nullptr || columns <= 0 || rows <= 0) return -1;
    amount = amount < 0 ? 0 : (amount > 255 ? 255 : amount);
    uint16_t* screen = GetBackScreenBuffer();
    int tablesFor = 0;  // the handle the tables were made for
    ShadeTables tables;
    bool blending = false;  // SetBlending(BLEND_ALPHA, amount) is in effect
    for (int r = 0; r < rows; ++r) {
        const int64_t cy = static_cast<int64_t>(y) + static_cast<int64_t>(r) * cellHeight;
        const int32_t* row = images + static_cast<int64_t>(r) * stride;
        for (int c = 0; c < columns; ++c) {
            const int64_t cx = static_cast<int64_t>(x) + static_cast<int64_t>(c) * cellWidth;
            const CachedTile* tile = FindTile(row[c]);
            // Amount 0 leaves every pixel as it was.
            if (tile == nullptr || tile->cover == IMAGE_COVER_NONE || amount == 0) continue;
            if (cx >= BACK_SCREEN_WIDTH || cy >= BACK_SCREEN_HEIGHT || cx + tile->width <= 0 || cy + tile->height <= 0)
                continue;
            if (tile->cover != IMAGE_COVER_BLEND && tile->uniform) {
                if (tablesFor != row[c]) {
                    MakeShadeTables(tile->rgb, amount, &tables);
                    tablesFor = row[c];
                }
                ShadeTile(screen, static_cast<int>(cx), static_cast<int>(cy), *tile, tables);
                continue;
            }
            if (!blending) {
                SetBlending(BLEND_ALPHA, amount);
                blending = true;
            }
            BlitImage(static_cast<int>(cx), static_cast<int>(cy), row[c], 1);
        }
    }
    SetBlending(BLEND_OPAQUE, 0);
    return 0;
}

namespace {

// The kept strip: cells of 8 x 8 drawn once over black.
constexpr int STRIP_PIXELS_WIDE = GRID_STRIP_COLUMNS * CACHE_SIDE;
constexpr int STRIP_PIXELS_HIGH = GRID_STRIP_ROWS * CACHE_SIDE;
uint16_t g_strip[STRIP_PIXELS_HIGH][STRIP_PIXELS_WIDE];
int g_stripWidth = 0;  // pixels; 0 when no strip is kept
int g_stripHeight = 0;
int g_stripProbe = 0;  // one handle drawn into it: all die together on a release

// One row of pixels, 8 at a time: a row of a screen is short, and the
// compiler's inline block move for an unknown length is slow at this size.
void CopyPixels(uint16_t* out, const uint16_t* in, int count) {
    int i = 0;
    for (; i + 8 <= count; i += 8) std::memcpy(out + i, in + i, 8 * sizeof(uint16_t));
    for (; i < count; ++i) out[i] = in[i];
}

}  // namespace

int BuildGridStrip(int columns, int rows, const int32_t* images, int stride) {
    g_stripWidth = 0;
    g_stripHeight = 0;
    g_stripProbe = 0;
    if (images == nullptr || columns <= 0 || rows <= 0 || columns > GRID_STRIP_COLUMNS || rows > GRID_STRIP_ROWS)
        return -1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int32_t image = images[static_cast<int64_t>(r) * stride + c];
            const CachedTile* tile = FindTile(image);
            uint16_t* out = &g_strip[r * CACHE_SIDE][c * CACHE_SIDE];
            for (int y = 0; y < CACHE_SIDE; ++y)
                std::memset(out + y * STRIP_PIXELS_WIDE, 0, CACHE_SIDE * sizeof(uint16_t));
            if (tile == nullptr || tile->cover == IMAGE_COVER_NONE) continue;
            // A half-transparent pixel over black could be kept too, but no
            // tile set needs it: such a strip is refused and drawn as a grid.
            if (tile->cover == IMAGE_COVER_BLEND) return -1;
            for (int y = 0; y < tile->height; ++y)
                std::memcpy(out + y * STRIP_PIXELS_WIDE, tile->colors + y * tile->width,
                            static_cast<size_t>(tile->width) * sizeof(uint16_t));
            g_stripProbe = image;
        }
    g_stripWidth = columns * CACHE_SIDE;
    g_stripHeight = rows * CACHE_SIDE;
    return 0;
}

int CopyGridStrip(int sourceX, int sourceY, int x, int y, int width, int height) {
    if (g_stripWidth == 0 || (g_stripProbe != 0 && FindImage(g_stripProbe) == nullptr)) return -1;
    if (sourceX < 0 || sourceY < 0 || width < 0 || height < 0 || sourceX > g_stripWidth - width ||
        sourceY > g_stripHeight - height)
        return -1;
    // Clip the destination to the back screen, moving the source along.
    int64_t left = x;
    int64_t top = y;
    int64_t right = static_cast<int64_t>(x) + width;
    int64_t bottom = static_cast<int64_t>(y) + height;
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (right > BACK_SCREEN_WIDTH) right = BACK_SCREEN_WIDTH;
    if (bottom > BACK_SCREEN_HEIGHT) bottom = BACK_SCREEN_HEIGHT;
    if (left >= right || top >= bottom) return 0;
    uint16_t* screen = GetBackScreenBuffer();
    const int count = static_cast<int>(right - left);
    for (int64_t row = top; row < bottom; ++row)
        CopyPixels(screen + row * BACK_SCREEN_WIDTH + left, &g_strip[sourceY + (row - y)][sourceX + (left - x)], count);
    return 0;
}

int QueryImageCover(int image) {
    const ImageView* view = FindImage(image);
    if (view == nullptr) return IMAGE_COVER_NONE;
    return MeasureCover(*view, nullptr, nullptr);
}

int BlitImageGrid(int x, int y, int columns, int rows, int cellWidth, int cellHeight, const int32_t* images,
                  int stride) {
    if (images == nullptr || columns <= 0 || rows <= 0) return -1;
    uint16_t* screen = GetBackScreenBuffer();
    for (int r = 0; r < rows; ++r) {
        const int64_t cy = static_cast<int64_t>(y) + static_cast<int64_t>(r) * cellHeight;
        const int32_t* row = images + static_cast<int64_t>(r) * stride;
        for (int c = 0; c < columns; ++c) {
            const int64_t cx = static_cast<int64_t>(x) + static_cast<int64_t>(c) * cellWidth;
            const CachedTile* tile = FindTile(row[c]);
            if (tile == nullptr || tile->cover == IMAGE_COVER_NONE) continue;
            // Off screen or too far out to place with int: nothing shows.
            if (cx >= BACK_SCREEN_WIDTH || cy >= BACK_SCREEN_HEIGHT || cx + tile->width <= 0 || cy + tile->height <= 0)
                continue;
            if (tile->cover == IMAGE_COVER_BLEND) {
                BlitImage(static_cast<int>(cx), static_cast<int>(cy), row[c], 1);
            } else {
                CopyTile(screen, static_cast<int>(cx), static_cast<int>(cy), *tile);
            }
        }
    }
    return 0;
}
