#pragma once

#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/physics/FloorShape.h"

namespace engine {

// The walkable floor for navigation agents: a rectangle on the floor of size.x by size.y
// (along the object's x and z, times its scale), centred on the object's position plus
// `center` and turned by its yaw. Solid colliders tagged as walls (PhysicsWorld::WallTag)
// are cut out of it. An agent walks in the area that contains it (the nearest one when it
// stands in none) and keeps its radius away from the area's edge and from every wall.
class NavigationArea : public Component {
public:
    Vector3 center;
    Vector2 size{20.0f, 20.0f};  // extent along x and z

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("center", &NavigationArea::center),
                               Field("size", &NavigationArea::size));
    }

    FloorShape WorldShape() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
