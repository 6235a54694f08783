// The fire-breath boss (kind 54) and its invisible extra hit box (kind 69).
#pragma once

void UpdateFireBreathBoss(int slot);
void UpdateBossHitbox(int slot);
