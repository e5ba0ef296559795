#pragma once

#include <memory>
#include <vector>

#include "match/PlayerData.h"

namespace match {

// The one order of both rankings: live trains first, higher killScore first, the player
// before computer trains of equal score; destroyed trains after them, the latest destroyed
// first. A strict key comparison, so any record equals itself and std::sort may be used.
bool RanksBefore(const PlayerData& a, const PlayerData& b);

// Sorts the records by RanksBefore (unstable: equal records come in either order).
void SortByRanking(std::vector<std::shared_ptr<PlayerData>>& records);

}  // namespace match
