/*
 * Runs a level's HUD from its first frame until play hands over to a result. Awake hooks the event
 * bus; Start sets up the timers and commands and only then publishes the object to the bindings.
 * Update counts down in Ready, enters Run through startGame and then runs the match clock, whose
 * end goes to TimeOutHandle. Kill events re-sort the live ranking through CalRealRank until
 * finalRanked_ freezes it. SetCurGameState is the one way to change state, so the manager's copy,
 * the indicators and the result effects stay in step.
 */
#include "match/hud/MainMenuViewModelLevel.h"

#include <algorithm>
#include <cmath>

#include "binding/BindUtility.h"
#include "binding/commands/RelayCommand.h"
#include "core/StringConstants.h"
#include "core/TimeUtility.h"
#include "data/localization/Localization.h"
#include "engine/input/Input.h"
#include "engine/scene/FindObjects.h"
#include "engine/system/Log.h"
#include "match/MatchSound.h"
#include "match/hud/RankingOrder.h"
#include "match/overlays/PlayerNameControl.h"
#include "platform/Utils.h"
#include "platform/analytics/AnalyticsEvents.h"
#include "platform/analytics/AnalyticsManager.h"

namespace match {

namespace {

constexpr std::size_t kLiveRankingRows = 3;

// Compares place by place, so A, B, C against A, C, B is a change. With fewer than three rows on
// either side the answer is false, and the caller rebuilds the list each time.
bool SameNamesOnTop(const MainMenuViewModelLevel::RankList& shown,
                    const std::vector<hud::RankItemPointer>& ranked) {
    if (shown.Count() <= 2 || ranked.size() < kLiveRankingRows)
        return false;
    for (std::size_t i = 0; i < kLiveRankingRows; ++i) {
        if (shown[static_cast<int32_t>(i)]->Name() != ranked[i]->Name())
            return false;
    }
    return true;
}

}  // namespace

MainMenuViewModelLevel* MainMenuViewModelLevel::Instance() {
    // The scene is searched only while no instance is held; the result can still be null, so
    // callers must check it.
    if (!instance_)
        instance_ = engine::FindObjectOfType<MainMenuViewModelLevel>();
    if (!instance_)
        engine::Log::Info("Can not find MainMenuViewModelLevel instance");
    return instance_.Get();
}

// ---- Lifecycle ----

void MainMenuViewModelLevel::Awake() {
    instance_ = this;
    trainManager_ = TrainManager::Instance();
    eventManager_ = core::EventManager::Instance();
    eventManager_.AddListener<core::RewardGoldEvent>(RewardGoldHandler());
    eventManager_.AddListener<core::FetchRewardGoldOver>(FetchOverHandler());
    eventManager_.AddListener<core::RefreshKillData>(RefreshKillHandler());
    tmpRealRankModels_.clear();
}

void MainMenuViewModelLevel::Start() {
    const data::LevelData* row = LevelRow();
    // Without a complete match there is nothing to count down, time or rank; the manager has
    // already said why it could not build one.
    if (!trainManager_)
        engine::Log::Error("The match HUD has no match manager and stays idle");
    // Idle stops Update and the attack, but the commands below are still made and published, so
    // the player can leave a scene whose match was not built.
    idle_ = !trainManager_ || !trainManager_->MatchBuilt();

    gameTimer_ = core::Timer(trainManager_ ? trainManager_->gameTime() : 0.0f);
    gameStartCountDownTimer_ = core::Timer(core::StringConstants::GameStartCountDownTime);
    // The subscription is what leads from a finished gold animation to the next level; OnDestroy
    // drops it by assigning an empty one.
    flyGoldSubscription_ = flyGoldEvent_->AddListener([this] { FlyGoldFinishHandle(); });
    // Must come before AddSource: the commands are plain fields that raise no change notification,
    // so a binding made earlier would keep a null.
    CreateCommands();
    // Written straight to the field, without a notification, which is enough because nothing is
    // bound yet. Without a row the category stays Normal.
    if (row)
        CurLevelCategory_ = row->levelCategory;
    binding::BindUtility::AddSource(core::ObjectHandle(this), std::string(BindingName));
    published_ = true;
    platform::Utils::OpenAd(data::AdCategory::MainMenuBanner, nullptr);
}

void MainMenuViewModelLevel::OnDestroy() {
    flyGoldSubscription_ = engine::Subscription();
    eventManager_.RemoveListener<core::RewardGoldEvent>(RewardGoldHandler());
    eventManager_.RemoveListener<core::FetchRewardGoldOver>(FetchOverHandler());
    eventManager_.RemoveListener<core::RefreshKillData>(RefreshKillHandler());
    // Awake may have run without Start; then no source was added and none is removed.
    if (published_)
        binding::BindUtility::RemoveSource(core::ObjectHandle(this));
    published_ = false;
    // Another HUD may have taken the static reference in its own Awake; only the current holder
    // clears it.
    if (instance_.Get() == this)
        instance_ = nullptr;
}

void MainMenuViewModelLevel::CreateCommands() {
    using binding::RelayCommand;
    attackCommand = std::make_shared<RelayCommand>([this] { AttackIfRunning(); });
    startCommand = std::make_shared<RelayCommand>([this] { startGame(); });
    retryLevelCommand = std::make_shared<RelayCommand>([this] {
        platform::AnalyticsManager::TrySendEvent(platform::ReplayLevel{});
        platform::Utils::OpenAd(data::AdCategory::TryAgain, nullptr);
        ReloadLevel();
    });
    nextLevelCommand = std::make_shared<RelayCommand>([this] { PayPlain(false); });
    nextLevelDoubleRewardCommand =
        std::make_shared<RelayCommand>([this] { PayAfterAdvert(false); });
    nextRewardLevelCommand = std::make_shared<RelayCommand>([this] { PayPlain(true); });
    nextRewardLevelDoubleRewardCommand =
        std::make_shared<RelayCommand>([this] { PayAfterAdvert(true); });
    // Skipping pays nothing and moves on only when the advert was finished. The callback holds a
    // Ref instead of a raw pointer because the HUD can be destroyed while the advert is open.
    skipLevelCommand = std::make_shared<RelayCommand>([this] {
        platform::AnalyticsManager::TrySendEvent(platform::PassLevel{});
        engine::Ref<MainMenuViewModelLevel> self(this);
        platform::Utils::OpenAd(data::AdCategory::SkipLevel, [self](platform::AdsResult result) {
            MainMenuViewModelLevel* hud = self.Get();
            if (hud && result == platform::AdsResult::Finished)
                hud->AdvanceAndLoadNextLevel();
        });
    });
    // Leaving from a result panel still pays the plain amount first: the frozen payout after
    // Success or TimeOut, the collected coins after Reward. Fail, Ready and Run pay nothing here.
    backMainPageCommand = std::make_shared<RelayCommand>([this] {
        platform::Utils::OpenAd(data::AdCategory::BackMainPage, nullptr);
        const GameState state = curGameState_;
        if (state == GameState::Success || state == GameState::TimeOut)
            CreditLevelPayout(1);
        else if (state == GameState::Reward)
            CreditRewardLevelPayout(false);
        // The level advances only with a payout the server took.
        if (settlement_.Credited())
            settlement_.EndStoryLevel();
        LoadMainMenu();
    });
    // These last two leave or reload with no advert, payout or analytics event of their own.
    backCommand = std::make_shared<RelayCommand>([this] { LoadMainMenu(); });
    retryCommand = std::make_shared<RelayCommand>([this] { ReloadLevel(); });
}

void MainMenuViewModelLevel::AttackIfRunning() {
    // finalRanked_ closes the attack as soon as the ranking is fixed, although the state stays Run
    // until the delayed result arrives.
    if (!idle_ && !finalRanked_)
        hud::AttackWithPlayer(trainManager_.Get());
}

// ---- Every frame ----

void MainMenuViewModelLevel::Update() {
    if (idle_)
        return;
    // Read before the clock moves, so a key pressed in the match's last frame still counts.
    if (engine::Input::GetKeyDown(engine::KeyCode::K))
        AttackIfRunning();

    // startCommand can start the match early; the state then leaves Ready and the rest of the
    // countdown is dropped.
    if (curGameState_ == GameState::Ready && !gameStartCountDownTimer_.IsEnd()) {
        gameStartCountDownTimer_.Update();
        NotifyPropertyChanged("GameStartCountDownTime");
        if (gameStartCountDownTimer_.IsEnd())
            startGame();
    }

    // Read again: the timer starts in the frame in which the countdown ended.
    if (curGameState_ == GameState::Run && !gameTimer_.IsEnd() && !finalRanked_) {
        // The finalRanked_ test halts the clock during the result delay after an early win, when
        // the state is still Run. Without it the clock could run out and call TimeOutHandle on a
        // decided match.
        gameTimer_.Update();
        NotifyPropertyChanged("ResidueTime");
        // True while the remaining time is above 1 and at most 2, for example 1.98; the flag keeps
        // the frames that follow from repeating the sound and the animation.
        if (!isPlayCountDownSound_ && std::ceil(gameTimer_.RemainTime()) == 2.0f) {
            isPlayCountDownSound_ = true;
            PlayMatchSound("Countdown_3s");
            countDownAnim_->SetTrigger();
        }
        // Reached once, since an ended timer fails the outer test from the next frame on.
        if (gameTimer_.IsEnd())
            TimeOutHandle();
    }
}

std::string MainMenuViewModelLevel::GameStartCountDownTime() const {
    const float remaining = gameStartCountDownTimer_.RemainTime();
    // The counter starts at 4 and falls by one per sound: below 4, 3 and 2 the tick plays, below 1
    // the start sound. One read plays at most one, so after a long frame the ones still due follow
    // on later reads.
    if (startCountDownCount_ >= 1 && remaining < static_cast<float>(startCountDownCount_)) {
        PlayMatchSound(startCountDownCount_ == 1 ? "GameStart_2" : "GameStrat_1");
        --startCountDownCount_;
    }
    if (remaining < 1.0f) {
        const data::Language language = data::Localization::Instance().Language();
        return language == data::Language::CHS || language == data::Language::CHT ? "开始游戏"
                                                                                  : "GAME START";
    }
    // One less than the rounded-up time, because the last second belongs to the start text: 3.4
    // gives 3 and 1.2 gives 1.
    return std::to_string(static_cast<int>(std::ceil(remaining)) - 1);
}

int32_t MainMenuViewModelLevel::LocalPlayerSuccessRank() const {
    const std::shared_ptr<PlayerData> local =
        trainManager_ ? trainManager_->GetLocalPlayerData() : nullptr;
    // Places start at 1, so 0 means that there is no local player.
    return local ? local->rank : 0;
}

// ---- State ----

void MainMenuViewModelLevel::SetCurGameState(GameState value) {
    // The new state is stored first, so the result effects and the log below already read it.
    SetProperty(curGameState_, value, "CurGameState");
    if (trainManager_)
        trainManager_->gameState = value;
    hud::EnableIndicators(value == GameState::Run);
    // LevelComplete later measures its seconds from this moment, which leaves the countdown out.
    if (value == GameState::Run)
        startGameDate_ = core::TimeUtility::Now();
    RunResultEffects(value);
    if (value != GameState::Ready && value != GameState::Run)
        LogOutcome(value);
}

void MainMenuViewModelLevel::startGame() {
    if (curGameState_ != GameState::Ready || !trainManager_)
        return;
    eventManager_.TriggerEvent(core::StartGameEvent{});
    // Other categories get no rows, so localPlayerRankModel_ stays null there and
    // CreditLevelPayout refuses to pay.
    if (CurLevelCategory_ == data::LevelCategory::Normal) {
        for (const std::shared_ptr<PlayerData>& record : trainManager_->PlayerKillData().Values()) {
            // The player's row is the same object in the ranking and in localPlayerRankModel_, so
            // it can be shown even when it is outside the top three.
            auto row = std::make_shared<RankItemModel>(record);
            tmpRealRankModels_.push_back(row);
            if (record->isLocalPlayer)
                localPlayerRankModel_ = row;
        }
        CalRealRank();
    }
    SetCurGameState(GameState::Run);
}

void MainMenuViewModelLevel::CalRealRank() {
    if (finalRanked_)
        return;
    // std::sort promises no order between rows that RanksBefore treats as equal.
    std::sort(tmpRealRankModels_.begin(), tmpRealRankModels_.end(),
              [](const hud::RankItemPointer& a, const hud::RankItemPointer& b) {
                  return RanksBefore(*a->nestData(), *b->nestData());
              });
    // Every row gets its place, not just the three shown; the first one gets 1.
    for (std::size_t i = 0; i < tmpRealRankModels_.size(); ++i)
        tmpRealRankModels_[i]->nestData()->rank = static_cast<int32_t>(i) + 1;

    // With the same names in the same places the rows are refreshed where they are; only a changed
    // order clears and refills the bound list.
    if (SameNamesOnTop(*realRankModels_, tmpRealRankModels_)) {
        for (int32_t i = 0; i < static_cast<int32_t>(kLiveRankingRows); ++i)
            (*realRankModels_)[i]->Refresh();
    } else {
        realRankModels_->Clear();
        for (std::size_t i = 0; i < tmpRealRankModels_.size() && i < kLiveRankingRows; ++i)
            realRankModels_->Add(tmpRealRankModels_[i]);
        NotifyPropertyChanged("RealRankModels");
    }
    // At the start all scores can be 0, and then nobody is marked as leader.
    if (!tmpRealRankModels_.empty() && tmpRealRankModels_.front()->Score() > 0) {
        if (PlayerNameControl* tags = PlayerNameControl::Instance())
            tags->RefreshRank(tmpRealRankModels_.front()->Name(), true);
    }
    if (localPlayerRankModel_)
        localPlayerRankModel_->Refresh();
}

// ---- Bus ----

void MainMenuViewModelLevel::RefreshKillDataHandle(const core::RefreshKillData&) {
    if (!trainManager_)
        return;
    if (const std::shared_ptr<PlayerData> local = trainManager_->GetLocalPlayerData()) {
        // The reward comes from the player's record; the doubled value is derived from it right
        // away so the two never disagree, for example 15 and 30.
        SetKillRewardGold(local->CalKillReward(trainManager_->preScoreReward));
        SetKillDoubleRewardGold(2 * KillRewardGold());
    }
    CalRealRank();
}

void MainMenuViewModelLevel::RewardGoldEventHandle(const core::RewardGoldEvent& e) {
    // Only adds up here; the sum is tripled in RunResultEffects and paid by
    // CreditRewardLevelPayout.
    SetFetchRewardGold(FetchRewardGold() + e.gold);
}

void MainMenuViewModelLevel::FetchRewardGoldOverHandle(const core::FetchRewardGoldOver&) {
    // Ends the level at once, without the result delay; leaving Run also stops the match clock.
    SetCurGameState(GameState::Reward);
}

const data::LevelData* MainMenuViewModelLevel::LevelRow() const {
    return trainManager_ ? trainManager_->curLevelData().get() : nullptr;
}

int32_t MainMenuViewModelLevel::LevelIndex() const {
    const data::LevelData* row = LevelRow();
    // Without a level row the index is 0, and the result analytics then carry 0.
    return row ? row->LevelIndex : 0;
}

}  // namespace match
