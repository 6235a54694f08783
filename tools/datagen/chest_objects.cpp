// Treasure chests: the sample maps hand out the key, the exit door and the
// items through chests. One sheet serves both chest kinds (the biting chest
// and the treasure chest); their rows are in the monster table.
#include "datagen.h"

namespace {
void Chest(Image& im, int ox, int frame) {
    Rgba wood = C(160, 96, 44), woodD = C(100, 56, 26), band = C(230, 190, 70), inside = C(40, 20, 16);
    FillRect(im, ox + 3, 12, 26, 12, wood);
    FillRect(im, ox + 3, 16, 26, 2, band);
    for (int i = 0; i < 4; ++i) Line(im, ox + 6 + i * 7, 12, ox + 6 + i * 7, 23, woodD);
    if (frame == 0) {
        FillRect(im, ox + 3, 6, 26, 7, Shade(wood, 115));
        FillRect(im, ox + 3, 6, 26, 1, Shade(wood, 140));
        FillRect(im, ox + 14, 10, 4, 5, band);
        im.Set(ox + 15, 12, woodD);
    } else {
        FillRect(im, ox + 4, 9, 24, 4, inside);
        FillPoly(im, {{ox + 3, 9}, {ox + 29, 9}, {ox + 27, 1}, {ox + 5, 1}}, Shade(wood, 115));
        FillRect(im, ox + 5, 1, 22, 1, band);
        if (frame == 1) {  // the mimic's teeth and eyes
            for (int i = 0; i < 6; ++i)
                FillPoly(im, {{ox + 5 + i * 4, 9}, {ox + 9 + i * 4, 9}, {ox + 7 + i * 4, 13}}, C(250, 250, 240));
            FillRect(im, ox + 9, 4, 3, 2, C(255, 50, 50));
            FillRect(im, ox + 20, 4, 3, 2, C(255, 50, 50));
        } else {
            FillRect(im, ox + 6, 8, 20, 3, C(255, 230, 120, 200));  // a glint of treasure
        }
    }
    EdgeShade(im, ox, 0, 32, 24);
    Outline(im, C(24, 14, 10), ox, 0, 32, 24);
}
}  // namespace

void WriteChestObjects(Output& out) {
    Image sheet(96, 24);
    for (int f = 0; f < 3; ++f) Chest(sheet, f * 32, f);
    SavePng(out, "grp/monster71_00.png", sheet);
}
