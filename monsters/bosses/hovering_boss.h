// The hovering boss: floats with a gentle bob, dashes sideways leaving
// fading after-images (boss_dash.h), drops falling blocks, throws a flying
// wheel and summons small field monsters.
#pragma once

// The random horizontal distance (0 to 80) of the summon under way, kept
// from the appearing effect to the spawn.
extern int g_summonOffset;

void UpdateHoveringBoss(int slot);
