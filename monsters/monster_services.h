// What the game (game/) may use of the stage objects: the list of the
// monsters headers it includes, each with what it takes from it. The game
// includes these headers directly; a game file that includes any other
// monsters header fails the game_boundary test, so a new dependency on the
// objects' insides shows and is added here on purpose.
#pragma once

#include "monsters/monsters.h"  // the kind table and its reader, the object array, spawning, the per-frame
                                // dispatcher, damage, the sprites and the labels of the objects
