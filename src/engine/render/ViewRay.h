#pragma once

#include <optional>

#include "engine/math/Vector3.h"

namespace engine {

// A half-line from a camera through a point of its view.
struct ViewRay {
    Vector3 origin;
    Vector3 direction;  // unit length

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    // Where the ray meets the horizontal plane at height y (the arena floor is y = 0);
    // nothing when it runs parallel to the plane or away from it.
    std::optional<Vector3> HitHorizontalPlane(float y = 0.0f) const {
        if (direction.y > -1e-6f && direction.y < 1e-6f)
            return std::nullopt;
        const float t = (y - origin.y) / direction.y;
        if (t < 0.0f)
            return std::nullopt;
        Vector3 hit = GetPoint(t);
        hit.y = y;
        return hit;
    }
};

}  // namespace engine
