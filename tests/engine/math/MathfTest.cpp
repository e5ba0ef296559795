/*
 * Checks the scalar helpers in Mathf, mostly through tables of inputs and expected results run by
 * a single loop. The emphasis is on boundaries: wrap points, equal endpoints, halves, values
 * beyond the int range, and a zero time step. The damping test instead simulates many frames,
 * feeding each result and velocity into the next call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// The tests that share this type read the inputs differently: a value and a length for wrapping
// and bouncing, a start and an end for angles.
struct BinaryCase {
    float a;
    float b;
    float expected;
};

TEST(Mathf, RepeatWrapsIntoHalfOpenRange) {
    const BinaryCase cases[] = {
        {0.0f, 3.0f, 0.0f},
        {2.5f, 3.0f, 2.5f},
        {3.0f, 3.0f, 0.0f},
        {7.0f, 3.0f, 1.0f},
        {-1.0f, 3.0f, 2.0f},
        {-3.0f, 3.0f, 0.0f},
        {370.0f, 360.0f, 10.0f},
        {-1e-9f, 360.0f, 0.0f},  // would round to exactly 360 without the
                                 // guard
        {5.0f, 0.0f, 0.0f},      // degenerate length
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.expected, 1e-5f) << c.a << " mod " << c.b;
        // The bound is strict, so a length of 0 is left out: its result, 0, is not below 0.
        if (c.b > 0.0f) {
            EXPECT_LT(Mathf::Repeat(c.a, c.b), c.b);
        }
    }
}

// The pattern repeats every two lengths: with length 2, an input of 3 is on the way back at 4 - 3
// = 1, and 5 has started again at 1.
TEST(Mathf, PingPongBouncesBetweenZeroAndLength) {
    const BinaryCase cases[] = {
        {0.0f, 2.0f, 0.0f}, {1.5f, 2.0f, 1.5f}, {2.0f, 2.0f, 2.0f},  {3.0f, 2.0f, 1.0f},
        {4.0f, 2.0f, 0.0f}, {5.0f, 2.0f, 1.0f}, {-1.0f, 2.0f, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-5f) << c.a;
    }
}

// Results lie above -180 and up to and including 180, so a half turn is positive: 540 wraps to
// 180. From 350 to 10 the raw difference of -340 becomes 20.
TEST(Mathf, DeltaAngleTakesTheShortWay) {
    const BinaryCase cases[] = {
        {0.0f, 90.0f, 90.0f},    {90.0f, 0.0f, -90.0f},     {350.0f, 10.0f, 20.0f},
        {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f},    {0.0f, 540.0f, 180.0f},
        {-720.0f, 45.0f, 45.0f}, {1080.0f, -30.0f, -30.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
    }
    // The result is 350 + 20 / 2 = 360 and is not wrapped back to 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
}

TEST(Mathf, MoveTowardsStepsWithoutOvershoot) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    const Case cases[] = {
        {0.0f, 10.0f, 3.0f, 3.0f}, {0.0f, 10.0f, 30.0f, 10.0f}, {10.0f, 0.0f, 4.0f, 6.0f},
        {5.0f, 5.0f, 1.0f, 5.0f},  {0.0f, 10.0f, -2.0f, -2.0f},  // negative moves away
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
    }
    const Case angleCases[] = {
        {350.0f, 10.0f, 5.0f, 355.0f},  // crosses 360 the short way
        {350.0f, 10.0f, 50.0f, 10.0f},  // lands exactly on the target as given
        {10.0f, 350.0f, 5.0f, 5.0f},
    };
    for (const auto& c : angleCases) {
        EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(c.current, c.target, c.maxDelta), c.expected);
    }
}

TEST(Mathf, RoundingIsHalfToEvenAndSaturates) {
    // Halves go to the even neighbour, so 0.5 and 2.5 round down but 1.5 rounds up; values off the
    // half, such as 2.51, round normally.
    const std::pair<float, int> rounds[] = {{0.5f, 0},   {1.5f, 2},  {2.5f, 2}, {-0.5f, 0},
                                            {-1.5f, -2}, {2.49f, 2}, {2.51f, 3}};
    for (const auto& [f, expected] : rounds) {
        EXPECT_EQ(Mathf::RoundToInt(f), expected) << f;
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    // Converting an out-of-range float or NaN to int is undefined in C++, so the limits, and 0 for
    // NaN, have to be chosen before the cast.
    EXPECT_EQ(Mathf::FloorToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::CeilToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(Mathf, InterpolationHelpers) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal endpoints would divide by zero; the result is defined as 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The curve is 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 10.0f * 0.15625f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_EQ(Mathf::NextPowerOfTwo(33), 64);
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    // Zero needs its own check, because the usual test v & (v - 1) is also 0 for it.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
}

TEST(Mathf, SmoothDampApproachesTargetWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    for (int frame = 0; frame < 600; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        // The value may never move backwards, which also rules out oscillation around the target.
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // maxSpeed caps the speed: one second at 5 units/s covers at most 5 units.
    value = 0.0f;
    // The velocity left by the first run would otherwise give this one a head start.
    velocity = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        value = Mathf::SmoothDamp(value, 1000.0f, velocity, 0.1f, 5.0f, 1.0f / 60.0f);
    }
    EXPECT_LE(value, 5.0f);
    // The lower bound leaves room for the speed to build up from zero.
    EXPECT_GT(value, 4.0f);

    // A zero time step leaves everything as it is.
    velocity = 3.0f;
    // A velocity worked out as distance over time would be 0 / 0 here, so this case must leave
    // both value and velocity unchanged.
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 10.0f, velocity, 0.3f, 100.0f, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 3.0f);
}

}  // namespace
}  // namespace engine
