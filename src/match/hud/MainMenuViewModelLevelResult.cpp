// The end of the match: final ranking, result states and their effects, payouts, the level
// advance and the scene that follows, and the remove-ads purchase handlers.
#include <string>
#include <utility>

#include "core/Format.h"
#include "core/StringConstants.h"
#include "core/TimeUtility.h"
#include "core/Utils.h"
#include "data/config/GameDataSet.h"
#include "data/localization/Localization.h"
#include "engine/system/Log.h"
#include "match/MatchSound.h"
#include "match/Train.h"
#include "match/hud/MainMenuViewModelLevel.h"
#include "platform/Utils.h"
#include "platform/analytics/AnalyticsEvents.h"
#include "platform/analytics/AnalyticsManager.h"
#include "platform/purchase/ServiceProviderManager.h"
#include "services/server/LocalServerService.h"
#include "ui/messagebox/MessageBoxManager.h"
#include "ui/toast/ToastController.h"

namespace match {

namespace {

constexpr std::size_t kFinalRankingRows = 5;
constexpr int32_t kPurchaseSucceededText = 146;
constexpr int32_t kPurchaseFailedText = 141;

void ShowToast(int32_t textId) {
    // Without a toast controller the text is dropped silently and the purchase handling goes on.
    if (ui::ToastController* toasts = ui::ToastController::Instance())
        toasts->Show(data::Localization::Instance().Get(textId).Value());
}

}  // namespace

// ---- Results ----

void MainMenuViewModelLevel::SuccessGame() {
    // After a time-out's ranking a late win changes nothing: places shown are places paid.
    if (finalRanked_)
        return;
    // CalPlayerRand also schedules TimeOut with the same delay, so a win requests both states. The
    // log names only the first to arrive, and both pay the same frozen amount.
    ScheduleState(GameState::Success);
    CalPlayerRand();
}

void MainMenuViewModelLevel::FailGame(Train& enemy) {
    // Once the final ranking has run the result stands: a defeat in the panel's delay would
    // otherwise record a second result and pay nothing.
    if (finalRanked_)
        return;
    // A defeat shows at once, without the delay. The effects and the log run inside this call,
    // before the two properties below are set, which is why LogOutcome asks the manager for the
    // place itself. finalRanked_ stays false, so CreditLevelPayout pays nothing.
    SetCurGameState(GameState::Fail);
    if (trainManager_)
        SetLocalPlayerRank(trainManager_->GetLocalPlayerDieRank());
    SetKilledEnemy(enemy.PlayerName);
}

void MainMenuViewModelLevel::TimeOutHandle() {
    // A reward level has no ranking to fix; it goes straight to its result with the coins
    // collected so far.
    if (CurLevelCategory_ == data::LevelCategory::Reward)
        SetCurGameState(GameState::Reward);
    else
        CalPlayerRand();
}

void MainMenuViewModelLevel::CalPlayerRand() {
    if (finalRanked_ || !trainManager_)
        return;
    // Set before TimeOut() so that a win, defeat or kill refresh raised from inside that call
    // finds the ranking closed. It also makes the rest of this method run only once.
    finalRanked_ = true;
    trainManager_->TimeOut();
    ScheduleState(GameState::TimeOut);
    PlayMatchSound("Win");
    // A draw below 0.7 gives 2, the rest 3, so roughly seven matches in ten offer the double. It
    // is drawn once, so the factor on the panel is the one PayAfterAdvert uses.
    SetNormalSuccessRewardMultipe(core::Utils::Random01() < 0.7f ? 2 : 3);
    tmpEndlessRankModels_ = hud::BuildFinalRanking(*trainManager_, kFinalRankingRows);
    // Appends without clearing, which works because this method fills the list only once.
    endlessRankModels_->AddRange(tmpEndlessRankModels_);
    NotifyPropertyChanged("EndlessRankModels");
    // What the panel shows is what is paid, whatever happens on the field afterwards.
    frozenLevelPayout_ = localPlayerRankModel_ ? localPlayerRankModel_->TotalReward() : 0;
    // Kept for the log line, which is written only after the delay, when the live score may have
    // moved on.
    const std::shared_ptr<PlayerData> local = trainManager_->GetLocalPlayerData();
    frozenKillScore_ = local ? local->killScore : 0;
}

void MainMenuViewModelLevel::LogOutcome(GameState state) {
    // A second result state must not log again, for example when both Success and TimeOut arrive.
    if (outcomeLogged_)
        return;
    outcomeLogged_ = true;
    const std::shared_ptr<PlayerData> local =
        trainManager_ ? trainManager_->GetLocalPlayerData() : nullptr;
    int32_t place = 0;
    int32_t kills = local ? local->killScore : 0;
    int32_t payout = 0;
    switch (state) {
        case GameState::Fail:
            place = trainManager_ ? trainManager_->GetLocalPlayerDieRank() : 0;
            break;
        // No place in a reward level, so it stays 0. The payout logged is the plain sum, as the
        // player has not yet chosen the advert.
        case GameState::Reward:
            payout = FetchRewardGold();
            break;
        default:  // after the final ranking: the values it fixed
            place = LocalPlayerSuccessRank();
            kills = frozenKillScore_;
            payout = frozenLevelPayout_;
            break;
    }
    engine::Log::Info(core::Format("Match over: {0}, place {1}, kill score {2}, payout {3}",
                                   engine::EnumToString(state), place, kills, payout));
}

void MainMenuViewModelLevel::ScheduleState(GameState state) {
    // The Ref lets the callback notice that the scene was left during the delay; a raw this could
    // dangle by then.
    engine::Ref<MainMenuViewModelLevel> self(this);
    core::Utils::DelayCallBack(
        [self, state] {
            if (MainMenuViewModelLevel* hud = self.Get())
                hud->SetCurGameState(state);
        },
        core::StringConstants::SuccessShowPanelDelayTime);
}

void MainMenuViewModelLevel::RunResultEffects(GameState state) {
    if (state == GameState::Reward) {
        // Despite the property's name the factor is 3: 40 coins become 120. It is taken from the
        // sum at this moment, and CreditRewardLevelPayout pays it after an advert.
        SetFetchDoubleRewardGold(3 * FetchRewardGold());
        eventManager_.TriggerEvent(core::RewardLevelSuccessOver{});
        PlayMatchSound("Win");
    }
    if (state == GameState::Success || state == GameState::TimeOut || state == GameState::Reward) {
        const int32_t levelIndex = LevelIndex();
        // The flag is asked only from the rating level on. The server claim is sent even when no
        // message box manager exists and no box opens.
        if (levelIndex >= core::StringConstants::AutoPopRateLevel &&
            !TrainManager::ClaimPlayerLevelFlag()) {
            if (ui::MessageBoxManager* boxes = ui::MessageBoxManager::Instance())
                boxes->Open(std::string(RatePanelMessageBox));
            services::LocalServerService::Instance().ClaimPlayerLevelReward(levelIndex);
        }
        // Only a win sends LevelAce; LevelComplete goes out for a time-out and a reward level too.
        if (state == GameState::Success)
            platform::AnalyticsManager::TrySendEvent(platform::LevelAce{levelIndex});
        // For a delayed state this includes the wait before the panel, since the effects run when
        // the state arrives.
        const double seconds = (core::TimeUtility::Now() - startGameDate_).TotalSeconds();
        platform::AnalyticsManager::TrySendEvent(platform::LevelComplete{levelIndex, seconds});
    } else if (state == GameState::Fail) {
        PlayMatchSound("Lost");
        platform::AnalyticsManager::TrySendEvent(platform::LevelLose{LevelIndex()});
    }
}

// ---- Payouts and leaving ----

bool MainMenuViewModelLevel::CreditLevelPayout(int32_t multiplier) {
    // Either refusal returns false, so the callers start no gold animation and the panel stays.
    if (!localPlayerRankModel_) {
        engine::Log::Warning("The match has no row of the player; nothing is paid");
        return false;
    }
    if (!finalRanked_) {
        engine::Log::Warning("The match has no final ranking yet; nothing is paid");
        return false;
    }
    // Uses the frozen amount and not the live row: 30 frozen with a factor of 3 pays 90, and kills
    // made after the ranking add nothing.
    return settlement_.Credit(multiplier * frozenLevelPayout_);
}

bool MainMenuViewModelLevel::CreditRewardLevelPayout(bool advertised) {
    if (CurLevelCategory_ != data::LevelCategory::Reward) {
        engine::Log::Warning("Coins are paid in a reward level only; nothing is paid");
        return false;
    }
    // The advertised amount was computed when the Reward state was entered; the factor is not
    // applied again here.
    return settlement_.Credit(advertised ? FetchDoubleRewardGold() : FetchRewardGold());
}

void MainMenuViewModelLevel::PayPlain(bool rewardLevel) {
    // A refused payout also stops the advance, because the next level is loaded only by
    // FlyGoldFinishHandle, once the gold animation has ended.
    if (!(rewardLevel ? CreditRewardLevelPayout(false) : CreditLevelPayout(1)))
        return;
    // Set before the trigger, since FlyGoldFinishHandle reads it to decide about the advert.
    isDoubleReward_ = false;
    (rewardLevel ? GoldFlyTrigger04() : GoldFlyTrigger02())->Invoke(true);
}

void MainMenuViewModelLevel::PayAfterAdvert(bool rewardLevel) {
    engine::Ref<MainMenuViewModelLevel> self(this);
    platform::Utils::OpenAd(
        data::AdCategory::LevelSuccessRewardGold, [self, rewardLevel](platform::AdsResult result) {
            MainMenuViewModelLevel* hud = self.Get();
            // An advert that was closed early or failed pays nothing and leaves the panel as it
            // was, so the player can still take the plain payout.
            if (!hud || result != platform::AdsResult::Finished)
                return;
            const bool credited = rewardLevel
                                      ? hud->CreditRewardLevelPayout(true)
                                      : hud->CreditLevelPayout(hud->NormalSuccessRewardMultipe());
            if (!credited)
                return;
            hud->isDoubleReward_ = true;
            (rewardLevel ? hud->GoldFlyTrigger03() : hud->GoldFlyTrigger())->Invoke(true);
        });
}

void MainMenuViewModelLevel::FlyGoldFinishHandle() {
    // A player who finished the rewarded advert is spared this one. The advance does not wait for
    // it to close.
    if (!isDoubleReward_)
        platform::Utils::OpenAd(data::AdCategory::LevelSuccess, nullptr);
    AdvanceAndLoadNextLevel();
}

void MainMenuViewModelLevel::AdvanceAndLoadNextLevel() {
    // Must come first: LoadNextLevelScene asks for the next index, which depends on this advance.
    settlement_.EndStoryLevel();
    LoadNextLevelScene();
}

void MainMenuViewModelLevel::LoadNextLevelScene() {
    // Only looks at the claim and does not take it, because the fallback below goes through
    // LoadMainMenu, which claims for itself. Claiming here would make that call do nothing and
    // strand the player.
    if (settlement_.SceneLoadClaimed())
        return;
    // The next level as the menus see it after the advance.
    const std::optional<int32_t> index = TrainManager::NextLevelIndex();
    const data::RecordPtr<data::LevelData> next =
        index ? data::GameDataSet::Instance().GetLevelDataWithIndex(*index) : nullptr;
    // Covers three cases: no next index, no record for it, and a record without a scene name.
    if (!next || next->sceneName.empty()) {
        engine::Log::Warning("No next level after the advance; back to the main menu");
        LoadMainMenu();
        return;
    }
    settlement_.ClaimSceneLoad();
    engine::SceneManager::Get().LoadScene(next->sceneName);
}

void MainMenuViewModelLevel::LoadMainMenu() {
    // The first claim wins, so a second tap or a late advert callback cannot start another load.
    if (settlement_.ClaimSceneLoad())
        TrainManager::LoadSceneThroughLoader(std::string(core::StringConstants::MainMenu));
}

void MainMenuViewModelLevel::ReloadLevel() {
    if (settlement_.ClaimSceneLoad())
        hud::ReloadActiveScene();
}

// ---- Remove-ads purchase ----

void MainMenuViewModelLevel::SendClickPurchase() {
    platform::AnalyticsManager::TrySendEvent(std::string("InAppPurchase"));
}

void MainMenuViewModelLevel::PurchaseSuccess(const platform::PurchaseArgs&) {
    // The argument is not used: this handler serves one product, and the bridge is given
    // removeProductId whatever the caller passed.
    platform::AnalyticsManager::TrySendEvent(std::string("purchase_success_remove_Ad"));
    ShowToast(kPurchaseSucceededText);
    if (platform::ServiceProviderManager* bridge = platform::ServiceProviderManager::Instance())
        bridge->OnPurchaseSucceeded(platform::PurchaseArgs{removeProductId, ""});
}

void MainMenuViewModelLevel::PurchaseSuccessByName(std::string productId) {
    PurchaseSuccess(platform::PurchaseArgs{std::move(productId), ""});
}

void MainMenuViewModelLevel::PurchaseFailByName(std::string reason) {
    // Only the failure text is known here, so an empty purchase record stands in for the product.
    PurchaseFail(platform::PurchaseArgs{}, reason);
}

void MainMenuViewModelLevel::PurchaseFail(const platform::PurchaseArgs&, const std::string&) {
    platform::AnalyticsManager::TrySendEvent(std::string("purchase_fail_remove_Ad"));
    ShowToast(kPurchaseFailedText);
}

}  // namespace match
