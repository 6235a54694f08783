// Where the hero must get to for an item a treasure chest gives: beside the
// chest on the floor it lands on (it opens), and into the item it drops (he
// takes it). Shared by the area rules, which walk the hero to both.
#pragma once

#include "hero_reach.h"
#include "map_checker.h"

namespace mapcheck {

// The first item kind that is a piece of equipment, and the count of parts.
constexpr int ITEM_FIRST_EQUIPMENT = 30;
constexpr int EQUIP_PARTS = 6;
constexpr int ITEM_TRUE_EQUIPMENT = 10;

// A chest spawned with its top-left at (x, y): false when it never lands or
// stays stuck in a wall (then the item is never given where a map maker
// meant it). `open` is where the hero stands to open it, `take` where his
// centre must pass for the dropped item to be picked up.
bool FindChestItemTargets(const MapFile& map, int x, int y, ReachTarget& open, ReachTarget& take);

}  // namespace mapcheck
