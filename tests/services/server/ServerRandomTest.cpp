#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "services/server/ServerRandom.h"

namespace {

using services::ServerRandom;

std::vector<int32_t> Draws(ServerRandom& random, int count, int32_t minValue, int32_t maxValue) {
    std::vector<int32_t> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(random.Next(minValue, maxValue));
    return draws;
}

// The expected draws were worked out apart from this code: the standard 32-bit Mersenne
// twister of the seed, each output x scaled onto the range as min + (x * range) >> 32.
TEST(ServerRandomTest, ASeedGivesItsOwnFixedDrawsOnEveryPlatform) {
    ServerRandom first(42);
    EXPECT_EQ(Draws(first, 20, -3, 4), (std::vector<int32_t>{-1, 2,  3,  -2, 2, 2,  1, 1,  -2, 0,
                                                             -2, -3, -3, 0,  3, -1, 1, -2, 1,  1}));
    ServerRandom other(43);
    EXPECT_EQ(Draws(other, 20, -3, 4),
              (std::vector<int32_t>{-3, 0,  1, -3, -3, -2, -2, -2, -1, 2,
                                    3,  -3, 1, -3, 0,  1,  -3, 1,  2,  -2}));

    // Every value of the range comes up, and none outside it.
    ServerRandom many(42);
    std::set<int32_t> seen;
    for (int32_t value : Draws(many, 200, -3, 4)) {
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST(ServerRandomTest, EmptyAndWideRangesAreSafe) {
    ServerRandom random(1);
    // An empty range draws nothing: the wide draws below are the seed's first outputs.
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_EQ(random.Next(5, 2), 5);
    EXPECT_EQ(Draws(random, 8, INT32_MIN, INT32_MAX),
              (std::vector<int32_t>{-356387804, 2135392490, 946286475, 1857819719, -2146992386,
                                    -1597193336, -848975158, 2143362692}));
}

}  // namespace
