#pragma once

namespace engine {

// One key of an animation curve: a value at a time, with the slopes (value per second) the
// curve leaves it with and arrives at it with. An infinite tangent holds the value of the
// key before it until the next key (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
};

}  // namespace engine
