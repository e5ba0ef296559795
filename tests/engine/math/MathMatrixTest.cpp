/*
 * Checks Matrix4x4 from storage layout up to inversion, TRS composition and decomposition,
 * projections and look-at. Three of the tests loop over one shared table of transforms, so
 * inversion, point mapping and decomposition are exercised on the same ordinary, tiny and mirrored
 * inputs. Results that pass through rotation or inversion are compared per element with a
 * tolerance, while simple or degenerate results go through the types' own equality operator.
 * Expected values come either from vector and quaternion arithmetic or from points worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

// Compares cell by cell with non-fatal checks, so one failure shows each wrong cell with its row
// and column instead of only saying that the matrices differ.
void ExpectNearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-4f) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            EXPECT_NEAR(a(row, col), b(row, col), tolerance) << "at (" << row << ", " << col << ")";
        }
    }
}

void ExpectNearVector(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct Transform {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// A row added here has to hold in the inverse, composition and decomposition tests alike. The
// scale must not contain a zero, because such a matrix has no inverse.
const Transform kTransforms[] = {
    {{0, 0, 0}, Quaternion::Identity(), {1, 1, 1}},
    {{1, -2, 3}, Quaternion::Euler(30, 60, 90), {2, 2, 2}},
    {{-5, 0.5f, 10}, Quaternion::AngleAxis(200, Vector3(1, 1, 0)), {0.5f, 3, 1.5f}},
    {{1, 0, -0.4f}, Quaternion::Euler(-80, 10, 0), {0.001f, 0.002f, 0.001f}},  // tiny but valid
    {{0, 1, 0}, Quaternion::Euler(0, 45, 0), {-1, 1, 1}},                      // mirrored
};

TEST(Matrix4x4, StorageIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate(Vector3(1, 2, 3));
    // An element's index is column * 4 + row, so 12 is column 3, row 0: the x of the translation.
    // The call operator takes the row first, which makes t(1, 3) the y.
    EXPECT_EQ(t.Data()[12], 1.0f);
    EXPECT_EQ(t(1, 3), 2.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(2), Vector4(0, 0, 1, 3));
    EXPECT_EQ(t.GetPosition(), Vector3(1, 2, 3));
    Matrix4x4 m;
    m.SetColumn(1, Vector4(5, 6, 7, 8));
    EXPECT_EQ(m(2, 1), 7.0f);
    // Row 4 is one past the end and must throw rather than read a neighbouring element. The cast
    // only discards the unused result.
    EXPECT_THROW((void)m(4, 0), std::out_of_range);
    EXPECT_EQ(m.Transpose().GetRow(1), Vector4(5, 6, 7, 8));
}

TEST(Matrix4x4, TrsTimesInverseIsIdentity) {
    for (const Transform& t : kTransforms) {
        const Matrix4x4 m = Matrix4x4::TRS(t.position, t.rotation, t.scale);
        // The tiny scale of 0.001 gives inverse entries of around 1000, which magnify rounding
        // errors; hence the looser tolerance. Its determinant is only about 2e-9, so a small
        // determinant alone must not count as singular.
        ExpectNearMatrix(m * m.Inverse(), Matrix4x4::Identity(), 1e-3f);
        ExpectNearMatrix(m.Inverse() * m, Matrix4x4::Identity(), 1e-3f);
    }
    // A general (projective, sheared) matrix inverts as well.
    Matrix4x4 g(Vector4(2, 1, 0, 0.5f), Vector4(-1, 3, 2, 0), Vector4(0.5f, 0, 1, -1),
                Vector4(4, -2, 1, 3));
    ExpectNearMatrix(g * g.Inverse(), Matrix4x4::Identity());
    const Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.1f, 500);
    ExpectNearMatrix(p * p.Inverse(), Matrix4x4::Identity());
}

TEST(Matrix4x4, SingularMatrixInvertsToZero) {
    EXPECT_EQ(Matrix4x4::Zero().Inverse(), Matrix4x4::Zero());
    // A scale of 0 on y flattens space, and no matrix can restore the lost axis. The zero matrix
    // is the agreed answer, not an exception or NaN.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).Inverse(), Matrix4x4::Zero());
    // Rank 3 after float rounding: the last column repeats the first.
    const Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30));
    Matrix4x4 dependent = r;
    dependent.SetColumn(3, r.GetColumn(0) * 3.0f);
    EXPECT_EQ(dependent.Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4, TransformsMatchVectorComposition) {
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 8}};
    for (const Transform& t : kTransforms) {
        const Matrix4x4 m = Matrix4x4::TRS(t.position, t.rotation, t.scale);
        // The right operand acts first, so points are scaled, then rotated, then translated.
        // Another order would rotate the translation or skew a non-uniform scale.
        ExpectNearMatrix(m, Matrix4x4::Translate(t.position) * Matrix4x4::Rotate(t.rotation) *
                                Matrix4x4::Scale(t.scale));
        for (const Vector3& p : points) {
            const Vector3 expected = t.rotation * Vector3::Scale(p, t.scale) + t.position;
            // The bottom row of a TRS matrix is (0, 0, 0, 1), so w stays 1 and the full and the
            // 3x4 versions must agree.
            ExpectNearVector(m.MultiplyPoint(p), expected, 1e-3f);
            ExpectNearVector(m.MultiplyPoint3x4(p), expected, 1e-3f);
            // Directions take rotation and scale but no translation, so the expected value leaves
            // out the position.
            ExpectNearVector(m.MultiplyVector(p), t.rotation * Vector3::Scale(p, t.scale), 1e-3f);
        }
    }
    // Matrix products compose like the transforms: parent * child.
    const Matrix4x4 parent = Matrix4x4::TRS({1, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    const Matrix4x4 child = Matrix4x4::TRS({0, 0, 1}, Quaternion::Euler(0, 90, 0), {1, 1, 1});
    ExpectNearVector((parent * child).MultiplyPoint({0, 0, 1}),
                     parent.MultiplyPoint(child.MultiplyPoint({0, 0, 1})));
    // The child puts (0, 0, 1) at (1, 0, 1); the parent scales that to (2, 0, 2), turns it
    // to (2, 0, -2) and moves it to (3, 0, -2).
    ExpectNearVector((parent * child).MultiplyPoint({0, 0, 1}), {3, 0, -2});
}

TEST(Matrix4x4, DecomposesTrs) {
    for (const Transform& t : kTransforms) {
        const Matrix4x4 m = Matrix4x4::TRS(t.position, t.rotation, t.scale);
        // A mirrored matrix can be split into rotation and scale in more than one way, since the
        // negative sign may sit on another axis. The test therefore compares the rebuilt matrix,
        // and only the length of the scale, not its components.
        const Matrix4x4 rebuilt = Matrix4x4::TRS(m.GetPosition(), m.Rotation(), m.LossyScale());
        ExpectNearMatrix(rebuilt, m, 1e-4f);
        EXPECT_NEAR(m.LossyScale().Magnitude(), t.scale.Magnitude(), 1e-4f);
    }
    // With a positive scale the split is unique, so here rotation and scale must come back as they
    // went in.
    const Matrix4x4 m = Matrix4x4::TRS({}, Quaternion::Euler(20, 30, 40), {1, 2, 3});
    EXPECT_LT(Quaternion::Angle(m.Rotation(), Quaternion::Euler(20, 30, 40)), 0.01f);
    ExpectNearVector(m.LossyScale(), {1, 2, 3});
}

TEST(Matrix4x4, ProjectionsMapDepthRangeToClipSpace) {
    // With a vertical angle of 90 degrees, the half height at depth 10 is 10 and the half width,
    // at aspect 2, is 20. The point (20, 10, 10) therefore lands on the corner (1, 1) after the
    // divide by w.
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    ExpectNearVector(p.MultiplyPoint({0, 0, 1}), {0, 0, -1});
    ExpectNearVector(p.MultiplyPoint({0, 0, 100}), {0, 0, 1});
    // At 90 degrees, the top edge at depth d is at height d; x is divided by the aspect.
    ExpectNearVector(p.MultiplyPoint({20, 10, 10}), {1, 1, p.MultiplyPoint({0, 0, 10}).z});

    const Matrix4x4 o = Matrix4x4::Ortho(0, 800, 0, 600, 0, 10);
    ExpectNearVector(o.MultiplyPoint({0, 0, 0}), {-1, -1, -1});
    ExpectNearVector(o.MultiplyPoint({800, 600, 10}), {1, 1, 1});

    // An aspect of 0, or a left edge equal to the right one, would divide by zero; both fall back
    // to identity.
    EXPECT_EQ(Matrix4x4::Perspective(60, 0, 1, 10), Matrix4x4::Identity());
    EXPECT_EQ(Matrix4x4::Ortho(0, 0, 0, 1, 0, 1), Matrix4x4::Identity());
}

TEST(Matrix4x4, LookAtPlacesObjectFacingTarget) {
    const Vector3 eye(0, 10, -10);
    const Matrix4x4 m = Matrix4x4::LookAt(eye, Vector3::Zero());
    ExpectNearVector(m.GetPosition(), eye);
    ExpectNearVector(m.MultiplyVector(Vector3::Forward()), (Vector3::Zero() - eye).Normalized());
    // Its inverse is the view matrix: the target lies straight ahead of the camera.
    const Vector3 inView = m.Inverse().MultiplyPoint(Vector3::Zero());
    // The eye is sqrt(200), about 14.14, from the origin, so the target appears at that depth on
    // the z axis.
    ExpectNearVector(inView, {0, 0, eye.Magnitude()});
}

}  // namespace
}  // namespace engine
