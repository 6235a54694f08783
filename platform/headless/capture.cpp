// Frame capture of the headless back end: the back screen as an RGB PNG.
#include <png.h>

#include <cstring>

#include "headless.h"
#include "platform.h"
#include "platform_internal.h"

// Unpacks each back-screen pixel into a static RGB buffer, three bytes per pixel in row order, and
// writes it as a PNG with libpng's simplified API; returns -1 for a null path, absent pixels or a
// failed write, otherwise 0.
int HeadlessCaptureFrame(const char* path) {
    if (!path) return -1;
    static uint8_t rgb[BACK_SCREEN_WIDTH * BACK_SCREEN_HEIGHT * 3];
    const uint16_t* pixels = GetBackScreenPixels();
    if (!pixels) return -1;
    for (int i = 0; i < BACK_SCREEN_WIDTH * BACK_SCREEN_HEIGHT; ++i) {
        UnpackBackScreenPixel(pixels[i], &rgb[i * 3], &rgb[i * 3 + 1], &rgb[i * 3 + 2]);
    }
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = BACK_SCREEN_WIDTH;
    image.height = BACK_SCREEN_HEIGHT;
    image.format = PNG_FORMAT_RGB;
    // The row stride is the width times three bytes, with no padding and no colormap.
    int ok = png_image_write_to_file(&image, path, 0, rgb, BACK_SCREEN_WIDTH * 3, nullptr);
    png_image_free(&image);
    return ok ? 0 : -1;
}
