// Arena duellists: sword fighters that sleep in an arena zone and duel the
// hero once he enters it. The plain duellist (kinds 29, 30) swings once; the
// flurry duellist (31, 32) cuts low and high in a flurry, and kind 32 adds
// two charged heavy strikes; the mirror duellist (33, 34) copies the hero's
// boots and gauntlets in its step speed, backstep, guard and combos.
#pragma once

void UpdateKind29Duelist(int slot);
void UpdateKind31Duelist(int slot);
void UpdateMirrorDuelist(int slot);
