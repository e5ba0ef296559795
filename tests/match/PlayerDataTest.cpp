#include "match/PlayerData.h"

#include <gtest/gtest.h>

#include "engine/system/LogCapture.h"

namespace {

using match::PlayerData;

TEST(PlayerData, RewardsOfALiveTrainAndNoneForADestroyedOne) {
    const std::vector<int32_t> rewards = {10, 6, 4, 3, 2, 1};
    struct Row {
        int32_t dieRank, rank, killScore;
        int32_t kill, place;
    };
    const Row rows[] = {
        {-1, 1, 4, 8, 10}, {-1, 3, 0, 0, 4},
        {-1, 6, 1, 2, 1},  {-1, 9, 2, 4, 1},  // past the list: its last entry
        {2, 1, 5, 0, 0},                      // destroyed
    };
    for (const Row& row : rows) {
        PlayerData data;
        data.dieRank = row.dieRank;
        data.rank = row.rank;
        data.killScore = row.killScore;
        EXPECT_EQ(data.CalKillReward(2), row.kill) << row.rank;
        EXPECT_EQ(data.CalRankReward(rewards), row.place) << row.rank;
    }
}

TEST(PlayerData, RankBelowOneOrNoRewardsGiveZeroWithAWarning) {
    PlayerData data;
    data.name = "Ann";
    for (auto [rank, list] :
         {std::pair{0, std::vector<int32_t>{10}}, std::pair{2, std::vector<int32_t>{}}}) {
        engine::LogCapture log;
        data.rank = rank;
        EXPECT_EQ(data.CalRankReward(list), 0);
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "No rank reward for Ann"));
    }
}

}  // namespace
