// The fire-breathing drake (the stage-1 boss), a figure drawn to any cell for
// every kind without a routine of its own (the last boss has his own file),
// the cut table of every sheet and the writer of all monster sheets.
#include <cmath>
#include <cstdio>

#include "datagen.h"
#include "monster_sheets.h"
#include "monsters/core/monster_kind_ids.h"

namespace {
// Each row starts with kind and sheet; kinds with several sheets have one row per sheet. In every
// row the third number equals the fourth times the fifth. Kinds 53, 69, 71, 72 and 80..82 have no
// row, so WriteMonsterSheets makes no sheet for them.
const SheetCut CUTS[] = {
    {0, 0, 9, 9, 1, 16, 16},     {1, 0, 9, 9, 1, 16, 16},    {2, 0, 9, 9, 1, 16, 16},      {3, 0, 9, 9, 1, 16, 16},
    {4, 0, 9, 9, 1, 16, 16},     {5, 0, 9, 9, 1, 16, 16},    {6, 0, 3, 3, 1, 16, 16},      {7, 0, 3, 3, 1, 16, 16},
    {8, 0, 3, 3, 1, 16, 16},     {9, 0, 4, 4, 1, 24, 32},    {10, 0, 4, 4, 1, 24, 32},     {11, 0, 4, 4, 1, 24, 32},
    {12, 0, 4, 4, 1, 24, 32},    {13, 0, 7, 7, 1, 48, 40},   {14, 0, 7, 7, 1, 48, 40},     {15, 0, 7, 7, 1, 48, 40},
    {16, 0, 7, 7, 1, 48, 40},    {17, 0, 4, 4, 1, 32, 32},   {17, 1, 3, 3, 1, 72, 32},     {18, 0, 4, 4, 1, 32, 32},
    {18, 1, 3, 3, 1, 72, 32},    {19, 0, 4, 4, 1, 32, 32},   {19, 1, 3, 3, 1, 72, 32},     {20, 0, 4, 4, 1, 32, 32},
    {20, 1, 3, 3, 1, 72, 32},    {21, 0, 4, 4, 1, 32, 32},   {21, 1, 3, 3, 1, 72, 32},     {22, 0, 4, 4, 1, 24, 24},
    {23, 0, 4, 4, 1, 24, 24},    {24, 0, 4, 4, 1, 24, 24},   {25, 0, 4, 4, 1, 24, 24},     {26, 0, 4, 4, 1, 24, 24},
    {27, 0, 4, 4, 1, 24, 24},    {28, 0, 4, 4, 1, 24, 24},   {29, 0, 10, 10, 1, 48, 40},   {29, 1, 6, 6, 1, 88, 56},
    {30, 0, 10, 10, 1, 48, 40},  {30, 1, 6, 6, 1, 88, 56},   {31, 0, 10, 10, 1, 48, 48},   {31, 1, 8, 8, 1, 88, 48},
    {32, 0, 10, 10, 1, 48, 48},  {32, 1, 8, 8, 1, 88, 48},   {33, 0, 12, 12, 1, 48, 40},   {33, 1, 11, 11, 1, 80, 56},
    {34, 0, 12, 12, 1, 48, 40},  {34, 1, 11, 11, 1, 80, 56}, {35, 0, 11, 11, 1, 72, 56},   {35, 1, 7, 7, 1, 128, 80},
    {35, 2, 10, 10, 1, 104, 88}, {36, 0, 11, 11, 1, 72, 56}, {36, 1, 7, 7, 1, 128, 80},    {36, 2, 10, 10, 1, 104, 88},
    {37, 0, 5, 5, 1, 56, 56},    {37, 1, 10, 10, 1, 80, 64}, {38, 0, 5, 5, 1, 56, 56},     {38, 1, 10, 10, 1, 80, 64},
    {39, 0, 10, 10, 1, 72, 80},  {39, 1, 7, 7, 1, 88, 96},   {39, 2, 5, 5, 1, 120, 104},   {40, 0, 10, 10, 1, 72, 80},
    {40, 1, 7, 7, 1, 88, 96},    {40, 2, 5, 5, 1, 120, 104}, {41, 0, 6, 6, 1, 40, 40},     {42, 0, 6, 6, 1, 40, 40},
    {43, 0, 20, 10, 2, 80, 56},  {44, 0, 20, 10, 2, 80, 56}, {45, 0, 20, 10, 2, 80, 56},   {46, 0, 20, 10, 2, 80, 56},
    {47, 0, 4, 4, 1, 32, 24},    {48, 0, 10, 10, 1, 72, 80}, {48, 1, 7, 7, 1, 88, 96},     {48, 2, 5, 5, 1, 120, 104},
    {49, 0, 18, 9, 2, 64, 32},   {49, 1, 8, 4, 2, 48, 64},   {50, 0, 4, 4, 1, 32, 40},     {50, 1, 5, 5, 1, 40, 40},
    {51, 0, 3, 3, 1, 24, 24},    {52, 0, 3, 1, 3, 48, 16},   {54, 0, 20, 4, 5, 136, 104},  {55, 0, 11, 11, 1, 80, 88},
    {56, 0, 4, 4, 1, 32, 24},    {57, 0, 12, 6, 2, 88, 80},  {58, 0, 10, 10, 1, 144, 136}, {59, 0, 22, 11, 2, 112, 112},
    {59, 1, 8, 8, 1, 128, 112},  {60, 0, 6, 6, 1, 16, 16},   {61, 0, 2, 2, 1, 32, 16},     {62, 0, 2, 2, 1, 16, 16},
    {63, 0, 2, 2, 1, 16, 16},    {64, 0, 2, 2, 1, 16, 16},   {65, 0, 8, 8, 1, 24, 40},     {66, 0, 1, 1, 1, 32, 56},
    {67, 0, 9, 9, 1, 48, 32},    {68, 0, 6, 6, 1, 8, 24},    {70, 0, 10, 5, 2, 72, 40},    {73, 0, 1, 1, 1, 56, 56},
    {74, 0, 8, 8, 1, 32, 32},    {75, 0, 2, 2, 1, 24, 24},   {76, 0, 6, 6, 1, 5, 6},       {77, 0, 6, 6, 1, 40, 16},
    {78, 0, 3, 1, 3, 192, 56},   {79, 0, 10, 10, 1, 48, 40}, {83, 0, 2, 2, 1, 24, 56},     {84, 0, 1, 1, 1, 32, 40},
    {85, 0, 4, 4, 1, 24, 32},    {86, 0, 6, 6, 1, 24, 32},   {87, 0, 10, 10, 1, 16, 16},   {88, 0, 4, 4, 1, 48, 48},
    {89, 0, 5, 5, 1, 40, 40},
};

// ---- the fire drake, kind 54: 136 x 104 frames, head to the left ---------------------------
// Frames: 0..2 think (head bobs), 3..10 walk (legs swing), 11..16 breath wind-up
// (head rears back, jaws open), 16..17 breathing, 18..19 spare poses.
void Drake(Image& c, int f) {
    // Each tint supplies the dark, base and light shades that the shapes below use.
    Tint scale = TintOf(C(170, 50, 40)), belly = TintOf(C(230, 180, 90)), wing = TintOf(C(110, 30, 40));
    int headY = 34, headX = 22, jaw = 0, legA = 0, legB = 0, bob = 0;
    // Thinking frames bob the whole body by 0, +1 and -1 rows.
    if (f <= 2) bob = f == 1 ? 1 : f == 2 ? -1 : 0;
    if (f >= 3 && f <= 10) {
        // The legs swing in opposite directions. Example: frame 5 uses swing[2] = 8, so legA is 8
        // and legB is -8.
        static const int swing[8] = {0, 4, 8, 4, 0, -4, -8, -4};
        legA = swing[f - 3], legB = -swing[f - 3];
        bob = (f == 6 || f == 10) ? 2 : 0;  // foot-falls
    }
    if (f >= 11 && f <= 15) {
        // The head moves right and up by the same amount. Example: frame 13 uses rear 12, giving
        // headX 34 and headY 22, and from frame 13 on the jaws open by 3.
        static const int rear[5] = {4, 8, 12, 10, 12};
        headX = 22 + rear[f - 11], headY = 34 - rear[f - 11], jaw = f >= 13 ? 3 : 0;
    }
    if (f == 16 || f == 17) headX = 18, headY = 70, jaw = f == 16 ? 8 : 10;  // head down, breathing along the floor
    // Frames 18 and up draw the head slightly lower than at rest.
    if (f >= 18) headY = 38;
    // tail, wing, body, legs, neck, head
    FillPoly(c, {{100, 70}, {135, 50 + bob}, {133, 58 + bob}, {104, 84}}, scale.dark);
    FillPoly(c, {{70, 40 + bob}, {112, 4 + bob}, {120, 30 + bob}, {96, 48 + bob}}, wing.base);
    FillPoly(c, {{76, 40 + bob}, {112, 4 + bob}, {104, 30 + bob}}, wing.light);
    FillRect(c, 48 + legA, 74, 16, 30, scale.dark);
    FillRect(c, 84 + legB, 74, 16, 30, scale.dark);
    FillEllipse(c, 76, 64 + bob, 38, 26, scale.base);
    FillEllipse(c, 70, 74 + bob, 26, 12, belly.base);
    FillRect(c, 44 + legA, 100, 22, 4, belly.dark);  // claws
    FillRect(c, 80 + legB, 100, 22, 4, belly.dark);
    ThickLine(c, 52, 58 + bob, headX + 14, headY + bob + 6, 14, scale.base);
    FillEllipse(c, headX, headY + bob, 18, 12, scale.base);
    FillPoly(c,
             {{headX - 18, headY + bob + 2},
              {headX + 6, headY + bob + 2},
              {headX + 6, headY + bob + 8 + jaw},
              {headX - 16, headY + bob + 6 + jaw}},
             scale.dark);
    // The orange mouth shows only while the jaws are open.
    if (jaw)
        FillPoly(c, {{headX - 16, headY + bob + 4}, {headX + 2, headY + bob + 4}, {headX - 14, headY + bob + 4 + jaw}},
                 C(255, 170, 60));
    FillPoly(c, {{headX + 4, headY + bob - 10}, {headX + 22, headY + bob - 22}, {headX + 12, headY + bob - 6}},
             belly.light);  // horn
    FillRect(c, headX - 6, headY + bob - 5, 4, 3, C(255, 230, 80));
    c.Set(headX - 5, headY + bob - 4, C(30, 10, 10));
    // Five spikes along the back, 10 pixels apart from x 60, follow the bob.
    for (int i = 0; i < 5; ++i)
        FillPoly(c, {{60 + i * 10, 40 + bob}, {66 + i * 10, 40 + bob}, {63 + i * 10, 32 + bob}}, belly.light);
    Finish(c);
}

// ---- a figure for every other kind, fitted to its cell ---------------------------------------
const Rgba FIGURE_COLOURS[8] = {C(150, 60, 60),  C(70, 110, 170),  C(90, 140, 80), C(150, 120, 70),
                                C(120, 80, 150), C(160, 160, 170), C(60, 60, 80),  C(180, 100, 50)};

// A standing fighter: the feet on the cell's bottom, the weapon swinging
// forward (left) through the frames of an attack sheet.
void Figure(Image& c, int kind, int sheet, int frame, int count) {
    // The colour comes from a hash of the kind alone, so every sheet of a kind matches.
    Tint t = TintOf(FIGURE_COLOURS[Hash(kind, 7) % 8]);
    // The body height is capped at 96. Attack sheets stand the figure at 3/5 of the width to leave
    // room on the left for the forward swing.
    int h = c.h - 2, cx = sheet == 0 ? c.w / 2 : c.w * 3 / 5;
    if (h > 96) h = 96;
    // Example: a 32×32 cell gives h 30, bw 10, top 1 and leg 10. Frames 1 and 3 (mod 4) shift the
    // feet 2 pixels in opposite directions.
    int bw = h / 3, top = c.h - 1 - h, leg = h / 3, step = (frame % 4 == 1) ? 2 : (frame % 4 == 3) ? -2 : 0;
    FillRect(c, cx - bw / 2 + step, c.h - 1 - leg, bw / 3, leg, t.dark);
    FillRect(c, cx + bw / 6 - step, c.h - 1 - leg, bw / 3, leg, t.dark);
    FillRect(c, cx - bw / 2, top + h / 4, bw, h / 2, t.base);
    FillCircle(c, cx, top + h / 8 + 1, h / 8 + 1, t.light);
    FillRect(c, cx - h / 8, top + h / 8, 2, 2, C(255, 240, 120));
    // weapon: up at rest, sweeping forward and down through an attack
    int ang = sheet == 0 ? 100 : 100 + 110 * frame / (count > 1 ? count - 1 : 1);
    double a = ang * 3.14159265 / 180;
    int hx = cx - bw / 2, hy = top + h / 2, len = h / 2;
    // The sine is subtracted because image y grows downward, so angles below 180 point the weapon
    // up.
    ThickLine(c, hx, hy, hx + (int)(len * std::cos(a)), hy - (int)(len * std::sin(a)), h > 40 ? 3 : 2,
              C(200, 200, 215));
    FillCircle(c, hx, hy, h / 14 + 1, t.light);
    Finish(c);
}

// Only the kinds in the switch draw anything; the others return at once and leave the cell empty,
// without Finish.
void Special(Image& c, int kind, int frame) {
    Tint t = TintOf(FIGURE_COLOURS[Hash(kind, 7) % 8]);
    int w = c.w, h = c.h;
    switch (kind) {
        case MONSTER_FLOOR_HAZARD:  // floor spikes
            for (int i = 0; i < 8; ++i)
                FillPoly(c, {{i * 6, 16}, {i * 6 + 6, 16}, {i * 6 + 3, 4 + (i + frame) % 3 * 2}}, C(200, 200, 215));
            FillRect(c, 0, 13, 48, 3, C(90, 90, 100));
            break;
        case MONSTER_SNAKE_BOSS:
        case MONSTER_SNAKE_SEGMENT:  // serpent head and body
            FillCircle(c, w / 2, h / 2, h / 2 - 2, t.base);
            FillCircle(c, w / 2 - 2, h / 2 - 2, h / 4, t.light);
            if (kind == MONSTER_SNAKE_BOSS) FillRect(c, w / 2 - h / 3, h / 2 - 3, 3, 3, C(255, 240, 120));
            if (kind == MONSTER_SNAKE_SEGMENT && (frame % 4) >= 2) FillCircle(c, w / 2, h / 2, 4, C(255, 140, 40));
            break;
        case MONSTER_SHOCKWAVE:  // giant's shockwave
            // Three rings, with r at 26, 21 and 16; the alpha falls from 168 to 153 to 138 as the
            // rings shrink.
            for (int r = 26; r > 12; r -= 5) FillEllipse(c, 28, 40, r / 2, r, C(200, 220, 255, 90 + r * 3));
            break;
        case MONSTER_BOSS_HAND:  // a fist
            FillRect(c, 4, 6, 16, 14, t.base);
            for (int i = 0; i < 4; ++i) FillRect(c, 4, 6 + i * 4, 4, 3, t.light);
            break;
        case MONSTER_BOSS_EYE:  // the colossus eye: open, closing, closed, glowing
            // Frame 0 is fully open (6 rows). Frames 1 and 2 narrow to 4 and 2 rows. Frames 3 and
            // 4 keep a 1-row slit at y 3. Frame 5 glows red. This case returns without Finish.
            if (frame == 5)
                FillRect(c, 0, 0, 5, 6, C(255, 80, 80));
            else
                FillRect(c, 0, frame == 4 ? 3 : frame, 5,
                         frame == 4          ? 1
                         : 6 - 2 * frame > 0 ? 6 - 2 * frame
                                             : 1,
                         C(250, 250, 240));
            if (frame == 0) FillRect(c, 1, 2, 2, 2, C(30, 10, 10));
            return;
        case MONSTER_LIGHTNING_PIECE:  // lightning pieces, ten shapes
            // The endpoints come from hashes of the frame, so each frame always gets the same
            // three-segment bolt.
            for (int i = 0; i < 3; ++i)
                Line(c, 2 + (int)(Hash(frame, i) % 12), i * 6, 2 + (int)(Hash(frame, i + 1) % 12), i * 6 + 6,
                     C(255, 255, 200));
            return;
        case MONSTER_FALLING_BLOCK:  // a falling block of stone
            FillRect(c, 2, 2 + (frame == 1 ? 2 : 0), 44, frame == 3 ? 20 : 44, C(140, 130, 120));
            if (frame == 3) EraseRect(c, 10, 2, 6, 20);
            break;
        case MONSTER_FLYING_WHEEL:  // a spoked wheel
            FillCircle(c, 20, 20, 18, C(150, 100, 60));
            FillCircle(c, 20, 20, 13, Rgba{});
            for (int i = 0; i < 4; ++i) {
                // Four spokes 45° apart turn 20° per frame.
                double a = (i * 45 + frame * 20) * 3.14159265 / 180;
                Line(c, 20 - (int)(16 * std::cos(a)), 20 - (int)(16 * std::sin(a)), 20 + (int)(16 * std::cos(a)),
                     20 + (int)(16 * std::sin(a)), C(120, 80, 50));
            }
            if (frame == 0)  // blinking in: half see-through
                for (Rgba& px : c.px) px.a = (uint8_t)(px.a / 2);
            break;
        default:
            return;
    }
    Finish(c);
}
}  // namespace

const SheetCut* MonsterSheetCuts(int& count) {
    // count receives the number of rows in CUTS.
    count = (int)(sizeof CUTS / sizeof CUTS[0]);
    return CUTS;
}

bool DrawBigFrame(Image& c, int kind, int sheet, int frame, const SheetCut& cut) {
    // The fire drake and the invisible boss have their own routines. The listed special kinds, and
    // every kind from MONSTER_LIGHTNING_PIECE up, go to Special, where unlisted kinds stay empty.
    // All other kinds get the generic figure. The result is always true.
    if (kind == MONSTER_FIRE_BREATH_BOSS)
        Drake(c, frame);
    else if (kind == MONSTER_INVISIBLE_BOSS)
        DrawLastBossFrame(c, sheet, frame);
    else if (kind == MONSTER_FLOOR_HAZARD || kind == MONSTER_SNAKE_BOSS || kind == MONSTER_SHOCKWAVE ||
             kind == MONSTER_SNAKE_SEGMENT || kind == MONSTER_BOSS_HAND || kind == MONSTER_BOSS_EYE ||
             kind >= MONSTER_LIGHTNING_PIECE)
        Special(c, kind, frame);
    else
        Figure(c, kind, sheet, frame, cut.count);
    return true;
}

void WriteMonsterSheets(Output& out) {
    int n = 0;
    const SheetCut* cuts = MonsterSheetCuts(n);
    for (int i = 0; i < n; ++i) {
        const SheetCut& s = cuts[i];
        // Cells are laid out row by row: frame f lands in column f % across and row f / across.
        // Example: with 10 across, frame 13 is column 3 of row 1.
        Image sheet(s.across * s.w, s.down * s.h);
        for (int f = 0; f < s.count; ++f) {
            Image cell(s.w, s.h);
            // DrawFieldFrame gets the first chance at each frame, and DrawBigFrame draws only the
            // frames it declines.
            if (!DrawFieldFrame(cell, s.kind, s.sheet, f)) DrawBigFrame(cell, s.kind, s.sheet, f, s);
            Blit(sheet, cell, (f % s.across) * s.w, (f / s.across) * s.h);
        }
        char name[40];
        // Kind and sheet are padded to two digits. Example: kind 54, sheet 0 gives
        // "grp/monster54_00.png".
        std::snprintf(name, sizeof name, "grp/monster%02d_%02d.png", s.kind, s.sheet);
        SavePng(out, name, sheet);
    }
}
