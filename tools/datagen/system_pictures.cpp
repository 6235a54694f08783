// The system atlas (digits, words, cursor, compass, doors), the title picture,
// the text-map font and the light mask of dark areas.
#include <cmath>

#include "datagen.h"

namespace {
struct Label {
    int x, y, w;
    const char* text;
};
// Rectangles fixed by the game; the words are ours. Several labels serve more
// than one screen, so each word is chosen to read right in all of them:
// 7 is the title menu's CONTINUE row, the retry row after a death and the
// resume row of the pause menu; 9 heads the continue prompt, the game-over
// screen and the results after the ending; 30 leaves the options screen and
// is the give-up row after a death and in the pause menu, all three of which
// end at the title, so it never reads like EXIT AREA just above it. The try
// count shows "12" and label 18 (an icon, drawn below) everywhere, and on the
// results "12 <icon> TO WIN".
constexpr int LABEL_COUNT = 31;
const Label LABELS[LABEL_COUNT] = {
    {0, 16, 128, "LIFE"},               // 0
    {0, 24, 152, "PRESS Z OR X"},       // 1
    {0, 32, 80, "START"},               // 2
    {88, 32, 48, "OPTION"},             // 3
    {80, 40, 72, "ENTERING"},           // 4
    {80, 48, 40, "STAGE"},              // 5
    {128, 48, 32, "AREA"},              // 6
    {80, 56, 64, "CONTINUE"},           // 7
    {80, 64, 32, "QUIT"},               // 8
    {80, 72, 80, "THE END"},            // 9: heading of the continue prompt, game over and results
    {120, 64, 32, "BOSS"},              // 10
    {0, 80, 48, "SELECT"},              // 11
    {56, 80, 48, "PAUSED"},             // 12
    {104, 80, 56, "RETRY"},             // 13
    {0, 96, 88, "WINDOW SIZE"},         // 14
    {0, 104, 96, "ENEMY LABELS"},       // 15
    {112, 88, 24, "OFF"},               // 16
    {88, 88, 16, "ON"},                 // 17
    {96, 96, 32, ""},                   // 18: the try icon, drawn below
    {104, 104, 40, "CLOCK"},            // 19
    {0, 112, 72, "ITEM MODE"},          // 20
    {80, 112, 48, "TO WIN"},            // 21: after the try count on the results
    {0, 120, 128, "ON THE FIRST TRY"},  // 22: above it, for a game won at the first try
    {128, 112, 32, "GEAR"},             // 23
    {0, 128, 80, "PLAY TIME"},          // 24
    {80, 128, 32, "EASY"},              // 25
    {120, 128, 40, "SOUND"},            // 26
    {128, 96, 32, "#"},                 // 27
    {0, 136, 72, "EXIT AREA"},          // 28
    {128, 120, 32, "ICON"},             // 29
    {72, 136, 80, "TO TITLE"},          // 30: give up, and leaving the options screen
};
constexpr int LABEL_HEADING = 9;  // centred: it heads three screens from the middle
constexpr int LABEL_TRY_ICON = 18;

// The letters of the system atlas: 5 x 6 in the top-left of each 8 x 8 cell,
// so with the shadow below them the bottom row of every cell stays empty and
// rows of labels 8 pixels apart never touch.
struct SmallGlyph {
    char ch;
    const char* rows[6];
};
const SmallGlyph SMALL_GLYPHS[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "###..", "#..#.", "#...#", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#..#.", "#...#"}},
    {'S', {".####", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", ".#.#.", "..#..", "..#..", ".#.#.", "#...#"}},
    {'Y', {"#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", "..#..", "..#.."}},
    {'8', {".###.", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", ".###."}},
    {':', {".....", "..#..", ".....", ".....", "..#..", "....."}},
    {'#', {".#.#.", "#####", ".#.#.", ".#.#.", "#####", ".#.#."}},
};

const SmallGlyph* FindSmallGlyph(char ch) {
    for (const SmallGlyph& g : SMALL_GLYPHS) {
        if (g.ch == ch) return &g;
    }
    return nullptr;  // a space, or a character the atlas never shows
}

// Text in the small letters, each letter one pixel right of its cell's edge,
// with its shadow one pixel down and right.
void DrawSmallText(Image& im, int x, int y, const std::string& text, Rgba c, Rgba shadow) {
    for (size_t k = 0; k < text.size(); ++k) {
        const SmallGlyph* g = FindSmallGlyph(text[k]);
        if (g == nullptr) continue;
        for (int r = 0; r < 6; ++r) {
            for (int b = 0; b < 5; ++b) {
                if (g->rows[r][b] != '#') continue;
                const int px = x + 8 * (int)k + 1 + b, py = y + r;
                im.Blend(px + 1, py + 1, shadow);
                im.Set(px, py, c);
            }
        }
    }
}

// The try icon: a round arrow coming back to its start, "once more". A count
// beside a picture reads right for every number, where a word would read
// wrong either for one try or for many. It is drawn in the middle of its
// label, so on the results the count, the icon and TO WIN stand evenly apart.
void DrawTryIcon(Image& im, int x, int y, int w, Rgba c, Rgba shadow) {
    const char* rows[7] = {"..###.#..", ".#...###.", "#...#####", "#........", "#.......#", ".#.....#.", "..#####.."};
    const int left = x + (w - 9) / 2;
    for (int r = 0; r < 7; ++r) {
        for (int b = 0; b < 9; ++b) {
            if (rows[r][b] != '#') continue;
            im.Blend(left + b + 1, y + r + 1, shadow);
            im.Set(left + b, y + r, c);
        }
    }
}

void Digit(Image& im, int x, int y, char ch, Rgba c, Rgba shadow) {
    DrawSmallText(im, x, y, std::string(1, ch), c, shadow);
}

void Arrow(Image& im, int x, int y, int dx, int dy, Rgba c) {
    // An arrow from the cell centre toward (dx, dy), drawn in an 8 x 8 cell.
    int cx = x + 3, cy = y + 3;
    int tx = cx + dx * 3, ty = cy + dy * 3;
    ThickLine(im, cx - dx * 2, cy - dy * 2, tx, ty, 2, c);
    // arrow head: two short strokes back from the tip
    int px = -dy, py = dx;  // perpendicular
    Line(im, tx, ty, tx - dx * 2 + px * 2, ty - dy * 2 + py * 2, c);
    Line(im, tx, ty, tx - dx * 2 - px * 2, ty - dy * 2 - py * 2, c);
}

void Door(Image& im, int ox, int oy, bool open) {
    Rgba stone = C(120, 116, 124), stoneD = C(70, 66, 76), wood = C(132, 80, 40), woodD = C(84, 48, 24);
    // stone arch frame
    FillRect(im, ox + 2, oy + 8, 36, 32, stone);
    FillCircle(im, ox + 20, oy + 14, 14, stone);
    FillRect(im, ox + 7, oy + 14, 26, 26, C(20, 14, 26));
    FillCircle(im, ox + 20, oy + 14, 9, C(20, 14, 26));
    for (int j = 0; j < 4; ++j)
        FrameRect(im, ox + 2, oy + 12 + j * 7, 5, 7, stoneD), FrameRect(im, ox + 33, oy + 12 + j * 7, 5, 7, stoneD);
    if (!open) {
        FillRect(im, ox + 8, oy + 14, 24, 26, wood);
        FillCircle(im, ox + 20, oy + 14, 8, wood);
        for (int i = 0; i < 4; ++i) Line(im, ox + 11 + i * 6, oy + 8, ox + 11 + i * 6, oy + 39, woodD);
        FillRect(im, ox + 8, oy + 20, 24, 2, C(60, 60, 70));
        FillRect(im, ox + 8, oy + 32, 24, 2, C(60, 60, 70));
        FillCircle(im, ox + 26, oy + 27, 2, C(230, 190, 60));
        im.Set(ox + 26, oy + 28, C(40, 30, 10));
    } else {
        // light pouring out of the open doorway
        for (int j = 0; j < 26; ++j)
            for (int i = 0; i < 24; ++i) im.Set(ox + 8 + i, oy + 14 + j, Mix(C(255, 240, 170), C(255, 200, 90), j * 4));
        FillCircle(im, ox + 20, oy + 14, 8, C(255, 246, 200));
        FillRect(im, ox + 8, oy + 14, 4, 26, wood);  // the door swung inward
        Line(im, ox + 12, oy + 14, ox + 12, oy + 39, woodD);
    }
    Outline(im, C(16, 12, 20), ox, oy, 40, 40);
}
}  // namespace

void WriteSystemAtlas(Output& out) {
    Image im(160, 144);
    Rgba white = C(248, 248, 240), warn = C(255, 80, 60), gold = C(255, 214, 90), shadow = C(24, 20, 40);
    for (int i = 0; i < 10; ++i) {
        Digit(im, 8 * i, 0, (char)('0' + i), white, shadow);
        Digit(im, 80 + 8 * i, 0, (char)('0' + i), warn, shadow);
        Digit(im, 8 * i, 8, (char)('0' + i), gold, C(110, 60, 10));
        Digit(im, 80 + 8 * i, 8, (char)('0' + i), gold, C(110, 60, 10));
    }
    EraseRect(im, 152, 8, 8, 8);
    DrawSmallText(im, 152, 8, ":", white, shadow);  // play-clock separator
    for (int i = 0; i < LABEL_COUNT; ++i) {
        const Label& l = LABELS[i];
        std::string t = l.text;
        // The long prompt line and the heading are centred; menu words start at the left.
        int x = l.w >= 144           ? l.x + (l.w - TextWidth(t)) / 2 / 8 * 8
                : i == LABEL_HEADING ? l.x + (l.w - TextWidth(t)) / 2
                                     : l.x;
        if (i == LABEL_TRY_ICON)
            DrawTryIcon(im, l.x, l.y, l.w, gold, shadow);
        else
            DrawSmallText(im, x, l.y, t, white, shadow);
    }
    // menu cursor: a small right-pointing gem
    FillPoly(im, {{153, 25}, {153, 31}, {159, 28}}, gold);
    Line(im, 153, 25, 157, 27, C(255, 250, 200));
    // key compass: numeric-keypad layout
    const int dirs[10][2] = {{0, 0}, {-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    for (int g = 0; g < 10; ++g) {
        int x = 8 * g, y = 88;
        if (g == 0) {
            FillCircle(im, x + 3, y + 3, 1, C(120, 120, 130));
        } else if (g == 5) {  // the key is here
            FillCircle(im, x + 3, y + 3, 3, gold);
            FillCircle(im, x + 3, y + 3, 1, C(255, 255, 255));
        } else {
            Arrow(im, x, y, dirs[g][0], dirs[g][1], gold);
        }
    }
    // magic charge: a blue orb with a spark
    FillCircle(im, 83, 91, 3, C(70, 120, 255));
    FillCircle(im, 82, 90, 1, C(200, 230, 255));
    Outline(im, C(20, 20, 60), 80, 88, 8, 8);
    Door(im, 0, 40, false);
    Door(im, 40, 40, true);
    SavePng(out, "grp/system.png", im);
}

void WriteTitlePicture(Output& out) {
    Image im(320, 240);
    VGradient(im, 0, 0, 320, 170, C(12, 10, 40), C(120, 60, 110));
    VGradient(im, 0, 170, 320, 70, C(40, 24, 50), C(14, 10, 22));
    Rng rng(2024);
    for (int i = 0; i < 90; ++i) {
        int x = rng.Range(320), y = rng.Range(120);
        im.Set(x, y, (i % 5) ? C(200, 200, 240) : C(255, 255, 255));
    }
    FillCircle(im, 252, 46, 20, C(250, 236, 200));
    for (int j = -18; j <= 18; ++j)  // the crescent: the sky covers most of the disc
        for (int i = -18; i <= 18; ++i)
            if (i * i + j * j <= 18 * 18 + 18)
                im.Set(260 + i, 40 + j, Mix(C(12, 10, 40), C(120, 60, 110), (40 + j) * 100 / 169));
    // far mountains, then near hills
    for (int x = 0; x < 320; ++x) {
        int h1 = 140 + (int)(18 * std::sin(x * 0.031) + 9 * std::sin(x * 0.083 + 1));
        for (int y = h1; y < 240; ++y) im.Set(x, y, C(54, 36, 78));
        int h2 = 176 + (int)(10 * std::sin(x * 0.022 + 2) + 5 * std::sin(x * 0.07));
        for (int y = h2; y < 240; ++y) im.Set(x, y, y == h2 ? C(70, 60, 90) : C(26, 20, 40));
    }
    // the tower on its crag, on the left
    Rgba st = C(36, 28, 56), lit = C(255, 200, 90);
    const int k = -54;  // the tower's horizontal place
    FillPoly(im, {{40 + k, 240}, {70 + k, 150}, {120 + k, 150}, {150 + k, 240}}, C(30, 22, 46));
    FillRect(im, 78 + k, 70, 34, 84, st);
    FillRect(im, 72 + k, 60, 46, 12, st);
    for (int i = 0; i < 5; ++i) FillRect(im, 72 + k + i * 10, 54, 6, 6, st);
    FillPoly(im, {{76 + k, 60}, {95 + k, 24}, {114 + k, 60}}, C(48, 30, 70));
    FillRect(im, 94 + k, 16, 2, 10, st);
    FillPoly(im, {{96 + k, 16}, {106 + k, 19}, {96 + k, 22}}, C(200, 40, 50));
    for (int i = 0; i < 3; ++i)
        FillRect(im, 90 + k, 84 + i * 22, 8, 10, lit), FillRect(im, 93 + k, 84 + i * 22, 2, 10, st);
    // the title: big letters built from the pixel font, scaled, with a double outline
    const std::string title = "VELLMARCH";
    int scale = 3, tx = 84, ty = 72;
    Image text(320, 240);
    for (size_t c = 0; c < title.size(); ++c) {
        const uint8_t* rows = GlyphRows(title[c]);
        for (int r = 0; r < 8; ++r)
            for (int b = 0; b < 8; ++b)
                if (rows[r] & (0x80 >> b))
                    for (int j = 0; j < scale; ++j)
                        for (int i = 0; i < scale; ++i) {
                            int y = ty + r * scale + j;
                            text.Set(tx + ((int)c * 8 + b) * scale + i, y,
                                     Mix(C(255, 240, 150), C(230, 110, 40), (y - ty) * 100 / 21));
                        }
    }
    Outline(text, C(60, 20, 24));
    Outline(text, C(250, 240, 220));
    Blit(im, text, 0, 0);
    DrawText(im, 120, 104, "THE TOWER OF SHADE", C(230, 220, 255), C(20, 10, 30));
    SavePng(out, "grp/title01.png", im);
}

int FontGlyphCode(char ch) {
    if (ch == '?') return 95;  // glyph 31 is kept free as the "no label" marker
    unsigned char u = (unsigned char)ch;
    if (u >= 'a' && u <= 'z') u = (unsigned char)(u - 32);
    if (u > 32 && u < 127) return u - 32;
    return 0;
}

void WriteFontAndLight(Output& out) {
    Image font(128, 80);
    for (int c = 33; c < 127; ++c) {
        int g = FontGlyphCode((char)c);
        if (g == 0 || (c >= 'a' && c <= 'z')) continue;
        int x = (g % 16) * 8, y = (g / 16) * 8;
        DrawText(font, x, y, std::string(1, (char)c), C(240, 240, 250), C(40, 40, 80));
    }
    DrawText(font, (95 % 16) * 8, (95 / 16) * 8, "?", C(240, 240, 250), C(40, 40, 80));
    // glyph 31: a small cross, the marker of a name row without a label
    EraseRect(font, (31 % 16) * 8, (31 / 16) * 8, 8, 8);
    Line(font, 248 % 128 + 1, 8 + 1, 248 % 128 + 5, 8 + 5, C(200, 60, 60));
    Line(font, 248 % 128 + 5, 8 + 1, 248 % 128 + 1, 8 + 5, C(200, 60, 60));
    // 96..: ornaments for the rolls (heart, star, sword, dots)
    auto at = [](int g, int& x, int& y) { x = (g % 16) * 8, y = (g / 16) * 8; };
    int x, y;
    at(96, x, y);
    FillCircle(font, x + 2, y + 2, 2, C(230, 60, 80));
    FillCircle(font, x + 5, y + 2, 2, C(230, 60, 80));
    FillPoly(font, {{x, y + 3}, {x + 8, y + 3}, {x + 4, y + 7}}, C(230, 60, 80));
    at(97, x, y);
    FillPoly(font,
             {{x + 3, y},
              {x + 4, y + 3},
              {x + 7, y + 3},
              {x + 4, y + 5},
              {x + 5, y + 8},
              {x + 3, y + 6},
              {x + 1, y + 8},
              {x + 2, y + 5},
              {x, y + 3},
              {x + 3, y + 3}},
             C(255, 220, 90));
    at(98, x, y);
    Line(font, x + 1, y + 6, x + 6, y + 1, C(220, 230, 250));
    Line(font, x + 1, y + 4, x + 3, y + 6, C(200, 150, 60));
    at(99, x, y);
    FillRect(font, x + 3, y + 3, 2, 2, C(180, 180, 200));
    SavePng(out, "grp/font.png", font);

    // Light mask: clear in the middle, darkening to a near-black rim.
    Image light(136, 136);
    for (int j = 0; j < 136; ++j)
        for (int i = 0; i < 136; ++i) {
            double dx = i - 67.5, dy = j - 67.5;
            double d = std::sqrt(dx * dx + dy * dy);
            int a = d < 40 ? 0 : d > 66 ? 255 : (int)((d - 40) / 26 * 255);
            static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
            a = (a / 64) * 64 + (((a % 64) / 4) > bayer[j & 3][i & 3] ? 64 : 0);
            if (a > 255 || d > 64) a = 255;  // a solid rim where it meets the dark tiles
            if (a > 0) light.Set(i, j, C(6, 6, 10, a));
        }
    SavePng(out, "grp/light.png", light);
}
