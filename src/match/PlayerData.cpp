/*
 * Works out a train's rewards from its score record; once dieRank is no longer -1, both rewards
 * are 0.
 */
#include "match/PlayerData.h"

#include <algorithm>

#include "engine/system/Log.h"

namespace match {

int32_t PlayerData::CalKillReward(int32_t preScoreReward) const {
    return dieRank != -1 ? 0 : killScore * preScoreReward;
}

int32_t PlayerData::CalRankReward(const std::vector<int32_t>& rankRewardScore) const {
    if (dieRank != -1)
        return 0;
    if (rank < 1 || rankRewardScore.empty()) {
        engine::Log::Warning("No rank reward for " + name + " at place " + std::to_string(rank) +
                             " with " + std::to_string(rankRewardScore.size()) + " rewards");
        return 0;
    }
    const auto count = static_cast<int32_t>(rankRewardScore.size());
    // Places count from 1, entries from 0: with three rewards, rank 2 reads entry 1 and rank 5 is
    // held to entry 2.
    return rankRewardScore[static_cast<size_t>(std::min(rank, count) - 1)];
}

}  // namespace match
