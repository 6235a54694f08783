// A file under monsters/ that reaches for a game header the list does not
// name: the boundary check must fail on this tree.
#include "game/game_state.h"
#include "game/geometry.h"
