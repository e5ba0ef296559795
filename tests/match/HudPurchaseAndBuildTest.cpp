/*
 * Exercises a HUD's purchase handlers and the match flow of the separate MainMenuViewModelBuild.
 * The purchase tests put a store bridge in the scene, call the handlers directly or by name, and
 * compare the analytics with what subscribers collected. The build tests go through StartBuild,
 * which loads a level and holds its trains still, and then drive the HUD by commands, events and
 * direct calls. Where a PropertyJournal is used, it is created after the start command, so that it
 * counts only what the step under test raises.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "core/TempGolbalController.h"
#include "engine/scene/MethodTable.h"
#include "match/hud/MainMenuViewModelBuild.h"
#include "platform/purchase/ServiceProviderManager.h"
#include "ui/toast/ToastController.h"

namespace match::testing {
namespace {

using GameState = TrainManager::GameState;

class HudPurchaseTest : public HudFixture {};

TEST_F(HudPurchaseTest, TheRemoveAdsHandlersReportToastAndGrantTheProduct) {
    // The toast texts compared below are the English ones, so the language is fixed before
    // anything is shown.
    data::Localization::Instance().SetLanguage(data::Language::ENU);
    StartHud();
    engine::GameObject& services = engine::GameObject::Create("Shop");
    auto& bridge = services.AddComponent<platform::ServiceProviderManager>();
    auto& toasts = services.AddComponent<ui::ToastController>();
    StartServer();  // hears the bridge's purchases
    std::vector<platform::PurchaseArgs> announced;
    auto heard = bridge.PurchaseSucceeded.Subscribe(
        [&](const platform::PurchaseArgs& args) { announced.push_back(args); });
    std::vector<std::string> granted;
    auto replies = services::ClientService::Instance().ReplyBuyShopItemEvent.Subscribe(
        [&](services::InventoryResult result, const std::string& id, const std::string&) {
            // Only successful replies are kept, so a refused grant would leave the list short.
            if (result == services::InventoryResult::Success)
                granted.push_back(id);
        });

    hud->SendClickPurchase();
    EXPECT_EQ(AnalyticsCount("\"InAppPurchase\""), 1);

    // Whatever the store reports, the remove-ads product is granted.
    hud->PurchaseSuccess({"Product_Other", "2030"});
    EXPECT_EQ(AnalyticsCount("\"purchase_success_remove_Ad\""), 1);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], (platform::PurchaseArgs{"Product_RemoveAds", ""}));
    EXPECT_EQ(granted.size(), 1u);

    // A failure adds a toast and an analytics event but no announcement: announced stays at one
    // entry, and the success toast keeps its place as item 0.
    hud->PurchaseFail({"Product_RemoveAds", ""}, "cancelled");
    EXPECT_EQ(AnalyticsCount("\"purchase_fail_remove_Ad\""), 1);
    ASSERT_EQ(toasts.ItemList()->Count(), 2);
    EXPECT_EQ((*toasts.ItemList())[0]->ItemText(), "Purchase successful");
    EXPECT_EQ((*toasts.ItemList())[1]->ItemText(), "Purchase failed");
    EXPECT_EQ(announced.size(), 1u);
}

// A purchase button of the scene reaches the handlers by name, with the text it has.
TEST_F(HudPurchaseTest, APurchaseButtonReachesTheHandlersByName) {
    StartHud();
    engine::GameObject& services = engine::GameObject::Create("Shop");
    auto& bridge = services.AddComponent<platform::ServiceProviderManager>();
    std::vector<platform::PurchaseArgs> announced;
    auto heard = bridge.PurchaseSucceeded.Subscribe(
        [&](const platform::PurchaseArgs& args) { announced.push_back(args); });
    // All three names have to resolve before any is invoked, since the calls below dereference
    // what Find returns.
    for (const char* name : {"SendClickPurchase", "PurchaseSuccess", "PurchaseFail"})
        ASSERT_NE(engine::MethodTable::Find(*hud, name), nullptr) << name;
    // By name the handler gets plain text instead of PurchaseArgs. Product_X is still announced as
    // Product_RemoveAds with an empty second field.
    engine::MethodTable::Find(*hud, "PurchaseSuccess")->Invoke(*hud, std::string("Product_X"));
    engine::MethodTable::Find(*hud, "PurchaseFail")->Invoke(*hud, std::string("cancelled"));
    EXPECT_EQ(AnalyticsCount("\"purchase_success_remove_Ad\""), 1);
    EXPECT_EQ(AnalyticsCount("\"purchase_fail_remove_Ad\""), 1);
    EXPECT_EQ(announced, (std::vector<platform::PurchaseArgs>{{"Product_RemoveAds", ""}}));
}

// Notes the older HUD's state when the start event is heard.
class StartListener : public engine::Component {
public:
    // Has to be set before the start event fires, because OnStart dereferences it unchecked.
    MainMenuViewModelBuild* hud = nullptr;
    std::vector<GameState> statesAtStart;
    void Listen() {
        core::EventManager::Instance().AddListener<core::StartGameEvent>(
            {this, &StartListener::OnStart});
    }
    void OnStart(const core::StartGameEvent&) { statesAtStart.push_back(hud->CurGameState()); }
};

class HudBuildTest : public HudFixture {
protected:
    // Leaves the HUD in Ready with a limit of 60 seconds; each test issues startCommand itself if
    // it needs a running match.
    void StartBuild(int index = 1) {
        PrepareLevel(index, 60);
        LoadLevel();
        build = &engine::GameObject::Create("HUD").AddComponent<MainMenuViewModelBuild>();
        Frame();
        for (ScriptedTrain* train : Trains())
            train->drive = false;
    }
    MainMenuViewModelBuild* build = nullptr;
};

TEST_F(HudBuildTest, StartsOnlyByCommandAndIsRunWhenTheTrainsStart) {
    StartBuild();
    auto& listener = build->GetGameObject().AddComponent<StartListener>();
    listener.hud = build;
    listener.Listen();
    Frame(5);
    EXPECT_EQ(build->CurGameState(), GameState::Ready);  // no countdown
    build->startCommand->Execute();
    build->startCommand->Execute();  // only from Ready
    // The single entry shows that the second command raised no event, and its value shows that the
    // state becomes Run before the event goes out.
    EXPECT_EQ(listener.statesAtStart, std::vector<GameState>{GameState::Run});
    Frame();
    EXPECT_EQ(build->ResidueTime(), "01:00");
    // At 1/30 s a frame these 31 frames pass one second. About 58.9 s are left and the text reads
    // 00:59, where cutting off the fraction would give 00:58.
    for (int i = 0; i < 31; ++i)
        Frame();
    EXPECT_EQ(build->ResidueTime(), "00:59");
}

TEST_F(HudBuildTest, AWinEndsAsTimeOutInOneCallWithEveryTrainRanked) {
    StartBuild();
    EXPECT_EQ(FindPlayerResultReceiver(), build);  // the older HUD takes the reports
    build->startCommand->Execute();
    PropertyJournal raised(*build);
    build->OnPlayerWin();
    EXPECT_EQ(build->CurGameState(), GameState::TimeOut);
    // Both changes happen inside the OnPlayerWin call, with no frame in between, so bindings hear
    // Success although a later read finds only TimeOut.
    EXPECT_EQ(raised.Count("CurGameState"), 2);  // Success, then TimeOut
    ASSERT_EQ(build->EndlessRankModels()->Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ((*build->EndlessRankModels())[i]->Rank(), i + 1);
    build->OnPlayerWin();  // the ranking stands
    EXPECT_EQ(build->EndlessRankModels()->Count(), 6);
    build->OnPlayerDefeat(*Enemies()[0]);  // and so does the result
    EXPECT_EQ(build->CurGameState(), GameState::TimeOut);
    EXPECT_EQ(build->KilledEnemy(), "");
}

TEST_F(HudBuildTest, CoinsAreRaisedOnlyOnceTheRewardLevelEnds) {
    StartBuild(6);
    build->startCommand->Execute();
    PropertyJournal raised(*build);
    core::RewardGoldEvent coin;
    coin.gold = 10;
    core::EventManager::Instance().TriggerEvent(coin);
    core::EventManager::Instance().TriggerEvent(coin);
    EXPECT_EQ(build->FetchRewardGold(), 20);
    // The total already reads 20, but bindings have heard nothing. The end event then raises the
    // state first and the gold after it.
    EXPECT_TRUE(raised.names.empty());
    core::EventManager::Instance().TriggerEvent(core::FetchRewardGoldOver{});
    EXPECT_EQ(raised.names, (std::vector<std::string>{"CurGameState", "FetchRewardGold"}));
    EXPECT_EQ(build->CurGameState(), GameState::Reward);
}

TEST_F(HudBuildTest, NextLevelRaisesTheDevelopmentLevelAndReloads) {
    engine::GameObject::Create("Dev").AddComponent<core::TempGolbalController>();
    StartBuild();
    // Subscribed after StartBuild, so the first load is not counted and the one expected entry is
    // the reload.
    std::vector<std::string> scenes;
    auto loaded = engine::SceneManager::Get().SceneLoaded().Subscribe(
        [&](engine::Scene& scene, engine::LoadSceneMode) { scenes.push_back(scene.Name()); });
    build->nextLevelCommand->Execute();
    EXPECT_EQ(scenes, std::vector<std::string>{"Level"});
    ASSERT_NE(core::TempGolbalController::Instance(), nullptr);
    EXPECT_EQ(core::TempGolbalController::Instance()->defaultLevel, 2);
    // The manager is looked up again after the load, and its level matches the stored default: 1
    // has become 2 in both.
    EXPECT_EQ(TrainManager::Instance()->levelIndex, 2);
}

}  // namespace
}  // namespace match::testing
