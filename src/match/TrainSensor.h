#pragma once

#include "core/TypeName.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Collider;
}

namespace match {

class Train;

// Base of the computer train's two triggers: it tells apart the colliders of other trains.
class TrainSensor : public engine::Component {
public:
    engine::Ref<Train> train;

    void Awake() override;

protected:
    // The train of a collider tagged "Player" or "TrainHead" that is not this sensor's own;
    // nullptr for anything else.
    Train* OtherTrain(engine::Collider& other) const;
};

// The sight trigger: another train came into view or left it.
class WatchEnemy : public TrainSensor {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

// The closer trigger: a segment of another train came within reach or left it.
class WatchHit : public TrainSensor {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace match

CORE_TYPE_NAME(match::TrainSensor, "Vorrel.TrainSensor");
CORE_TYPE_NAME(match::WatchEnemy, "Vorrel.WatchEnemy");
CORE_TYPE_NAME(match::WatchHit, "Vorrel.WatchHit");
