#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/system/Random.h"

namespace core {

// Small comparisons, clamps and swaps.
class MathUtility {
public:
    MathUtility() = delete;

    // The absolute difference is below the tolerance.
    static bool Approximately(float a, float b, float tolerance);

    template <class T>
    static void Swap(T& a, T& b) {
        using std::swap;
        swap(a, b);
    }

    // min when below it, max when above it, else the value.
    static int64_t ClampLong(int64_t value, int64_t min, int64_t max);

    // Barycentric test: both coordinates of the point in 0..1 and their sum at most 1, so
    // the edges count as inside. A point off the triangle's plane is tested by its
    // projection; a degenerate triangle holds nothing.
    static bool CheckPointInTriangle(const engine::Vector3& point, const engine::Vector3& a,
                                     const engine::Vector3& b, const engine::Vector3& c);
    static bool CheckPointInTriangle(const engine::Vector2& point, const engine::Vector2& a,
                                     const engine::Vector2& b, const engine::Vector2& c) {
        return CheckPointInTriangle(engine::Vector3(point), engine::Vector3(a), engine::Vector3(b),
                                    engine::Vector3(c));
    }

    // Shuffles the list in place (Fisher-Yates) with the engine's generator.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (std::size_t i = list.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(i)));
            std::swap(list[i - 1], list[j]);
        }
    }
};

}  // namespace core
