/*
 * Holds whole-number 2D coordinates and crosses to and from the float Vector2 only through named
 * conversions. The operators build new values, and the compound forms assign those results back.
 * The std::hash specialisation at the end agrees with the exact equality, so the type can key
 * unordered containers.
 */
#pragma once

#include <cstddef>
#include <functional>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// An integer 2D vector: grid cells and pixel coordinates. Comparison is exact.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }
    static constexpr Vector2Int Up() { return {0, 1}; }
    static constexpr Vector2Int Down() { return {0, -1}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }
    static constexpr Vector2Int Right() { return {1, 0}; }

    static Vector2Int FloorToInt(const Vector2& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)};
    }
    static Vector2Int CeilToInt(const Vector2& v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)};
    }
    static Vector2Int RoundToInt(const Vector2& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)};
    }
    constexpr Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    // Summed in int, so the result must fit: 46340 squared still fits a 32-bit int, 46341 squared
    // does not. Magnitude and Distance share this limit because the conversion to float comes
    // afterwards.
    constexpr int SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return Mathf::Sqrt(static_cast<float>(SqrMagnitude())); }
    static float Distance(const Vector2Int& a, const Vector2Int& b) { return (a - b).Magnitude(); }
    static constexpr Vector2Int Min(const Vector2Int& a, const Vector2Int& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2Int Max(const Vector2Int& a, const Vector2Int& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }

    constexpr Vector2Int operator-() const { return {-x, -y}; }
    constexpr Vector2Int operator+(const Vector2Int& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(const Vector2Int& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2Int operator*(int s) const { return {x * s, y * s}; }
    Vector2Int& operator+=(const Vector2Int& o) { return *this = *this + o; }
    Vector2Int& operator-=(const Vector2Int& o) { return *this = *this - o; }
    constexpr bool operator==(const Vector2Int&) const = default;
};

constexpr Vector2Int operator*(int s, const Vector2Int& v) {
    return v * s;
}

}  // namespace engine

template <>
struct std::hash<engine::Vector2Int> {
    std::size_t operator()(const engine::Vector2Int& v) const noexcept {
        // x fills the bits above the low 32 and y the low 32. The unsigned cast keeps a negative y
        // from sign-extending over x: (1, -1) gives 0x1FFFFFFFF, while (0, -1) gives 0xFFFFFFFF.
        return std::hash<long long>()((static_cast<long long>(v.x) << 32) ^
                                      static_cast<unsigned int>(v.y));
    }
};
