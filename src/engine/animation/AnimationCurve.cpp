/*
 * Stores keys sorted by time and evaluates between neighbours with a cubic Hermite, using each
 * key's outgoing and incoming tangents. Every way of putting keys in keeps them sorted, because
 * evaluation finds its segment by binary search and tangent modes read the adjacent keys. A time
 * outside the key range is first wrapped, then clamped to the end values. The field reader builds
 * a whole curve from JSON and hands it over only at the end.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// An infinite tangent marks a stepped segment; Evaluate tests for it before doing any arithmetic,
// since infinity in the Hermite sum would give infinite or NaN results.
constexpr float Step = std::numeric_limits<float>::infinity();

// Two keys at the same time give slope 0 instead of a division by zero.
float Slope(const Keyframe& a, const Keyframe& b) {
    const float dt = b.time - a.time;
    return dt > 0 ? (b.value - a.value) / dt : 0.0f;
}

// The tangents key `i` gets by `mode`.
void ApplyMode(std::vector<Keyframe>& keys, size_t i, TangentMode mode) {
    // Only the times and values of the neighbours are read, never their tangents, so keys can be
    // processed in any order, but they must already be sorted.
    Keyframe& key = keys[i];
    if (mode == TangentMode::Constant) {
        key.inTangent = key.outTangent = Step;
        return;
    }
    const bool first = i == 0;
    const bool last = i + 1 == keys.size();
    const float before = first ? 0.0f : Slope(keys[i - 1], key);
    const float after = last ? 0.0f : Slope(key, keys[i + 1]);
    if (mode == TangentMode::Linear) {
        // An end key has one neighbour, so its outer tangent copies the inner slope. A lone key
        // gets 0 on both sides.
        key.inTangent = first ? after : before;
        key.outTangent = last ? before : after;
        return;
    }
    // The average of both slopes, flat at the ends: for keys (0, 0), (1, 2), (3, 2) the slopes are
    // 2 and 0, so the middle key gets 1.
    const float smooth = (first || last) ? 0.0f : (before + after) * 0.5f;
    key.inTangent = key.outTangent = smooth;
}

// Stable, so keys with equal times keep their given order, which decides the value on each side of
// a jump.
void SortKeys(std::vector<Keyframe>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    SortKeys(keys_);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    AnimationCurve curve({{timeStart, valueStart}, {timeEnd, valueEnd}});
    curve.SetTangents(TangentMode::Linear);
    return curve;
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    // Zero tangents at both ends leave only the value terms of the Hermite, giving a slow start
    // and stop with the halfway value at the halfway time.
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

// A key at exactly the same time is replaced, not duplicated. Neighbouring tangents are not
// recomputed, and the returned index holds only until the keys change again.
int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        it = keys_.insert(it, key);
    }
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    SortKeys(keys_);
}

void AnimationCurve::SetTangents(TangentMode mode) {
    for (size_t i = 0; i < keys_.size(); ++i)
        ApplyMode(keys_, i, mode);
}

float AnimationCurve::WrapTime(float time) const {
    const float start = StartTime();
    const float length = EndTime() - start;
    if (length <= 0)
        return time;
    const bool before = time < start;
    // The end time itself is not wrapped, so a looping curve over 0 to 2 still gives its last
    // key's value at 2.
    if (!before && time <= start + length)
        return time;
    switch (before ? preWrap : postWrap) {
        case CurveWrap::Clamp:
            return time;
        case CurveWrap::Loop:
            return start + Mathf::Repeat(time - start, length);
        case CurveWrap::PingPong:
            return start + Mathf::PingPong(time - start, length);
    }
    return time;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty())
        return 0.0f;
    // A NaN or infinite time gets the first key's value, before it can reach the wrapping or the
    // search.
    if (keys_.size() == 1 || !std::isfinite(time))
        return keys_.front().value;
    const float t = WrapTime(time);
    if (t <= keys_.front().time)
        return keys_.front().value;
    if (t >= keys_.back().time)
        return keys_.back().value;
    // Finds the first key strictly after t. The two checks above ensure it is neither the first
    // key nor past the end, so next - 1 is valid. With keys (1, 5) and (1, 8), t = 1 skips both
    // and starts from 8, while times just below approach 5.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0)
        return k1.value;
    // Either side being stepped holds the earlier value across the segment; the new value appears
    // once t reaches the next key.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent))
        return k0.value;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1, hence the factor dt. Keys (0, 0) and
    // (2, 10) at t = 0.5 give s = 0.25: zero tangents yield 1.5625, tangents of 5 yield 2.5, the
    // straight line.
    return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

void FieldValueReader<AnimationCurve>::Read(AnimationCurve& out, const nlohmann::json& j,
                                            FieldReader& reader) {
    // Still pointing at j after the loop means that an object had no "keys" entry.
    const nlohmann::json* keys = &j;
    TangentMode mode = TangentMode::Linear;
    AnimationCurve curve;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            FieldReader::Scope scope(reader, it.key());
            if (it.key() == "keys")
                keys = &*it;
            else if (it.key() == "mode")
                reader.ReadValue(mode, *it);
            else if (it.key() == "preWrap")
                reader.ReadValue(curve.preWrap, *it);
            else if (it.key() == "postWrap")
                reader.ReadValue(curve.postWrap, *it);
            else
                reader.Warn("unknown field \"" + it.key() + "\" ignored");
        }
        if (keys == &j)
            reader.Fail("a curve needs \"keys\"");
    }
    if (!keys->is_array())
        reader.Fail("expected a list of keys [time, value] or [time, value, in, out]");
    // Parsing starts after the object loop, so "mode" applies even when it is listed after "keys".
    std::vector<Keyframe> parsed;
    std::vector<bool> explicitTangents;
    for (size_t i = 0; i < keys->size(); ++i) {
        FieldReader::Scope scope(reader, "[" + std::to_string(i) + "]");
        const nlohmann::json& k = (*keys)[i];
        if (!k.is_array() || (k.size() != 2 && k.size() != 4) ||
            !std::all_of(k.begin(), k.end(), [](const nlohmann::json& v) { return v.is_number(); }))
            reader.Fail("expected a key [time, value] or [time, value, inTangent, outTangent]");
        Keyframe key(k[0].get<float>(), k[1].get<float>());
        // A NaN time would break the ordering that the sort depends on.
        if (!std::isfinite(key.time) || !std::isfinite(key.value))
            reader.Fail("key time and value must be finite numbers");
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        parsed.push_back(key);
        explicitTangents.push_back(k.size() == 4);
    }
    // Sort with the explicit flags so the modes see the final neighbours.
    std::vector<size_t> order(parsed.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indices so that keys and flags can be rearranged together: times 2, 0, 1 give the
    // order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return parsed[a].time < parsed[b].time; });
    std::vector<Keyframe> sorted;
    std::vector<bool> sortedExplicit;
    for (size_t i : order) {
        sorted.push_back(parsed[i]);
        sortedExplicit.push_back(explicitTangents[i]);
    }
    // SetTangents would overwrite tangents given in the data, so the mode is applied only to keys
    // written as [time, value].
    for (size_t i = 0; i < sorted.size(); ++i)
        if (!sortedExplicit[i])
            ApplyMode(sorted, i, mode);
    curve.SetKeys(std::move(sorted));
    out = std::move(curve);
}

}  // namespace engine
