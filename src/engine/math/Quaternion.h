#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A rotation, stored as a unit quaternion (x, y, z vector part, w scalar part).
//
// Conventions (left-handed world, x right, y up, z forward; angles in degrees):
// - A positive angle about an axis turns clockwise seen from the axis tip: AngleAxis(90, Up)
//   turns Forward into Right, AngleAxis(90, Right) turns Up into Forward.
// - Euler(x, y, z) applies z first, then x, then y: Euler = Ry * Rx * Rz.
// - a * b applies b first, then a: (a * b) * v == a * (b * v).
// - A default-constructed quaternion is the identity.
// - operator== is approximate: Dot(a, b) > 1 - 1e-6. q and -q are the same rotation but
//   compare unequal; compare Angle(a, b) with a tolerance to ignore the sign.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation by `degrees` about `axis` (any non-zero length; a zero axis gives Identity).
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) {
        return Euler(degrees.x, degrees.y, degrees.z);
    }
    // Rotation whose forward (+z) points along `forward` and whose up is as close to `up`
    // as possible. A zero forward gives Identity; an up parallel to forward falls back to
    // the shortest turn from Forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    // Shortest rotation that turns direction `from` into direction `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // The rotation whose matrix has these columns. They must be orthonormal and
    // right-handed in the determinant sense (Cross(right, up) == forward).
    static Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);

    // Euler angles (x, y, z) in degrees, each in [0, 360), such that Euler(result) is this
    // rotation. When x is +-90 (gimbal lock) z is reported as 0 and y carries the turn.
    Vector3 EulerAngles() const;
    // Angle in degrees [0, 360) and unit axis. Identity gives 0 about Right.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    // Unit-length copy; a (near) zero quaternion gives Identity.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Inverse rotation; for a non-unit quaternion the true inverse, Identity for zero.
    static Quaternion Inverse(const Quaternion& q);
    static Quaternion Normalize(const Quaternion& q) { return q.Normalized(); }
    // Angle in degrees [0, 180] of the rotation that turns a into b.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Spherical interpolation along the shortest arc; t is clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shortest arc: cheaper, not constant speed.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns `from` towards `to` by at most maxDegreesDelta, stopping exactly on `to`.
    // A negative delta turns away.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                    float maxDegreesDelta);

    // Composition: apply b, then a.
    constexpr Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    Quaternion& operator*=(const Quaternion& b) { return *this = *this * b; }
    // Rotates v (the quaternion is assumed unit length).
    constexpr Vector3 operator*(const Vector3& v) const {
        // v + 2w (q x v) + 2 q x (q x v), with q the vector part.
        const Vector3 q(x, y, z);
        const Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    bool operator==(const Quaternion& o) const { return Dot(*this, o) > 1.0f - 1e-6f; }
};

}  // namespace engine
