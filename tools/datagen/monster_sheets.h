// Monster sheets: the cut of every sheet file and the routines that draw one
// frame of a kind into a cell of the cut's size. Every picture faces left.
#pragma once
#include "image.h"

struct SheetCut {
    int kind, sheet, count, across, down, w, h;
};
// Every monster sheet file the game loads (kinds 53, 72, 80..82 and 90..99
// have none; kind 69 uses grp/space.png and kind 71 is the chest sheet).
const SheetCut* MonsterSheetCuts(int& count);

// Field monsters, their children and the small parts (monster_field.cpp).
bool DrawFieldFrame(Image& c, int kind, int sheet, int frame);
// Bosses, the arena gate and every other kind (monster_bosses.cpp).
bool DrawBigFrame(Image& c, int kind, int sheet, int frame, const SheetCut& cut);
// The last boss, the unseen king: both his sheets (last_boss_figure.cpp).
void DrawLastBossFrame(Image& c, int sheet, int frame);

// Shared helpers.
struct Tint {
    Rgba base, dark, light;
};
Tint TintOf(Rgba base);
void Finish(Image& c);  // edge light and dark outline
