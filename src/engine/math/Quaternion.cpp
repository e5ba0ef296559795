/*
 * Builds rotations from angles, axes, directions and bases, converts them back, and blends between
 * them. LookRotation goes through FromBasis, or through FromToRotation when up gives no usable
 * direction, and most results pass through Normalized, which turns a vanishing quaternion into the
 * identity. The blending functions rely on q and -q being the same rotation and flip one end to
 * take the shorter way. RotateTowards combines Angle with SlerpUnclamped to limit a step in
 * degrees.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {
namespace {

// Wraps degrees into [0, 360) after the conversion to float, which can round up to 360.
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and needs the added turn to become
    // 270.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    const float result = static_cast<float>(wrapped);
    // An input of -1e-10 becomes 359.9999999999, which rounds to 360 as a float and must be
    // reported as 0.
    return result >= 360.0f ? 0.0f : result;
}

Quaternion Negated(const Quaternion& q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

}  // namespace

// The axis may have any length, but a zero axis gives the identity. The quaternion holds half the
// angle: 90 degrees about up is about (0, 0.7071, 0, 0.7071).
Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) {
        return Identity();
    }
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = Mathf::Sin(half);
    return {n.x * s, n.y * s, n.z * s, Mathf::Cos(half)};
}

// The rightmost factor acts first, so the turns are z, then x, then y about fixed axes.
// EulerAngles assumes this same order; change both together.
Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
           AngleAxis(zDegrees, Vector3::Forward());
}

// Since cosX is never negative, x comes back in [0, 90] or [270, 360). Angles therefore need not
// survive a round trip: Euler(100, 0, 0) reads back as about (80, 180, 180), the same rotation.
Vector3 Quaternion::EulerAngles() const {
    // Work in double on the normalised quaternion; the needed entries of the rotation
    // matrix R = Ry * Rx * Rz are:
    //   m12 = -sin(x), m10 = cos(x) sin(z), m11 = cos(x) cos(z),
    //   m02 = cos(x) sin(y), m22 = cos(x) cos(y).
    const double len = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (len == 0.0) {
        return Vector3::Zero();
    }
    const double qx = x / len;
    const double qy = y / len;
    const double qz = z / len;
    const double qw = w / len;

    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double cosX = std::hypot(m10, m11);
    // atan2 rather than asin(-m12): well conditioned near +-90 degrees.
    const double radX = std::atan2(-m12, cosX);

    double radY = 0.0;
    double radZ = 0.0;
    // All four entries used here carry a factor cos(x), so near +-90 degrees they are mostly
    // rounding noise. The other branch then folds z into y: Euler(90, 30, 10) gives about (90, 20,
    // 0).
    if (cosX > 1e-6) {
        const double m02 = 2.0 * (qx * qz + qw * qy);
        const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
        radY = std::atan2(m02, m22);
        radZ = std::atan2(m10, m11);
    } else {
        // Gimbal lock: only y -+ z is defined. Choose z = 0, then m00 = cos(y) and
        // m20 = -sin(y).
        const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        const double m20 = 2.0 * (qx * qz - qw * qy);
        radY = std::atan2(-m20, m00);
    }
    constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(radX * kRad2Deg), WrapDegrees(radY * kRad2Deg),
            WrapDegrees(radZ * kRad2Deg)};
}

// The sign of the quaternion is kept, so a negative w reports more than 180 degrees: the negated
// form of 90 degrees about up comes back as 270 about down.
void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = Normalized();
    const float sinHalf = Vector3(q.x, q.y, q.z).Magnitude();
    // Without a turn the axis is undefined, and dividing by sinHalf would fail, so a fixed unit
    // axis is returned.
    if (sinHalf < 1e-7f) {
        degrees = 0.0f;
        axis = Vector3::Right();
        return;
    }
    degrees = 2.0f * Mathf::Atan2(sinHalf, q.w) * Mathf::Rad2Deg;
    if (degrees >= 360.0f) {
        degrees = 0.0f;
    }
    axis = Vector3(q.x, q.y, q.z) / sinHalf;
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) {
        return Identity();
    }
    // The length of this cross product is the sine of the angle between up and f. Below 1e-6 they
    // are parallel, or up is zero, and any roll would be arbitrary.
    const Vector3 right = Vector3::Cross(up.Normalized(), f);
    if (right.SqrMagnitude() < 1e-12f) {
        return FromToRotation(Vector3::Forward(), f);
    }
    const Vector3 r = right.Normalized();
    // up is only a hint: f x r replaces it with the perpendicular up. With up 30 degrees away from
    // f, right has length 0.5, hence the normalisation before this step.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) {
        return Identity();
    }
    const float d = Vector3::Dot(a, b);
    // Near d = -1 both the cross product and 1 + d vanish, leaving nothing to normalise below.
    if (d < -0.999999f) {
        // Opposite directions: half a turn about any perpendicular axis.
        const Vector3 helper = Mathf::Abs(a.x) < 0.9f ? Vector3::Right() : Vector3::Up();
        // The helper is chosen so that it can't be nearly parallel to a. For a = (0, 0, 1) the
        // axis is (0, 1, 0).
        const Vector3 axis = Vector3::Cross(a, helper).Normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // (sin(t) n, 1 + cos(t)) normalised is (sin(t/2) n, cos(t/2)).
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

// Expects unit, mutually perpendicular axes with right x up = forward. Nothing here checks this,
// and a mirrored basis has no quaternion.
Quaternion Quaternion::FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    // Columns of the rotation matrix; pick the largest of w, x, y, z to divide by, which
    // keeps the result accurate for every rotation.
    const double m00 = right.x, m10 = right.y, m20 = right.z;
    const double m01 = up.x, m11 = up.y, m21 = up.z;
    const double m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // For a rotation the trace is 4w^2 - 1, so a positive one means |w| > 0.5. Otherwise the
    // largest diagonal entry marks the largest of x, y and z, which is at least 0.5. Either way s,
    // four times that component, is at least 2. A half turn about x has diagonal (1, -1, -1), so s
    // = 4 and qx = 1.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                      static_cast<float>(qw))
        .Normalized();
}

Quaternion Quaternion::Normalized() const {
    const float len = Mathf::Sqrt(Dot(*this, *this));
    // The negated comparison catches a NaN length as well as a tiny one.
    if (!(len > 1e-12f)) {
        return Identity();
    }
    return {x / len, y / len, z / len, w / len};
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float sqr = Dot(q, q);
    if (!(sqr > 1e-24f)) {
        return Identity();
    }
    // Conjugate over squared length, so quaternions that aren't unit length invert too: (0, 0, 0,
    // 2) gives w = 2 / 4 = 0.5.
    return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The relative rotation a^-1 * b; atan2 stays accurate for tiny angles.
    const Quaternion r = Inverse(a.Normalized()) * b.Normalized();
    const float sinHalf = Vector3(r.x, r.y, r.z).Magnitude();
    // Abs treats r and -r alike, which keeps the result within 0 to 180 degrees.
    return 2.0f * Mathf::Atan2(sinHalf, Mathf::Abs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Expects unit inputs, as d is read as the cosine of half the angle between the rotations. A t
// outside [0, 1] extrapolates along the same arc.
Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float d = Dot(a, b);
    Quaternion end = b;
    if (d < 0.0f) {
        end = Negated(b);
        d = -d;
    }
    if (d > 0.9995f) {
        // Nearly the same rotation: sin(theta) is too small to divide by.
        return LerpUnclamped(a, end, t);
    }
    const float theta = Mathf::Acos(Mathf::Min(d, 1.0f));
    const float sinTheta = Mathf::Sin(theta);
    // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1. For rotations 90 degrees apart theta
    // is 45 degrees, and t = 0.5 gives about 0.541 for both.
    const float wa = Mathf::Sin((1.0f - t) * theta) / sinTheta;
    const float wb = Mathf::Sin(t * theta) / sinTheta;
    return Quaternion(a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb,
                      a.w * wa + end.w * wb)
        .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Blends along the straight chord and normalises, so the turning speed varies with t, unlike in
// SlerpUnclamped.
Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion end = Dot(a, b) < 0.0f ? Negated(b) : b;
    const float s = 1.0f - t;
    return Quaternion(a.x * s + end.x * t, a.y * s + end.y * t, a.z * s + end.z * t,
                      a.w * s + end.w * t)
        .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Returning to itself ends exactly on the target. The zero test guards the division below when
    // maxDegreesDelta is negative, a case that otherwise turns away from to.
    if (maxDegreesDelta >= angle || angle == 0.0f) {
        return to;
    }
    // With 90 degrees to go and a limit of 30, t is 1/3.
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

}  // namespace engine
