// Sound effect files for the boss tests, written by the effect's name.
#pragma once

#include <cstdio>

#include "game/frame/sound_effects.h"
#include "stage_fixture.h"

namespace boss_room {

// Writes a short silent file where LoadSounds looks for `effect`.
inline void WriteSilentEffect(SoundEffect effect) {
    char path[32];
    std::snprintf(path, sizeof path, "sound/SE%02d.wav", static_cast<int>(effect));
    WriteSilentWav(path, 2);
}

}  // namespace boss_room
