#include "engine/navigation/NavigationArea.h"

#include "engine/navigation/NavigationWorld.h"
#include "engine/object/Transform.h"

namespace engine {

FloorShape NavigationArea::WorldShape() const {
    const Transform& t = GetTransform();
    const Vector3 s = t.LossyScale();
    return FloorShape::Rectangle(Vector2::FromXZ(t.TransformPoint(center)),
                                 Mathf::Abs(size.x * s.x) * 0.5f, Mathf::Abs(size.y * s.z) * 0.5f,
                                 YawDegrees(t.Rotation()));
}

void NavigationArea::OnEnable() {
    NavigationWorld::Get().Add(*this);
}

void NavigationArea::OnDisable() {
    if (NavigationWorld* world = NavigationWorld::Find())
        world->Remove(*this);
}

}  // namespace engine
