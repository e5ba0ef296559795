#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>

#include "core/Timer.h"
#include "core/TypeName.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "ui/fly/BezierCurvy.h"

namespace ui {

// One flying reward icon: it tumbles in place for `holdTime` (spun by the rigid body in its
// children, when there is one), waits `delayTime` for its turn, then flies along the fly
// curve into its target in `duration` seconds and runs its completion action. It registers
// with the scene's UIItemFlyManager when it is created.
class UIFlyItem : public engine::Component {
public:
    enum class FlyStateType : int32_t { None = 0, Prepare = 1, Flying = 2, Delay = 3 };

    float duration = 1;
    engine::Vector2 handleInRange{-1, 1};
    float constValue = 0;
    // The clock of the tumble and the flight. Set, they advance by the timers' own rule,
    // which is the scaled time (the timers do not ignore the time scale); clear, by the
    // unscaled time. So a set flag means scaled time, whatever the name says: the templates
    // are tuned that way.
    bool unscaledTime = false;
    bool onlyDisable = false;
    float holdTime = 0;
    float delayTime = 0;
    float torqueForce = 0;
    bool enableScale = false;
    engine::Vector3 targetScale = engine::Vector3::One();
    engine::Vector3 scaleOffset;
    bool enableRotation = false;
    engine::Quaternion targetRotation = engine::Quaternion::Identity();
    engine::Ref<engine::Image> icon;
    std::string valueConverterName;
    float indexOffset = 0;

    static constexpr auto DeclaredFields() {
        using I = UIFlyItem;
        return std::make_tuple(
            engine::Field("duration", &I::duration),
            engine::Field("handleInRange", &I::handleInRange),
            engine::Field("constValue", &I::constValue),
            engine::Field("unscaledTime", &I::unscaledTime),
            engine::Field("onlyDisable", &I::onlyDisable), engine::Field("holdTime", &I::holdTime),
            engine::Field("delayTime", &I::delayTime),
            engine::Field("torqueForce", &I::torqueForce),
            engine::Field("enableScale", &I::enableScale),
            engine::Field("targetScale", &I::targetScale),
            engine::Field("scaleOffset", &I::scaleOffset),
            engine::Field("enableRotation", &I::enableRotation),
            engine::Field("targetRotation", &I::targetRotation), engine::Field("icon", &I::icon),
            engine::Field("valueConverterName", &I::valueConverterName),
            engine::Field("indexOffset", &I::indexOffset));
    }

    std::function<void()> CompleteAction;  // run once on arrival

    FlyStateType FlyState() const { return flyState_; }
    // Enters the state with its entry action; writing the current state does nothing.
    void SetFlyState(FlyStateType state);

    // Starts the sequence at `srcPosition` towards `destPosition`: the tumble first with
    // `enablePrepare`, else the flight at once. `action` runs on arrival.
    void StartFlyingFromUI2UI(const engine::Vector3& srcPosition,
                              const engine::Vector3& destPosition, std::function<void()> action,
                              bool enablePrepare);
    // Shows the sprite the converter named `valueConverterName` makes of the name (an empty
    // image when the result is no sprite); nothing without `icon`. An unknown converter is
    // logged as an error and leaves the image as it is.
    void SetIcon(const std::string& iconName);

    const core::Timer& Timer() const { return timer_; }
    const FlightCurve& Curve() const { return curve_; }
    const engine::Vector3& ForceDirection() const { return forceDirection_; }
    engine::RigidBody* Rigidbody() const { return rigidbody_.Get(); }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void TumbleStep();
    void DelayStep();
    void FlightStep();
    // Advances the tumble or flight timer by the clock `unscaledTime` chooses.
    void AdvanceTimer();

    core::Timer timer_;
    FlightCurve curve_;
    FlyStateType flyState_ = FlyStateType::None;
    engine::Vector3 forceDirection_;
    engine::Ref<engine::RigidBody> rigidbody_;
};

ENGINE_ENUM(UIFlyItem::FlyStateType, None, Prepare, Flying, Delay)

}  // namespace ui

CORE_TYPE_NAME(ui::UIFlyItem, "UIFlyItem");
