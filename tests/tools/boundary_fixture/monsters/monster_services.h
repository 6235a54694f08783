// A small tree for the boundary check's own test: the game may use the chief
// header only.
#pragma once

#include "monsters/monsters.h"  // the objects
