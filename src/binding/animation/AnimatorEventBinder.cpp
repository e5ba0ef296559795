/*
 * Start looks up the named clip, adds an event that calls the subclass's handler, and only then
 * binds the command; when the event fires, the handler ends in HandleClipEvent.
 */
#include "binding/animation/AnimatorEventBinder.h"

#include <algorithm>

#include "engine/animation/AnimationEvent.h"

namespace binding {

void AnimatorEventBinderBase::Start() {
    animator_ = engine::Ref<engine::Animator>(
        RequireComponent<engine::Animator>("Require Animator Component"));
    if (!animator_)
        return;
    // Clips are indexed by name; if two share a name, the later one replaces the earlier.
    for (engine::AnimatorClip* clip : animator_->AnimationClips())
        clipsDic_[clip->Name()] = clip;
    const auto it = clipsDic_.find(name);
    if (it == clipsDic_.end()) {
        engine::Log::Warning("No clip " + name + " in the animator", this);
        return;
    }
    engine::AnimatorClip& clip = *it->second;
    clip.AddEvent(engine::AnimationEvent{EventTime(clip.Length()), HandlerName(), ""});
    binding_ = MakeBinding(commandPath, this, "Command", Binding::ControlFlags::ResetTargetValue);
    AddBindingsToContext();
}

void AnimatorEventBinderBase::HandleClipEvent() {
    if (binding_ && binding_->IsBound() && command_ && command_->CanExecute())
        command_->Execute();
}

float AnimatorEventBinder::EventTime(float clipLength) const {
    // For a 2 second clip, -1 becomes 0 and 3 becomes 2. The inner max keeps the upper bound from
    // falling below 0, which std::clamp requires.
    return std::clamp(time, 0.0f, std::max(clipLength, 0.0f));
}

float AnimatorEventBinderEx::EventTime(float clipLength) const {
    // For a clip of length 5, 0.5 becomes 1, 3 stays 3 and 4.5 becomes 4.
    if (time < 1)
        return 1;
    return time > clipLength - 1 ? clipLength - 1 : time;
}

}  // namespace binding
