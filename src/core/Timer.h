#pragma once

#include <tuple>

#include "engine/fields/Fields.h"

namespace core {

// Measures whether a duration has passed. Its owner advances it (once a frame with
// Update(), or by hand with a step) and asks. A plain value, copied by assignment.
class Timer {
public:
    Timer() = default;
    explicit Timer(float duration, bool ignoreTimeScale = false)
        : duration_(duration), ignoreTimeScale_(ignoreTimeScale) {}

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("elapsed", &Timer::elapsed_),
                               engine::Field("duration", &Timer::duration_),
                               engine::Field("ignoreTimeScale", &Timer::ignoreTimeScale_));
    }

    float Elapsed() const { return elapsed_; }
    float Duration() const { return duration_; }
    // Changes the length; the time elapsed so far stays.
    void SetDuration(float duration) { duration_ = duration; }
    bool IgnoreTimeScale() const { return ignoreTimeScale_; }

    // Negative once the duration is exceeded.
    float RemainTime() const { return duration_ - elapsed_; }
    // Elapsed over duration, within 0..1. A timer with no length has ended, so it reads 1
    // (0 while a negative elapsed time keeps it from ending), never NaN.
    float NormalizedTime() const;
    bool IsEnd() const { return elapsed_ >= duration_; }

    // Advances by this frame's time: unscaled when the timer ignores the time scale.
    void Update();
    void Update(float deltaTime) { elapsed_ += deltaTime; }
    void IncreaseTimer(float deltaTime) { Update(deltaTime); }
    // Starts over; duration and time-scale choice stay.
    void Reset() { elapsed_ = 0; }

    bool Exceed(float time) const { return elapsed_ >= time; }
    bool NormalizedExceed(float fraction) const { return NormalizedTime() > fraction; }

private:
    float elapsed_ = 0;
    float duration_ = 0;
    bool ignoreTimeScale_ = false;
};

}  // namespace core
