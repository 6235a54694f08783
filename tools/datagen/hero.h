// The hero figure: posed from a few joints and drawn part by part, so the body
// sheets and every equipment overlay come from one drawing.
#pragma once
#include "image.h"

enum HeroPart {
    PART_NONE = 0,
    PART_BODY,
    PART_WEAPON,
    PART_SHIELD,
    PART_ARMOUR,
    PART_GAUNTLETS,
    PART_BOOTS,
    PART_HELMET
};

struct HeroPose {
    // Joints relative to the 24 x 32 body box, facing left.
    float headX = 12, headY = 6;
    float shoulderX = 12, shoulderY = 12, hipX = 12, hipY = 20;
    float frontHandX = 7, frontHandY = 18, backHandX = 16, backHandY = 19;
    float frontFootX = 9, frontFootY = 31, backFootX = 15, backFootY = 31;
    float kneeBend = 1;      // knees pushed forward (left) by this many pixels
    float swordAngle = 100;  // degrees: 0 right, 90 up, 180 left (forward), 270 down
    float swordLen = 12;     // 0 = no blade shown
    int shield = 1;          // 0 none, 1 carried on the back arm, 2 raised in front
    int smear = 0;           // 1 draws a swing trail ending at the blade
    float smearFrom = 0;     // angle the trail starts from
    bool glow = false;       // spell glow around the blade
};

// Tier -1 draws the plain hero (tier-0 sword and shield, no armour); tiers
// 1..4 draw every piece in that tier's colours. Pixels are tagged by part.
struct HeroCanvas {
    Image col;
    std::vector<uint8_t> part;
    HeroCanvas(int w, int h) : col(w, h), part((size_t)w * h) {}
};
void DrawHero(HeroCanvas& cv, const HeroPose& p, int boxX, int boxY, int tier);
// Copies the pixels of one part (or of the body for PART_BODY) to dst at (dx, dy).
void ExtractPart(const HeroCanvas& cv, HeroPart which, Image& dst, int dx, int dy);
