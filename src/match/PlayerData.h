#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace match {

// One train's record in the match manager's score book.
class PlayerData {
public:
    int32_t dieRank = -1;  // -1 while alive, else the elimination order 1, 2, 3 ...
    int32_t killScore = 0;
    bool isLocalPlayer = false;
    std::string name;
    int32_t rank = 0;  // the place last given to the train by a ranking

    // killScore x preScoreReward while alive, else 0.
    int32_t CalKillReward(int32_t preScoreReward) const;
    // The reward of place `rank` (the last entry for places past the list) while alive, else
    // 0. A rank below 1 or an empty list gives 0 with a warning.
    int32_t CalRankReward(const std::vector<int32_t>& rankRewardScore) const;
};

}  // namespace match
