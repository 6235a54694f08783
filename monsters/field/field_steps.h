// Small steps the field monsters share: where the hero's centre is, the
// attack boxes, a wall cell under a pixel and the frame tables closed by
// ANIM_END. Kept in their own namespace so they never meet another family's
// helpers of the same name.
#pragma once

#include "game/stage/effects.h"  // ANIM_END
#include "game/game_state.h"
#include "monsters/monsters.h"
#include "game/stage/tile_map.h"

namespace field_steps {

inline int PlayerCentreX() { return g_player.x + g_player.width / 2; }
inline int PlayerCentreY() { return g_player.y + g_player.height / 2; }
inline int CentreX(const MonsterRecord& m) { return m.x + m.width / 2; }
inline int CentreY(const MonsterRecord& m) { return m.y + m.height / 2; }

inline void ClearAttackBoxes(MonsterRecord& m) {
    for (int i = 0; i < MONSTER_ATTACK_BOXES; ++i) {
        m.attackBoxX[i] = 0;
        m.attackBoxY[i] = 0;
        m.attackBoxW[i] = 0;
        m.attackBoxH[i] = 0;
    }
}

inline void SetAttackBox(MonsterRecord& m, int box, int x, int y, int w, int h) {
    m.attackBoxX[box] = x;
    m.attackBoxY[box] = y;
    m.attackBoxW[box] = w;
    m.attackBoxH[box] = h;
}

// Whether the attribute cell holding the pixel (x, y) is a wall; cells
// outside the map read as open.
inline bool IsWallAtPixel(int x, int y) {
    return GetMapCellAtPixel(g_areaMap, MAP_LAYER_ATTRIBUTES, x, y) == CELL_WALL;
}

// The kind's parameter P3 + index (index 0 is P3).
inline int KindParam(const MonsterRecord& m, int index) { return g_monsterKinds[m.kind].params[index]; }

// A frame-step length as a divisor: the table reader already raises these
// to 1, and a record filled by hand never divides by zero either.
inline int StepLength(int frames) { return frames < 1 ? 1 : frames; }

struct AnimationStep {
    int frame;   // the entry in force this frame
    bool ended;  // the entry at the advanced counter is ANIM_END
};

// One frame of a table closed by ANIM_END: the entry at counter / step is
// shown, the counter rises by one, and `ended` tells that the next entry is
// the end. A looping table restarts its counter there. A counter that points
// outside the table (never in play) starts the table again.
template <int N>
AnimationStep StepAnimation(const int (&table)[N], int step, int32_t& counter, bool loop) {
    step = StepLength(step);
    if (counter < 0 || counter / step >= N || table[counter / step] == ANIM_END) counter = 0;
    AnimationStep result{table[counter / step], false};
    ++counter;
    const int next = counter / step;
    if (next >= N || table[next] == ANIM_END) {
        result.ended = true;
        if (loop) counter = 0;
    }
    return result;
}

}  // namespace field_steps
