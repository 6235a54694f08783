// Soak mode of the headless runner: the whole program played by random key
// presses from a seed for a given number of frames, with the draw list, the
// object arrays and the map records checked after every frame.
#pragma once

#include <cstdint>

// Plays `frames` frames in runs of a few thousand frames (most of them
// entering random areas of random stages straight from a random saved
// progress, the rest playing the whole program from its title) in the
// current directory, which must hold the game's data. Prints frames run, the
// frames spent in each scene, the areas visited, the monster kinds met and
// the peak memory. Returns 0 when every check held; a failed check prints
// what failed and aborts.
int RunSoak(uint32_t seed, int64_t frames);
