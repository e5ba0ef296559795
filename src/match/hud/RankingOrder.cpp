#include "match/hud/RankingOrder.h"

#include <algorithm>
#include <tuple>

namespace match {

namespace {

// Smaller keys rank first. A destroyed train's score and owner do not count.
std::tuple<int, int, int, int> RankingKey(const PlayerData& data) {
    const bool destroyed = data.dieRank != -1;
    if (destroyed)
        return {1, 0, 0, -data.dieRank};
    return {0, -data.killScore, data.isLocalPlayer ? 0 : 1, 0};
}

}  // namespace

bool RanksBefore(const PlayerData& a, const PlayerData& b) {
    return RankingKey(a) < RankingKey(b);
}

void SortByRanking(std::vector<std::shared_ptr<PlayerData>>& records) {
    std::sort(records.begin(), records.end(),
              [](const std::shared_ptr<PlayerData>& a, const std::shared_ptr<PlayerData>& b) {
                  return RanksBefore(*a, *b);
              });
}

}  // namespace match
