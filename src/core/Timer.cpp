#include "core/Timer.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace core {

float Timer::NormalizedTime() const {
    // A zero duration has no ratio: a timer of no length is at its end once started.
    if (duration_ == 0)
        return IsEnd() ? 1.0f : 0.0f;
    return std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
}

void Timer::Update() {
    elapsed_ += ignoreTimeScale_ ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
}

}  // namespace core
