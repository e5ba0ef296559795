/*
 * Steers the train toward the farthest train in its watch table until the timer ends, then asks
 * for the chase. OnEnter picks that train; Update keeps it while it is watched, renews the
 * destination from the head's current position and moves the carriages. OnExit drops the choice,
 * so the next escape starts with none.
 */
#include "match/ai/EscapeState.h"

#include "core/StringConstants.h"
#include "match/TrainManager.h"
#include "match/ai/AITrain.h"

namespace match {

// The timer's duration reads trainManager, which is declared before it and therefore set first. It
// is read once; OnEnter only restarts it.
EscapeState::EscapeState(AITrain* owner, core::HierarchicalStateMachine* hsm)
    : State(owner, hsm),
      trainManager(owner->trainManager),
      timer(trainManager ? trainManager->escapeMaxTime() : 0.0f) {}

void EscapeState::OnEnter() {
    timer.Reset();
    FindMaxFarTrain();
    owner->eventManager.AddListener<core::HitWallEvent>(HitWallHandler());
}

void EscapeState::OnExit() {
    eascapeEnemy.Reset();
    RemoveHandlers();
}

void EscapeState::RemoveHandlers() {
    owner->eventManager.RemoveListener<core::HitWallEvent>(HitWallHandler());
}

void EscapeState::FindMaxFarTrain() {
    const engine::Vector3 head = owner->HeadPosition();
    // Below any distance, so even a train at distance 0 is taken.
    float farthest = -1;
    for (const auto& [train, count] : owner->watchEnemyDic) {
        const float d = engine::Vector3::Distance(head, train->TargetPosition());
        if (d > farthest) {
            farthest = d;
            eascapeEnemy = train;
        }
    }
}

void EscapeState::Update() {
    timer.Update();
    if (timer.IsEnd()) {
        owner->RequestState(core::StringConstants::ArrestState);
        return;
    }
    // Chooses again only once the train is lost, so another one becoming farther does not change
    // the course.
    if (!eascapeEnemy || !owner->IsWatching(eascapeEnemy.Get()))
        FindMaxFarTrain();
    // With nobody left in sight the train keeps its last destination.
    if (eascapeEnemy && owner->IsWatching(eascapeEnemy.Get()) && owner->navMeshAgent &&
        trainManager) {
        const engine::Vector3 head = owner->HeadPosition();
        const float step =
            trainManager->standardVelocity * owner->velocityScale * owner->propVelocityScale;
        // A zero direction stays zero: the destination is the head itself.
        const engine::Vector3 away = (eascapeEnemy->TargetPosition() - head).Normalized();
        // The point lies one step from the head toward the train, however far that is:
        // standardVelocity 10 with scales 1 and 1.5 gives a step of 15.
        owner->navMeshAgent->SetDestination(head + away * step);
    }
    owner->Moveing();
}

}  // namespace match
