// Two ways a boss room can put its boss to sleep in the middle of the fight.
// A boss sleeps whenever its zone (the cell under its centre) differs from
// the hero's (the cells under both his sides at his centre row, 0 when they
// differ); asleep, the snake loses its whole body and the others start over.
//   - A flying boss tests walls only at the four corners of its box, so it
//     passes into a wall thinner than the box (a one-cell slab under the
//     snake's 16-pixel head). With its centre in the wall its zone reads as
//     wall, and since no hero can stand in a wall it never wakes again.
//   - The hero probes walls beside him only just under his head and at his
//     feet, so he walks or jumps sideways into a slab thinner than the gap
//     between the two. With a side in the slab his zone reads 0 while he is
//     still inside the room.
// Shared by the area rules.
#pragma once

#include "map_checker.h"

namespace mapcheck {

// A place in pixels: a box's top-left corner.
struct PixelPlace {
    int x = 0, y = 0;
};

// The first place the moves of a boss of `kind` spawned with its w x h wall
// box at (x, y) can take it where the cell under its centre is a wall; false
// when there is none, or when the kind does not fly (the walkers keep their
// floor; the charging boss ignores its zone while it passes through walls).
// The snake's head moves 2 pixels along both axes at once, in any of the four
// diagonals; the hovering boss dashes sideways and bobs up to 3 pixels above
// the height it was placed at without a wall test.
bool FindBossSinkPlace(const MapFile& map, int kind, int x, int y, int w, int h, PixelPlace& sink);

// The first place the hero, walking, jumping and climbing from his start
// cell, stands or flies with each side at his centre row either in `zone`
// or in a wall and not both in the zone: inside the room yet out of its
// zone. False when he never can.
bool FindHeroZoneLoss(const MapFile& map, int startCol, int startRow, bool doubleJump, int zone, PixelPlace& at);

}  // namespace mapcheck
