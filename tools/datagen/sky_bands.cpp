// Sky bands of stage 12 (layer 4 of areas 1 and 15): a gradient sky, a far
// cloud bank and a near one, written into the compiled area maps. The bands
// are drawn fixed to the screen, each reading 32 rows of the layer (band b
// from row 30 b) and the first 121 columns, scrolling sideways by its own
// step; columns 80..120 repeat columns 0..40 so the wrap at 640 pixels is
// seamless.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "datagen.h"
#include "maps.h"
#include "tiles.h"

namespace {
constexpr int HEADER_BYTES = 20;
constexpr int BAND_LAYER = 4;
constexpr int BAND_ROWS = 30;      // band b starts at row 30 b
constexpr int BAND_COLUMNS = 121;  // columns read by the band drawing
constexpr int STRIP_PERIOD = 8;    // the cloud strips repeat every 8 tiles

// Tile of the sky-band layer at (row, col); 0 is see-through. Rows are
// counted from each band's first row: band 0 rows 0..29, band 1 30..59,
// band 2 60..89 (their first two rows clear, see below).
int BandTile(int row, int col) {
    int band = row / BAND_ROWS, r = row % BAND_ROWS;
    if (row >= 3 * BAND_ROWS) return 0;
    int strip = col % STRIP_PERIOD;
    switch (band) {
        case 0:  // the sky, opaque, darkening upward
            return BAND_SKY + r / 2;
        case 1:  // far clouds on the lower third of the screen
            if (r < 18) return 0;
            if (r == 18) return BAND_CLOUD + strip;
            if (r == 19) return BAND_CLOUD + STRIP_PERIOD + strip;
            return BAND_SOLID;
        default: {  // near clouds along the bottom edge
            int shifted = (col + 3) % STRIP_PERIOD;
            if (r < 24) return 0;
            if (r == 24) return BAND_NEAR_CLOUD + shifted;
            if (r == 25) return BAND_NEAR_CLOUD + STRIP_PERIOD + shifted;
            return BAND_NEAR_SOLID;
        }
    }
}

// Rows 30, 31 and 60, 61 are read by two bands: the lower band draws them at
// the top of the screen, so they stay clear (the upper band shows them only
// below the 30-row view).
void WriteBands(Output& out, const std::string& rel) {
    std::ifstream in(out.root + "/" + rel, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    if (b.size() < HEADER_BYTES) {
        std::fprintf(stderr, "datagen: %s is missing for its sky bands\n", rel.c_str());
        out.ok = false;
        return;
    }
    auto u32 = [&](int at) { return (int)(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24); };
    int width = u32(8), height = u32(12), layers = b[18];
    if (layers <= BAND_LAYER || b.size() < HEADER_BYTES + (size_t)width * height * layers) {
        std::fprintf(stderr, "datagen: %s has no sky-band layer\n", rel.c_str());
        out.ok = false;
        return;
    }
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width && col < BAND_COLUMNS; ++col) {
            int tile = BandTile(row, col);
            b[HEADER_BYTES + (size_t)col + (size_t)width * (row + (size_t)BAND_LAYER * height)] = (uint8_t)tile;
        }
    SaveBytes(out, rel, b);
}
}  // namespace

void WriteSkyBands(Output& out) {
    WriteBands(out, "mapdata/stage12_1.fmf");
    WriteBands(out, "mapdata/stage12_15.fmf");
}
