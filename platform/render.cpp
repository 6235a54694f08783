// Drawing onto the back screen: one persistent 320x240 buffer in 5-6-5.
//
// Colour rules, per channel, all in 8 bits with truncating integer arithmetic:
//   1. tint (images only): s = s * tint / 255
//   2. blend mode, with d the destination expanded to 8 bits by bit
//      replication (r5 -> r5 << 3 | r5 >> 2, g6 -> g6 << 2 | g6 >> 4):
//        BLEND_OPAQUE  s
//        BLEND_ALPHA   d + (s - d) * amount / 255
//        BLEND_ADD     d + s * amount / 255, at most 255
//        BLEND_INVERT  d + ((255 - s) - d) * amount / 255
//   3. partial alpha of a picture with an alpha channel (0 < a < 255): the
//      result of step 2 is laid over d by coverage, d + (result - d) * a / 255.
//      Alpha 0 is not drawn, alpha 255 draws the result as it is.
//   4. store as 5-6-5 by dropping the low bits.
// With transparency on, a picture without alpha skips exactly black pixels and
// a picture with alpha skips alpha 0; with transparency off every pixel is
// drawn solid and the alpha channel is ignored.
#include <cstdint>
#include <cstring>

#include "platform.h"
#include "platform_internal.h"

namespace {

uint16_t g_backScreen[BACK_SCREEN_WIDTH * BACK_SCREEN_HEIGHT];

int g_blendMode = BLEND_OPAQUE;
int g_blendAmount = 0;
int g_tintR = 255;
int g_tintG = 255;
int g_tintB = 255;

int ClampChannel(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// One channel through the blend mode: s source, d destination, both 0..255.
inline int BlendChannel(int s, int d) {
    switch (g_blendMode) {
        case BLEND_ALPHA:
            return d + (s - d) * g_blendAmount / 255;
        case BLEND_ADD: {
            const int v = d + s * g_blendAmount / 255;
            return v > 255 ? 255 : v;
        }
        case BLEND_INVERT:
            return d + ((255 - s) - d) * g_blendAmount / 255;
        default:
            return s;
    }
}

// Draws one source colour onto one back-screen pixel; coverage 255 is solid.
inline void PutPixel(uint16_t* dst, int r, int g, int b, int coverage) {
    if (g_blendMode == BLEND_OPAQUE && coverage == 255) {  // no need to read the destination
        *dst = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        return;
    }
    const uint16_t pixel = *dst;
    const int r5 = (pixel >> 11) & 0x1F;
    const int g6 = (pixel >> 5) & 0x3F;
    const int b5 = pixel & 0x1F;
    const int dr = (r5 << 3) | (r5 >> 2);
    const int dg = (g6 << 2) | (g6 >> 4);
    const int db = (b5 << 3) | (b5 >> 2);
    int outR = BlendChannel(r, dr);
    int outG = BlendChannel(g, dg);
    int outB = BlendChannel(b, db);
    if (coverage < 255) {
        outR = dr + (outR - dr) * coverage / 255;
        outG = dg + (outG - dg) * coverage / 255;
        outB = db + (outB - db) * coverage / 255;
    }
    *dst = static_cast<uint16_t>(((outR >> 3) << 11) | ((outG >> 2) << 5) | (outB >> 3));
}

// Draws an image at (x, y), flipped left-right when mirrored.
int DrawImage(int x, int y, int image, int transparent, bool mirrored) {
    const ImageView* view = FindImage(image);
    if (view == nullptr) return -1;
    // Visible part of the destination, computed wide so huge offsets cannot overflow.
    const int64_t left = x < 0 ? 0 : x;
    const int64_t top = y < 0 ? 0 : y;
    int64_t right = static_cast<int64_t>(x) + view->width;
    int64_t bottom = static_cast<int64_t>(y) + view->height;
    if (right > BACK_SCREEN_WIDTH) right = BACK_SCREEN_WIDTH;
    if (bottom > BACK_SCREEN_HEIGHT) bottom = BACK_SCREEN_HEIGHT;
    if (left >= right || top >= bottom) return 0;

    const bool tinted = g_tintR != 255 || g_tintG != 255 || g_tintB != 255;
    for (int64_t dy = top; dy < bottom; ++dy) {
        const uint8_t* row = view->pixels + static_cast<size_t>(dy - y) * view->stride;
        uint16_t* out = g_backScreen + dy * BACK_SCREEN_WIDTH;
        for (int64_t dx = left; dx < right; ++dx) {
            const int64_t sx = mirrored ? view->width - 1 - (dx - x) : dx - x;
            const uint8_t* p = row + sx * 4;
            int r = p[0];
            int g = p[1];
            int b = p[2];
            int coverage = 255;
            if (transparent) {
                if (view->hasAlpha) {
                    coverage = p[3];
                    if (coverage == 0) continue;
                } else if (r == 0 && g == 0 && b == 0) {
                    continue;
                }
            }
            if (tinted) {
                r = r * g_tintR / 255;
                g = g * g_tintG / 255;
                b = b * g_tintB / 255;
            }
            PutPixel(out + dx, r, g, b, coverage);
        }
    }
    return 0;
}

// One horizontal run of a solid colour, already clipped.
void PaintSpan(int64_t x1, int64_t x2, int64_t y, int r, int g, int b) {
    uint16_t* out = g_backScreen + y * BACK_SCREEN_WIDTH;
    if (g_blendMode == BLEND_OPAQUE) {
        const uint16_t pixel = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        for (int64_t x = x1; x < x2; ++x) out[x] = pixel;
        return;
    }
    for (int64_t x = x1; x < x2; ++x) PutPixel(out + x, r, g, b, 255);
}

// A solid area x1..x2-1 by y1..y2-1, clipped to the screen.
void PaintArea(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int r, int g, int b) {
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 > BACK_SCREEN_WIDTH) x2 = BACK_SCREEN_WIDTH;
    if (y2 > BACK_SCREEN_HEIGHT) y2 = BACK_SCREEN_HEIGHT;
    for (int64_t y = y1; y < y2; ++y) PaintSpan(x1, x2, y, r, g, b);
}

}  // namespace

uint16_t* GetBackScreenBuffer() { return g_backScreen; }

const uint16_t* GetBackScreenPixels() { return g_backScreen; }

void ResetDrawingState() {
    g_blendMode = BLEND_OPAQUE;
    g_blendAmount = 0;
    g_tintR = g_tintG = g_tintB = 255;
}

// The back screen is the only target there is; other values change nothing.
void SelectRenderTarget(int /*target*/) {}

// The game clears only whole targets, so the area is not consulted.
void ClearRenderTarget(const void* /*area*/) { std::memset(g_backScreen, 0, sizeof g_backScreen); }

int BlitImage(int x, int y, int image, int transparent) { return DrawImage(x, y, image, transparent, false); }

int BlitImageMirrored(int x, int y, int image, int transparent) {
    return DrawImage(x, y, image, transparent, true);
}

// Rectangles take the blending but not the tint, which belongs to pictures.
int PaintRect(int x1, int y1, int x2, int y2, uint32_t color, int filled) {
    if (x1 >= x2 || y1 >= y2) return 0;
    const int r = (color >> 16) & 0xFF;
    const int g = (color >> 8) & 0xFF;
    const int b = color & 0xFF;
    if (filled) {
        PaintArea(x1, y1, x2, y2, r, g, b);
        return 0;
    }
    // The border, each pixel once so a blended frame has even corners.
    const int64_t right = static_cast<int64_t>(x2) - 1;
    const int64_t lowest = static_cast<int64_t>(y2) - 1;
    PaintArea(x1, y1, x2, static_cast<int64_t>(y1) + 1, r, g, b);
    if (lowest > y1) PaintArea(x1, lowest, x2, y2, r, g, b);
    if (lowest - y1 >= 2) {
        PaintArea(x1, static_cast<int64_t>(y1) + 1, static_cast<int64_t>(x1) + 1, lowest, r, g, b);
        if (right > x1) PaintArea(right, static_cast<int64_t>(y1) + 1, x2, lowest, r, g, b);
    }
    return 0;
}

uint32_t PackColor(int r, int g, int b) {
    return (static_cast<uint32_t>(ClampChannel(r)) << 16) | (static_cast<uint32_t>(ClampChannel(g)) << 8) |
           static_cast<uint32_t>(ClampChannel(b));
}

// Unknown modes draw plainly; the amount is kept within 0..255.
void SetBlending(int mode, int amount) {
    g_blendMode = (mode == BLEND_ALPHA || mode == BLEND_ADD || mode == BLEND_INVERT) ? mode : BLEND_OPAQUE;
    g_blendAmount = ClampChannel(amount);
}

void SetTint(int r, int g, int b) {
    g_tintR = ClampChannel(r);
    g_tintG = ClampChannel(g);
    g_tintB = ClampChannel(b);
}
