// Internals of the platform kit shared by the core (drawing, images, data
// files, random numbers) and the back ends (SDL window, headless harness).
// Game code never includes this header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform.h"

// ---- back screen ---------------------------------------------------------------
// The one persistent 320x240 5-6-5 buffer, row by row. Only ClearRenderTarget
// clears it; presenting never touches it, so a back end just reads it.
uint16_t* GetBackScreenBuffer();

// Plain drawing again: BLEND_OPAQUE, no tint. The back end calls this from
// StartPlatform so a restarted kit does not inherit an old mode.
void ResetDrawingState();

// Expansion of one 5-6-5 pixel to 8-bit channels by bit replication (the same
// rule the blending uses), for back ends that copy the back screen out.
inline void UnpackBackScreenPixel(uint16_t pixel, uint8_t* r, uint8_t* g, uint8_t* b) {
    const unsigned r5 = (pixel >> 11) & 0x1F;
    const unsigned g6 = (pixel >> 5) & 0x3F;
    const unsigned b5 = pixel & 0x1F;
    *r = static_cast<uint8_t>((r5 << 3) | (r5 >> 2));
    *g = static_cast<uint8_t>((g6 << 2) | (g6 >> 4));
    *b = static_cast<uint8_t>((b5 << 3) | (b5 >> 2));
}

// ---- images ----------------------------------------------------------------------
// A decoded picture is kept in the form the blitter draws from. Each row is a
// sorted list of spans of stored pixels; every pixel outside the spans is a
// gap: black (0,0,0), and with alpha 0 in a picture that has alpha, so it is
// skipped when transparency is on. A stored pixel is its 5-6-5 value plus the
// bits 5-6-5 drops, so the 8-bit colour the blending needs comes back exactly.
constexpr int SPAN_SOLID = 0;    // drawn as it is (alpha 255, or any non-black pixel without alpha)
constexpr int SPAN_PARTIAL = 1;  // 0 < alpha < 255: laid over by coverage when transparency is on
constexpr int SPAN_HIDDEN = 2;   // alpha 0 but not black: drawn only with transparency off
constexpr int SPAN_LENGTH_BITS = 13;
constexpr int SPAN_LENGTH_MASK = (1 << SPAN_LENGTH_BITS) - 1;

constexpr int SPAN_INDEX_BLOCK = 32;     // columns per entry of a picture's span index
constexpr int SPAN_INDEX_MIN_SPANS = 4;  // rows with more spans than this get an index

struct PictureSpan {
    uint32_t first;          // index of its first pixel in the picture's pixel arrays
    uint16_t x;              // its first column
    uint16_t lengthAndKind;  // length in the low SPAN_LENGTH_BITS bits, SPAN_* kind above
};

inline int SpanLength(const PictureSpan& s) { return s.lengthAndKind & SPAN_LENGTH_MASK; }
inline int SpanKind(const PictureSpan& s) { return s.lengthAndKind >> SPAN_LENGTH_BITS; }

struct Picture {
    const uint32_t* rowSpans;  // height + 1 entries: row y holds spans [rowSpans[y], rowSpans[y + 1])
    const PictureSpan* spans;
    const uint16_t* colors;  // 5-6-5 of every stored pixel
    const uint8_t* lowBits;  // dropped bits, r << 5 | g << 3 | b; null when all are 0
    const uint8_t* alphas;   // alpha of every stored pixel; null when no pixel is partial
    // For pictures with busy rows: spanIndex[y * indexBlocks + c / SPAN_INDEX_BLOCK]
    // is the first span of row y (counted from the row's first) that ends after
    // column c rounded down to its block. Null when every row has few spans.
    const uint16_t* spanIndex;
    int indexBlocks;
    int width;
    int height;
    int hasAlpha;  // 1: alpha decides transparency; 0: exactly black is transparent
    int solid;     // 1: every pixel is SPAN_SOLID, so colors is the whole picture row by row
};

// The 8-bit colour of stored pixel i of a picture.
inline void ReadStoredColor(const Picture& p, uint32_t i, int* r, int* g, int* b) {
    const unsigned c = p.colors[i];
    const unsigned low = p.lowBits != nullptr ? p.lowBits[i] : 0;
    *r = static_cast<int>(((c >> 8) & 0xF8) | (low >> 5));
    *g = static_cast<int>(((c >> 3) & 0xFC) | ((low >> 3) & 0x3));
    *b = static_cast<int>(((c << 3) & 0xF8) | (low & 0x7));
}

// A live image: a rectangle of a decoded picture. Cuts and tiles are
// rectangles of their source's picture; nothing is copied.
struct ImageView {
    const Picture* picture;
    int x;  // top-left of the rectangle in the picture
    int y;
    int width;
    int height;
    int blank;  // 1: nothing in the rectangle shows with transparency on
};

// The view of a live handle, or null for 0, -1, unknown or released handles.
const ImageView* FindImage(int image);

// The decoded RGBA of pixel (sx, sy) of a view, as libpng gave it (alpha 255
// throughout a picture without alpha). Slow: for tests and the exact blitter.
void ReadImagePixel(const ImageView& view, int sx, int sy, uint8_t rgba[4]);

// The plain per-pixel blitter every fast path must match pixel for pixel:
// reads each source pixel as RGBA and runs the colour rules one by one. Tests
// compare the fast paths against it; the game never calls it.
int BlitImageExact(int x, int y, int image, int transparent, int mirrored);

// Bytes held by decoded pictures, live or kept for a later load.
size_t GetPictureMemoryBytes();

// Picture decodes run and decoded pictures kept since the program started,
// on every thread (tests count them).
int CountPictureDecodes();
int CountPicturesKept();

// Frees every kept picture no live handle shows, so the next load of any
// file decodes it again (benchmarks and tests of a cold start).
void ForgetUnusedPictures();

// The loading worker: one low-priority thread that decodes every PNG file
// of a folder (name order, files of a few MB at most) into the kept pictures
// until they reach the cache budget (PICTURE_CACHE_BUDGET, or the memory
// limit when that is smaller), and ends. Loads find what it kept and decode the rest themselves. The SDL
// back end starts it on "grp" once the window shows and stops it in
// StopPlatform; the headless back end never starts it. Start stops a worker
// still running first; Wait joins it once it has done; Stop makes it end
// after the file under way and joins it. All three are for the game thread.
void StartPicturePrefetch(const char* folder);
void WaitPicturePrefetch();
void StopPicturePrefetch();

// Largest picture accepted, in either direction; a bigger one is refused as
// damaged before a byte of it is decoded. The widest sheet the game cuts is
// 1440 pixels (ten frames of 144), the tallest 520; a picture past 2048 is
// nothing the game can show, only a way to fill the memory.
constexpr int MAX_IMAGE_SIDE = 2048;

// Decoded pictures, shown or kept, may take this many bytes together (the
// sample data set takes under 6 MB in an area). A load that would pass it
// first frees kept pictures no handle shows; if it still does not fit, the
// picture is refused and named, and the game goes on without it.
constexpr size_t PICTURE_MEMORY_LIMIT = size_t{128} << 20;
// Tests and benchmarks set a smaller limit (0: back to PICTURE_MEMORY_LIMIT).
void SetPictureMemoryLimit(size_t bytes);

// The cache budget of pictures no handle shows, which the loading worker
// also stops at.
constexpr size_t PICTURE_CACHE_BUDGET = size_t{16} << 20;

// ---- data files ------------------------------------------------------------------
// Closes every open data file (StopPlatform).
void CloseAllDataFiles();

// ---- reading files whole -----------------------------------------------------------
enum FileReadResult {
    FILE_READ_OK,
    FILE_MISSING,
    FILE_UNREADABLE,   // no permission, a disk error: see error
    FILE_FOLDER,       // a folder where a file belongs
    FILE_NOT_REGULAR,  // a pipe, socket or device
    FILE_EMPTY,
    FILE_TOO_LARGE,  // more than the loader's limit; size holds its size
};

struct WholeFile {
    uint8_t* bytes;  // malloc'd, the caller frees it; null unless FILE_READ_OK
    size_t size;
    FileReadResult result;
    int error;  // errno of a failed open or read
};

// Reads a regular file of 1..maxBytes bytes whole. Never blocks in its open
// (a pipe is refused, not waited on) and reads nothing but a regular file.
WholeFile ReadRegularFile(const char* path, size_t maxBytes);

// Names the file with the reason it could not be read (ReportDataFault).
void ReportFileReadFault(const char* path, const WholeFile& file);

// ---- damaged data -------------------------------------------------------------------
// Each back end defines this: told of every line ReportDataFault writes.
void NoteDataFault(const char* path, const char* reason);
// Every file may be named again (the headless back end's reset: a new run).
void ForgetNamedDataFaults();
