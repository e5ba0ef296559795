/*
 * Relays two animation events to the parent train, looking it up again when the reference taken in
 * Awake is empty.
 */
#include "match/TrainAttack.h"

#include "match/Train.h"

namespace match {

void TrainAttack::Awake() {
    train = GetComponentInParent<Train>(true);
}

void TrainAttack::attackBack() {
    if (!train)
        train = GetComponentInParent<Train>(true);
    if (train)
        train->attackBack();
}

void TrainAttack::attachOver() {
    if (!train)
        train = GetComponentInParent<Train>(true);
    if (train)
        train->attachOver();
}

}  // namespace match
