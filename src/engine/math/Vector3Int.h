#pragma once

#include <cstddef>
#include <functional>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// An integer 3D vector: voxel / grid cells. Comparison is exact.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x, int y, int z) : x(x), y(y), z(z) {}

    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    static constexpr Vector3Int One() { return {1, 1, 1}; }
    static constexpr Vector3Int Up() { return {0, 1, 0}; }
    static constexpr Vector3Int Down() { return {0, -1, 0}; }
    static constexpr Vector3Int Left() { return {-1, 0, 0}; }
    static constexpr Vector3Int Right() { return {1, 0, 0}; }
    static constexpr Vector3Int Forward() { return {0, 0, 1}; }
    static constexpr Vector3Int Back() { return {0, 0, -1}; }

    static Vector3Int FloorToInt(const Vector3& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(const Vector3& v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    static Vector3Int RoundToInt(const Vector3& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
    constexpr Vector3 ToVector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    constexpr int SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return Mathf::Sqrt(static_cast<float>(SqrMagnitude())); }
    static float Distance(const Vector3Int& a, const Vector3Int& b) { return (a - b).Magnitude(); }
    static constexpr Vector3Int Min(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3Int Max(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }

    constexpr Vector3Int operator-() const { return {-x, -y, -z}; }
    constexpr Vector3Int operator+(const Vector3Int& o) const {
        return {x + o.x, y + o.y, z + o.z};
    }
    constexpr Vector3Int operator-(const Vector3Int& o) const {
        return {x - o.x, y - o.y, z - o.z};
    }
    constexpr Vector3Int operator*(int s) const { return {x * s, y * s, z * s}; }
    Vector3Int& operator+=(const Vector3Int& o) { return *this = *this + o; }
    Vector3Int& operator-=(const Vector3Int& o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3Int&) const = default;
};

constexpr Vector3Int operator*(int s, const Vector3Int& v) {
    return v * s;
}

}  // namespace engine

template <>
struct std::hash<engine::Vector3Int> {
    std::size_t operator()(const engine::Vector3Int& v) const noexcept {
        // Three large primes spread neighbouring cells across buckets.
        const std::size_t hx = static_cast<std::size_t>(static_cast<unsigned int>(v.x));
        const std::size_t hy = static_cast<std::size_t>(static_cast<unsigned int>(v.y));
        const std::size_t hz = static_cast<std::size_t>(static_cast<unsigned int>(v.z));
        return hx * 73856093u ^ hy * 19349663u ^ hz * 83492791u;
    }
};
