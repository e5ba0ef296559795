/*
 * Runs the course of a match for the HUD, from start through clock, win or defeat to the final
 * ranking or reward, and copies each state into the match manager. Awake subscribes to the gold
 * events; Start builds the clock and the commands, then publishes the object to the bindings.
 * Update counts down only in Run, and TimeOutHandle closes the match for both the clock and a win.
 * Once finalRanked_ is set, the match can no longer be won, lost or ranked again.
 */
#include "match/hud/MainMenuViewModelBuild.h"

#include <limits>
#include <utility>

#include "binding/BindUtility.h"
#include "binding/commands/RelayCommand.h"
#include "core/TempGolbalController.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/FindObjects.h"
#include "engine/system/Log.h"
#include "match/MatchSound.h"
#include "match/Train.h"

namespace match {

MainMenuViewModelBuild* MainMenuViewModelBuild::Instance() {
    if (!instance_)
        instance_ = engine::FindObjectOfType<MainMenuViewModelBuild>();
    if (!instance_)
        engine::Log::Info("Can not find MainMenuViewModelBuild instance");
    return instance_.Get();
}

void MainMenuViewModelBuild::Awake() {
    instance_ = this;
    trainManager_ = TrainManager::Instance();
    eventManager_ = core::EventManager::Instance();
    eventManager_.AddListener<core::RewardGoldEvent>(RewardGoldHandler());
    eventManager_.AddListener<core::FetchRewardGoldOver>(FetchOverHandler());
}

void MainMenuViewModelBuild::Start() {
    gameTimer_ = core::Timer(trainManager_ ? trainManager_->gameTime() : 0.0f);
    using binding::RelayCommand;
    attackCommand =
        std::make_shared<RelayCommand>([this] { hud::AttackWithPlayer(trainManager_.Get()); });
    startCommand = std::make_shared<RelayCommand>([this] { StartGame(); });
    retryLevelCommand = std::make_shared<RelayCommand>([this] {
        // The exchange returns the old value, so only the first click gets through. Retry and next
        // level share the flag, so just one of them can reload the scene.
        if (!std::exchange(sceneLoadAsked_, true))
            hud::ReloadActiveScene();
    });
    nextLevelCommand = std::make_shared<RelayCommand>([this] {
        if (std::exchange(sceneLoadAsked_, true))
            return;
        // Raised before the reload and behind the flag, so a double click advances one level, not
        // two.
        if (core::TempGolbalController* dev = core::TempGolbalController::Instance())
            ++dev->defaultLevel;
        hud::ReloadActiveScene();
    });
    // Published last, so bindings that read the commands find them already built.
    binding::BindUtility::AddSource(core::ObjectHandle(this), std::string(BindingName));
    published_ = true;
}

void MainMenuViewModelBuild::OnDestroy() {
    eventManager_.RemoveListener<core::RewardGoldEvent>(RewardGoldHandler());
    eventManager_.RemoveListener<core::FetchRewardGoldOver>(FetchOverHandler());
    // Start may not have run before the destruction; then there is no source to remove.
    if (published_)
        binding::BindUtility::RemoveSource(core::ObjectHandle(this));
    published_ = false;
    // Awake of a newer HUD may have taken over instance_, which must then stay.
    if (instance_.Get() == this)
        instance_ = nullptr;
}

void MainMenuViewModelBuild::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::K))
        hud::AttackWithPlayer(trainManager_.Get());
    // The key above works in every state, while the clock runs only in Run. The IsEnd test keeps
    // an ended clock from calling TimeOutHandle again.
    if (curGameState_ != GameState::Run || gameTimer_.IsEnd() || finalRanked_)
        return;
    gameTimer_.Update();
    // ResidueTime is computed from the timer and has no setter, so its change must be announced
    // here.
    NotifyPropertyChanged("ResidueTime");
    if (!isPlayCountDownSound_ && engine::Mathf::Approximately(gameTimer_.RemainTime(), 3.0f)) {
        isPlayCountDownSound_ = true;
        PlayMatchSound("Countdown_3s");
    }
    if (gameTimer_.IsEnd())
        TimeOutHandle();
}

void MainMenuViewModelBuild::SetCurGameState(GameState value) {
    SetProperty(curGameState_, value, "CurGameState");
    // From here on the steps also run when the value is the same as before, so each call with
    // Reward raises the event.
    if (trainManager_)
        trainManager_->gameState = value;
    hud::EnableIndicators(value == GameState::Run);
    if (value == GameState::Reward)
        eventManager_.TriggerEvent(core::RewardLevelSuccessOver{});
}

void MainMenuViewModelBuild::StartGame() {
    if (curGameState_ != GameState::Ready)
        return;
    // The state is set before the event, so listeners to the start already find Run.
    SetCurGameState(GameState::Run);
    eventManager_.TriggerEvent(core::StartGameEvent{});
}

void MainMenuViewModelBuild::SuccessGame() {
    if (finalRanked_)
        return;
    SetCurGameState(GameState::Success);
    // Success is only passed through: the state moves on to TimeOut, or to Reward in a reward
    // level. Without a manager it stays Success.
    TimeOutHandle();
}

void MainMenuViewModelBuild::FailGame(Train& enemy) {
    // After the final ranking the result stands.
    if (finalRanked_)
        return;
    // Leaving Run also stops the clock in Update, so it brings no time-out after a defeat.
    SetCurGameState(GameState::Fail);
    if (trainManager_)
        SetLocalPlayerRank(trainManager_->GetLocalPlayerDieRank());
    SetKilledEnemy(enemy.PlayerName);
}

void MainMenuViewModelBuild::TimeOutHandle() {
    // A reward level returns before the ranking and leaves finalRanked_ unset.
    if (IsRewardLevel()) {
        SetCurGameState(GameState::Reward);
        return;
    }
    if (finalRanked_ || !trainManager_)
        return;
    // Set before the manager's TimeOut, so a win or defeat reported during that call is ignored.
    finalRanked_ = true;
    trainManager_->TimeOut();
    SetCurGameState(GameState::TimeOut);
    tmpEndlessRankModels_ =
        hud::BuildFinalRanking(*trainManager_, std::numeric_limits<std::size_t>::max());
    // finalRanked_ lets this run once, so the rows are not appended twice.
    endlessRankModels_->AddRange(tmpEndlessRankModels_);
    NotifyPropertyChanged("EndlessRankModels");
}

bool MainMenuViewModelBuild::IsRewardLevel() const {
    // Without a manager or level data the level counts as an ordinary one.
    return trainManager_ && trainManager_->curLevelData() &&
           trainManager_->curLevelData()->levelCategory == data::LevelCategory::Reward;
}

void MainMenuViewModelBuild::RewardGoldEventHandle(const core::RewardGoldEvent& e) {
    // Writes the field directly, without a notification: events of 5 and 10 add up to 15, which
    // the bindings are told of once, in FetchRewardGoldOverHandle.
    FetchRewardGold_ += e.gold;  // raised once the last coin is taken
}

void MainMenuViewModelBuild::FetchRewardGoldOverHandle(const core::FetchRewardGoldOver&) {
    SetCurGameState(GameState::Reward);
    NotifyPropertyChanged("FetchRewardGold");
}

}  // namespace match
