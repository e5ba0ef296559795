/*
 * Feeds one animator parameter from a bound source property. Start finds the animator and makes a
 * single binding to the property that fits parameterType. Bool, int and float setters store the
 * value and then push it through SetParameter, while a trigger object is subscribed to and its
 * events call the trigger methods. When the animator is not ready the stored value, or a pending
 * flag with its frame number, stays behind, and OnEnable hands it to Restore.
 */
#include "binding/animation/AnimatorBinder.h"

#include "core/Format.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace binding {

void AnimatorBinder::Start() {
    animator_ = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>());
    // Without an animator no binding is made, so binding_ stays null and OnEnable does nothing
    // later.
    if (!animator_) {
        engine::Log::Error("Require Animator Component", this);
        return;
    }
    switch (parameterType) {
        case ParameterType::Bool:
            binding_ = MakeBinding(path, this, "BoolValue");
            break;
        case ParameterType::Int:
            binding_ = MakeBinding(path, this, "IntValue");
            break;
        case ParameterType::Float:
            binding_ = MakeBinding(path, this, "FloatValue");
            break;
        case ParameterType::Trigger:
            binding_ =
                MakeBinding(path, this, "TriggerValue", Binding::ControlFlags::ResetTargetValue);
            break;
        default:
            engine::Log::Error(
                core::Format("Unknown parameter type {0}", static_cast<int32_t>(parameterType)),
                this);
            return;
    }
    AddBindingsToContext();
}

void AnimatorBinder::OnEnable() {
    // binding_ is null until Start has made it, so an enable before that has nothing to restore.
    if (binding_ && binding_->IsBound())
        Restore();
}

void AnimatorBinder::OnDestroy() {
    // Both handlers capture this, so they are released before the binder goes away.
    setSubscription_.Release();
    resetSubscription_.Release();
    Binder::OnDestroy();
}

void AnimatorBinder::SetTriggerValue(std::shared_ptr<AnimatorTrigger> trigger) {
    // The old trigger is let go first, so its events no longer reach this binder; a null trigger
    // simply leaves it unsubscribed.
    setSubscription_.Release();
    resetSubscription_.Release();
    triggerValue_ = std::move(trigger);
    if (triggerValue_) {
        setSubscription_ = triggerValue_->SetEvent.Subscribe([this] { SetAnimatorTrigger(); });
        resetSubscription_ =
            triggerValue_->ResetEvent.Subscribe([this] { ResetAnimatorTrigger(); });
    }
}

void AnimatorBinder::SetBoolValue(bool value) {
    // The value is stored before the push, so Restore can still write the latest one if the
    // animator is not ready now.
    boolValue_ = value;
    SetParameter();
}

void AnimatorBinder::SetIntValue(int32_t value) {
    intValue_ = value;
    SetParameter();
}

void AnimatorBinder::SetFloatValue(float value) {
    floatValue_ = value;
    SetParameter();
}

bool AnimatorBinder::AnimatorReady() const {
    return animator_ && animator_->IsInitialized();
}

void AnimatorBinder::SetParameter() {
    if (!AnimatorReady()) {
        if (enableDebug)
            engine::Log::Warning("SetParameter on uninitialized animator", this);
        return;
    }
    switch (parameterType) {
        case ParameterType::Float:
            animator_->SetFloat(parameterName, floatValue_);
            break;
        case ParameterType::Int:
            animator_->SetInteger(parameterName, intValue_);
            break;
        case ParameterType::Bool:
            animator_->SetBool(parameterName, boolValue_);
            break;
        // Trigger lands here and writes nothing, because triggers go through SetAnimatorTrigger
        // and ResetAnimatorTrigger.
        default:
            break;
    }
}

void AnimatorBinder::SetAnimatorTrigger() {
    pendingTriggerFlag_ = false;
    if (AnimatorReady()) {
        animator_->SetTrigger(parameterName);
        return;
    }
    if (enableDebug)
        engine::Log::Warning(
            core::Format("SetAnimatorTrigger {0} on uninitialized animator", parameterName), this);
    // Remembers the frame of the missed trigger so that Restore can tell how old it is.
    lastFrameCount_ = engine::Time::FrameCount();
    pendingTriggerFlag_ = true;
}

void AnimatorBinder::ResetAnimatorTrigger() {
    // A reset also cancels a trigger still waiting for Restore, even when the animator is not
    // ready.
    pendingTriggerFlag_ = false;
    if (AnimatorReady())
        animator_->ResetTrigger(parameterName);
    else if (enableDebug)
        engine::Log::Warning(
            core::Format("ResetAnimatorTrigger {0} on uninitialized animator", parameterName),
            this);
}

void AnimatorBinder::Restore() {
    if (parameterType == ParameterType::Trigger) {
        if (pendingTriggerFlag_) {
            // With the default limit of 1, a trigger missed in frame 100 is replayed by an enable
            // in frame 101 (1 <= 1) but dropped in frame 102 (2 > 1).
            const bool valid = engine::Time::FrameCount() - lastFrameCount_ <= MaxRestoreFrameCount;
            if (valid && AnimatorReady())
                animator_->SetTrigger(parameterName);
            if (enableDebug)
                engine::Log::Info(core::Format("Restore trigger, sourceName={0}, validTime={1}",
                                               parameterName, valid),
                                  this);
        }
        // Cleared whether or not the trigger was replayed, so one missed trigger gets one chance
        // at most.
        pendingTriggerFlag_ = false;
        return;
    }
    if (enableDebug)
        engine::Log::Info(core::Format("Restore parameter, type={0}, sourceName={1}",
                                       engine::EnumToString(parameterType), parameterName),
                          this);
    SetParameter();
}

}  // namespace binding
