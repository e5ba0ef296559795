#pragma once

#include <tuple>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace match {

// The match camera: keeps a fixed world offset from the followed transform and glides toward
// it after the trains have moved (LateUpdate). Its rotation is the scene's.
class ThirdPersonCamera : public engine::Component {
public:
    bool isFollow = true;
    engine::Ref<engine::Transform> follow;
    engine::Vector3 offset;
    float smooth = 10;  // the glide factor per second
    engine::Vector3 targetPosition;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("isFollow", &ThirdPersonCamera::isFollow),
                               engine::Field("follow", &ThirdPersonCamera::follow),
                               engine::Field("offset", &ThirdPersonCamera::offset),
                               engine::Field("smooth", &ThirdPersonCamera::smooth));
    }

    // Places the camera at once at follow + offset.
    void Init();
    void Follow() { Init(); }
    void LateUpdate() override;
};

// Where a menu model carries its weapon.
class DollEquipmentNode : public engine::Component {
public:
    engine::Ref<engine::Transform> head;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("head", &DollEquipmentNode::head));
    }
};

}  // namespace match

CORE_TYPE_NAME(match::ThirdPersonCamera, "Vorrel.ThirdPersonCamera");
CORE_TYPE_NAME(match::DollEquipmentNode, "Vorrel.DollEquipmentNode");
