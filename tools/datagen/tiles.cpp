// Area tile sets: one 128 x 128 picture of 256 8 x 8 tiles per area kind,
// all sharing one index layout (tiles.h) so every map works with every look.
#include "tiles.h"

#include <cmath>

#include "datagen.h"

namespace {
// One look per area kind, read only through LookOfKind, which sends kinds 1..7 to their own entry
// and every other kind to entry 1; each entry names the picture that kind's tile set is saved as
// and the colours all its tiles are drawn from.
const AreaLook LOOKS[8] = {
    {"grp/area_doukutu.png", C(20, 24, 40), C(176, 132, 88), C(122, 88, 58), C(66, 46, 34), C(110, 170, 80),
     C(58, 50, 60), C(34, 30, 40)},
    {"grp/area_doukutu.png", C(20, 24, 40), C(176, 132, 88), C(122, 88, 58), C(66, 46, 34), C(110, 170, 80),
     C(58, 50, 60), C(34, 30, 40)},
    {"grp/area_kojyou.png", C(30, 36, 60), C(170, 172, 184), C(112, 114, 130), C(58, 60, 76), C(170, 40, 48),
     C(58, 62, 84), C(36, 38, 56)},
    {"grp/area_haikyo.png", C(70, 96, 120), C(222, 196, 140), C(170, 138, 92), C(96, 76, 52), C(96, 150, 70),
     C(92, 104, 96), C(60, 70, 66)},
    {"grp/area_kazan.png", C(40, 12, 10), C(120, 92, 86), C(76, 56, 56), C(40, 28, 30), C(255, 120, 30), C(84, 34, 28),
     C(46, 20, 18)},
    {"grp/area_tower.png", C(26, 20, 54), C(150, 130, 200), C(98, 80, 150), C(52, 40, 88), C(230, 190, 70),
     C(54, 44, 92), C(32, 26, 58)},
    {"grp/area_zorvek.png", C(8, 24, 30), C(110, 210, 200), C(48, 130, 130), C(20, 60, 70), C(200, 110, 230),
     C(26, 60, 70), C(14, 34, 42)},
    {"grp/area_quenna.png", C(130, 170, 220), C(250, 248, 240), C(206, 206, 220), C(130, 132, 160), C(232, 190, 80),
     C(170, 190, 220), C(120, 140, 180)},
};

// The hash is folded into -spread..spread and added to 100 to give the factor passed to Shade;
// spread 4 gives 96..104, so neighbouring pixels of one colour differ slightly.
Rgba Noise(Rgba base, int x, int y, int seed, int spread) {
    int n = (int)(Hash(x, y, seed) % (uint32_t)(2 * spread + 1)) - spread;
    return Shade(base, 100 + n);
}

// Colour of the solid material at pixel (x, y) of a fill tile.
Rgba Material(int kind, const AreaLook& L, int tx, int ty, int x, int y, int variant) {
    // Whole-sheet pixel coordinates, so hash-based noise differs from tile to tile, while x and y
    // give the pattern inside one tile.
    int gx = tx * 8 + x, gy = ty * 8 + y;
    switch (kind) {
        case 2:
        case 5: {  // bricks: castle big, tower small
            // Bricks are 4 rows high in both kinds; castle bricks are 8 wide and tower bricks 4,
            // so a tower tile holds two bricks per row.
            int bh = kind == 2 ? 4 : 4, bw = kind == 2 ? 8 : 4;
            int row = y / bh;
            // Odd rows shift by half a brick; for castle, y 5 is row 1 with offset 4, and x 3
            // gives (3 + 4) % 8 = 7, a vertical mortar pixel.
            int off = (row & 1) ? bw / 2 : 0;
            bool mortarH = (y % bh) == bh - 1;
            bool mortarV = ((x + off) % bw) == bw - 1;
            if (mortarH || mortarV) return L.wallDark;
            // About one brick in four, chosen by brick column, row and variant, is darkened, and
            // the brick's top pixel row is then lifted to 115.
            Rgba b = ((Hash((x + off) / bw + variant, row, kind) & 3) == 0) ? Shade(L.wall, 88) : L.wall;
            if ((y % bh) == 0) b = Shade(b, 115);
            return Noise(b, gx, gy, kind, 4);
        }
        case 3: {  // large worn blocks with moss
            // Mortar along the bottom row and right column makes each tile one block, so blocks
            // line up tile to tile.
            bool mortar = (y == 7) || (x == 7 && y < 7);
            if (mortar) return L.wallDark;
            Rgba b = L.wall;
            // Scattered moss pixels where the whole-sheet coordinates fall on a stride of 11,
            // moved by variant.
            if (((gx * 7 + gy * 3 + variant) % 11) == 0) b = Shade(L.accent, 80);
            return Noise(b, gx, gy, kind, 8);
        }
        case 4: {  // basalt with glowing cracks
            // One hash per 3 x 3 pixel cell; a cell with h % 23 == 0 shows glowing accent on every
            // third diagonal, and bit 4 picks plain or darkened basalt elsewhere.
            uint32_t h = Hash(gx / 3, gy / 3, 44 + variant);
            if ((h % 23) == 0 && ((x + y + variant) % 3) == 0) return Mix(L.accent, L.wall, 40);
            return Noise(((h >> 4) & 1) ? L.wall : Shade(L.wall, 85), gx, gy, kind, 6);
        }
        case 6: {  // crystal facets
            // Diagonal stripes 8 wide: 0..2 light, 3..5 mid, 6..7 dark, then pulled toward the
            // wall colour to soften the facets.
            int d = (x + y + variant) % 8;
            Rgba b = d < 3 ? L.wallLight : d < 6 ? L.wall : L.wallDark;
            return Mix(b, L.wall, 40);
        }
        case 7: {  // marble with gold veins
            if (((x * 3 + y * 5 + variant * 2) % 17) == 0) return L.accent;
            return Noise(L.wall, gx, gy, kind, 3);
        }
        default: {  // cave rock: lumpy noise
            // Default for kind 1 and any other kind: 2 x 2 pixel lumps, darkened when the hash is
            // a multiple of 5, else lightened when a multiple of 7.
            uint32_t h = Hash(gx / 2, gy / 2, 11 + variant);
            Rgba b = (h % 5) == 0 ? Shade(L.wall, 80) : (h % 7) == 0 ? Shade(L.wall, 112) : L.wall;
            return Noise(b, gx, gy, kind, 5);
        }
    }
}

// Fills all 64 pixels of tile index in a 16-tile-wide sheet, asking f for each; index 35 lands at
// (24, 16).
void TilePixels(Image& im, int index, Rgba (*f)(int, int, void*), void* ctx) {
    int ox = (index % 16) * 8, oy = (index / 16) * 8;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) im.Set(ox + x, oy + y, f(x, y, ctx));
}

// Passed through TilePixels as void* to WallPixel and BackPixel; mask holds the open-side bits of
// tiles.h and variant shifts the material patterns.
struct Ctx {
    int kind, tile, mask, variant;
    const AreaLook* L;
};

Rgba WallPixel(int x, int y, void* p) {
    Ctx& c = *(Ctx*)p;
    const AreaLook& L = *c.L;
    Rgba m = Material(c.kind, L, c.tile % 16, c.tile / 16, x, y, c.variant);
    // Edges are tested top first, so at a corner open both above and left the top lip wins over
    // the left highlight.
    bool up = c.mask & 1, right = c.mask & 2, down = c.mask & 4, left = c.mask & 8;
    // Kinds 1 and 3 get an accent lip (grass or moss) on open tops, kind 4 a blend of accent at
    // row 1, the rest a light stone rim.
    if (up && y == 0) return c.kind == 1 || c.kind == 3 ? Shade(L.accent, 120) : L.wallLight;
    if (up && y == 1)
        return c.kind == 1 || c.kind == 3 ? L.accent : (c.kind == 4 ? Mix(L.accent, m, 50) : Shade(L.wallLight, 90));
    // A third, ragged row: on roughly half the columns, chosen by hash of column and tile, the lip
    // hangs one pixel lower.
    if (up && y == 2 && (c.kind == 1 || c.kind == 3) && (Hash(x, c.tile, 3) & 1)) return Shade(L.accent, 70);
    if (left && x == 0) return Shade(L.wallLight, 85);
    if (right && x == 7) return L.wallDark;
    if (down && y == 7) return Shade(L.wallDark, 80);
    return m;
}

Rgba BackPixel(int x, int y, void* p) {
    Ctx& c = *(Ctx*)p;
    const AreaLook& L = *c.L;
    int gx = (c.tile % 16) * 8 + x, gy = (c.tile / 16) * 8 + y;
    // The backdrop reuses the wall material, pulled toward backDark so it reads as behind the
    // walls.
    Rgba m = Mix(Material(c.kind, L, c.tile % 16, c.tile / 16, x, y, c.variant), L.backDark, 62);
    // DrawBackdrop passes variants 0..15, so only the first four backdrop tiles keep the lighter
    // tone.
    if (c.variant >= 4) {  // darker lower band of the backdrop
        m = Shade(m, 80);
    }
    (void)gx;
    (void)gy;
    return m;
}

void DrawLadder(Image& im, int index, const AreaLook& L, bool top) {
    int ox = (index % 16) * 8, oy = (index / 16) * 8;
    Rgba wood = Mix(C(150, 100, 50), L.accent, 20), dark = Shade(wood, 55);
    for (int y = 0; y < 8; ++y) {
        im.Set(ox + 1, oy + y, wood);
        im.Set(ox + 0, oy + y, dark);
        im.Set(ox + 6, oy + y, wood);
        im.Set(ox + 7, oy + y, dark);
    }
    for (int x = 1; x < 7; ++x) {
        im.Set(ox + x, oy + 2, Shade(wood, 120));
        im.Set(ox + x, oy + 3, dark);
        im.Set(ox + x, oy + 6, Shade(wood, 120));
        im.Set(ox + x, oy + 7, dark);
    }
    // The top piece only brightens the rail tips in row 0.
    if (top) {
        im.Set(ox + 1, oy, Shade(wood, 130));
        im.Set(ox + 6, oy, Shade(wood, 130));
    }
}

// part 0 is the left end, 1 the middle and 2 the right end: rows 0..5 make the slab, and ends
// close their outer side in dark and get a 2-pixel bracket in row 6 under the slab.
void DrawPlatform(Image& im, int index, const AreaLook& L, int part) {
    int ox = (index % 16) * 8, oy = (index / 16) * 8;
    Rgba top = L.wallLight, mid = L.wall, bot = L.wallDark;
    for (int x = 0; x < 8; ++x) {
        im.Set(ox + x, oy, top);
        // Noise is seeded by tile index with in-tile coordinates, so every platform of one part
        // looks the same.
        for (int y = 1; y < 5; ++y) im.Set(ox + x, oy + y, Noise(mid, x, y, index, 5));
        im.Set(ox + x, oy + 5, bot);
    }
    if (part == 0) FillRect(im, ox, oy, 1, 6, bot);
    if (part == 2) FillRect(im, ox + 7, oy, 1, 6, bot);
    // little brackets under the slab
    if (part != 1) {
        int bx = part == 0 ? ox + 1 : ox + 5;
        FillRect(im, bx, oy + 6, 2, 1, bot);
    }
}

void DrawDecor(Image& im, int kind, const AreaLook& L) {
    // 56 torch / glow stone
    int ox = (TILE_TORCH % 16) * 8, oy = (TILE_TORCH / 16) * 8;
    FillRect(im, ox + 3, oy + 4, 2, 4, C(110, 70, 40));
    // Kind 6's light is an accent-coloured glow stone; the others burn orange.
    FillCircle(im, ox + 4, oy + 2, 2, kind == 6 ? L.accent : C(255, 170, 40));
    im.Set(ox + 4, oy + 1, C(255, 250, 200));
    // 57 window (a slit of sky)
    ox = (TILE_WINDOW % 16) * 8, oy = (TILE_WINDOW / 16) * 8;
    FillRect(im, ox + 1, oy, 6, 8, L.wallDark);
    // The slit shows the area's sky lightened toward white; the two dark pixels at row 1 round its
    // top corners.
    FillRect(im, ox + 2, oy + 1, 4, 7, Mix(L.sky, C(255, 255, 255), 25));
    im.Set(ox + 2, oy + 1, L.wallDark);
    im.Set(ox + 5, oy + 1, L.wallDark);
    // 58 hanging chain
    ox = (TILE_CHAIN % 16) * 8, oy = (TILE_CHAIN / 16) * 8;
    for (int y = 0; y < 8; y += 2) {
        im.Set(ox + 3, oy + y, C(150, 150, 160));
        im.Set(ox + 4, oy + y + 1, C(100, 100, 110));
    }
    // 59 banner
    ox = (TILE_BANNER % 16) * 8, oy = (TILE_BANNER / 16) * 8;
    FillRect(im, ox + 1, oy, 6, 7, L.accent);
    FillRect(im, ox + 1, oy, 6, 1, Shade(L.accent, 60));
    im.Set(ox + 3, oy + 7, L.accent);
    im.Set(ox + 4, oy + 7, L.accent);
    FillRect(im, ox + 3, oy + 2, 2, 3, Shade(L.accent, 140));
    // 60 grass tuft or rubble on a floor's top
    ox = (TILE_TUFT % 16) * 8, oy = (TILE_TUFT / 16) * 8;
    for (int x = 0; x < 8; ++x) {
        // Each column rises 1..4 pixels from the tile's bottom, set by column and kind, so every
        // tuft of an area has the same outline.
        int hgt = 1 + (int)(Hash(x, kind, 60) % 4);
        for (int y = 8 - hgt; y < 8; ++y) im.Set(ox + x, oy + y, (x & 1) ? L.accent : Shade(L.accent, 75));
    }
    // 61 background pillar
    ox = (TILE_PILLAR % 16) * 8, oy = (TILE_PILLAR / 16) * 8;
    // Columns 1..2 light, 3..4 mid and 5..6 dark give the pillar a rounded shading.
    for (int y = 0; y < 8; ++y)
        for (int x = 1; x < 7; ++x) im.Set(ox + x, oy + y, Shade(L.backLight, x < 3 ? 115 : x > 4 ? 70 : 95));
    // 62 crystal / gem cluster
    ox = (TILE_GEM % 16) * 8, oy = (TILE_GEM / 16) * 8;
    FillPoly(im, {{ox + 1, oy + 8}, {ox + 2, oy + 3}, {ox + 4, oy + 1}, {ox + 5, oy + 4}, {ox + 7, oy + 8}},
             Mix(L.accent, C(255, 255, 255), 30));
    Line(im, ox + 4, oy + 1, ox + 4, oy + 7, Shade(L.accent, 140));
}

void DrawBackdrop(Image& im, int kind, const AreaLook& L) {
    // 64..71 plain backdrop variants, 72..79 backdrop with a distant arch/feature
    for (int v = 0; v < 16; ++v) {
        // Mask 0 leaves no edges; variant v changes both the material pattern and the darkening in
        // BackPixel.
        Ctx c{kind, TILE_BACK + v, 0, v, &L};
        TilePixels(im, TILE_BACK + v, BackPixel, &c);
    }
    // 80..83: sky tiles (for high rows of the backdrop): gradient bands
    for (int v = 0; v < 4; ++v) {
        int ox = ((TILE_SKY + v) % 16) * 8, oy = ((TILE_SKY + v) / 16) * 8;
        // Each sky tile covers one quarter of the blend from sky to backDark: tile 0 goes 0 to 25,
        // tile 3 goes 75 to 100, so stacked rows join without a step.
        VGradient(im, ox, oy, 8, 8, Mix(L.sky, L.backDark, v * 25), Mix(L.sky, L.backDark, v * 25 + 25));
        // A single star for kinds 3 and 7, in the top sky tile only.
        if (v == 0 && (kind == 3 || kind == 7)) {
            im.Set(ox + 2, oy + 3, C(255, 255, 255, 160));
        }
    }
}
}  // namespace

// Any kind outside 1..7, including 0, falls back to kind 1's look.
const AreaLook& LookOfKind(int kind) { return LOOKS[(kind >= 1 && kind <= 7) ? kind : 1]; }

Image MakeTileSet(int kind) {
    const AreaLook& L = LookOfKind(kind);
    Image im(128, 128);
    for (int mask = 0; mask < 16; ++mask) {
        // Tile 16 + mask for each of the 16 open-side combinations, the mask doubling as the
        // variant.
        Ctx c{kind, TILE_WALL + mask, mask, mask, &L};
        TilePixels(im, TILE_WALL + mask, WallPixel, &c);
    }
    for (int v = 0; v < 4; ++v) {
        // Variants 20..23 keep inner fills distinct from edge tiles; mask 0 gives them no rims.
        Ctx c{kind, TILE_FILL + v, 0, 20 + v, &L};
        TilePixels(im, TILE_FILL + v, WallPixel, &c);
    }
    for (int part = 0; part < 3; ++part) DrawPlatform(im, TILE_PLATFORM + part, L, part);
    DrawLadder(im, TILE_LADDER, L, false);
    DrawLadder(im, TILE_LADDER_TOP, L, true);
    DrawDecor(im, kind, L);
    DrawBackdrop(im, kind, L);
    // The dark tile: opaque near-black (pure black would read as see-through in
    // pictures without alpha, and this one must cover).
    FillRect(im, (TILE_DARK % 16) * 8, (TILE_DARK / 16) * 8, 8, 8, C(6, 6, 10));
    return im;
}

namespace {
// Sky-band tiles of stage 12: band 0 a gradient sky with stars, band 1 far
// clouds, band 2 near cloud tops (both see-through where there is no cloud).
Image MakeBandSet(Rgba top, Rgba bottom, Rgba cloud, int seed) {
    Image im(128, 128);
    // Sixteen tiles stack to a 128-pixel sky; tile v spans v * 100 / 16 to (v + 1) * 100 / 16 of
    // the blend, for v 3 that is 18 to 25.
    for (int v = 0; v < 16; ++v) {  // tiles 16..31: sky rows 0..15 of a 128-px band
        int t = BAND_SKY + v, ox = (t % 16) * 8, oy = (t / 16) * 8;
        VGradient(im, ox, oy, 8, 8, Mix(top, bottom, v * 100 / 16), Mix(top, bottom, (v + 1) * 100 / 16));
        // The upper eight tiles may each get one star, placed by hash in the tile.
        if (v < 8 && (Hash(v, seed, 1) & 1))
            im.Set(ox + (int)(Hash(v, seed) % 8), oy + (int)(Hash(seed, v) % 8), C(255, 255, 230));
    }
    // The 16 tiles form a 64 x 16 strip, 8 across and 2 down; gx and gy are positions in that
    // strip.
    for (int v = 0; v < 16; ++v) {  // 32..47 cloud tiles: 8 columns x 2 rows of a cloud strip
        int t = BAND_CLOUD + v, ox = (t % 16) * 8, oy = (t / 16) * 8;
        for (int x = 0; x < 8; ++x) {
            int gx = (v % 8) * 8 + x;
            // Cloud height per strip column; cloud fills from 16 - h down to the strip's bottom,
            // with its top pixel lightened, so h 6 fills gy 10..15 and only the lower row of
            // tiles.
            double h = 6 + 4 * std::sin(gx * 0.19 + seed) + 3 * std::sin(gx * 0.51 + seed * 2);
            for (int y = 0; y < 8; ++y) {
                int gy = (v / 8) * 8 + y;
                if (gy >= 16 - (int)h) im.Set(ox + x, oy + y, gy == 16 - (int)h ? Shade(cloud, 125) : cloud);
            }
        }
    }
    // A full cloud tile to fill rows under the strip.
    FillRect(im, (BAND_SOLID % 16) * 8, (BAND_SOLID / 16) * 8, 8, 8, cloud);
    // 64..79 and 80: the near cloud bank, darker and lumpier than the far one,
    // so the nearest band reads as closer.
    Rgba nearCloud = Shade(cloud, 72);
    for (int v = 0; v < 16; ++v) {
        int t = BAND_NEAR_CLOUD + v, ox = (t % 16) * 8, oy = (t / 16) * 8;
        for (int x = 0; x < 8; ++x) {
            int gx = (v % 8) * 8 + x;
            // A taller, rougher wave than the far clouds, with a two-pixel lit top (gy up to 17 -
            // h).
            double h = 9 + 5 * std::sin(gx * 0.29 + seed * 3) + 2 * std::sin(gx * 0.9 + seed);
            for (int y = 0; y < 8; ++y) {
                int gy = (v / 8) * 8 + y;
                if (gy >= 16 - (int)h) im.Set(ox + x, oy + y, gy <= 17 - (int)h ? Shade(nearCloud, 140) : nearCloud);
            }
        }
    }
    FillRect(im, (BAND_NEAR_SOLID % 16) * 8, (BAND_NEAR_SOLID / 16) * 8, 8, 8, nearCloud);
    return im;
}

Image MakeBolts() {
    Image im(80, 160);
    for (int b = 0; b < 2; ++b) {
        // Each bolt has its own fixed seed, so it comes out the same on every run.
        Rng rng(77 + b);
        int x = 20 + b * 40, y = 0;
        while (y < 160) {
            // Each step jumps to a new x inside that bolt's 40-pixel column and moves down; the
            // loop ends once y reaches 160.
            int nx = b * 40 + 6 + rng.Range(28), ny = y + 8 + rng.Range(14);
            ThickLine(im, x, y, nx, ny, 3, C(180, 200, 255, 200));
            Line(im, x, y, nx, ny, C(255, 255, 255));
            // On about one step in three a short fork leaves the joint, 10 pixels down.
            if (rng.Range(3) == 0) Line(im, nx, ny, nx + rng.Range(15) - 7, ny + 10, C(200, 220, 255, 180));
            x = nx;
            y = ny;
        }
    }
    return im;
}
}  // namespace

void WriteTileSets(Output& out) {
    // Kinds 1..7, each saved under its look's file.
    for (int kind = 1; kind <= 7; ++kind) SavePng(out, LookOfKind(kind).file, MakeTileSet(kind));
    // The two sky-band sets and the bolt strip are separate pictures from the area tile sets.
    SavePng(out, "grp/area_zorvek2.png", MakeBandSet(C(10, 6, 30), C(90, 40, 90), C(60, 50, 90, 255), 3));
    SavePng(out, "grp/area_quenna2.png", MakeBandSet(C(60, 110, 200), C(200, 220, 250), C(245, 245, 255), 7));
    SavePng(out, "grp/area_zorvek_obj.png", MakeBolts());
}
