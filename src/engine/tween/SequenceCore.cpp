/*
 * Children sit at fixed start times on one timeline, and the sequence drives them by moving each
 * to its own local time. Insert fills the timeline and is refused once play has started. Advance
 * eases both ends of the time span, compares them to find the direction, then moves the children
 * that lag behind or lie ahead.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "engine/system/Log.h"

namespace engine::detail {

bool SequenceCore::Insert(float start, std::shared_ptr<TweenCore> child) {
    if (!child) {
        Log::Error("Sequence: an empty tween handle cannot be added");
        return false;
    }
    if (child.get() == this) {
        Log::Error("Sequence: a sequence cannot contain itself");
        return false;
    }
    if (started) {
        Log::Error("Sequence: a sequence that has begun playing cannot take more steps");
        return false;
    }
    // A child must have a single driver and begin from its start, so one already used elsewhere is
    // refused.
    if (child->nested || child->started || child->killed || child->completed) {
        Log::Error(
            "Sequence: only a fresh tween can be added (this one already plays, was killed "
            "or belongs to another sequence)");
        return false;
    }
    child->nested = true;
    // With start 1, delay 0.5 and a full duration of 2, the child sits at 1.5 and the sequence
    // lasts at least 3.5 seconds.
    const float at = std::max(0.0f, start) + std::max(0.0f, child->delay);
    children_.push_back({at, std::move(child)});
    lastStart_ = at;
    duration_ = std::max(duration_, at + children_.back().tween->FullDuration());
    return true;
}

float SequenceCore::Eased(float local) const {
    // A zero or infinite duration cannot be normalised, so time passes through unbent.
    if (ease == Ease::Linear || duration_ <= 0 || std::isinf(duration_))
        return local;
    // The result is in seconds again: with InQuad over 4 seconds, local 2 becomes 0.25 * 4 = 1.
    return Evaluate(ease, local / duration_) * duration_;
}

void SequenceCore::Advance(float a, float b) {
    a = Eased(a);
    b = Eased(b);
    // Compared after easing, because an overshooting ease can move the timeline backward while
    // time runs forward.
    if (b >= a) {
        // Forward: every child that has begun by b catches up, in timeline order.
        for (size_t i = 0; i < children_.size() && !killed; ++i) {
            const Child child = children_[i];
            if (child.start > b || child.tween->killed)
                continue;
            // Capped at the child's length: a 2-second child starting at 1 goes to 2, not 4, when
            // b is 5.
            const float local = std::min(b - child.start, child.tween->FullDuration());
            // The started test lets a child run even if its position already equals local, as with
            // a step of no length.
            if (!child.tween->started || child.tween->position < local)
                child.tween->GoTo(local);
        }
    } else {
        // Backward (a yoyo play): children go back in reverse order.
        for (size_t i = children_.size(); i-- > 0 && !killed;) {
            const Child child = children_[i];
            if (!child.tween->started || child.tween->killed)
                continue;
            // Negative when b lies before the child's start: start 2 and b 1 give -1.
            const float local = b - child.start;
            if (child.tween->position > local)
                child.tween->GoTo(local);
        }
    }
}

void SequenceCore::RewindValues() {
    // Last child first, so where two children change the same value the earlier one is undone
    // last.
    for (size_t i = children_.size(); i-- > 0;)
        children_[i].tween->Rewind();
}

}  // namespace engine::detail
