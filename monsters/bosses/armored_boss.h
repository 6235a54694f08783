// The armoured boss (kind 55), a stepping walker whose body cannot be struck,
// with its parts: the eye (kind 76), its only weak point, and two hands
// (kind 75) that leave the body, float over the hero and drop on him.
#pragma once

// Paces the eye's glow during the laser; shared by every eye and kept from
// one fight to the next (0..5).
extern int g_eyeGlowCounter;

void UpdateArmoredBoss(int slot);
void UpdateBossEye(int slot);
void UpdateBossHand(int slot);
