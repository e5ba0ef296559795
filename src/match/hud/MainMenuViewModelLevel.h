#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "binding/BindableVantik.h"
#include "binding/collections/ObservableList.h"
#include "binding/commands/AnimatorTrigger.h"
#include "binding/commands/BooleanEvent.h"
#include "binding/commands/ICommand.h"
#include "binding/commands/VoidEvent.h"
#include "core/DateTime.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "core/Timer.h"
#include "core/reflection/ClassDeclaration.h"
#include "data/config/LevelData.h"
#include "engine/fields/Fields.h"
#include "engine/object/Ref.h"
#include "engine/object/Subscription.h"
#include "match/TrainManager.h"
#include "match/hud/MatchHudShared.h"
#include "match/hud/MatchSettlement.h"
#include "match/player/IPlayerResultReceiver.h"
#include "platform/purchase/PurchaseArgs.h"

namespace match {

// The view model of a level scene's heads-up display (the name is historical). It owns the
// match state and copies it into the match manager, runs the start countdown and the match
// timer, keeps the live top three and the player's row, counts a reward level's coins, and
// ends the match: final ranking, result state, analytics, the rating box, and the result
// panels' commands, which pay diamonds through the server once, advance the level and load
// the next scene. Published as the binding source "MainMenuViewModelLevel".
class MainMenuViewModelLevel : public binding::BindableVantik, public IPlayerResultReceiver {
public:
    using GameState = TrainManager::GameState;
    using RankList = binding::ObservableList<hud::RankItemPointer>;
    using RankListPointer = std::shared_ptr<RankList>;
    using TriggerPointer = std::shared_ptr<binding::AnimatorTrigger>;
    using BooleanEventPointer = std::shared_ptr<binding::BooleanEvent>;
    using VoidEventPointer = std::shared_ptr<binding::VoidEvent>;
    using CommandPointer = std::shared_ptr<binding::ICommand>;

public:
    DECLARE_PROPERTIES(MainMenuViewModelLevel, binding::BindableVantik) {
        using T = MainMenuViewModelLevel;
        CORE_PROPERTY(CurLevelCategory);
        CORE_PROPERTY(CurGameState);
        CORE_READONLY_PROPERTY(EndlessRankModels);
        CORE_READONLY_PROPERTY(RealRankModels);
        CORE_READONLY_PROPERTY(LocalPlayerRankModel);
        CORE_PROPERTY(LocalPlayerRank);
        CORE_READONLY_PROPERTY(LocalPlayerSuccessRank);
        CORE_PROPERTY(KilledEnemy);
        CORE_PROPERTY(KillRewardGold);
        CORE_PROPERTY(KillDoubleRewardGold);
        CORE_PROPERTY(NormalSuccessRewardMultipe);
        CORE_READONLY_PROPERTY(ResidueTime);
        CORE_READONLY_PROPERTY(GameStartCountDownTime);
        CORE_PROPERTY(FetchRewardGold);
        CORE_PROPERTY(FetchDoubleRewardGold);
        CORE_READONLY_PROPERTY(CountDownAnim);
        CORE_READONLY_PROPERTY(KillScoreAnim);
        CORE_PROPERTY(GoldFlyTrigger);
        CORE_PROPERTY(GoldFlyTrigger02);
        CORE_PROPERTY(GoldFlyTrigger03);
        CORE_PROPERTY(GoldFlyTrigger04);
        CORE_READONLY_PROPERTY(AwardValue);
        CORE_READONLY_PROPERTY(FlyGoldEvent);
        p.Property("attackCommand", [](const T& t) { return t.attackCommand; });
        p.Property("startCommand", [](const T& t) { return t.startCommand; });
        p.Property("retryLevelCommand", [](const T& t) { return t.retryLevelCommand; });
        p.Property("nextLevelCommand", [](const T& t) { return t.nextLevelCommand; });
        p.Property("nextLevelDoubleRewardCommand",
                   [](const T& t) { return t.nextLevelDoubleRewardCommand; });
        p.Property("nextRewardLevelCommand", [](const T& t) { return t.nextRewardLevelCommand; });
        p.Property("nextRewardLevelDoubleRewardCommand",
                   [](const T& t) { return t.nextRewardLevelDoubleRewardCommand; });
        p.Property("skipLevelCommand", [](const T& t) { return t.skipLevelCommand; });
        p.Property("backMainPageCommand", [](const T& t) { return t.backMainPageCommand; });
        p.Property("backCommand", [](const T& t) { return t.backCommand; });
        p.Property("retryCommand", [](const T& t) { return t.retryCommand; });
    }
    BINDABLE_PROPERTY(data::LevelCategory, CurLevelCategory, data::LevelCategory::Normal);
    BINDABLE_PROPERTY(int32_t, LocalPlayerRank);
    BINDABLE_PROPERTY(std::string, KilledEnemy);
    BINDABLE_PROPERTY(int32_t, KillRewardGold);
    BINDABLE_PROPERTY(int32_t, KillDoubleRewardGold);
    BINDABLE_PROPERTY(int32_t, NormalSuccessRewardMultipe);
    BINDABLE_PROPERTY(int32_t, FetchRewardGold);
    BINDABLE_PROPERTY(int32_t, FetchDoubleRewardGold);
    BINDABLE_PROPERTY(BooleanEventPointer, GoldFlyTrigger,
                      std::make_shared<binding::BooleanEvent>());
    BINDABLE_PROPERTY(BooleanEventPointer, GoldFlyTrigger02,
                      std::make_shared<binding::BooleanEvent>());
    BINDABLE_PROPERTY(BooleanEventPointer, GoldFlyTrigger03,
                      std::make_shared<binding::BooleanEvent>());
    BINDABLE_PROPERTY(BooleanEventPointer, GoldFlyTrigger04,
                      std::make_shared<binding::BooleanEvent>());

public:
    static constexpr std::string_view BindingName = "MainMenuViewModelLevel";
    static constexpr std::string_view RatePanelMessageBox = "RatePanelMessageBox";

    std::string removeProductId = "Product_RemoveAds";

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("removeProductId", &MainMenuViewModelLevel::removeProductId));
    }

    // The current HUD, else one found in the scene; nullptr after "Can not find
    // MainMenuViewModelLevel instance".
    static MainMenuViewModelLevel* Instance();

    GameState CurGameState() const { return curGameState_; }
    // Stores and raises the state, writes it into the match manager, switches the
    // off-screen indicators (on in Run only), notes the start time in Run and runs the
    // result effects of the result states. Every step but the notification runs on every
    // call, also when the state does not change.
    void SetCurGameState(GameState value);

    const RankListPointer& EndlessRankModels() const { return endlessRankModels_; }
    const RankListPointer& RealRankModels() const { return realRankModels_; }
    const hud::RankItemPointer& LocalPlayerRankModel() const { return localPlayerRankModel_; }
    int32_t LocalPlayerSuccessRank() const;
    // The remaining match time, "mm:ss".
    std::string ResidueTime() const { return hud::ResidueTimeText(gameTimer_); }
    // The countdown label: 3, 2, 1, then the start text. Reading it sounds the ticks that
    // are due (the bound label reads it on every notification).
    std::string GameStartCountDownTime() const;
    const TriggerPointer& CountDownAnim() const { return countDownAnim_; }
    const TriggerPointer& KillScoreAnim() const { return killScoreAnim_; }
    int32_t AwardValue() const { return 5; }
    const VoidEventPointer& FlyGoldEvent() const { return flyGoldEvent_; }

    const core::Timer& GameTimer() const { return gameTimer_; }
    const core::Timer& StartCountDownTimer() const { return gameStartCountDownTimer_; }
    bool IsIdle() const { return idle_; }
    bool FinalRankingDone() const { return finalRanked_; }
    bool IsDoubleReward() const { return isDoubleReward_; }

    // The commands (made on the first frame; bound by these names).
    CommandPointer attackCommand;
    CommandPointer startCommand;
    CommandPointer retryLevelCommand;
    CommandPointer nextLevelCommand;
    CommandPointer nextLevelDoubleRewardCommand;
    CommandPointer nextRewardLevelCommand;
    CommandPointer nextRewardLevelDoubleRewardCommand;
    CommandPointer skipLevelCommand;
    CommandPointer backMainPageCommand;
    CommandPointer backCommand;
    CommandPointer retryCommand;

    // The match start: the start event, the live ranking of a normal level, then Run. Only
    // in Ready; later calls do nothing.
    void startGame();
    // The live ranking: sorts every train, gives each its place, shows the top three and
    // crowns a scoring leader. Stops once the final ranking has run.
    void CalRealRank();

    // The end of the match.
    void SuccessGame();
    void FailGame(Train& enemy);
    void TimeOutHandle();
    void CalPlayerRand();
    void FlyGoldFinishHandle();

    // The remove-ads purchase button's handlers.
    void SendClickPurchase();
    void PurchaseSuccess(const platform::PurchaseArgs& product);
    void PurchaseFail(const platform::PurchaseArgs& product, const std::string& reason);
    // The same as a scene's purchase button calls them by name, with one text: the product
    // id, or the failure's reason (neither is read).
    void PurchaseSuccessByName(std::string productId);
    void PurchaseFailByName(std::string reason);

    // IPlayerResultReceiver.
    void OnPlayerWin() override { SuccessGame(); }
    void OnPlayerDefeat(Train& killer) override { FailGame(killer); }
    bool IsOlderHud() const override { return false; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The diamonds of the player's row as the final ranking left them (0 before it).
    int32_t FrozenLevelPayout() const { return frozenLevelPayout_; }

private:
    void CreateCommands();
    // The player's swing, from the attack button or the K key: only while the match runs.
    void AttackIfRunning();
    // One line naming the match's outcome, the player's place, kill score and payout, for the
    // first result state only.
    void LogOutcome(GameState state);
    void RunResultEffects(GameState state);
    // Changes the state after the result delay, unless the HUD is gone by then.
    void ScheduleState(GameState state);
    int32_t LevelIndex() const;
    const data::LevelData* LevelRow() const;

    // The payout commands: the plain payout and its gold fly at once, or the multiplied one
    // once the rewarded advert has finished (a HUD gone by then is left alone).
    void PayPlain(bool rewardLevel);
    void PayAfterAdvert(bool rewardLevel);
    // The payouts; false when nothing was credited.
    bool CreditLevelPayout(int32_t multiplier);
    bool CreditRewardLevelPayout(bool advertised);
    // Advances the level once and loads the next level's scene (the menu when there is
    // none).
    void AdvanceAndLoadNextLevel();
    void LoadNextLevelScene();
    void LoadMainMenu();
    void ReloadLevel();

    void RewardGoldEventHandle(const core::RewardGoldEvent& e);
    void FetchRewardGoldOverHandle(const core::FetchRewardGoldOver& e);
    void RefreshKillDataHandle(const core::RefreshKillData& e);
    core::EventDelegate<core::RewardGoldEvent> RewardGoldHandler() {
        return {this, &MainMenuViewModelLevel::RewardGoldEventHandle};
    }
    core::EventDelegate<core::FetchRewardGoldOver> FetchOverHandler() {
        return {this, &MainMenuViewModelLevel::FetchRewardGoldOverHandle};
    }
    core::EventDelegate<core::RefreshKillData> RefreshKillHandler() {
        return {this, &MainMenuViewModelLevel::RefreshKillDataHandle};
    }

    static inline engine::Ref<MainMenuViewModelLevel> instance_;

    GameState curGameState_ = GameState::Ready;
    RankListPointer endlessRankModels_ = std::make_shared<RankList>();
    RankListPointer realRankModels_ = std::make_shared<RankList>();
    hud::RankItemPointer localPlayerRankModel_;
    mutable int32_t startCountDownCount_ = 4;
    TriggerPointer countDownAnim_ = std::make_shared<binding::AnimatorTrigger>();
    TriggerPointer killScoreAnim_ = std::make_shared<binding::AnimatorTrigger>();
    VoidEventPointer flyGoldEvent_ = std::make_shared<binding::VoidEvent>();
    engine::Subscription flyGoldSubscription_;
    engine::Ref<TrainManager> trainManager_;
    core::EventManagerRef eventManager_;
    core::Timer gameTimer_;
    core::Timer gameStartCountDownTimer_;
    std::vector<hud::RankItemPointer> tmpEndlessRankModels_;
    std::vector<hud::RankItemPointer> tmpRealRankModels_;
    bool isPlayCountDownSound_ = false;
    core::DateTime startGameDate_;
    bool isDoubleReward_ = false;
    bool idle_ = false;
    bool finalRanked_ = false;
    int32_t frozenLevelPayout_ = 0;
    int32_t frozenKillScore_ = 0;
    bool outcomeLogged_ = false;
    bool published_ = false;
    hud::MatchSettlement settlement_;
};

}  // namespace match

CORE_TYPE_NAME(match::MainMenuViewModelLevel, "MainMenuViewModelLevel");
