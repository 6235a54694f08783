// Pictures and image handles. A picture file is decoded once per run into the
// form the blitter draws from (5-6-5 spans of stored pixels, see
// platform_internal.h) and kept for the next load of the same file; every
// handle (whole picture, tile or cut) is a rectangle of one such picture.
// Handles come from a counter that never repeats within a run, so a handle
// kept past ReleaseAllImages stays invalid even though its pixels may live on.
// The real program also has a loading worker (StartPicturePrefetch) that
// decodes picture files into the kept pictures ahead of their first load.
#include <png.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform.h"
#include "platform_internal.h"

namespace {

constexpr int MAX_PICTURES = 4096;  // decoded files kept at once
constexpr int MAX_IMAGES = 65536;   // handles alive at once
// Decoded pictures no handle uses are kept for later loads up to
// PICTURE_CACHE_BUDGET bytes; ReleaseAllImages frees the least recently used
// beyond it. Files bigger than this are not pictures the kit can hold anyway.
constexpr size_t MAX_PICTURE_FILE_BYTES = size_t{256} << 20;

struct CachedPicture {
    Picture picture;
    void* block;  // one allocation holding every array of the picture
    size_t blockBytes;
    char* path;  // the file it came from, and its bytes: the cache key
    uint8_t* file;
    size_t fileBytes;
    uint64_t lastUse;  // release generation of its latest handle
    int inUse;         // 0: a free slot
};

struct ImageSlot {
    int handle;  // 0: free
    ImageView view;
};

// The loading worker and the game thread share the kept pictures: this lock
// guards g_pictures, g_pictureBytes and g_generation, and is held only to
// look up, keep, mark or free pictures, never while decoding. The game
// thread reads the Picture of a slot it has marked (lastUse = g_generation)
// without it: nothing frees or reuses such a slot until the next
// ReleaseAllImages, which only the game thread calls.
std::mutex g_pictureLock;
CachedPicture g_pictures[MAX_PICTURES];
size_t g_pictureBytes = 0;  // blocks, paths and file bytes of every kept picture
// Counts calls of ReleaseAllImages: a picture whose lastUse is older has no
// live handle.
uint64_t g_generation = 1;
// Decodes run and pictures kept since the start, on every thread (tests).
std::atomic<int> g_pictureDecodes{0};
std::atomic<int> g_picturesKept{0};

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

// What decoded pictures may take together (PICTURE_MEMORY_LIMIT, or a
// test's smaller figure).
size_t g_pictureMemoryLimit = PICTURE_MEMORY_LIMIT;

// Why the last decode on this thread failed, for the report of a failed load.
constexpr int DECODE_FAULT_SIZE = 160;
thread_local char g_decodeFault[DECODE_FAULT_SIZE];
// The size of the picture under way, from its header.
thread_local int g_decodeWidth = 0;
thread_local int g_decodeHeight = 0;

void NoteDecodeFault(const char* format, ...) __attribute__((format(printf, 1, 2)));
void NoteDecodeFault(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(g_decodeFault, sizeof g_decodeFault, format, args);
    va_end(args);
}

// The side check of both PNG readers, made on the header before anything is
// decoded, so a small file that claims a vast picture costs nothing.
bool IsPictureSizeAccepted(uint32_t width, uint32_t height) {
    g_decodeWidth = static_cast<int>(width < 1u << 30 ? width : 1u << 30);
    g_decodeHeight = static_cast<int>(height < 1u << 30 ? height : 1u << 30);
    if (width == 0 || height == 0) {
        NoteDecodeFault("damaged PNG picture (it claims %ux%u pixels)", width, height);
        return false;
    }
    if (width > static_cast<uint32_t>(MAX_IMAGE_SIDE) || height > static_cast<uint32_t>(MAX_IMAGE_SIDE)) {
        NoteDecodeFault("picture of %ux%u pixels is larger than any the game can show (%d a side at most); not loaded",
                        width, height, MAX_IMAGE_SIDE);
        return false;
    }
    return true;
}

// Decoded rows are turned into the stored form as they come, so a picture's
// RGBA never exists whole (except for the rare files the full reader takes,
// see DecodePicture). The builder's arrays grow to the largest picture of a
// scene and serve every load after it, so they do not fault in fresh pages
// for each picture; they go at ReleaseAllImages, or after use when bigger
// than DECODE_SCRATCH_KEPT. Finishing copies them into one exact allocation.
constexpr size_t DECODE_SCRATCH_KEPT = 4u << 20;

struct PictureBuilder {
    PictureSpan* spans;
    size_t spanCapacity;
    uint32_t* rowSpans;
    size_t rowCapacity;
    uint16_t* colors;  // colors, lowBits and alphas share pixelCapacity
    uint8_t* lowBits;
    uint8_t* alphas;
    size_t pixelCapacity;
    // The picture under way.
    int width;
    int height;
    int hasAlpha;
    int rows;  // rows added so far
    size_t spanCount;
    size_t stored;
    size_t busiestRow;
    unsigned lowBitsSeen;  // OR of every stored pixel's dropped bits
    bool anyPartial;
};

// Decode scratch is per thread, so the loading worker and the game thread
// decode at once without sharing a byte.
thread_local PictureBuilder g_builder{};

// The most bytes the picture under way may come to (what is left of the
// memory pictures may take). A decode stops as soon as its picture passes
// it, so a picture that cannot fit costs no more than that to find out.
thread_local size_t g_decodeRoom = SIZE_MAX;
thread_local bool g_decodeOutOfRoom = false;

// The bytes the picture under way would keep if it ended now (as
// FinishPicture sizes it, less the small span index).
size_t BuiltBytes() {
    const PictureBuilder& b = g_builder;
    const size_t perPixel = sizeof(uint16_t) + (b.lowBitsSeen != 0 ? 1 : 0) + (b.anyPartial ? 1 : 0);
    return b.spanCount * sizeof(PictureSpan) + (static_cast<size_t>(b.rows) + 1) * sizeof(uint32_t) +
           b.stored * perPixel;
}

// The full reader's RGBA, for files the row reader leaves to it.
thread_local uint8_t* g_decodeScratch = nullptr;
thread_local size_t g_decodeScratchBytes = 0;

uint8_t* DecodeScratch(size_t bytes) {
    if (bytes > g_decodeScratchBytes) {
        std::free(g_decodeScratch);
        g_decodeScratch = static_cast<uint8_t*>(std::malloc(bytes));
        g_decodeScratchBytes = g_decodeScratch != nullptr ? bytes : 0;
    }
    return g_decodeScratch;
}

size_t BuilderBytes() {
    return g_builder.spanCapacity * sizeof(PictureSpan) + g_builder.rowCapacity * sizeof(uint32_t) +
           g_builder.pixelCapacity * (sizeof(uint16_t) + 2);
}

void FreeDecodeScratch() {
    std::free(g_decodeScratch);
    g_decodeScratch = nullptr;
    g_decodeScratchBytes = 0;
    std::free(g_builder.spans);
    std::free(g_builder.rowSpans);
    std::free(g_builder.colors);
    std::free(g_builder.lowBits);
    std::free(g_builder.alphas);
    g_builder = PictureBuilder{};
}

void TrimDecodeScratch() {
    if (g_decodeScratchBytes > DECODE_SCRATCH_KEPT || BuilderBytes() > DECODE_SCRATCH_KEPT) FreeDecodeScratch();
}

// Grows one builder array to hold at least `needed` items (kept contents).
template <typename T>
bool GrowArray(T** array, size_t* capacity, size_t needed) {
    if (needed <= *capacity) return true;
    size_t grown = *capacity * 2;
    if (grown < needed) grown = needed;
    T* bigger = static_cast<T*>(std::realloc(*array, grown * sizeof(T)));
    if (bigger == nullptr) return false;
    *array = bigger;
    *capacity = grown;
    return true;
}

bool GrowPixels(size_t needed) {
    if (needed <= g_builder.pixelCapacity) return true;
    size_t grown = g_builder.pixelCapacity * 2;
    if (grown < needed) grown = needed;
    size_t colorCapacity = g_builder.pixelCapacity;
    size_t lowCapacity = g_builder.pixelCapacity;
    size_t alphaCapacity = g_builder.pixelCapacity;
    const bool ok = GrowArray(&g_builder.colors, &colorCapacity, grown) &&
                    GrowArray(&g_builder.lowBits, &lowCapacity, grown) &&
                    GrowArray(&g_builder.alphas, &alphaCapacity, grown);
    // Each array that grew holds at least `grown`; the shared capacity is
    // the smallest of them.
    size_t least = colorCapacity < lowCapacity ? colorCapacity : lowCapacity;
    if (alphaCapacity < least) least = alphaCapacity;
    g_builder.pixelCapacity = least;
    return ok;
}

// Starts a picture of the given size (already checked against MAX_IMAGE_SIDE).
// The first guess of its stored pixels is an eighth of the picture: sheets
// are mostly gaps, and the arrays grow when it is wrong.
bool BeginPicture(int width, int height, int hasAlpha) {
    PictureBuilder& b = g_builder;
    b.width = width;
    b.height = height;
    b.hasAlpha = hasAlpha;
    b.rows = 0;
    b.spanCount = 0;
    b.stored = 0;
    b.busiestRow = 0;
    b.lowBitsSeen = 0;
    b.anyPartial = false;
    const size_t area = static_cast<size_t>(width) * height;
    return GrowArray(&b.rowSpans, &b.rowCapacity, static_cast<size_t>(height) + 1) && GrowPixels(area / 8 + width) &&
           GrowArray(&b.spans, &b.spanCapacity, area / 64 + width);
}

inline uint32_t LoadWord(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline uint64_t LoadDoubleWord(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// The RGB bytes of one pixel, and of two, as a mask in memory order.
inline uint32_t RgbMask() {
    static constexpr uint8_t RGB_BYTES[4] = {0xFF, 0xFF, 0xFF, 0};
    uint32_t mask;
    std::memcpy(&mask, RGB_BYTES, 4);
    return mask;
}

inline uint64_t RgbMaskTwice() { return static_cast<uint64_t>(RgbMask()) << 32 | RgbMask(); }

constexpr int KIND_GAP = -1;

// The kind of one decoded pixel. A gap is black, and transparent too in a
// picture with alpha: every bit of the pixel zero.
inline int KindOfPixel(const uint8_t* p, int hasAlpha) {
    const uint32_t v = LoadWord(p);
    const uint32_t rgb = v & RgbMask();
    if (!hasAlpha) return rgb == 0 ? KIND_GAP : SPAN_SOLID;
    if (v == 0) return KIND_GAP;
    if (p[3] == 255) return SPAN_SOLID;
    if (p[3] == 0) return SPAN_HIDDEN;  // not black, or it would be a gap
    return SPAN_PARTIAL;
}

// The first column at or after x whose pixel is not a gap; width if none.
// Most of a sheet is gaps, so they are passed four pixels at a time.
inline int SkipGaps(const uint8_t* row, int x, int width, int hasAlpha) {
    const uint64_t mask = hasAlpha ? ~uint64_t{0} : RgbMaskTwice();
    while (x + 4 <= width && ((LoadDoubleWord(row + x * 4) | LoadDoubleWord(row + x * 4 + 8)) & mask) == 0) x += 4;
    const uint32_t one = static_cast<uint32_t>(mask);
    while (x < width && (LoadWord(row + x * 4) & one) == 0) ++x;
    return x;
}

// The end of the run of `kind` pixels starting at x (which is of that kind).
inline int EndOfRun(const uint8_t* row, int x, int width, int kind, int hasAlpha) {
    ++x;
    if (!hasAlpha) {
        while (x < width && (LoadWord(row + x * 4) & RgbMask()) != 0) ++x;
    } else if (kind == SPAN_SOLID) {
        while (x < width && row[x * 4 + 3] == 255) ++x;
    } else {
        while (x < width && KindOfPixel(row + x * 4, 1) == kind) ++x;
    }
    return x;
}

// Adds the next row of decoded RGBA (width pixels, 4 bytes each).
bool AddPictureRow(const uint8_t* row) {
    PictureBuilder& b = g_builder;
    const int width = b.width;
    // A row adds at most width spans and width pixels.
    if (!GrowPixels(b.stored + width) || !GrowArray(&b.spans, &b.spanCapacity, b.spanCount + width)) return false;
    const int hasAlpha = b.hasAlpha;
    const size_t spansBefore = b.spanCount;
    b.rowSpans[b.rows++] = static_cast<uint32_t>(b.spanCount);
    PictureSpan* spans = b.spans;
    uint16_t* colors = b.colors;
    uint8_t* lowBits = b.lowBits;
    uint8_t* alphas = b.alphas;
    size_t spanCount = b.spanCount;
    size_t pixel = b.stored;
    unsigned lowSeen = 0;
    int x = SkipGaps(row, 0, width, hasAlpha);
    while (x < width) {
        const int kind = KindOfPixel(row + x * 4, hasAlpha);
        const int end = EndOfRun(row, x, width, kind, hasAlpha);
        // Lengths stay below 2^13: sides are at most MAX_IMAGE_SIDE.
        spans[spanCount++] = PictureSpan{static_cast<uint32_t>(pixel), static_cast<uint16_t>(x),
                                         static_cast<uint16_t>(kind << SPAN_LENGTH_BITS | (end - x))};
        if (kind == SPAN_PARTIAL) b.anyPartial = true;
        for (const uint8_t* p = row + x * 4; p < row + end * 4; p += 4, ++pixel) {
            colors[pixel] = static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
            const unsigned low = (p[0] & 7u) << 5 | (p[1] & 3u) << 3 | (p[2] & 7u);
            lowBits[pixel] = static_cast<uint8_t>(low);
            lowSeen |= low;
            alphas[pixel] = hasAlpha ? p[3] : 255;
        }
        x = SkipGaps(row, end, width, hasAlpha);
    }
    b.spanCount = spanCount;
    b.stored = pixel;
    b.lowBitsSeen |= lowSeen;
    if (spanCount - spansBefore > b.busiestRow) b.busiestRow = spanCount - spansBefore;
    if (BuiltBytes() > g_decodeRoom) {
        g_decodeOutOfRoom = true;
        return false;
    }
    return true;
}

// Copies the finished picture into one allocation, sized exactly: spans, row
// starts, span index, colours, and the dropped bits and alphas only when some
// pixel needs them.
bool FinishPicture(CachedPicture* out) {
    const PictureBuilder& b = g_builder;
    if (b.rows != b.height) return false;
    const int width = b.width;
    const int height = b.height;
    const size_t spanCount = b.spanCount;
    const size_t stored = b.stored;
    const bool anyLow = b.lowBitsSeen != 0;
    const bool anyPartial = b.anyPartial;
    const int indexBlocks = b.busiestRow > SPAN_INDEX_MIN_SPANS ? (width + SPAN_INDEX_BLOCK - 1) / SPAN_INDEX_BLOCK : 0;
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
    if (spanBytes > 0) std::memcpy(spans, b.spans, spanBytes);
    std::memcpy(rowSpans, b.rowSpans, static_cast<size_t>(height) * sizeof(uint32_t));
    rowSpans[height] = static_cast<uint32_t>(spanCount);
    if (colorBytes > 0) std::memcpy(colors, b.colors, colorBytes);
    if (lowBits != nullptr) std::memcpy(lowBits, b.lowBits, lowBytes);
    if (alphas != nullptr) std::memcpy(alphas, b.alphas, alphaBytes);

    for (int y = 0; y < height && spanIndex != nullptr; ++y) {
        uint32_t i = rowSpans[y];
        for (int k = 0; k < indexBlocks; ++k) {
            while (i < rowSpans[y + 1] && spans[i].x + SpanLength(spans[i]) <= k * SPAN_INDEX_BLOCK) ++i;
            spanIndex[static_cast<size_t>(y) * indexBlocks + k] = static_cast<uint16_t>(i - rowSpans[y]);
        }
    }

    bool solid = spanCount == static_cast<size_t>(height);
    for (int y = 0; y < height && solid; ++y) solid = SpanKind(spans[y]) == SPAN_SOLID && SpanLength(spans[y]) == width;

    out->picture = Picture{rowSpans,    spans, colors, lowBits,    alphas,       spanIndex,
                           indexBlocks, width, height, b.hasAlpha, solid ? 1 : 0};
    out->block = block;
    out->blockBytes = total;
    return true;
}

// ---- reading PNG files ----
// Nearly every picture file is 8-bit RGB or RGBA, not interlaced, with no
// colour-space chunk: for those the full reader's RGBA is the file's own
// bytes (an RGB file gets alpha 255), so libpng's row reader gives it
// directly, one row at a time, with no transform. Everything else (palettes,
// grey, 16 bits, tRNS, gamma, interlacing) goes to the full reader.
// The row reader skips zlib's adler32 check of the image data: every chunk's
// CRC is still checked, and a stream that ends before the last row is still
// an error, so a damaged or cut file still fails.
constexpr int PNG_DECODED = 1;
constexpr int PNG_FAILED = 0;
constexpr int PNG_NOT_PLAIN = -1;  // a form the row reader leaves to the full reader
constexpr int PNG_REFUSED = -2;    // too large, or no room for it: the full reader is not asked

struct PngSource {
    const uint8_t* at;
    size_t left;
};

void ReadPngBytes(png_structp png, png_bytep out, size_t count) {
    PngSource* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source == nullptr || count > source->left) png_error(png, "read beyond end of data");
    std::memcpy(out, source->at, count);
    source->at += count;
    source->left -= count;
}

// libpng's errors end the decode at ReadPlainPng's setjmp; warnings are
// dropped, as the full reader drops them.
void StopPngRead(png_structp png, png_const_charp message) {
    NoteDecodeFault("damaged PNG picture (%s)", message != nullptr ? message : "unreadable");
    png_longjmp(png, 1);
}
void IgnorePngWarning(png_structp, png_const_charp) {}

// One row of the decoded picture, from libpng to the builder.
thread_local uint8_t g_decodedRow[MAX_IMAGE_SIDE * 4];

// Between the setjmp and any longjmp back to it run only libpng and the
// plain functions above, nothing with a destructor.
int ReadPlainPng(png_structp png, png_infop info, PngSource* source) {
    if (setjmp(png_jmpbuf(png))) return PNG_FAILED;
    png_set_read_fn(png, source, ReadPngBytes);
    png_set_benign_errors(png, 1);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) != 8 ||
        (colorType != PNG_COLOR_TYPE_RGB && colorType != PNG_COLOR_TYPE_RGB_ALPHA) ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE ||
        png_get_valid(png, info, PNG_INFO_tRNS | PNG_INFO_gAMA | PNG_INFO_sRGB | PNG_INFO_iCCP | PNG_INFO_cHRM) != 0)
        return PNG_NOT_PLAIN;
    if (!IsPictureSizeAccepted(width, height)) return PNG_REFUSED;
    if (colorType == PNG_COLOR_TYPE_RGB) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) return PNG_NOT_PLAIN;
    if (!BeginPicture(static_cast<int>(width), static_cast<int>(height), colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 1 : 0))
        return PNG_FAILED;
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, g_decodedRow, nullptr);
        if (!AddPictureRow(g_decodedRow)) return g_decodeOutOfRoom ? PNG_REFUSED : PNG_FAILED;
    }
    return PNG_DECODED;
}

int DecodePlainPng(const uint8_t* file, size_t fileBytes) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopPngRead, IgnorePngWarning);
    if (png == nullptr) return PNG_FAILED;
    png_infop info = png_create_info_struct(png);
    int result = PNG_FAILED;
    if (info != nullptr) {
        PngSource source{file, fileBytes};
        result = ReadPlainPng(png, info, &source);
    }
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    return result;
}

// libpng's simplified reader, which takes every form of PNG to 8-bit RGBA.
bool DecodeAnyPng(const uint8_t* file, size_t fileBytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file, fileBytes)) {
        NoteDecodeFault("not a PNG picture, or damaged (%s)", image.message);
        png_image_free(&image);
        return false;
    }
    if (!IsPictureSizeAccepted(image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    const int hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0 ? 1 : 0;
    image.format = PNG_FORMAT_RGBA;
    uint8_t* rgba = DecodeScratch(PNG_IMAGE_SIZE(image));
    const bool read = rgba != nullptr && png_image_finish_read(&image, nullptr, rgba, 0, nullptr);
    if (!read) NoteDecodeFault("damaged PNG picture (%s)", rgba != nullptr ? image.message : "out of memory");
    png_image_free(&image);
    if (!read) return false;
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    bool built = BeginPicture(width, height, hasAlpha);
    for (int y = 0; y < height && built; ++y) built = AddPictureRow(rgba + static_cast<size_t>(y) * width * 4);
    if (!built && !g_decodeOutOfRoom) NoteDecodeFault("not enough memory to decode it");
    return built;
}

// What DecodePicture gives.
enum DecodeResult { DECODED, DECODE_FAILED, DECODE_NO_ROOM };

// Decodes a PNG file into a picture of at most `room` bytes. A file the row
// reader fails on goes to the full reader too, so no file it took before is
// refused now; a damaged or truncated file fails in both.
DecodeResult DecodePicture(const uint8_t* file, size_t fileBytes, size_t room, CachedPicture* out) {
    g_pictureDecodes.fetch_add(1, std::memory_order_relaxed);
    g_decodeFault[0] = '\0';
    g_decodeRoom = room;
    g_decodeOutOfRoom = false;
    g_decodeWidth = g_decodeHeight = 0;
    const int plain = DecodePlainPng(file, fileBytes);
    const bool decoded = plain == PNG_DECODED || (plain != PNG_REFUSED && DecodeAnyPng(file, fileBytes));
    const bool ok = decoded && FinishPicture(out);
    if (decoded && !ok) NoteDecodeFault("not enough memory to keep it");
    TrimDecodeScratch();
    if (ok) return DECODED;
    return g_decodeOutOfRoom ? DECODE_NO_ROOM : DECODE_FAILED;
}

// A free slot of the picture table; when it is full, one whose pixels no live
// handle uses is freed for it. -1 when every picture is in use.
int FindFreePictureSlot() {
    int oldest = -1;
    for (int i = 0; i < MAX_PICTURES; ++i) {
        if (!g_pictures[i].inUse) return i;
        if (g_pictures[i].lastUse < g_generation && (oldest < 0 || g_pictures[i].lastUse < g_pictures[oldest].lastUse))
            oldest = i;
    }
    if (oldest >= 0) FreePicture(g_pictures[oldest]);
    return oldest;
}

// With the lock held: the kept picture of a path with exactly these bytes,
// or -1. A kept picture of the same path whose file changed since goes once
// no handle shows it.
int FindKeptPicture(const char* path, const uint8_t* file, size_t fileBytes) {
    for (int i = 0; i < MAX_PICTURES; ++i) {
        CachedPicture& c = g_pictures[i];
        if (!c.inUse || std::strcmp(c.path, path) != 0) continue;
        if (c.fileBytes == fileBytes && std::memcmp(c.file, file, fileBytes) == 0) return i;
        if (c.lastUse < g_generation) FreePicture(c);
    }
    return -1;
}

// Who asks for a picture: the game, for a handle (the picture is marked as
// shown until the next ReleaseAllImages), or the loading worker, which only
// fills the kept pictures and stops short of the cache budget.
enum PictureUse { FOR_HANDLE, FOR_PREFETCH };

// What FindOrDecodePicture gives besides a picture's index.
constexpr int PICTURE_FAILED = -1;   // missing, unreadable, damaged or too large
constexpr int PICTURE_NO_ROOM = -2;  // over the memory limit (game) or the cache budget (worker)

// With the lock held: the bytes of the pictures some live handle shows,
// which no load may free.
size_t ShownPictureBytes() {
    size_t bytes = 0;
    for (const CachedPicture& c : g_pictures)
        if (c.inUse && c.lastUse == g_generation) bytes += BytesOf(c);
    return bytes;
}

// With the lock held: what the loading worker fills the kept pictures up to,
// never past what all pictures may take.
size_t PrefetchBudget() {
    return PICTURE_CACHE_BUDGET < g_pictureMemoryLimit ? PICTURE_CACHE_BUDGET : g_pictureMemoryLimit;
}

// With the lock held: frees kept pictures no handle shows, least recently
// used first, until `bytes` more fit within `limit`. False when even then
// they do not.
bool MakeRoomFor(size_t bytes, size_t limit) {
    while (g_pictureBytes + bytes > limit) {
        int oldest = -1;
        for (int i = 0; i < MAX_PICTURES; ++i) {
            const CachedPicture& c = g_pictures[i];
            if (c.inUse && c.lastUse < g_generation && (oldest < 0 || c.lastUse < g_pictures[oldest].lastUse))
                oldest = i;
        }
        if (oldest < 0) return false;
        FreePicture(g_pictures[oldest]);
    }
    return true;
}

// The picture of a PNG file, decoded now or found among those decoded before
// from the same path and the same bytes: its index, or PICTURE_FAILED or
// PICTURE_NO_ROOM. A damaged, truncated or oversized file is a failed load;
// for the game, every failure is named (ReportDataFault). Two threads may
// decode the same file at once; the first to finish keeps it and the other's
// copy is dropped, so a file is kept once.
int FindOrDecodePicture(const char* path, PictureUse use) {
    if (path == nullptr) return PICTURE_FAILED;
    const WholeFile source = ReadRegularFile(path, MAX_PICTURE_FILE_BYTES);
    if (source.result != FILE_READ_OK) {
        if (use == FOR_HANDLE) ReportFileReadFault(path, source);
        return PICTURE_FAILED;
    }
    uint8_t* file = source.bytes;
    const size_t fileBytes = source.size;
    const size_t pathBytes = std::strlen(path) + 1;
    size_t room = 0;
    {
        std::lock_guard<std::mutex> lock(g_pictureLock);
        const int kept = FindKeptPicture(path, file, fileBytes);
        if (kept >= 0) {
            if (use == FOR_HANDLE) g_pictures[kept].lastUse = g_generation;
            std::free(file);
            return kept;
        }
        // The game may free kept pictures no handle shows to make room; the
        // worker only fills what is left of its budget.
        const size_t limit = use == FOR_HANDLE ? g_pictureMemoryLimit : PrefetchBudget();
        const size_t taken = (use == FOR_HANDLE ? ShownPictureBytes() : g_pictureBytes) + fileBytes + pathBytes;
        room = taken < limit ? limit - taken : 0;
    }

    CachedPicture built{};
    const DecodeResult decoded = DecodePicture(file, fileBytes, room, &built);
    if (decoded != DECODED) {
        std::free(file);
        if (decoded == DECODE_NO_ROOM) {
            if (use == FOR_HANDLE)
                ReportDataFault(path,
                                "picture of %dx%d pixels does not fit in the %zu MB decoded pictures may take; not "
                                "loaded",
                                g_decodeWidth, g_decodeHeight, g_pictureMemoryLimit >> 20);
            return PICTURE_NO_ROOM;
        }
        if (use == FOR_HANDLE) ReportDataFault(path, "%s", g_decodeFault);
        return PICTURE_FAILED;
    }
    const size_t adding = built.blockBytes + fileBytes + pathBytes;
    char* pathCopy = static_cast<char*>(std::malloc(pathBytes));
    int result = PICTURE_FAILED;
    {
        std::lock_guard<std::mutex> lock(g_pictureLock);
        const int other = FindKeptPicture(path, file, fileBytes);  // kept by the other thread meanwhile
        bool fits = false;
        if (other < 0) {
            fits = use == FOR_HANDLE ? MakeRoomFor(adding, g_pictureMemoryLimit)
                                     : g_pictureBytes + adding <= PrefetchBudget();
        }
        const int slot = other < 0 && pathCopy != nullptr && fits ? FindFreePictureSlot() : -1;
        if (slot >= 0) {
            std::memcpy(pathCopy, path, pathBytes);
            built.path = pathCopy;
            built.file = file;
            built.fileBytes = fileBytes;
            built.lastUse = use == FOR_HANDLE ? g_generation : 0;
            built.inUse = 1;
            g_pictures[slot] = built;
            g_pictureBytes += BytesOf(built);
            g_picturesKept.fetch_add(1, std::memory_order_relaxed);
            return slot;
        }
        if (other >= 0 && use == FOR_HANDLE) g_pictures[other].lastUse = g_generation;
        result = other >= 0 ? other : (!fits ? PICTURE_NO_ROOM : PICTURE_FAILED);
    }
    const int width = built.picture.width;
    const int height = built.picture.height;
    std::free(built.block);
    std::free(pathCopy);
    std::free(file);
    if (result == PICTURE_NO_ROOM && use == FOR_HANDLE)
        ReportDataFault(path,
                        "picture of %dx%d pixels does not fit in the %zu MB decoded pictures may take; not loaded",
                        width, height, g_pictureMemoryLimit >> 20);
    return result;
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

// The file a live picture came from, for naming it in a report.
const char* PathOfPicture(const Picture* picture) {
    std::lock_guard<std::mutex> lock(g_pictureLock);
    for (const CachedPicture& c : g_pictures)
        if (c.inUse && &c.picture == picture) return c.path;
    return "a picture";
}

// The picture was marked as shown by FindOrDecodePicture just before.
int MakeImageOfPicture(int picture, int x, int y, int width, int height) {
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

void SetPictureMemoryLimit(size_t bytes) {
    std::lock_guard<std::mutex> lock(g_pictureLock);
    g_pictureMemoryLimit = bytes > 0 ? bytes : PICTURE_MEMORY_LIMIT;
}

size_t GetPictureMemoryBytes() {
    std::lock_guard<std::mutex> lock(g_pictureLock);
    return g_pictureBytes;
}

int CountPictureDecodes() { return g_pictureDecodes.load(); }
int CountPicturesKept() { return g_picturesKept.load(); }

void ForgetUnusedPictures() {
    std::lock_guard<std::mutex> lock(g_pictureLock);
    for (CachedPicture& c : g_pictures)
        if (c.inUse && c.lastUse < g_generation) FreePicture(c);
}

int LoadImageFile(const char* path, int /*flags*/) {
    const int picture = FindOrDecodePicture(path, FOR_HANDLE);
    if (picture < 0) return -1;
    const Picture& p = g_pictures[picture].picture;
    return MakeImageOfPicture(picture, 0, 0, p.width, p.height);
}

int LoadImageTiles(const char* path, int count, int across, int down, int tileWidth, int tileHeight, int* handles) {
    if (handles == nullptr || count < 0) return -1;
    for (int i = 0; i < count; ++i) handles[i] = -1;
    if (across <= 0 || down <= 0 || tileWidth <= 0 || tileHeight <= 0) return -1;
    const int picture = FindOrDecodePicture(path, FOR_HANDLE);
    if (picture < 0) return -1;
    const Picture& p = g_pictures[picture].picture;
    // The sheet must hold every tile of the grid; a larger picture is fine.
    const int64_t needWidth = static_cast<int64_t>(across) * tileWidth;
    const int64_t needHeight = static_cast<int64_t>(down) * tileHeight;
    if (needWidth > p.width || needHeight > p.height) {
        ReportDataFault(path, "picture of %dx%d pixels is smaller than its cut (%d x %d tiles of %dx%d need %lldx%lld)",
                        p.width, p.height, across, down, tileWidth, tileHeight, static_cast<long long>(needWidth),
                        static_cast<long long>(needHeight));
        return -1;
    }
    const int tiles = count < across * down ? count : across * down;  // both sides fit in MAX_IMAGE_SIDE
    int made = 0;
    for (int i = 0; i < tiles; ++i) {
        handles[i] =
            MakeImageOfPicture(picture, (i % across) * tileWidth, (i / across) * tileHeight, tileWidth, tileHeight);
        if (handles[i] > 0) ++made;
    }
    return made == tiles ? 0 : -1;
}

int CutSubImage(int x, int y, int width, int height, int source) {
    const ImageView* view = FindImage(source);
    if (view == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0) return -1;
    // The cut must lie wholly inside its source; anything else is refused.
    if (static_cast<int64_t>(x) + width > view->width || static_cast<int64_t>(y) + height > view->height) {
        ReportDataFault(PathOfPicture(view->picture),
                        "picture of %dx%d pixels is too small for its cut at (%d, %d) of %dx%d", view->width,
                        view->height, x, y, width, height);
        return -1;
    }
    return MakeImage(view->picture, view->x + x, view->y + y, width, height);
}

// Handles die; the decoded pixels stay for the next load of the same file,
// as long as the kept ones fit the cache budget (least recently used go first).
void ReleaseAllImages() {
    for (int h = g_firstLiveHandle; h < g_nextHandle; ++h) *SlotOf(h) = ImageSlot{};
    g_firstLiveHandle = g_nextHandle;
    FreeDecodeScratch();
    std::lock_guard<std::mutex> lock(g_pictureLock);
    ++g_generation;
    MakeRoomFor(0, PICTURE_CACHE_BUDGET);  // no picture is shown now
}

int GetImageSize(int image, int* width, int* height) {
    const ImageView* view = FindImage(image);
    if (width != nullptr) *width = view != nullptr ? view->width : 0;
    if (height != nullptr) *height = view != nullptr ? view->height : 0;
    return view != nullptr ? 0 : -1;
}

// ---- the loading worker ------------------------------------------------------
// The first entry into an area loads every hero and monster sheet, and
// decoding them is nearly all its time. So the real program starts this
// worker once its window shows: at the lowest priority it decodes every
// picture file of a folder, in name order, into the kept pictures, and ends
// while the player is still at the title. The game never waits for it: a
// load finds what the worker has kept, and decodes the rest itself as it
// always did (if both decode one file at once, the second copy is dropped).
// It stops at the first picture that would pass the cache budget (decoding
// further files ahead would only make pictures to throw away), so it never
// pushes out what the game keeps and its memory stays bounded whatever the
// folder holds; it names nothing (the game's own load of a damaged file
// does), and a stop flag checked between files ends it at StopPlatform.
namespace {

constexpr std::uintmax_t MAX_PREFETCH_FILE_BYTES = 4u << 20;  // bigger files wait for their load

std::atomic<bool> g_prefetchStop{false};

struct PrefetchWorker {
    std::thread thread;
    // A program that ends without StopPlatform still joins it.
    ~PrefetchWorker() { StopPicturePrefetch(); }
};
PrefetchWorker g_prefetch;

bool IsPrefetchBudgetReached() {
    std::lock_guard<std::mutex> lock(g_pictureLock);
    return g_pictureBytes >= PrefetchBudget();
}

void PrefetchPictures(std::string folder) {
#ifdef __linux__
    // Linux keeps a nice value per thread, and 0 here means this thread only.
    setpriority(PRIO_PROCESS, 0, 19);
#endif
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code sizeError;
        const std::uintmax_t size = it->file_size(sizeError);
        if (it->path().extension() == ".png" && !sizeError && size <= MAX_PREFETCH_FILE_BYTES)
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    // The same path the game will ask for ("grp/brem_00.png"): it is the key.
    for (const std::string& name : names) {
        if (g_prefetchStop.load() || IsPrefetchBudgetReached()) break;
        // The cache is full once a picture no longer fits: decoding further
        // files ahead would only make pictures to throw away.
        if (FindOrDecodePicture((folder + "/" + name).c_str(), FOR_PREFETCH) == PICTURE_NO_ROOM) break;
    }
    FreeDecodeScratch();
}

}  // namespace

void StartPicturePrefetch(const char* folder) {
    StopPicturePrefetch();
    g_prefetchStop = false;
    // Without a thread the game just decodes every picture at its load.
    try {
        g_prefetch.thread = std::thread(PrefetchPictures, std::string(folder));
    } catch (const std::system_error&) {}
}

void WaitPicturePrefetch() {
    if (g_prefetch.thread.joinable()) g_prefetch.thread.join();
}

void StopPicturePrefetch() {
    g_prefetchStop = true;
    WaitPicturePrefetch();
}
