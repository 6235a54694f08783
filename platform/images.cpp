// Pictures and image handles. A picture file is decoded once per run into the
// form the blitter draws from (5-6-5 spans of stored pixels, see
// platform_internal.h) and kept for the next load of the same file; every
// handle (whole picture, tile or cut) is a rectangle of one such picture.
// Handles come from a counter that never repeats within a run, so a handle
// kept past ReleaseAllImages stays invalid even though its pixels may live on.
#include <png.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform.h"
#include "platform_internal.h"

namespace {

constexpr int MAX_PICTURES = 4096;  // decoded files kept at once
constexpr int MAX_IMAGES = 65536;   // handles alive at once
// Decoded pictures no handle uses are kept for later loads up to this many
// bytes; ReleaseAllImages frees the least recently used beyond it.
constexpr size_t PICTURE_CACHE_BUDGET = 16u << 20;
// Files bigger than this are not pictures the kit can hold anyway.
constexpr long MAX_PICTURE_FILE_BYTES = 256L << 20;

struct CachedPicture {
    Picture picture;
    void* block;        // one allocation holding every array of the picture
    size_t blockBytes;
    char* path;         // the file it came from, and its bytes: the cache key
    uint8_t* file;
    size_t fileBytes;
    uint64_t lastUse;   // release generation of its latest handle
    int inUse;          // 0: a free slot
};

struct ImageSlot {
    int handle;  // 0: free
    ImageView view;
};

CachedPicture g_pictures[MAX_PICTURES];
size_t g_pictureBytes = 0;  // blocks, paths and file bytes of every kept picture
// Counts calls of ReleaseAllImages: a picture whose lastUse is older has no
// live handle.
uint64_t g_generation = 1;

ImageSlot g_imageSlots[MAX_IMAGES];
// Every handle made since the last ReleaseAllImages lies in
// [g_firstLiveHandle, g_nextHandle), so handle h lives in slot h mod MAX_IMAGES.
int g_nextHandle = 1;
int g_firstLiveHandle = 1;

ImageSlot* SlotOf(int handle) { return &g_imageSlots[static_cast<unsigned>(handle) % MAX_IMAGES]; }

size_t BytesOf(const CachedPicture& c) { return c.blockBytes + c.fileBytes + std::strlen(c.path) + 1; }

void FreePicture(CachedPicture& c) {
    g_pictureBytes -= BytesOf(c);
    std::free(c.block);
    std::free(c.path);
    std::free(c.file);
    c = CachedPicture{};
}

// Reads a whole file; null when it cannot be read. The caller frees it.
uint8_t* ReadWholeFile(const char* path, size_t* size) {
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return nullptr;
    uint8_t* bytes = nullptr;
    long length = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) length = std::ftell(f);
    if (length > 0 && length <= MAX_PICTURE_FILE_BYTES && std::fseek(f, 0, SEEK_SET) == 0) {
        bytes = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(length)));
        if (bytes != nullptr && std::fread(bytes, 1, static_cast<size_t>(length), f) != static_cast<size_t>(length)) {
            std::free(bytes);
            bytes = nullptr;
        }
    }
    std::fclose(f);
    *size = static_cast<size_t>(length);
    return bytes;
}

// The decoded RGBA lives only until it is converted. One buffer serves the
// decodes of a scene's loads, so they do not fault in fresh pages for each
// picture; it goes at ReleaseAllImages, or after use when bigger than
// DECODE_SCRATCH_KEPT.
constexpr size_t DECODE_SCRATCH_KEPT = 4u << 20;
uint8_t* g_decodeScratch = nullptr;
size_t g_decodeScratchBytes = 0;

uint8_t* DecodeScratch(size_t bytes) {
    if (bytes > g_decodeScratchBytes) {
        std::free(g_decodeScratch);
        g_decodeScratch = static_cast<uint8_t*>(std::malloc(bytes));
        g_decodeScratchBytes = g_decodeScratch != nullptr ? bytes : 0;
    }
    return g_decodeScratch;
}

void FreeDecodeScratch() {
    std::free(g_decodeScratch);
    g_decodeScratch = nullptr;
    g_decodeScratchBytes = 0;
}

void TrimDecodeScratch() {
    if (g_decodeScratchBytes > DECODE_SCRATCH_KEPT) FreeDecodeScratch();
}

constexpr int KIND_GAP = -1;

// The kind of one decoded pixel. Most pixels of a sheet are gaps, so those
// are told apart first with one 32-bit test.
inline int KindOfPixel(const uint8_t* p, int hasAlpha) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    static constexpr uint8_t RGB_BYTES[4] = {0xFF, 0xFF, 0xFF, 0};
    uint32_t rgbMask;
    std::memcpy(&rgbMask, RGB_BYTES, 4);
    if ((hasAlpha ? v : (v & rgbMask)) == 0) return KIND_GAP;
    const bool black = (v & rgbMask) == 0;
    if (!hasAlpha) return black ? KIND_GAP : SPAN_SOLID;
    if (p[3] == 255) return SPAN_SOLID;
    if (p[3] == 0) return black ? KIND_GAP : SPAN_HIDDEN;
    return SPAN_PARTIAL;
}

// Turns decoded RGBA into the stored form: one allocation, sized exactly.
bool BuildPicture(const uint8_t* rgba, int width, int height, int hasAlpha, CachedPicture* out) {
    // Pass 1: count spans and stored pixels, and see which planes are needed.
    size_t spanCount = 0;
    size_t stored = 0;
    size_t busiestRow = 0;
    bool anyLow = false;
    bool anyPartial = false;
    for (int y = 0; y < height; ++y) {
        const size_t spansBefore = spanCount;
        int previous = KIND_GAP;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = rgba + (static_cast<size_t>(y) * width + x) * 4;
            const int kind = KindOfPixel(p, hasAlpha);
            if (kind != KIND_GAP) {
                ++stored;
                if (kind != previous) ++spanCount;
                if ((p[0] & 7) != 0 || (p[1] & 3) != 0 || (p[2] & 7) != 0) anyLow = true;
                if (kind == SPAN_PARTIAL) anyPartial = true;
            }
            previous = kind;
        }
        if (spanCount - spansBefore > busiestRow) busiestRow = spanCount - spansBefore;
    }
    const int indexBlocks = busiestRow > SPAN_INDEX_MIN_SPANS ? (width + SPAN_INDEX_BLOCK - 1) / SPAN_INDEX_BLOCK : 0;
    const size_t spanBytes = spanCount * sizeof(PictureSpan);
    const size_t rowBytes = (static_cast<size_t>(height) + 1) * sizeof(uint32_t);
    const size_t colorBytes = stored * sizeof(uint16_t);
    const size_t lowBytes = anyLow ? stored : 0;
    const size_t alphaBytes = anyPartial ? stored : 0;
    const size_t indexBytes = static_cast<size_t>(indexBlocks) * height * sizeof(uint16_t);
    const size_t total = spanBytes + rowBytes + indexBytes + colorBytes + lowBytes + alphaBytes;
    uint8_t* block = static_cast<uint8_t*>(std::malloc(total > 0 ? total : 1));
    if (block == nullptr) return false;
    PictureSpan* spans = reinterpret_cast<PictureSpan*>(block);
    uint32_t* rowSpans = reinterpret_cast<uint32_t*>(block + spanBytes);
    uint16_t* spanIndex = indexBlocks > 0 ? reinterpret_cast<uint16_t*>(block + spanBytes + rowBytes) : nullptr;
    uint16_t* colors = reinterpret_cast<uint16_t*>(block + spanBytes + rowBytes + indexBytes);
    uint8_t* lowBits = anyLow ? block + spanBytes + rowBytes + indexBytes + colorBytes : nullptr;
    uint8_t* alphas = anyPartial ? block + spanBytes + rowBytes + indexBytes + colorBytes + lowBytes : nullptr;

    // Pass 2: fill them.
    uint32_t span = 0;
    uint32_t pixel = 0;
    for (int y = 0; y < height; ++y) {
        rowSpans[y] = span;
        int previous = KIND_GAP;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = rgba + (static_cast<size_t>(y) * width + x) * 4;
            const int kind = KindOfPixel(p, hasAlpha);
            if (kind != KIND_GAP) {
                if (kind != previous) {
                    spans[span] = PictureSpan{pixel, static_cast<uint16_t>(x),
                                              static_cast<uint16_t>(kind << SPAN_LENGTH_BITS)};
                    ++span;
                }
                ++spans[span - 1].lengthAndKind;  // lengths stay below 2^13: sides are at most 4096
                colors[pixel] = static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
                if (lowBits != nullptr) lowBits[pixel] = static_cast<uint8_t>((p[0] & 7) << 5 | (p[1] & 3) << 3 | (p[2] & 7));
                if (alphas != nullptr) alphas[pixel] = hasAlpha ? p[3] : 255;
                ++pixel;
            }
            previous = kind;
        }
    }
    rowSpans[height] = span;
    for (int y = 0; y < height && spanIndex != nullptr; ++y) {
        uint32_t i = rowSpans[y];
        for (int k = 0; k < indexBlocks; ++k) {
            while (i < rowSpans[y + 1] && spans[i].x + SpanLength(spans[i]) <= k * SPAN_INDEX_BLOCK) ++i;
            spanIndex[static_cast<size_t>(y) * indexBlocks + k] = static_cast<uint16_t>(i - rowSpans[y]);
        }
    }

    bool solid = spanCount == static_cast<size_t>(height);
    for (int y = 0; y < height && solid; ++y)
        solid = SpanKind(spans[y]) == SPAN_SOLID && SpanLength(spans[y]) == width;

    out->picture = Picture{rowSpans, spans,  colors, lowBits,  alphas, spanIndex,
                           indexBlocks, width, height, hasAlpha, solid ? 1 : 0};
    out->block = block;
    out->blockBytes = total;
    return true;
}

// A free slot of the picture table; when it is full, one whose pixels no live
// handle uses is freed for it. -1 when every picture is in use.
int FindFreePictureSlot() {
    int oldest = -1;
    for (int i = 0; i < MAX_PICTURES; ++i) {
        if (!g_pictures[i].inUse) return i;
        if (g_pictures[i].lastUse < g_generation &&
            (oldest < 0 || g_pictures[i].lastUse < g_pictures[oldest].lastUse))
            oldest = i;
    }
    if (oldest >= 0) FreePicture(g_pictures[oldest]);
    return oldest;
}

// The picture of a PNG file, decoded now or found among those decoded before
// from the same path and the same bytes; its index or -1. A damaged or
// truncated file is a failed load: the simplified reader reports every libpng
// error through its return value.
int FindOrDecodePicture(const char* path) {
    if (path == nullptr) return -1;
    size_t fileBytes = 0;
    uint8_t* file = ReadWholeFile(path, &fileBytes);
    if (file == nullptr) return -1;
    for (int i = 0; i < MAX_PICTURES; ++i) {
        CachedPicture& c = g_pictures[i];
        if (!c.inUse || std::strcmp(c.path, path) != 0) continue;
        if (c.fileBytes == fileBytes && std::memcmp(c.file, file, fileBytes) == 0) {
            std::free(file);
            return i;
        }
        // The file changed since: the old pixels go once no handle shows them.
        if (c.lastUse < g_generation) FreePicture(c);
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file, fileBytes)) {
        png_image_free(&image);
        std::free(file);
        return -1;
    }
    if (image.width == 0 || image.height == 0 || image.width > MAX_IMAGE_SIDE ||
        image.height > MAX_IMAGE_SIDE) {
        png_image_free(&image);
        std::free(file);
        return -1;
    }
    const int hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0 ? 1 : 0;
    image.format = PNG_FORMAT_RGBA;
    uint8_t* rgba = DecodeScratch(PNG_IMAGE_SIZE(image));
    if (rgba == nullptr || !png_image_finish_read(&image, nullptr, rgba, 0, nullptr)) {
        png_image_free(&image);
        TrimDecodeScratch();
        std::free(file);
        return -1;
    }
    png_image_free(&image);

    const int slot = FindFreePictureSlot();
    char* pathCopy = slot >= 0 ? static_cast<char*>(std::malloc(std::strlen(path) + 1)) : nullptr;
    CachedPicture built{};
    const bool ok = pathCopy != nullptr &&
                    BuildPicture(rgba, static_cast<int>(image.width), static_cast<int>(image.height), hasAlpha,
                                 &built);
    TrimDecodeScratch();
    if (!ok) {
        std::free(pathCopy);
        std::free(file);
        return -1;
    }
    std::strcpy(pathCopy, path);
    built.path = pathCopy;
    built.file = file;
    built.fileBytes = fileBytes;
    built.lastUse = 0;
    built.inUse = 1;
    g_pictures[slot] = built;
    g_pictureBytes += BytesOf(built);
    return slot;
}

// True when no pixel of the rectangle is solid or half-transparent, so a blit
// with transparency on draws nothing (empty tiles of a map sheet).
bool IsRectangleBlank(const Picture& p, int x, int y, int width, int height) {
    for (int py = y; py < y + height; ++py) {
        uint32_t i = p.rowSpans[py];
        if (p.spanIndex != nullptr) i += p.spanIndex[static_cast<size_t>(py) * p.indexBlocks + x / SPAN_INDEX_BLOCK];
        for (; i < p.rowSpans[py + 1] && p.spans[i].x < x + width; ++i)
            if (p.spans[i].x + SpanLength(p.spans[i]) > x && SpanKind(p.spans[i]) != SPAN_HIDDEN) return false;
    }
    return true;
}

// A new handle for a rectangle of a view's picture (already checked to lie
// inside), or -1 when the table is full.
int MakeImage(const Picture* picture, int x, int y, int width, int height) {
    if (g_nextHandle - g_firstLiveHandle >= MAX_IMAGES || g_nextHandle == INT_MAX) return -1;
    const int handle = g_nextHandle++;
    ImageSlot* slot = SlotOf(handle);
    slot->handle = handle;
    slot->view = ImageView{picture, x, y, width, height, IsRectangleBlank(*picture, x, y, width, height) ? 1 : 0};
    return handle;
}

int MakeImageOfPicture(int picture, int x, int y, int width, int height) {
    g_pictures[picture].lastUse = g_generation;
    return MakeImage(&g_pictures[picture].picture, x, y, width, height);
}

}  // namespace

const ImageView* FindImage(int image) {
    if (image < g_firstLiveHandle || image >= g_nextHandle) return nullptr;
    const ImageSlot* slot = SlotOf(image);
    return slot->handle == image ? &slot->view : nullptr;
}

void ReadImagePixel(const ImageView& view, int sx, int sy, uint8_t rgba[4]) {
    const Picture& p = *view.picture;
    const int px = view.x + sx;
    const int py = view.y + sy;
    rgba[0] = rgba[1] = rgba[2] = 0;
    rgba[3] = p.hasAlpha ? 0 : 255;
    // The last span of the row starting at or before px, by halving.
    uint32_t lo = p.rowSpans[py];
    uint32_t hi = p.rowSpans[py + 1];
    while (hi - lo > 1) {
        const uint32_t mid = lo + (hi - lo) / 2;
        if (p.spans[mid].x <= px) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    if (lo < hi) {
        const PictureSpan& s = p.spans[lo];
        if (px < s.x || px >= s.x + SpanLength(s)) return;
        const uint32_t at = s.first + static_cast<uint32_t>(px - s.x);
        int r = 0;
        int g = 0;
        int b = 0;
        ReadStoredColor(p, at, &r, &g, &b);
        rgba[0] = static_cast<uint8_t>(r);
        rgba[1] = static_cast<uint8_t>(g);
        rgba[2] = static_cast<uint8_t>(b);
        rgba[3] = SpanKind(s) == SPAN_HIDDEN ? 0 : (p.alphas != nullptr ? p.alphas[at] : 255);
        return;
    }
}

size_t GetPictureMemoryBytes() { return g_pictureBytes; }

int LoadImageFile(const char* path, int /*flags*/) {
    const int picture = FindOrDecodePicture(path);
    if (picture < 0) return -1;
    const Picture& p = g_pictures[picture].picture;
    return MakeImageOfPicture(picture, 0, 0, p.width, p.height);
}

int LoadImageTiles(const char* path, int count, int across, int down, int tileWidth, int tileHeight,
                   int* handles) {
    if (handles == nullptr || count < 0) return -1;
    for (int i = 0; i < count; ++i) handles[i] = -1;
    if (across <= 0 || down <= 0 || tileWidth <= 0 || tileHeight <= 0) return -1;
    const int picture = FindOrDecodePicture(path);
    if (picture < 0) return -1;
    const Picture& p = g_pictures[picture].picture;
    // The sheet must hold every tile of the grid; a larger picture is fine.
    if (static_cast<int64_t>(across) * tileWidth > p.width || static_cast<int64_t>(down) * tileHeight > p.height)
        return -1;
    const int tiles = count < across * down ? count : across * down;  // both sides fit in 4096
    int made = 0;
    for (int i = 0; i < tiles; ++i) {
        handles[i] = MakeImageOfPicture(picture, (i % across) * tileWidth, (i / across) * tileHeight, tileWidth,
                                        tileHeight);
        if (handles[i] > 0) ++made;
    }
    return made == tiles ? 0 : -1;
}

int CutSubImage(int x, int y, int width, int height, int source) {
    const ImageView* view = FindImage(source);
    if (view == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0) return -1;
    // The cut must lie wholly inside its source; anything else is refused.
    if (static_cast<int64_t>(x) + width > view->width || static_cast<int64_t>(y) + height > view->height)
        return -1;
    return MakeImage(view->picture, view->x + x, view->y + y, width, height);
}

// Handles die; the decoded pixels stay for the next load of the same file,
// as long as the kept ones fit the cache budget (least recently used go first).
void ReleaseAllImages() {
    for (int h = g_firstLiveHandle; h < g_nextHandle; ++h) *SlotOf(h) = ImageSlot{};
    g_firstLiveHandle = g_nextHandle;
    ++g_generation;
    FreeDecodeScratch();
    while (g_pictureBytes > PICTURE_CACHE_BUDGET) {
        int oldest = -1;
        for (int i = 0; i < MAX_PICTURES; ++i)
            if (g_pictures[i].inUse && (oldest < 0 || g_pictures[i].lastUse < g_pictures[oldest].lastUse)) oldest = i;
        if (oldest < 0) break;
        FreePicture(g_pictures[oldest]);
    }
}

int GetImageSize(int image, int* width, int* height) {
    const ImageView* view = FindImage(image);
    if (width != nullptr) *width = view != nullptr ? view->width : 0;
    if (height != nullptr) *height = view != nullptr ? view->height : 0;
    return view != nullptr ? 0 : -1;
}
