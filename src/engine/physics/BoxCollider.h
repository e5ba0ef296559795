#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box; on the floor a rectangle of size.x by size.z (times the scale), turned by the
// object's yaw. Pitch and roll are ignored.
class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::One();

    static constexpr auto DeclaredFields() {
        return std::tuple_cat(Collider::DeclaredFields(),
                              std::make_tuple(Field("size", &BoxCollider::size)));
    }

    FloorShape WorldShape() const override;
    ShapeFields CurrentShapeFields() const override {
        return {center.x, center.y, center.z, size.x, size.y, size.z};
    }
};

}  // namespace engine
