#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
class SequenceCore;
}

// A tween made of steps on one timeline (Tweens::NewSequence()): tweens, pauses and
// callbacks. Steps are added before the sequence begins; a tween added to a sequence is
// played by it (its own unscaled flag is ignored, its delay becomes a pause before it) and
// no longer on its own. Callbacks run when the sequence passes them going forward, so a
// frame covering several steps runs them in timeline order. The sequence's ease is Linear
// unless set.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the tween added last.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the sequence's start.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

private:
    friend class Tweens;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
    detail::SequenceCore* Core() const;
};

}  // namespace engine
