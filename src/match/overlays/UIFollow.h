#pragma once

#include <tuple>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace match {

class TrainManager;

// A train's name-tag anchor: after every frame's updates it moves the attached tag over
// itself, through the match camera and then the UI camera, keeping the tag's own depth.
class UIFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> target;  // the tag; none until one is attached
    engine::Vector3 worldOffset{0, 0.5f, 0};
    engine::Ref<TrainManager> trainManager;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("target", &UIFollow::target),
                               engine::Field("worldOffset", &UIFollow::worldOffset));
    }

    // Runs after the match camera has moved.
    int ExecutionOrder() const override { return 100; }
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace match

CORE_TYPE_NAME(match::UIFollow, "Vorrel.UIFollow");
