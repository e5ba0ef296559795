#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "binding/commands/AnimatorTrigger.h"
#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/animation/Animator.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Subscription.h"

namespace binding {

// Drives one parameter of the animator on its object (or below it) from a source property:
// a bool, int or float value, or an AnimatorTrigger whose set and reset events fire and
// reset the trigger parameter. Values written while the animator is not initialised (its
// object inactive) are kept and applied when the binder is enabled again; a trigger fired
// then is replayed only when the enable comes within MaxRestoreFrameCount frames.
class AnimatorBinder : public Binder {
public:
    DECLARE_PROPERTIES(AnimatorBinder) {
        CORE_PROPERTY(TriggerValue);
        CORE_PROPERTY(BoolValue);
        CORE_PROPERTY(IntValue);
        CORE_PROPERTY(FloatValue);
    }

    enum class ParameterType : int32_t { Bool = 0, Int = 1, Float = 2, Trigger = 3 };

    std::string path;
    ParameterType parameterType = ParameterType::Bool;
    std::string parameterName;

    static inline bool enableDebug = false;
    static inline int32_t MaxRestoreFrameCount = 1;

    const std::shared_ptr<AnimatorTrigger>& TriggerValue() const { return triggerValue_; }
    void SetTriggerValue(std::shared_ptr<AnimatorTrigger> trigger);
    bool BoolValue() const { return boolValue_; }
    void SetBoolValue(bool value);
    int32_t IntValue() const { return intValue_; }
    void SetIntValue(int32_t value);
    float FloatValue() const { return floatValue_; }
    void SetFloatValue(float value);

    bool PendingTrigger() const { return pendingTriggerFlag_; }

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("path", &AnimatorBinder::path),
                               engine::Field("parameterType", &AnimatorBinder::parameterType),
                               engine::Field("parameterName", &AnimatorBinder::parameterName));
    }

private:
    bool AnimatorReady() const;
    void SetParameter();
    void SetAnimatorTrigger();
    void ResetAnimatorTrigger();
    void Restore();

    engine::Ref<engine::Animator> animator_;
    std::shared_ptr<Binding> binding_;
    bool pendingTriggerFlag_ = false;
    int32_t lastFrameCount_ = 0;
    std::shared_ptr<AnimatorTrigger> triggerValue_;
    bool boolValue_ = false;
    int32_t intValue_ = 0;
    float floatValue_ = 0;
    engine::Subscription setSubscription_;
    engine::Subscription resetSubscription_;
};

ENGINE_ENUM(AnimatorBinder::ParameterType, Bool, Int, Float, Trigger)

}  // namespace binding

CORE_TYPE_NAME(binding::AnimatorBinder, "Vorrel.DataBinding.AnimatorBinder");
