#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <exception>

#include "engine/system/Log.h"
#include "engine/time/Time.h"

namespace engine {

void TweenRunner::Add(std::shared_ptr<detail::TweenCore> tween) {
    tween->createdFrame = Time::FrameCount();
    tweens_.push_back(std::move(tween));
}

void TweenRunner::Tick() {
    const int frame = Time::FrameCount();
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Tweens made by callbacks during this pass wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<detail::TweenCore> tween = tweens_[i];
        if (!tween->IsActive() || tween->nested || tween->paused)
            continue;
        if (!tween->TargetAlive()) {
            tween->killed = true;  // its owner is gone: no callbacks
            continue;
        }
        if (tween->createdFrame >= frame)
            continue;
        tween->elapsed += tween->unscaled ? unscaled : scaled;
        if (tween->elapsed < tween->delay)
            continue;
        try {
            tween->GoTo(tween->elapsed - tween->delay);
        } catch (const std::exception& e) {
            // A throwing callback ends its tween; the others play on.
            Log::Exception(e, tween->target.Get());
            tween->killed = true;
        } catch (...) {
            Log::Error("A tween callback threw a value that is not an exception",
                       tween->target.Get());
            tween->killed = true;
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return !t->IsActive() || t->nested; });
}

}  // namespace engine
