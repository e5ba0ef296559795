#pragma once

#include <cstdint>
#include <tuple>

#include "core/Timer.h"
#include "core/TypeName.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "ui/fly/BezierCurvy.h"

namespace ui {

// An item view of a collection fly binder: DoFly sends it from where it was laid out to a
// slot along the fly curve. FlyDown turns false when a flight starts and true `flyNextTime`
// into it (the binder then starts the next item); the item rests where it arrived.
class CollectionFlyItem : public engine::Component {
public:
    enum class FlyStateType : int32_t { None = 0, Flying = 1 };

    float duration = 1;
    float flyNextTime = 0;
    engine::Vector2 handleInRange{-1, 1};
    float constValue = 1;
    // Set means scaled time, as UIFlyItem::unscaledTime does: the timers keep their own rule.
    bool ignoreTimeScale = false;
    bool useScale = false;
    engine::AnimationCurve scaleCurve;

    static constexpr auto DeclaredFields() {
        using C = CollectionFlyItem;
        return std::make_tuple(
            engine::Field("duration", &C::duration), engine::Field("flyNextTime", &C::flyNextTime),
            engine::Field("handleInRange", &C::handleInRange),
            engine::Field("constValue", &C::constValue),
            engine::Field("ignoreTimeScale", &C::ignoreTimeScale),
            engine::Field("useScale", &C::useScale), engine::Field("scaleCurve", &C::scaleCurve));
    }

    bool FlyDown() const { return flyDown_; }
    void SetFlyDown(bool value) { flyDown_ = value; }
    FlyStateType FlyState() const { return flyState_; }
    const FlightCurve& Curve() const { return curve_; }

    void DoFly(const engine::Vector3& targetPosition);

    void Start() override;
    void Update() override;

private:
    void Advance(core::Timer& timer) const;
    void ApplyScale(float t);

    bool flyDown_ = false;
    core::Timer timer_;
    core::Timer nextTimer_;
    FlightCurve curve_;
    FlyStateType flyState_ = FlyStateType::None;
};

ENGINE_ENUM(CollectionFlyItem::FlyStateType, None, Flying)

}  // namespace ui

CORE_TYPE_NAME(ui::CollectionFlyItem, "CollectionFlyItem");
