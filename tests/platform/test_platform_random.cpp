// Random numbers: RollRandom against known MT19937 outputs for the standard
// seed, one draw per call, and replay after reseeding.
#include <gtest/gtest.h>

#include <climits>

#include "platform.h"

namespace {

struct RollCase {
    uint32_t draw;  // the MT19937 output the call consumes (seed 5489)
    int n;
    int expected;  // (draw * (n + 1)) >> 32, 0 when n <= 0
};

// The first ten outputs of MT19937 seeded with 5489.
const RollCase ROLL_CASES[] = {
    {3499211612u, INT_MAX, 1749605806},
    {581869302u, 9, 1},
    {3890346734u, 0, 0},  // n = 0 still takes a draw
    {3586334585u, 99, 83},
    {545404204u, 1, 0},
    {4161255391u, 255, 248},
    {3922919429u, 5, 5},
    {949333985u, 1000, 221},
    {2715962298u, 3, 2},
    {1323567403u, -7, 0},  // no range: 0, and the draw is still taken
};

TEST(RollRandom, MatchesKnownOutputsForSeed5489) {
    SeedRandom(5489);
    for (const RollCase& c : ROLL_CASES) {
        EXPECT_EQ(RollRandom(c.n), c.expected) << "draw " << c.draw << " n " << c.n;
        EXPECT_EQ(c.expected, c.n <= 0 ? 0 : static_cast<int>((uint64_t{c.draw} * (uint64_t(c.n) + 1)) >> 32));
    }
}

TEST(RollRandom, TenThousandthDrawIsTheStandardValue) {
    SeedRandom(5489);
    for (int i = 0; i < 9999; ++i) RollRandom(0);
    EXPECT_EQ(RollRandom(INT_MAX), static_cast<int>(4123659995u >> 1));
}

TEST(RollRandom, StaysWithinZeroToN) {
    SeedRandom(12345);
    const int ns[] = {1, 2, 3, 7, 10, 100, 65535};
    for (int n : ns) {
        bool sawZero = false;
        bool sawN = false;
        for (int i = 0; i < 20000; ++i) {
            const int v = RollRandom(n);
            ASSERT_GE(v, 0);
            ASSERT_LE(v, n);
            sawZero |= v == 0;
            sawN |= v == n;
        }
        if (n <= 100) {
            EXPECT_TRUE(sawZero) << n;
            EXPECT_TRUE(sawN) << n;
        }
    }
}

TEST(RollRandom, ReseedingReplaysTheSameSequence) {
    int first[50];
    SeedRandom(777);
    for (int& v : first) v = RollRandom(1000);
    SeedRandom(777);
    for (int v : first) EXPECT_EQ(RollRandom(1000), v);
}

}  // namespace
