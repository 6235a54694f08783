// Small RGBA canvas with the drawing routines the sample pictures are made of.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

inline Rgba C(int r, int g, int b, int a = 255) {
    auto k = [](int v) { return (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v); };
    return Rgba{k(r), k(g), k(b), k(a)};
}
Rgba Shade(Rgba c, int percent);           // 100 = same, <100 darker, >100 lighter
Rgba Mix(Rgba a, Rgba b, int percentOfB);  // blend two colours

struct Image {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    Image() = default;
    Image(int width, int height) : w(width), h(height), px((size_t)width * height) {}
    bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Rgba Get(int x, int y) const { return In(x, y) ? px[(size_t)y * w + x] : Rgba{}; }
    void Set(int x, int y, Rgba c) {
        if (In(x, y)) px[(size_t)y * w + x] = c;
    }
    // Draws c over the pixel, honouring c's alpha.
    void Blend(int x, int y, Rgba c);
};

// Deterministic pseudo-random numbers (fixed seeds everywhere).
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    int Range(int n) { return n <= 0 ? 0 : (int)(Next() % (uint32_t)n); }
};
uint32_t Hash(int a, int b, int c = 0);

// Shapes. Rectangles are (x, y, w, h); everything is clipped to the canvas.
void FillRect(Image& im, int x, int y, int w, int h, Rgba c);
void EraseRect(Image& im, int x, int y, int w, int h);  // back to see-through
void EraseEllipse(Image& im, int cx, int cy, int rx, int ry);
void FrameRect(Image& im, int x, int y, int w, int h, Rgba c);
void FillCircle(Image& im, int cx, int cy, int r, Rgba c);
void FillEllipse(Image& im, int cx, int cy, int rx, int ry, Rgba c);
void Line(Image& im, int x0, int y0, int x1, int y1, Rgba c);
void ThickLine(Image& im, int x0, int y0, int x1, int y1, int thickness, Rgba c);
void FillPoly(Image& im, const std::vector<std::pair<int, int>>& pts, Rgba c);
void VGradient(Image& im, int x, int y, int w, int h, Rgba top, Rgba bottom);
void Dither(Image& im, int x, int y, int w, int h, Rgba c, int pattern);  // pattern 0..3 density
// Dark outline around every opaque area (on transparent neighbours only).
void Outline(Image& im, Rgba c, int x = 0, int y = 0, int w = -1, int h = -1);
// Lights the upper-left edge and darkens the lower-right edge of opaque areas.
void EdgeShade(Image& im, int x, int y, int w, int h);
void Blit(Image& dst, const Image& src, int dx, int dy, bool mirror = false);
// Copies a w x h cell of src (at sx, sy) into dst at (dx, dy).
void BlitPart(Image& dst, const Image& src, int sx, int sy, int w, int h, int dx, int dy);
// Recolours every opaque pixel by mapping its brightness onto a ramp of colours.
void Recolour(Image& im, const std::vector<Rgba>& ramp);

// Built-in 8 x 8 pixel font (upper case, digits, punctuation).
const uint8_t* GlyphRows(char ch);  // 8 rows, bit 7 = leftmost pixel; blank for unknown
void DrawText(Image& im, int x, int y, const std::string& text, Rgba c, Rgba shadow = Rgba{});
int TextWidth(const std::string& text);

bool WritePng(const std::string& path, const Image& im);
