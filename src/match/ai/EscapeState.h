#pragma once

#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "core/State.h"
#include "core/Timer.h"
#include "engine/object/Ref.h"

namespace match {

class AITrain;
class Train;
class TrainManager;

// A weak train runs toward the farthest train it watches, away from the nearer ones, until
// its timer ends and it turns to chase.
class EscapeState : public core::State<AITrain> {
public:
    EscapeState(AITrain* owner, core::HierarchicalStateMachine* hsm);

    void OnEnter() override;
    void OnExit() override;
    void Update() override;

    // The watched train whose head is farthest; unchanged when the table is empty.
    void FindMaxFarTrain();
    void RemoveHandlers();

    engine::Ref<TrainManager> trainManager;
    engine::Ref<Train> eascapeEnemy;  // the train run toward
    core::Timer timer;

private:
    void OnHitWall(const core::HitWallEvent&) {}
    core::EventDelegate<core::HitWallEvent> HitWallHandler() {
        return {this, &EscapeState::OnHitWall};
    }
};

}  // namespace match
