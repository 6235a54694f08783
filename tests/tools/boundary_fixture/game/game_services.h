// A small tree for the boundary check's own test: the list allows geometry.
#pragma once

#include "game/geometry.h"  // Rect
