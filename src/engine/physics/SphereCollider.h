#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; on the floor a circle whose radius grows with the largest scale axis.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    static constexpr auto DeclaredFields() {
        return std::tuple_cat(Collider::DeclaredFields(),
                              std::make_tuple(Field("radius", &SphereCollider::radius)));
    }

    FloorShape WorldShape() const override;
    ShapeFields CurrentShapeFields() const override {
        return {center.x, center.y, center.z, radius};
    }
};

}  // namespace engine
