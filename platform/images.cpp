// Pictures and image handles. A picture file is decoded once into 8-bit RGBA
// and kept until ReleaseAllImages; every handle (whole picture, tile or cut)
// is a rectangle of one such picture. Handles come from a counter that never
// repeats within a run, so a handle kept past ReleaseAllImages stays invalid.
#include <png.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform.h"
#include "platform_internal.h"

namespace {

constexpr int MAX_PICTURES = 4096;  // decoded files alive at once
constexpr int MAX_IMAGES = 65536;   // handles alive at once

struct Picture {
    uint8_t* pixels;  // malloc'd RGBA
    int width;
    int height;
    int hasAlpha;
};

struct ImageSlot {
    int handle;  // 0: free
    ImageView view;
};

Picture g_pictures[MAX_PICTURES];
int g_pictureCount = 0;

ImageSlot g_imageSlots[MAX_IMAGES];
// Every handle made since the last ReleaseAllImages lies in
// [g_firstLiveHandle, g_nextHandle), so handle h lives in slot h mod MAX_IMAGES.
int g_nextHandle = 1;
int g_firstLiveHandle = 1;

ImageSlot* SlotOf(int handle) { return &g_imageSlots[static_cast<unsigned>(handle) % MAX_IMAGES]; }

// Decodes a PNG file into a new picture; returns its index or -1. A damaged
// or truncated file is a failed load: the simplified reader reports every
// libpng error through its return value.
int DecodePicture(const char* path) {
    if (path == nullptr || g_pictureCount >= MAX_PICTURES) return -1;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        png_image_free(&image);
        return -1;
    }
    if (image.width == 0 || image.height == 0 || image.width > MAX_IMAGE_SIDE ||
        image.height > MAX_IMAGE_SIDE) {
        png_image_free(&image);
        return -1;
    }
    const int hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0 ? 1 : 0;
    image.format = PNG_FORMAT_RGBA;
    const size_t size = PNG_IMAGE_SIZE(image);
    uint8_t* pixels = static_cast<uint8_t*>(std::malloc(size));
    if (pixels == nullptr) {
        png_image_free(&image);
        return -1;
    }
    if (!png_image_finish_read(&image, nullptr, pixels, 0, nullptr)) {
        png_image_free(&image);
        std::free(pixels);
        return -1;
    }
    png_image_free(&image);
    Picture& picture = g_pictures[g_pictureCount];
    picture.pixels = pixels;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.hasAlpha = hasAlpha;
    return g_pictureCount++;
}

// Forgets the most recently decoded picture (used when no handle was made).
void DropLastPicture() {
    --g_pictureCount;
    std::free(g_pictures[g_pictureCount].pixels);
    g_pictures[g_pictureCount] = Picture{};
}

// A new handle for a rectangle of a picture (already checked to lie inside),
// or -1 when the table is full.
int MakeImage(const uint8_t* topLeft, int stride, int width, int height, int hasAlpha) {
    if (g_nextHandle - g_firstLiveHandle >= MAX_IMAGES || g_nextHandle == INT_MAX) return -1;
    const int handle = g_nextHandle++;
    ImageSlot* slot = SlotOf(handle);
    slot->handle = handle;
    slot->view = ImageView{topLeft, stride, width, height, hasAlpha};
    return handle;
}

int MakeImageOfPicture(int picture, int x, int y, int width, int height) {
    const Picture& p = g_pictures[picture];
    const int stride = p.width * 4;
    const uint8_t* topLeft = p.pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4;
    return MakeImage(topLeft, stride, width, height, p.hasAlpha);
}

}  // namespace

const ImageView* FindImage(int image) {
    if (image < g_firstLiveHandle || image >= g_nextHandle) return nullptr;
    const ImageSlot* slot = SlotOf(image);
    return slot->handle == image ? &slot->view : nullptr;
}

int LoadImageFile(const char* path, int /*flags*/) {
    const int picture = DecodePicture(path);
    if (picture < 0) return -1;
    const Picture& p = g_pictures[picture];
    const int handle = MakeImageOfPicture(picture, 0, 0, p.width, p.height);
    if (handle < 0) DropLastPicture();
    return handle;
}

int LoadImageTiles(const char* path, int count, int across, int down, int tileWidth, int tileHeight,
                   int* handles) {
    if (handles == nullptr || count < 0) return -1;
    for (int i = 0; i < count; ++i) handles[i] = -1;
    if (across <= 0 || down <= 0 || tileWidth <= 0 || tileHeight <= 0) return -1;
    const int picture = DecodePicture(path);
    if (picture < 0) return -1;
    const Picture& p = g_pictures[picture];
    // The sheet must hold every tile of the grid; a larger picture is fine.
    if (static_cast<int64_t>(across) * tileWidth > p.width ||
        static_cast<int64_t>(down) * tileHeight > p.height) {
        DropLastPicture();
        return -1;
    }
    const int tiles = count < across * down ? count : across * down;  // both sides fit in 4096
    int made = 0;
    for (int i = 0; i < tiles; ++i) {
        handles[i] = MakeImageOfPicture(picture, (i % across) * tileWidth, (i / across) * tileHeight,
                                        tileWidth, tileHeight);
        if (handles[i] > 0) ++made;
    }
    if (made == 0) DropLastPicture();  // nothing refers to it
    return made == tiles ? 0 : -1;
}

int CutSubImage(int x, int y, int width, int height, int source) {
    const ImageView* view = FindImage(source);
    if (view == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0) return -1;
    // The cut must lie wholly inside its source; anything else is refused.
    if (static_cast<int64_t>(x) + width > view->width || static_cast<int64_t>(y) + height > view->height)
        return -1;
    const uint8_t* topLeft = view->pixels + static_cast<size_t>(y) * view->stride + static_cast<size_t>(x) * 4;
    return MakeImage(topLeft, view->stride, width, height, view->hasAlpha);
}

void ReleaseAllImages() {
    for (int i = 0; i < g_pictureCount; ++i) {
        std::free(g_pictures[i].pixels);
        g_pictures[i] = Picture{};
    }
    g_pictureCount = 0;
    for (int h = g_firstLiveHandle; h < g_nextHandle; ++h) *SlotOf(h) = ImageSlot{};
    g_firstLiveHandle = g_nextHandle;
}

int GetImageSize(int image, int* width, int* height) {
    const ImageView* view = FindImage(image);
    if (width != nullptr) *width = view != nullptr ? view->width : 0;
    if (height != nullptr) *height = view != nullptr ? view->height : 0;
    return view != nullptr ? 0 : -1;
}
