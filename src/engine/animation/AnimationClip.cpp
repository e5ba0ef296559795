/*
 * Makes a clip's data consistent in three dependent steps: a usable length, then event times held
 * within it, then event order.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/system/Log.h"

namespace engine {

void AnimationClip::OnEnable() {
    // The negated comparison also catches NaN, which a plain length < 0 would let through.
    if (!(length >= 0)) {
        Log::Warning("Animation clip " + Name() + ": negative length taken as 0", this);
        length = 0;
    }
    if (length == 0) {
        for (const ClipCurve& c : curves)
            length = std::max(length, c.curve.EndTime());
        for (const AnimationEvent& e : events)
            length = std::max(length, e.time);
    }
    for (AnimationEvent& e : events) {
        // A NaN time fails both tests and ends up at 0, so the sort below gets a valid ordering.
        if (e.time >= 0 && e.time <= length)
            continue;
        Log::Warning("Animation clip " + Name() + ": event " + e.method + " at " +
                         std::to_string(e.time) +
                         " s lies outside the clip; moved to its nearer end",
                     this);
        e.time = e.time > length ? length : 0.0f;
    }
    // Stable, so events sharing a time keep their listed order.
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace engine
