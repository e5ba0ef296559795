/*
 * Multiplies, inverts, takes apart and builds column-major 4x4 transforms. ComputeMinors copies
 * the floats into doubles and feeds both Determinant and Inverse, so the two share one expansion.
 * TRS is the builder behind Rotate and LookAt, while LossyScale and Rotation read such columns
 * back and share one sign convention for mirrored matrices. Degenerate input is answered with a
 * fixed matrix: Zero from Inverse, Identity from the two projections.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

// Column col of the result is this matrix applied to column col of b, so in a * b the transform b
// acts on a vector first. The sums go into a separate r because m and b.m are still being read,
// and may be the same matrix.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    Matrix4x4 r = Zero();
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += m[k * 4 + row] * b.m[col * 4 + k];
            }
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// A NaN element makes a matrix unequal even to itself, while 0 and -0 compare equal.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int i = 0; i < 16; ++i) {
        if (m[i] != o.m[i]) {
            return false;
        }
    }
    return true;
}

// Only a w of exactly zero skips the divide. With a Perspective matrix w is the point's z, so a
// point behind the camera has a negative w and comes out with x and y mirrored.
Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 r = *this * Vector4(p, 1.0f);
    if (r.w == 0.0f) {
        return r.XYZ();
    }
    return r.XYZ() / r.w;
}

// Matches MultiplyPoint only while the bottom row is 0, 0, 0, 1.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r.m[row * 4 + col] = m[col * 4 + row];
        }
    }
    return r;
}

namespace {

// The 2x2 minors of the top two rows (s) and the bottom two rows (c). The determinant
// and every cofactor are sums of products of one s and one c (Laplace expansion along
// the top two rows), which is much cheaper than 16 separate 3x3 determinants.
struct Minors {
    // Copy of the matrix indexed [row][col], in double so that the differences of products lose
    // less precision than in float.
    double a[4][4];
    // Both arrays list column pairs in the order 01, 02, 03, 12, 13, 23, so s[i] and c[5 - i]
    // together cover all four columns.
    double s[6];
    double c[6];
    double det;
};

Minors ComputeMinors(const float* m) {
    Minors r{};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r.a[row][col] = m[col * 4 + row];
        }
    }
    const auto& a = r.a;
    r.s[0] = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    r.s[1] = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    r.s[2] = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    r.s[3] = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    r.s[4] = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    r.s[5] = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    r.c[5] = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    r.c[4] = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    r.c[3] = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    r.c[2] = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    r.c[1] = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    r.c[0] = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    // Each top minor meets the bottom minor of the other two columns. For Scale(2, 3, 4) only s[0]
    // = 6 and c[5] = 4 are nonzero, giving 24.
    r.det = r.s[0] * r.c[5] - r.s[1] * r.c[4] + r.s[2] * r.c[3] + r.s[3] * r.c[2] -
            r.s[4] * r.c[1] + r.s[5] * r.c[0];
    return r;
}

}  // namespace

// Narrowing to float can turn a very small determinant into 0. Inverse therefore tests the double
// value instead of calling this.
float Matrix4x4::Determinant() const {
    return static_cast<float>(ComputeMinors(m).det);
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Minors k = ComputeMinors(m);
    // Singular when the determinant is tiny next to the product of the column lengths
    // (Hadamard's bound): a scale-independent test, so small but valid scales still invert.
    double columnProduct = 1.0;
    for (int col = 0; col < 4; ++col) {
        double sqr = 0.0;
        for (int row = 0; row < 4; ++row) {
            sqr += k.a[row][col] * k.a[row][col];
        }
        columnProduct *= std::sqrt(sqr);
    }
    // A uniform scale of 0.001 has det 1e-9 and a column product of 1e-9, so it passes easily. The
    // negated comparison also sends NaN and an all-zero column to Zero().
    if (!(std::abs(k.det) > 1e-6 * columnProduct) || !std::isfinite(k.det)) {
        return Zero();
    }
    const auto& a = k.a;
    const double* s = k.s;
    const double* c = k.c;
    // The adjugate, that is the cofactors already transposed, still indexed [row][col]. The first
    // two columns use the bottom minors c and the last two use the top minors s; the signs
    // alternate like a chessboard.
    const double inv[4][4] = {
        {a[1][1] * c[5] - a[1][2] * c[4] + a[1][3] * c[3],
         -a[0][1] * c[5] + a[0][2] * c[4] - a[0][3] * c[3],
         a[3][1] * s[5] - a[3][2] * s[4] + a[3][3] * s[3],
         -a[2][1] * s[5] + a[2][2] * s[4] - a[2][3] * s[3]},
        {-a[1][0] * c[5] + a[1][2] * c[2] - a[1][3] * c[1],
         a[0][0] * c[5] - a[0][2] * c[2] + a[0][3] * c[1],
         -a[3][0] * s[5] + a[3][2] * s[2] - a[3][3] * s[1],
         a[2][0] * s[5] - a[2][2] * s[2] + a[2][3] * s[1]},
        {a[1][0] * c[4] - a[1][1] * c[2] + a[1][3] * c[0],
         -a[0][0] * c[4] + a[0][1] * c[2] - a[0][3] * c[0],
         a[3][0] * s[4] - a[3][1] * s[2] + a[3][3] * s[0],
         -a[2][0] * s[4] + a[2][1] * s[2] - a[2][3] * s[0]},
        {-a[1][0] * c[3] + a[1][1] * c[1] - a[1][2] * c[0],
         a[0][0] * c[3] - a[0][1] * c[1] + a[0][2] * c[0],
         -a[3][0] * s[3] + a[3][1] * s[1] - a[3][2] * s[0],
         a[2][0] * s[3] - a[2][1] * s[1] + a[2][2] * s[0]},
    };
    const double invDet = 1.0 / k.det;
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r.m[col * 4 + row] = static_cast<float>(inv[row][col] * invDet);
        }
    }
    return r;
}

// The triple product of the axes is negative when they are mirrored, but it can't tell which axis
// was flipped: Scale(1, -1, 1) reads back as (-1, 1, 1), and Rotation makes up for it with a half
// turn about z.
Vector3 Matrix4x4::LossyScale() const {
    const Vector3 c0 = GetColumn(0).XYZ();
    const Vector3 c1 = GetColumn(1).XYZ();
    const Vector3 c2 = GetColumn(2).XYZ();
    const float det3 = Vector3::Dot(Vector3::Cross(c0, c1), c2);
    const float sx = c0.Magnitude();
    return {det3 < 0.0f ? -sx : sx, c1.Magnitude(), c2.Magnitude()};
}

Quaternion Matrix4x4::Rotation() const {
    // Rebuild the basis from forward and up; LookRotation removes scale and small shear.
    // A mirrored matrix keeps its minus sign on x (see LossyScale), so right is implied.
    Vector3 right = GetColumn(0).XYZ();
    Vector3 up = GetColumn(1).XYZ();
    Vector3 forward = GetColumn(2).XYZ();
    if (LossyScale().x < 0.0f) {
        right = -right;
    }
    // An axis scaled to almost nothing (length below 1e-10) has no direction left, so it is
    // rebuilt from the other two: for Scale(1, 1, 0), right x up gives (0, 0, 1). Forward comes
    // first because the up fallback uses it. If both are zero, LookRotation ends in the identity.
    if (forward.SqrMagnitude() < 1e-20f) {
        forward = Vector3::Cross(right, up);
    }
    if (up.SqrMagnitude() < 1e-20f) {
        up = Vector3::Cross(forward, right);
    }
    return Quaternion::LookRotation(forward, up);
}

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
    Matrix4x4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    return TRS(Vector3::Zero(), q, Vector3::One());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
    Matrix4x4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

// Each axis is rotated first and then multiplied by its scale, so scaling acts along the object's
// own axes and a zero scale leaves a zero column.
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    // Columns of the rotation are the images of the axes, each scaled.
    const Vector3 right = r * Vector3::Right() * s.x;
    const Vector3 up = r * Vector3::Up() * s.y;
    const Vector3 forward = r * Vector3::Forward() * s.z;
    return Matrix4x4(Vector4(right, 0.0f), Vector4(up, 0.0f), Vector4(forward, 0.0f),
                     Vector4(t, 1.0f));
}

// When from equals to, the direction is zero and LookRotation supplies the identity rotation,
// leaving a pure translation.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

// Maps each range linearly to [-1, 1]. With left = 0 and right = 800 the x scale is 0.0025 and the
// offset -1, so x = 400 lands on 0. The equality test up front prevents division by zero.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    if (left == right || bottom == top || zNear == zFar) {
        return Identity();
    }
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

// The range checks are written as negated comparisons so that a NaN angle or aspect also yields
// Identity().
Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    if (!(fovYDegrees > 0.0f && fovYDegrees < 180.0f) || !(aspect > 0.0f) || zNear == zFar) {
        return Identity();
    }
    // Cotangent of half the vertical angle: 90 degrees gives 1, so a point with y = z lands on the
    // top edge.
    const float focal = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r = Zero();
    r(0, 0) = focal / aspect;
    r(1, 1) = focal;
    // z' / w' goes from -1 at zNear to +1 at zFar; w' = z (the camera looks along +z).
    r(2, 2) = (zFar + zNear) / (zFar - zNear);
    // With zNear = 1 and zFar = 3 the two depth terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z
    // = 3 gives 3 / 3 = 1.
    r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    // Starting from Zero() matters here: element (3, 3) must stay 0, or w' would be z + 1.
    r(3, 2) = 1.0f;
    return r;
}

}  // namespace engine
