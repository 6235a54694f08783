// Field monsters placed by the area maps that lie in wait for the hero:
// hoppers (kinds 0..5) that wander on their ledge and hop at him, ceiling
// droppers (6..8) that drop on him from above, ledge stabbers (9..12) that
// patrol and stab low in front of them, and teleporting casters (13..16, 81)
// that appear near him, cast one shot and vanish again.
#pragma once

void UpdateHopper(int slot);
void UpdateCeilingDropper(int slot);
void UpdateLedgeStabber(int slot);
void UpdateTeleportCaster(int slot);
