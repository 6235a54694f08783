// Drawing of the posed hero figure with per-part tags.
#include <cmath>

#include "hero.h"

namespace {
// Three colours per equipment tier: metal for plates, gauntlets and the tiered blade, trim for
// guards, belt bands and helmet brows, and cloth for shield faces, boots and the helmet crest.
struct TierLook {
    Rgba metal, trim, cloth;
};
// Row 0 is used for tiers -1 and 0; tiers 1..4 read their own rows, so DrawHero's tier must stay
// at most 4.
const TierLook TIER_LOOK[5] = {
    {C(170, 170, 180), C(150, 110, 60), C(130, 90, 50)},   // plain
    {C(110, 200, 120), C(230, 210, 110), C(50, 120, 60)},  // green
    {C(225, 80, 70), C(250, 210, 90), C(140, 40, 40)},     // red
    {C(100, 150, 245), C(230, 240, 255), C(50, 70, 160)},  // blue
    {C(80, 64, 100), C(200, 60, 220), C(40, 30, 50)},      // cursed black
};
// Colours of the unarmoured figure. The back arm and back leg use Shade of these to sit darker
// behind the front limbs.
const Rgba SKIN = C(240, 196, 150), HAIR = C(132, 74, 40), TUNIC = C(58, 92, 150), TROUSERS = C(74, 62, 66),
           SHOES = C(96, 62, 40), BELT = C(140, 100, 50), INK = C(22, 16, 26);

// Strokes go onto a canvas-sized scratch image, offset by the pose box origin. Stamp then moves
// them onto the canvas with one part tag. Each Stamp overwrites what lies beneath, so the order of
// the draw calls decides which part owns an overlapping pixel.
struct Pen {
    HeroCanvas& cv;
    int ox, oy;
    Image scratch;
    Pen(HeroCanvas& c, int x, int y) : cv(c), ox(x), oy(y), scratch(c.col.w, c.col.h) {}
    // Moves what was drawn on the scratch onto the canvas, tagged as part id.
    void Stamp(int id) {
        // Any pixel with nonzero alpha replaces both colour and tag outright, with no blending,
        // even for the faint trail and glow. Scratch is cleared as it is copied, so the next part
        // starts empty.
        for (size_t i = 0; i < scratch.px.size(); ++i)
            if (scratch.px[i].a) {
                cv.col.px[i] = scratch.px[i];
                cv.part[i] = (uint8_t)id;
                scratch.px[i] = Rgba{};
            }
    }
    // Pose coordinates are rounded to the nearest pixel and shifted by the box origin. For
    // example, x 7.6 with ox 32 gives 40.
    int X(float x) const { return ox + (int)std::lround(x); }
    int Y(float y) const { return oy + (int)std::lround(y); }
};

// Draws two thick segments that meet at the midpoint, pushed by bend along (bendX, bendY). The
// default pushes left, which is forward for a figure facing left. For example, hip (14,20) to foot
// (9,30) with bend 1 puts the knee at (10.5, 25).
void Limb(Pen& pen, float x0, float y0, float x1, float y1, float bend, int t, Rgba c, float bendX = -1,
          float bendY = 0) {
    float mx = (x0 + x1) / 2 + bend * bendX, my = (y0 + y1) / 2 + bend * bendY;
    ThickLine(pen.scratch, pen.X(x0), pen.Y(y0), pen.X(mx), pen.Y(my), t, c);
    ThickLine(pen.scratch, pen.X(mx), pen.Y(my), pen.X(x1), pen.Y(y1), t, c);
}

// Converts degrees to a unit direction with y negated, because image y grows downward, so 90
// points up. The blade runs len pixels out from the front hand. A lighter centre line (Shade 145)
// runs from 2 px out to 1 px short of the tip.
void Blade(Pen& pen, const HeroPose& p, float len, int width, Rgba metal, Rgba hilt) {
    float a = p.swordAngle * 3.14159265f / 180.f;
    float dx = std::cos(a), dy = -std::sin(a);
    float hx = p.frontHandX, hy = p.frontHandY;
    ThickLine(pen.scratch, pen.X(hx), pen.Y(hy), pen.X(hx + dx * len), pen.Y(hy + dy * len), width, metal);
    Line(pen.scratch, pen.X(hx + dx * 2), pen.Y(hy + dy * 2), pen.X(hx + dx * (len - 1)), pen.Y(hy + dy * (len - 1)),
         Shade(metal, 145));
    // cross guard and pommel
    float gx = hx + dx * 2, gy = hy + dy * 2;
    // The guard runs perpendicular to the blade, 3 px to each side of the point 2 px up the blade.
    // The pommel is a single pixel 2 px behind the hand.
    Line(pen.scratch, pen.X(gx - dy * 3), pen.Y(gy + dx * 3), pen.X(gx + dy * 3), pen.Y(gy - dx * 3), hilt);
    pen.scratch.Set(pen.X(hx - dx * 2), pen.Y(hy - dy * 2), hilt);
}

// Draws a five-point shield with a pointed bottom: the rim first, then a face inset by one pixel,
// then a single rim pixel as a boss at the centre. With size 4 the rim outline spans x-4..x+4 and
// y-4..y+6.
void ShieldShape(Pen& pen, float cx, float cy, int size, Rgba face, Rgba rim) {
    int x = pen.X(cx), y = pen.Y(cy);
    FillPoly(pen.scratch,
             {{x - size, y - size},
              {x + size, y - size},
              {x + size, y + size / 2},
              {x, y + size + 2},
              {x - size, y + size / 2}},
             rim);
    FillPoly(pen.scratch,
             {{x - size + 1, y - size + 1},
              {x + size - 1, y - size + 1},
              {x + size - 1, y + size / 2},
              {x, y + size},
              {x - size + 1, y + size / 2}},
             face);
    pen.scratch.Set(x, y, rim);
}
}  // namespace

// Draws back to front in this order: trail, back arm, carried shield, back leg, torso, front leg,
// head, front arm, raised shield, glow, blade. Each body piece is stamped PART_BODY. When tier is
// 1 or more, its equipment piece is drawn on top at once with its own tag. Tiers 0 and -1 both
// give the plain figure.
void DrawHero(HeroCanvas& cv, const HeroPose& p, int boxX, int boxY, int tier) {
    Pen pen(cv, boxX, boxY);
    bool eq = tier >= 1;
    const TierLook& T = TIER_LOOK[eq ? tier : 0];
    // swing trail behind everything
    if (p.smear && p.swordLen > 0) {
        float a0 = p.smearFrom, a1 = p.swordAngle;
        // The step sign makes the loop walk toward a1. When a0 equals a1, the step is -4 and the
        // loop runs once at a0.
        float step = a1 > a0 ? 4.f : -4.f;
        for (float a = a0; (step > 0 ? a <= a1 : a >= a1); a += step) {
            float r = a * 3.14159265f / 180.f;
            for (float l = p.swordLen * 0.45f; l <= p.swordLen + 3; l += 1) {
                float x = p.frontHandX + std::cos(r) * l, y = p.frontHandY - std::sin(r) * l;
                // The max with 1 keeps the divisor nonzero when the sweep has no span.
                float t = std::fabs(a - a0) / std::max(1.f, std::fabs(a1 - a0));
                pen.scratch.Blend(pen.X(x), pen.Y(y), C(255, 255, 255, (int)(30 + 70 * t)));
            }
        }
        // Tagged as body, so the trail appears only on the plain sheet and never in an overlay
        // row.
        pen.Stamp(PART_BODY);
    }
    // back arm and the shield it carries
    Limb(pen, p.shoulderX + 2, p.shoulderY, p.backHandX, p.backHandY, 1, 3, Shade(TUNIC, 75), 0, 1);
    pen.Stamp(PART_BODY);
    if (eq) {
        // The gauntlet covers only the lower half of the arm, as a straight piece from the unbent
        // midpoint to the hand.
        Limb(pen, (p.shoulderX + 2 + p.backHandX) / 2, (p.shoulderY + p.backHandY) / 2, p.backHandX, p.backHandY, 0, 3,
             Shade(T.metal, 80));
        pen.Stamp(PART_GAUNTLETS);
    }
    // The carried shield is 1 px larger when tiered and tagged PART_SHIELD. The plain shield
    // counts as body.
    if (p.shield == 1) {
        ShieldShape(pen, p.backHandX + 1, p.backHandY - 1, eq ? 4 : 3, eq ? T.cloth : C(150, 100, 50),
                    eq ? T.metal : C(90, 60, 30));
        pen.Stamp(eq ? PART_SHIELD : PART_BODY);
    }
    // back leg
    Limb(pen, p.hipX + 2, p.hipY, p.backFootX, p.backFootY - 1, p.kneeBend, 4, Shade(TROUSERS, 80));
    FillRect(pen.scratch, pen.X(p.backFootX - 3), pen.Y(p.backFootY - 2), 5, 2, Shade(SHOES, 80));
    pen.Stamp(PART_BODY);
    if (eq) {
        // The boot is the lower half of the leg plus a shoe 1 px wider than the plain shoe, so it
        // covers the shoe fully.
        Limb(pen, (p.hipX + 2 + p.backFootX) / 2, (p.hipY + p.backFootY) / 2, p.backFootX, p.backFootY - 1, 0, 4,
             Shade(T.metal, 80));
        FillRect(pen.scratch, pen.X(p.backFootX - 3), pen.Y(p.backFootY - 2), 6, 2, Shade(T.cloth, 80));
        pen.Stamp(PART_BOOTS);
    }
    // torso
    int sx = pen.X(p.shoulderX), sy = pen.Y(p.shoulderY), hx = pen.X(p.hipX), hy = pen.Y(p.hipY);
    FillPoly(pen.scratch, {{sx - 4, sy - 1}, {sx + 4, sy - 1}, {hx + 4, hy + 1}, {hx - 4, hy + 1}}, TUNIC);
    Line(pen.scratch, hx - 4, hy - 1, hx + 4, hy - 1, BELT);
    pen.Stamp(PART_BODY);
    if (eq) {
        // The breastplate is 1 px wider than the tunic at the shoulders and ends at the belt row,
        // which the trim band then covers. The circle is a pauldron on the front shoulder.
        FillPoly(pen.scratch, {{sx - 5, sy - 2}, {sx + 5, sy - 2}, {hx + 4, hy - 1}, {hx - 4, hy - 1}}, T.metal);
        Line(pen.scratch, sx - 2, sy + 1, hx - 2, hy - 2, Shade(T.metal, 140));
        FillCircle(pen.scratch, sx - 4, sy, 2, Shade(T.metal, 115));
        FillRect(pen.scratch, hx - 4, hy - 1, 9, 2, T.trim);
        pen.Stamp(PART_ARMOUR);
    }
    // front leg
    Limb(pen, p.hipX - 2, p.hipY, p.frontFootX, p.frontFootY - 1, p.kneeBend, 4, TROUSERS);
    FillRect(pen.scratch, pen.X(p.frontFootX - 3), pen.Y(p.frontFootY - 2), 5, 2, SHOES);
    pen.Stamp(PART_BODY);
    if (eq) {
        Limb(pen, (p.hipX - 2 + p.frontFootX) / 2, (p.hipY + p.frontFootY) / 2, p.frontFootX, p.frontFootY - 1, 0, 4,
             T.metal);
        FillRect(pen.scratch, pen.X(p.frontFootX - 3), pen.Y(p.frontFootY - 2), 6, 2, T.cloth);
        pen.Stamp(PART_BOOTS);
    }
    // head: face, hair tied back
    int cx = pen.X(p.headX), cy = pen.Y(p.headY);
    FillCircle(pen.scratch, cx, cy, 4, SKIN);
    FillEllipse(pen.scratch, cx + 1, cy - 2, 4, 2, HAIR);
    FillRect(pen.scratch, cx + 2, cy - 2, 3, 4, HAIR);
    FillRect(pen.scratch, cx + 4, cy, 2, 3, HAIR);  // ponytail
    pen.scratch.Set(cx - 2, cy, INK);               // eye
    pen.Stamp(PART_BODY);
    if (eq) {
        // The helmet covers the hair area and the back of the head. The trim row is a brow band
        // across the face side.
        FillEllipse(pen.scratch, cx + 1, cy - 2, 5, 3, T.metal);
        FillRect(pen.scratch, cx + 1, cy - 2, 4, 6, T.metal);
        FillRect(pen.scratch, cx - 4, cy - 2, 6, 1, T.trim);
        FillRect(pen.scratch, cx + 2, cy - 7, 2, 3, T.cloth);  // crest
        pen.Stamp(PART_HELMET);
    }
    // front arm, then the blade in that hand
    Limb(pen, p.shoulderX - 2, p.shoulderY, p.frontHandX, p.frontHandY, 1, 3, Shade(TUNIC, 110), 0, 1);
    FillCircle(pen.scratch, pen.X(p.frontHandX), pen.Y(p.frontHandY), 1, SKIN);
    pen.Stamp(PART_BODY);
    if (eq) {
        Limb(pen, (p.shoulderX - 2 + p.frontHandX) / 2, (p.shoulderY + p.frontHandY) / 2, p.frontHandX, p.frontHandY, 0,
             3, T.metal);
        FillCircle(pen.scratch, pen.X(p.frontHandX), pen.Y(p.frontHandY), 1, Shade(T.metal, 80));
        pen.Stamp(PART_GAUNTLETS);
    }
    // The raised shield sits at a fixed spot, 7 px ahead of and 4 px below the shoulder, whatever
    // the hand's position. It is drawn after the front arm, so it covers it.
    if (p.shield == 2) {
        float fx = p.shoulderX - 7, fy = p.shoulderY + 4;
        ShieldShape(pen, fx, fy, eq ? 5 : 4, eq ? T.cloth : C(150, 100, 50), eq ? T.metal : C(90, 60, 30));
        pen.Stamp(eq ? PART_SHIELD : PART_BODY);
    }
    if (p.swordLen > 0) {
        // Translucent radius-2 circles are placed every 2 px along the blade direction. They are
        // stamped before the blade, so the blade replaces them where they overlap.
        if (p.glow) {
            float a = p.swordAngle * 3.14159265f / 180.f;
            for (int l = 0; l <= (int)p.swordLen + 2; l += 2)
                FillCircle(pen.scratch, pen.X(p.frontHandX + std::cos(a) * l), pen.Y(p.frontHandY - std::sin(a) * l), 2,
                           C(180, 255, 200, 150));
            pen.Stamp(PART_BODY);
        }
        // The tiered blade is 4 px longer than swordLen and 3 px wide; the plain blade uses
        // swordLen and is 2 px wide.
        if (eq)
            Blade(pen, p, p.swordLen + 4, 3, T.metal, T.trim);
        else
            Blade(pen, p, p.swordLen, 2, C(200, 200, 210), C(150, 110, 60));
        pen.Stamp(eq ? PART_WEAPON : PART_BODY);
    }
}

// Gathers the chosen pixels into a canvas-sized image, outlines it and blends it onto dst at (dx,
// dy). PART_BODY takes every opaque pixel whatever its tag, which is why only the plain canvas is
// extracted that way.
void ExtractPart(const HeroCanvas& cv, HeroPart which, Image& dst, int dx, int dy) {
    int w = cv.col.w, h = cv.col.h;
    Image part(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = (size_t)y * w + x;
            if (cv.col.px[i].a == 0) continue;
            bool mine = which == PART_BODY ? true : cv.part[i] == which;
            if (!mine) continue;
            Rgba c = cv.col.px[i];
            // A crisp line where another part lies over this one.
            const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (auto& o : d) {
                int nx = x + o[0], ny = y + o[1];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                size_t j = (size_t)ny * w + nx;
                // In overlays only, the pixel is darkened to 70% for each 4-neighbour tagged with
                // a larger HeroPart value. Two such neighbours give 49%; for example, an armour
                // pixel touching helmet pixels.
                if (cv.col.px[j].a && cv.part[j] != cv.part[i] && cv.part[j] > cv.part[i] && which != PART_BODY)
                    c = Shade(c, 70);
            }
            part.Set(x, y, c);
        }
    // Outline only marks transparent pixels beside alpha above 100. The trail dots (alpha 30..100)
    // therefore get no ink edge, while the glow (alpha 150) does.
    Outline(part, INK);
    Blit(dst, part, dx, dy);
}
