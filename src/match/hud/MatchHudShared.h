#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "match/hud/RankItemModel.h"

namespace match {

class TrainManager;

// What the two match HUDs share.
namespace hud {

using RankItemPointer = std::shared_ptr<RankItemModel>;

// The remaining match time as "mm:ss", a run-out timer counting as 0 seconds.
std::string ResidueTimeText(const core::Timer& timer);

// The player's train swings while the match runs; in any other state, or without a manager
// or a player train, nothing.
void AttackWithPlayer(TrainManager* manager);

// The final ranking: the score book's records in ranking order; the first `limit` of them
// get their place (position + 1) and a row each, in order. Records beyond keep their place.
std::vector<RankItemPointer> BuildFinalRanking(const TrainManager& manager, std::size_t limit);

// Shows or hides the off-screen indicators, when the scene has them.
void EnableIndicators(bool enable);

// Loads the active scene again, directly.
void ReloadActiveScene();

}  // namespace hud
}  // namespace match
