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
//
// Pictures are stored as runs of 5-6-5 pixels (images.cpp), so an opaque,
// untinted blit copies whole runs (reversed when mirrored) and only blended,
// tinted or half-transparent pixels go through the rules one by one. The
// plain per-pixel blitter stays here as the reference the fast paths are
// tested against.
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// ---- the colour rules, one blend mode at a time ----------------------------------
// The mode and tint are chosen once per blit or rectangle, so the pixel loops
// below never switch on them.

inline uint16_t Pack565(int r, int g, int b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// One channel through blend mode MODE: s source, d destination, both 0..255.
template <int MODE>
inline int BlendChannelIn(int s, int d, int amount) {
    if constexpr (MODE == BLEND_ALPHA) {
        return d + (s - d) * amount / 255;
    } else if constexpr (MODE == BLEND_ADD) {
        const int v = d + s * amount / 255;
        return v > 255 ? 255 : v;
    } else if constexpr (MODE == BLEND_INVERT) {
        return d + ((255 - s) - d) * amount / 255;
    } else {
        return s;
    }
}

// Draws one (already tinted) source colour onto one back-screen pixel in
// mode MODE; coverage 255 is solid.
template <int MODE>
inline void PutPixelIn(uint16_t* dst, int r, int g, int b, int coverage, int amount) {
    if (MODE == BLEND_OPAQUE && coverage == 255) {  // no need to read the destination
        *dst = Pack565(r, g, b);
        return;
    }
    const uint16_t pixel = *dst;
    const int r5 = (pixel >> 11) & 0x1F;
    const int g6 = (pixel >> 5) & 0x3F;
    const int b5 = pixel & 0x1F;
    const int dr = (r5 << 3) | (r5 >> 2);
    const int dg = (g6 << 2) | (g6 >> 4);
    const int db = (b5 << 3) | (b5 >> 2);
    int outR = BlendChannelIn<MODE>(r, dr, amount);
    int outG = BlendChannelIn<MODE>(g, dg, amount);
    int outB = BlendChannelIn<MODE>(b, db, amount);
    if (coverage < 255) {
        outR = dr + (outR - dr) * coverage / 255;
        outG = dg + (outG - dg) * coverage / 255;
        outB = db + (outB - db) * coverage / 255;
    }
    *dst = Pack565(outR, outG, outB);
}

// The same with the mode taken from the drawing state: the reference blitter's
// way, one pixel at a time.
inline void PutPixel(uint16_t* dst, int r, int g, int b, int coverage) {
    switch (g_blendMode) {
        case BLEND_ALPHA:
            PutPixelIn<BLEND_ALPHA>(dst, r, g, b, coverage, g_blendAmount);
            break;
        case BLEND_ADD:
            PutPixelIn<BLEND_ADD>(dst, r, g, b, coverage, g_blendAmount);
            break;
        case BLEND_INVERT:
            PutPixelIn<BLEND_INVERT>(dst, r, g, b, coverage, g_blendAmount);
            break;
        default:
            PutPixelIn<BLEND_OPAQUE>(dst, r, g, b, coverage, g_blendAmount);
            break;
    }
}

// ---- the blitter ----------------------------------------------------------------
// Visible part of a blit, in destination pixels.
struct BlitArea {
    int left;
    int top;
    int right;
    int bottom;
};

// Clips an image placed at (x, y) to the back screen; false when nothing shows.
// Computed wide so huge offsets cannot overflow.
bool ClipBlit(int x, int y, const ImageView& view, BlitArea* area) {
    const int64_t left = x < 0 ? 0 : x;
    const int64_t top = y < 0 ? 0 : y;
    int64_t right = static_cast<int64_t>(x) + view.width;
    int64_t bottom = static_cast<int64_t>(y) + view.height;
    if (right > BACK_SCREEN_WIDTH) right = BACK_SCREEN_WIDTH;
    if (bottom > BACK_SCREEN_HEIGHT) bottom = BACK_SCREEN_HEIGHT;
    if (left >= right || top >= bottom) return false;
    *area = BlitArea{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
    return true;
}

// Where picture column c of the blit lands on its destination row: columns
// go right, or left when mirrored.
template <bool MIRRORED>
struct ColumnMap {
    int base;  // destination x of picture column 0 (mirrored: of column 0 counted from the right)
    uint16_t* At(uint16_t* row, int c) const { return MIRRORED ? row + (base - c) : row + (base + c); }
    static constexpr int STEP = MIRRORED ? -1 : 1;
};

#if defined(__SSE2__)
// Eight 16-bit lanes in reverse order.
inline __m128i ReverseLanes(__m128i v) {
    v = _mm_shufflelo_epi16(v, 0x1B);  // reverse each half...
    v = _mm_shufflehi_epi16(v, 0x1B);
    return _mm_shuffle_epi32(v, 0x4E);  // ...and swap the halves
}

// x / 255 in every lane, exact for 0 <= x <= 65280 (every product of two
// channels): (x + 1 + (x >> 8)) >> 8.
inline __m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// d + (s - d) * k / 255 in every lane (channels and k 0..255), truncating
// toward zero as the integer rule does: the part above d and the part below
// it are divided separately, one of them being 0.
inline __m128i Lerp255(__m128i d, __m128i s, __m128i k) {
    const __m128i up = _mm_subs_epu16(s, d);
    const __m128i down = _mm_subs_epu16(d, s);
    return _mm_sub_epi16(_mm_add_epi16(d, Div255(_mm_mullo_epi16(up, k))), Div255(_mm_mullo_epi16(down, k)));
}

// Blend mode MODE in every lane: s source, d destination, channels 0..255.
template <int MODE>
inline __m128i BlendLanesIn(__m128i s, __m128i d, __m128i amount) {
    if constexpr (MODE == BLEND_ALPHA) {
        return Lerp255(d, s, amount);
    } else if constexpr (MODE == BLEND_ADD) {
        return _mm_min_epi16(_mm_add_epi16(d, Div255(_mm_mullo_epi16(s, amount))), _mm_set1_epi16(255));
    } else if constexpr (MODE == BLEND_INVERT) {
        return Lerp255(d, _mm_sub_epi16(_mm_set1_epi16(255), s), amount);
    } else {
        return s;
    }
}

// Eight destination pixels expanded to 8-bit channels by bit replication.
inline void ExpandLanes(__m128i d, __m128i* r, __m128i* g, __m128i* b) {
    const __m128i r5 = _mm_srli_epi16(d, 11);
    const __m128i g6 = _mm_and_si128(_mm_srli_epi16(d, 5), _mm_set1_epi16(0x3F));
    const __m128i b5 = _mm_and_si128(d, _mm_set1_epi16(0x1F));
    *r = _mm_or_si128(_mm_slli_epi16(r5, 3), _mm_srli_epi16(r5, 2));
    *g = _mm_or_si128(_mm_slli_epi16(g6, 2), _mm_srli_epi16(g6, 4));
    *b = _mm_or_si128(_mm_slli_epi16(b5, 3), _mm_srli_epi16(b5, 2));
}

// Eight pixels of 8-bit channels stored as 5-6-5.
inline __m128i PackLanes(__m128i r, __m128i g, __m128i b) {
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(_mm_srli_epi16(r, 3), 11), _mm_slli_epi16(_mm_srli_epi16(g, 2), 5)),
                        _mm_srli_epi16(b, 3));
}
#endif

// Copies n pixels forward. Runs are short (tiles, pieces of sprite rows
// between holes), so up to 32 pixels they copy in fixed 16-, 8- or 4-byte
// blocks, the last block of a run overlapping the one before it rather than
// looping over a remainder: fewer branches the processor can mispredict.
inline void CopyForward(uint16_t* dst, const uint16_t* src, int n) {
    if (n > 32) {
        std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint16_t));
    } else if (n >= 8) {
        for (int i = 0; i < n - 8; i += 8) std::memcpy(dst + i, src + i, 16);
        std::memcpy(dst + n - 8, src + n - 8, 16);
    } else if (n >= 4) {
        std::memcpy(dst, src, 8);
        std::memcpy(dst + n - 4, src + n - 4, 8);
    } else if (n >= 2) {
        std::memcpy(dst, src, 4);
        std::memcpy(dst + n - 2, src + n - 2, 4);
    } else if (n == 1) {
        dst[0] = src[0];
    }
}

// Copies n pixels so that dst[-i] = src[i]: a run drawn mirrored, in the
// same overlapping blocks, each reversed.
inline void CopyReversed(uint16_t* dst, const uint16_t* src, int n) {
#if defined(__SSE2__)
    if (n >= 8) {
        for (int i = 0; i < n - 8; i += 8)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst - i - 7),
                             ReverseLanes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst - (n - 8) - 7),
                         ReverseLanes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + n - 8))));
        return;
    }
    if (n >= 4) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst - 3),
                         _mm_shufflelo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src)), 0x1B));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst - (n - 4) - 3),
                         _mm_shufflelo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + n - 4)), 0x1B));
        return;
    }
#endif
    for (int i = 0; i < n; ++i) dst[-i] = src[i];
}

// Blended or tinted drawing: every pixel through the colour rules, with the
// mode and whether to tint fixed at compile time.
template <bool MIRRORED, int MODE, bool TINTED>
struct RulePainter {
    const Picture* picture;
    ColumnMap<MIRRORED> map;
    int amount;
    int tintR;
    int tintG;
    int tintB;

    void Put(uint16_t* dst, int r, int g, int b, int coverage) const {
        if constexpr (TINTED) {
            r = r * tintR / 255;
            g = g * tintG / 255;
            b = b * tintB / 255;
        }
        PutPixelIn<MODE>(dst, r, g, b, coverage, amount);
    }
    // A run of n stored pixels from `first`, solid or laid over by their alpha.
    template <bool PARTIAL>
    void Run(uint16_t* row, int c, int n, uint32_t first) const {
        uint16_t* dst = map.At(row, c);
        int i = 0;
#if defined(__SSE2__)
        i = RunEights<PARTIAL>(dst, n, first);
        dst += i * map.STEP;
#endif
        for (; i < n; ++i, dst += map.STEP) {
            int r = 0;
            int g = 0;
            int b = 0;
            ReadStoredColor(*picture, first + i, &r, &g, &b);
            Put(dst, r, g, b, PARTIAL ? picture->alphas[first + i] : 255);
        }
    }
    void Solid(uint16_t* row, int c, int n, uint32_t first) const { Run<false>(row, c, n, first); }
    void Partial(uint16_t* row, int c, int n, uint32_t first) const { Run<true>(row, c, n, first); }

#if defined(__SSE2__)
    // The same rules eight pixels at a time in 16-bit lanes; returns how many
    // pixels it drew (a multiple of 8), leaving the rest to the loop above.
    template <bool PARTIAL>
    int RunEights(uint16_t* dst, int n, uint32_t first) const {
        const __m128i zero = _mm_setzero_si128();
        const __m128i amountV = _mm_set1_epi16(static_cast<int16_t>(amount));
        const __m128i full = _mm_set1_epi16(255);
        const __m128i tR = _mm_set1_epi16(static_cast<int16_t>(tintR));
        const __m128i tG = _mm_set1_epi16(static_cast<int16_t>(tintG));
        const __m128i tB = _mm_set1_epi16(static_cast<int16_t>(tintB));
        const uint16_t* colors = picture->colors + first;
        const uint8_t* lows = picture->lowBits != nullptr ? picture->lowBits + first : nullptr;
        const uint8_t* alphas = PARTIAL ? picture->alphas + first : nullptr;
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colors + i));
            __m128i low = lows != nullptr
                              ? _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lows + i)), zero)
                              : zero;
            __m128i coverage = full;
            if constexpr (PARTIAL)
                coverage = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(alphas + i)), zero);
            uint16_t* out = MIRRORED ? dst - i - 7 : dst + i;
            if constexpr (MIRRORED) {  // lanes in screen order
                c = ReverseLanes(c);
                low = ReverseLanes(low);
                if constexpr (PARTIAL) coverage = ReverseLanes(coverage);
            }
            // The source's 8-bit channels, tinted.
            __m128i r = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(c, 8), _mm_set1_epi16(0xF8)), _mm_srli_epi16(low, 5));
            __m128i g = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(c, 3), _mm_set1_epi16(0xFC)),
                                     _mm_and_si128(_mm_srli_epi16(low, 3), _mm_set1_epi16(0x3)));
            __m128i b = _mm_or_si128(_mm_and_si128(_mm_slli_epi16(c, 3), _mm_set1_epi16(0xF8)),
                                     _mm_and_si128(low, _mm_set1_epi16(0x7)));
            if constexpr (TINTED) {
                r = Div255(_mm_mullo_epi16(r, tR));
                g = Div255(_mm_mullo_epi16(g, tG));
                b = Div255(_mm_mullo_epi16(b, tB));
            }
            // The destination's, by bit replication.
            __m128i dr;
            __m128i dg;
            __m128i db;
            ExpandLanes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out)), &dr, &dg, &db);
            r = BlendLanesIn<MODE>(r, dr, amountV);
            g = BlendLanesIn<MODE>(g, dg, amountV);
            b = BlendLanesIn<MODE>(b, db, amountV);
            if constexpr (PARTIAL) {
                r = Lerp255(dr, r, coverage);
                g = Lerp255(dg, g, coverage);
                b = Lerp255(db, b, coverage);
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), PackLanes(r, g, b));
        }
        return i;
    }

#endif

    void Gap(uint16_t* row, int c, int n) const {
        uint16_t* dst = map.At(row, c);
        for (int i = 0; i < n; ++i, dst += map.STEP) Put(dst, 0, 0, 0, 255);
    }
};

// Opaque untinted drawing: solid runs are copies of the stored 5-6-5 pixels.
template <bool MIRRORED>
struct CopyPainter {
    const Picture* picture;
    ColumnMap<MIRRORED> map;

    void Solid(uint16_t* row, int c, int n, uint32_t first) const {
        const uint16_t* src = picture->colors + first;
        uint16_t* dst = map.At(row, c);
        if constexpr (!MIRRORED) {
            CopyForward(dst, src, n);
        } else {
            CopyReversed(dst, src, n);
        }
    }
    void Partial(uint16_t* row, int c, int n, uint32_t first) const {
        RulePainter<MIRRORED, BLEND_OPAQUE, false>{picture, map, 0, 255, 255, 255}.Partial(row, c, n, first);
    }
    void Gap(uint16_t* row, int c, int n) const {
        uint16_t* dst = MIRRORED ? map.At(row, c + n - 1) : map.At(row, c);
        std::memset(dst, 0, static_cast<size_t>(n) * sizeof(uint16_t));
    }
};

// BLEND_INVERT at full amount, untinted: 255 - s in every channel, which in
// 5-6-5 is every bit of the stored pixel flipped.
template <bool MIRRORED>
struct InvertPainter {
    const Picture* picture;
    ColumnMap<MIRRORED> map;

    void Solid(uint16_t* row, int c, int n, uint32_t first) const {
        const uint16_t* src = picture->colors + first;
        uint16_t* dst = map.At(row, c);
        for (int i = 0; i < n; ++i, dst += map.STEP) *dst = static_cast<uint16_t>(~src[i]);
    }
    void Partial(uint16_t* row, int c, int n, uint32_t first) const {
        RulePainter<MIRRORED, BLEND_INVERT, false>{picture, map, 255, 255, 255, 255}.Partial(row, c, n, first);
    }
    void Gap(uint16_t* row, int c, int n) const {
        uint16_t* dst = MIRRORED ? map.At(row, c + n - 1) : map.At(row, c);
        for (int i = 0; i < n; ++i) dst[i] = 0xFFFF;
    }
};

// Walks the visible rows of a blit span by span and hands each piece to the
// painter: solid pieces, partial pieces (transparency on only) and, with
// transparency off, the gaps between spans, which are black.
template <bool MIRRORED, bool TRANSPARENT, class Painter>
void WalkSpansOf(const ImageView& view, int x, int y, const BlitArea& area, const Painter& painter) {
    const Picture& p = *view.picture;
    // Visible picture columns [c0, c1).
    const int c0 = MIRRORED ? view.x + (x + view.width - area.right) : view.x + (area.left - x);
    const int c1 = MIRRORED ? view.x + (x + view.width - area.left) : view.x + (area.right - x);
    const int indexColumn = c0 / SPAN_INDEX_BLOCK;
    uint16_t* row = g_backScreen + area.top * BACK_SCREEN_WIDTH;
    for (int py = view.y + (area.top - y); py < view.y + (area.bottom - y); ++py, row += BACK_SCREEN_WIDTH) {
        // First span of the row that ends after c0.
        const PictureSpan* s = p.spans + p.rowSpans[py];
        const PictureSpan* const end = p.spans + p.rowSpans[py + 1];
        if (p.spanIndex != nullptr) s += p.spanIndex[py * p.indexBlocks + indexColumn];
        while (s < end && s->x + SpanLength(*s) <= c0) ++s;
        int cursor = c0;
        for (; s < end && s->x < c1; ++s) {
            const int kind = SpanKind(*s);
            if (TRANSPARENT && kind == SPAN_HIDDEN) continue;
            const int spanEnd = s->x + SpanLength(*s);
            const int start = s->x > c0 ? s->x : c0;
            const int stop = spanEnd < c1 ? spanEnd : c1;
            const uint32_t first = s->first + static_cast<uint32_t>(start - s->x);
            if constexpr (!TRANSPARENT) {
                if (start > cursor) painter.Gap(row, cursor, start - cursor);
                painter.Solid(row, start, stop - start, first);
                cursor = stop;
            } else if (kind == SPAN_SOLID) [[likely]] {
                painter.Solid(row, start, stop - start, first);
            } else {
                painter.Partial(row, start, stop - start, first);
            }
        }
        if (!TRANSPARENT && cursor < c1) painter.Gap(row, cursor, c1 - cursor);
    }
}

template <bool MIRRORED, class Painter>
void WalkSpans(const ImageView& view, int x, int y, const BlitArea& area, int transparent, const Painter& painter) {
    if (transparent) {
        WalkSpansOf<MIRRORED, true>(view, x, y, area, painter);
    } else {
        WalkSpansOf<MIRRORED, false>(view, x, y, area, painter);
    }
}

// Opaque untinted drawing of a picture without a transparent pixel: each
// visible row is one run, found without looking at the spans.
template <bool MIRRORED>
void CopyRectangle(const ImageView& view, int x, int y, const BlitArea& area, const ColumnMap<MIRRORED>& map) {
    const Picture& p = *view.picture;
    const int c0 = MIRRORED ? view.x + (x + view.width - area.right) : view.x + (area.left - x);
    const int n = area.right - area.left;
    const uint16_t* src = p.colors + static_cast<size_t>(view.y + (area.top - y)) * p.width + c0;
    uint16_t* row = g_backScreen + area.top * BACK_SCREEN_WIDTH;
    for (int dy = area.top; dy < area.bottom; ++dy, src += p.width, row += BACK_SCREEN_WIDTH) {
        if constexpr (MIRRORED) {
            CopyReversed(map.At(row, c0), src, n);
        } else {
            CopyForward(map.At(row, c0), src, n);
        }
    }
}

// Every pixel through the rules of one blend mode, tinted or not.
template <bool MIRRORED, int MODE>
void DrawInMode(const ImageView& view, int x, int y, const BlitArea& area, int transparent,
                const ColumnMap<MIRRORED>& map, bool tinted) {
    if (tinted) {
        WalkSpans<MIRRORED>(
            view, x, y, area, transparent,
            RulePainter<MIRRORED, MODE, true>{view.picture, map, g_blendAmount, g_tintR, g_tintG, g_tintB});
    } else {
        WalkSpans<MIRRORED>(view, x, y, area, transparent,
                            RulePainter<MIRRORED, MODE, false>{view.picture, map, g_blendAmount, 255, 255, 255});
    }
}

template <bool MIRRORED>
void DrawWithRules(const ImageView& view, int x, int y, const BlitArea& area, int transparent) {
    const ColumnMap<MIRRORED> map{MIRRORED ? x + view.width - 1 + view.x : x - view.x};
    const bool tinted = g_tintR != 255 || g_tintG != 255 || g_tintB != 255;
    int mode = g_blendMode;
    // Amount 0 leaves every channel at d: nothing changes. Alpha at 255 gives s
    // exactly, which is opaque drawing.
    if (mode != BLEND_OPAQUE && g_blendAmount == 0) return;
    if (mode == BLEND_ALPHA && g_blendAmount == 255) mode = BLEND_OPAQUE;
    if (mode == BLEND_OPAQUE && !tinted && view.picture->solid) {
        CopyRectangle<MIRRORED>(view, x, y, area, map);
        return;
    }
    if (mode == BLEND_OPAQUE && !tinted) {
        WalkSpans<MIRRORED>(view, x, y, area, transparent, CopyPainter<MIRRORED>{view.picture, map});
        return;
    }
    if (mode == BLEND_INVERT && g_blendAmount == 255 && !tinted) {
        WalkSpans<MIRRORED>(view, x, y, area, transparent, InvertPainter<MIRRORED>{view.picture, map});
        return;
    }
    switch (mode) {
        case BLEND_ALPHA:
            DrawInMode<MIRRORED, BLEND_ALPHA>(view, x, y, area, transparent, map, tinted);
            break;
        case BLEND_ADD:
            DrawInMode<MIRRORED, BLEND_ADD>(view, x, y, area, transparent, map, tinted);
            break;
        case BLEND_INVERT:
            DrawInMode<MIRRORED, BLEND_INVERT>(view, x, y, area, transparent, map, tinted);
            break;
        default:
            DrawInMode<MIRRORED, BLEND_OPAQUE>(view, x, y, area, transparent, map, tinted);
            break;
    }
}

// Draws an image at (x, y), flipped left-right when mirrored.
int DrawImage(int x, int y, int image, int transparent, bool mirrored) {
    const ImageView* view = FindImage(image);
    if (view == nullptr) return -1;
    BlitArea area;
    if (!ClipBlit(x, y, *view, &area) || (transparent && view->blank)) return 0;
    if (mirrored) {
        DrawWithRules<true>(*view, x, y, area, transparent);
    } else {
        DrawWithRules<false>(*view, x, y, area, transparent);
    }
    return 0;
}

// The reference: every visible pixel read as RGBA and run through the colour
// rules in order, exactly as the header of this file states them.
int DrawImageExact(int x, int y, int image, int transparent, bool mirrored) {
    const ImageView* view = FindImage(image);
    if (view == nullptr) return -1;
    BlitArea area;
    if (!ClipBlit(x, y, *view, &area)) return 0;
    const int hasAlpha = view->picture->hasAlpha;
    const bool tinted = g_tintR != 255 || g_tintG != 255 || g_tintB != 255;
    for (int dy = area.top; dy < area.bottom; ++dy) {
        uint16_t* out = g_backScreen + dy * BACK_SCREEN_WIDTH;
        for (int dx = area.left; dx < area.right; ++dx) {
            const int sx = mirrored ? view->width - 1 - (dx - x) : dx - x;
            uint8_t p[4];
            ReadImagePixel(*view, sx, dy - y, p);
            int r = p[0];
            int g = p[1];
            int b = p[2];
            int coverage = 255;
            if (transparent) {
                if (hasAlpha) {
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

template <int MODE>
void PaintSpanIn(uint16_t* out, int64_t x1, int64_t x2, int r, int g, int b, int amount) {
    int64_t x = x1;
#if defined(__SSE2__)
    const __m128i amountV = _mm_set1_epi16(static_cast<int16_t>(amount));
    const __m128i sr = _mm_set1_epi16(static_cast<int16_t>(r));
    const __m128i sg = _mm_set1_epi16(static_cast<int16_t>(g));
    const __m128i sb = _mm_set1_epi16(static_cast<int16_t>(b));
    for (; x + 8 <= x2; x += 8) {
        __m128i dr;
        __m128i dg;
        __m128i db;
        ExpandLanes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x)), &dr, &dg, &db);
        const __m128i packed = PackLanes(BlendLanesIn<MODE>(sr, dr, amountV), BlendLanesIn<MODE>(sg, dg, amountV),
                                         BlendLanesIn<MODE>(sb, db, amountV));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), packed);
    }
#endif
    for (; x < x2; ++x) PutPixelIn<MODE>(out + x, r, g, b, 255, amount);
}

// One horizontal run of a solid colour, already clipped.
void PaintSpan(int64_t x1, int64_t x2, int64_t y, int r, int g, int b) {
    uint16_t* out = g_backScreen + y * BACK_SCREEN_WIDTH;
    switch (g_blendMode) {
        case BLEND_ALPHA:
            PaintSpanIn<BLEND_ALPHA>(out, x1, x2, r, g, b, g_blendAmount);
            break;
        case BLEND_ADD:
            PaintSpanIn<BLEND_ADD>(out, x1, x2, r, g, b, g_blendAmount);
            break;
        case BLEND_INVERT:
            PaintSpanIn<BLEND_INVERT>(out, x1, x2, r, g, b, g_blendAmount);
            break;
        default: {
            const uint16_t pixel = Pack565(r, g, b);
            for (int64_t x = x1; x < x2; ++x) out[x] = pixel;
            break;
        }
    }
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

int BlitImageMirrored(int x, int y, int image, int transparent) { return DrawImage(x, y, image, transparent, true); }

int BlitImageExact(int x, int y, int image, int transparent, int mirrored) {
    return DrawImageExact(x, y, image, transparent, mirrored != 0);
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
