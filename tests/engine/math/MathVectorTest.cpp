/*
 * Checks the float vectors and their integer counterparts: comparison, conversion, length, angles,
 * projection, turning, damping and hashing. Most expectations use the vectors' own approximate
 * equality, which the first test pins down, so a change to that tolerance affects how strict the
 * others are. Angles and lengths that come out of trigonometry are compared with explicit
 * tolerances instead. Degenerate input such as a zero vector is expected to give a defined result,
 * not NaN.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_set>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

TEST(Vector, EqualityIsApproximate) {
    // These two lines bracket the tolerance: a difference of 5e-6 still counts as equal, one of
    // 2e-5 does not.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1 + 5e-6f, 2, 3));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1 + 2e-5f, 2, 3));
    EXPECT_EQ(Vector2(1, 2), Vector2(1, 2 - 5e-6f));
    EXPECT_NE(Vector4(1, 2, 3, 4), Vector4(1, 2, 3, 4.001f));
}

TEST(Vector, IndexingAndConversions) {
    Vector3 v(1, 2, 3);
    v[2] = 7;
    EXPECT_EQ(v.z, 7.0f);
    EXPECT_THROW((void)v[3], std::out_of_range);
    // A negative index must be rejected as well, so checking only the upper bound is not enough.
    EXPECT_THROW((void)Vector2()[-1], std::out_of_range);
    // The z of the 3D vector becomes the y of the 2D one, and v.z was set to 7 above.
    EXPECT_EQ(Vector2::FromXZ(v), Vector2(1, 7));
    EXPECT_EQ(Vector2::FromXY(v), Vector2(1, 2));
    EXPECT_EQ(Vector3::FromXZ(Vector2(4, 5), 1), Vector3(4, 1, 5));
    EXPECT_EQ(Vector3(Vector2(4, 5)), Vector3(4, 5, 0));
    EXPECT_EQ(Vector4(v, 1).XYZ(), v);
}

TEST(Vector, NormalizeMagnitudeAndClamp) {
    EXPECT_FLOAT_EQ(Vector3(2, 3, 6).Magnitude(), 7.0f);
    EXPECT_EQ(Vector3(0, 0, -5).Normalized(), Vector3::Back());
    // A vector this short has no reliable direction, so it becomes zero instead of being divided
    // by its tiny length.
    EXPECT_EQ(Vector3(1e-7f, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector2(3, 4).Normalized(), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 10, 0), 2), Vector3(0, 2, 0));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 1, 0), 2), Vector3(0, 1, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
    // A step longer than the remaining distance ends on the target instead of passing it.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(10, 0, 0), 30), Vector3(10, 0, 0));
    EXPECT_EQ(Vector2::MoveTowards(Vector2::Zero(), Vector2(0, -4), 1), Vector2(0, -1));
}

TEST(Vector, CrossAndAnglesFollowTheLeftHandedFrame) {
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_NEAR(Vector3::Angle(Vector3(1, 0, 0), Vector3(1, 1, 0)), 45.0f, 1e-4f);
    // The true angle is about 179.994 degrees. Near 180 the arc cosine is very sensitive to
    // rounding, which is why the tolerance is wider here.
    EXPECT_NEAR(Vector3::Angle(Vector3(1, 0, 0), Vector3(-1, 1e-4f, 0)), 180.0f, 1e-2f);
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
    EXPECT_EQ(Vector2::Angle(Vector2::Zero(), Vector2(-1, -1)), 0.0f);
    // Positive signed angles agree with AngleAxis about the same axis.
    const Vector3 turned = Quaternion::AngleAxis(70, Vector3::Up()) * Vector3::Forward();
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), turned, Vector3::Up()), 70.0f, 1e-3f);
    // Swapping the operands flips the sign, because the sign depends on which side of the axis the
    // turn goes.
    EXPECT_NEAR(Vector3::SignedAngle(turned, Vector3::Forward(), Vector3::Up()), -70.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-4f);
}

TEST(Vector, ProjectionAndReflection) {
    const Vector3 v(3, 4, 5);
    // The axis need not have unit length: the dot product is 8, the squared length 4, and 8 / 4 *
    // (0, 2, 0) gives (0, 4, 0).
    EXPECT_EQ(Vector3::Project(v, Vector3(0, 2, 0)), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Up()), Vector3(3, 0, 5));
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::Up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Reflect(Vector2(1, -1), Vector2::Up()), Vector2(1, 1));
}

TEST(Vector, SlerpAndRotateTowardsTurnAlongTheArc) {
    const Vector3 a(2, 0, 0);
    const Vector3 b(0, 0, 4);
    // Direction and length are interpolated separately: halfway between lengths 2 and 4 is 3, at
    // 45 degrees from either end. A straight blend would give (1, 0, 2), only about 2.24 long.
    const Vector3 mid = Vector3::Slerp(a, b, 0.5f);
    EXPECT_NEAR(mid.Magnitude(), 3.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(mid, a), 45.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(mid, b), 45.0f, 1e-3f);
    EXPECT_EQ(Vector3::Slerp(a, b, 1.5f), b);
    // Opposite vectors still turn through a perpendicular direction.
    const Vector3 half = Vector3::Slerp(Vector3::Right(), Vector3::Left(), 0.5f);
    // Many directions are perpendicular to the x axis, so the test accepts whichever one is
    // chosen.
    EXPECT_NEAR(Vector3::Dot(half, Vector3::Right()), 0.0f, 1e-4f);
    EXPECT_NEAR(half.Magnitude(), 1.0f, 1e-4f);

    // The limits apply separately: the angle moves 30 of 90 degrees, and the length 0.5 of the 2
    // units between 2 and 4.
    const Vector3 step = Vector3::RotateTowards(a, b, 30, 0.5f);
    EXPECT_NEAR(Vector3::Angle(step, a), 30.0f, 1e-3f);
    EXPECT_NEAR(step.Magnitude(), 2.5f, 1e-4f);
    EXPECT_EQ(Vector3::RotateTowards(a, b, 180, 10), b);
}

TEST(Vector, SmoothDampReachesTarget) {
    Vector3 position;
    Vector3 velocity;
    const Vector3 target(4, 0, -3);
    for (int frame = 0; frame < 600; ++frame) {
        // The velocity is read and updated by each call, so the same variable has to be carried
        // through all frames.
        position =
            Vector3::SmoothDamp(position, target, velocity, 0.2f, Mathf::Infinity, 1 / 60.0f);
        // The target is 5 from the origin, where the motion starts, so a greater distance means it
        // went past.
        ASSERT_LE(Vector3::Distance(position, Vector3::Zero()), 5.0f + 1e-4f);  // no overshoot
    }
    EXPECT_EQ(position, target);
}

TEST(Vector, IntegerVectors) {
    // Flooring goes towards negative infinity: -0.5 gives -1, where a plain cast would give 0.
    EXPECT_EQ(Vector2Int::FloorToInt(Vector2(-0.5f, 1.5f)), Vector2Int(-1, 1));
    // Halves go to the even neighbour, so 0.5 becomes 0 while 1.5 becomes 2.
    EXPECT_EQ(Vector3Int::RoundToInt(Vector3(0.5f, 1.5f, -2.6f)), Vector3Int(0, 2, -3));
    EXPECT_EQ(Vector2Int(1, 2) + Vector2Int(3, 4) * 2, Vector2Int(7, 10));
    // Duplicates collapse only if equal vectors also have equal hashes.
    std::unordered_set<Vector2Int> cells{{0, 0}, {0, 1}, {1, 0}, {0, 0}};
    EXPECT_EQ(cells.size(), 3u);
    std::unordered_set<Vector3Int> voxels{{0, 0, 0}, {0, 0, 1}, {0, 0, 1}};
    EXPECT_EQ(voxels.size(), 2u);
}

}  // namespace
}  // namespace engine
