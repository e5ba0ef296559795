#pragma once

#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector3;

// A 2D vector or point: UI positions and sizes, and floor positions (x, z) of the arena.
//
// operator== is approximate: two vectors are equal when their distance is below 1e-5
// (squared distance < 1e-10). Use exact member comparison when bit equality matters.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // (v.x, v.y): drops z. Used for screen and UI space.
    static Vector2 FromXY(const Vector3& v);
    // (v.x, v.z): the floor position of a 3D point, seen from above.
    static Vector2 FromXZ(const Vector3& v);

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // 0 -> x, 1 -> y; any other index throws std::out_of_range.
    float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            default:
                throw std::out_of_range("Vector2 index out of range");
        }
    }
    float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    // Unit vector in the same direction, or Zero for vectors shorter than 1e-5.
    Vector2 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : Zero();
    }
    void Normalize() { *this = Normalized(); }
    // Multiplies component-wise by scale, in place.
    void Scale(const Vector2& scale) {
        x *= scale.x;
        y *= scale.y;
    }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    bool operator==(const Vector2& o) const { return (*this - o).SqrMagnitude() < 1e-10f; }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    // z of the 3D cross product: positive when b is counter-clockwise from a.
    static constexpr float Cross(const Vector2& a, const Vector2& b) {
        return a.x * b.y - a.y * b.x;
    }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
        return {a.x * b.x, a.y * b.y};
    }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // The vector rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // Mirrors direction on the line whose normal is `normal` (normal must be unit length).
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        const float d = -2.0f * Dot(normal, direction);
        return {direction.x + d * normal.x, direction.y + d * normal.y};
    }

    // Moves current towards target by at most maxDistanceDelta, never overshooting.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target,
                               float maxDistanceDelta);
    // The vector shortened to maxLength if it is longer.
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // Unsigned angle between the two directions in degrees, [0, 180]. 0 if either is zero.
    static float Angle(const Vector2& from, const Vector2& to);
    // Angle in degrees, positive when `to` is counter-clockwise from `from`, in [-180, 180].
    static float SignedAngle(const Vector2& from, const Vector2& to);
    // Mathf::SmoothDamp for vectors; maxSpeed limits the speed along the path.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

constexpr Vector2 operator*(float s, const Vector2& v) {
    return v * s;
}

}  // namespace engine
