#include <gtest/gtest.h>

#include <unordered_set>

#include "data/config/DataColumns.h"
#include "data/config/ItemReferenceData.h"
#include "data/config/MissionRecords.h"
#include "data/config/Range.h"
#include "data/config/Reward.h"
#include "data/config/ShopRecords.h"
#include "data/config/SignInRecords.h"
#include "engine/system/Random.h"

namespace {

using namespace data;

TEST(ItemReferenceData, EqualsByTypeAndIdAndWritesItsTextForm) {
    const ItemReferenceData character(ItemType::Character, "1001");
    EXPECT_EQ(character, ItemReferenceData(ItemType::Character, "1001"));
    EXPECT_NE(character, ItemReferenceData(ItemType::Fragment, "1001"));
    EXPECT_NE(character, ItemReferenceData(ItemType::Character, "1002"));
    EXPECT_EQ(character.ToString(), "[ItemReferenceData: ItemType=Character, ItemID=1001]");
    EXPECT_EQ(character.Hash(), static_cast<std::size_t>(2) ^ std::hash<std::string>()("1001"));

    std::unordered_set<ItemReferenceData> owned{character};
    EXPECT_TRUE(owned.contains(ItemReferenceData(ItemType::Character, "1001")));
    EXPECT_EQ(Reward(character, 3).GetItemRef(), character);
}

TEST(ShopItemData, PricesAsIntegerAndAsShownText) {
    const struct {
        const char* price;
        CurrencyType currency;
        int32_t intPrice;
        const char* shown;
    } cases[] = {
        {"12.9", CurrencyType::Gold, 12, "13"},
        {"6", CurrencyType::CNY, 6, "6.00"},
        {"250", CurrencyType::Gold, 250, "250"},
        {"0", CurrencyType::Gold, 0, ""},
        {"0.5", CurrencyType::CNY, 0, "0.50"},
        {"-3.7", CurrencyType::Diamond, -3, "-4"},
        {"99999999999", CurrencyType::Gold, 2147483647, "99999999999"},
        // Whole parts beyond 64 bits are held at the ends too.
        {"-79228162514264337593543950335", CurrencyType::Gold, -2147483647 - 1,
         "-79228162514264337593543950335"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        ShopItemData row;
        row.DefaultPrice = core::Decimal::Parse(c.price);
        row.Currency = c.currency;
        EXPECT_EQ(row.IntPrice(), c.intPrice);
        EXPECT_EQ(row.PriceDesc(), c.shown);
    }
}

TEST(Range, DrawsInsideItsEndsAndRoundsHalvesToEven) {
    engine::Random::InitState(7);
    const Range one{1, 1};
    const Range span{2, 4};
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(one.RangeValue2Int(), 1);
        const float value = span.RangeValue();
        EXPECT_GE(value, 2.0f);
        EXPECT_LE(value, 4.0f);
    }
    EXPECT_EQ((Range{2.5f, 2.5f}).RangeValue2Int(), 2);
    EXPECT_EQ((Range{3.5f, 3.5f}).RangeValue2Int(), 4);
    EXPECT_FLOAT_EQ((Range{5, 2}).Amount(), 4.0f);
}

TEST(DataColumns, GiveTheValueOfARowOrTheDefault) {
    ListDataColumn<int32_t> column;
    column.rowStart = 1;
    column.valueList = std::vector<int32_t>{10, 20};
    column.defaultValue = -1;
    EXPECT_EQ(column.GetValue(1), 10);
    EXPECT_EQ(column.GetValue(2), 20);
    EXPECT_EQ(column.GetValue(0), -1);
    EXPECT_EQ(column.GetValue(3), -1);
    // A long row keeps its low 32 bits.
    EXPECT_EQ(column.GetValue((int64_t{1} << 32) + 2), 20);

    ListDataColumn<int64_t> withoutList;
    EXPECT_EQ(withoutList.GetValue(0), 0);

    // A text column without a default has nothing to give outside its rows.
    ListDataColumn<std::string> names;
    names.valueList = std::vector<std::string>{"a"};
    EXPECT_EQ(names.GetValue(0), "a");
    EXPECT_THROW(names.GetValue(1), TableError);

    ObjectDataColumn<std::string> ranks;
    ranks.defaultValue = "none";
    ranks.entryList = {{1, 3, "top"}, {4, 10, "good"}};
    EXPECT_EQ(ranks.GetValue(1), "top");
    EXPECT_EQ(ranks.GetValue(10), "good");
    EXPECT_EQ(ranks.GetValue(11), "none");
}

TEST(RequiredLists, AnAbsentListFailsItsReaderClearly) {
    DailyRewardData day;
    day.Day = 3;
    try {
        day.RequiredRewards();
        FAIL() << "an absent list must not read as empty";
    } catch (const TableError& e) {
        EXPECT_STREQ(e.what(), "Sign-in day 3: Rewards has no list; write [] for none");
    }
    day.Rewards.emplace();
    EXPECT_TRUE(day.RequiredRewards().empty());

    DailyMissionData mission;
    EXPECT_THROW(mission.RequiredRewards(), TableError);
}

}  // namespace
