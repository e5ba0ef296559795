#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"

namespace engine {
namespace {

void ExpectNearVector(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation, whatever the sign of the quaternion: compare what it does to the axes.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float tolerance = 1e-4f) {
    for (const Vector3& axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
        ExpectNearVector(a * axis, b * axis, tolerance);
    }
}

// Rotation matrices about single axes, written out by hand for the left-handed frame.
Vector3 RotX(float deg, const Vector3& v) {
    const float c = Mathf::Cos(deg * Mathf::Deg2Rad), s = Mathf::Sin(deg * Mathf::Deg2Rad);
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}
Vector3 RotY(float deg, const Vector3& v) {
    const float c = Mathf::Cos(deg * Mathf::Deg2Rad), s = Mathf::Sin(deg * Mathf::Deg2Rad);
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}
Vector3 RotZ(float deg, const Vector3& v) {
    const float c = Mathf::Cos(deg * Mathf::Deg2Rad), s = Mathf::Sin(deg * Mathf::Deg2Rad);
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

TEST(Quaternion, AxisConventionsAreLeftHanded) {
    ExpectNearVector(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(),
                     Vector3::Right());
    ExpectNearVector(Quaternion::AngleAxis(90, Vector3::Right()) * Vector3::Up(),
                     Vector3::Forward());
    ExpectNearVector(Quaternion::AngleAxis(90, Vector3::Forward()) * Vector3::Right(),
                     Vector3::Up());
    // A zero axis is no rotation rather than NaN.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    const Vector3 angles(30, 50, 70);
    const Vector3 v(0.3f, -1.2f, 2.0f);
    const Vector3 expected = RotY(angles.y, RotX(angles.x, RotZ(angles.z, v)));
    ExpectNearVector(Quaternion::Euler(angles) * v, expected);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    // Away from x = +-90 the decomposition is unique: the angles come back, in [0, 360).
    const Vector3 regular[] = {{0, 0, 0},     {10, 20, 30},   {-30, 45, -60}, {89, 10, 10},
                               {-89, 200, 5}, {45, 359, 181}, {0, -90, 0},    {60, 180, 270}};
    for (const Vector3& e : regular) {
        const Vector3 back = Quaternion::Euler(e).EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            EXPECT_NEAR(Mathf::DeltaAngle(back[i], e[i]), 0.0f, 1e-2f)
                << "axis " << i << " of (" << e.x << ", " << e.y << ", " << e.z << ")";
        }
    }
    // Near and at gimbal lock, and past +-90 on x, other angles can describe the same
    // rotation: the result must rebuild it.
    const Vector3 awkward[] = {{90, 0, 0},     {90, 30, 20},  {-90, 10, 70}, {270, 45, 45},
                               {89.99f, 5, 7}, {120, 40, 10}, {180, 0, 0},   {-135, 300, 90}};
    for (const Vector3& e : awkward) {
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        ExpectSameRotation(Quaternion::Euler(back), q, 1e-3f);
    }
    const Vector3 locked = Quaternion::Euler(90, 30, 0).EulerAngles();
    ExpectNearVector(locked, {90, 30, 0}, 1e-2f);
}

TEST(Quaternion, CompositionAppliesRightOperandFirst) {
    const Quaternion a = Quaternion::Euler(10, 70, -20);
    const Quaternion b = Quaternion::AngleAxis(130, Vector3(1, 2, 3));
    const Quaternion c = Quaternion::Euler(-45, 5, 90);
    const Vector3 vectors[] = {{1, 0, 0}, {0.5f, -2, 3}, {-4, 1, 0.25f}};
    for (const Vector3& v : vectors) {
        ExpectNearVector((a * b) * v, a * (b * v));
        ExpectNearVector((a * b * c) * v, a * (b * (c * v)));
    }
    // Rotations keep length and Inverse undoes them.
    const Vector3 v(2, -3, 6);
    EXPECT_NEAR((a * v).Magnitude(), 7.0f, 1e-4f);
    ExpectNearVector(Quaternion::Inverse(a) * (a * v), v);
    ExpectSameRotation(a * Quaternion::Inverse(a), Quaternion::Identity());
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUp) {
    const Vector3 directions[] = {{0, 0, 1}, {1, 0, 0}, {-3, 0, -4}, {1, 1, 1}, {0, -0.5f, 2}};
    for (const Vector3& dir : directions) {
        const Quaternion q = Quaternion::LookRotation(dir);
        ExpectNearVector(q * Vector3::Forward(), dir.Normalized());
        // Up stays in the plane of world up and forward, on the upper side: no roll.
        const Vector3 up = q * Vector3::Up();
        EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), Vector3::Up()), 0.0f, 1e-5f);
        EXPECT_GT(up.y, 0.0f);
    }
    // Looking straight up, with up parallel to forward, still gives forward.
    ExpectNearVector(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
    // A custom up is honoured.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::Forward(), Vector3::Right());
    ExpectNearVector(rolled * Vector3::Up(), Vector3::Right());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, FromToRotationTurnsFromIntoTo) {
    const std::pair<Vector3, Vector3> cases[] = {
        {{1, 0, 0}, {0, 1, 0}},      {{1, 2, 3}, {-2, 0.5f, 1}},
        {{0, 0, 1}, {0, 0, -1}},      // opposite
        {{0, 3, 0}, {0, 1, 0}},       // same direction
        {{1, 0, 0}, {-1, 1e-4f, 0}},  // almost opposite
    };
    for (const auto& [from, to] : cases) {
        ExpectNearVector(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized());
    }
}

TEST(Quaternion, InterpolationAndAngles) {
    const Quaternion a = Quaternion::AngleAxis(20, Vector3::Up());
    const Quaternion b = Quaternion::AngleAxis(100, Vector3::Up());
    EXPECT_NEAR(Quaternion::Angle(a, b), 80.0f, 1e-3f);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::AngleAxis(40, Vector3::Up()));
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);  // t is clamped
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::AngleAxis(60, Vector3::Up()));
    // Both take the short way even when the quaternions have opposite signs.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::AngleAxis(60, Vector3::Up()));
    EXPECT_NEAR(Quaternion::Angle(a, negB), 80.0f, 1e-3f);

    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30),
                       Quaternion::AngleAxis(50, Vector3::Up()));
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 500), b);

    float degrees = 0;
    Vector3 axis;
    Quaternion::AngleAxis(250, Vector3(0, 0, -2)).ToAngleAxis(degrees, axis);
    ExpectSameRotation(Quaternion::AngleAxis(degrees, axis),
                       Quaternion::AngleAxis(250, Vector3::Back()));
    EXPECT_NEAR(axis.Magnitude(), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
