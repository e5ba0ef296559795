#pragma once

#include <memory>
#include <tuple>

#include "core/Dictionary.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "core/HierarchicalStateMachine.h"
#include "core/TypeName.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavigationAgent.h"
#include "match/Train.h"
#include "match/ai/WatchTable.h"

namespace match {

class PatrolState;
class ArrestState;
class EscapeState;

// A computer train: a navigation agent drives its head and a state machine of eight states
// decides: it patrols between the spawn points, watches the trains in its sight, chases and
// swings at a chosen segment, escapes when weak, takes revenge on whoever cut its last
// carriage and turns on the last rival when only two trains are left.
class AITrain : public Train {
public:
    // Set on the template.
    engine::Ref<engine::NavigationAgent> navMeshAgent;
    bool stateDebug = false;

    // State.
    std::unique_ptr<core::HierarchicalStateMachine> hsm;
    // Watched trains: how many of each one's colliders are inside the sight trigger.
    WatchTable watchEnemyDic;
    engine::Ref<Train> arrestTrain;  // a target handed to the chase
    bool forcePartrol = false;       // the patrol ignores watched trains and its timer
    engine::Vector3 _desVelocity;
    engine::Vector3 lookPos;
    engine::Quaternion targetRot;
    engine::Vector3 lastPosition;

    static constexpr auto DeclaredFields() {
        return std::tuple_cat(Train::DeclaredFields(),
                              std::make_tuple(engine::Field("navMeshAgent", &AITrain::navMeshAgent),
                                              engine::Field("stateDebug", &AITrain::stateDebug)));
    }

    AITrain();
    ~AITrain() override;

    void Init() override;
    void StartGame() override;
    void Refresh() override;
    void Die(Train* killer) override;
    void Win() override;
    void TimeOut() override;
    void Clear() override;

    // Lets the agent run and moves the carriages along, except in a swing's forward phase.
    void Moveing();
    // Moves the carriages by the fixed step and stops the agent (nothing once the head is gone).
    void StopMove();
    // Whether to chase rather than escape: with carriages always; without, only when none of
    // the watched trains has any.
    bool JudgeAttack() const;

    // A live train of the manager's list other than this one, drawn uniformly; nullptr when
    // there is none.
    Train* DrawOtherLiveTrain() const;
    // Asks for a state for the next machine update; a later request replaces it.
    void RequestState(std::string_view name);
    bool IsWatching(const Train* train) const;
    // The head's position, or the train's when it has no head.
    engine::Vector3 HeadPosition() const;
    bool HeadActive() const;

private:
    void OnWatchEnemyEnter(const core::WatchEnemyEnterEvent& e);
    void OnWatchEnemyExit(const core::WatchEnemyExitEvent& e);
    void OnFinishAttack(const core::FinishAttackEvent& e);
    core::EventDelegate<core::WatchEnemyEnterEvent> WatchEnterHandler() {
        return {this, &AITrain::OnWatchEnemyEnter};
    }
    core::EventDelegate<core::WatchEnemyExitEvent> WatchExitHandler() {
        return {this, &AITrain::OnWatchEnemyExit};
    }
    core::EventDelegate<core::FinishAttackEvent> FinishAttackHandler() {
        return {this, &AITrain::OnFinishAttack};
    }
    void CreateWeapon();

    std::shared_ptr<ArrestState> arrestState_;
    std::shared_ptr<EscapeState> escapeState_;
};

}  // namespace match

CORE_TYPE_NAME(match::AITrain, "Vorrel.AITrain");
