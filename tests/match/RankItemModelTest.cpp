#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "core/reflection/ClassInfo.h"
#include "match/hud/RankItemModel.h"
#include "match/hud/RankingOrder.h"

namespace match::testing {
namespace {

std::shared_ptr<PlayerData> Record(const std::string& name, int killScore, int dieRank = -1,
                                   bool player = false) {
    auto data = std::make_shared<PlayerData>();
    data->name = name;
    data->killScore = killScore;
    data->dieRank = dieRank;
    data->isLocalPlayer = player;
    return data;
}

std::vector<std::string> Sorted(std::vector<std::shared_ptr<PlayerData>> records) {
    SortByRanking(records);
    std::vector<std::string> names;
    for (const auto& r : records)
        names.push_back(r->name);
    return names;
}

struct OrderCase {
    const char* name;
    std::vector<std::shared_ptr<PlayerData>> records;
    std::vector<std::string> expected;
};

TEST(RankingOrderTest, SortsLiveTrainsByScoreThePlayerFirstAmongEqualsThenTheLatestDestroyed) {
    const std::vector<OrderCase> cases = {
        {"scores and destroyed",
         {Record("a3", 3), Record("b5", 5), Record("me", 5, -1, true), Record("d1", 9, 1),
          Record("d2", 0, 2)},
         {"me", "b5", "a3", "d2", "d1"}},
        {"the player between equal scores",
         {Record("x4", 4), Record("me", 4, -1, true), Record("y6", 6)},
         {"y6", "me", "x4"}},
        {"a destroyed train's score does not count",
         {Record("d3", 20, 3), Record("live", 0), Record("d4", 1, 4)},
         {"live", "d4", "d3"}},
    };
    for (const OrderCase& c : cases)
        EXPECT_EQ(Sorted(c.records), c.expected) << c.name;
}

// Pairs of records in both orders: which one ranks before the other, if either.
TEST(RankingOrderTest, PairsOfRecordsRankByScoreThenThePlayerThenTheLatestDestroyed) {
    const auto ai = Record("ai", 2);
    const auto twin = Record("twin", 2);
    const auto me = Record("me", 2, -1, true);
    const auto leader = Record("leader", 3);
    const auto firstOut = Record("firstOut", 9, 1);
    const auto secondOut = Record("secondOut", 0, 2);
    const struct {
        const char* name;
        std::shared_ptr<PlayerData> a, b;
        bool aFirst, bFirst;
    } pairs[] = {
        {"equal computer rows tie", ai, twin, false, false},
        {"a record ties with itself", me, me, false, false},
        {"the player leads an equal score", me, ai, true, false},
        {"a higher score leads the player", leader, me, true, false},
        {"any live train leads a destroyed one", ai, firstOut, true, false},
        {"the latest destroyed leads the earlier", secondOut, firstOut, true, false},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(RanksBefore(*p.a, *p.b), p.aFirst) << p.name;
        EXPECT_EQ(RanksBefore(*p.b, *p.a), p.bFirst) << p.name;
    }
    std::vector<std::string> names = Sorted({firstOut, ai, me, secondOut, leader, twin});
    ASSERT_EQ(names.size(), 6u);
    std::sort(names.begin() + 2, names.begin() + 4);  // the two tied rows in either order
    EXPECT_EQ(names,
              (std::vector<std::string>{"leader", "me", "ai", "twin", "secondOut", "firstOut"}));
}

// The row's record is a bound property, read and replaced by name.
TEST(RankItemModelPropertyTest, NestDataIsABoundProperty) {
    const auto first = Record("first", 1);
    const auto second = Record("second", 4);
    const auto row = std::make_shared<RankItemModel>(first);
    const core::ObjectHandle handle(row);
    const core::PropertyInfo* property = core::FindPropertyOf(handle, "nestData");
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->GetValue(handle).Object().AsShared<PlayerData>(), first);
    property->SetValue(handle, core::Value(core::ObjectHandle(second)));
    EXPECT_EQ(row->nestData(), second);
    EXPECT_EQ(row->Name(), "second");
}

// Rows over records ranked 0 to 5 and a destroyed one, with the match manager's reward
// tables (places 10, 6, 4, 3, 2, 1; one diamond per point).
class RankItemModelTest : public MatchFixture {};

struct RowCase {
    int rank;
    int rankReward;
    int r, g, b;  // background colour
    bool placeColourText;
    bool odd;
    bool rankThree;
};

TEST_F(RankItemModelTest, RowsShowPlacesRewardsAndColours) {
    LoadLevel();
    const std::vector<RowCase> cases = {
        {0, 0, 144, 144, 144, false, false, true},  {1, 10, 229, 63, 63, true, true, true},
        {2, 6, 229, 181, 50, true, false, true},    {3, 4, 50, 202, 229, true, true, true},
        {4, 3, 144, 144, 144, false, false, false}, {5, 2, 144, 144, 144, false, true, false},
    };
    for (const RowCase& c : cases) {
        auto record = Record("row", 2);
        record->rank = c.rank;
        RankItemModel row(record);
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(row.Rank(), c.rank);
        EXPECT_EQ(row.Score(), 2);
        EXPECT_EQ(row.RankReward(), c.rankReward);
        EXPECT_EQ(row.KillReward(), 2);
        EXPECT_EQ(row.TotalReward(), c.rankReward + 2);
        EXPECT_EQ(row.DoubleTotalReward(), 2 * (c.rankReward + 2));
        EXPECT_EQ(row.ThreeTotalReward(), 3 * (c.rankReward + 2));
        const engine::Color bg = row.RankBgColor();
        EXPECT_NEAR(bg.r * 255, c.r, 0.01);
        EXPECT_NEAR(bg.g * 255, c.g, 0.01);
        EXPECT_NEAR(bg.b * 255, c.b, 0.01);
        EXPECT_FLOAT_EQ(bg.a, 1);
        const engine::Color text = row.RankTextColor();
        if (c.placeColourText) {
            EXPECT_FLOAT_EQ(text.r, bg.r);
            EXPECT_FLOAT_EQ(text.b, bg.b);
        } else {
            EXPECT_EQ(text.r, 1);
            EXPECT_EQ(text.g, 1);
            EXPECT_EQ(text.b, 1);
        }
        EXPECT_EQ(row.OddOrEven(), c.odd);
        EXPECT_EQ(row.IsRankThree(), c.rankThree);
    }
}

TEST_F(RankItemModelTest, ADestroyedTrainsRowShowsItsPointsButNoScoreOrRewards) {
    LoadLevel();
    auto record = Record("gone", 5, 2);
    record->rank = 1;
    RankItemModel row(record);
    EXPECT_TRUE(row.IsDie());
    EXPECT_EQ(row.Score(), 0);
    EXPECT_EQ(row.KillScore(), 5);
    EXPECT_EQ(row.RankReward(), 0);
    EXPECT_EQ(row.KillReward(), 0);
    EXPECT_EQ(row.TotalReward(), 0);

    // The row reads the record it stands over: a later change shows, and Refresh tells
    // every bound widget at once.
    PropertyJournal raised(row);
    record->name = "renamed";
    row.Refresh();
    EXPECT_EQ(row.Name(), "renamed");
    EXPECT_EQ(raised.names, std::vector<std::string>{"*"});
}

}  // namespace
}  // namespace match::testing
