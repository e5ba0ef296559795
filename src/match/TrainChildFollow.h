#pragma once

#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/CharacterMover.h"
#include "match/TrainStep.h"

namespace match {

class TrainManager;

// One carriage: it trails the point "tail" of the segment ahead.
class TrainChildFollow : public TrainStep {
public:
    engine::Ref<engine::Transform> lastChild;  // the segment ahead
    engine::Ref<engine::Transform> target;     // the point this carriage trails
    engine::Ref<engine::CharacterMover> characterController;
    engine::Ref<TrainManager> trainManager;

    // Trails `ahead` from where the carriage stands now: that segment's "tail" point moves to
    // this carriage's position, so the template's spacing is kept. Switches the carriage's
    // mover's collisions off.
    void InitPos(engine::Transform& ahead, TrainType type);
    // Moves toward the trailed point by the manager's follow speed, turning on the yaw only.
    void UpdatePos(float deltaTime);

    // The attacker's side of a strike on this carriage: only the last carriage can be cut,
    // and only when its train accepts; a cut raises HitBodyEvent {attacker, this carriage}.
    bool Hit(Train& attacker);
};

}  // namespace match

CORE_TYPE_NAME(match::TrainChildFollow, "Vorrel.TrainChildFollow");
