#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "binding/animation/AnimatorBinder.h"
#include "engine/assets/Assets.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/Instantiate.h"
#include "match/LevelManager.h"
#include "match/RewardGold.h"
#include "match/TrainAttack.h"
#include "match/WeapenAttack.h"

namespace match::testing {
namespace {

class MatchLifetimeTest : public MatchFixture {};

TEST_F(MatchLifetimeTest, ADestroyedManagerHearsNothingAndIsNoLongerTheInstanceOrASource) {
    StartLevel();
    ASSERT_TRUE(binding::BindingManager::Instance().GetSource(std::string("TrainManager")));
    ScriptedTrain* attacker = Enemies()[0];
    ScriptedTrain* victim = Enemies()[1];
    engine::Lifecycle::DestroyImmediate(manager->GetGameObject());
    EXPECT_FALSE(binding::BindingManager::Instance().GetSource(std::string("TrainManager")));
    EXPECT_EQ(TrainManager::Instance(), nullptr);
    // The hit events find no manager: nothing is booked, nothing breaks.
    victim->childs.back()->Hit(*attacker);
    for (auto& c : victim->childs)
        c->GetGameObject().SetActive(false);
    victim->childs.clear();
    victim->trainHead02->HitHead(*attacker);
    EXPECT_FALSE(victim->isDie);
    Frame();
}

TEST_F(MatchLifetimeTest, ADestroyedTrainStopsItsDelayAndLeavesTheBus) {
    StartLevel();
    ScriptedTrain* attacker = Enemies()[0];
    attacker->Attack();
    engine::GameObject& wall = engine::GameObject::Create("AWall");
    wall.SetTag("Wall");
    ASSERT_EQ(attacker->OnCollisionStaySelf(wall), 0);
    ASSERT_TRUE(attacker->attackHitAnimTask.Running());
    core::ScheduledTask task = attacker->attackHitAnimTask;
    engine::Lifecycle::DestroyImmediate(attacker->GetGameObject());
    EXPECT_FALSE(task.Running());
    for (int i = 0; i < 10; ++i)
        Frame();  // the stopped delay never runs
    // Later StartGameEvents reach only the live trains.
    core::EventManager::Instance().TriggerEvent(core::StartGameEvent{});
    for (ScriptedTrain* t : Trains())
        EXPECT_EQ(t->startGameCount, 1);
}

// Counts the ends of a reward level.
class CoinsOverCounter : public engine::Component {
public:
    int heard = 0;
    void OnOver(const core::FetchRewardGoldOver&) { ++heard; }
};

TEST_F(MatchLifetimeTest, ADestroyedLevelLeavesTheCoinEvents) {
    nextLevel = 6;
    StartLevel();
    auto bus = core::EventManager::Instance();
    auto& counter = engine::GameObject::Create("Counter").AddComponent<CoinsOverCounter>();
    bus.AddListener<core::FetchRewardGoldOver>({&counter, &CoinsOverCounter::OnOver});
    // The level's last coin is one that outlives the level.
    engine::GameObject& spare = engine::GameObject::Create("Spare");
    auto& kept = spare.AddComponent<RewardGold>();
    LevelManager* level = manager->levelManager.Get();
    ASSERT_NE(level, nullptr);
    level->rewardGolds = {engine::Ref<RewardGold>(&kept)};
    engine::Lifecycle::DestroyImmediate(level->GetGameObject());

    core::RewardGoldEvent e;
    e.gold = 10;
    e.obj = engine::Ref<engine::Component>(&kept);
    bus.TriggerEvent(e);
    Frame();
    EXPECT_EQ(counter.heard, 0) << "a destroyed level ended the reward level";
}

TEST_F(MatchLifetimeTest, EveryLevelAndWeaponTemplateLoadsCleanly) {
    for (int i = 1; i <= 24; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Prefabs/level/level_%02d", i);
        engine::GameObject* level = engine::Assets::LoadTemplate(name);
        ASSERT_NE(level, nullptr) << name << "\n" << LogText();
        auto* manager = level->GetComponent<LevelManager>();
        ASSERT_NE(manager, nullptr) << name;
        ASSERT_TRUE(manager->birthPoint);
        const bool reward = i % 6 == 0;
        EXPECT_EQ(manager->birthPoint->ChildCount(), reward ? 2 : 8) << name;
        EXPECT_EQ(static_cast<bool>(manager->rewardGoldPoint), reward) << name;
        ASSERT_TRUE(manager->colorConfig);
        EXPECT_FALSE(manager->colorConfig->colors.empty());
    }
    for (const char* weapon : {"head_ram", "head_drill", "head_saw", "head_hammer", "head_horn",
                               "head_jaw", "head_lance", "head_crown"}) {
        engine::GameObject* t =
            engine::Assets::LoadTemplate(std::string("Prefabs/weapon/") + weapon);
        ASSERT_NE(t, nullptr) << weapon << "\n" << LogText();
        EXPECT_NE(t->GetComponent<engine::Animator>(), nullptr);
        EXPECT_NE(t->GetComponent<TrainAttack>(), nullptr);
        EXPECT_EQ(t->GetComponents<binding::AnimatorBinder>().size(), 2u);
        engine::Transform* hit = t->GetTransform().Find("Hit");
        ASSERT_NE(hit, nullptr);
        EXPECT_NE(hit->GetGameObject().GetComponent<WeapenAttack>(), nullptr);
    }
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u) << LogText();
    EXPECT_EQ(log_.Count(engine::LogType::Warning), 0u) << LogText();
}

TEST_F(MatchLifetimeTest, TheWeaponSwingsOnItsTriggerAndReportsBothEvents) {
    StartLevel();
    ScriptedTrain* train = Enemies()[0];
    train->drive = false;
    Frame();  // the weapon's binders bind on their first frame
    train->Attack();
    EXPECT_TRUE(train->isAttacking);
    for (int i = 0; i < 12 && train->isAttackBacking; ++i)
        Frame(1.0 / 30);
    EXPECT_FALSE(train->isAttackBacking);  // attackBack at 0.3 s
    EXPECT_TRUE(train->isAttacking);
    for (int i = 0; i < 12 && train->isAttacking; ++i)
        Frame(1.0 / 30);
    EXPECT_FALSE(train->isAttacking);  // attachOver at the end
    // After a contact the hit-back ends the swing.
    train->Attack();
    Frame(1.0 / 30);
    engine::GameObject& wall = engine::GameObject::Create("AWall");
    wall.SetTag("Wall");
    ASSERT_EQ(train->OnCollisionStaySelf(wall), 0);
    for (int i = 0; i < 30 && train->isAttacking; ++i)
        Frame(1.0 / 30);
    EXPECT_FALSE(train->isAttacking);
    train->Attack();
    EXPECT_TRUE(train->isAttacking) << "the train swings again";
}

}  // namespace
}  // namespace match::testing
