// Drawing routines, the built-in pixel font and the PNG writer.
#include "image.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

// Up to 100 scales each channel toward black; above 100 moves it toward white by the excess. Alpha
// is unchanged. For example, a channel of 200 gives 140 at 70 and 224 at 145.
Rgba Shade(Rgba c, int percent) {
    if (percent <= 100) return C(c.r * percent / 100, c.g * percent / 100, c.b * percent / 100, c.a);
    int up = percent - 100;  // lighten toward white
    return C(c.r + (255 - c.r) * up / 100, c.g + (255 - c.g) * up / 100, c.b + (255 - c.b) * up / 100, c.a);
}

// Moves all four channels from a toward b by p percent, with integer truncation; p 0 gives a, 100
// gives b.
Rgba Mix(Rgba a, Rgba b, int p) {
    return C(a.r + (b.r - a.r) * p / 100, a.g + (b.g - a.g) * p / 100, a.b + (b.b - a.b) * p / 100,
             a.a + (b.a - a.a) * p / 100);
}

// Ignores points outside the image and fully transparent colours. An opaque colour, or an empty
// target, replaces the pixel. Otherwise each channel moves toward c by a/255 and alpha takes the
// larger value; for example, a red of 200 under 255 at alpha 100 becomes 221.
void Image::Blend(int x, int y, Rgba c) {
    if (!In(x, y) || c.a == 0) return;
    Rgba& d = px[(size_t)y * w + x];
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    int a = c.a;
    d = C(d.r + (c.r - d.r) * a / 255, d.g + (c.g - d.g) * a / 255, d.b + (c.b - d.b) * a / 255,
          std::max<int>(d.a, c.a));
}

// Mixes three integers into a 32-bit value with unsigned wraparound; the same inputs give the same
// result.
uint32_t Hash(int a, int b, int c) {
    uint32_t h = (uint32_t)a * 374761393u + (uint32_t)b * 668265263u + (uint32_t)c * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Goes through Blend, so translucent colours mix and off-image pixels are skipped. A width or
// height of zero or less draws nothing.
void FillRect(Image& im, int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) im.Blend(i, j, c);
}

// Writes fully transparent pixels with Set instead of blending.
void EraseRect(Image& im, int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) im.Set(i, j, Rgba{});
}

// Uses the same in-or-out test as FillEllipse, so an erase matches the filled shape.
void EraseEllipse(Image& im, int cx, int cy, int rx, int ry) {
    for (int j = -ry; j <= ry; ++j)
        for (int i = -rx; i <= rx; ++i)
            if ((double)(i * i) / (rx * rx + rx) + (double)(j * j) / (ry * ry + ry) <= 1.0)
                im.Set(cx + i, cy + j, Rgba{});
}

// The sides skip the corner rows, so no pixel is blended twice; this matters for translucent
// colours.
void FrameRect(Image& im, int x, int y, int w, int h, Rgba c) {
    for (int i = x; i < x + w; ++i) {
        im.Blend(i, y, c);
        im.Blend(i, y + h - 1, c);
    }
    for (int j = y + 1; j < y + h - 1; ++j) {
        im.Blend(x, j, c);
        im.Blend(x + w - 1, j, c);
    }
}

// A radius of zero or less gives a single point. Dividing by r*r+r instead of r*r takes in a
// little more of the edge. For example, with both radii 3, (3,1) is in (0.83) and (3,2) is out
// (1.08).
void FillEllipse(Image& im, int cx, int cy, int rx, int ry, Rgba c) {
    if (rx <= 0 || ry <= 0) {
        im.Blend(cx, cy, c);
        return;
    }
    for (int j = -ry; j <= ry; ++j)
        for (int i = -rx; i <= rx; ++i) {
            double d = (double)(i * i) / (rx * rx + rx) + (double)(j * j) / (ry * ry + ry);
            if (d <= 1.0) im.Blend(cx + i, cy + j, c);
        }
}

void FillCircle(Image& im, int cx, int cy, int r, Rgba c) { FillEllipse(im, cx, cy, r, r, c); }

// Integer error-term line drawing. Both endpoints are drawn, and a step may move x and y together,
// giving diagonal runs.
void Line(Image& im, int x0, int y0, int x1, int y1, Rgba c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        im.Blend(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Stamps a t x t square at max(|dx|,|dy|)+1 evenly spaced points, cutting the square's corners
// when t is 3 or more. It overwrites with Set rather than blending. With t 3 each stamp is a plus
// sign. With even t the square reaches one pixel further up-left than down-right.
void ThickLine(Image& im, int x0, int y0, int x1, int y1, int t, Rgba c) {
    if (t <= 1) {
        Line(im, x0, y0, x1, y1, c);
        return;
    }
    // steps is 0 when the endpoints coincide, which gives one stamp and no division by zero.
    int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    int r = t / 2;
    for (int s = 0; s <= steps; ++s) {
        int x = steps ? x0 + (x1 - x0) * s / steps : x0;
        int y = steps ? y0 + (y1 - y0) * s / steps : y0;
        for (int j = -r; j < t - r; ++j)
            for (int i = -r; i < t - r; ++i) {
                if (t >= 3 && (i == -r || i == t - r - 1) && (j == -r || j == t - r - 1)) continue;
                if (im.In(x + i, y + j)) im.Set(x + i, y + j, c);
            }
    }
}

// Scanline fill sampled at each row's centre y+0.5. Crossings are sorted and filled in pairs,
// even-odd style. A pixel is filled when its centre lies inside a span, so the square (0,0)-(4,4)
// covers x and y 0..3.
void FillPoly(Image& im, const std::vector<std::pair<int, int>>& pts, Rgba c) {
    if (pts.size() < 3) return;
    int ymin = pts[0].second, ymax = ymin;
    for (auto& p : pts) ymin = std::min(ymin, p.second), ymax = std::max(ymax, p.second);
    for (int y = ymin; y <= ymax; ++y) {
        std::vector<double> xs;
        double fy = y + 0.5;
        for (size_t i = 0; i < pts.size(); ++i) {
            auto a = pts[i], b = pts[(i + 1) % pts.size()];
            // Half-open test: a vertex shared by two edges counts once, and horizontal edges never
            // count.
            if ((a.second <= fy && b.second > fy) || (b.second <= fy && a.second > fy))
                xs.push_back(a.first + (fy - a.second) * (b.first - a.first) / (double)(b.second - a.second));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = (int)std::ceil(xs[i] - 0.5); x <= (int)std::floor(xs[i + 1] - 0.5); ++x) im.Blend(x, y, c);
    }
}

void VGradient(Image& im, int x, int y, int w, int h, Rgba top, Rgba bottom) {
    for (int j = 0; j < h; ++j) {
        int p = h > 1 ? j * 100 / (h - 1) : 0;
        // Ordered dithering between bands keeps the look of a small palette.
        for (int i = 0; i < w; ++i) {
            static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
            // Rows fall into 12% bands. Pixels whose Bayer value is below the scaled remainder
            // move up one band. For example, p 50 is band 48 with remainder 2, so 2 of every 16
            // pixels take 60. The result is capped at 100.
            int q = (p / 12) * 12 + ((p % 12) * 16 / 12 > bayer[j & 3][i & 3] ? 12 : 0);
            im.Set(x + i, y + j, Mix(top, bottom, std::min(q, 100)));
        }
    }
}

// Pattern 0 lights 1 pixel in 8, pattern 1 lights 1 in 4, pattern 2 is a checkerboard and any
// other lights 3 in 4. The tests use absolute coordinates, so neighbouring fills line up.
void Dither(Image& im, int x, int y, int w, int h, Rgba c, int pattern) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            bool on = false;
            switch (pattern) {
                case 0:
                    on = ((i & 1) == 0 && (j & 1) == 0 && ((i + j) & 2) == 0);
                    break;
                case 1:
                    on = ((i + j) & 1) == 0 && (j & 1) == 0;
                    break;
                case 2:
                    on = ((i + j) & 1) == 0;
                    break;
                default:
                    on = !(((i & 1) == 0) && ((j & 1) == 0));
                    break;
            }
            if (on) im.Blend(i, j, c);
        }
}

// A negative w or h means the full width or height. Tests read an unchanged copy, so new outline
// pixels do not spread further. Neighbours outside the region are ignored.
void Outline(Image& im, Rgba c, int x, int y, int w, int h) {
    if (w < 0) w = im.w;
    if (h < 0) h = im.h;
    Image copy = im;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            if (copy.Get(i, j).a != 0) continue;
            bool near = false;
            const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (auto& o : d) {
                int ni = i + o[0], nj = j + o[1];
                if (ni < x || nj < y || ni >= x + w || nj >= y + h) continue;
                if (copy.Get(ni, nj).a > 100) near = true;
            }
            if (near) im.Set(i, j, c);
        }
}

// Pixels open above or left but not below or right are lightened 35%; the reverse are darkened
// 30%. Region edges count as open. Pixels open on both sides, or on neither, stay as they are.
void EdgeShade(Image& im, int x, int y, int w, int h) {
    Image copy = im;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            Rgba p = copy.Get(i, j);
            if (p.a == 0) continue;
            bool upLeftOpen = (i == x || copy.Get(i - 1, j).a == 0) || (j == y || copy.Get(i, j - 1).a == 0);
            bool downRightOpen =
                (i == x + w - 1 || copy.Get(i + 1, j).a == 0) || (j == y + h - 1 || copy.Get(i, j + 1).a == 0);
            if (upLeftOpen && !downRightOpen)
                im.Set(i, j, Shade(p, 135));
            else if (downRightOpen && !upLeftOpen)
                im.Set(i, j, Shade(p, 70));
        }
}

// Goes through Blend, so transparent source pixels leave dst untouched and several images can be
// layered. mirror flips the source left to right within its own width.
void Blit(Image& dst, const Image& src, int dx, int dy, bool mirror) {
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i) dst.Blend(dx + (mirror ? src.w - 1 - i : i), dy + j, src.Get(i, j));
}

// Uses Set, so transparent source pixels clear dst too.
void BlitPart(Image& dst, const Image& src, int sx, int sy, int w, int h, int dx, int dy) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) dst.Set(dx + i, dy + j, src.Get(sx + i, sy + j));
}

// Luminance is weighted 3:6:1 on a 0..255 scale and mapped proportionally onto the ramp, keeping
// alpha. For example, (200,100,50) has luminance 125, which picks entry 1 of a 4-colour ramp.
void Recolour(Image& im, const std::vector<Rgba>& ramp) {
    for (auto& p : im.px) {
        if (p.a == 0) continue;
        int lum = (p.r * 3 + p.g * 6 + p.b) / 10;
        size_t k = (size_t)lum * ramp.size() / 256;
        Rgba n = ramp[std::min(k, ramp.size() - 1)];
        n.a = p.a;
        p = n;
    }
}

// ---- the 8 x 8 font: 5 x 7 letters in the top-left of each cell ------------
namespace {
// Each row keeps its pixels in the low 5 bits; GlyphRows and DrawText put bit 4 leftmost.
struct GlyphDef {
    char ch;
    uint8_t rows[7];
};
const GlyphDef GLYPHS[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},  {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},  {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},  {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},  {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},  {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},  {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},  {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},  {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},  {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},  {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},  {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},  {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}},  {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},  {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},  {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},  {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},  {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},  {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},  {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},  {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},  {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'\'', {0x0C, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00}}, {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}},
    {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},  {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},  {'=', {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00}},
    {'&', {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D}},  {'"', {0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {'*', {0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00}},  {'#', {0x0A, 0x1F, 0x0A, 0x0A, 0x1F, 0x0A, 0x00}},
    {'<', {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}},  {'>', {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}},
};
}  // namespace

// Builds the table on first call. Row 7 stays empty, and lowercase letters copy the uppercase
// entries. Characters with no glyph, and bytes of 128 and up (sent to entry 0), come back as empty
// rows, drawing a blank cell.
const uint8_t* GlyphRows(char ch) {
    static uint8_t table[128][8];
    static bool built = false;
    if (!built) {
        for (auto& g : GLYPHS)
            for (int r = 0; r < 7; ++r) table[(int)g.ch][r] = (uint8_t)(g.rows[r] << 2);  // 5 bits at x 1..5
        for (int c = 'a'; c <= 'z'; ++c)
            for (int r = 0; r < 8; ++r) table[c][r] = table[c - 32][r];
        built = true;
    }
    unsigned u = (unsigned char)ch;
    return table[u < 128 ? u : 0];
}

// Each character takes an 8 px cell. Where a glyph bit is set, the shadow is blended 1 px
// down-right, then the glyph pixel is Set. A shadow with alpha 0 is skipped.
void DrawText(Image& im, int x, int y, const std::string& text, Rgba c, Rgba shadow) {
    for (size_t k = 0; k < text.size(); ++k) {
        const uint8_t* rows = GlyphRows(text[k]);
        for (int r = 0; r < 8; ++r)
            for (int b = 0; b < 8; ++b)
                if (rows[r] & (0x80 >> b)) {
                    if (shadow.a) im.Blend(x + 8 * (int)k + b + 1, y + r + 1, shadow);
                    im.Set(x + 8 * (int)k + b, y + r, c);
                }
    }
}

// Matches DrawText's fixed 8 px advance.
int TextWidth(const std::string& text) { return 8 * (int)text.size(); }

// Writes 8-bit RGBA at compression level 9, without interlacing. It returns false when the file
// cannot be opened or libpng reports an error.
bool WritePng(const std::string& path, const Image& im) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Errors raised by later libpng calls jump back here, where the structures and file are
    // released.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, im.w, im.h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    // One reusable row buffer of 4 bytes per pixel.
    std::vector<uint8_t> row((size_t)im.w * 4);
    for (int y = 0; y < im.h; ++y) {
        for (int x = 0; x < im.w; ++x) {
            Rgba p = im.Get(x, y);
            if (p.a == 0) p = Rgba{};  // keep transparent pixels identical for compression
            row[x * 4 + 0] = p.r;
            row[x * 4 + 1] = p.g;
            row[x * 4 + 2] = p.b;
            row[x * 4 + 3] = p.a;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}
