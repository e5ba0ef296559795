#include "ui/fly/CollectionFlyItem.h"

#include "engine/time/Time.h"

namespace ui {

void CollectionFlyItem::Start() {
    timer_ = core::Timer(duration);
    nextTimer_ = core::Timer(flyNextTime);
}

void CollectionFlyItem::DoFly(const engine::Vector3& targetPosition) {
    // DoFly may come before the item's first frame (it is activated just before): the
    // timers take their lengths here too.
    timer_ = core::Timer(duration);
    nextTimer_ = core::Timer(flyNextTime);
    flyState_ = FlyStateType::Flying;
    // Each flight reports its own progress: a pooled item that flew before would otherwise
    // let the binder start the next item at once.
    flyDown_ = false;
    curve_.startPosition = GetTransform().Position();
    curve_.targetPosition = targetPosition;
    curve_.currentHandleIn = FlightCurve::DrawHandleIn(handleInRange, constValue);
    if (useScale)
        ApplyScale(0);
}

void CollectionFlyItem::Update() {
    if (flyState_ != FlyStateType::Flying)
        return;
    Advance(timer_);
    Advance(nextTimer_);
    const float t = timer_.NormalizedTime();
    GetTransform().SetPosition(curve_.At(t));
    if (useScale)
        ApplyScale(t);
    if (nextTimer_.IsEnd())
        flyDown_ = true;
    if (timer_.IsEnd())
        flyState_ = FlyStateType::None;
}

void CollectionFlyItem::Advance(core::Timer& timer) const {
    if (ignoreTimeScale)
        timer.Update();  // the timer's own rule: scaled time
    else
        timer.Update(engine::Time::UnscaledDeltaTime());
}

void CollectionFlyItem::ApplyScale(float t) {
    const float s = scaleCurve.Evaluate(t);
    GetTransform().SetLocalScale({s, s, s});
}

}  // namespace ui
