/*
 * Two binders forward source values to the skeleton animation on their object, which each looks up
 * in Start before making its bindings so that the setters have a target. The setters store what
 * they get even when there is no skeleton.
 */
#include "binding/animation/SkeletonBinder.h"

#include "core/Format.h"

namespace binding {

void SkeletonBinder::Start() {
    skeleton_ = engine::Ref<engine::SkeletonAnimation>(GetComponent<engine::SkeletonAnimation>());
    if (!skeleton_)
        engine::Log::Error(core::Format("{0},not exist SkeletonAnimation", GetGameObject().Name()),
                           this);
    MakeBinding(path, this, "Valid");
    AddBindingsToContext();
}

void SkeletonBinder::SetValid(bool value) {
    valid_ = value;
    if (skeleton_)
        skeleton_->SetValid(value);
}

void SpineAnimationBinder::Start() {
    skeleton_ = engine::Ref<engine::SkeletonAnimation>(
        RequireComponent<engine::SkeletonAnimation>("Require SkeletonAnimation Component"));
    if (!skeleton_)
        return;
    MakeBinding(animationName, this, "AnimationName", Binding::ControlFlags::ResetTargetValue);
    // The completion binding is optional; an empty completeCB makes none.
    if (!completeCB.empty())
        MakeBinding(completeCB, this, "Complete", Binding::ControlFlags::ResetTargetValue);
    AddBindingsToContext();
}

void SpineAnimationBinder::SetAnimationName(std::string name) {
    name_ = std::move(name);
    if (skeleton_)
        skeleton_->SetAnimationName(name_);
}

void SpineAnimationBinder::SetComplete(SkeletonCompleteCallback callback) {
    // The old subscription goes first, because its handler calls whatever complete_ holds at that
    // moment. An empty callback therefore leaves nothing subscribed, and std::function would throw
    // if called empty.
    completeSubscription_.Release();
    complete_ = std::move(callback);
    if (complete_ && skeleton_)
        completeSubscription_ = skeleton_->AnimationState().Complete().Subscribe(
            [this](engine::TrackEntry& entry) { complete_(entry); });
}

void SpineAnimationBinder::OnDestroy() {
    // The handler captures this, so it must not outlive the binder.
    completeSubscription_.Release();
    Binder::OnDestroy();
}

}  // namespace binding
