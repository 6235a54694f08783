// The plain-copy references of reference.h.
#include "reference.h"

#include <cstring>

#include "platform.h"
#include "platform_internal.h"

namespace {
uint16_t g_frameCopy[BACK_SCREEN_WIDTH * BACK_SCREEN_HEIGHT];
// The C library's memcpy, called once per row. Called through a pointer so
// the compiler cannot swap in its own inline copy (it picks a rep movs whose
// start-up cost would make the reference look slow).
void* (*volatile g_copyRow)(void*, const void*, size_t) = std::memcpy;
}  // namespace

void CopyFrameReference() {
    std::memcpy(g_frameCopy, GetBackScreenBuffer(), sizeof g_frameCopy);
    benchmark::DoNotOptimize(g_frameCopy);
}

void CopyRowsReference(const BenchRect* rects, int count, const uint16_t* source, int sourceStride) {
    uint16_t* screen = GetBackScreenBuffer();
    for (int i = 0; i < count; ++i) {
        const BenchRect& r = rects[i];
        const int left = r.x < 0 ? 0 : r.x;
        const int top = r.y < 0 ? 0 : r.y;
        const int right = r.x + r.width > BACK_SCREEN_WIDTH ? BACK_SCREEN_WIDTH : r.x + r.width;
        const int bottom = r.y + r.height > BACK_SCREEN_HEIGHT ? BACK_SCREEN_HEIGHT : r.y + r.height;
        for (int y = top; y < bottom && left < right; ++y)
            g_copyRow(screen + y * BACK_SCREEN_WIDTH + left, source + (y - r.y) * sourceStride + (left - r.x),
                      static_cast<size_t>(right - left) * sizeof(uint16_t));
    }
}
