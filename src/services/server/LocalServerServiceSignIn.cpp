// The daily sign-in claim, the daily-mission claim and the player-level reward flag.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/StringConstants.h"
#include "core/TimeUtility.h"
#include "data/config/GameDataSet.h"
#include "platform/analytics/AnalyticsEvents.h"
#include "platform/analytics/AnalyticsManager.h"
#include "services/client/ClientService.h"
#include "services/server/ItemGrants.h"
#include "services/server/LocalServerService.h"

namespace services {

namespace {

// A reward list that a row may lack: absent grants nothing.
const std::vector<data::Reward>& RewardsOrEmpty(
    const std::optional<std::vector<data::Reward>>& rewards) {
    // Static, because the method returns a reference and a local list would be gone by then. When
    // rewards exist, the reference points into the caller's row, which must stay alive while the
    // list is read.
    static const std::vector<data::Reward> none;
    return rewards ? *rewards : none;
}

}  // namespace

void LocalServerService::ClaimDailyReward() {
    if (!RequireDocuments("ClaimDailyReward"))
        return;
    const core::DateTime now = core::TimeUtility::Now();
    const core::DateTime last = player_->LastSignTime();
    // A last sign-in later than now means the clock was moved back. If the last claim was made on
    // a day that now lies in the future, the claim is refused until the clock passes it.
    if (core::TimeUtility::IsSameDay(last, now) || last > now) {
        Client().RaiseReplyClaimDailyRewardEvent(DailyRewardResult::AlreadyClaimed, nullptr);
        return;
    }
    const int32_t day = player_->SignDays() + 1;
    platform::AnalyticsManager::TrySendEvent(platform::SignDay{day});

    auto row = gameData_->GetDailyRewardData(day);
    // A day without a row gets the same answer as a repeated claim, and SignDays and the sign-in
    // time stay unchanged.
    if (!row) {
        Client().RaiseReplyClaimDailyRewardEvent(DailyRewardResult::AlreadyClaimed, nullptr);
        return;
    }
    auto reply = std::make_shared<RewardReplyMessage>();
    const bool doubled = core::StringConstants::isDoubleRewardDaily;
    for (const data::Reward& reward : RewardsOrEmpty(row->Rewards)) {
        reply->Rewards.emplace_back(reward.ItemType, reward.ItemID, reward.Amount);
        // Only currency is doubled: 50 coins are granted as 100, while other items keep their
        // amount. The reply entry above carries the row's own amount.
        const bool twice = doubled && reward.ItemType == data::ItemType::Currency;
        Grants(*player_, *inventory_, *gameData_)
            .AddItem(reward.ItemType, reward.ItemID,
                     twice ? grants::Scaled(reward.Amount, 2) : reward.Amount);
    }
    // Cleared only after the grants, so the doubling pays for one successful claim; a refused
    // claim returns earlier and keeps it.
    core::StringConstants::isDoubleRewardDaily = false;
    player_->SetSignDays(day);
    player_->SetLastSignTime(now);

    SaveAndSyncAllPlayerFirst();
    Client().RaiseReplyClaimDailyRewardEvent(DailyRewardResult::Success, reply);
}

void LocalServerService::ClaimDailyMission(int32_t missionID) {
    if (!RequireDocuments("ClaimDailyMission"))
        return;
    auto message = state_->GetDailyMission(missionID);
    if (!message) {
        Client().RaiseReplyClaimDailyMissionEvent(MissionResult::InvalidMissionID);
        return;
    }
    if (message->State() == data::MissionState::Claimed) {
        Client().RaiseReplyClaimDailyMissionEvent(MissionResult::AlreadyClaimed);
        return;
    }
    if (message->State() == data::MissionState::Uncompleted) {
        Client().RaiseReplyClaimDailyMissionEvent(MissionResult::UncompletedMission);
        return;
    }
    auto row = gameData_->GetDailyMissionData(missionID);
    // The row is tested before the state changes, so a mission that cannot pay is not marked as
    // claimed.
    if (!row) {
        Client().RaiseReplyClaimDailyMissionEvent(MissionResult::InvalidMissionID);
        return;
    }
    // Claimed is set before the save below, which therefore stores the mark together with the
    // rewards and makes a later claim answer AlreadyClaimed.
    message->SetState(data::MissionState::Claimed);
    for (const data::Reward& reward : RewardsOrEmpty(row->Rewards))
        Grants(*player_, *inventory_, *gameData_)
            .AddItem(reward.ItemType, reward.ItemID, reward.Amount);

    SaveAndSyncAllPlayerFirst();
    Client().RaiseReplyClaimDailyMissionEvent(MissionResult::Success);
}

void LocalServerService::ClaimPlayerLevelReward(int32_t) {
    if (!RequireDocuments("ClaimPlayerLevelReward"))
        return;
    // The argument is ignored and no item is granted; only the flag is stored and pushed.
    player_->SetClaimPlayerLevelFlag(true);
    SavePlayer();
    SyncPlayer();
}

}  // namespace services
