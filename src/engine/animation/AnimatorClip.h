#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/object/Ref.h"

namespace engine {

// A clip as one animator plays it: the shared clip asset, plus the events added to it at
// run time, which belong to this animator alone (other animators playing the same clip do
// not see them). Added events stay for as long as the animator keeps its controller.
class AnimatorClip {
public:
    explicit AnimatorClip(AnimationClip& clip);

    // Empty, 0 and false once the asset is gone.
    const std::string& Name() const;
    float Length() const;
    bool IsLooping() const;
    AnimationClip* Asset() const { return clip_.Get(); }

    // The clip's own events and the added ones, in time order (added ones after the clip's
    // own at the same time).
    const std::vector<AnimationEvent>& Events() const { return events_; }
    // Adds an event for this animator only; its time is clamped into [0, length].
    void AddEvent(AnimationEvent event);

private:
    Ref<AnimationClip> clip_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
