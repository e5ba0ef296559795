/*
 * Gathers the helpers the match HUDs call for the clock text, the attack button, the result list,
 * the indicators and a restart. The ranking helper is the one with lasting effects: it sorts a
 * copied list of pointers, then writes places into the shared records themselves.
 */
#include "match/hud/MatchHudShared.h"

#include <algorithm>
#include <cmath>

#include "core/TimeUtility.h"
#include "engine/scene/SceneManager.h"
#include "match/Train.h"
#include "match/TrainManager.h"
#include "match/hud/RankingOrder.h"
#include "match/overlays/EnemyPositionMonitor.h"

namespace match::hud {

std::string ResidueTimeText(const core::Timer& timer) {
    const float remaining = std::max(0.0f, timer.RemainTime());
    // Rounding up shows 0.4 seconds left as 1, so zero appears only once the time has run out.
    return core::TimeUtility::Seconds2MinuteSecondFormat(static_cast<int>(std::ceil(remaining)));
}

void AttackWithPlayer(TrainManager* manager) {
    // Only the running match takes swings: one after the end would score past the result.
    if (manager && manager->player && manager->gameState == TrainManager::GameState::Run)
        manager->player->Attack();
}

std::vector<RankItemPointer> BuildFinalRanking(const TrainManager& manager, std::size_t limit) {
    std::vector<std::shared_ptr<PlayerData>> records;
    for (const std::shared_ptr<PlayerData>& record : manager.PlayerKillData().Values())
        records.push_back(record);
    SortByRanking(records);
    std::vector<RankItemPointer> rows;
    for (std::size_t i = 0; i < records.size() && i < limit; ++i) {
        // The place goes into the record before its row is made. With five records and a limit of
        // 3, places 1 to 3 are written.
        records[i]->rank = static_cast<int32_t>(i) + 1;
        rows.push_back(std::make_shared<RankItemModel>(records[i]));
    }
    return rows;
}

void EnableIndicators(bool enable) {
    if (EnemyPositionMonitor* monitor = EnemyPositionMonitor::Instance())
        monitor->SetEnableMonitor(enable);
}

void ReloadActiveScene() {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    scenes.LoadScene(scenes.ActiveScene().Name());
}

}  // namespace match::hud
