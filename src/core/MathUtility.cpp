/*
 * Compares floats, clamps integers and tests a point against a triangle, each without shared
 * state.
 */
#include "core/MathUtility.h"

#include <cmath>

namespace core {

// The comparison is strict, so a tolerance of 0 makes even equal values fail.
bool MathUtility::Approximately(float a, float b, float tolerance) {
    return std::fabs(a - b) < tolerance;
}

int64_t MathUtility::ClampLong(int64_t value, int64_t min, int64_t max) {
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

bool MathUtility::CheckPointInTriangle(const engine::Vector3& point, const engine::Vector3& a,
                                       const engine::Vector3& b, const engine::Vector3& c) {
    const engine::Vector3 v0 = c - a;
    const engine::Vector3 v1 = b - a;
    const engine::Vector3 v2 = point - a;
    const float dot00 = engine::Vector3::Dot(v0, v0);
    const float dot01 = engine::Vector3::Dot(v0, v1);
    const float dot02 = engine::Vector3::Dot(v0, v2);
    const float dot11 = engine::Vector3::Dot(v1, v1);
    const float dot12 = engine::Vector3::Dot(v1, v2);
    // This is the squared length of the cross product of the two edges, so it is zero when the
    // corners lie on one line, and the divisions below need it non-zero.
    const float denominator = dot00 * dot11 - dot01 * dot01;
    if (denominator == 0.0f)
        return false;
    const float u = (dot11 * dot02 - dot01 * dot12) / denominator;
    const float v = (dot00 * dot12 - dot01 * dot02) / denominator;
    return u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f && u + v <= 1.0f;
}

}  // namespace core
