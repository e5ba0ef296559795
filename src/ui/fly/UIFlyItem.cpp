/*
 * Drives one icon through Prepare, Delay and Flying back to None. A single timer serves all the
 * states, and entering a state restarts it with that state's length. The tumble normally advances
 * in FixedUpdate, the delay and the flight in Update. On arrival the completion action runs first,
 * and then the icon is disabled or destroyed.
 */
#include "ui/fly/UIFlyItem.h"

#include <cmath>
#include <utility>

#include "binding/converters/ValueConverterProvider.h"
#include "core/Format.h"
#include "core/reflection/Value.h"
#include "engine/assets/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/system/Log.h"
#include "engine/system/Random.h"
#include "engine/time/Time.h"
#include "ui/fly/UIItemFlyManager.h"

namespace ui {

void UIFlyItem::Awake() {
    // In a scene without a manager the icon simply is not tracked.
    if (UIItemFlyManager* manager = UIItemFlyManager::Instance())
        manager->RegisterFlyItem(GetGameObject());
}

void UIFlyItem::SetFlyState(FlyStateType state) {
    if (state == flyState_)
        return;
    flyState_ = state;
    switch (state) {
        case FlyStateType::Prepare:
            timer_ = core::Timer(holdTime);
            // Drawn once per tumble and reused by each TumbleStep, so the torque keeps one
            // direction while it differs from icon to icon.
            forceDirection_ = engine::Random::OnUnitSphere();
            if (engine::RigidBody* body = rigidbody_.Get()) {
                body->isKinematic = false;
                body->WakeUp();
            }
            break;
        case FlyStateType::Delay:
            timer_ = core::Timer(delayTime);
            break;
        case FlyStateType::Flying:
            timer_ = core::Timer(duration);
            // From here FlightStep writes the position itself; a kinematic body no longer answers
            // to forces that would pull the icon off the curve.
            if (engine::RigidBody* body = rigidbody_.Get())
                body->isKinematic = true;
            // Icons with a higher indexOffset start smaller: an offset of 0.1 per axis and an
            // index of 2 give a scale of 0.8. With enableScale, FlightStep replaces this value
            // from its first step.
            GetTransform().SetLocalScale(engine::Vector3::One() - scaleOffset * indexOffset);
            break;
        case FlyStateType::None:
            break;
    }
}

void UIFlyItem::StartFlyingFromUI2UI(const engine::Vector3& srcPosition,
                                     const engine::Vector3& destPosition,
                                     std::function<void()> action, bool enablePrepare) {
    // Must come before the state change, since the entry actions of Prepare and Flying switch this
    // body between free and kinematic.
    rigidbody_ = GetComponentInChildren<engine::RigidBody>();
    SetFlyState(enablePrepare ? FlyStateType::Prepare : FlyStateType::Flying);
    // Also when the state was already set and its entry action did not run.
    timer_ = core::Timer(enablePrepare ? holdTime : duration);
    GetTransform().SetPosition(srcPosition);
    curve_.startPosition = srcPosition;
    curve_.targetPosition = destPosition;
    CompleteAction = std::move(action);
    curve_.currentHandleIn = FlightCurve::DrawHandleIn(handleInRange, constValue);
}

void UIFlyItem::SetIcon(const std::string& iconName) {
    engine::Image* image = icon.Get();
    if (!image)
        return;
    binding::IValueConverter* converter =
        binding::ValueConverterProvider::Instance().GetValueConverter(valueConverterName);
    if (!converter) {
        engine::Log::Error(core::Format("UIFlyItem: no value converter named \"{0}\" for icon {1}",
                                        valueConverterName, iconName),
                           this);
        return;
    }
    const core::Value result = converter->Convert(core::Value(iconName), nullptr);
    engine::Sprite* sprite = nullptr;
    if (result.Kind() == core::ValueKind::Object)
        sprite = result.Object().As<engine::Sprite>();
    image->SetSprite(sprite);
}

void UIFlyItem::Update() {
    // The delay is stepped before the flight, so an icon whose wait ends in this frame also makes
    // its first flight step in it.
    DelayStep();
    FlightStep();
    // No fixed steps run while the time is stopped, so the tumble goes on here.
    if (std::abs(engine::Time::TimeScale()) < 0.001f)
        TumbleStep();
}

void UIFlyItem::FixedUpdate() {
    TumbleStep();
}

void UIFlyItem::AdvanceTimer() {
    if (unscaledTime) {
        timer_.Update();  // the timer's own rule: scaled time (the fixed step inside one)
        return;
    }
    // A fixed step covers only its own share of the frame's real time.
    timer_.Update(engine::Time::InFixedTimeStep() ? engine::Time::FixedUnscaledDeltaTime()
                                                  : engine::Time::UnscaledDeltaTime());
}

void UIFlyItem::TumbleStep() {
    if (flyState_ != FlyStateType::Prepare)
        return;
    AdvanceTimer();
    if (engine::RigidBody* body = rigidbody_.Get())
        body->AddTorque(forceDirection_ * torqueForce);
    // Goes through SetFlyState rather than writing the field, because the entry action loads
    // delayTime into the shared timer.
    if (timer_.IsEnd())
        SetFlyState(FlyStateType::Delay);
}

void UIFlyItem::DelayStep() {
    if (flyState_ != FlyStateType::Delay)
        return;
    // The wait counts unscaled time whatever `unscaledTime` says; that flag governs just the
    // tumble and the flight.
    timer_.Update(engine::Time::UnscaledDeltaTime());
    if (timer_.IsEnd())
        SetFlyState(FlyStateType::Flying);
}

void UIFlyItem::FlightStep() {
    if (flyState_ != FlyStateType::Flying)
        return;
    AdvanceTimer();
    const float t = timer_.NormalizedTime();
    engine::Transform& transform = GetTransform();
    transform.SetPosition(curve_.At(t));
    if (enableScale)
        transform.SetLocalScale(engine::Vector3::Lerp(engine::Vector3::One(), targetScale, t));
    // Blends from the current rotation, not from the one at take-off, so the steps compound: a t
    // of 0.25 and then 0.5 leaves about 0.75 and then 0.375 of the turn. The pace therefore
    // depends on the frame rate.
    if (enableRotation)
        transform.SetLocalRotation(
            engine::Quaternion::Lerp(transform.LocalRotation(), targetRotation, t));
    if (!timer_.IsEnd())
        return;
    if (CompleteAction) {
        const auto action = CompleteAction;  // the action may replace or clear its own slot
        action();
    }
    // Comes after the action, so the action still finds the icon active unless it changes that
    // itself.
    if (onlyDisable)
        GetGameObject().SetActive(false);
    else
        engine::Lifecycle::Destroy(GetGameObject());
    // Matters for an icon that is only disabled: when shown again it does not arrive a second
    // time, and its next start counts as a state change and runs the entry action.
    flyState_ = FlyStateType::None;
}

}  // namespace ui
