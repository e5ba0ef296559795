#pragma once

#include "match/TrainStep.h"

namespace match {

// The head segment of a train.
class TrainHead : public TrainStep {
public:
    void Init() override { trainType = TrainType::Head; }

    // The attacker's side of a strike on this head: the victim decides whether the head is
    // lost; a loss raises HitHeadEvent {attacker, this head}. Returns whether it was lost.
    bool HitHead(Train& attacker);
};

}  // namespace match

CORE_TYPE_NAME(match::TrainHead, "Vorrel.TrainHead");
