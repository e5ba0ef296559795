/*
 * Settles a strike on a head: the victim's train accepts or refuses, and that picks the sound and
 * the vibration or event. The event comes after the loss, and TrainManager::OnHitHead then
 * eliminates the victim.
 */
#include "match/TrainHead.h"

#include "core/Utils.h"
#include "match/MatchSound.h"
#include "match/Train.h"

namespace match {

bool TrainHead::HitHead(Train& attacker) {
    Train* victim = GetTrain();
    if (!victim || !victim->HitHead()) {
        if (attacker.Audible())
            PlayMatchSound("Tap");
        if (victim && victim->isLocalPlayer)
            core::Utils::Vibrate();
        return false;
    }
    if (attacker.Audible())
        PlayMatchSound("Thump");
    core::HitHeadEvent event;
    event.train = engine::Ref<engine::Component>(&attacker);
    event.enemy = engine::Ref<engine::Component>(this);
    attacker.eventManager.TriggerEvent(event);
    return true;
}

}  // namespace match
