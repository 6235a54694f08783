// Attack objects of the late bosses: the lightning bolt that grows piece by
// piece, the falling block and the flying wheel. None of them can be struck.
#pragma once

#include "monsters/monsters.h"

// Per-frame steps, each with the record's slot; called only by UpdateMonsters.
void UpdateLightningPiece(int slot);  // kind 87
void UpdateFallingBlock(int slot);    // kind 88
void UpdateFlyingWheel(int slot);     // kind 89
