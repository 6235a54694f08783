// The hero's six pose sheets (body and four equipment grades) and the small
// walking figure of the stage overview.
#include <cmath>

#include "datagen.h"
#include "hero.h"

namespace {
// The default joints with the blade at 235 degrees, pointing down and forward.
HeroPose Stand() {
    HeroPose p;
    p.swordAngle = 235;
    return p;
}

// Head, shoulders and hips drop about 8 px, with wider feet and knees bent 4 px.
HeroPose Crouch() {
    HeroPose p = Stand();
    p.headX = 11, p.headY = 15, p.shoulderX = 12, p.shoulderY = 20, p.hipX = 13, p.hipY = 26;
    p.frontFootX = 7, p.backFootX = 17, p.kneeBend = 4;
    p.frontHandX = 7, p.frontHandY = 25, p.backHandX = 16, p.backHandY = 26;
    return p;
}

// The feet lift off the box floor (27 and 29) and the sword arm rises with the blade pointing up
// and forward (150).
HeroPose Jump() {
    HeroPose p = Stand();
    p.frontFootX = 8, p.frontFootY = 27, p.backFootX = 16, p.backFootY = 29, p.kneeBend = 3;
    p.frontHandX = 6, p.frontHandY = 13, p.swordAngle = 150;
    return p;
}

// Puts the sword hand on a circle around the shoulder, in the blade's direction.
void Swing(HeroPose& p, float angle, float reach, float len) {
    // The pivot is 2 px ahead of and 1 px below the shoulder. For example, shoulder (12,12), angle
    // 90 and reach 7 put the hand at (10,6) with the blade pointing up.
    float a = angle * 3.14159265f / 180.f;
    p.swordAngle = angle;
    p.swordLen = len;
    p.frontHandX = p.shoulderX - 2 + std::cos(a) * reach;
    p.frontHandY = p.shoulderY + 1 - std::sin(a) * reach;
}

// Shifts the head by the full amount and shoulders and hands by 80%, leaving hips and feet fixed.
// A negative dx tips the upper body forward.
void Lean(HeroPose& p, float dx) {
    p.headX += dx;
    p.shoulderX += dx * 0.8f;
    p.frontHandX += dx * 0.8f;
    p.backHandX += dx * 0.8f;
}

// Frame f of the 17-frame body sheet in a 24x32 box. Unlisted indices fall back to the standing
// pose.
HeroPose BodyFrame(int f) {
    HeroPose p = Stand();
    switch (f) {
        case 2:
            return Crouch();
        case 3:
            return Jump();
        case 4:
        // a picks which hand is high and which foot is raised, so frames 4 and 5 alternate.
        case 5: {  // climbing: hands up in turn, blade put away
            p.swordLen = 0, p.shield = 0;
            bool a = f == 4;
            p.frontHandX = 8, p.frontHandY = a ? 3 : 9;
            p.backHandX = 16, p.backHandY = a ? 10 : 4;
            p.frontFootX = 9, p.frontFootY = a ? 31 : 28;
            p.backFootX = 15, p.backFootY = a ? 28 : 31;
            p.headX = 12;
            return p;
        }
        // Cases 6 to 8 guard with the raised front shield while standing, crouching and jumping.
        case 6:
            p.shield = 2, p.frontHandX = 11, p.frontHandY = 18, p.swordAngle = 70;
            return p;
        case 7:
            p = Crouch();
            p.shield = 2;
            p.shoulderY = 20;
            p.swordAngle = 80;
            return p;
        case 8:
            p = Jump();
            p.shield = 2;
            p.swordAngle = 70;
            p.frontHandX = 11;
            return p;
        // Head and shoulders shift back by k (3 or 4), and the back hand reaches out to x 20.
        case 9:
        case 10: {
            float k = f == 9 ? 3 : 4;
            p.headX = 12 + k, p.headY = 7, p.shoulderX = 12 + k * 0.7f, p.shoulderY = 13;
            p.frontHandX = 6, p.frontHandY = 12 + (f == 10 ? 2 : 0), p.swordAngle = 120;
            p.backHandX = 20, p.backHandY = 15, p.frontFootX = 7, p.backFootX = 16;
            return p;
        }
        case 11:
        case 12:
        case 13:
        case 14: {
            // Foot positions for four walk steps. In steps 1 and 3 one foot lifts to y 29, and the
            // head and shoulders bob up 1 px.
            static const float ff[4][2] = {{5, 31}, {10, 29}, {16, 31}, {13, 31}};
            static const float bf[4][2] = {{17, 31}, {13, 31}, {7, 31}, {10, 29}};
            int k = f - 11;
            p.frontFootX = ff[k][0], p.frontFootY = ff[k][1], p.backFootX = bf[k][0], p.backFootY = bf[k][1];
            p.kneeBend = 2;
            float bob = (k == 1 || k == 3) ? -1.f : 0.f;
            p.headY += bob, p.shoulderY += bob;
            // In step 2 the hands come 2 px closer together.
            p.frontHandX = 8 + (k == 2 ? 2 : 0), p.backHandX = 16 - (k == 2 ? 2 : 0);
            return p;
        }
        // A leaning run: frame 15 takes a long stride (feet at 2 and 21), frame 16 a short one
        // with the back foot raised.
        case 15:
        case 16: {
            Lean(p, -3);
            p.hipX = 13;
            bool a = f == 15;
            p.frontFootX = a ? 2 : 8, p.frontFootY = 30, p.backFootX = a ? 21 : 16, p.backFootY = a ? 30 : 28;
            p.kneeBend = 2, p.swordAngle = 200, p.frontHandY = 19;
            return p;
        }
        // Frames 0 and 1, plus any index not listed above.
        default:
            return p;  // 0 stand, 1 spare
    }
}

// Frames 0..7 swing through 65..250 degrees, leaning 0.6 px more each frame up to frame 5 (3 px).
// Frames 3..6 show a trail from 90. For example, frame 4 leans 2.4 px and swings to 185.
HeroPose SlashFrame(int f) {  // pose 1, standing slash
    HeroPose p = Stand();
    p.frontFootX = 5, p.backFootX = 19, p.kneeBend = 2;
    static const float ang[8] = {65, 95, 125, 155, 185, 215, 240, 250};
    if (f < 8) {
        Lean(p, -(float)std::min(f, 5) * 0.6f);
        Swing(p, ang[f], 7, 18);
        if (f >= 3 && f <= 6) p.smear = 1, p.smearFrom = 90;
        return p;
    }
    // Frame 8 raises the shield with the upper body pushed back 2 px.
    if (f == 8) {  // guard recoil
        p.shield = 2, p.swordAngle = 70, p.frontHandX = 11;
        Lean(p, 2);
        return p;
    }
    // 9: the ending's standing pose, blade raised high
    p.frontFootX = 9, p.backFootX = 15;
    Swing(p, 88, 9, 18);
    p.frontHandX = 10;
    return p;
}

// Frames 0..7 swing from a crouch, with a trail from 120 on frames 2..5.
HeroPose LowFrame(int f) {  // pose 2, crouching slash, plunge landing, quake spell
    HeroPose p = Crouch();
    static const float ang[8] = {120, 145, 165, 180, 195, 205, 215, 220};
    if (f < 8) {
        Swing(p, ang[f], 7, 18);
        if (f >= 2 && f <= 5) p.smear = 1, p.smearFrom = 120;
        // Frame 7 keeps the hand where angle 220 placed it but points the blade at 215.
        if (f == 7) p.swordAngle = 215;
        return p;
    }
    // Frame 8 swings steeply down with the head moved 2 px forward.
    if (f == 8) {
        Swing(p, 250, 6, 18);
        p.headX -= 2;
        return p;
    }
    // 9..13 (and 6 reused) quake spell: blade planted before the knees, glowing
    p.frontHandX = 5, p.frontHandY = 18 + (f % 2), p.swordAngle = 270, p.swordLen = 14;
    p.backHandX = 8, p.backHandY = 19;
    p.glow = (f % 2) == 1;
    return p;
}

// Frames 0..7 swing from a jump, with a trail from 100 on frames 2..6.
HeroPose AirFrame(int f) {  // pose 3, air slash, down stab, plunge, screen spell
    HeroPose p = Jump();
    static const float ang[8] = {80, 110, 140, 170, 200, 230, 255, 268};
    if (f < 8) {
        Swing(p, ang[f], 7, 18);
        if (f >= 2 && f <= 6) p.smear = 1, p.smearFrom = 100;
        return p;
    }
    // Frames 8 and 9 point the blade straight down from a low hand; frame 9 tucks both feet 2–3 px
    // higher.
    if (f == 8 || f == 9) {
        p.frontHandX = 10, p.frontHandY = 24, p.swordAngle = 270, p.swordLen = 18;
        p.frontFootY = f == 9 ? 25 : 27, p.backFootY = f == 9 ? 26 : 29;
        return p;
    }
    // 10: screen spell, both arms up with the blade held high and glowing
    p.frontHandX = 10, p.frontHandY = 2, p.backHandX = 14, p.backHandY = 2;
    p.swordAngle = 90, p.swordLen = 16, p.glow = true, p.shield = 0;
    return p;
}

// Frames 0..4 swing back up from 240 to 100, with a trail from 240 starting at frame 1. Frames
// 5..9 are a longer second swing (reach 8, length 20) with a lean growing 1 px per frame. Frames
// 10..13 are a dash; 14 and 15 cast a spell.
HeroPose ComboFrame(int f) {  // pose 4
    HeroPose p = Stand();
    p.frontFootX = 5, p.backFootX = 19, p.kneeBend = 2;
    if (f <= 4) {
        static const float ang[5] = {240, 205, 165, 130, 100};
        Swing(p, ang[f], 7, 18);
        if (f >= 1) p.smear = 1, p.smearFrom = 240;
        return p;
    }
    if (f <= 9) {
        static const float ang[5] = {70, 115, 165, 210, 240};
        Lean(p, -(float)(f - 5));
        Swing(p, ang[f - 5], 8, 20);
        if (f >= 7) p.smear = 1, p.smearFrom = 80;
        p.frontFootX = 3;
        return p;
    }
    if (f <= 13) {  // dash attack: a running thrust
        Lean(p, -3);
        // Reach alternates 8 and 9 with (f-10) % 2, and the stride alternates with f's parity.
        Swing(p, 180, 8 + (f - 10) % 2, 20);
        bool a = (f % 2) == 0;
        p.frontFootX = a ? 2 : 8, p.backFootX = a ? 21 : 16, p.frontFootY = 30;
        return p;
    }
    // Frames 14 and 15 both glow; only frame 15 adds a trail from 150 to 180.
    Swing(p, 180, 9, 18);  // 14, 15 shockwave spell
    p.glow = true;
    p.smear = f == 15, p.smearFrom = 150;
    return p;
}

// Starts from climbing frame 4 (front hand high) and swings the front arm through the 8 angles. f
// must stay in 0..7 to index ang.
HeroPose LadderFrame(int f) {  // pose 5
    HeroPose p = BodyFrame(4);
    p.shield = 1;
    p.backHandX = 16, p.backHandY = 6;
    static const float ang[8] = {70, 100, 130, 160, 190, 215, 235, 245};
    Swing(p, ang[f], 7, 18);
    if (f >= 2 && f <= 6) p.smear = 1, p.smearFrom = 90;
    return p;
}

// Each cell is w x h with the 24x32 pose box at (boxX, boxY). A 72-wide cell with boxX 32 leaves
// 32 px ahead of the figure and 16 px behind for blades and trails.
struct PoseSheet {
    int frames, w, h, boxX, boxY;
    HeroPose (*frame)(int);
};
// Frame counts match what each frame function handles. SlashFrame treats 9 and above alike,
// AirFrame 10 and above, and LadderFrame reads its table directly.
const PoseSheet SHEETS[6] = {
    {17, 24, 32, 0, 0, BodyFrame},  {10, 72, 56, 32, 24, SlashFrame}, {14, 72, 48, 32, 16, LowFrame},
    {11, 72, 72, 32, 24, AirFrame}, {16, 72, 48, 32, 16, ComboFrame}, {8, 72, 72, 32, 24, LadderFrame},
};
// Index 0 names the plain sheet; 1..4 follow the tiers.
const char* GRADES[5] = {"def", "gre", "red", "ble", "blk"};
// Overlay rows of the body-equipment sheets.
const HeroPart ROWS[6] = {PART_WEAPON, PART_SHIELD, PART_ARMOUR, PART_GAUNTLETS, PART_BOOTS, PART_HELMET};

// ---- the walking figure of the overview -----------------------------------
// Tiny figure in 16 x 16: dir 0 down, 1 up, 2 left, 3 right; step 0 or 1.
void DrawWalker(HeroCanvas& cv, int ox, int dir, int step, int tier) {
    // Copies opaque scratch pixels into canvas rows 0..15 at columns ox..ox+15, replacing colour
    // and tag. It then resets the scratch to an empty 16x16 image for the next part.
    auto stamp = [&](Image& s, int id) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (s.Get(x, y).a) {
                    size_t i = (size_t)y * cv.col.w + ox + x;
                    cv.col.px[i] = s.Get(x, y);
                    cv.part[i] = (uint8_t)id;
                }
        s = Image(16, 16);
    };
    bool eq = tier >= 1;
    // Read only when eq is true, so entry 0 is never drawn.
    static const Rgba metal[5] = {C(0, 0, 0), C(110, 200, 120), C(225, 80, 70), C(100, 150, 245), C(80, 64, 100)};
    Rgba m = metal[eq ? tier : 0];
    Image s(16, 16);
    int lift = step ? 1 : 0;
    // legs
    FillRect(s, 5, 12, 2, 3 - (dir < 2 ? lift : 0), C(74, 62, 66));
    FillRect(s, 9, 12, 2, 3 - (dir < 2 ? 1 - lift : 0) - (dir >= 2 ? lift : 0), C(74, 62, 66));
    FillRect(s, 5, 14, 2, 1, C(96, 62, 40));
    FillRect(s, 9, 14, 2, 1, C(96, 62, 40));
    stamp(s, PART_BODY);
    if (eq) {
        FillRect(s, 5, 13, 2, 2, m);
        FillRect(s, 9, 13, 2, 2, m);
        stamp(s, PART_BOOTS);
    }
    // body
    FillRect(s, 4, 8, 8, 5, C(58, 92, 150));
    stamp(s, PART_BODY);
    if (eq) {
        FillRect(s, 4, 8, 8, 4, m);
        FillRect(s, 4, 11, 8, 1, Shade(m, 70));
        stamp(s, PART_ARMOUR);
    }
    // arms
    int swing = step ? 1 : -1;
    FillRect(s, 3, 9 + (dir < 2 ? swing : 0), 1, 3, C(240, 196, 150));
    FillRect(s, 12, 9 - (dir < 2 ? swing : 0), 1, 3, C(240, 196, 150));
    stamp(s, PART_BODY);
    if (eq) {
        FillRect(s, 3, 9 + (dir < 2 ? swing : 0), 1, 2, m);
        FillRect(s, 12, 9 - (dir < 2 ? swing : 0), 1, 2, m);
        stamp(s, PART_GAUNTLETS);
    }
    // shield on the back or the side
    if (dir != 0) {
        int sx = dir == 1 ? 6 : dir == 2 ? 9 : 3;
        FillRect(s, sx, 8, 4, 4, eq ? Shade(m, 80) : C(150, 100, 50));
        stamp(s, eq ? PART_SHIELD : PART_BODY);
    }
    // head
    FillCircle(s, 8, 5, 3, C(240, 196, 150));
    if (dir == 1)
        FillCircle(s, 8, 5, 3, C(132, 74, 40));
    else {
        FillEllipse(s, 8, 3, 3, 1, C(132, 74, 40));
        if (dir == 0) {
            s.Set(7, 5, C(22, 16, 26));
            s.Set(9, 5, C(22, 16, 26));
        }
        if (dir == 2) {
            s.Set(6, 5, C(22, 16, 26));
            FillRect(s, 9, 3, 3, 3, C(132, 74, 40));
        }
        if (dir == 3) {
            s.Set(10, 5, C(22, 16, 26));
            FillRect(s, 5, 3, 3, 3, C(132, 74, 40));
        }
    }
    stamp(s, PART_BODY);
    if (eq) {
        FillEllipse(s, 8, 3, 4, 2, m);
        FillRect(s, 4, 3, 9, 1, Shade(m, 130));
        stamp(s, PART_HELMET);
    }
}
}  // namespace

// Each frame of each pose is drawn once plain and once per tier, each time on a fresh canvas. The
// plain canvas gives one cell of the body strip; each tier canvas gives six overlay cells stacked
// in ROWS order under the same column.
void WriteHeroSheets(Output& out) {
    for (int pose = 0; pose < 6; ++pose) {
        const PoseSheet& s = SHEETS[pose];
        Image body(s.frames * s.w, s.h);
        // One image per tier 1..4, six cell rows tall.
        Image grades[4] = {Image(s.frames * s.w, 6 * s.h), Image(s.frames * s.w, 6 * s.h),
                           Image(s.frames * s.w, 6 * s.h), Image(s.frames * s.w, 6 * s.h)};
        for (int f = 0; f < s.frames; ++f) {
            HeroPose p = s.frame(f);
            // A fresh canvas per draw, since DrawHero only adds pixels and tags.
            HeroCanvas plain(s.w, s.h);
            DrawHero(plain, p, s.boxX, s.boxY, -1);
            ExtractPart(plain, PART_BODY, body, f * s.w, 0);
            for (int t = 1; t <= 4; ++t) {
                HeroCanvas cv(s.w, s.h);
                DrawHero(cv, p, s.boxX, s.boxY, t);
                for (int r = 0; r < 6; ++r) ExtractPart(cv, ROWS[r], grades[t - 1], f * s.w, r * s.h);
            }
        }
        char name[64];
        // The pose index is written as two digits in each file name.
        std::snprintf(name, sizeof name, "grp/brem_def%02d.png", pose);
        SavePng(out, name, body);
        for (int t = 1; t <= 4; ++t) {
            std::snprintf(name, sizeof name, "grp/brem_%s%02d.png", GRADES[t], pose);
            SavePng(out, name, grades[t - 1]);
        }
    }
    // Overview figure: frames 0-1 down, 2-3 up, 4-5 left, 6-7 right.
    const HeroPart stRows[5] = {PART_HELMET, PART_ARMOUR, PART_GAUNTLETS, PART_SHIELD, PART_BOOTS};
    // Eight 16x16 walker cells side by side: f/2 picks the direction and f%2 the step.
    Image body(128, 16);
    HeroCanvas plain(128, 16);
    for (int f = 0; f < 8; ++f) DrawWalker(plain, f * 16, f / 2, f % 2, -1);
    ExtractPart(plain, PART_BODY, body, 0, 0);
    SavePng(out, "grp/brem_st_def00.png", body);
    for (int t = 1; t <= 4; ++t) {
        HeroCanvas cv(128, 16);
        for (int f = 0; f < 8; ++f) DrawWalker(cv, f * 16, f / 2, f % 2, t);
        // Five overlay rows in stRows order with no weapon row, since the walker draws no blade.
        Image sheet(128, 80);
        for (int r = 0; r < 5; ++r) ExtractPart(cv, stRows[r], sheet, 0, r * 16);
        char name[64];
        std::snprintf(name, sizeof name, "grp/brem_st_%s00.png", GRADES[t]);
        SavePng(out, name, sheet);
    }
}
