// Missions and their objectives, the daily-mission draw and the advert placement states.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Format.h"
#include "core/TarnelLogger.h"
#include "core/TimeUtility.h"
#include "data/config/GameDataSet.h"
#include "data/mission/LevelMission.h"
#include "data/mission/Mission.h"
#include "engine/system/Log.h"
#include "platform/ads/AdvertisementManager.h"
#include "services/server/LocalServerService.h"

namespace services {

namespace {

// Makes the list follow its table: a row without an entry gains one (made by `make`), and
// an entry whose mission id names no row goes.
template <class Message, class Row, class Make>
void FollowTable(data::RecordsByInt<Message>& list, const data::RecordMap<int32_t, Row>& table,
                 Make make) {
    // Entries that already exist are left as they are, so saved progress survives a changed table.
    // Only rows without an entry call `make`, and empty row pointers are skipped.
    for (const auto& [key, row] : table) {
        if (row && !list.ContainsKey(key))
            list.Add(key, make(*row));
    }
    // The ids are collected first and removed afterwards, because removing an entry inside the
    // loop would change the list being walked.
    std::vector<int32_t> gone;
    for (const auto& message : list.Values()) {
        if (message && !table.ContainsKey(message->MissionID()))
            gone.push_back(message->MissionID());
    }
    for (int32_t id : gone)
        list.Remove(id);
}

}  // namespace

// Rebuilds all mission objectives from the saved records. Reset comes first so that a second call
// does not register the same missions twice, and CheckMission runs before the Begin methods so
// that new table rows already have records and stale records are gone when objectives are made.
void LocalServerService::BeginMission() {
    if (!RequireDocuments("BeginMission") || !objectiveManager_)
        return;
    objectiveManager_->Reset();
    CheckMission();
    BeginDailyMissions();
    BeginAchievementMissions();
    BeginPlayerLevelMissions();

    const auto& avatars = state_->AvatarMissions();
    if (!avatars)
        return;
    for (const auto& [id, message] : *avatars) {
        if (!message)
            continue;
        auto row = gameData_->GetAvatarMissionData(id);
        if (!row)
            continue;
        if (message->State() == data::MissionState::Completed)
            continue;
        // The callback captures the id by value and the service by raw pointer, so the service
        // must outlive the objectives that hold the callback.
        const int32_t missionID = message->MissionID();
        AddMissionObjective(message, row->Type, row->TargetValue,
                            [this, missionID] { HandleAvatarMissionCompleted(missionID); });
    }
}

// Ties a saved record to its KPI configuration and registers the result as an objective. The
// mission shares the record instead of copying it, so what it writes there lands in State. Without
// a configuration, nothing is registered and onCompleted is dropped.
void LocalServerService::AddMissionObjective(const std::shared_ptr<data::MissionMessage>& message,
                                             data::KPIType type, int32_t targetValue,
                                             std::function<void()> onCompleted) {
    auto config = gameData_->GetKPIConfig(type);
    if (!config) {
        core::LoggerFor<LocalServerService>().Warn(
            "Mission {0} has no KPI configuration; it gets no objective", message->MissionID());
        return;
    }
    auto mission = std::make_shared<data::Mission>(message, config->Type, config->Operation,
                                                   config->Function, targetValue);
    // The handler is attached before the mission is registered, so a completion raised while it is
    // being added still reaches it.
    mission->MissionCompleted().Add(std::move(onCompleted));
    objectiveManager_->AddObjective(mission);
}

// Brings the avatar, achievement and player-level records in line with their tables. Daily
// missions are left out because their list is a random draw, not a mirror of the table;
// BeginDailyMissions drops its own stale entries.
void LocalServerService::CheckMission() {
    if (!RequireDocuments("CheckMission"))
        return;
    if (const auto& avatars = state_->AvatarMissions()) {
        FollowTable(*avatars, gameData_->avatarMissionDic, [](const data::AvatarMissionData& row) {
            auto message = std::make_shared<data::MissionMessage>();
            message->SetMissionID(row.MissionID);
            return message;
        });
    }
    CheckAchievementMission();
    CheckPlayerLevelMission();
}

void LocalServerService::CheckAchievementMission() {
    const auto& list = state_->AchievementMissions();
    if (!list)
        return;
    FollowTable(*list, gameData_->achievementMissionDataDictionary,
                [](const data::AchievementMissionData& row) {
                    auto message = std::make_shared<data::LevelMissionMessage>();
                    message->SetMissionID(row.MissionID);
                    // Achievement levels count from 0, so a new record aims at the first target,
                    // with its progress starting at the row's InitialValue.
                    message->SetLevel(0);
                    message->SetCurrentValue(row.InitialValue);
                    return message;
                });
}

void LocalServerService::CheckPlayerLevelMission() {
    const auto& list = state_->PlayerLevelMissions();
    if (!list)
        return;
    FollowTable(*list, gameData_->playerMissionDictionary, [](const data::PlayerMissionData& row) {
        auto message = std::make_shared<data::MissionMessage>();
        message->SetMissionID(row.MissionID);
        message->SetCurrentValue(row.InitialValue);
        return message;
    });
}

void LocalServerService::BeginDailyMissions() {
    if (!RequireDocuments("BeginDailyMissions") || !objectiveManager_)
        return;
    const auto& list = state_->DailyMissions();
    if (!list)
        return;
    // A drawn mission whose row or KPI configuration left the tables can neither advance
    // nor be claimed: it leaves the day's list (the lookups have warned).
    std::vector<int32_t> gone;
    for (const auto& [id, message] : *list) {
        if (!message)
            continue;
        auto row = gameData_->GetDailyMissionData(id);
        // The KPI configuration is tested here as well as in AddMissionObjective, because a daily
        // mission without one must be removed, not merely left without an objective.
        if (!row || !gameData_->GetKPIConfig(row->Type)) {
            gone.push_back(id);
            continue;
        }
        // Completed and claimed missions need no objective but stay in the list, since
        // ClaimDailyMission still looks them up there.
        if (message->State() != data::MissionState::Uncompleted)
            continue;
        const int32_t missionID = message->MissionID();
        AddMissionObjective(message, row->Type, row->TargetValue,
                            [this, missionID] { HandleDailyMissionCompleted(missionID); });
    }
    // Removal waits until the walk over the list has ended.
    for (int32_t id : gone) {
        core::LoggerFor<LocalServerService>().Warn(
            "Daily mission {0} is no longer in the tables; it is removed", id);
        list->Remove(id);
    }
}

void LocalServerService::BeginPlayerLevelMissions() {
    if (!RequireDocuments("BeginPlayerLevelMissions") || !objectiveManager_)
        return;
    const auto& list = state_->PlayerLevelMissions();
    if (!list)
        return;
    for (const auto& [id, message] : *list) {
        if (!message)
            continue;
        auto row = gameData_->GetPlayerMissionData(id);
        // A record without a row is only skipped here; in BeginMission, CheckMission has already
        // removed such records. Completed and claimed missions get no objective.
        if (!row || message->State() != data::MissionState::Uncompleted)
            continue;
        const int32_t missionID = message->MissionID();
        AddMissionObjective(message, row->Type, row->TargetValue,
                            [this, missionID] { HandlePlayerLevelMissionCompleted(missionID); });
    }
}

// Registers achievements that still have a level to reach. They bypass AddMissionObjective because
// a LevelMission needs two targets, the final one and the one for its current level.
void LocalServerService::BeginAchievementMissions() {
    if (!RequireDocuments("BeginAchievementMissions") || !objectiveManager_)
        return;
    const auto& list = state_->AchievementMissions();
    if (!list)
        return;
    for (const auto& [id, message] : *list) {
        if (!message)
            continue;
        auto row = gameData_->GetAchievementMissionData(id);
        if (!row)
            continue;
        // The last level is done.
        if (message->Level() >= row->MaxLevel &&
            message->State() != data::MissionState::Uncompleted)
            continue;
        auto config = gameData_->GetKPIConfig(row->Type);
        if (!config) {
            engine::Log::Error(
                core::Format("KPI type: {0} not exist now", engine::EnumToString(row->Type)));
            continue;
        }
        // Levels beyond either end of the target column read its nearest target, so a
        // shortened column or an odd saved level never makes a mission of the default 0.
        const auto& targets = row->TargetValues;
        if (!targets.valueList || targets.valueList->empty()) {
            core::LoggerFor<LocalServerService>().Warn(
                "Achievement mission {0} has no target values; it gets no objective",
                row->MissionID);
            continue;
        }
        // The column covers the levels from rowStart onwards. With rowStart 0 and three values,
        // lastLevel is 2, so a saved level of 7 reads the target of level 2. The 64-bit arithmetic
        // keeps the sum from overflowing before the clamp.
        const int64_t firstLevel = targets.rowStart;
        const int64_t lastLevel = firstLevel + static_cast<int64_t>(targets.valueList->size()) - 1;
        auto target = [&](int64_t level) {
            return targets.GetValue(static_cast<int32_t>(std::clamp(level, firstLevel, lastLevel)));
        };
        // Levels run from 0 to MaxLevel - 1, hence the subtraction. With MaxLevel 3 and a record
        // at level 1, the final target is that of level 2 and the current target that of level 1.
        auto mission = std::make_shared<data::LevelMission>(
            message, config->Type, config->Operation, config->Function,
            target(static_cast<int64_t>(row->MaxLevel) - 1), target(message->Level()));
        const int32_t missionID = message->MissionID();
        mission->MissionCompleted().Add(
            [this, missionID] { HandleAchievementMissionCompleted(missionID); });
        objectiveManager_->AddObjective(mission);
    }
}

// Draws one mission from each group into a new list and leaves state_ unchanged. Without game data
// the list is empty, never null.
std::shared_ptr<data::RecordsByInt<data::MissionMessage>>
LocalServerService::GenerateDailyMissions() {
    auto missions = std::make_shared<data::RecordsByInt<data::MissionMessage>>();
    if (!gameData_)
        return missions;
    for (const auto& [type, rows] : gameData_->dailyMissionGroupDictionary) {
        if (rows.empty())
            continue;
        // The empty-group test above keeps this range from being empty. A group of 4 rows draws an
        // index from 0 to 3.
        const int32_t index = random_.Next(0, static_cast<int32_t>(rows.size()));
        const auto& row = rows[static_cast<std::size_t>(index)];
        if (!row)
            continue;
        auto message = std::make_shared<data::MissionMessage>();
        message->SetMissionID(row->MissionID);
        // If two groups hold the same mission and both draw it, the first record stays and the day
        // has one mission fewer.
        if (!missions->TryAdd(row->MissionID, message))
            engine::Log::Warning(core::Format("Daily mission {0} drawn twice", row->MissionID));
    }
    return missions;
}

// Gives each advert placement a saved state, then finishes the countdowns that have run out. One
// reading of the clock serves the whole pass.
void LocalServerService::BeginInitAd() {
    if (!RequireDocuments("BeginInitAd"))
        return;
    // The ad facade must exist before the first advert is asked for.
    platform::AdvertisementManager::Instance();
    const core::DateTime now = core::TimeUtility::Now();
    const auto& states = state_->AdItemStates();
    if (!states)
        return;
    for (const auto& [itemID, row] : gameData_->advertisementItemDictionary) {
        // A placement that already has a state keeps its view count and any running countdown.
        if (states->ContainsKey(itemID))
            continue;
        auto adState = std::make_shared<data::AdvertisementItemState>();
        adState->SetItemID(itemID);
        adState->SetViewCount(0);
        adState->SetStartTime(core::DateTime());
        // A new placement starts ready to use. Its default start time is not consulted, because
        // the loop below looks only at states that are counting down.
        adState->SetItemState(data::AdsItemSate::CountDownComplete);
        states->Add(itemID, adState);
    }
    for (const auto& adState : states->Values()) {
        if (!adState || adState->ItemState() != data::AdsItemSate::CountDown)
            continue;
        auto row = gameData_->GetAdvertisementItemData(adState->ItemID().Value());
        // The end counts as elapsed: a countdown of 30 minutes is complete at exactly 30 minutes.
        // A missing row or a switched-off countdown leaves the state as it was.
        if (row && row->EnableCountdown && now - adState->StartTime() >= row->CountDown)
            adState->SetItemState(data::AdsItemSate::CountDownComplete);
    }
}

void LocalServerService::HandleAvatarMissionCompleted(int32_t) {
    // Unlike the other completion handlers, this one saves and pushes at once, and it includes the
    // player and inventory documents along with State.
    SaveAndSync({Document::State, Document::Player, Document::Inventory});
}

// The completed state the mission wrote into its record reaches the mirrors with the next
// push of State.
void LocalServerService::HandleDailyMissionCompleted(int32_t) {}
void LocalServerService::HandleAchievementMissionCompleted(int32_t) {}
void LocalServerService::HandlePlayerLevelMissionCompleted(int32_t) {}

}  // namespace services
