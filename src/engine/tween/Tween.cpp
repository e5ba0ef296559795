/*
 * A Tween is a light handle on a shared core: copies refer to the same tween, and setters write
 * straight into it. An empty handle ignores setters and reads as zero or null, so callers need no
 * check.
 */
#include "engine/tween/Tween.h"

#include "engine/object/Object.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (core_)
        core_->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Any negative count is stored as -1 and 0 becomes a single play; 3 stays 3.
        core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // A sequence adds the delay when it takes the tween, so a later change does not move the start
    // time stored there.
    if (core_)
        core_->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (core_)
        core_->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (core_) {
        core_->target = Ref<Object>(target);
        // Kept apart from the reference so that a destroyed target can be told from one never
        // given.
        core_->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    // Replaces the earlier callback; callbacks do not add up.
    if (core_)
        core_->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_)
        core_->onComplete = std::move(callback);
    return *this;
}

void Tween::Pause() {
    if (core_)
        core_->paused = true;
}

void Tween::Play() {
    if (core_)
        core_->paused = false;
}

void Tween::Kill(bool complete) {
    if (core_)
        core_->Kill(complete);
}

float Tween::Duration() const {
    return core_ ? core_->PlayDuration() : 0;
}

float Tween::FullDuration() const {
    return core_ ? core_->FullDuration() : 0;
}

float Tween::Elapsed() const {
    // A position below 0 reads as 0.
    return core_ && core_->position > 0 ? core_->position : 0;
}

Object* Tween::Target() const {
    return core_ ? core_->target.Get() : nullptr;
}

}  // namespace engine
