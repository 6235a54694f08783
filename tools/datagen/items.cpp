// Item icons: 60 pictures of 16 x 16 (item.png) and their 8 x 8 minis.
#include "datagen.h"

namespace {
// Shrink skips pixels of exactly this colour when averaging, so a drawn pixel that happens to
// match it is dropped from the mini as well.
const Rgba OUTLINE = C(20, 14, 24);

// Metal and cloth colours of the five equipment tiers (plain, green, red,
// blue, cursed black).
struct Tier {
    Rgba metal, cloth, gem;
};
// Indexed by (kind - 30) / 6 in Icon, so kinds 30..35 use row 0, 36..41 row 1, up to 54..59 on row
// 4; each row gives metal, cloth and gem in that order.
const Tier TIERS[5] = {
    {C(150, 150, 160), C(140, 100, 60), C(200, 200, 200)}, {C(110, 200, 120), C(60, 130, 70), C(200, 255, 160)},
    {C(230, 90, 80), C(150, 40, 40), C(255, 210, 90)},     {C(100, 150, 240), C(50, 70, 160), C(200, 240, 255)},
    {C(70, 60, 90), C(40, 30, 50), C(200, 60, 220)},
};

// The liquid circle sits one pixel lower and one smaller than the glass circle, so a rim of glass
// shows on top; it must be drawn after the glass. A lighter stripe on row 8 and two white pixels
// then go over the liquid; big only raises both radii by one (6/5 instead of 5/4).
void Potion(Image& im, Rgba liquid, bool big) {
    FillRect(im, 6, 2, 4, 3, C(200, 210, 220));
    FillRect(im, 6, 1, 4, 1, C(140, 90, 50));
    int r = big ? 6 : 5;
    FillCircle(im, 8, 10, r, C(210, 230, 240));
    FillCircle(im, 8, 11, r - 1, liquid);
    FillRect(im, 4, 8, 8, 1, Shade(liquid, 130));
    im.Set(6, 8, C(255, 255, 255));
    im.Set(5, 10, C(255, 255, 255));
}

// The bow is a solid circle whose centre is then erased back to transparent, so the later Outline
// also rings the hole; two 2 x 2 teeth sit off the diagonal shaft.
void KeyShape(Image& im, Rgba c) {
    FillCircle(im, 5, 5, 3, c);
    EraseEllipse(im, 5, 5, 1, 1);
    ThickLine(im, 7, 7, 13, 13, 2, c);
    FillRect(im, 10, 12, 2, 2, c);
    FillRect(im, 12, 10, 2, 2, c);
    im.Set(4, 3, Shade(c, 150));
}

// Both chain lines meet at (8, 7), just above the pendant's top edge at row 6.
void Amulet(Image& im, Rgba gem) {
    Line(im, 3, 2, 8, 7, C(200, 170, 80));
    Line(im, 13, 2, 8, 7, C(200, 170, 80));
    FillCircle(im, 8, 10, 4, C(220, 180, 70));
    FillCircle(im, 8, 10, 2, gem);
    im.Set(7, 9, Shade(gem, 170));
}

// Same erase trick as the key: the inner ellipse is cut out of the band, leaving a ring two pixels
// wide at the sides; the gem on top draws over the band.
void Ring(Image& im, Rgba gem) {
    FillEllipse(im, 8, 10, 5, 4, C(230, 190, 70));
    EraseEllipse(im, 8, 10, 3, 2);
    FillCircle(im, 8, 5, 2, gem);
    im.Set(7, 4, Shade(gem, 170));
}

void Scroll(Image& im, Rgba seal) {
    FillRect(im, 3, 3, 10, 10, C(236, 220, 170));
    FillRect(im, 2, 2, 12, 2, C(200, 176, 120));
    FillRect(im, 2, 12, 12, 2, C(200, 176, 120));
    // Three text lines at rows 6, 8 and 10, between the rolled ends at rows 2..3 and 12..13.
    for (int i = 0; i < 3; ++i) Line(im, 5, 6 + i * 2, 11, 6 + i * 2, C(150, 130, 100));
    FillCircle(im, 11, 11, 2, seal);
}

void Eye(Image& im, Rgba iris) {
    FillEllipse(im, 8, 8, 6, 3, C(240, 240, 240));
    FillCircle(im, 8, 8, 2, iris);
    im.Set(8, 8, C(10, 10, 10));
}

// Marker squares 3 pixels apart along rows 13..14; n = 3 puts them at x = 2, 5 and 8.
void Dots(Image& im, int n) {
    for (int i = 0; i < n; ++i) FillRect(im, 2 + i * 3, 13, 2, 2, C(255, 230, 90));
}

void Sword(Image& im, const Tier& t) {
    ThickLine(im, 4, 12, 13, 3, 2, t.metal);
    // The highlight is drawn after the thick blade and offset one pixel, so it stays visible on
    // its top edge.
    Line(im, 5, 12, 13, 4, Shade(t.metal, 150));
    Line(im, 2, 10, 6, 14, C(200, 160, 60));
    Line(im, 2, 14, 4, 12, t.cloth);
    im.Set(1, 15, t.gem);
}

void Shield(Image& im, const Tier& t) {
    FillPoly(im, {{2, 2}, {14, 2}, {14, 8}, {8, 15}, {2, 8}}, t.metal);
    FillPoly(im, {{4, 4}, {12, 4}, {12, 8}, {8, 13}, {4, 8}}, t.cloth);
    // Drawn after the cloth so the vertical metal bar crosses the inner field.
    FillRect(im, 7, 4, 2, 9, t.metal);
    FillCircle(im, 8, 7, 1, t.gem);
}

void Helmet(Image& im, const Tier& t) {
    FillEllipse(im, 8, 8, 6, 6, t.metal);
    // The erase and narrower refill turn the round bottom of the dome into straight cheek guards,
    // rows 8..12, before the dark visor slot and nose bar are cut in.
    EraseRect(im, 2, 9, 12, 6);
    FillRect(im, 2, 8, 12, 5, t.metal);
    FillRect(im, 4, 9, 8, 2, C(30, 24, 30));
    FillRect(im, 7, 9, 2, 4, t.metal);
    FillRect(im, 7, 1, 2, 3, t.cloth);
    im.Set(5, 4, Shade(t.metal, 160));
}

void Armour(Image& im, const Tier& t) {
    FillPoly(im, {{3, 2}, {6, 3}, {10, 3}, {13, 2}, {14, 7}, {12, 7}, {12, 14}, {4, 14}, {4, 7}, {2, 7}}, t.metal);
    // A seam at 70% brightness down the centre of the plate.
    Line(im, 8, 4, 8, 13, Shade(t.metal, 70));
    FillRect(im, 4, 10, 8, 1, t.cloth);
    FillCircle(im, 8, 7, 1, t.gem);
}

void Gauntlet(Image& im, const Tier& t) {
    FillRect(im, 4, 8, 7, 7, t.cloth);
    FillRect(im, 4, 3, 8, 6, t.metal);
    // Four one-pixel fingers at x = 4, 6, 8, 10, rising above the metal back.
    for (int i = 0; i < 4; ++i) FillRect(im, 4 + i * 2, 1, 1, 3, t.metal);
    FillRect(im, 11, 5, 2, 3, t.metal);
    FillRect(im, 4, 8, 7, 1, t.gem);
}

void Boots(Image& im, const Tier& t) {
    FillRect(im, 5, 2, 5, 9, t.cloth);
    FillRect(im, 5, 10, 9, 4, t.metal);
    // A darker bottom row reads as the sole.
    FillRect(im, 5, 13, 9, 1, Shade(t.metal, 60));
    FillRect(im, 5, 3, 5, 1, t.gem);
}

// Kinds 0..29 each have their own case; every other kind falls to the equipment branch. Every icon
// is drawn on a fresh transparent 16 x 16 canvas and then shaded and outlined.
Image Icon(int kind) {
    Image im(16, 16);
    switch (kind) {
        case 0:  // disguise: a mystery sack
            FillCircle(im, 8, 10, 5, C(150, 120, 90));
            FillRect(im, 6, 3, 4, 3, C(150, 120, 90));
            // The 8 x 8 glyph placed at (5, 6) lands on the sack's body.
            DrawText(im, 5, 6, "?", C(250, 240, 200));
            break;
        case 1:  // life up: heart with a plus
            FillCircle(im, 5, 6, 3, C(230, 50, 70));
            FillCircle(im, 11, 6, 3, C(230, 50, 70));
            FillPoly(im, {{2, 7}, {14, 7}, {8, 14}}, C(230, 50, 70));
            FillRect(im, 7, 5, 2, 6, C(255, 255, 255));
            FillRect(im, 5, 7, 6, 2, C(255, 255, 255));
            break;
        case 2:
            Potion(im, C(230, 50, 60), false);
            break;
        case 3:
            Potion(im, C(120, 200, 60), false);
            FillRect(im, 7, 10, 2, 2, C(40, 60, 20));
            break;
        case 4:  // mimic: a chest with teeth
            FillRect(im, 2, 9, 12, 6, C(150, 90, 40));
            FillRect(im, 2, 2, 12, 4, C(180, 110, 50));
            // Drawn before the teeth, which then overlap it from above and below.
            FillRect(im, 3, 6, 10, 3, C(60, 10, 20));  // the open mouth
            for (int i = 0; i < 4; ++i)
                FillPoly(im, {{3 + i * 3, 6}, {6 + i * 3, 6}, {4 + i * 3, 8}}, C(250, 250, 240));
            for (int i = 0; i < 4; ++i)
                FillPoly(im, {{3 + i * 3, 9}, {6 + i * 3, 9}, {5 + i * 3, 7}}, C(250, 250, 240));
            FillRect(im, 4, 3, 2, 2, C(255, 40, 40));
            FillRect(im, 10, 3, 2, 2, C(255, 40, 40));
            break;
        case 5:
            Potion(im, C(255, 200, 60), true);
            break;
        case 6:
            KeyShape(im, C(250, 210, 60));
            break;
        case 7:  // compass
            FillCircle(im, 8, 8, 6, C(200, 170, 90));
            FillCircle(im, 8, 8, 5, C(240, 236, 220));
            FillPoly(im, {{8, 3}, {10, 8}, {6, 8}}, C(220, 40, 40));
            // Both halves share the base at row 8; red points up, dark points down.
            FillPoly(im, {{8, 13}, {10, 8}, {6, 8}}, C(60, 60, 80));
            break;
        case 8:
            Eye(im, C(120, 220, 200));
            Dots(im, 3);
            break;
        case 9:
            Eye(im, C(120, 220, 200));
            break;
        case 10:  // true equipment: a radiant star
            FillPoly(im, {{8, 1}, {10, 6}, {15, 6}, {11, 9}, {13, 15}, {8, 11}, {3, 15}, {5, 9}, {1, 6}, {6, 6}},
                     C(255, 230, 90));
            FillCircle(im, 8, 8, 1, C(255, 255, 255));
            break;
        case 11:  // mimic breaker: a war hammer
            ThickLine(im, 4, 14, 10, 6, 2, C(140, 90, 50));
            FillPoly(im, {{7, 2}, {14, 9}, {12, 11}, {5, 4}}, C(170, 170, 180));
            break;
        case 12:
        case 13:  // candle (3 areas) / lantern
            // Shares its case label with 13 and picks the picture by kind.
            if (kind == 12) {
                FillRect(im, 6, 6, 4, 8, C(240, 236, 210));
                FillCircle(im, 8, 3, 2, C(255, 180, 40));
                im.Set(8, 3, C(255, 255, 200));
                Dots(im, 3);
            } else {
                FillRect(im, 4, 4, 8, 10, C(120, 100, 60));
                FillRect(im, 5, 5, 6, 8, C(255, 220, 110));
                FillRect(im, 6, 1, 4, 3, C(120, 100, 60));
                FillCircle(im, 8, 9, 1, C(255, 255, 230));
            }
            break;
        case 14:  // door sight
            FillRect(im, 4, 2, 8, 12, C(140, 90, 50));
            FillCircle(im, 8, 3, 4, C(140, 90, 50));
            Eye(im, C(240, 200, 60));
            Dots(im, 3);
            break;
        case 15:
            KeyShape(im, C(250, 210, 60));
            FillCircle(im, 12, 4, 2, C(120, 220, 255));
            Dots(im, 3);
            break;
        case 16:
            KeyShape(im, C(200, 220, 240));
            FillCircle(im, 5, 5, 1, C(200, 60, 220));
            break;
        case 17:  // see-invisible: spectacles
            FillCircle(im, 4, 8, 3, C(160, 200, 255));
            FillCircle(im, 12, 8, 3, C(160, 200, 255));
            Line(im, 7, 7, 9, 7, C(80, 80, 90));
            break;
        case 18:
            Amulet(im, C(80, 140, 255));
            break;
        case 19:
            Amulet(im, C(255, 90, 40));
            break;
        case 20:
            Amulet(im, C(250, 240, 120));
            break;
        case 21:
            Ring(im, C(80, 220, 90));
            break;
        case 22:
            Ring(im, C(190, 80, 230));
            break;
        case 23:
            Ring(im, C(255, 255, 255));
            break;
        case 24:
            Scroll(im, C(60, 200, 80));
            break;
        case 25:
            Scroll(im, C(220, 70, 40));
            break;
        case 26:
            Scroll(im, C(70, 110, 255));
            break;
        case 27:  // crown
            FillPoly(im, {{2, 13}, {2, 5}, {5, 9}, {8, 3}, {11, 9}, {14, 5}, {14, 13}}, C(250, 200, 50));
            FillCircle(im, 8, 10, 1, C(230, 40, 60));
            break;
        case 28:  // gem
            FillPoly(im, {{4, 4}, {12, 4}, {15, 7}, {8, 15}, {1, 7}}, C(90, 220, 230));
            Line(im, 4, 4, 8, 15, C(200, 250, 255));
            break;
        case 29:
            FillCircle(im, 8, 8, 5, C(70, 120, 255));
            FillCircle(im, 6, 6, 2, C(200, 230, 255));
            break;
        default: {
            // Example: kind 47 gives 17, so tier 2 (the red row) and part 5, which reaches Boots
            // through the default.
            int tier = (kind - 30) / 6, part = (kind - 30) % 6;
            const Tier& t = TIERS[tier];
            switch (part) {
                case 0:
                    Sword(im, t);
                    break;
                case 1:
                    Shield(im, t);
                    break;
                case 2:
                    Helmet(im, t);
                    break;
                case 3:
                    Armour(im, t);
                    break;
                case 4:
                    Gauntlet(im, t);
                    break;
                default:
                    Boots(im, t);
                    break;
            }
        }
    }
    // EdgeShade runs before Outline, so the outline pixels added next are not lit or darkened by
    // it.
    EdgeShade(im, 0, 0, 16, 16);
    Outline(im, OUTLINE);
    return im;
}

// Each mini pixel averages the 2 x 2 block under it, leaving out transparent and outline-coloured
// pixels, and is set only when at least two count. Example: (200, 100, 0) and (100, 50, 0) give
// (150, 75, 0) at full alpha; a block with a single coloured pixel stays transparent, so one-pixel
// details vanish. The mini is then outlined again.
Image Shrink(const Image& src) {
    Image m(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    Rgba p = src.Get(x * 2 + i, y * 2 + j);
                    if (p.a == 0 || (p.r == OUTLINE.r && p.g == OUTLINE.g && p.b == OUTLINE.b)) continue;
                    r += p.r, g += p.g, b += p.b, ++n;
                }
            if (n >= 2) m.Set(x, y, C(r / n, g / n, b / n));
        }
    Outline(m, OUTLINE);
    return m;
}
}  // namespace

void WriteItemIcons(Output& out) {
    // The sheet holds 6 x 10 cells of 16 pixels; the mini strip holds 16 x 4 cells of 8 pixels, 64
    // slots for the 60 icons.
    Image sheet(96, 160), mini(128, 32);
    for (int k = 0; k < 60; ++k) {
        Image icon = Icon(k);
        // Example: k = 47 lands at (80, 112) on the sheet and at (120, 16) on the mini strip; each
        // mini is shrunk from the same icon just drawn.
        Blit(sheet, icon, (k % 6) * 16, (k / 6) * 16);
        Blit(mini, Shrink(icon), (k % 16) * 8, (k / 16) * 8);
    }
    SavePng(out, "grp/item.png", sheet);
    SavePng(out, "grp/mini_item.png", mini);
}
