#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Keyframe.h"
#include "engine/fields/Enum.h"
#include "engine/scene/FieldReader.h"

namespace engine {

// How a curve continues before its first key and after its last.
enum class CurveWrap { Clamp, Loop, PingPong };
ENGINE_ENUM(CurveWrap, Clamp, Loop, PingPong)

// How keys without tangents of their own get them: straight lines between keys, smooth
// (the average slope of the neighbouring segments, flat at the ends), or steps.
enum class TangentMode { Linear, Smooth, Constant };
ENGINE_ENUM(TangentMode, Linear, Smooth, Constant)

// A value over time given by keys, interpolated between them as a cubic Hermite spline by
// the keys' tangents. No keys evaluate to 0, one key to its value everywhere.
//
// In files (a component field, or a curve of a clip) a curve is a list of keys, each
// [time, value] (tangents by the mode, Linear by default) or [time, value, inTangent,
// outTangent], or an object {"keys": [...], "mode": "Smooth", "preWrap": "Clamp",
// "postWrap": "Loop"}.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys keep the tangents they carry.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Flat tangents at both ends: eases out of the first value and into the last.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }
    // Inserts a key in time order and returns its index; a key at the same time replaces it.
    int AddKey(const Keyframe& key);
    void SetKeys(std::vector<Keyframe> keys);
    // Sets the tangents of every key by the mode.
    void SetTangents(TangentMode mode);

    // Time of the first and last key (0 without keys).
    float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    CurveWrap preWrap = CurveWrap::Clamp;
    CurveWrap postWrap = CurveWrap::Clamp;

private:
    float WrapTime(float time) const;
    std::vector<Keyframe> keys_;
};

// Reads a curve from a scene, template or data file (format above).
template <>
struct FieldValueReader<AnimationCurve> {
    static void Read(AnimationCurve& out, const nlohmann::json& j, FieldReader& reader);
};

}  // namespace engine
