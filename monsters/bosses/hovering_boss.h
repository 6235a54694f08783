// The hovering boss: floats with a gentle bob, dashes sideways leaving
// fading after-images, drops falling blocks, throws a flying wheel and
// summons small field monsters. Its after-images are shared with the
// invisible boss.
#pragma once

// The random horizontal distance (0 to 80) of the summon under way, kept
// from the appearing effect to the spawn.
extern int g_summonOffset;

void UpdateHoveringBoss(int slot);

// One frame of an after-image (a record with variant 1 of a dashing boss's
// own kind), after the kind has set its size and boxes: it stays where it was
// left, blinks ever more sparsely, sinks behind the other sprites and is
// freed on its 22nd update or once its boss's record is free.
void UpdateAfterImage(int slot);

// Spawns an after-image of the boss at `bossSlot` at the boss's position;
// nothing when no record is free.
void SpawnAfterImage(int bossSlot);
