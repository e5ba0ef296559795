#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "match/PlayerData.h"
#include "match/TrainManager.h"

namespace match::testing {

// What the manager's kill records say about a match: the names in elimination order and
// every train's score.
struct MatchRecord {
    std::vector<std::string> eliminated;
    std::map<std::string, int> scores;

    static MatchRecord Of(const TrainManager& manager) {
        MatchRecord out;
        std::vector<std::pair<int, std::string>> ranks;
        for (const auto& [train, record] : manager.PlayerKillData()) {
            out.scores[record->name] = record->killScore;
            if (record->dieRank != -1)
                ranks.emplace_back(record->dieRank, record->name);
        }
        std::sort(ranks.begin(), ranks.end());
        for (const auto& [rank, name] : ranks)
            out.eliminated.push_back(name);
        return out;
    }
    bool operator==(const MatchRecord&) const = default;
};

}  // namespace match::testing
