#pragma once

#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// A 3D vector or point. World space is left-handed: x right, y up, z forward; the arena
// floor is the XZ plane.
//
// operator== is approximate: two vectors are equal when their distance is below 1e-5
// (squared distance < 1e-10). Use exact member comparison when bit equality matters.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}
    // (v.x, v.y, 0): screen / UI space.
    constexpr explicit Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
    // (v.x, y, v.y): lifts a floor position back into the world at height y.
    static constexpr Vector3 FromXZ(const Vector2& v, float y = 0.0f) { return {v.x, y, v.y}; }

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    // 0 -> x, 1 -> y, 2 -> z; any other index throws std::out_of_range.
    float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                throw std::out_of_range("Vector3 index out of range");
        }
    }
    float operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    // Unit vector in the same direction, or Zero for vectors shorter than 1e-5.
    Vector3 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Zero();
    }
    void Normalize() { *this = Normalized(); }
    // Multiplies component-wise by scale, in place.
    void Scale(const Vector3& scale) {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
    }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    bool operator==(const Vector3& o) const { return (*this - o).SqrMagnitude() < 1e-10f; }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The usual determinant formula: Cross(Right, Up) == Forward, Cross(Up, Forward) == Right.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Mirrors direction on the plane whose normal is `normal` (normal must be unit length).
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        return direction + normal * (-2.0f * Dot(normal, direction));
    }

    // Moves current towards target by at most maxDistanceDelta, never overshooting.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                               float maxDistanceDelta);
    // The vector shortened to maxLength if it is longer.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    // v projected on the line through the origin along onNormal (any length). Zero when
    // onNormal is (nearly) zero.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    // v with its component along planeNormal removed.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    // Unsigned angle between the two directions in degrees, [0, 180]. 0 if either is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle in degrees in [-180, 180], positive when turning `from` into `to` is a positive
    // rotation about `axis` as in Quaternion::AngleAxis: clockwise seen from the tip of the
    // axis (from above for Up), so SignedAngle(Forward, Right, Up) == 90.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

    // Interpolates direction along the great circle and length linearly; t is clamped.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Turns current towards target by at most maxDegreesDelta and changes its length by at
    // most maxMagnitudeDelta; stops exactly on target. A negative angle turns away, up to
    // the opposite direction.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target,
                                 float maxDegreesDelta, float maxMagnitudeDelta);
    // Mathf::SmoothDamp for vectors; maxSpeed limits the speed along the path.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

}  // namespace engine
