/*
 * Turns a collider tagged TrainHead that enters the trigger into a HitWallEvent, raised on the
 * event manager of the train found among that collider's ancestors.
 */
#include "match/HitWall.h"

#include "core/GameEvents.h"
#include "engine/physics/Collider.h"
#include "match/Train.h"

namespace match {

void HitWall::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("TrainHead"))
        return;
    Train* train = other.FindInAncestors<Train>();
    if (!train)
        return;
    core::HitWallEvent event;
    event.ai = engine::Ref<engine::Component>(train);
    train->eventManager.TriggerEvent(event);
}

}  // namespace match
