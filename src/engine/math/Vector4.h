#pragma once

#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// A 4D vector: homogeneous points and matrix rows / columns.
//
// operator== is approximate: two vectors are equal when their distance is below 1e-5
// (squared distance < 1e-10). Use exact member comparison when bit equality matters.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // A point (w = 1) or a direction (w = 0) in homogeneous coordinates.
    constexpr explicit Vector4(const Vector3& v, float w = 0.0f) : x(v.x), y(v.y), z(v.z), w(w) {}

    // (x, y, z): drops w without dividing.
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // 0 -> x ... 3 -> w; any other index throws std::out_of_range.
    float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            default:
                throw std::out_of_range("Vector4 index out of range");
        }
    }
    float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

    float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    // Unit vector in the same direction, or Zero for vectors shorter than 1e-5.
    Vector4 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? *this / m : Zero();
    }
    void Normalize() { *this = Normalized(); }
    // Multiplies component-wise by scale, in place.
    void Scale(const Vector4& scale) { *this = Scale(*this, scale); }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(const Vector4& o) const {
        return {x + o.x, y + o.y, z + o.z, w + o.w};
    }
    constexpr Vector4 operator-(const Vector4& o) const {
        return {x - o.x, y - o.y, z - o.z, w - o.w};
    }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    Vector4& operator*=(float s) { return *this = *this * s; }
    Vector4& operator/=(float s) { return *this = *this / s; }
    bool operator==(const Vector4& o) const { return (*this - o).SqrMagnitude() < 1e-10f; }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z),
                Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z),
                Mathf::Max(a.w, b.w)};
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return a + (b - a) * t;
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Moves current towards target by at most maxDistanceDelta, never overshooting.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target,
                               float maxDistanceDelta) {
        const Vector4 delta = target - current;
        const float sqrDistance = delta.SqrMagnitude();
        if (sqrDistance == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + delta / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
    }
    // The vector shortened to maxLength if it is longer.
    static Vector4 ClampMagnitude(const Vector4& v, float maxLength) {
        const float sqr = v.SqrMagnitude();
        return sqr > maxLength * maxLength ? v / Mathf::Sqrt(sqr) * maxLength : v;
    }
};

constexpr Vector4 operator*(float s, const Vector4& v) {
    return v * s;
}

}  // namespace engine
