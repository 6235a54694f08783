// Small helpers the field monster suites share: the hero placed by his
// centre, box checks, and sound effects written and counted by their names.
#pragma once

#include <cstdio>
#include <string>

#include "game/frame/sound.h"
#include "game/frame/sound_effects.h"
#include "game/geometry.h"
#include "monster_fixture.h"
#include "stage_fixture.h"

// The hero with his centre at (cx, cy).
inline void HeroCentredAt(int cx, int cy) { PlaceHero(cx - PLAYER_WIDTH / 2, cy - PLAYER_HEIGHT / 2); }

inline bool AttackArmed(const MonsterRecord& m) { return m.attackBoxX[0] != 0 || m.attackBoxW[0] != 0; }

inline bool SameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Attack box `box` of the record as a Rect.
inline Rect AttackBox(const MonsterRecord& m, int box) {
    return Rect{m.attackBoxX[box], m.attackBoxY[box], m.attackBoxW[box], m.attackBoxH[box]};
}

// How often `effect` was started since the sound log was cleared.
inline int CountEffectStarts(SoundEffect effect) {
    int n = 0;
    for (int i = 0; i < HeadlessSoundStartCount(); ++i) {
        if (HeadlessGetSoundStart(i)->clip == g_seHandles[effect] && g_seHandles[effect] > 0) ++n;
    }
    return n;
}
