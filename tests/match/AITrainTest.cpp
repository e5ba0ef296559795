// The computer train's states, driven by hand on the shipped "Level" scene: the match stays
// in its ready state, so only the tests update the machines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LevelSceneFixture.h"
#include "core/StringConstants.h"
#include "engine/assets/Assets.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/Instantiate.h"
#include "engine/system/Random.h"
#include "match/HitWall.h"
#include "match/TrainSensor.h"
#include "match/ai/AITrain.h"
#include "match/ai/ArrestState.h"
#include "match/ai/EscapeState.h"
#include "match/ai/PatrolState.h"

namespace match::testing {
namespace {

using core::StringConstants;

class AITrainTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        LoadLevel(11);
        if (HasFatalFailure())
            return;
        for (const auto& t : manager->trains())
            if (auto* a = dynamic_cast<AITrain*>(t.Get()))
                ais.push_back(a);
        ASSERT_EQ(ais.size(), 5u);
        ai = ais[0];
    }

    template <class S>
    S& StateOf(AITrain& train, std::string_view name) {
        return *dynamic_cast<S*>(train.hsm->GetStateByName(name));
    }
    PatrolState& Patrol() { return StateOf<PatrolState>(*ai, StringConstants::PatrolState); }
    ArrestState& Arrest() { return StateOf<ArrestState>(*ai, StringConstants::ArrestState); }
    EscapeState& Escape() { return StateOf<EscapeState>(*ai, StringConstants::EscapeState); }

    std::string Current() const { return ai->hsm->CurrentStateName(); }
    std::string Pending() const { return ai->hsm->PendingState().value_or(""); }

    // The next uniform draws, without taking them.
    static std::vector<float> NextDraws(int count) {
        const engine::RandomState saved = engine::Random::State();
        std::vector<float> draws;
        for (int i = 0; i < count; ++i)
            draws.push_back(engine::Random::Value());
        engine::Random::SetState(saved);
        return draws;
    }

    void Watch(AITrain& watcher, Train& enemy) {
        core::WatchEnemyEnterEvent e;
        e.ai = engine::Ref<engine::Component>(&watcher);
        e.enemy = engine::Ref<engine::Component>(&enemy);
        core::EventManager::Instance().TriggerEvent(e);
    }
    void Unwatch(AITrain& watcher, Train& enemy) {
        core::WatchEnemyExitEvent e;
        e.ai = engine::Ref<engine::Component>(&watcher);
        e.enemy = engine::Ref<engine::Component>(&enemy);
        core::EventManager::Instance().TriggerEvent(e);
    }
    // Strikes the train's last carriage (or head) as `attacker` would.
    void Cut(Train& attacker, TrainChildFollow& carriage) {
        core::HitBodyEvent e;
        e.train = engine::Ref<engine::Component>(&attacker);
        e.enemy = engine::Ref<engine::Component>(&carriage);
        core::EventManager::Instance().TriggerEvent(e);
    }
    void Behead(Train& attacker, Train& victim) {
        core::HitHeadEvent e;
        e.train = engine::Ref<engine::Component>(&attacker);
        e.enemy = engine::Ref<engine::Component>(victim.trainHead02.Get());
        core::EventManager::Instance().TriggerEvent(e);
    }
    // Places the head at the origin facing +z.
    void PlaceHead(AITrain& train) {
        train.trainHead->SetPosition({0, 0, 0});
        train.trainHead->SetRotation(engine::Quaternion::Identity());
    }

    std::vector<AITrain*> ais;
    AITrain* ai = nullptr;
};

TEST_F(AITrainTest, PatrolChanceGrowsPerFailedTryUpToItsCapAndStartsOverOnANewPatrol) {
    ai->hsm->ForceChangeState(StringConstants::PatrolState);
    PatrolState& patrol = Patrol();
    const std::vector<float> expected = {0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.8f};
    for (float chance : expected) {
        patrol.timer.Update(patrol.timer.Duration());
        const float r = NextDraws(1)[0];
        ai->hsm->Update();
        EXPECT_NEAR(patrol.patrolArrestGaiLv, chance, 1e-5f);
        if (r < chance) {
            EXPECT_EQ(Pending(), "ArrestState");
            EXPECT_TRUE(ai->arrestTrain);
            EXPECT_NE(ai->arrestTrain.Get(), ai);
            ai->hsm->CleanPendingState();
        } else {
            EXPECT_EQ(Pending(), "");
            EXPECT_FLOAT_EQ(patrol.timer.Elapsed(), 0.0f);
        }
    }
    ai->hsm->ForceChangeState(StringConstants::PatrolState);
    patrol.timer.Update(patrol.timer.Duration());
    ai->hsm->Update();
    EXPECT_NEAR(patrol.patrolArrestGaiLv, 0.3f, 1e-5f);
}

TEST_F(AITrainTest, WatchTableCountsCollidersAndJudgeAttackFollowsCarriages) {
    Train& a = *ais[1];
    Watch(*ai, a);
    Watch(*ai, a);
    Watch(*ais[2], a);  // another train's sight
    EXPECT_EQ(ai->watchEnemyDic.At(&a), 2);
    Unwatch(*ai, a);
    EXPECT_EQ(ai->watchEnemyDic.At(&a), 1);
    Unwatch(*ai, a);
    EXPECT_FALSE(ai->watchEnemyDic.ContainsKey(&a));

    // own carriages, watched trains' carriages -> chase
    struct Row {
        bool own;
        std::vector<bool> watched;
        bool chase;
    };
    for (const Row& row :
         {Row{true, {true}, true}, Row{true, {false}, true}, Row{false, {true}, false},
          Row{false, {false, true}, false}, Row{false, {false, false}, true}}) {
        ai->watchEnemyDic.Clear();
        ai->childs.resize(row.own ? 1 : 0);
        for (size_t i = 0; i < row.watched.size(); ++i) {
            ais[i + 1]->childs.resize(row.watched[i] ? 1 : 0);
            ai->watchEnemyDic.Add(ais[i + 1], 1);
        }
        EXPECT_EQ(ai->JudgeAttack(), row.chase);
        ai->hsm->ForceChangeState(StringConstants::PatrolState);
        ai->hsm->Update();
        EXPECT_EQ(Pending(), row.chase ? "ArrestState" : "EscapeState");
    }
}

TEST_F(AITrainTest, AHandedTargetJoinsTheTableWithCountZero) {
    ai->arrestTrain = ais[3];
    ai->hsm->ForceChangeState(StringConstants::ArrestState);
    EXPECT_EQ(Arrest().targetEnemy.Get(), ais[3]);
    EXPECT_FALSE(ai->arrestTrain);
    EXPECT_EQ(ai->watchEnemyDic.At(ais[3]), 0);
    EXPECT_TRUE(Arrest().attackTrainStep);
    EXPECT_GE(Arrest().forceAttackTimer.Duration(), 3.0f);
    EXPECT_LE(Arrest().forceAttackTimer.Duration(), 5.0f);
}

TEST_F(AITrainTest, TargetBandsPickFewestNearestOrMostCarriagesWithTiesInTableOrder) {
    // Train 1: 1 carriage, far. Train 2: 3 carriages, near. Train 3: 1 carriage, farther.
    // Train 4: 3 carriages, farthest.
    PlaceHead(*ai);
    const float distances[] = {6, 2, 8, 9};
    const size_t carriages[] = {1, 3, 1, 3};
    for (int i = 0; i < 4; ++i) {
        ais[i + 1]->trainHead->SetPosition({distances[i], 0, 0});
        ais[i + 1]->childs.resize(carriages[i]);
        ai->watchEnemyDic.Add(ais[i + 1], 1);
    }
    bool seen[3] = {false, false, false};
    for (int attempt = 0; attempt < 60; ++attempt) {
        const float r = NextDraws(1)[0];
        ai->hsm->ForceChangeState(StringConstants::ArrestState);
        const int band = r < 0.33f ? 0 : r < 0.66f ? 1 : 2;
        Train* expected = band == 0 ? ais[1] : band == 1 ? ais[2] : ais[2];
        EXPECT_EQ(Arrest().targetEnemy.Get(), expected) << "r " << r;
        seen[band] = true;
        ai->hsm->ForceChangeState(StringConstants::WinState);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(AITrainTest, GiveUpTimerEndsInAForcedPatrolOrANewSegment) {
    ai->arrestTrain = ais[1];
    ai->hsm->ForceChangeState(StringConstants::ArrestState);
    bool gaveUp = false, stayed = false;
    for (int attempt = 0; attempt < 40 && !(gaveUp && stayed); ++attempt) {
        ArrestState& arrest = Arrest();
        arrest.forceAttackTimer.Update(arrest.forceAttackTimer.Duration());
        const float r = NextDraws(1)[0];
        ai->hsm->Update();
        if (r < 0.3f) {
            gaveUp = true;
            EXPECT_TRUE(ai->forcePartrol);
            EXPECT_EQ(Pending(), "PatrolState");
            ai->hsm->CleanPendingState();
            ai->forcePartrol = false;
        } else {
            stayed = true;
            EXPECT_EQ(Pending(), "");
            EXPECT_LT(arrest.forceAttackTimer.Elapsed(), 0.1f);
            EXPECT_GE(arrest.forceAttackTimer.Duration(), 3.0f);
            EXPECT_LE(arrest.forceAttackTimer.Duration(), 5.0f);
        }
    }
    EXPECT_TRUE(gaveUp && stayed);
}

TEST_F(AITrainTest, ATargetWithoutSegmentIsDroppedForAForcedPatrol) {
    ai->arrestTrain = ais[1];
    ai->hsm->ForceChangeState(StringConstants::ArrestState);
    ais[1]->isDie = true;  // offers no segment any more
    Arrest().attackTrainStep.Reset();
    Arrest().forceAttackTimer.SetDuration(100);
    ai->hsm->Update();
    EXPECT_FALSE(ai->watchEnemyDic.ContainsKey(ais[1]));
    EXPECT_TRUE(ai->forcePartrol);
    EXPECT_EQ(Pending(), "PatrolState");
}

TEST_F(AITrainTest, SwingsOnlyWhenFacingAndCloseAndTheSwingTimerEnded) {
    struct Row {
        float angle, distance;
        bool swings;
    };
    for (const Row& row :
         {Row{9.9f, 0.99f, true}, Row{10.1f, 0.99f, false}, Row{9.9f, 1.01f, false}}) {
        ai->hsm->ForceChangeState(StringConstants::WinState);
        ai->isAttacking = ai->isAttackBacking = false;
        ai->arrestTrain = ais[1];
        ai->hsm->ForceChangeState(StringConstants::ArrestState);
        ArrestState& arrest = Arrest();
        arrest.forceAttackTimer.SetDuration(100);
        PlaceHead(*ai);
        const float rad = row.angle * 3.14159265f / 180.0f;
        arrest.attackTrainStep->GetTransform().SetPosition(
            {std::sin(rad) * row.distance, 0, std::cos(rad) * row.distance});
        ai->hsm->Update();  // the first swing waits 0.5 s
        EXPECT_FALSE(ai->isAttacking);
        arrest.timer.Update(0.5f);
        ai->hsm->Update();
        EXPECT_EQ(ai->isAttacking, row.swings) << row.angle << " " << row.distance;
        if (row.swings) {
            EXPECT_GE(arrest.timer.Duration(), 2.5f);
            EXPECT_LE(arrest.timer.Duration(), 4.0f);
            EXPECT_LT(arrest.timer.Elapsed(), 0.1f);
        }
    }
}

TEST_F(AITrainTest, RevengeAndCutSegmentAndDestroyedTargetRedirectTheChase) {
    ai->arrestTrain = ais[1];
    ai->hsm->ForceChangeState(StringConstants::ArrestState);
    // The aimed segment is cut by someone else: a new segment of the same target.
    ais[1]->childs.resize(1);
    Arrest().attackTrainStep = ais[1]->childs.back();
    Cut(*ais[2], *ais[1]->childs.back());
    EXPECT_EQ(Arrest().targetEnemy.Get(), ais[1]);
    // The target is destroyed: the next watched train takes its place.
    ai->watchEnemyDic.Add(ais[2], 1);
    Behead(*ais[3], *ais[1]);
    EXPECT_FALSE(ai->watchEnemyDic.ContainsKey(ais[1]));
    EXPECT_EQ(Arrest().targetEnemy.Get(), ais[2]);
    EXPECT_TRUE(Arrest().attackTrainStep);
    // Its own last carriage cut by a train it does not see: it chases that one.
    Cut(*ais[4], *ai->childs.back());
    EXPECT_EQ(Pending(), "ArrestState");
    ai->hsm->Update();
    EXPECT_EQ(Arrest().targetEnemy.Get(), ais[4]);
    EXPECT_EQ(ai->watchEnemyDic.At(ais[4]), 0);
}

TEST_F(AITrainTest, ForcedPatrolClearsFiveSecondsAfterEntryEvenWhenLeft) {
    ai->forcePartrol = true;
    ai->hsm->ForceChangeState(StringConstants::PatrolState);
    ai->hsm->ForceChangeState(StringConstants::WinState);
    for (int i = 0; i < 149; ++i)
        Frame(1.0 / 30.0);
    EXPECT_TRUE(ai->forcePartrol);
    Frame(1.0 / 30.0);
    Frame(1.0 / 30.0);
    EXPECT_FALSE(ai->forcePartrol);
    // A train gone before its clearing: the clearing does nothing.
    ais[1]->forcePartrol = true;
    ais[1]->hsm->ForceChangeState(StringConstants::PatrolState);
    const engine::Ref<AITrain> gone(ais[1]);
    ai->forcePartrol = true;
    ai->hsm->ForceChangeState(StringConstants::PatrolState);  // a clearing that stays due
    engine::Lifecycle::Destroy(ais[1]->GetGameObject());
    for (int i = 0; i < 151; ++i)
        Frame(1.0 / 30.0);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(ai->forcePartrol);
    EXPECT_EQ(log_.Count(engine::LogType::Exception), 0u);
}

TEST_F(AITrainTest, DieWinAndTimeOutEndTheMachine) {
    ai->hsm->ForceChangeState(StringConstants::PatrolState);
    ai->hsm->ChangeState(StringConstants::ArrestState);
    ai->Die(ais[1]);
    EXPECT_EQ(Current(), "DieState");
    EXPECT_EQ(Pending(), "");
    ais[1]->Win();
    EXPECT_EQ(ais[1]->hsm->CurrentStateName(), "WinState");
    ais[2]->hsm->ForceChangeState(StringConstants::PatrolState);
    ais[2]->TimeOut();
    EXPECT_EQ(ais[2]->hsm->CurrentStateName(), "PatrolState");
    ais[2]->hsm->Update();
    EXPECT_EQ(ais[2]->hsm->CurrentStateName(), "WinState");
}

TEST_F(AITrainTest, ChaseWithoutTargetFallsBackToAForcedPatrolNextFrame) {
    // Reading (a): the entry's patrol request is dropped, the update's forced patrol stays.
    ai->hsm->ForceChangeState(StringConstants::PatrolState);
    ai->hsm->ChangeState(StringConstants::ArrestState);
    ai->hsm->Update();
    EXPECT_EQ(Current(), "ArrestState");
    EXPECT_TRUE(ai->forcePartrol);
    EXPECT_EQ(Pending(), "PatrolState");
}

TEST_F(AITrainTest, LastTwoTurnOnEachOtherAndALoneTrainDrawsNothing) {
    ai->hsm->ForceChangeState(StringConstants::PatrolState);
    core::EventManager::Instance().TriggerEvent(core::FinishAttackEvent{});
    EXPECT_EQ(Pending(), "ArrestState");
    EXPECT_TRUE(ai->arrestTrain);
    EXPECT_NE(ai->arrestTrain.Get(), ai);

    // Alone in the manager's list, the draw finds nobody and nothing is asked for.
    for (int i = 1; i < 5; ++i)
        Behead(*ai, *ais[i]);
    Behead(*ai, *manager->player.Get());
    ASSERT_EQ(manager->trains().size(), 1u);
    ai->hsm->CleanPendingState();
    ai->arrestTrain.Reset();
    ai->hsm->ForceChangeState(StringConstants::PatrolState);
    core::EventManager::Instance().TriggerEvent(core::FinishAttackEvent{});
    EXPECT_EQ(Pending(), "");
    EXPECT_FALSE(ai->arrestTrain);
}

TEST_F(AITrainTest, ChaseHandlersLeaveWithTheTrain) {
    ai->arrestTrain = ais[1];
    ai->hsm->ForceChangeState(StringConstants::ArrestState);
    ArrestState& arrest = Arrest();
    auto bus = core::EventManager::Instance();
    ASSERT_TRUE(bus.HasListener<core::HitBodyEvent>(arrest.HitBodyHandler()));
    const auto body = arrest.HitBodyHandler();
    const auto head = arrest.HitHeadHandler();
    engine::Lifecycle::DestroyImmediate(ai->GetGameObject());
    EXPECT_FALSE(bus.HasListener<core::HitBodyEvent>(body));
    EXPECT_FALSE(bus.HasListener<core::HitHeadEvent>(head));
}

// A kill that leaves two trains: the manager's last-two draw asks for a chase of the rival,
// then the killer's own chase handler, whose target is gone and whose table is empty, asks
// for a patrol instead; the last request wins and the rival stays handed for later.
TEST_F(AITrainTest, AKillLeavingTwoTrainsEndsInAPatrolWithTheRivalStillHanded) {
    Train& player = *manager->player.Get();
    for (int i = 2; i < 5; ++i)
        Behead(*ais[1], *ais[i]);
    ASSERT_EQ(manager->trains().size(), 3u);
    ai->hsm->ForceChangeState(StringConstants::PatrolState);
    ai->watchEnemyDic.Clear();
    ai->arrestTrain = ais[1];
    ai->hsm->ForceChangeState(StringConstants::ArrestState);
    ASSERT_EQ(Arrest().targetEnemy.Get(), ais[1]);
    ASSERT_EQ(ai->watchEnemyDic.Count(), 1);

    Behead(*ai, *ais[1]);
    ASSERT_EQ(manager->trains().size(), 2u);
    EXPECT_EQ(Pending(), "PatrolState");
    EXPECT_EQ(ai->arrestTrain.Get(), &player);
    ai->hsm->Update();
    EXPECT_EQ(Current(), "PatrolState");
    EXPECT_EQ(ai->arrestTrain.Get(), &player);
}

// The hit that forces a train into its win still reaches the chase handlers of the same
// dispatch after the chase was left: they find no target and ask for nothing.
TEST_F(AITrainTest, TheWinningHitLeavesTheWinnerInItsWinState) {
    for (int i = 2; i < 5; ++i)
        Behead(*ais[1], *ais[i]);
    Behead(*ais[1], *manager->player.Get());
    ASSERT_EQ(manager->trains().size(), 2u);
    ai->hsm->CleanPendingState();
    ai->watchEnemyDic.Clear();
    ai->arrestTrain = ais[1];
    ai->hsm->ForceChangeState(StringConstants::ArrestState);
    ASSERT_EQ(Arrest().targetEnemy.Get(), ais[1]);

    Behead(*ai, *ais[1]);
    EXPECT_EQ(Current(), "WinState");
    EXPECT_EQ(Pending(), "");
    EXPECT_FALSE(Arrest().targetEnemy);
    EXPECT_FALSE(Arrest().attackTrainStep);
    ai->hsm->Update();
    EXPECT_EQ(Current(), "WinState");
}

// With nobody left in sight the escaping train keeps its destination until its time is up;
// a rival standing on its head gives no direction, and the destination is the head itself.
TEST_F(AITrainTest, EscapeKeepsItsDestinationWithAnEmptyTableAndStopsOnAZeroDirection) {
    PlaceHead(*ai);
    ais[1]->trainHead->SetPosition({0, 0, -4});
    ai->watchEnemyDic.Add(ais[1], 1);
    ai->hsm->ForceChangeState(StringConstants::EscapeState);
    ai->hsm->Update();
    const engine::Vector3 first = ai->navMeshAgent->Destination();
    ASSERT_LT(first.z, -1.0f);

    Unwatch(*ai, *ais[1]);
    ASSERT_EQ(ai->watchEnemyDic.Count(), 0);
    ais[1]->trainHead->SetPosition({4, 0, 0});
    ai->hsm->Update();
    EXPECT_EQ(ai->navMeshAgent->Destination(), first);
    EXPECT_EQ(Pending(), "");

    ais[2]->trainHead->SetPosition({0, 0, 0});
    ai->watchEnemyDic.Add(ais[2], 1);
    ai->hsm->Update();
    const engine::Vector3 still = ai->navMeshAgent->Destination();
    EXPECT_NEAR(still.x, 0.0f, 0.05f);
    EXPECT_NEAR(still.z, 0.0f, 0.05f);
    EXPECT_EQ(Escape().eascapeEnemy.Get(), ais[2]);

    Escape().timer.Update(Escape().timer.Duration());
    ai->hsm->Update();
    EXPECT_EQ(Pending(), "ArrestState");
}

// A computer train made during the match hears the bus from its first moment, but its
// machine and table only begin with its first frame: what comes before is ignored.
TEST_F(AITrainTest, EventsAndTheStartBeforeItsFirstFrameAreIgnored) {
    engine::GameObject* original = engine::Assets::LoadTemplate("Prefabs/enemy/enemy_01");
    ASSERT_NE(original, nullptr);
    engine::GameObject& copy = engine::Instantiate(*original, nullptr, false);
    auto* late = copy.GetComponent<AITrain>();
    ASSERT_NE(late, nullptr);
    ASSERT_FALSE(late->hsm);
    core::EventManager::Instance().TriggerEvent(core::StartGameEvent{});
    Watch(*late, *ais[1]);
    EXPECT_FALSE(late->hsm);
    EXPECT_EQ(late->watchEnemyDic.Count(), 0);

    Frame();
    ASSERT_TRUE(late->hsm);
    EXPECT_EQ(late->hsm->CurrentStateName(), "ReadyState");
    EXPECT_EQ(late->hsm->PendingState().value_or(""), "");
    EXPECT_EQ(late->watchEnemyDic.Count(), 0);
}

// A computer train made after the start (its start event came before its first frame)
// patrols from its first frame instead of standing ready all match.
TEST_F(AITrainTest, ATrainWhoseFirstFrameComesAfterTheStartPatrols) {
    engine::GameObject* original = engine::Assets::LoadTemplate("Prefabs/enemy/enemy_01");
    ASSERT_NE(original, nullptr);
    manager->gameState = TrainManager::GameState::Run;
    core::EventManager::Instance().TriggerEvent(core::StartGameEvent{});
    engine::GameObject& copy = engine::Instantiate(*original, nullptr, false);
    auto* late = copy.GetComponent<AITrain>();
    ASSERT_NE(late, nullptr);
    Frame();
    ASSERT_TRUE(late->hsm);
    EXPECT_EQ(late->hsm->CurrentStateName(), "PatrolState");
}

// The last-two cue turns the remaining trains on each other, but leaves a winner or a wreck
// as it is.
TEST_F(AITrainTest, TheLastTwoCueLeavesWinnersAndWrecksAlone) {
    ai->hsm->ForceChangeState(StringConstants::WinState);
    ais[1]->hsm->ForceChangeState(StringConstants::DieState);
    ais[2]->hsm->ForceChangeState(StringConstants::PatrolState);
    core::EventManager::Instance().TriggerEvent(core::FinishAttackEvent{});
    EXPECT_EQ(Pending(), "");
    EXPECT_FALSE(ai->arrestTrain);
    EXPECT_EQ(ais[1]->hsm->PendingState().value_or(""), "");
    EXPECT_EQ(ais[2]->hsm->PendingState().value_or(""), "ArrestState");
}

// Watched and handed trains that are destroyed drop out of the table before any reader meets
// them: the attack judgement, the target pickers and the escape see the live ones only.
TEST_F(AITrainTest, DestroyedWatchedTrainsDropOutOfTheTable) {
    Watch(*ai, *ais[1]);
    Watch(*ai, *ais[3]);
    ai->arrestTrain = ais[2];
    ai->hsm->ForceChangeState(StringConstants::ArrestState);  // ais[2] joins with count 0
    ASSERT_EQ(ai->watchEnemyDic.Count(), 3);
    for (int i = 1; i <= 3; ++i)
        if (i != 3)
            engine::Lifecycle::DestroyImmediate(ais[i]->GetGameObject());
    EXPECT_EQ(ai->watchEnemyDic.Count(), 1);
    EXPECT_TRUE(ai->watchEnemyDic.ContainsKey(ais[3]));
    EXPECT_TRUE(ai->JudgeAttack());
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(Arrest().FindArrestEnemy());
        EXPECT_EQ(Arrest().targetEnemy.Get(), ais[3]);
    }
    Escape().FindMaxFarTrain();
    EXPECT_EQ(Escape().eascapeEnemy.Get(), ais[3]);
}

// A train destroyed by a handler of the hit dispatch that its chase also hears gets no call
// into its freed chase (under AddressSanitizer that call is a use after free).
TEST_F(AITrainTest, ATrainDestroyedInsideAHitDispatchHearsNoMore) {
    class Destroyer : public engine::Component {
    public:
        engine::Ref<AITrain> target;
        void OnHit(const core::HitHeadEvent&) {
            if (target)
                engine::Lifecycle::DestroyImmediate(target->GetGameObject());
        }
    };
    auto& destroyer = engine::GameObject::Create("Destroyer").AddComponent<Destroyer>();
    destroyer.target = ai;
    core::EventManager::Instance().AddListener<core::HitHeadEvent>({&destroyer, &Destroyer::OnHit});
    ai->arrestTrain = ais[1];
    ai->hsm->ForceChangeState(StringConstants::ArrestState);  // its chase listens after
    Behead(*ais[2], *ais[1]);
    EXPECT_FALSE(destroyer.target);
    EXPECT_EQ(manager->trains().size(), 5u);
}

// A template without a head chases by steering alone: no swing, no exception every frame.
TEST_F(AITrainTest, AChaseWithoutAHeadOnlySteers) {
    ai->arrestTrain = ais[1];
    ai->hsm->ForceChangeState(StringConstants::ArrestState);
    ASSERT_TRUE(Arrest().attackTrainStep);
    ai->trainHead.Reset();
    EXPECT_NO_THROW(ai->hsm->Update());
    EXPECT_EQ(log_.Count(engine::LogType::Exception), 0u);
    EXPECT_FALSE(ai->isAttacking);
    EXPECT_EQ(ai->navMeshAgent->Destination(), Arrest().attackTrainStep->GetTransform().Position());
}

// The sight trigger reports each collider of another train that bears a train tag, once;
// the train's own colliders and untagged ones say nothing. The wall trigger reports heads.
TEST_F(AITrainTest, TheSightAndWallTriggersReportOtherTrainsCollidersOnly) {
    auto* sight = ai->GetGameObject().GetComponentInChildren<WatchEnemy>(true);
    ASSERT_NE(sight, nullptr);
    int watched = 0;
    for (engine::Collider* collider :
         ais[1]->GetGameObject().GetComponentsInChildren<engine::Collider>(true)) {
        const int before = ai->watchEnemyDic.Find(ais[1]) ? *ai->watchEnemyDic.Find(ais[1]) : 0;
        sight->OnTriggerEnter(*collider);
        const int after = ai->watchEnemyDic.Find(ais[1]) ? *ai->watchEnemyDic.Find(ais[1]) : 0;
        const bool tagged = collider->CompareTag("Player") || collider->CompareTag("TrainHead");
        EXPECT_EQ(after - before, tagged ? 1 : 0) << collider->GetGameObject().Name();
        watched += tagged;
    }
    EXPECT_GE(watched, 2);  // a head and at least one carriage
    for (engine::Collider* own :
         ai->GetGameObject().GetComponentsInChildren<engine::Collider>(true))
        sight->OnTriggerEnter(*own);
    EXPECT_FALSE(ai->watchEnemyDic.ContainsKey(ai));

    class WallCounter : public engine::Component {
    public:
        std::vector<engine::Component*> trains;
        void OnWall(const core::HitWallEvent& e) { trains.push_back(e.ai.Get()); }
    };
    auto& walls = engine::GameObject::Create("Walls").AddComponent<WallCounter>();
    core::EventManager::Instance().AddListener<core::HitWallEvent>({&walls, &WallCounter::OnWall});
    auto& wall = engine::GameObject::Create("Wall").AddComponent<HitWall>();
    wall.OnTriggerEnter(*ais[1]->trainHead->GetGameObject().GetComponent<engine::Collider>());
    wall.OnTriggerEnter(*ais[1]->childs.back()->GetGameObject().GetComponent<engine::Collider>());
    EXPECT_EQ(walls.trains, std::vector<engine::Component*>{ais[1]});
}

// The weak train steps standardVelocity × both scales toward the farthest train it watches;
// the step reaches past the walls and is clamped to the floor (-15..15, less the agent's
// radius), where the train can go.
TEST_F(AITrainTest, EscapeStepsTowardTheFarthestWatchedTrainClampedToTheFloor) {
    struct Row {
        const char* name;
        engine::Vector3 head, near, far;
    };
    const Row rows[] = {
        {"south", {0, 0, 0}, {2, 0, 0}, {0, 0, -5}},
        {"north east corner", {0, 0, 0}, {0, 0, -1}, {4, 0, 3}},
        {"west from aside", {2, 0, -3}, {3, 0, -3}, {-6, 0, -3}},
    };
    ai->velocityScale = 0.5f;
    ai->propVelocityScale = 0.8f;
    const float step = manager->standardVelocity * 0.5f * 0.8f;
    ASSERT_GT(step, 40.0f) << "the step should reach past the walls";
    const float edge = 15.0f - ai->navMeshAgent->radius;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ai->hsm->ForceChangeState(StringConstants::WinState);
        ai->watchEnemyDic.Clear();
        ai->trainHead->SetPosition(row.head);
        ais[1]->trainHead->SetPosition(row.near);
        ais[2]->trainHead->SetPosition(row.far);
        ai->watchEnemyDic.Add(ais[1], 1);
        ai->watchEnemyDic.Add(ais[2], 1);
        ai->hsm->ForceChangeState(StringConstants::EscapeState);
        EXPECT_EQ(Escape().eascapeEnemy.Get(), ais[2]);
        ai->hsm->Update();
        const engine::Vector3 wanted = row.head + (row.far - row.head).Normalized() * step;
        const engine::Vector3 got = ai->navMeshAgent->Destination();
        EXPECT_NEAR(got.x, std::clamp(wanted.x, -edge, edge), 0.05f);
        EXPECT_NEAR(got.z, std::clamp(wanted.z, -edge, edge), 0.05f);
        EXPECT_TRUE(ai->navMeshAgent->HasPath());
        EXPECT_EQ(Pending(), "");
    }
    // When its time is up it turns to chase.
    Escape().timer.Update(Escape().timer.Duration());
    ai->hsm->Update();
    EXPECT_EQ(Pending(), "ArrestState");
}

}  // namespace
}  // namespace match::testing
