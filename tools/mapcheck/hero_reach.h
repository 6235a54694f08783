// The hero's reach over an area map: every place he can get to from his start
// marker by walking, jumping (and double-jumping with the boots), climbing
// ladders and falling, moved pixel by pixel with the same cell probes, speeds
// and rises as his movement in play. Moves that only make him faster (dashes,
// air dashes) are left out, so a place found here is one a player can reach.
#pragma once

#include <vector>

#include "game/hero/hero_motion.h"
#include "map_checker.h"

namespace mapcheck {

// A place to reach. Positions are the hero's top-left in pixels.
struct ReachTarget {
    enum Kind {
        TOUCH,      // his box within sword reach of the rectangle (any position, in the air too)
        STAND_AT,   // standing with x in [x0, x1] and y in [y0, y1]
        IN_ZONE,    // his zone (the cells under both sides of his centre row) equals `zone`
        CENTRE_IN,  // his centre inside [x0, x1] x [y0, y1] (any position)
        ZONE_LOST,  // a side at his centre row in a slab of `zone` (below), the other in the zone or one too
    };
    Kind kind = TOUCH;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int zone = 0;
    bool reached = false;
    int atX = 0, atY = 0;  // where it was first reached
};

// A slab of a zone: a run of wall cells in a column with the zone's cells
// right above and below it. One of at most this many cells fits between the
// two probes beside the hero (just under his head and at his feet), so he
// walks or jumps sideways into it.
constexpr int THIN_SLAB_CELLS = (PLAYER_HEIGHT - 1 - PLAYER_SIDE_PROBE_Y - 1) / MAP_CHIP_SIZE;

// The sword's reach beyond the hero's box used by TOUCH.
constexpr int SWORD_REACH_X = 32;
constexpr int SWORD_REACH_Y = 8;

// Walks the map from the start marker cell (startCol, startRow), the hero
// falling from there as at the start of an area. `extraWalls` (optional,
// width x height) marks cells that count as walls on top of layer 2 (a
// gauntlet statue's column before it crumbles). Sets `reached` on targets.
void WalkHeroReach(const MapFile& map, int startCol, int startRow, bool doubleJump,
                   const std::vector<uint8_t>* extraWalls, std::vector<ReachTarget>& targets);

}  // namespace mapcheck
