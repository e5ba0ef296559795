#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Object;

// A handle to a running tween (made by the functions of Tweens) or to a Sequence. Copies
// name the same tween; a handle stays safe to use after the tween ended or was killed.
//
// A tween plays on the frame after it was made, once per frame after the Update phase
// (the engine's AfterUpdate hook), by the scaled frame time unless set to unscaled. A tween
// with a target object is owned by it: when the target is destroyed the tween is killed,
// without callbacks.
class Tween {
public:
    Tween() = default;

    // False for an empty handle.
    bool IsValid() const { return static_cast<bool>(core_); }
    // Neither completed nor killed.
    bool IsActive() const { return core_ && core_->IsActive(); }
    bool IsComplete() const { return core_ && core_->completed; }
    bool IsPlaying() const { return IsActive() && !core_->paused; }

    // Settings; set them before the tween begins (the frame after it was made).
    Tween& SetEase(Ease ease);
    // `loops` plays in all (-1: forever); Yoyo plays every second one backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // Advance by unscaled time, so the tween runs on while the time scale is 0.
    Tween& SetUnscaled(bool unscaled = true);
    // The object that owns the tween; nullptr for none.
    Tween& SetTarget(Object* target);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    void Pause();
    void Play();
    // Stops the tween for good; with `complete` it first jumps to its end (the end of the
    // current play when looping forever) and runs its completion.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // One play, and all plays (infinite when looping forever); delay not included.
    float Duration() const;
    float FullDuration() const;
    // Seconds played so far, all loops included (0 before it begins).
    float Elapsed() const;
    Object* Target() const;

protected:
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    friend class Tweens;
    friend class Sequence;

    std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine
