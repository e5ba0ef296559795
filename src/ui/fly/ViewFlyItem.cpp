/*
 * Carries an object along a curve frame by frame and settles it on arrival. Starting a flight
 * stores the end points, handle, action and container and sets enableFlying_; until then Update
 * returns at once. When the timer ends, Update runs the action first and only then hands the
 * object over, hides it or destroys it. StartFly feeds the same path from two scene objects.
 */
#include "ui/fly/ViewFlyItem.h"

#include <utility>

#include "engine/runtime/Lifecycle.h"
#include "engine/system/Log.h"

namespace ui {

void ViewFlyItem::StartFly() {
    if (!startPoint || !endPoint) {
        engine::Log::Error(
            startPoint ? "ViewFlyItem: endPoint is missing" : "ViewFlyItem: startPoint is missing",
            this);
        return;
    }
    GetGameObject().SetActive(true);
    const engine::Vector3 from = startPoint->GetTransform().Position();
    GetTransform().SetPosition(from);
    StartFlying(nullptr, from, endPoint->GetTransform().Position(), nullptr);
}

void ViewFlyItem::StartFlying(IInstanceContainer* owner, const engine::Vector3& srcPosition,
                              const engine::Vector3& destPosition, std::function<void()> action) {
    // With disableRandom and handleInRange {-1, 1}, the handle is (-1, constValue, zValue) on
    // every flight.
    const engine::Vector3 handleIn =
        disableRandom ? engine::Vector3{handleInRange.x, constValue, zValue}
                      : FlightCurve::DrawHandleIn(handleInRange, constValue, zValue);
    StartFlying(owner, handleIn, srcPosition, destPosition, std::move(action));
}

void ViewFlyItem::StartFlying(IInstanceContainer* owner, const engine::Vector3& handleIn,
                              const engine::Vector3& srcPosition,
                              const engine::Vector3& destPosition, std::function<void()> action) {
    GetTransform().SetPosition(srcPosition);
    curve_.startPosition = srcPosition;
    curve_.targetPosition = destPosition;
    CompleteAction = std::move(action);
    enableFlying_ = true;
    curve_.currentHandleIn = handleIn;
    container_ = binding::InterfaceRef<IInstanceContainer>(owner);
    // A new timer for each flight lets a reused item begin at the start of the curve.
    timer_ = core::Timer(duration);
}

void ViewFlyItem::Update() {
    if (!enableFlying_)
        return;
    timer_.Update();
    GetTransform().SetPosition(curve_.At(timer_.NormalizedTime()));
    if (!timer_.IsEnd())
        return;
    if (CompleteAction) {
        // The copy keeps the callable alive if the action reassigns CompleteAction while it runs.
        const auto action = CompleteAction;
        action();
    }
    enableFlying_ = false;
    // A container takes precedence over onlyDisable, so delayDisable matters only when there is
    // none.
    if (IInstanceContainer* owner = container_.Get())
        owner->Recycle(GetGameObject());
    else if (onlyDisable)
        StartRoutine(DisableAfterDelay());
    else
        engine::Lifecycle::Destroy(GetGameObject());
}

engine::Routine ViewFlyItem::DisableAfterDelay() {
    co_await engine::WaitSeconds{delayDisable};
    GetGameObject().SetActive(false);
}

}  // namespace ui
