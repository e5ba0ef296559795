#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// The kinds of values a tween can animate.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, int64_t> ||
    std::same_as<T, Color> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
    std::same_as<T, Quaternion>;

namespace detail {

// The value between `from` and `to` at amount t (which eases may push outside 0..1).
// Integers round to the nearest value and hit both ends exactly.
template <TweenValue T>
T Interpolate(const T& from, const T& to, float t) {
    if constexpr (std::same_as<T, float>) {
        return from + (to - from) * t;
    } else if constexpr (std::same_as<T, int> || std::same_as<T, int64_t>) {
        if (t == 0.0f)
            return from;
        if (t == 1.0f)
            return to;
        const long double span = static_cast<long double>(to) - static_cast<long double>(from);
        // Overshooting eases may leave the range of T near its limits: stop at them.
        const long double value = std::round(static_cast<long double>(from) + span * t);
        constexpr auto lowest = static_cast<long double>(std::numeric_limits<T>::lowest());
        constexpr auto highest = static_cast<long double>(std::numeric_limits<T>::max());
        return value <= lowest    ? std::numeric_limits<T>::lowest()
               : value >= highest ? std::numeric_limits<T>::max()
                                  : static_cast<T>(value);
    } else if constexpr (std::same_as<T, Quaternion>) {
        return Quaternion::SlerpUnclamped(from, to, t);
    } else {
        return T::LerpUnclamped(from, to, t);
    }
}

// A tween of one value, read through a getter when it begins (unless a start was given)
// and written through a setter on every step.
template <TweenValue T>
class ValueTweenCore final : public TweenCore {
public:
    ValueTweenCore(std::function<T()> getter, std::function<void(T)> setter, T to, float duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), to_(to), duration_(duration) {}

    void SetFrom(T from) {
        from_ = from;
        hasFrom_ = true;
    }

    float PlayDuration() const override { return duration_ > 0 ? duration_ : 0; }

protected:
    void Begin() override {
        if (!hasFrom_ && getter_)
            from_ = getter_();
    }
    void Advance(float, float b) override {
        const float t = duration_ > 0 ? b / duration_ : (b > 0 ? 1.0f : ZeroLengthEnd());
        Write(Evaluate(ease, t));
    }
    void RewindValues() override { Write(Evaluate(ease, 0)); }

private:
    // A zero-length tween lands on its end, or on its start after an even number of yoyos.
    float ZeroLengthEnd() const {
        return loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0 ? 0.0f : 1.0f;
    }
    void Write(float t) {
        if (setter_)
            setter_(Interpolate(from_, to_, t));
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T from_{};
    T to_;
    float duration_;
    bool hasFrom_ = false;
};

}  // namespace detail
}  // namespace engine
