/*
 * Sets a segment up, running Init before its train is stored.
 */
#include "match/TrainStep.h"

#include "match/Train.h"

namespace match {

void TrainStep::Awake() {
    Init();
    train = GetComponentInParent<Train>(true);
}

}  // namespace match
