// The charging boss (kind 58): hops, dashes and calls down lightning, and
// charges through the walls of its room and back across it.
#pragma once

void UpdateChargingBoss(int slot);
