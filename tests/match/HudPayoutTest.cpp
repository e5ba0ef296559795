#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HudFixture.h"

namespace match::testing {
namespace {

using GameState = TrainManager::GameState;
using platform::AdsResult;

// Runs one action inside the next frame, so scene loads it asks for wait for the frame's end
// as they do when a button is pressed.
class FrameRunner : public engine::Component {
public:
    std::function<void()> action;
    void Update() override {
        if (auto run = std::exchange(action, nullptr))
            run();
    }
};

enum class Step {
    Plain,         // nextLevelCommand
    Double,        // nextLevelDoubleRewardCommand
    RewardPlain,   // nextRewardLevelCommand
    RewardDouble,  // nextRewardLevelDoubleRewardCommand
    Skip,          // skipLevelCommand
    BackMain,      // backMainPageCommand
    Retry,         // retryLevelCommand
    AdFinished,    // the advert shown ends finished ...
    AdSkipped,     // ... or skipped
    Land,          // the gold fly lands (flyGoldEvent)
};

struct PayoutCase {
    const char* name;
    int level;        // 1 is a normal level, 6 a reward level
    GameState state;  // the result state the match is put in; Run: the player wins
    std::vector<std::vector<Step>> frames;  // the steps of each frame
    int diamonds;                           // credited in all
    int advances;                           // level advances
    std::string triggers;                   // the gold-fly triggers fired, "1" to "4"
    std::vector<std::string> placements;    // advertisements shown
    std::vector<std::string> scenes;        // loaded directly
    std::vector<std::string> loader;        // loaded through the loading scene
    bool noNextLevel = false;
};

// Rank reward 50 and 7 points at multiplier 3 in a normal level; 7 coins in a reward level.
class HudPayoutTest : public HudFixture, public ::testing::WithParamInterface<PayoutCase> {
protected:
    void Reach(const PayoutCase& c) {
        StartHud(c.level, 60);
        services::LocalServerService& server = StartServer();
        useServerNextLevel = true;
        EndAd(AdsResult::Skipped);  // the banner of the start
        ads->shown.clear();
        for (ScriptedTrain* train : Trains())
            train->drive = false;
        runner = engine::Ref<FrameRunner>(
            &engine::GameObject::Create("Runner").AddComponent<FrameRunner>());
        hud->startCommand->Execute();
        if (c.level == 6) {
            core::RewardGoldEvent coin;
            coin.gold = 10;
            for (int i = 0; i < 7; ++i)
                core::EventManager::Instance().TriggerEvent(coin);
            core::EventManager::Instance().TriggerEvent(core::FetchRewardGoldOver{});
        } else {
            manager->rankRewardScore = {50, 30, 20, 10, 5, 1};
            const auto local = manager->GetLocalPlayerData();
            local->killScore = 7;
            if (c.state == GameState::Run) {
                hud->SuccessGame();
            } else {
                // Every result but a defeat follows the final ranking, which fixes the payout.
                if (c.state != GameState::Fail)
                    hud->CalPlayerRand();
                hud->SetCurGameState(c.state);
            }
            local->rank = 1;
            hud->SetNormalSuccessRewardMultipe(3);
        }
        const char* names[] = {"1", "2", "3", "4"};
        const std::vector<const MainMenuViewModelLevel::BooleanEventPointer*> events = {
            &hud->GoldFlyTrigger(), &hud->GoldFlyTrigger02(), &hud->GoldFlyTrigger03(),
            &hud->GoldFlyTrigger04()};
        int i = 0;
        for (const auto* event : events) {
            const std::string name = names[i++];
            subscriptions.push_back((*event)->AddListener([this, name](bool on) {
                if (on)
                    triggers += name;
            }));
        }
        subscriptions.push_back(engine::SceneManager::Get().SceneLoaded().Subscribe(
            [this](engine::Scene& scene, engine::LoadSceneMode) {
                scenes.push_back(scene.Name());
            }));
        if (c.noNextLevel)
            TrainManager::SetNextLevelHook([] { return std::optional<int32_t>(); });
        diamonds = server.PlayerDoc()->Diamond();
        chapters = server.StateDoc()->UnlockedLevelChapters();
    }

    // One step; steps that need the HUD do nothing once it is gone with its scene.
    void Run(Step step) {
        MainMenuViewModelLevel* h = hudRef.Get();
        switch (step) {
            case Step::AdFinished:
                EndAd(AdsResult::Finished);
                return;
            case Step::AdSkipped:
                EndAd(AdsResult::Skipped);
                return;
            default:
                break;
        }
        if (!h)
            return;
        switch (step) {
            case Step::Plain:
                h->nextLevelCommand->Execute();
                break;
            case Step::Double:
                h->nextLevelDoubleRewardCommand->Execute();
                break;
            case Step::RewardPlain:
                h->nextRewardLevelCommand->Execute();
                break;
            case Step::RewardDouble:
                h->nextRewardLevelDoubleRewardCommand->Execute();
                break;
            case Step::Skip:
                h->skipLevelCommand->Execute();
                break;
            case Step::BackMain:
                h->backMainPageCommand->Execute();
                break;
            case Step::Retry:
                h->retryLevelCommand->Execute();
                break;
            case Step::Land:
                h->FlyGoldEvent()->Invoke();
                break;
            default:
                break;
        }
    }

    void RunFrame(const std::vector<Step>& steps) {
        auto work = [this, steps] {
            for (Step step : steps)
                Run(step);
        };
        if (runner) {
            runner->action = work;
            Frame();
        } else {
            work();
            Frame();
        }
    }

    engine::Ref<FrameRunner> runner;  // gone with the scene
    engine::Ref<MainMenuViewModelLevel> hudRef;
    std::vector<engine::Subscription> subscriptions;
    std::string triggers;
    std::vector<std::string> scenes;
    int64_t diamonds = 0;
    int32_t chapters = 0;
};

TEST_P(HudPayoutTest, PaysOnceAdvancesOnceAndLoadsOnce) {
    const PayoutCase& c = GetParam();
    Reach(c);
    hudRef = engine::Ref<MainMenuViewModelLevel>(hud);
    for (const std::vector<Step>& frame : c.frames)
        RunFrame(frame);
    for (int i = 0; i < 80; ++i)  // the result delays and anything late
        Frame();
    services::LocalServerService& server = services::LocalServerService::Instance();
    EXPECT_EQ(server.PlayerDoc()->Diamond() - diamonds, c.diamonds);
    EXPECT_EQ(server.StateDoc()->UnlockedLevelChapters() - chapters, c.advances);
    EXPECT_EQ(triggers, c.triggers);
    EXPECT_EQ(ads->shown, c.placements);
    EXPECT_EQ(scenes, c.scenes);
    EXPECT_EQ(loaderScenes, c.loader);
    if (c.noNextLevel) {
        EXPECT_TRUE(log_.Contains(engine::LogType::Warning,
                                  "No next level after the advance; back to the main menu"));
    }
}

using S = Step;
const char* const kSuccessAd = "ad_LevelSuccess";
const char* const kDoubleAd = "ad_LevelSuccessRewardGold";

INSTANTIATE_TEST_SUITE_P(
    Payouts, HudPayoutTest,
    ::testing::Values(
        PayoutCase{"PlainLevelPayout",
                   1,
                   GameState::TimeOut,
                   {{S::Plain}, {S::Land}},
                   57,
                   1,
                   "2",
                   {kSuccessAd},
                   {"Level"},
                   {}},
        PayoutCase{"PlainPayoutAfterSuccess",
                   1,
                   GameState::Success,
                   {{S::Plain}, {S::Land}},
                   57,
                   1,
                   "2",
                   {kSuccessAd},
                   {"Level"},
                   {}},
        PayoutCase{"AdvertisedLevelPayout",
                   1,
                   GameState::TimeOut,
                   {{S::Double}, {S::AdFinished}, {S::Land}},
                   171,
                   1,
                   "1",
                   {kDoubleAd},
                   {"Level"},
                   {}},
        PayoutCase{"UnfinishedAdvertChangesNothing",
                   1,
                   GameState::TimeOut,
                   {{S::Double}, {S::AdSkipped}},
                   0,
                   0,
                   "",
                   {kDoubleAd},
                   {},
                   {}},
        PayoutCase{"PlainCoinPayout",
                   6,
                   GameState::Reward,
                   {{S::RewardPlain}, {S::Land}},
                   70,
                   1,
                   "4",
                   {kSuccessAd},
                   {"Level"},
                   {}},
        PayoutCase{"AdvertisedCoinPayout",
                   6,
                   GameState::Reward,
                   {{S::RewardDouble}, {S::AdFinished}, {S::Land}},
                   210,
                   1,
                   "3",
                   {kDoubleAd},
                   {"Level"},
                   {}},
        PayoutCase{"CoinsOutsideARewardLevelPayNothing",
                   1,
                   GameState::TimeOut,
                   {{S::RewardPlain}},
                   0,
                   0,
                   "",
                   {},
                   {},
                   {}},
        PayoutCase{"MainMenuAfterADefeatPaysNothing",
                   1,
                   GameState::Fail,
                   {{S::BackMain}},
                   0,
                   0,
                   "",
                   {"ad_BackMainPage"},
                   {},
                   {"MainMenu"}},
        PayoutCase{"MainMenuAfterATimeOutPaysPlainly",
                   1,
                   GameState::TimeOut,
                   {{S::BackMain}},
                   57,
                   1,
                   "",
                   {"ad_BackMainPage"},
                   {},
                   {"MainMenu"}},
        PayoutCase{"SkipAdvancesUnpaid",
                   1,
                   GameState::Fail,
                   {{S::Skip}, {S::AdFinished}},
                   0,
                   1,
                   "",
                   {"ad_SkipLevel"},
                   {"Level"},
                   {}},
        PayoutCase{"RetryReloads",
                   1,
                   GameState::Fail,
                   {{S::Retry}},
                   0,
                   0,
                   "",
                   {"ad_TryAgain"},
                   {"Level"},
                   {}},
        // One settlement per match.
        PayoutCase{"DoublePress",
                   1,
                   GameState::TimeOut,
                   {{S::Plain, S::Plain}, {S::Land}},
                   57,
                   1,
                   "2",
                   {kSuccessAd},
                   {"Level"},
                   {}},
        PayoutCase{"PlainThenAdvertised",
                   1,
                   GameState::TimeOut,
                   {{S::Plain}, {S::Double}, {S::AdFinished}, {S::Land}},
                   57,
                   1,
                   "2",
                   {kDoubleAd, kSuccessAd},
                   {"Level"},
                   {}},
        PayoutCase{"PayoutThenMenu",
                   1,
                   GameState::TimeOut,
                   {{S::Plain}, {S::BackMain, S::Land}},
                   57,
                   1,
                   "2",
                   {"ad_BackMainPage"},
                   {},
                   {"MainMenu"}},
        PayoutCase{"TwoSkipAdverts",
                   1,
                   GameState::Fail,
                   {{S::Skip, S::AdFinished, S::Skip, S::AdFinished}},
                   0,
                   1,
                   "",
                   {"ad_SkipLevel", "ad_SkipLevel"},
                   {"Level"},
                   {}},
        PayoutCase{"NoNextLevel",
                   1,
                   GameState::TimeOut,
                   {{S::Plain}, {S::Land}},
                   57,
                   1,
                   "2",
                   {kSuccessAd},
                   {},
                   {"MainMenu"},
                   true},
        // A win's delays and an advert's callback reach a HUD that has gone with its scene.
        PayoutCase{"CallbackAndDelayAfterTheScene",
                   1,
                   GameState::Run,
                   {{S::Double}, {S::Retry}, {S::AdFinished}},
                   0,
                   0,
                   "",
                   {kDoubleAd},
                   {"Level"},
                   {}}),
    [](const ::testing::TestParamInfo<PayoutCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace match::testing
