// Internals of the platform kit shared by the core (drawing, images, data
// files, random numbers) and the back ends (SDL window, headless harness).
// Game code never includes this header.
#pragma once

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
// A live image: a rectangle of a decoded picture. Cuts and tiles point into
// their source's pixels; nothing is copied.
struct ImageView {
    const uint8_t* pixels;  // RGBA, 8 bits a channel, top-left of the rectangle
    int stride;             // bytes from one row to the next in the source
    int width;
    int height;
    int hasAlpha;  // 1: use the alpha channel; 0: exactly black is transparent
};

// The view of a live handle, or null for 0, -1, unknown or released handles.
const ImageView* FindImage(int image);

// Largest picture accepted, in either direction; bigger files fail to load.
constexpr int MAX_IMAGE_SIDE = 4096;

// ---- data files ------------------------------------------------------------------
// Closes every open data file (StopPlatform).
void CloseAllDataFiles();
