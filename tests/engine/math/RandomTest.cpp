/*
 * Checks the global random generator: repeatable sequences, saving and restoring its state, range
 * limits and the spread of the draws. All draws share one state, so results depend on the order of
 * calls, and the fixture gives each test the same starting seed. That makes the statistical bounds
 * repeatable: a failure points to changed code, not to an unlucky run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/system/Random.h"

namespace engine {
namespace {

// Every test seeds its own sequence and puts the global state back afterwards.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Random::State();
        Random::InitState(12345);
    }
    void TearDown() override { Random::SetState(saved_); }

private:
    // Holds the state from before the test; TearDown restores it even when a fatal assertion ends
    // the test body early.
    RandomState saved_;
};

TEST_F(RandomTest, SameSeedGivesSameSequence) {
    std::vector<uint32_t> first;
    for (int i = 0; i < 100; ++i) {
        first.push_back(Random::NextUInt());
    }
    Random::InitState(12345);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(Random::NextUInt(), first[i]);
    }
    Random::InitState(12346);
    int same = 0;
    for (int i = 0; i < 100; ++i) {
        same += Random::NextUInt() == first[i] ? 1 : 0;
    }
    // Different sequences may still agree by chance, so up to two matches in 100 are tolerated.
    EXPECT_LT(same, 3);
}

TEST_F(RandomTest, StateSaveAndRestoreReplays) {
    (void)Random::Value();
    const RandomState mark = Random::State();
    const float a = Random::Value();
    // The replay below has to draw in this same order, since each call advances the shared state.
    const int b = Random::Range(0, 1000);
    Random::SetState(mark);
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
    // The all-zero state would lock xorshift at zero forever.
    Random::SetState(RandomState{});
    EXPECT_NE(Random::State(), RandomState{});
    // A single draw may legitimately be zero; two in a row would suggest a stuck generator.
    EXPECT_NE(Random::NextUInt() | Random::NextUInt(), 0u);
}

TEST_F(RandomTest, IntRangeExcludesMaxAndCoversEveryValue) {
    struct Case {
        int min, max;
    };
    // The cases include negative values and a range holding only one, since 11 is excluded from
    // {10, 11}.
    const Case cases[] = {{0, 6}, {-3, 2}, {10, 11}};
    for (const Case& c : cases) {
        std::vector<int> counts(c.max - c.min, 0);
        for (int i = 0; i < 20000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++counts[v - c.min];
        }
        for (int n : counts) {
            // Each value needs at least half its fair share: for {0, 6} that is more than 1666 of
            // about 3333 draws.
            EXPECT_GT(n, 20000 / (c.max - c.min) / 2);  // roughly uniform
        }
    }
    // An empty range returns its bound instead of taking a remainder by zero.
    EXPECT_EQ(Random::Range(7, 7), 7);
    // Mirrored range: (max, min].
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        // The first argument stays inclusive even when it is the larger: this yields 3, 4 or 5,
        // never 2.
        const int v = Random::Range(5, 2);
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 5);
        sawMin = sawMin || v == 5;
    }
    EXPECT_TRUE(sawMin);
    // The widest range does not overflow.
    for (int i = 0; i < 1000; ++i) {
        // The span is 2^32 - 1, too large for a signed int, so it has to be computed in a wider or
        // unsigned type.
        EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
    }
}

TEST_F(RandomTest, FloatValuesStayInsideBounds) {
    // Each starts at the opposite end, so that the draws themselves must pull them apart.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = Random::Range(0.1f, 0.3f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.3f);
        const float swapped = Random::Range(5.0f, -5.0f);
        ASSERT_GE(swapped, -5.0f);
        ASSERT_LE(swapped, 5.0f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST_F(RandomTest, GeometricDrawsHaveTheRightMagnitudes) {
    Vector3 sphereSum;
    for (int i = 0; i < 5000; ++i) {
        ASSERT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
        ASSERT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f);
        const Vector3 on = Random::OnUnitSphere();
        ASSERT_NEAR(on.Magnitude(), 1.0f, 1e-5f);
        // The mean of 5000 uniform directions is typically about 1 / sqrt(5000) = 0.014 long, well
        // inside the limit of 0.05 below, while a lopsided distribution would exceed it.
        sphereSum += on;
        const Quaternion q = Random::RotationUniform();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Uniform directions average out near the centre.
    EXPECT_LT((sphereSum / 5000.0f).Magnitude(), 0.05f);
}

}  // namespace
}  // namespace engine
