// Field monsters placed by the area maps: the armoured crawler (kind 47)
// that always guards and bites a crouching hero, the curling walker (50)
// that curls up to heal, and the bouncing spark (51) the sword cannot touch.
#pragma once

void UpdateArmoredCrawler(int slot);
void UpdateCurlingWalker(int slot);
void UpdateBouncingSpark(int slot);
