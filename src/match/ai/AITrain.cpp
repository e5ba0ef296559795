/*
 * Drives a computer-controlled train through a hierarchical state machine. Init mounts a random
 * weapon, registers the train with the manager, builds the states and subscribes to the bus; Clear
 * undoes the subscriptions. Refresh runs the current state, while game calls and a finished attack
 * ask for changes between states. Sight events keep watchEnemyDic, a count per seen train, which
 * JudgeAttack and IsWatching read. The machine exists only from Init on, so StartGame, Refresh and
 * the ending calls test hsm first.
 */
#include "match/ai/AITrain.h"

#include <vector>

#include "core/StringConstants.h"
#include "core/Utils.h"
#include "engine/time/Time.h"
#include "match/TrainManager.h"
#include "match/ai/AIStates.h"
#include "match/ai/ArrestState.h"
#include "match/ai/EscapeState.h"
#include "match/ai/PatrolState.h"
#include "match/weapon/WeaponMount.h"

namespace match {

AITrain::AITrain() = default;
AITrain::~AITrain() = default;

void AITrain::Init() {
    if (navMeshAgent && trainManager) {
        navMeshAgent->speed = trainManager->standardVelocityAi;
        navMeshAgent->angularSpeed = trainManager->rotateSpeedAi;
    }
    CreateWeapon();
    if (trainManager)
        trainManager->AddEnemy(*this);
    watchEnemyDic.Clear();
    hsm = std::make_unique<core::HierarchicalStateMachine>(stateDebug, &GetGameObject());
    // These two are kept as members because Clear must reach them to call RemoveHandlers; the
    // other states are handed straight to the machine.
    arrestState_ = std::make_shared<ArrestState>(this, hsm.get());
    escapeState_ = std::make_shared<EscapeState>(this, hsm.get());
    hsm->Init({std::make_shared<PatrolState>(this, hsm.get()), arrestState_,
               std::make_shared<DieState>(this, hsm.get()), escapeState_,
               std::make_shared<RevengeState>(this, hsm.get()),
               std::make_shared<AttackState>(this, hsm.get()),
               std::make_shared<WinState>(this, hsm.get()),
               std::make_shared<ReadyState>(this, hsm.get())},
              // The start event may have come before this first frame: then patrol at once.
              trainManager && trainManager->gameState != TrainManager::GameState::Ready
                  ? core::StringConstants::PatrolState
                  : core::StringConstants::ReadyState);
    eventManager.AddListener<core::WatchEnemyEnterEvent>(WatchEnterHandler());
    eventManager.AddListener<core::WatchEnemyExitEvent>(WatchExitHandler());
    eventManager.AddListener<core::FinishAttackEvent>(FinishAttackHandler());
}

void AITrain::CreateWeapon() {
    if (!trainManager || trainManager->weaponPrefabs.empty())
        return;
    const engine::Ref<engine::GameObject> original =
        core::Utils::RandomOne(trainManager->weaponPrefabs);
    if (original)
        MountWeapon(*this, *original, true);
}

// Before Init there is no machine and the call does nothing; Init then reads gameState and may
// begin in patrol by itself.
void AITrain::StartGame() {
    if (hsm)
        RequestState(core::StringConstants::PatrolState);
}

void AITrain::Refresh() {
    if (hsm)
        hsm->Update();
}

void AITrain::Die(Train* killer) {
    Train::Die(killer);
    // Passing false does not end the game: the camera moves to a random live train only if the
    // game was over already.
    if (trainManager)
        trainManager->ChangeCameraFollowTarget(false);
    if (hsm)
        hsm->ForceChangeState(core::StringConstants::DieState);
}

void AITrain::Win() {
    Train::Win();
    if (hsm)
        hsm->ForceChangeState(core::StringConstants::WinState);
}

void AITrain::TimeOut() {
    Train::TimeOut();
    if (hsm)
        RequestState(core::StringConstants::WinState);
}

void AITrain::Clear() {
    eventManager.RemoveListener<core::WatchEnemyEnterEvent>(WatchEnterHandler());
    eventManager.RemoveListener<core::WatchEnemyExitEvent>(WatchExitHandler());
    eventManager.RemoveListener<core::FinishAttackEvent>(FinishAttackHandler());
    // The states go with the train: no bus callback may reach them afterwards.
    if (arrestState_)
        arrestState_->RemoveHandlers();
    if (escapeState_)
        escapeState_->RemoveHandlers();
}

// Uses hsm unchecked, so a caller must know that Init has built it.
void AITrain::RequestState(std::string_view name) {
    hsm->ChangeState(name, true);
}

// ---- Movement ----

bool AITrain::HeadActive() const {
    return navMeshAgent && navMeshAgent->GetGameObject().ActiveInHierarchy();
}

engine::Vector3 AITrain::HeadPosition() const {
    return TargetPosition();
}

void AITrain::Moveing() {
    if (isAttackBacking) {
        StopMove();
        return;
    }
    if (navMeshAgent)
        navMeshAgent->SetIsStopped(false);
    lastPosition = HeadPosition();
    FollowCarriages(engine::Time::DeltaTime());
}

void AITrain::StopMove() {
    if (!HeadActive())
        return;
    // The carriages still take one fixed-step follow before the agent halts, so a state that calls
    // this on every update keeps them following.
    FollowCarriages(engine::Time::FixedDeltaTime());
    navMeshAgent->SetIsStopped(true);
}

// A train with carriages gets true at once; one without gets it only while no watched train has
// any. Watching two trains with 0 and 3 carriages gives false; 0 and 0, or an empty table, gives
// true.
bool AITrain::JudgeAttack() const {
    if (!childs.empty())
        return true;
    for (const auto& [train, count] : watchEnemyDic)
        if (!train->childs.empty())
            return false;  // the table holds live trains only
    return true;
}

bool AITrain::IsWatching(const Train* train) const {
    return watchEnemyDic.ContainsKey(const_cast<Train*>(train));
}

Train* AITrain::DrawOtherLiveTrain() const {
    if (!trainManager)
        return nullptr;
    // One draw among the live others: redrawing until one fits would never end without any.
    std::vector<engine::Ref<Train>> others;
    for (const engine::Ref<Train>& train : trainManager->trains())
        if (train && train.Get() != this)
            others.push_back(train);
    return core::Utils::RandomOne(others).Get();
}

// ---- Sight and the last two ----

void AITrain::OnWatchEnemyEnter(const core::WatchEnemyEnterEvent& e) {
    if (e.ai.Get() != this)
        return;
    if (Train* enemy = e.enemy.As<Train>().Get()) {
        // An entry counts colliders in sight, not trains: when two of a train's colliders enter,
        // the count is 2, the first exit leaves 1 and the train stays watched, and the second exit
        // removes it.
        if (int* count = watchEnemyDic.Find(enemy))
            ++*count;
        else
            watchEnemyDic.Add(enemy, 1);
    }
}

void AITrain::OnWatchEnemyExit(const core::WatchEnemyExitEvent& e) {
    if (e.ai.Get() != this)
        return;
    Train* enemy = e.enemy.As<Train>().Get();
    int* count = enemy ? watchEnemyDic.Find(enemy) : nullptr;
    if (count && --*count <= 0)
        watchEnemyDic.Remove(enemy);
}

void AITrain::OnFinishAttack(const core::FinishAttackEvent&) {
    // A train that has won or is destroyed stays as it is.
    if (isDie || !hsm)
        return;
    const std::string current = hsm->CurrentStateName();
    if (current == core::StringConstants::WinState || current == core::StringConstants::DieState)
        return;
    // With no other live train left, arrestTrain and the current state stay as they are.
    if (Train* rival = DrawOtherLiveTrain()) {
        arrestTrain = rival;
        RequestState(core::StringConstants::ArrestState);
    }
}

}  // namespace match
