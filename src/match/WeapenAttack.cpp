/*
 * Filters the weapon's trigger contacts down to walls and trains and passes the struck object to
 * the owning train, whose zero answer sets off the fail effect.
 */
#include "match/WeapenAttack.h"

#include "core/ParticleHelper.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "match/Train.h"

namespace match {

void WeapenAttack::Awake() {
    train = GetComponentInParent<Train>(true);
}

void WeapenAttack::OnTriggerStay(engine::Collider& other) {
    const bool struckSomething = other.CompareTag(engine::Physics::WallTag()) ||
                                 other.CompareTag("Player") || other.CompareTag("TrainHead");
    if (!struckSomething)
        return;
    // Looks again when Awake found no train; without one the contact is dropped.
    if (!train)
        train = GetComponentInParent<Train>(true);
    if (!train)
        return;
    if (train->OnCollisionStaySelf(other.GetGameObject()) == 0)
        core::ParticleHelper::PlayFx(failAttackEffect.Get(), true);
}

}  // namespace match
