/*
 * Turns a trigger's set and reset events into SetTrigger calls that play or stop the effect. With
 * isUseDelayTime, SetTrigger also shows the effect's object and starts a routine that hides it
 * again, and Update can hide it by real time counted from lastTime_, which the set event records.
 */
#include "binding/animation/ParticlePlayBinder.h"

#include "core/ParticlePlayer.h"
#include "engine/time/Time.h"

namespace binding {

void ParticlePlayBinder::Start() {
    MakeBinding(sourcePath, this, "TriggerEvent");
    AddBindingsToContext();
    if (isUseDelayTime)
        HideFx();
}

void ParticlePlayBinder::OnDestroy() {
    setSubscription_.Release();
    resetSubscription_.Release();
    Binder::OnDestroy();
}

void ParticlePlayBinder::SetTriggerEvent(std::shared_ptr<AnimatorTrigger> trigger) {
    setSubscription_.Release();
    resetSubscription_.Release();
    // Subscribing comes before the move below, which empties trigger.
    if (trigger) {
        setSubscription_ = trigger->SetEvent.Subscribe([this] {
            lastTime_ = engine::Time::UnscaledTime();
            SetTrigger(true);
        });
        resetSubscription_ = trigger->ResetEvent.Subscribe([this] { SetTrigger(false); });
    }
    triggerEvent_ = std::move(trigger);
}

void ParticlePlayBinder::SetTrigger(bool play) {
    // The object is activated before the play or stop call, so the effect is not started on a
    // hidden object.
    if (isUseDelayTime && fx && !fx->GetGameObject().ActiveInHierarchy())
        fx->GetGameObject().SetActive(true);
    if (play) {
        core::ParticlePlayer::PlayFx(fx.Get());
        if (animator) {
            animator->Play(stateName, 0, 0);
            animator->Update(0);  // the first pose shows in this frame
        }
    } else {
        core::ParticlePlayer::StopFx(fx.Get());
    }
    // The hide routine is started only while the binder's own object is active.
    if (isUseDelayTime && GetGameObject().ActiveInHierarchy())
        StartRoutine(HideAfterDelay());
}

void ParticlePlayBinder::Update() {
    // Real time is compared strictly: a cue at 10.0 with a delay of 2 hides the effect in the
    // first frame after 12.0.
    if (isScaledTime && isUseDelayTime && GetGameObject().ActiveInHierarchy() &&
        engine::Time::UnscaledTime() - lastTime_ > delayTime)
        HideFx();
}

void ParticlePlayBinder::HideFx() {
    if (fx)
        fx->GetGameObject().SetActive(false);
}

engine::Routine ParticlePlayBinder::HideAfterDelay() {
    // Waits in scaled time, so a delay of 2 at half speed lasts 4 real seconds.
    co_await engine::WaitSeconds{delayTime};
    HideFx();
}

}  // namespace binding
