// Heavy arena fighters: the shield giant (kinds 35, 36 and the gauntlet
// statue's 80) that swings and slams or sends a shockwave along the floor;
// the grappler (37, 38) that guards, hops, dashes, or sweeps low and pins the
// hero in front of itself; and the leaping brute (39, 40, 48) with its
// two-stage swing and its quaking leap (kind 48 adds two ground waves).
// Each has a file of its own: giants.cpp, grapplers.cpp and brutes.cpp.
#pragma once

void UpdateShieldGiant(int slot);
void UpdateGrappler(int slot);
void UpdateLeapingBrute(int slot);
