// Field monsters placed by the area maps: thrust patrollers (kinds 17..21)
// that lunge with a spear, edge crawlers (22..25) that creep around solid
// blocks, and ghosts (26..28) that drift through corridors and cast shots.
#pragma once

void UpdateThrustPatroller(int slot);
void UpdateEdgeCrawler(int slot);
void UpdateGhost(int slot);
