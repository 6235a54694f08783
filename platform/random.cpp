// Random numbers: one MT19937 stream for the whole game. RollRandom scales a
// 32-bit draw to 0..n by multiplying and keeping the high half, one draw per
// call, so a fixed seed replays the same game.
#include <cstdint>
#include <random>

#include "platform.h"

namespace {

std::mt19937 g_random;  // default seed until the back end seeds it at start-up

}  // namespace

void SeedRandom(uint32_t seed) { g_random.seed(seed); }

// A negative n has no range to draw from: the draw is still taken and 0 returned.
int RollRandom(int n) {
    const uint64_t r = g_random();
    if (n <= 0) return 0;
    return static_cast<int>((r * (static_cast<uint64_t>(n) + 1)) >> 32);
}
