/*
 * Checks the small helpers of MathUtility at their limits: tolerance, clamping, swapping, points
 * on a triangle's edge, and shuffling, which is random and so is tested by what it must preserve.
 */
#include "core/MathUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using core::MathUtility;
using engine::Vector2;
using engine::Vector3;

TEST(MathUtility, ComparisonsClampsAndSwap) {
    EXPECT_TRUE(MathUtility::Approximately(1.0f, 1.05f, 0.1f));
    EXPECT_FALSE(MathUtility::Approximately(1.0f, 1.1f, 0.1f));
    // The difference must be strictly below the tolerance, so with a tolerance of 0 even equal
    // values do not pass.
    EXPECT_FALSE(MathUtility::Approximately(1.0f, 1.0f, 0.0f));

    const struct {
        int64_t value, expected;
    } clamps[] = {{-5, 0}, {0, 0}, {7, 7}, {10, 10}, {INT64_MAX, 10}};
    for (const auto& c : clamps)
        EXPECT_EQ(MathUtility::ClampLong(c.value, 0, 10), c.expected) << c.value;

    std::vector<int> a{1}, b{2, 3};
    MathUtility::Swap(a, b);
    EXPECT_EQ(a, (std::vector<int>{2, 3}));
    EXPECT_EQ(b, (std::vector<int>{1}));
}

TEST(MathUtility, PointInTriangleCountsEdgesAsInside) {
    const Vector3 a{0, 0, 0}, b{4, 0, 0}, c{0, 4, 0};
    // The slanted edge is the line x + y = 4: (2,2) lies on it and counts as inside, while (3,3),
    // with a sum of 6, is beyond it.
    const struct {
        Vector3 point;
        bool inside;
    } cases[] = {
        {{1, 1, 0}, true},  {{0, 0, 0}, true},      {{2, 2, 0}, true},      {{2, 0, 0}, true},
        {{3, 3, 0}, false}, {{-0.1f, 1, 0}, false}, {{1, -0.1f, 0}, false},
    };
    for (const auto& t : cases)
        EXPECT_EQ(MathUtility::CheckPointInTriangle(t.point, a, b, c), t.inside)
            << t.point.x << "," << t.point.y;
    EXPECT_TRUE(MathUtility::CheckPointInTriangle(Vector2(1, 1), Vector2(0, 0), Vector2(4, 0),
                                                  Vector2(0, 4)));
    // A degenerate triangle holds nothing.
    EXPECT_FALSE(MathUtility::CheckPointInTriangle(Vector3(1, 0, 0), a, b, Vector3(2, 0, 0)));
}

TEST(MathUtility, ShuffleKeepsTheElements) {
    // A fixed seed makes each run repeat the same shuffles.
    engine::Random::InitState(21);
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<int> original = list;
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        MathUtility::Shuffle(list);
        // One shuffle may return the original order by chance, so a single change in ten rounds is
        // enough.
        moved |= list != original;
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, original);
    }
    EXPECT_TRUE(moved);
}

}  // namespace
