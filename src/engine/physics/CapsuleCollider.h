#pragma once

#include "engine/fields/Enum.h"
#include "engine/physics/Collider.h"

namespace engine {

// The local axis a capsule runs along.
enum class CapsuleAxis { X, Y, Z };
ENGINE_ENUM(CapsuleAxis, X, Y, Z)

// A capsule: a segment of `height` (end to end, caps included) swept by `radius`. Standing
// up (along Y, the default) its footprint is a circle; lying down it is the floor shadow of
// its segment, grown by the radius.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleAxis direction = CapsuleAxis::Y;

    static constexpr auto DeclaredFields() {
        return std::tuple_cat(Collider::DeclaredFields(),
                              std::make_tuple(Field("radius", &CapsuleCollider::radius),
                                              Field("height", &CapsuleCollider::height),
                                              Field("direction", &CapsuleCollider::direction)));
    }

    FloorShape WorldShape() const override;
    ShapeFields CurrentShapeFields() const override {
        return {center.x, center.y, center.z, radius, height, static_cast<float>(direction)};
    }
};

}  // namespace engine
