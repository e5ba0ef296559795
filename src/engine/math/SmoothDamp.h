#pragma once

#include "engine/math/Mathf.h"

namespace engine::detail {

// The critically damped spring shared by the vector SmoothDamp functions: moves `current`
// towards `target` at most `maxSpeed`, easing in over about `smoothTime` seconds, and never
// overshoots the target.
template <class V>
V SmoothDampVector(const V& current, const V& target, V& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
    const V limitedTarget = current - change;
    const V temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    V output = limitedTarget + (change + temp) * decay;

    if (V::Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = V::Zero();
    }
    return output;
}

}  // namespace engine::detail
