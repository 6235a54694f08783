// Soak mode of the headless runner: the whole program played by random key
// presses from a seed for a given number of frames, with the draw list, the
// object arrays and the map records checked after every frame.
#pragma once

#include <cstdint>

// Plays `frames` frames (restarting the program whenever it quits early) in
// the current directory, which must hold the game's data. Prints frames run,
// the frames spent in each scene and the peak memory. Returns 0 when every
// check held; a failed check prints what failed and aborts.
int RunSoak(uint32_t seed, int64_t frames);
