/*
 * Pairs a shared clip asset with a private copy of its events, so additions never reach the asset.
 */
#include "engine/animation/AnimatorClip.h"

#include <algorithm>

namespace engine {

AnimatorClip::AnimatorClip(AnimationClip& clip) : clip_(&clip), events_(clip.events) {}

const std::string& AnimatorClip::Name() const {
    static const std::string none;
    return clip_ ? clip_->Name() : none;
}

float AnimatorClip::Length() const {
    return clip_ ? clip_->length : 0.0f;
}

bool AnimatorClip::IsLooping() const {
    return clip_ && clip_->loop;
}

void AnimatorClip::AddEvent(AnimationEvent event) {
    const float length = Length();
    // With length 2, a time of 3 becomes 2 and -1 becomes 0; NaN fails both comparisons and also
    // becomes 0.
    event.time = event.time > length ? length : (event.time >= 0 ? event.time : 0.0f);
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

}  // namespace engine
