// The unseen king (kind 59), the last boss: a crowned ghost-king in a long
// robe and cape, a pale mask with glowing eyes, who casts fire, calls
// lightning, fires a beam from his hand, slams the ground with both fists
// and fights with a long sword. Sheet 0 (112 x 112) holds his think, walk,
// spell and slam frames, sheet 1 (128 x 112) the six swings of his sword
// combo. Like every monster picture he faces left; his body box is the
// 48 x 72 pixels above the cell's bottom, centred in sheet 0 and 48 pixels
// from the left of sheet 1, where the sword reaches out in front of him.
#include "datagen.h"
#include "monster_sheets.h"

namespace {

const Tint ROBE = TintOf(C(78, 42, 118));
const Tint CAPE = TintOf(C(28, 72, 92));
const Tint ARMOUR = TintOf(C(120, 118, 152));
const Rgba MASK = C(228, 222, 204), MASK_SHADE = C(170, 160, 150);
const Rgba EYE = C(120, 255, 250), EYE_CORE = C(240, 255, 255);
const Rgba GOLD = C(244, 200, 72), GOLD_DARK = C(168, 120, 30), JEWEL = C(220, 40, 90);
const Rgba STEEL = C(200, 210, 228), STEEL_EDGE = C(150, 240, 250);
const Rgba FLAME = C(255, 140, 40), FLAME_CORE = C(255, 236, 140);
const Rgba SPARK = C(255, 255, 170);

// Where the figure stands and how it holds itself in one frame.
struct Pose {
    int cx;            // centre line of the body
    int lift;          // pixels the whole body is raised (negative: crouched)
    int stride;        // front foot forward (left), back foot back, in pixels
    int handX, handY;  // the front (left) hand
    int backX, backY;  // the back hand
    bool glow;         // the eyes blaze
};

void Hand(Image& c, int x, int y) {
    FillCircle(c, x, y, 4, ARMOUR.dark);
    FillCircle(c, x - 1, y - 1, 2, ARMOUR.light);
}

// A wide robe sleeve to the elbow, then the gauntlet to the fist.
void Arm(Image& c, int sx, int sy, int hx, int hy) {
    const int ex = (sx + hx) / 2, ey = (sy + hy) / 2;
    ThickLine(c, sx, sy, ex, ey, 8, ROBE.base);
    ThickLine(c, ex, ey, hx, hy, 5, ARMOUR.base);
    Hand(c, hx, hy);
}

// The body from the feet up; the front arm is drawn last so it lies over
// the robe, the back arm first so the cape covers it.
void King(Image& c, const Pose& p) {
    const int cx = p.cx, bottom = c.h - 1, top = bottom - 88 - p.lift;
    const int shoulderY = top + 30, waistY = top + 50, hemY = bottom - 4;
    // cape, flowing out behind (to the right)
    FillPoly(c,
             {{cx + 4, shoulderY - 4},
              {cx + 16, shoulderY},
              {cx + 30, hemY - 6},
              {cx + 24, bottom - 1},
              {cx + 8, bottom - 2}},
             CAPE.base);
    FillPoly(c, {{cx + 14, shoulderY + 6}, {cx + 26, hemY - 8}, {cx + 20, hemY}}, CAPE.dark);
    Arm(c, cx + 10, shoulderY + 2, p.backX, p.backY);
    // feet under the robe
    FillRect(c, cx - 12 - p.stride, bottom - 5, 12, 5, ARMOUR.dark);
    FillRect(c, cx + 2 + p.stride, bottom - 5, 12, 5, ARMOUR.dark);
    // robe: shoulders to a ragged hem
    FillPoly(c, {{cx - 14, shoulderY}, {cx + 14, shoulderY}, {cx + 22, hemY}, {cx - 22, hemY}}, ROBE.base);
    for (int i = 0; i < 6; ++i) {
        const int x = cx - 22 + i * 8;
        FillPoly(c, {{x, hemY}, {x + 8, hemY}, {x + 4, hemY + 3 + (i % 2) * 2}}, ROBE.base);
    }
    FillPoly(c, {{cx - 4, waistY}, {cx + 4, waistY}, {cx + 8, hemY}, {cx - 8, hemY}}, ROBE.dark);
    // breastplate and belt
    FillPoly(c, {{cx - 13, shoulderY}, {cx + 13, shoulderY}, {cx + 10, waistY}, {cx - 10, waistY}}, ARMOUR.base);
    Line(c, cx, shoulderY + 2, cx, waistY - 2, ARMOUR.dark);
    FillRect(c, cx - 12, waistY - 2, 24, 4, GOLD_DARK);
    FillRect(c, cx - 3, waistY - 2, 6, 4, GOLD);
    // shoulder guards
    FillEllipse(c, cx - 12, shoulderY + 1, 6, 4, ARMOUR.light);
    FillEllipse(c, cx + 12, shoulderY + 1, 6, 4, ARMOUR.base);
    // hood and mask: a pale skull face turned to the left, eyes in deep sockets
    FillEllipse(c, cx, top + 16, 12, 14, ROBE.dark);
    FillEllipse(c, cx - 3, top + 18, 7, 9, MASK);
    FillEllipse(c, cx + 1, top + 20, 3, 7, MASK_SHADE);
    const Rgba socket = C(34, 18, 48);
    FillRect(c, cx - 9, top + 14, 4, 4, socket);
    FillRect(c, cx - 3, top + 14, 4, 4, socket);
    const Rgba eye = p.glow ? EYE_CORE : EYE;
    FillRect(c, cx - 8, top + 15, 2, 2, eye);
    FillRect(c, cx - 2, top + 15, 2, 2, eye);
    if (p.glow) {
        Dither(c, cx - 11, top + 12, 14, 8, EYE, 1);
        FillRect(c, cx - 8, top + 15, 2, 2, EYE_CORE);
        FillRect(c, cx - 2, top + 15, 2, 2, EYE_CORE);
    }
    Line(c, cx - 5, top + 19, cx - 6, top + 21, MASK_SHADE);
    Line(c, cx - 8, top + 24, cx - 1, top + 24, socket);
    // crown: a band with three points and a jewel
    FillRect(c, cx - 10, top + 4, 20, 4, GOLD);
    FillPoly(c, {{cx - 10, top + 5}, {cx - 8, top - 3}, {cx - 5, top + 5}}, GOLD);
    FillPoly(c, {{cx - 3, top + 5}, {cx, top - 5}, {cx + 3, top + 5}}, GOLD);
    FillPoly(c, {{cx + 5, top + 5}, {cx + 8, top - 3}, {cx + 10, top + 5}}, GOLD);
    FillRect(c, cx - 10, top + 7, 20, 1, GOLD_DARK);
    FillRect(c, cx - 1, top + 4, 2, 2, JEWEL);
    Arm(c, cx - 11, shoulderY + 2, p.handX, p.handY);
}

void Flame(Image& c, int x, int y, int r) {
    FillCircle(c, x, y, r, FLAME);
    FillPoly(c, {{x - r, y}, {x, y - r * 2}, {x + r, y}}, FLAME);
    FillCircle(c, x, y, r / 2, FLAME_CORE);
}

void Bolt(Image& c, int x, int y, int seed) {
    int px = x, py = y;
    for (int i = 0; i < 4; ++i) {
        const int nx = x + (int)(Hash(seed, i) % 9) - 4, ny = py + 5;
        Line(c, px, py, nx, ny, SPARK);
        px = nx;
        py = ny;
    }
}

// Sheet 0: 0..2 think, 3..10 walk, 11..13 fire, 14..15 lightning, 16..17
// laser, 18..21 ground slam.
void KingFrame(Image& c, int f) {
    const int cx = c.w / 2, bottom = c.h - 1;
    Pose p{cx, 0, 0, cx - 16, bottom - 36, cx + 16, bottom - 38, false};
    if (f == 1) p.lift = 1;
    if (f == 2) p.lift = -1;
    if (f >= 3 && f <= 10) {
        static const int SWING[8] = {0, 4, 8, 4, 0, -4, -8, -4};
        p.stride = SWING[f - 3];
        p.lift = (f == 3 || f == 7) ? -2 : 0;  // the foot-falls
        p.handX = cx - 16 + SWING[f - 3] / 2;
        p.backX = cx + 16 - SWING[f - 3] / 2;
    }
    switch (f) {
        case 11:  // fire: the hand drawn back, a flame kindling in it
            p.handX = cx - 4, p.handY = bottom - 70;
            break;
        case 12:
        case 13:  // fire: the arm thrust out
            p.handX = cx - 32, p.handY = bottom - 56;
            break;
        case 14:
        case 15:  // lightning: both arms raised
            p.handX = cx - 12, p.handY = bottom - 100, p.backX = cx + 12, p.backY = bottom - 100;
            break;
        case 16:
        case 17:  // laser: the hand held out level with the chest
            p.handX = cx - 30, p.handY = bottom - 64, p.glow = true;
            break;
        case 18:  // slam: crouched, fists high
            p.lift = -6, p.handX = cx - 8, p.handY = bottom - 98, p.backX = cx + 8, p.backY = bottom - 98;
            break;
        case 19:  // slam: risen, fists overhead
            p.lift = 4, p.handX = cx - 6, p.handY = bottom - 104, p.backX = cx + 8, p.backY = bottom - 104;
            p.glow = true;
            break;
        case 20:  // slam: both fists on the ground in front
            p.lift = -8, p.handX = cx - 24, p.handY = bottom - 6, p.backX = cx - 12, p.backY = bottom - 6;
            break;
        case 21:  // slam: rising again
            p.lift = -4, p.handX = cx - 20, p.handY = bottom - 22, p.backX = cx + 6, p.backY = bottom - 24;
            break;
        default:
            break;
    }
    King(c, p);
    if (f == 11) Flame(c, p.handX, p.handY - 6, 3);
    if (f == 12) Flame(c, p.handX - 4, p.handY - 2, 4);
    if (f == 13) Flame(c, p.handX - 6, p.handY - 2, 6);
    if (f == 15) {
        for (int i = 0; i < 3; ++i) Bolt(c, cx - 14 + i * 14, 0, f * 7 + i);
    }
    if (f == 16) {
        FillCircle(c, p.handX - 5, p.handY, 4, EYE);
        FillCircle(c, p.handX - 5, p.handY, 2, EYE_CORE);
    }
    if (f == 17) {
        FillRect(c, 0, p.handY - 3, p.handX - 4, 6, EYE);
        FillRect(c, 0, p.handY - 1, p.handX - 4, 2, EYE_CORE);
    }
    if (f == 20) {
        for (int i = 0; i < 4; ++i) Line(c, cx - 34 + i * 6, bottom, cx - 38 + i * 8, bottom - 8, SPARK);
    }
    Finish(c);
}

void Sword(Image& c, int hx, int hy, int tx, int ty) {
    ThickLine(c, hx, hy, tx, ty, 3, STEEL);
    Line(c, hx, hy - 1, tx, ty - 1, STEEL_EDGE);
    // crossguard across the blade at the hand, and the pommel behind it
    const int dx = tx - hx, dy = ty - hy;
    const int len = (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
    const int gx = len ? -dy * 5 / len : 0, gy = len ? dx * 5 / len : 5;
    ThickLine(c, hx - gx, hy - gy, hx + gx, hy + gy, 2, GOLD);
    FillCircle(c, hx - (len ? dx * 5 / len : 0), hy - (len ? dy * 5 / len : 0), 2, GOLD_DARK);
}

// Sheet 1: the sword combo, three series of a low sweep (entries 1, 2, 3)
// and a far high cut (5, 6, 7); 0 and 4 are the guard between them.
void SwordFrame(Image& c, int f) {
    const int cx = 72, bottom = c.h - 1;
    struct Swing {
        int handX, handY, tipX, tipY, stride;
    };
    static const Swing SWINGS[8] = {
        {-14, -50, -6, -96, 0},    // guard: the blade upright
        {4, -64, 40, -100, -4},    // drawn back over the shoulder
        {-22, -26, -62, -10, 8},   // the low sweep along the floor in front
        {-14, -30, 20, -6, 4},     // carried through behind
        {-16, -52, -10, -98, 0},   // guard again
        {6, -70, 30, -108, -4},    // raised high behind
        {-34, -58, -70, -62, 10},  // the far cut at chest height
        {-24, -40, -50, -14, 6},   // coming down to guard
    };
    const Swing& s = SWINGS[f & 7];
    Pose p{cx, f == 2 || f == 6 ? -3 : 0, s.stride, cx + s.handX, bottom + s.handY, cx + 16, bottom - 38, f == 6};
    King(c, p);
    Sword(c, p.handX, p.handY, cx + s.tipX, bottom + s.tipY);
    if (f == 2 || f == 6) {  // the swept arc behind the blade
        for (int i = 1; i <= 3; ++i)
            Line(c, p.handX + i * 3, p.handY + i * 4, cx + s.tipX + i * 6, bottom + s.tipY + i * 3, STEEL_EDGE);
    }
    Finish(c);
}

}  // namespace

void DrawLastBossFrame(Image& c, int sheet, int frame) {
    if (sheet == 0)
        KingFrame(c, frame);
    else
        SwordFrame(c, frame);
}
