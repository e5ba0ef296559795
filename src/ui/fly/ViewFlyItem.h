#pragma once

#include <functional>
#include <tuple>

#include "binding/ObjectIdentity.h"
#include "core/Timer.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "ui/fly/BezierCurvy.h"
#include "ui/fly/IInstanceContainer.h"

namespace ui {

// A lighter flying item between two scene points, on the fly curve and scaled time: on
// arrival it runs its action, then goes back to its container, or is hidden `delayDisable`
// seconds later (`onlyDisable`), or is destroyed. StartFly is meant to be wired in the scene
// (a button, an animation event).
class ViewFlyItem : public engine::Component {
public:
    float duration = 1;
    engine::Vector2 handleInRange{-1, 1};
    float constValue = 0;
    float zValue = 0;
    engine::Ref<engine::GameObject> startPoint;
    engine::Ref<engine::GameObject> endPoint;
    bool onlyDisable = false;
    bool disableRandom = false;  // the handle's x is handleInRange.x, not drawn
    float delayDisable = 0;

    static constexpr auto DeclaredFields() {
        using V = ViewFlyItem;
        return std::make_tuple(
            engine::Field("duration", &V::duration),
            engine::Field("handleInRange", &V::handleInRange),
            engine::Field("constValue", &V::constValue), engine::Field("zValue", &V::zValue),
            engine::Field("startPoint", &V::startPoint), engine::Field("endPoint", &V::endPoint),
            engine::Field("onlyDisable", &V::onlyDisable),
            engine::Field("disableRandom", &V::disableRandom),
            engine::Field("delayDisable", &V::delayDisable));
    }

    std::function<void()> CompleteAction;

    // From startPoint to endPoint, with no owner and no action.
    void StartFly();
    void StartFlying(IInstanceContainer* owner, const engine::Vector3& srcPosition,
                     const engine::Vector3& destPosition, std::function<void()> action);
    // The same with the given first-handle offset.
    void StartFlying(IInstanceContainer* owner, const engine::Vector3& handleIn,
                     const engine::Vector3& srcPosition, const engine::Vector3& destPosition,
                     std::function<void()> action);

    bool EnableFlying() const { return enableFlying_; }
    const FlightCurve& Curve() const { return curve_; }

    void Update() override;

private:
    engine::Routine DisableAfterDelay();

    bool enableFlying_ = false;
    core::Timer timer_;
    FlightCurve curve_;
    binding::InterfaceRef<IInstanceContainer> container_;
};

}  // namespace ui

CORE_TYPE_NAME(ui::ViewFlyItem, "ViewFlyItem");
