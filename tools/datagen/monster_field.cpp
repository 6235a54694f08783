// Field monsters (hoppers, droppers, stabbers, casters, patrollers, crawlers,
// ghosts, the armoured crawler, the curling walker, the spark) and the short
// lived children they and the bosses make (shots, pillars, breath, chains,
// blasts, waves, lasers). Each routine draws one frame into its cell.
#include <cmath>

#include "monster_sheets.h"
#include "monsters/core/monster_kind_ids.h"

// Every drawing routine takes its three tones from one base colour: the base as given, a dark tone
// from Shade with 60 and a light tone from Shade with 140.
Tint TintOf(Rgba base) { return Tint{base, Shade(base, 60), Shade(base, 140)}; }

// Called last by most routines so the edge shading and the outline see every pixel already drawn.
// Caster thins its cell after this call, so the outline is thinned too. Ghost and Spark do not
// call it.
void Finish(Image& c) {
    EdgeShade(c, 0, 0, c.w, c.h);
    Outline(c, C(20, 12, 16));
}

namespace {
const Rgba WHITE = C(250, 250, 240), PUPIL = C(30, 10, 10), STEEL = C(190, 195, 210), WOOD = C(130, 84, 40);

// A 2x2 white eye with its pupil on the lower left pixel, so every face looks left like the rest
// of the sheet.
void Eye(Image& c, int x, int y) {
    FillRect(c, x, y, 2, 2, WHITE);
    c.Set(x, y + 1, PUPIL);
}

// Keeps only a dithered share of the drawn pixels (appearing, vanishing).
void Thin(Image& c, int pattern) {
    // Pattern 0 keeps one diagonal in four, since (x + y) % 4 == 0. Any other pattern keeps every
    // other diagonal. For example, pixel (1,1) survives pattern 1 but is cleared by pattern 0.
    // Every pixel of the cell is visited, so this must run after all drawing is done.
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            bool keep = pattern == 0 ? ((x + y) % 4 == 0) : ((x + y) % 2 == 0);
            if (!keep) c.Set(x, y, Rgba{});
        }
}

// ---- hoppers 0..5: round jelly-frogs -------------------------------------------------
void Hopper(Image& c, int kind, int f) {
    // Indexed by kind directly, so the hopper kinds must be 0..5.
    static const Rgba colours[6] = {C(90, 200, 80),   C(220, 70, 60),   C(80, 120, 230),
                                    C(150, 150, 140), C(170, 110, 200), C(250, 140, 40)};
    Tint t = TintOf(colours[kind]);
    // Height and width per frame, so frame must be 0..8. Squashed frames, such as frame 5 at 7x16,
    // alternate with stretched ones, such as frame 6 at 13x10.
    static const int hh[9] = {10, 11, 9, 11, 9, 7, 13, 12, 7}, ww[9] = {14, 12, 15, 12, 15, 16, 10, 12, 16};
    static const int lift[9] = {0, 1, 0, 1, 0, 0, 2, 3, 0};
    // base is the row of the feet; lift raises it during a hop. For frame 7, lift 3 gives base 12,
    // and the 12x12 body is centred on row 6.
    int h = hh[f], w = ww[f], base = 15 - lift[f];
    FillEllipse(c, 8, base - h / 2, w / 2, h / 2, t.base);
    FillEllipse(c, 9, base - h / 2 + 2, w / 2 - 3, h / 2 - 3, t.light);
    FillRect(c, 8 - w / 2 + 1, base, 3, 1, t.dark);  // feet
    FillRect(c, 8 + w / 2 - 3, base, 3, 1, t.dark);
    // Both eyes sit in the left part of the body, offset from its left edge by w / 2, so they
    // follow the squash and stretch.
    Eye(c, 8 - w / 2 + 2, base - h + 3);
    Eye(c, 8 - w / 2 + 5, base - h + 3);
    // The horn roots use fixed columns, not w, so the horns do not move with the body's width.
    if (kind == MONSTER_HORNED_HOPPER) {  // horns
        Line(c, 4, base - h + 1, 3, base - h - 2, WHITE);
        Line(c, 11, base - h + 1, 12, base - h - 2, WHITE);
    }
    // Three flame triangles, 3 px apart, standing on the top of the head.
    if (kind == MONSTER_FLAME_HOPPER)  // flame crest
        for (int i = 0; i < 3; ++i)
            FillPoly(c, {{5 + i * 3, base - h + 1}, {8 + i * 3, base - h + 1}, {6 + i * 3, base - h - 3}},
                     C(255, 220, 60));
    Finish(c);
}

// ---- ceiling droppers 6..8: bats and a spider ------------------------------------------
void Dropper(Image& c, int kind, int f) {
    // The spider (dropper 1) is drawn by its own branch below; the other two kinds share the bat
    // drawing with different body colours.
    Tint t = TintOf(kind == MONSTER_CEILING_DROPPER_1   ? C(90, 80, 110)
                    : kind == MONSTER_CEILING_DROPPER_2 ? C(170, 40, 50)
                                                        : C(110, 90, 130));
    if (kind == MONSTER_CEILING_DROPPER_1) {  // spider on its thread
        // The body's centre row per frame: 6 on frame 0, 9 on frame 1 (lowest on the thread) and 7
        // on any other frame.
        int cy = f == 0 ? 6 : f == 1 ? 9 : 7;
        Line(c, 8, 0, 8, cy - 4, C(220, 220, 230));
        for (int i = 0; i < 4; ++i) {
            int spread = f == 1 ? 3 : 1;
            // Four legs a side, fanning 2 px apart. On frame 1 the spread of 3 lowers them, so
            // with cy = 9 the leg ends fall on rows 9, 11, 13 and 15.
            Line(c, 7, cy, 1, cy - 3 + i * 2 + spread, t.dark);
            Line(c, 9, cy, 15, cy - 3 + i * 2 + spread, t.dark);
        }
        FillEllipse(c, 8, cy, 4, 4, t.base);
        Eye(c, 5, cy + 1);
        Eye(c, 9, cy + 1);
        Finish(c);
        return;
    }
    // Frame 0 is the resting bat hanging from the ceiling by two feet at the top of the cell.
    if (f == 0) {  // hanging upside down, wings wrapped
        Line(c, 7, 0, 7, 2, t.dark);
        Line(c, 9, 0, 9, 2, t.dark);
        FillEllipse(c, 8, 7, 4, 5, t.base);
        FillPoly(c, {{4, 3}, {8, 12}, {3, 9}}, t.dark);
        FillPoly(c, {{12, 3}, {8, 12}, {13, 9}}, t.dark);
        Eye(c, 6, 9);
    } else {  // wings spread (dropping) or half up (climbing)
        // On frame 1 the wing tips point down to row 12; on any later frame they point up to row
        // 2.
        int tip = f == 1 ? 12 : 2;
        FillPoly(c, {{7, 7}, {0, tip}, {2, 6}, {4, 9}}, t.dark);
        FillPoly(c, {{9, 7}, {15, tip}, {13, 6}, {11, 9}}, t.dark);
        FillEllipse(c, 8, 8, 3, 4, t.base);
        FillPoly(c, {{5, 5}, {6, 2}, {7, 5}}, t.base);  // ears
        FillPoly(c, {{9, 5}, {10, 2}, {11, 5}}, t.base);
        Eye(c, 5, 7);
        c.Set(7, 11, WHITE);  // fang
    }
    Finish(c);
}

// ---- ledge stabbers 9..12: goblins with a low spear -------------------------------------
void Stabber(Image& c, int kind, int f) {
    static const Rgba skins[4] = {C(110, 170, 70), C(90, 140, 80), C(150, 160, 60), C(170, 110, 70)};
    // The skin is indexed from the first stabber kind. Stabber 2 and every later kind wear red
    // cloth.
    Tint skin = TintOf(skins[kind - MONSTER_LEDGE_STABBER_0]),
         cloth = TintOf(kind >= MONSTER_LEDGE_STABBER_2 ? C(150, 40, 40) : C(120, 90, 60));
    // Frames 2 and 3 lower the head and the top of the body by 3 px. The body's height shrinks by
    // the same amount, so its bottom stays on row 24, above the legs.
    int crouch = f >= 2 ? 3 : 0;
    int step = f == 1 ? 2 : 0;
    // legs
    FillRect(c, 8 - step, 24, 3, 8, cloth.dark);
    FillRect(c, 13 + step, 24, 3, 8, cloth.dark);
    // body and head
    FillRect(c, 7, 13 + crouch, 11, 12 - crouch, cloth.base);
    FillCircle(c, 12, 8 + crouch, 5, skin.base);
    FillPoly(c, {{7, 7 + crouch}, {3, 4 + crouch}, {8, 10 + crouch}}, skin.base);  // ear
    Eye(c, 8, 7 + crouch);
    if (kind == MONSTER_LEDGE_STABBER_2) FillRect(c, 8, 2 + crouch, 9, 2, C(230, 190, 60));  // chief's band
    // the spear is held low, point forward (left)
    int reach = f == 3 ? 0 : f == 2 ? 7 : 3;
    Line(c, reach + 3, 25, 23, 25, WOOD);
    FillPoly(c, {{reach, 25}, {reach + 4, 23}, {reach + 4, 27}}, STEEL);
    FillRect(c, 6, 23, 3, 3, skin.base);  // hand
    Finish(c);
}

// ---- teleporting casters 13..16 ---------------------------------------------------------
void Caster(Image& c, int kind, int f) {
    // On frame 6 the cell is left empty.
    if (f == 6) return;  // away: nothing shows
    static const Rgba robes[4] = {C(70, 90, 200), C(200, 70, 40), C(120, 60, 160), C(40, 30, 60)};
    Tint robe = TintOf(robes[kind - MONSTER_TELEPORT_CASTER_0]);
    FillPoly(c, {{18, 14}, {30, 14}, {35, 39}, {13, 39}}, robe.base);
    FillPoly(c, {{22, 16}, {26, 16}, {27, 39}, {21, 39}}, robe.light);
    FillCircle(c, 24, 10, 7, robe.dark);
    FillCircle(c, 23, 11, 4, C(20, 16, 24));
    FillRect(c, 20, 10, 2, 2, C(255, 240, 120));
    FillRect(c, 24, 10, 2, 2, C(255, 240, 120));
    FillPoly(c, {{18, 6}, {24, 0}, {30, 6}}, robe.dark);  // hood tip
    Line(c, 12, 8, 12, 39, WOOD);                         // staff
    if (f == 3) {                                         // casting: the staff's orb flares
        // The flare uses alpha 200, so the robe behind the staff shows through its rim.
        FillCircle(c, 12, 7, 5, C(255, 250, 200, 200));
        FillCircle(c, 12, 7, 3, WHITE);
    } else {
        FillCircle(c, 12, 7, 2, C(120, 220, 255));
    }
    FillRect(c, 13, 20, 5, 3, robe.base);  // sleeve to the staff
    Finish(c);
    // Frames 2 and 5 keep a quarter of the pixels and frames 1 and 4 keep half. Both passes run
    // after Finish, so the whole finished figure fades.
    if (f == 2 || f == 5) Thin(c, 0);
    if (f == 1 || f == 4) Thin(c, 1);
}

// ---- thrust patrollers 17..21: armoured spearmen ----------------------------------------
void Spearman(Image& c, int bodyX, int kind, int walk, int spearTip) {
    // Indexed from the first patroller kind, so five kinds are covered.
    static const Rgba armour[5] = {C(140, 140, 160), C(120, 140, 110), C(160, 120, 80), C(110, 110, 150),
                                   C(170, 60, 60)};
    Tint a = TintOf(armour[kind - MONSTER_THRUST_PATROLLER_0]);
    // Walk frames 1 and 3 shift the two legs 2 px in opposite directions; frames 0 and 2 stand
    // still.
    int lx = walk == 1 ? -2 : walk == 3 ? 2 : 0;
    FillRect(c, bodyX + 10 + lx, 24, 4, 8, a.dark);
    FillRect(c, bodyX + 17 - lx, 24, 4, 8, a.dark);
    FillRect(c, bodyX + 9, 11, 14, 14, a.base);
    FillCircle(c, bodyX + 16, 6, 5, a.light);
    FillRect(c, bodyX + 11, 5, 4, 2, C(20, 20, 30));   // visor slit
    FillRect(c, bodyX + 17, 0, 2, 3, C(200, 40, 40));  // plume
    // A negative spearTip selects the upright spear; otherwise spearTip is the column of the point
    // on the levelled spear.
    if (spearTip < 0) {                                // spear upright at its side
        Line(c, bodyX + 6, 2, bodyX + 6, 31, WOOD);
        FillPoly(c, {{bodyX + 4, 3}, {bodyX + 6, -2}, {bodyX + 8, 3}}, STEEL);
    } else {  // levelled spear, point forward
        // The shaft runs from just behind the point to the body, so a smaller spearTip gives a
        // longer spear.
        Line(c, spearTip + 4, 10, bodyX + 20, 10, WOOD);
        FillPoly(c, {{spearTip, 10}, {spearTip + 5, 7}, {spearTip + 5, 13}}, STEEL);
    }
    FillRect(c, bodyX + 6, 9, 4, 4, a.light);  // gauntlet
    Finish(c);
}

// ---- edge crawlers 22..25: spiked shells --------------------------------------------------
void Urchin(Image& c, int kind, int f) {
    static const Rgba shells[4] = {C(60, 150, 140), C(120, 160, 60), C(150, 150, 170), C(230, 90, 40)};
    Tint t = TintOf(shells[kind - MONSTER_EDGE_CRAWLER_0]);
    for (int i = 0; i < 8; ++i) {
        // Eight spikes, 45 degrees apart, turning 11.25 degrees a frame. After four frames the
        // turn reaches 45 degrees and the spikes line up with frame 0 again.
        double a = (i * 45 + f * 11.25) * 3.14159265 / 180;
        // Each spike runs from the centre (12,12) to radius 11, rounded to the nearest pixel, and
        // the body circle drawn next covers its inner part.
        ThickLine(c, 12, 12, 12 + (int)std::lround(11 * std::cos(a)), 12 + (int)std::lround(11 * std::sin(a)), 2,
                  t.light);
    }
    FillCircle(c, 12, 12, 7, t.base);
    FillCircle(c, 10, 10, 3, t.light);
    Eye(c, 8, 12);
    Eye(c, 12, 12);
    Finish(c);
}

// ---- ghosts 26..28 ------------------------------------------------------------------------
void Ghost(Image& c, int kind, int f) {
    // On frame 3 the cell stays empty.
    if (f == 3) return;  // unseen
    Rgba body = kind == MONSTER_PILLAR_GHOST     ? C(255, 170, 90, 200)
                : kind == MONSTER_PIERCING_GHOST ? C(170, 120, 230, 200)
                                                 : C(200, 230, 255, 200);
    // The whole ghost sinks 0, 1 or 2 px on frames 0, 1 and 2.
    int bob = f == 1 ? 1 : f == 2 ? 2 : 0;
    FillCircle(c, 12, 9 + bob, 8, body);
    FillRect(c, 4, 9 + bob, 17, 9, body);
    // Four hem circles below the body shift 1 px right on odd frames, which makes the hem ripple.
    for (int i = 0; i < 4; ++i) FillCircle(c, 6 + i * 4 + (f & 1), 19 + bob, 2, body);
    FillEllipse(c, 8, 8 + bob, 2, 3, C(20, 20, 40));
    FillEllipse(c, 14, 8 + bob, 2, 3, C(20, 20, 40));
    FillEllipse(c, 10, 14 + bob, 2, 1, C(20, 20, 40));
    // Ghosts skip Finish and use a translucent outline with the same alpha of 200 as the body, so
    // the whole figure stays see-through.
    Outline(c, C(60, 70, 110, 200));
}

// ---- armoured crawler 47: an armadillo --------------------------------------------------
void Armadillo(Image& c, int f) {
    Tint t = TintOf(C(150, 120, 90));
    // On odd frames the middle leg steps 1 px one way while the outer legs step the other way.
    int leg = f % 2 ? 1 : 0;
    for (int i = 0; i < 3; ++i) FillRect(c, 9 + i * 7 + (i == 1 ? leg : -leg), 20, 3, 4, t.dark);
    FillEllipse(c, 17, 16, 12, 7, t.base);
    // Four dark lines across the shell mark its bands.
    for (int i = 0; i < 4; ++i) Line(c, 11 + i * 5, 10, 11 + i * 5, 22, t.dark);
    // Frame 3 replaces the round head with two open jaws that reach column 0, each with a white
    // tooth.
    if (f == 3) {  // bite: head forward, jaws wide
        FillPoly(c, {{7, 14}, {0, 10}, {2, 16}}, t.light);
        FillPoly(c, {{7, 18}, {0, 22}, {3, 17}}, t.light);
        c.Set(1, 11, WHITE);
        c.Set(1, 21, WHITE);
    } else {
        FillEllipse(c, 5, 18, 4, 3, t.light);
    }
    Eye(c, 4, 15);
    Finish(c);
}

// ---- curling walker 50: a shelled walker that rolls into a ball --------------------------
void Curler(Image& c, int sheet, int f) {
    Tint t = TintOf(C(120, 150, 170));
    // Sheet 0 holds the walk and sheet 1 the curl.
    if (sheet == 0) {
        int lx = f == 1 ? -2 : f == 3 ? 2 : 0;
        FillRect(c, 9 + lx, 32, 5, 8, t.dark);
        FillRect(c, 19 - lx, 32, 5, 8, t.dark);
        FillEllipse(c, 16, 20, 12, 14, t.base);
        for (int i = 0; i < 4; ++i) Line(c, 6, 10 + i * 6, 26, 10 + i * 6, t.dark);
        FillCircle(c, 8, 10, 5, t.light);
        Eye(c, 5, 9);
    } else {  // curling: from standing to a ball on the floor
        // ry shrinks by 2 a frame, and cy keeps the bottom of the shell on row 39. For frame 3, ry
        // = 8 and cy = 31, and the width drops to 11.
        int ry = 14 - f * 2, cy = 40 - ry - 1;
        FillEllipse(c, 20, cy, 12 - (f > 2 ? f - 2 : 0), ry, t.base);
        for (int i = -1; i <= 1; ++i) Line(c, 20 + i * 5, cy - ry + 1, 20 + i * 5, cy + ry - 1, t.dark);
        // From frame 3 on the head is tucked in, so no eye is drawn.
        if (f < 3) Eye(c, 10, cy - ry + 4);
    }
    Finish(c);
}

// ---- bouncing spark 51 ---------------------------------------------------------------------
void Spark(Image& c, int f) {
    // The spark grows 1 px of radius a frame, inside a faint halo (alpha 90) that is 3 px wider.
    int r = 4 + f;
    FillCircle(c, 12, 12, r + 3, C(255, 200, 80, 90));
    // Each of the four lines passes through the centre, so they make eight spokes 45 degrees
    // apart, turned 20 degrees more on each frame.
    for (int i = 0; i < 4; ++i) {
        double a = (i * 45 + f * 20) * 3.14159265 / 180;
        int dx = (int)std::lround((r + 5) * std::cos(a)), dy = (int)std::lround((r + 5) * std::sin(a));
        Line(c, 12 - dx, 12 - dy, 12 + dx, 12 + dy, C(255, 240, 160));
    }
    FillCircle(c, 12, 12, r, C(255, 230, 120));
    FillCircle(c, 12, 12, r - 2, WHITE);
}

// ---- children -------------------------------------------------------------------------------
void Minion(Image& c, int f) {
    Tint t = TintOf(C(200, 90, 160));
    // The wing tips rise to row 1 on most frames, drop to row 4 on frame 1 and to row 8 on frame
    // 5.
    int wing = f == 1 ? 4 : f == 5 ? 8 : 1;
    FillPoly(c, {{7, 8}, {1, wing}, {3, 11}}, t.dark);
    FillPoly(c, {{9, 8}, {15, wing}, {13, 11}}, t.dark);
    FillCircle(c, 8, 9, 4, t.base);
    FillPoly(c, {{5, 6}, {5, 2}, {7, 5}}, t.light);
    FillPoly(c, {{11, 6}, {11, 2}, {9, 5}}, t.light);
    Eye(c, 5, 8);
    // Frames 2, 3 and 4 add a translucent trail under the body, 1, 2 and 3 rows tall.
    if (f >= 2 && f <= 4) FillRect(c, 7, 14, 2, f - 1, C(255, 220, 120, 160));  // rising trail
    Finish(c);
}

void Orb(Image& c, Rgba glow, Rgba core, int f) {
    // A 16-wide cell gives n = 1: three trail circles with radii 4, 3 and 2. A 32-wide cell gives
    // n = 2: six circles with radii 4, 4, 3, 3, 2 and 2, so the trail is twice as long. The
    // circles are 3 px apart, to the right of the head.
    int n = c.w / 16;  // the bolt is twice as long
    for (int i = 0; i < 3 * n; ++i)
        FillCircle(c, 8 + i * 3 + (f ? 1 : 0), 8, 4 - i / n, Rgba{glow.r, glow.g, glow.b, 120});
    // On frame 1 the head grows 1 px and the trail shifts 1 px, which makes the shot pulse.
    FillCircle(c, 7, 8, 5 + (f ? 1 : 0), glow);
    FillCircle(c, 6, 7, 3, core);
}

void Flame(Image& c, int cx, int bottom, int w, int h, int seed) {
    // The fixed seed makes the same frame draw the same flame on every run.
    Rng r((uint32_t)seed);
    for (int i = 0; i < 6; ++i) {
        // Each of the six tongues starts at a random column within the flame's width. Its top
        // falls within the top third of the height, with the point nudged a little sideways.
        int x = cx - w / 2 + r.Range(w), top = bottom - h + r.Range(h / 3 + 1);
        FillPoly(c, {{x - w / 4, bottom}, {x + w / 4, bottom}, {x + r.Range(5) - 2, top}}, C(220, 60, 20, 230));
    }
    FillEllipse(c, cx, bottom - h / 3, w / 2, h / 3, C(250, 140, 30, 230));
    FillEllipse(c, cx, bottom - h / 4, w / 3, h / 4, C(255, 230, 120));
}

void Pillar(Image& c, int f) {
    // Frames 0 and 1 show the falling fireball. Its tail tip moves from row 8 to row 12.
    if (f <= 1) {  // a falling fireball
        FillCircle(c, 12, 26, 8, C(240, 100, 30));
        FillCircle(c, 12, 27, 5, C(255, 220, 110));
        FillPoly(c, {{6, 22}, {18, 22}, {12, 8 + f * 4}}, C(240, 120, 40, 180));
        return;
    }
    // The pillar's height: 36 or 39 on frames 2..5 (taller on odd frames), 22 on frame 6 and 12 on
    // later frames. The base always stays on row 39.
    int h = f >= 6 ? (f == 6 ? 22 : 12) : 36 + (f % 2) * 3;
    Flame(c, 12, 39, 20, h, 60 + f);
}

void Gate(Image& c) {
    FillRect(c, 0, 0, 32, 56, C(70, 70, 80));
    FillRect(c, 0, 0, 32, 6, C(120, 110, 100));
    for (int i = 0; i < 5; ++i) FillRect(c, 2 + i * 6, 6, 3, 50, C(150, 150, 165));
    for (int j = 0; j < 4; ++j) FillRect(c, 0, 12 + j * 12, 32, 2, C(110, 110, 125));
    for (int i = 0; i < 5; ++i) FillPoly(c, {{2 + i * 6, 52}, {5 + i * 6, 52}, {3 + i * 6, 56}}, C(190, 190, 200));
    // Filling the whole gate and then erasing the gaps between the bars lets the room show through
    // the grille.
    EraseRect(c, 0, 6, 2, 50);
    for (int i = 0; i < 4; ++i) EraseRect(c, 5 + i * 6, 14, 3, 36);
    Finish(c);
}

void Breath(Image& c, int f) {
    // From frame 7 the fire turns to four smoke puffs that shrink 2 px a frame: radius 6 on frame
    // 7, 4 on frame 8 and 2 on frame 9.
    if (f >= 7) {  // dying smoke
        for (int i = 0; i < 4; ++i) FillCircle(c, 8 + i * 10, 16 - (i % 2) * 4, 6 - (f - 7) * 2, C(120, 110, 100, 140));
        return;
    }
    // The breath reaches column 36 on frame 0, column 16 on frame 1 and the left edge after that.
    int left = f == 0 ? 36 : f == 1 ? 16 : 0;  // the mouth is on the right
    for (int x = 47; x >= left; x -= 6) {
        // Puffs are 6 px apart and widen 1 px a step away from the mouth, capped at 14. For
        // example, x = 47 gives r = 4 and x = 11 gives r = 10.
        int r = 4 + (47 - x) / 6;
        // The puffs wobble between 1 px above and 1 px below row 16, and the wobble pattern shifts
        // with the frame.
        FillCircle(c, x, 16 + ((x / 6 + f) % 3) - 1, std::min(r, 14), C(240, 90, 30, 220));
        FillCircle(c, x, 16, std::min(r, 14) / 2, C(255, 220, 100));
    }
}

void ChainPiece(Image& c, int f) {
    // Each frame is a different piece of the chain: 0 the tip, 1..3 links, 4 the anchor ring, and
    // 5 nothing.
    if (f == 5) return;  // not yet out
    Rgba iron = C(170, 170, 185), dark = C(80, 80, 95);
    if (f == 0) FillPoly(c, {{0, 12}, {7, 6}, {7, 18}}, iron);  // tip
    if (f == 1 || f == 2 || f == 3) {
        FrameRect(c, 1, 9, 6, 6, iron);
        Line(c, 0, 12, 7, 12, dark);
    }
    if (f == 4) {  // anchor ring
        FillCircle(c, 4, 12, 4, dark);
        FillCircle(c, 4, 12, 2, iron);
    }
}

void Blast(Image& c, int f) {
    // The width grows 22, 44, 66 over frames 0..2, holds at 72 on frames 3..6, then shrinks 18 a
    // frame: 54 on frame 7 and 36 on frame 8.
    int grow = f <= 2 ? (f + 1) * 22 : f <= 6 ? 72 : 72 - (f - 6) * 18;
    // Up to frame 6 the flame grows leftward from the right edge. For frame 1, grow = 44 and left
    // = 28, so the flame is centred at column 50. After frame 6 it is anchored at the left edge.
    int left = f <= 6 ? 72 - grow : 0;
    int w = f <= 6 ? grow : grow, h = f <= 6 ? 36 : 36 - (f - 6) * 8;
    Flame(c, left + w / 2, 39, w, h, 80 + f);
    // Smoke is dithered over the dying flame, more heavily from frame 7 on.
    if (f > 6) Dither(c, 0, 0, 72, 40, C(80, 70, 60, 160), f - 7);
}

void GroundWave(Image& c, int f) {
    // The wave's height: 6 on frame 0; 15 on frames 1 and 3 and 12 on frame 2; then it sinks 4 a
    // frame, to 10 on frame 4 and 6 on frame 5. From frame 4 it is also more transparent.
    int h = f == 0 ? 6 : f <= 3 ? 12 + (f % 2) * 3 : 10 - (f - 4) * 4;
    Rgba col = C(230, 210, 150, f >= 4 ? 150 : 230);
    for (int i = 0; i < 5; ++i)
        FillPoly(c, {{6 + i * 6, 16}, {12 + i * 6, 16}, {9 + i * 6, 16 - h + (i % 2) * 3}}, col);
    FillRect(c, 4, 14, 32, 2, Shade(col, 70));
}

void Laser(Image& c, int f) {
    // The half-height is 10 + 2f, except on frame 2, where it narrows to 2. For frame 1, half =
    // 12: the glow covers rows 14..41, the beam rows 16..39 and the white core rows 24..32.
    int half = f == 2 ? 2 : 10 + f * 2;
    FillRect(c, 0, 28 - half - 2, 192, 2 * half + 4, C(255, 60, 120, 110));
    FillRect(c, 0, 28 - half, 192, 2 * half, C(255, 120, 170, 220));
    FillRect(c, 0, 28 - half / 3, 192, 2 * (half / 3) + 1, WHITE);
}
}  // namespace

bool DrawFieldFrame(Image& c, int kind, int sheet, int frame) {
    // The chain of upper bounds relies on the kind ids rising from group to group; each test
    // catches the kinds above the previous bound.
    if (kind <= MONSTER_FLAME_HOPPER)
        Hopper(c, kind, frame);
    else if (kind <= MONSTER_CEILING_DROPPER_2)
        Dropper(c, kind, frame);
    else if (kind <= MONSTER_LEDGE_STABBER_3)
        Stabber(c, kind, frame);
    else if (kind <= MONSTER_TELEPORT_CASTER_3)
        Caster(c, kind, frame);
    else if (kind <= MONSTER_THRUST_PATROLLER_4) {
        // The walk table maps each walk frame to itself.
        static const int walk[4] = {0, 1, 2, 3};
        // Sheet 1 is the thrust. The body is drawn 40 px to the right, so the levelled spear can
        // reach into the left part of the cell, with its point moving from column 32 to column 0
        // over the three frames.
        static const int tips[3] = {32, 16, 0};
        if (sheet == 0)
            Spearman(c, 0, kind, walk[frame], -1);
        else
            Spearman(c, 40, kind, 0, tips[frame]);
    } else if (kind <= MONSTER_EDGE_CRAWLER_3)
        Urchin(c, kind, frame);
    else if (kind <= MONSTER_PIERCING_GHOST)
        Ghost(c, kind, frame);
    else if (kind == MONSTER_ARMORED_CRAWLER)
        Armadillo(c, frame);
    else if (kind == MONSTER_CURLING_WALKER)
        Curler(c, sheet, frame);
    else if (kind == MONSTER_BOUNCING_SPARK)
        Spark(c, frame);
    else if (kind == MONSTER_MINION)
        Minion(c, frame);
    else if (kind == MONSTER_STRAIGHT_BOLT)
        Orb(c, C(120, 200, 255), WHITE, frame);
    else if (kind == MONSTER_STRAIGHT_SHOT)
        Orb(c, C(110, 160, 255), WHITE, frame);
    else if (kind == MONSTER_PILLAR_SHOT)
        Orb(c, C(250, 110, 40), C(255, 230, 120), frame);
    else if (kind == MONSTER_PIERCING_SHOT)
        Orb(c, C(170, 80, 230), C(240, 200, 255), frame);
    else if (kind == MONSTER_FLAME_PILLAR)
        Pillar(c, frame);
    else if (kind == MONSTER_ARENA_GATE)
        Gate(c);
    else if (kind == MONSTER_BREATH)
        Breath(c, frame);
    else if (kind == MONSTER_EXTENDING_CHAIN)
        ChainPiece(c, frame);
    else if (kind == MONSTER_FIRE_BLAST)
        Blast(c, frame);
    else if (kind == MONSTER_GROUND_WAVE)
        GroundWave(c, frame);
    else if (kind == MONSTER_LASER_BEAM)
        Laser(c, frame);
    else
        return false;
    // Any kind not listed above returns false, which tells the caller nothing was drawn for it
    // here.
    return true;
}
