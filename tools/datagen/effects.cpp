// Effect sheets and their timing table.
#include <cmath>

#include "datagen.h"

namespace {
const float PI = 3.14159265f;

// Frame f has ray length 2 + 2f and alpha 255 - 45f, falling from 255 to 75 by frame 4. Odd rays
// are half length plus one, and the white core shows only in the first three frames, with radius
// 2, 2 and 1.
Image Spark() {  // 5 x 16 x 16: a star burst that opens and fades
    Image im(80, 16);
    for (int f = 0; f < 5; ++f) {
        int ox = f * 16, r = 2 + f * 2, a = 255 - f * 45;
        for (int k = 0; k < 8; ++k) {
            float ang = k * PI / 4 + f * 0.2f;
            int len = (k % 2) ? r / 2 + 1 : r;
            Line(im, ox + 8, 8, ox + 8 + (int)(std::cos(ang) * len), 8 + (int)(std::sin(ang) * len),
                 C(255, 250, 200, a));
        }
        if (f < 3) FillCircle(im, ox + 8, 8, 2 - f / 2, C(255, 255, 255, a));
    }
    return im;
}

Image Puff() {  // 5 x 16 x 24: a cloud of smoke that swells and thins out
    Image im(80, 24);
    // A fixed seed, so the same blobs are drawn on every run of the generator.
    Rng rng(31);
    for (int f = 0; f < 5; ++f) {
        int ox = f * 16;
        for (int k = 0; k < 6; ++k) {
            // The blobs rise one pixel per frame (y - f) while their alpha falls from 230 to 70.
            int x = ox + 4 + rng.Range(8), y = 8 + rng.Range(10) - f;
            int r = 2 + f / 2 + rng.Range(3);
            FillCircle(im, x, y, r, C(220, 216, 230, 230 - f * 40));
            FillCircle(im, x - 1, y - 1, r / 2, C(250, 250, 255, 230 - f * 40));
        }
    }
    return im;
}

Image Shockwave() {  // 2 x 56 x 56: a crescent of green force travelling left
    Image im(112, 56);
    for (int f = 0; f < 2; ++f) {
        int ox = f * 56;
        for (int y = 0; y < 56; ++y)
            for (int x = 0; x < 56; ++x) {
                float dx = x - 40.f, dy = y - 28.f;
                float d = std::sqrt(dx * dx + dy * dy);
                // The ring is centred at (40, 28) with radius 26, then 24; pixels within 4 of it
                // are drawn. The x < 44 cut removes its right side, leaving a crescent that opens
                // to the left. Pixels within 1.5 of the ring get the pale core colour.
                float band = std::fabs(d - (26 - f * 2));
                if (band < 4 && x < 44) {
                    int a = (int)(255 * (1 - band / 4));
                    im.Blend(ox + x, y, band < 1.5f ? C(230, 255, 230, a) : C(80, 230, 120, a));
                }
            }
    }
    return im;
}

Image QuakeBurst() {  // 8 x 48 x 56: rock and flame bursting from the ground
    Image im(384, 56);
    Rng rng(9);
    for (int f = 0; f < 8; ++f) {
        int ox = f * 48;
        // The flame height rises 14, 24, 34, 44 over frames 0 to 3, then sinks 46, 38, 30, 22 over
        // frames 4 to 7.
        int h = f < 4 ? 14 + f * 10 : 54 - (f - 3) * 8;
        for (int k = 0; k < 5; ++k) {
            int x = ox + 8 + k * 8, top = 56 - h + rng.Range(8);
            FillPoly(im, {{x - 5, 56}, {x, top}, {x + 5, 56}}, C(255, 120 + k * 20, 40, 230));
            FillPoly(im, {{x - 2, 56}, {x, top + 8}, {x + 2, 56}}, C(255, 240, 160));
        }
        // Flying rock chips are drawn only in frames 0 to 5.
        for (int k = 0; k < 4 && f < 6; ++k)
            FillRect(im, ox + 4 + rng.Range(40), 56 - h - rng.Range(10), 3, 3, C(120, 90, 70));
    }
    return im;
}

Image Appearance(int frames, bool source) {  // 32 x 48: a column of light
    Image im(32 * frames, 48);
    for (int f = 0; f < frames; ++f) {
        // The source column keeps a half-width of 10; the other column widens by 3 pixels per
        // frame from 6.
        int ox = f * 32, w = source ? 10 : 6 + f * 3;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 32; ++x) {
                int d = std::abs(x - 16);
                if (d > w) continue;
                // Alpha falls from 220 at the centre line towards 0 at the column's edge.
                int a = 220 - d * 220 / (w + 1);
                im.Blend(ox + x, y, C(200, 230, 255, a));
            }
        // Sparkles are seeded by frame, so frame 0 of both appearance sheets gets the same
        // sparkles.
        Rng rng(40 + f);
        for (int k = 0; k < 10; ++k) im.Set(ox + 4 + rng.Range(24), rng.Range(48), C(255, 255, 255));
        if (source) FillEllipse(im, ox + 16, 44, 12, 3, C(255, 255, 255, 200));
    }
    return im;
}

Image Flare() {  // 4 x 96 x 96: a bright flash ringed with rays
    Image im(384, 96);
    for (int f = 0; f < 4; ++f) {
        int ox = f * 96, r = 10 + f * 10;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                float dx = x - 48.f, dy = y - 48.f, d = std::sqrt(dx * dx + dy * dy);
                // The flash radius grows 10, 20, 30, 40, and its brightness is scaled by (4 - f) /
                // 4, so it fades as it spreads.
                if (d < r) im.Blend(ox + x, y, C(255, 250, 220, (int)(255 * (1 - d / r)) * (4 - f) / 4));
            }
        for (int k = 0; k < 12; ++k) {
            float a = k * PI / 6 + f * 0.1f;
            // The twelve rays reach 14 pixels past the flash and turn by 0.1 radians per frame.
            Line(im, ox + 48, 48, ox + 48 + (int)(std::cos(a) * (r + 14)), 48 + (int)(std::sin(a) * (r + 14)),
                 C(255, 230, 150, 200 - f * 40));
        }
    }
    return im;
}
}  // namespace

void WriteEffects(Output& out) {
    SavePng(out, "grp/efect00.png", Spark());
    SavePng(out, "grp/efect01.png", Puff());
    SavePng(out, "grp/efect03.png", Shockwave());
    SavePng(out, "grp/efect04.png", QuakeBurst());
    SavePng(out, "grp/efect06.png", Appearance(1, true));
    SavePng(out, "grp/efect07.png", Appearance(3, false));
    SavePng(out, "grp/efect08.png", Flare());
    // An 8 by 8 image with nothing drawn on it.
    SavePng(out, "grp/space.png", Image(8, 8));
    // name, width, height, ticks per frame, draw layer
    SaveText(out, "grp/efect_data.csv",
             "spark,16,16,2,3\r\n"
             "puff,16,24,3,4\r\n"
             "explosion,8,8,1,4\r\n"
             "shockwave,56,56,2,5\r\n"
             "quake burst,48,56,3,5\r\n"
             "unused,8,8,1,19\r\n"
             "appearance source,32,48,1,12\r\n"
             "appearance,32,48,4,12\r\n"
             "flare,96,96,4,2\r\n");
}
