// Small steps only the field monsters share (the steps every family shares
// are in monsters/core/monster_steps.h). Kept in their own namespace so they
// never meet another family's helpers of the same name.
#pragma once

#include "game/stage/effects.h"  // ANIM_END
#include "game/stage/tile_map.h"
#include "monsters/core/monster_steps.h"
#include "monsters/monsters.h"

namespace field_steps {

// A frame-step length as a divisor: the table reader already raises these
// to 1, and a record filled by hand never divides by zero either.
inline int StepLength(int frames) { return frames < 1 ? 1 : frames; }

}  // namespace field_steps
