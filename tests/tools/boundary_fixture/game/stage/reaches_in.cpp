// A file under game/ that reaches for a monsters header the list does not
// name: the boundary check must fail on this tree.
#include "monsters/core/monster_steps.h"
#include "monsters/monsters.h"
