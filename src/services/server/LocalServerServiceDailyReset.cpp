// BeginGame, the daily reset of a new day and the midnight countdown.
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "core/TarnelLogger.h"
#include "core/TimeUtility.h"
#include "engine/system/Random.h"
#include "services/client/ClientService.h"
#include "services/client/RankDataMessage.h"
#include "services/server/LocalServerService.h"

namespace services {

namespace {

const core::ILogger& Logger() {
    return core::LoggerFor<LocalServerService>();
}

// The range of a computer row's daily growth.
constexpr float kMinRankGrowth = 0.05f;
constexpr float kMaxRankGrowth = 0.15f;

}  // namespace

// DailyReset changes documents that the closing SaveAndSync stores, and replaces the daily
// missions before BeginMission registers objectives for them. A second call on the same day skips
// the reset, since LastLogin is then today.
void LocalServerService::BeginGame() {
    if (!RequireDocuments("BeginGame"))
        return;
    const core::DateTime now = core::TimeUtility::Now();
    // The reset of a new day runs before LastLogin moves to today.
    if (!core::TimeUtility::IsSameDay(player_->LastLogin(), now))
        DailyReset();
    player_->SetLastLogin(now);
    BeginMission();
    BeginInitAd();
    SaveAndSync({Document::Player, Document::State, Document::Inventory});
    ++beginGameCount_;
}

// The steps use player_ and state_ unchecked and rely on this test. Nothing here remembers that a
// day was already reset: each call grows the ranking and draws missions again, so the caller
// decides when a day is new.
void LocalServerService::DailyReset() {
    if (!RequireDocuments("DailyReset"))
        return;
    ResetRank();
    ResetDayReward();
    ResetGachaBox();
    ResetDailyReward();
    ResetDailyMission();
}

int32_t LocalServerService::GrowRankGold(int32_t gold, float growth) {
    // The product is taken in single precision, as the ranking always has been.
    const float grown = (1.0f + growth) * static_cast<float>(gold);
    // Written as a negated comparison so that NaN also lands here. The bound is 2^31 because a
    // float cannot hold 2147483647 exactly. Gold 2000000000 with growth 0.125 gives 2250000000 and
    // is held at the maximum.
    if (!(grown < 2147483648.0f))
        return std::numeric_limits<int32_t>::max();
    if (grown <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    // The cast drops the fraction: 1001 with growth 0.125 is 1126.125 and becomes 1126. Outside
    // the range tested above it would be undefined behaviour.
    return static_cast<int32_t>(grown);
}

void LocalServerService::ResetRank() {
    // Set before the early return, so the flag is raised even when there is no ranking to grow.
    player_->SetResetData(true);
    // The rows come from the server's own State, which holds what was last pushed.
    std::vector<std::shared_ptr<data::RankItemData>> rows;
    // The vector shares ownership of the rows, which keeps them alive when RefreshRank clears
    // State's dictionary at the end. Changes to Gold and Rank therefore act on State's own row
    // objects.
    if (const auto& ranking = state_->RankDataItems()) {
        for (const auto& row : ranking->Values()) {
            if (row)
                rows.push_back(row);
        }
    }
    if (rows.empty())
        return;

    std::shared_ptr<data::RankItemData> local;
    for (const auto& row : rows) {
        if (row->IsLocalPlayer()) {
            // The player's own row does not grow; only the others gain gold overnight.
            local = row;
        } else {
            const float growth = engine::Random::Range(kMinRankGrowth, kMaxRankGrowth);
            row->SetGold(GrowRankGold(row->Gold(), growth));
        }
    }
    bool appended = false;
    if (!local) {
        // The row stored by the last RefreshRank stands in; a player without one enters with 0
        // gold.
        local = player_->LocalPlayerRank();
        if (!local) {
            local = std::make_shared<data::RankItemData>(player_->UserIcon(), player_->Username(),
                                                         0, 0, true);
        }
        rows.push_back(local);
        appended = true;
    }
    // Highest gold first. The sort is stable, so equal rows keep their order and an appended
    // player's row falls behind those it ties with.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a->Gold() > b->Gold(); });
    // The player's row only takes part in the order: the ranking keeps its length.
    if (appended)
        rows.pop_back();
    // Ranks start at 1 and match the keys given to rankDic below.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i]->SetRank(static_cast<int32_t>(i + 1));

    auto message = std::make_shared<RankDataMessage>();
    // A separate copy with the current icon and name, so the player's stored row is not the object
    // held in the ranking.
    message->localPlayerItem = std::make_shared<data::RankItemData>(
        player_->UserIcon(), player_->Username(), local->Rank(), local->Gold(), true);
    for (std::size_t i = 0; i < rows.size(); ++i)
        message->rankDic.Add(static_cast<int32_t>(i + 1), rows[i]);
    RefreshRank(message);
}

// Only notifies the client; no document changes.
void LocalServerService::ResetDayReward() {
    Client().RaiseReplyModifyDayRewardEvent(DayRewardResult::Reset);
}

void LocalServerService::ResetGachaBox() {
    player_->SetFreeGachaBoxDate(core::TimeUtility::FreshGachBoxDateTime());
    player_->SetFreeGachaBoxIndex(1);
    SavePlayer();
    SyncPlayer();
}

void LocalServerService::ResetDailyReward() {
    const core::DateTime now = core::TimeUtility::Now();
    const core::DateTime lastSign = player_->LastSignTime();
    // A finished week restarts only on a later day than the last signing: 7 days signed yesterday
    // go back to 0, while 7 signed today stay until a later reset. The last comparison keeps the
    // week when the clock has moved behind the last signing.
    if (player_->SignDays() > 6 && !core::TimeUtility::IsSameDay(lastSign, now) && lastSign < now) {
        player_->SetSignDays(0);
        player_->SetFreeReviveFlag(true);
    }
    SavePlayer();
    SyncPlayer();
}

// Objectives are found by the address of their mission record, so the old ones must go while the
// old list still exists. State is not saved here; BeginGame and OnDailyReset do that after
// DailyReset.
void LocalServerService::ResetDailyMission() {
    if (objectiveManager_) {
        if (const auto& daily = state_->DailyMissions()) {
            for (const auto& message : daily->Values()) {
                if (!message)
                    continue;
                if (auto objective = objectiveManager_->FindWithTag(message.get()))
                    objectiveManager_->RemoveObjective(objective);
            }
        }
    }
    state_->SetDailyMissions(GenerateDailyMissions());
    BeginDailyMissions();
}

void LocalServerService::RefreshRank(std::shared_ptr<const RankDataMessage> datas) {
    if (!datas) {
        Logger().Error("RefreshRank without a ranking; ignored");
        return;
    }
    if (!RequireDocuments("RefreshRank"))
        return;
    // Empties the old dictionary object itself, so anyone still holding it sees no rows. The
    // incoming ranking must therefore not be that same dictionary.
    if (const auto& current = state_->RankDataItems())
        current->Clear();
    // State keeps a dictionary of its own; the rows are the message's.
    state_->SetRankDataItems(
        std::make_shared<data::RecordsByInt<data::RankItemData>>(datas->rankDic));
    if (datas->localPlayerItem) {
        player_->SetLocalPlayerRank(datas->localPlayerItem);
    } else {
        Logger().Warn("RefreshRank without the player's own row; the old one is kept");
    }
    SaveAndSync({Document::State, Document::Player});
}

void LocalServerService::DailyResetCountdownTask() {
    if (dailyResetTask_)
        return;
    core::TimeService* service = timeService_.Get();
    // Init may have run before the time service existed, so it is looked up once more.
    if (!service) {
        timeService_ = core::TimeService::Instance();
        service = timeService_.Get();
    }
    if (!service) {
        Logger().Warn("No TimeService: the midnight reset is not armed");
        return;
    }
    const core::DateTime now = core::TimeUtility::Now();
    // Adding the day before cutting off the time always gives a moment ahead: at 22:30 the delay
    // is 1 hour 30 minutes.
    const core::DateTime midnight = now.AddDays(1).Date();
    dailyResetTask_ = service->StartTask(
        core::TimeService::CreateScheduledAction([this] { OnDailyReset(); }, midnight - now));
}

void LocalServerService::OnDailyReset() {
    DailyReset();
    dailyResetTask_.Stop();
    // The empty handle is what lets DailyResetCountdownTask arm again; with the old one in place
    // it would return at once and no further midnight would come.
    dailyResetTask_ = {};
    SaveAndSyncAllInventoryFirst();
    DailyResetCountdownTask();
}

}  // namespace services
