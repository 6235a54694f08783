// Pictures of the stage overview: path pieces and area icons.
#include "datagen.h"

namespace {
// Open sides of path codes 1..10: bit 0 up, 1 right, 2 down, 3 left.
const int OPEN[11] = {0, 0xA, 0x5, 0x6, 0xB, 0xC, 0x3, 0xE, 0x9, 0xD, 0x7};

// Paints one 8 x 8 grass cell at x offset ox; the hash takes in-cell coordinates, so every cell
// gets the same speckle, and a value divisible by both 7 and 11 takes the dark shade because that
// test comes first.
void Ground(Image& im, int ox) {
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint32_t h = Hash(x, y, 5);
            Rgba g = (h % 7) == 0 ? C(74, 120, 60) : (h % 11) == 0 ? C(100, 140, 70) : C(84, 130, 66);
            im.Set(ox + x, y, g);
        }
}

// Draws into a 32 x 32 scratch image, then shades its edges, outlines it and copies it to (ox,
// oy); kinds 1..6 have their own shapes and every other kind falls to the sky palace.
void AreaIcon(Image& im, int ox, int oy, int kind) {
    const AreaLook& L = LookOfKind(kind);
    Image ic(32, 32);
    switch (kind) {
        case 1:  // cave mouth in a rock
            FillEllipse(ic, 16, 20, 14, 11, L.wall);
            FillEllipse(ic, 16, 24, 7, 7, C(16, 12, 20));
            FillRect(ic, 9, 24, 15, 7, C(16, 12, 20));
            FillEllipse(ic, 10, 13, 4, 3, L.wallLight);
            break;
        case 2:  // old castle keep
            FillRect(ic, 6, 12, 20, 18, L.wall);
            for (int i = 0; i < 4; ++i) FillRect(ic, 6 + i * 6, 8, 4, 4, L.wall);
            FillRect(ic, 13, 20, 6, 10, C(30, 20, 30));
            FillRect(ic, 15, 2, 1, 8, C(90, 70, 50));
            FillPoly(ic, {{16, 2}, {22, 4}, {16, 6}}, L.accent);
            break;
        case 3:  // broken columns
            FillRect(ic, 5, 10, 5, 20, L.wallLight);
            FillRect(ic, 14, 16, 5, 14, L.wall);
            FillRect(ic, 23, 6, 5, 24, L.wallLight);
            FillRect(ic, 3, 28, 27, 3, L.wallDark);
            FillRect(ic, 22, 6, 7, 2, L.wall);
            Dither(ic, 4, 20, 26, 10, L.accent, 1);
            break;
        case 4:  // volcano
            FillPoly(ic, {{2, 30}, {12, 8}, {20, 8}, {30, 30}}, L.wall);
            FillPoly(ic, {{12, 8}, {20, 8}, {18, 14}, {14, 14}}, L.accent);
            FillCircle(ic, 16, 5, 3, C(255, 200, 80));
            Line(ic, 15, 14, 11, 26, L.accent);
            break;
        case 5:  // tower
            FillRect(ic, 11, 8, 10, 22, L.wall);
            FillPoly(ic, {{9, 9}, {16, 0}, {23, 9}}, L.wallDark);
            FillRect(ic, 14, 13, 4, 5, L.accent);
            FillRect(ic, 14, 22, 4, 8, C(30, 20, 40));
            break;
        case 6:  // crystal spires
            FillPoly(ic, {{4, 30}, {9, 8}, {13, 30}}, L.wallLight);
            FillPoly(ic, {{11, 30}, {17, 2}, {23, 30}}, L.wall);
            FillPoly(ic, {{20, 30}, {25, 12}, {29, 30}}, L.accent);
            break;
        default:  // sky palace on a cloud
            FillEllipse(ic, 16, 26, 14, 4, C(250, 250, 255));
            FillRect(ic, 8, 12, 16, 12, L.wall);
            FillPoly(ic, {{6, 13}, {16, 4}, {26, 13}}, L.accent);
            FillRect(ic, 14, 17, 4, 7, C(120, 140, 200));
            break;
    }
    EdgeShade(ic, 0, 0, 32, 32);
    Outline(ic, C(20, 14, 24));
    Blit(im, ic, ox, oy);
}
}  // namespace

void WriteStageMapPictures(Output& out) {
    Image tiles(128, 8);
    Ground(tiles, 0);
    // Cell code * 8 holds that path piece; cell 0 stays plain ground for cells with no path, and
    // the piece numbers are those PieceFor gives.
    for (int code = 1; code <= 10; ++code) {
        int ox = code * 8;
        Ground(tiles, ox);
        Rgba road = C(214, 190, 130), edge = C(150, 120, 80);
        int open = OPEN[code];
        // A 4 x 4 centre plus a 3-pixel arm to each open side, each arm overlapping the centre by
        // one pixel; code 6, open 0x3, for example has arms up and right.
        FillRect(tiles, ox + 2, 2, 4, 4, road);
        if (open & 1) FillRect(tiles, ox + 2, 0, 4, 3, road);
        if (open & 2) FillRect(tiles, ox + 5, 2, 3, 4, road);
        if (open & 4) FillRect(tiles, ox + 2, 5, 4, 3, road);
        if (open & 8) FillRect(tiles, ox, 2, 3, 4, road);
        // worn edge stones along the road
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                Rgba p = tiles.Get(ox + x, y);
                // Road pixels are found by their red value alone: 214 is shared by no grass shade.
                if (p.r != road.r) continue;
                bool border = false;
                for (int d = 0; d < 4; ++d) {
                    // d 0..3 look right, left, down and up.
                    int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
                    if (nx < 0 || ny < 0 || nx > 7 || ny > 7) continue;
                    if (tiles.Get(ox + nx, ny).r != road.r) border = true;
                }
                if (border) tiles.Set(ox + x, y, edge);
            }
    }
    SavePng(out, "grp/stage.png", tiles);
    Image icons(128, 64);
    // Four icons per 32-pixel row at ((k % 4) * 32, (k / 4) * 32), so kinds 1..3 fill the top row
    // after an empty first slot and kinds 4..7 the second, e.g. kind 5 at (32, 32).
    for (int kind = 1; kind <= 7; ++kind) AreaIcon(icons, (kind % 4) * 32, (kind / 4) * 32, kind);
    SavePng(out, "grp/area.png", icons);
}
