#pragma once

#include <cstdint>

#include "core/State.h"
#include "core/Timer.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace match {

class AITrain;
class TrainManager;

// Wandering from spawn point to spawn point. A train in sight starts a chase or an escape;
// otherwise, each time the patrol timer ends, the train tries to start a chase against a
// random train, with a chance that grows with every failed try of this patrol. A forced
// patrol ignores both for 5 s from its entry.
class PatrolState : public core::State<AITrain> {
public:
    static constexpr int kForcedPatrolMilliseconds = 5000;

    PatrolState(AITrain* owner, core::HierarchicalStateMachine* hsm);

    void OnEnter() override;
    void Update() override;

    engine::Ref<TrainManager> trainManager;
    engine::Ref<engine::Transform> lastPoint;  // the spawn point headed for
    core::Timer timer;
    int32_t recycleCount = 0;  // failed chase tries in this patrol
    float patrolArrestGaiLv = 0;

private:
    void HeadForNextPoint();
    // The timer ended: one try to start a chase.
    void TryArrest();
};

}  // namespace match
