#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "services/server/ServerRandom.h"

namespace {

using services::ServerRandom;

TEST(ServerRandomTest, DrawsRepeatUnderASeedAndStayInRange) {
    ServerRandom first(42);
    ServerRandom second(42);
    ServerRandom other(43);
    std::vector<int32_t> a, b, c;
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) {
        a.push_back(first.Next(-3, 4));
        b.push_back(second.Next(-3, 4));
        c.push_back(other.Next(-3, 4));
        ASSERT_GE(a.back(), -3);
        ASSERT_LT(a.back(), 4);
        seen.insert(a.back());
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(seen.size(), 7u) << "every value of the range comes up";
}

TEST(ServerRandomTest, EmptyAndWideRangesAreSafe) {
    ServerRandom random(1);
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_EQ(random.Next(5, 2), 5);
    const int32_t wide = random.Next(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

}  // namespace
