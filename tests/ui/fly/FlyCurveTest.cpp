/*
 * Checks the cubic curve the flights follow and the drawing of its start handle. Bezier takes the
 * start handle first, then start, end and end handle, and Bernstein keeps that order so the two
 * can be compared directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/system/Random.h"
#include "ui/fly/BezierCurvy.h"

namespace {

using engine::Vector3;
using ui::BezierCurvy;

// The tolerance is absolute and applies to each axis separately.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The textbook Bernstein form, for comparison.
Vector3 Bernstein(const Vector3& t0, const Vector3& p0, const Vector3& p1, const Vector3& t1,
                  float f) {
    // The four weights sum to 1; at f = 0.5 they are 0.125 for each end and 0.375 for each handle.
    const float u = 1 - f;
    return p0 * (u * u * u) + t0 * (3 * u * u * f) + t1 * (3 * u * f * f) + p1 * (f * f * f);
}

TEST(BezierCurvyTest, TheFlightCurveStartsAndEndsExactlyAndHalfwayMixesStartHandleAndTarget) {
    const Vector3 p0{100, -40, 3};
    const Vector3 p1{612.5f, 913.25f, -7};
    const Vector3 t0 = p0 + Vector3{-0.75f, 2, 0};
    struct Case {
        float f;
        Vector3 expected;
    };
    // The target doubles as its own handle here, so at halfway its weights 0.125 and 0.375 add up
    // to 0.5.
    const Case cases[] = {
        {0, p0},
        {1, p1},
        {0.5f, p0 * 0.125f + t0 * 0.375f + p1 * 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        const Vector3 point = BezierCurvy::Bezier(t0, p0, p1, p1, c.f);
        if (c.f == 0 || c.f == 1) {
            EXPECT_EQ(point.x, c.expected.x);  // exactly, not nearly
            EXPECT_EQ(point.y, c.expected.y);
            EXPECT_EQ(point.z, c.expected.z);
        } else {
            ExpectNear(point, c.expected);
        }
    }
    // With distinct handles the power form is the cubic itself, the handle order included.
    const Vector3 t1{-300, 50, 8};
    // The tolerance is wider because the coordinates run into the hundreds, where float rounding
    // in two different forms shows more.
    for (float f : {0.1f, 0.33f, 0.7f, 0.95f})
        ExpectNear(BezierCurvy::Bezier(t0, p0, p1, t1, f), Bernstein(t0, p0, p1, t1, f), 1e-3f);
}

TEST(BezierCurvyTest, HandleOffsetsBendSidewaysAndUpwardsOnlyAsConfigured) {
    // A fixed seed makes the twenty draws the same on every run.
    engine::Random::InitState(3);
    // constValue 0: the handle lies level with the start, so the path bends only sideways.
    for (int i = 0; i < 20; ++i) {
        const Vector3 handle = ui::FlightCurve::DrawHandleIn({-1, 1}, 0);
        EXPECT_GE(handle.x, -1);
        EXPECT_LE(handle.x, 1);
        EXPECT_EQ(handle.y, 0);
        EXPECT_EQ(handle.z, 0);
    }
    // Equal bounds: the same path every time.
    ui::FlightCurve first{{0, 0, 0}, {10, 20, 0}, ui::FlightCurve::DrawHandleIn({0.5f, 0.5f}, 2)};
    ui::FlightCurve second{{0, 0, 0}, {10, 20, 0}, ui::FlightCurve::DrawHandleIn({0.5f, 0.5f}, 2)};
    for (float t : {0.25f, 0.5f, 0.75f}) {
        const Vector3 a = first.At(t);
        const Vector3 b = second.At(t);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
    }
    // With both bounds at 0.5 the draw has no room to vary, and constValue goes straight into y.
    EXPECT_EQ(first.currentHandleIn.x, 0.5f);
    EXPECT_EQ(first.currentHandleIn.y, 2);
}

}  // namespace
