// The head-up display: life gauge, inventory bar with the key compass, and
// the title card shown while an area loads.
#pragma once

#include "game/hero/items.h"

extern int g_lifeBlinkCounter;     // 0..3
extern int g_compassBlinkCounter;  // 0..7

void DrawLifeGauge(int maxLife, int life, int healPool, int shownLife);
void DrawInventoryBar(const Inventory& inventory);
void ShowAreaTitleCard(int stage, int area);

// The compass glyph (0..9) for the key position relative to the hero.
int ComputeCompassGlyph();
