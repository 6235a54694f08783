// Arena monsters that fight through other objects: the brood mother (kind 49)
// that climbs to the ceiling, lays young and bursts a brood on the floor; the
// minion summoner (41, 42) that calls up minions and, kind 42, fires bolts;
// and the chain caster (43..46 and the gauntlet statue's 82) that casts an
// extending chain or, kinds 45, 46 and 82 at close range, breathes fire.
// The brood mother is in brood_mother.cpp, the other two in summoners.cpp.
#pragma once

void UpdateBroodMother(int slot);
void UpdateMinionSummoner(int slot);
void UpdateChainCaster(int slot);
