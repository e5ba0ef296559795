/*
 * Steers a train at one segment of one target and swings when that segment is close, in front and
 * the swing timer has ended. OnEnter takes the target from arrestTrain or chooses one from the
 * owner's watch table, FindAttackEnemy turns it into a segment, and Update ages both timers and
 * hands the segment to AimAt. The hit handlers change the same targetEnemy and attackTrainStep
 * when bus events arrive. A chase left without a target or a segment ends in a request for the
 * patrol.
 */
#include "match/ai/ArrestState.h"

#include <limits>

#include "core/StringConstants.h"
#include "engine/system/Random.h"
#include "match/TrainChildFollow.h"
#include "match/TrainHead.h"
#include "match/TrainManager.h"
#include "match/ai/AITrain.h"

namespace match {

namespace {

// Reads through the handle unchecked, so callers pass live trains: entries of the watch table,
// which drops dead ones before a loop starts, or a best already tested.
size_t CarriagesOf(const engine::Ref<Train>& train) {
    return train->childs.size();
}

// The flat offset from a to b.
engine::Vector3 FlatOffset(const engine::Vector3& a, const engine::Vector3& b) {
    // Height is dropped so that it affects neither the angle nor the reach: from (0, 1, 0) to (3,
    // 5, 4) gives (3, 0, 4), length 5.
    return {b.x - a.x, 0, b.z - a.z};
}

}  // namespace

ArrestState::ArrestState(AITrain* owner, core::HierarchicalStateMachine* hsm)
    : State(owner, hsm),
      trainManager(owner->trainManager),
      eventManager(owner->eventManager),
      timer(0),
      forceAttackTimer(0) {}

void ArrestState::OnEnter() {
    if (owner->arrestTrain) {
        targetEnemy = owner->arrestTrain;
        // Emptied once taken, so a later entry without a new hand-over chooses from the watch
        // table instead.
        owner->arrestTrain.Reset();
        // The handed target may be out of sight. A count of 0 lists it without claiming any
        // collider inside the trigger, and a train already watched keeps its count.
        owner->watchEnemyDic.TryAdd(targetEnemy.Get(), 0);
    } else if (!FindArrestEnemy()) {
        // FindArrestEnemy has already asked for the patrol, so this entry adds no listeners.
        return;
    }
    FindAttackEnemy();
    eventManager.AddListener<core::HitBodyEvent>(HitBodyHandler());
    eventManager.AddListener<core::HitHeadEvent>(HitHeadHandler());
    // This delay holds back only the first swing; AimAt sets the manager's interval after each
    // swing.
    timer.SetDuration(kFirstSwingDelay);
    timer.Reset();
    forceAttackTimer.Reset();
}

void ArrestState::OnExit() {
    targetEnemy.Reset();
    attackTrainStep.Reset();
    RemoveHandlers();
}

void ArrestState::RemoveHandlers() {
    eventManager.RemoveListener<core::HitBodyEvent>(HitBodyHandler());
    eventManager.RemoveListener<core::HitHeadEvent>(HitHeadHandler());
}

bool ArrestState::FindArrestEnemy() {
    const auto& table = owner->watchEnemyDic;
    if (table.Count() == 0) {
        owner->RequestState(core::StringConstants::PatrolState);
        return false;
    }
    if (table.Count() == 1) {
        targetEnemy = table.begin()->first.Get();
        return true;
    }
    // One draw chooses among three rules by stacked shares. With arrestMinGailv 0.3 and
    // arrestCloseGailv 0.5, a draw of 0.2 takes the fewest carriages, 0.6 the nearest train, and
    // 0.9, past their sum of 0.8, the most carriages.
    const float r = engine::Random::Value();
    if (!trainManager)
        return true;
    if (r < trainManager->arrestMinGailv) {
        targetEnemy = FewestCarriages();
    } else if (r < trainManager->arrestMinGailv + trainManager->arrestCloseGailv) {
        // Nearest gives nullptr when no watched train has an active head; the previous target,
        // possibly empty, then stays.
        if (Train* nearest = Nearest())
            targetEnemy = nearest;
    } else {
        targetEnemy = MostCarriages();
    }
    return true;
}

Train* ArrestState::FewestCarriages() const {
    engine::Ref<Train> best;
    // The strict comparison keeps the first seen among equals: carriage counts 2, 1, 1 choose the
    // second train.
    for (const auto& [train, count] : owner->watchEnemyDic)
        if (!best || CarriagesOf(train) < CarriagesOf(best))
            best = train;
    return best.Get();
}

Train* ArrestState::MostCarriages() const {
    engine::Ref<Train> best;
    for (const auto& [train, count] : owner->watchEnemyDic)
        if (!best || CarriagesOf(train) > CarriagesOf(best))
            best = train;
    return best.Get();
}

Train* ArrestState::Nearest() const {
    Train* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const engine::Vector3 head = owner->HeadPosition();
    for (const auto& [train, count] : owner->watchEnemyDic) {
        if (!train->trainHead || !train->trainHead->GetGameObject().ActiveInHierarchy())
            continue;
        const float d = engine::Vector3::Distance(head, train->TargetPosition());
        if (d < bestDistance) {
            bestDistance = d;
            best = train.Get();
        }
    }
    return best;
}

// Also runs when a segment is lost, so each new aim gets a full give-up interval.
void ArrestState::FindAttackEnemy() {
    forceAttackTimer.SetDuration(trainManager ? trainManager->forceAttackTimeInterval() : 0.0f);
    forceAttackTimer.Reset();
    attackTrainStep = targetEnemy ? targetEnemy->GetArrestStep() : nullptr;
}

void ArrestState::Update() {
    if (!owner->HeadActive())
        return;
    timer.Update();
    forceAttackTimer.Update();
    // A draw of 0.2 is under kGiveUpChance and ends the chase; 0.5 picks a segment again and
    // restarts the timer.
    if (forceAttackTimer.IsEnd()) {
        if (engine::Random::Value() < kGiveUpChance) {
            // The target is still in the watch table, so without this flag the patrol's first
            // update would go straight back to a chase or an escape.
            owner->forcePartrol = true;
            owner->RequestState(core::StringConstants::PatrolState);
            return;
        }
        FindAttackEnemy();
    }
    // A segment can be lost between updates; the same target is asked once more before the chase
    // ends.
    if (!attackTrainStep)
        FindAttackEnemy();
    if (TrainStep* segment = attackTrainStep.Get()) {
        AimAt(*segment);
        owner->Moveing();
        return;
    }
    // The target gave no segment even on the retry. Out of the table, it cannot be chosen again
    // until something adds it back.
    if (targetEnemy)
        owner->watchEnemyDic.Remove(targetEnemy.Get());
    owner->forcePartrol = true;
    owner->RequestState(core::StringConstants::PatrolState);
}

void ArrestState::AimAt(TrainStep& segment) {
    if (!owner->trainHead) {
        // A template without a head cannot face anything: it only steers.
        if (owner->navMeshAgent)
            owner->navMeshAgent->SetDestination(segment.GetTransform().Position());
        return;
    }
    const engine::Vector3 head = owner->HeadPosition();
    const engine::Vector3 target = segment.GetTransform().Position();
    const engine::Vector3 offset = FlatOffset(head, target);
    engine::Vector3 forward = owner->trainHead->Forward();
    forward.y = 0;
    const float angle = engine::Vector3::Angle(forward, offset);
    const float distance = offset.Magnitude();
    // An update either swings or steers: on a swing the agent keeps its earlier destination.
    // Without a manager there are no limits to test, so the train only steers.
    if (trainManager && angle < trainManager->attackMaxAngle &&
        distance < trainManager->attackMaxDistance && timer.IsEnd()) {
        owner->Attack();
        timer.SetDuration(trainManager->attackTimeInterval());
        timer.Reset();
    } else if (owner->navMeshAgent) {
        owner->navMeshAgent->SetDestination(target);
    }
}

void ArrestState::OnHitHead(const core::HitHeadEvent& e) {
    auto* head = e.enemy.As<TrainHead>().Get();
    Train* destroyed = head ? head->GetTrain() : nullptr;
    if (!destroyed)
        return;
    // Removed before FindArrestEnemy runs, so the replacement cannot be the destroyed train.
    // Trains other than the target are removed too.
    owner->watchEnemyDic.Remove(destroyed);
    if (destroyed != targetEnemy.Get())
        return;
    targetEnemy.Reset();
    attackTrainStep.Reset();
    if (FindArrestEnemy())
        FindAttackEnemy();
}

void ArrestState::OnHitBody(const core::HitBodyEvent& e) {
    auto* carriage = e.enemy.As<TrainChildFollow>().Get();
    if (!carriage)
        return;
    if (carriage->GetTrain() == owner) {
        Train* attacker = e.train.As<Train>().Get();
        targetEnemy = attacker;
        // OnExit clears targetEnemy, so the attacker is carried to the next OnEnter in
        // arrestTrain.
        owner->arrestTrain = attacker;
        owner->RequestState(core::StringConstants::ArrestState);
    } else if (carriage == attackTrainStep.Get()) {
        // The segment aimed at was hit, no matter by whom, so another one of the same target is
        // sought.
        attackTrainStep.Reset();
        FindAttackEnemy();
    }
}

}  // namespace match
