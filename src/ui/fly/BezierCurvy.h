#pragma once

#include <tuple>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace ui {

// The curve every fly-to item follows. As a component it only carries an editor's handles
// between `source` and `target`; nothing of it runs in the game.
class BezierCurvy : public engine::Component {
public:
    engine::Vector3 handleIn;
    engine::Vector3 handleOut;
    float handleInScale = 0;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> source;

    static constexpr auto DeclaredFields() {
        using B = BezierCurvy;
        return std::make_tuple(
            engine::Field("handleIn", &B::handleIn), engine::Field("handleOut", &B::handleOut),
            engine::Field("handleInScale", &B::handleInScale), engine::Field("target", &B::target),
            engine::Field("source", &B::source));
    }

    // The cubic Bezier point at f of the curve from p0 to p1 with the handles t0 (next to p0)
    // and t1 (next to p1). Note the order: the first handle comes before the start point.
    // Summed in double precision in the power form, so the ends land exactly on p0 and p1.
    static engine::Vector3 Bezier(const engine::Vector3& t0, const engine::Vector3& p0,
                                  const engine::Vector3& p1, const engine::Vector3& t1, float f);
};

// The path of one flight: it leaves the start bent by the handle offset and runs straight
// into the target (the second handle sits on the target).
struct FlightCurve {
    engine::Vector3 startPosition;
    engine::Vector3 targetPosition;
    engine::Vector3 currentHandleIn;

    // A first-handle offset (x in `handleInRange`, y `constValue`, z `z`) from the engine's
    // generator.
    static engine::Vector3 DrawHandleIn(const engine::Vector2& handleInRange, float constValue,
                                        float z = 0);
    engine::Vector3 At(float t) const {
        return BezierCurvy::Bezier(startPosition + currentHandleIn, startPosition, targetPosition,
                                   targetPosition, t);
    }
};

}  // namespace ui

CORE_TYPE_NAME(ui::BezierCurvy, "BezierCurvy");
