/*
 * Drives the train from one spawn point to the next and decides when to leave for a chase or an
 * escape. Update first looks at the watch table, then at the timer, whose end leads to TryArrest,
 * and finally at arrival. The owner's forcePartrol switches off the first two, leaving only the
 * driving.
 */
#include "match/ai/PatrolState.h"

#include <algorithm>

#include "core/StringConstants.h"
#include "core/Utils.h"
#include "engine/system/Random.h"
#include "match/TrainManager.h"
#include "match/ai/AITrain.h"

namespace match {

namespace {
constexpr float kArrivalDistance = 0.1f;
}  // namespace

PatrolState::PatrolState(AITrain* owner, core::HierarchicalStateMachine* hsm)
    : State(owner, hsm),
      trainManager(owner->trainManager),
      timer(trainManager ? trainManager->patrolChangeTime() : 0.0f) {}

void PatrolState::HeadForNextPoint() {
    if (!trainManager)
        return;
    // lastPoint is kept between patrols, so the draw is given the previous point even on a new
    // entry. If none comes back, Update skips its arrival check.
    lastPoint = trainManager->GetRandomBirthPoint(lastPoint.Get());
    if (lastPoint && owner->navMeshAgent)
        owner->navMeshAgent->SetDestination(lastPoint->Position());
}

void PatrolState::OnEnter() {
    HeadForNextPoint();
    timer.Reset();
    recycleCount = 0;
    if (owner->forcePartrol) {
        // The clearing outlives the state and may outlive the train: hold it by handle.
        core::Utils::DelayCallBack(
            [train = engine::Ref<AITrain>(owner)] {
                if (train)
                    train->forcePartrol = false;
            },
            kForcedPatrolMilliseconds);
    }
}

void PatrolState::Update() {
    if (!owner->forcePartrol) {
        if (owner->watchEnemyDic.Count() > 0) {
            owner->RequestState(owner->JudgeAttack() ? core::StringConstants::ArrestState
                                                     : core::StringConstants::EscapeState);
            return;
        }
        // Reached only when not forced, so a forced patrol also stops this clock.
        timer.Update();
        if (timer.IsEnd())
            TryArrest();
    }
    if (lastPoint &&
        engine::Vector3::Distance(owner->HeadPosition(), lastPoint->Position()) < kArrivalDistance)
        HeadForNextPoint();
    owner->Moveing();
}

void PatrolState::TryArrest() {
    if (!trainManager)
        return;
    // The count is raised after use, so the first try has the base chance alone. With base 0.2,
    // step 0.1 and maximum 0.5 the tries run 0.2, 0.3, 0.4, 0.5 and stay at 0.5.
    patrolArrestGaiLv =
        std::min(trainManager->patrolArrestMaxGaiLv,
                 trainManager->patrolArrestBaseGaiLv +
                     trainManager->patrolArrestGaiLvAddStep * static_cast<float>(recycleCount));
    ++recycleCount;
    if (engine::Random::Value() < patrolArrestGaiLv) {
        if (Train* target = owner->DrawOtherLiveTrain()) {
            owner->arrestTrain = target;
            owner->RequestState(core::StringConstants::ArrestState);
            return;
        }
    }
    // A failed draw, or no other live train to chase, waits a full interval before the next try.
    timer.Reset();
}

}  // namespace match
