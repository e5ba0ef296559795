#pragma once

#include <memory>
#include <string>
#include <tuple>

#include "binding/commands/AnimatorTrigger.h"
#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/animation/Animator.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Subscription.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Routine.h"

namespace binding {

// Plays a particle effect from a source AnimatorTrigger: its set event plays `fx` (and,
// with an `animator`, jumps it to `stateName` at once), its reset event stops it. With
// `isUseDelayTime` the effect's object starts hidden and is hidden again `delayTime`
// seconds after each cue (scaled time; with `isScaledTime` also checked every frame on
// real time). Without an effect the hide and show steps are skipped.
class ParticlePlayBinder : public Binder {
public:
    DECLARE_PROPERTIES(ParticlePlayBinder) { CORE_PROPERTY(TriggerEvent); }

    std::string sourcePath;
    engine::Ref<engine::ParticleSystem> fx;
    bool isUseDelayTime = false;
    float delayTime = 0;
    engine::Ref<engine::Animator> animator;
    std::string stateName;
    bool isScaledTime = false;

    const std::shared_ptr<AnimatorTrigger>& TriggerEvent() const { return triggerEvent_; }
    void SetTriggerEvent(std::shared_ptr<AnimatorTrigger> trigger);

    // Shows (with isUseDelayTime), then plays or stops the effect, then schedules the hide.
    void SetTrigger(bool play);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static constexpr auto DeclaredFields() {
        using B = ParticlePlayBinder;
        return std::make_tuple(
            engine::Field("sourcePath", &B::sourcePath), engine::Field("fx", &B::fx),
            engine::Field("isUseDelayTime", &B::isUseDelayTime),
            engine::Field("delayTime", &B::delayTime), engine::Field("animator", &B::animator),
            engine::Field("stateName", &B::stateName),
            engine::Field("isScaledTime", &B::isScaledTime));
    }

private:
    void HideFx();
    engine::Routine HideAfterDelay();

    std::shared_ptr<AnimatorTrigger> triggerEvent_;
    double lastTime_ = 0;
    engine::Subscription setSubscription_;
    engine::Subscription resetSubscription_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::ParticlePlayBinder, "Vorrel.DataBinding.ParticlePlayBinder");
