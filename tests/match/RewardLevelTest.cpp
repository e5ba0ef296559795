#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "MatchFixture.h"
#include "engine/system/Random.h"
#include "match/LevelManager.h"
#include "match/RewardGold.h"
#include "match/ThirdPersonCamera.h"

namespace match::testing {
namespace {

// Hears the coin events as the HUD does.
class CoinListener : public engine::Component {
public:
    std::vector<int> golds;
    int over = 0;
    void Listen() {
        auto bus = core::EventManager::Instance();
        bus.AddListener<core::RewardGoldEvent>({this, &CoinListener::OnGold});
        bus.AddListener<core::FetchRewardGoldOver>({this, &CoinListener::OnOver});
    }
    void OnGold(const core::RewardGoldEvent& e) { golds.push_back(e.gold); }
    void OnOver(const core::FetchRewardGoldOver&) { ++over; }
};

class RewardLevelTest : public MatchFixture {
protected:
    void StartReward() {
        nextLevel = 6;
        StartLevel();
        AddAudio();
        listener = &manager->GetGameObject().AddComponent<CoinListener>();
        listener->Listen();
        level = manager->levelManager.Get();
    }
    // Moves a segment of the player's train onto the coin and runs a physics step.
    void Touch(engine::Transform& segment, const RewardGold& coin) {
        segment.SetPosition(coin.GetTransform().Position() + engine::Vector3(0, -0.5f, 0));
        Frame(0.021);
    }
    CoinListener* listener = nullptr;
    LevelManager* level = nullptr;
};

TEST_F(RewardLevelTest, EachCoinCountsOnceAndTheLastOneEndsTheLevel) {
    StartReward();
    std::vector<RewardGold*> coins;
    for (const auto& c : level->rewardGolds)
        coins.push_back(c.Get());
    ASSERT_GE(coins.size(), 20u);
    ASSERT_LE(coins.size(), 40u);
    ScriptedTrain* player = Player();
    player->drive = false;

    // The head and a carriage on one coin in the same step take it once.
    coins[0]->GetTransform().SetPosition({0, 0.5f, 0});
    player->trainHead->SetPosition({0, 0, 0});
    player->childs.front()->GetTransform().SetPosition({0.1f, 0, 0});
    Frame(0.021);
    EXPECT_EQ(listener->golds, std::vector<int>{10});
    EXPECT_FALSE(coins[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(journal.Count("ShowSelf scripted_player RewardGold auto"), 1u);
    EXPECT_EQ(SoundsPlayed().size(), 1u);
    Touch(*player->trainHead, *coins[0]);
    EXPECT_EQ(listener->golds.size(), 1u);

    for (size_t i = 1; i + 1 < coins.size(); ++i)
        Touch(*player->trainHead, *coins[i]);
    EXPECT_EQ(listener->golds.size(), coins.size() - 1);
    EXPECT_EQ(listener->over, 0);
    Touch(player->childs.back()->GetTransform(), *coins.back());
    EXPECT_EQ(listener->golds.size(), coins.size());
    EXPECT_EQ(listener->over, 1);
    EXPECT_TRUE(level->rewardGolds.empty());
}

TEST_F(RewardLevelTest, AStrayCoinNeverEndsALevel) {
    StartLevel();  // a normal level, without coins
    listener = &manager->GetGameObject().AddComponent<CoinListener>();
    listener->Listen();
    auto& stray = engine::GameObject::Create("Stray").AddComponent<RewardGold>();
    core::RewardGoldEvent e;
    e.gold = 10;
    e.obj = engine::Ref<engine::Component>(&stray);
    core::EventManager::Instance().TriggerEvent(e);
    EXPECT_EQ(listener->over, 0);
}

TEST_F(RewardLevelTest, TheGroundTakesADrawnColourEachLoad) {
    std::set<std::tuple<float, float, float>> seen;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        LoadLevel();
        const engine::Color c =
            manager->levelManager->groundMeshRenderer->GetMaterial()->MainColor();
        EXPECT_TRUE(manager->levelManager->colorConfig->colors.end() !=
                    std::find(manager->levelManager->colorConfig->colors.begin(),
                              manager->levelManager->colorConfig->colors.end(), c));
        seen.insert({c.r, c.g, c.b});
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(RewardLevelTest, TheRewardStateEndsThePlayersGame) {
    StartReward();
    core::EventManager::Instance().TriggerEvent(core::RewardLevelSuccessOver{});
    EXPECT_EQ(Player()->winRewardLevelCount, 1);
}

// ---- The camera ----

class MatchCameraTest : public MatchFixture {};

TEST_F(MatchCameraTest, GlidesByFrameTimeTimesSmoothAndSnapsOnInit) {
    auto& camera = engine::GameObject::Create("Cam").AddComponent<ThirdPersonCamera>();
    auto& target = engine::GameObject::Create("Target");
    camera.offset = {0, 14, -9};
    camera.GetTransform().SetPosition({0, 0, 0});
    Frame(1.0 / 30);
    EXPECT_EQ(camera.GetTransform().Position(), engine::Vector3::Zero()) << "no follow, no move";

    camera.follow = &target.GetTransform();
    target.GetTransform().SetPosition({3, 0, 9});  // aim: (3, 14, 0)
    Frame(1.0 / 30);
    const engine::Vector3 p = camera.GetTransform().Position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 14.0f / 3, 1e-4f);
    Frame(0.1);
    EXPECT_EQ(camera.GetTransform().Position(), engine::Vector3(3, 14, 0));

    camera.isFollow = false;
    target.GetTransform().SetPosition({10, 0, 10});
    Frame(0.1);
    EXPECT_EQ(camera.GetTransform().Position(), engine::Vector3(3, 14, 0));
    camera.Init();
    EXPECT_EQ(camera.GetTransform().Position(), engine::Vector3(10, 14, 1));
}

}  // namespace
}  // namespace match::testing
