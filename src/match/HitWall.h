#pragma once

#include "core/TypeName.h"
#include "engine/object/Component.h"

namespace match {

// The trigger along an arena wall: reports a train's head that runs into it.
class HitWall : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace match

CORE_TYPE_NAME(match::HitWall, "Vorrel.HitWall");
