#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "binding/BindableVantik.h"
#include "binding/collections/ObservableList.h"
#include "binding/commands/ICommand.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "core/Timer.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/object/Ref.h"
#include "match/TrainManager.h"
#include "match/hud/MatchHudShared.h"
#include "match/player/IPlayerResultReceiver.h"

namespace match {

// The older, reduced match HUD: no countdown (the match starts with startCommand), no live
// ranking, rewards, adverts or analytics. A time-out (or the player's win) ranks every train
// at once. Preferred by the player's train when the scene holds one. Published as the
// binding source "MainMenuViewModelBuild".
class MainMenuViewModelBuild : public binding::BindableVantik, public IPlayerResultReceiver {
public:
    using GameState = TrainManager::GameState;
    using RankList = binding::ObservableList<hud::RankItemPointer>;
    using RankListPointer = std::shared_ptr<RankList>;
    using CommandPointer = std::shared_ptr<binding::ICommand>;

public:
    DECLARE_PROPERTIES(MainMenuViewModelBuild, binding::BindableVantik) {
        using T = MainMenuViewModelBuild;
        CORE_PROPERTY(CurGameState);
        CORE_READONLY_PROPERTY(EndlessRankModels);
        CORE_PROPERTY(LocalPlayerRank);
        CORE_PROPERTY(KilledEnemy);
        CORE_READONLY_PROPERTY(ResidueTime);
        CORE_PROPERTY(FetchRewardGold);
        p.Property("attackCommand", [](const T& t) { return t.attackCommand; });
        p.Property("startCommand", [](const T& t) { return t.startCommand; });
        p.Property("retryLevelCommand", [](const T& t) { return t.retryLevelCommand; });
        p.Property("nextLevelCommand", [](const T& t) { return t.nextLevelCommand; });
    }
    BINDABLE_PROPERTY(int32_t, LocalPlayerRank);
    BINDABLE_PROPERTY(std::string, KilledEnemy);
    BINDABLE_PROPERTY(int32_t, FetchRewardGold);

public:
    static constexpr std::string_view BindingName = "MainMenuViewModelBuild";

    // The current HUD, else one found in the scene; nullptr after "Can not find
    // MainMenuViewModelBuild instance".
    static MainMenuViewModelBuild* Instance();

    GameState CurGameState() const { return curGameState_; }
    // Stores and raises the state, writes it into the match manager, switches the
    // indicators on in Run only, and in Reward raises RewardLevelSuccessOver.
    void SetCurGameState(GameState value);
    const RankListPointer& EndlessRankModels() const { return endlessRankModels_; }
    std::string ResidueTime() const { return hud::ResidueTimeText(gameTimer_); }
    const core::Timer& GameTimer() const { return gameTimer_; }

    CommandPointer attackCommand;
    CommandPointer startCommand;
    CommandPointer retryLevelCommand;
    CommandPointer nextLevelCommand;

    // Run, then the start event; only in Ready.
    void StartGame();
    // The player's win: Success, then the time-out at once.
    void SuccessGame();
    void FailGame(Train& enemy);
    // A reward level ends in Reward; otherwise every train's time ends, the state becomes
    // TimeOut and every train is ranked (once per match).
    void TimeOutHandle();

    void OnPlayerWin() override { SuccessGame(); }
    void OnPlayerDefeat(Train& killer) override { FailGame(killer); }
    bool IsOlderHud() const override { return true; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsRewardLevel() const;
    void RewardGoldEventHandle(const core::RewardGoldEvent& e);
    void FetchRewardGoldOverHandle(const core::FetchRewardGoldOver& e);
    core::EventDelegate<core::RewardGoldEvent> RewardGoldHandler() {
        return {this, &MainMenuViewModelBuild::RewardGoldEventHandle};
    }
    core::EventDelegate<core::FetchRewardGoldOver> FetchOverHandler() {
        return {this, &MainMenuViewModelBuild::FetchRewardGoldOverHandle};
    }

    static inline engine::Ref<MainMenuViewModelBuild> instance_;

    GameState curGameState_ = GameState::Ready;
    RankListPointer endlessRankModels_ = std::make_shared<RankList>();
    engine::Ref<TrainManager> trainManager_;
    core::EventManagerRef eventManager_;
    core::Timer gameTimer_;
    std::vector<hud::RankItemPointer> tmpEndlessRankModels_;
    bool isPlayCountDownSound_ = false;
    bool finalRanked_ = false;
    bool sceneLoadAsked_ = false;
    bool published_ = false;
};

}  // namespace match

CORE_TYPE_NAME(match::MainMenuViewModelBuild, "MainMenuViewModelBuild");
