#pragma once

#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace ui {

// Bends the far part of the world: feeds the global shader vectors "_G_BendSize",
// "_G_BendBias" and "_G_PivotPosition" that the bending shaders read. Values are sent only
// when they changed since they were last sent.
class BendController : public engine::Component {
public:
    // The size goes to the shaders scaled by this.
    static constexpr float BendSizeScale = 0.001f;

    engine::Vector2 bendSize;
    // Distance from the pivot before the bend starts, per axis; kept at 0 or more.
    engine::Vector2 bendBias;
    // Where the bend is measured from; none: the world origin.
    engine::Ref<engine::GameObject> pivotPoint;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("bendSize", &BendController::bendSize),
                               engine::Field("bendBias", &BendController::bendBias),
                               engine::Field("pivotPoint", &BendController::pivotPoint));
    }

    engine::Vector3 PivotPosition() const;
    // Looks the shader property ids up (also when the component wakes, so an update before
    // the first EnableBend sends to the right names).
    void LoadID();
    void EnableBend();
    void DisableBend();
    void UpdateShader();
    // The bend in world units (without the shaders' scale): the point moved by the square
    // of its z distance past each bias.
    engine::Vector3 TransformPoint(const engine::Vector3& point) const;

    void Awake() override { LoadID(); }

private:
    int bendSizeID = 0;
    int bendBiasID = 0;
    int pivotPositionID = 0;
    engine::Vector2 lastBendSize;
    engine::Vector2 lastBendBias;
    engine::Vector3 lastPivotPosition;
};

}  // namespace ui
