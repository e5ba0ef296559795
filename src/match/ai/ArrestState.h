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
class TrainStep;

// The chase: the train steers to one segment of its target and swings when it faces it
// closely and its swing timer allows. When the give-up timer ends it gives up (30 %) or
// aims at another segment; a destroyed target is replaced from the watch table, and losing
// its own last carriage turns the chase on the attacker.
class ArrestState : public core::State<AITrain> {
public:
    static constexpr float kFirstSwingDelay = 0.5f;
    static constexpr float kGiveUpChance = 0.3f;

    ArrestState(AITrain* owner, core::HierarchicalStateMachine* hsm);

    void OnEnter() override;
    void OnExit() override;
    void Update() override;

    // Picks the target from the watch table; false (after asking for a patrol) when empty.
    bool FindArrestEnemy();
    // A new give-up interval and a new segment of the target.
    void FindAttackEnemy();
    // Drops the chase's bus handlers (when leaving the state or when the train goes).
    void RemoveHandlers();

    engine::Ref<TrainManager> trainManager;
    core::EventManagerRef eventManager;
    engine::Ref<Train> targetEnemy;
    engine::Ref<TrainStep> attackTrainStep;  // the segment aimed at
    core::Timer timer;                       // the swing timer
    core::Timer forceAttackTimer;            // the give-up timer

private:
    Train* FewestCarriages() const;
    Train* MostCarriages() const;
    Train* Nearest() const;
    // Swings at the segment or steers to it.
    void AimAt(TrainStep& segment);

    void OnHitHead(const core::HitHeadEvent& e);
    void OnHitBody(const core::HitBodyEvent& e);
    core::EventDelegate<core::HitHeadEvent> HitHeadHandler() {
        return {this, &ArrestState::OnHitHead};
    }
    core::EventDelegate<core::HitBodyEvent> HitBodyHandler() {
        return {this, &ArrestState::OnHitBody};
    }
};

}  // namespace match
