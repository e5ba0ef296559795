/*
 * Checks how the table set turns loaded tables into indexes, and how its lookups, resets and
 * failures behave. Init fetches the tables through DataManager, checks them, builds the
 * dictionaries and publishes them together, so a failure leaves the set empty and a later attempt
 * can start over. The dictionaries share their rows with the loader's containers. The two hooks,
 * for language and for the free revive flag, are static and must be set before the call that reads
 * them. Files are written before Init, because the loader keeps what it has found.
 */
#include "data/config/GameDataSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "core/StringConstants.h"
#include "data/config/TableError.h"
#include "engine/assets/Asset.h"

namespace {

using configtest::ErrorOf;
using configtest::MinimalTables;
using namespace data;
using engine::LogType;

// The inherited fixture resets the set and the loader around each test, so Loaded starts from
// nothing every time it is called first in a test.
class GameDataSetTest : public configtest::ConfigFixture {
protected:
    // The tables must be on disk before Init asks for them. Init throws on a broken table, so a
    // test that gets past this call has a complete set.
    GameDataSet& Loaded() {
        WriteTables(MinimalTables());
        GameDataSet& set = GameDataSet::Instance();
        set.Init();
        return set;
    }
};

template <class Map>
std::string KeysOf(const Map& map) {
    // Joins the keys in the order Keys() yields them, without sorting, so one string comparison
    // checks the content and the order at once: the level table gives "30,10".
    std::string keys;
    for (const auto& key : map.Keys()) {
        if (!keys.empty())
            keys += ",";
        keys += configtest::KeyText(key);
    }
    return keys;
}

template <class Row>
std::string IdsOf(const std::vector<RecordPtr<Row>>& rows) {
    // The counterpart of KeysOf for a group of rows: it lists their ids in the order they are
    // stored, for example "1001,1002".
    std::string ids;
    for (const auto& row : rows)
        ids += (ids.empty() ? "" : ",") + row->ItemID();
    return ids;
}

// Compares each index with the rows in MinimalTables. Keys must come out as the file lists them,
// so a container that sorts or hashes its keys would fail here.
TEST_F(GameDataSetTest, InitBuildsEveryIndexWithItsKeysInTableOrder) {
    GameDataSet& set = Loaded();
    ASSERT_TRUE(set.IsInitialized());

    // No language hook is set, so the names come from Common/Name and not from Common/EnglishName.
    EXPECT_EQ(set.AINameList, (std::vector<std::string>{"Lei", "Meimei"}));
    EXPECT_EQ(KeysOf(set.kpiConfigDictionary), "Score,FinishLevelAmount");
    EXPECT_EQ(KeysOf(set.currencyItemDataDictionary), "gold_100,diamond_10");
    EXPECT_EQ(KeysOf(set.characterItemDataDictionary), "1001,2001,1002");
    EXPECT_EQ(KeysOf(set.characterMissionDictionary), "7,8");  // MissionID 0 is no mission
    // A type appears where its first row appears. Skin comes from 1001 and Weapon from 2001, and
    // the later skin 1002 joins the existing group.
    EXPECT_EQ(KeysOf(set.characterItemTypeDataDictionary), "Skin,Weapon");
    EXPECT_EQ(IdsOf(*set.GetCharacterType(CharacterType::Skin)), "1001,1002");
    EXPECT_EQ(KeysOf(set.levelDataDictionary), "30,10");
    // The same rows under a second key. Index 1 belongs to the second row, which is the level with
    // ID 10.
    EXPECT_EQ(KeysOf(set.levelDataIndexKeyDictionary), "2,1");
    EXPECT_EQ(set.GetLevelDataWithIndex(1)->LevelID, 10);
    // An empty list in the file is valid and gives an empty index. A list that is absent
    // altogether stops Init.
    EXPECT_EQ(set.fragmentItemDataDictionary.Count(), 0);
    EXPECT_EQ(KeysOf(set.packageItemDataDictionary), "starter,no_ads");
    EXPECT_EQ(KeysOf(set.advertisementItemDictionary), "ad_banner,ad_gold");
    EXPECT_EQ(KeysOf(set.advertisementItemCategoryDictionary), "MainMenuBanner,ShopGetGold");
    EXPECT_EQ(set.GetAdvertisementItemData(AdCategory::ShopGetGold)->ItemID, "ad_gold");
    EXPECT_EQ(KeysOf(set.productDataDictionary), "p.gold");
    EXPECT_EQ(KeysOf(set.avatarMissionDic), "7");
    EXPECT_EQ(KeysOf(set.dailyRewardDataDictionary), "1,2");
    // The sign-in file has two lists that both start at day 1. The title shows that Init took the
    // row from DailyRewards.
    EXPECT_EQ(set.GetDailyRewardData(1)->Title, "first_1");
    EXPECT_EQ(KeysOf(set.dailyMissionDataDictionary), "1,2,3");
    EXPECT_EQ(KeysOf(set.achievementMissionDataDictionary), "1");
    EXPECT_EQ(KeysOf(set.dailyMissionGroupDictionary), "Level,Game");
    // Missions 1 and 3 are of type Level and mission 2 is of type Game, so the Level group holds
    // two rows although another type stands between them.
    EXPECT_EQ(set.dailyMissionGroupDictionary.At(DailyMissionType::Level).size(), 2u);
    EXPECT_EQ(set.ladderGroupDataDictionary.Count(), 0);
    EXPECT_EQ(KeysOf(set.playerLevelDictionary), "1");
    EXPECT_EQ(KeysOf(set.playerMissionDictionary), "4");
    EXPECT_EQ(KeysOf(set.playerLevelItemDictionary), "1");
    EXPECT_EQ(KeysOf(set.newGachaBoxRarityDictionary), "box_shop_b");
    // This index is keyed by type and quality level joined with #, so a box is found by the pair
    // and two boxes may share a type as long as their quality differs.
    EXPECT_EQ(KeysOf(set.newGachaBoxQualityTypeDictionary), "Shop#B");
    EXPECT_EQ(
        set.GetGachaBoxRarityItemDataByQualityType(GachaBoxType::Shop, QualityLevel::B)->ItemID,
        "box_shop_b");
    EXPECT_EQ(KeysOf(set.newGachaBoxRewardDictionary), "0,1");
    EXPECT_EQ(KeysOf(set.freeGachaBoxDictionary), "0");
    EXPECT_EQ(set.dayLoginRewardDictionary.Count(), 0);
    EXPECT_EQ(KeysOf(set.freeGoldRewardsDictionary), "free_gold_1");
    EXPECT_EQ(KeysOf(set.luckyPlateDictionary), "0");
    // A successful Init says nothing, so any entry here points to a table that was missing or
    // misread.
    EXPECT_EQ(log_.Entries().size(), 0u);
}

TEST_F(GameDataSetTest, ShopRowsAreKeyedByTheirShopIdAndGroupedInFileOrder) {
    GameDataSet& set = Loaded();
    // Shop rows are members of a JSON object, not of a list. Their member names become the ids,
    // and the order in the file must survive parsing, which an object type that sorts its members
    // would lose.
    EXPECT_EQ(KeysOf(set.shopItemDataDictionary), "shop_knight,shop_gold,shop_blade");
    EXPECT_EQ(KeysOf(set.shopItemTypeDataDictionary), "Character,Currency");
    const auto* characters = set.GetShopItemsData(ItemType::Character);
    ASSERT_NE(characters, nullptr);
    ASSERT_EQ(characters->size(), 2u);
    // The group and the id index hold the same row objects, so the pointers themselves are
    // compared.
    EXPECT_EQ(characters->at(0), set.GetShopItemData("shop_knight"));
    EXPECT_EQ(characters->at(1), set.GetShopItemData("shop_blade"));
    // The price text depends on the currency: 6 in CNY is shown with two decimals, 250 in Gold as
    // a whole number.
    EXPECT_EQ(set.GetShopItemData("shop_gold")->PriceDesc(), "6.00");
    EXPECT_EQ(set.GetShopItemData("shop_blade")->PriceDesc(), "250");
}

TEST_F(GameDataSetTest, RowsAreTheLoadersOwnAndOnlyTheBoxRewardsAreWritable) {
    GameDataSet& set = Loaded();
    auto levels = DataManager::Instance().Load<LevelContainer>("Common/Level");
    // The row found by ID 30 is the first element of the loader's own list, compared by address.
    // No copy is made, so the set and the loader see the same data.
    EXPECT_EQ(set.GetLevelData(30).get(), &levels->LevelList->at(0));

    // This lookup returns a row that can be changed. Box reward "1" is the second in the file, so
    // the new count must show at position 1 of the loader's container.
    set.GetGachaBoxItemData("1")->Count = 1500;
    auto boxes = DataManager::Instance().Load<GachaBoxDataContainer>("Common/GachaBoxData");
    EXPECT_EQ(boxes->GachaBoxRewardItems->at(1).Count, 1500);
}

TEST_F(GameDataSetTest, ASecondInitLeavesTheLoaderAlone) {
    GameDataSet& set = Loaded();
    // With the loader emptied and the files deleted, a second Init that touched the loader would
    // log missing files. A quiet log and two remaining levels show that it returned early.
    DataManager::ResetForTests();  // a loader that would find no tables at all
    std::filesystem::remove_all(assets_.Path() / "Data");
    set.Init();
    EXPECT_EQ(log_.Entries().size(), 0u);
    EXPECT_EQ(set.levelDataDictionary.Count(), 2);
}

TEST_F(GameDataSetTest, TheLanguageAtInitChoosesTheNameTable) {
    // JPN has no table of its own here and gets the English names, so CHS is the one language in
    // the list that leads to the Chinese table.
    const struct {
        const char* language;
        const char* firstName;
    } cases[] = {{"CHS", "Lei"}, {"ENU", "Alice"}, {"JPN", "Alice"}};
    WriteTables(MinimalTables());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is read during Init, and an initialized set would skip Init, so each case
        // needs a new set. The reset also drops the previous hook, which is why the hook is set
        // after it.
        GameDataSet::ResetForTests();
        const std::string language = c.language;
        // The lambda holds its own copy of the string, so it does not depend on the loop variable
        // staying alive.
        GameDataSet::SetCurrentLanguageHook([language] { return language; });
        GameDataSet& set = GameDataSet::Instance();
        set.Init();
        ASSERT_FALSE(set.AINameList.empty());
        EXPECT_EQ(set.AINameList.front(), c.firstName);
    }
    // Without a hook the language is CHS.
    GameDataSet::ResetForTests();
    // The last hook answered JPN. Getting "Lei" now shows that the reset removed it.
    GameDataSet::Instance().Init();
    EXPECT_EQ(GameDataSet::Instance().AINameList.front(), "Lei");
}

// Each row runs one lookup with a key that the tables lack and names the log line it must leave. A
// miss never throws: it gives a null result, with one log entry or, for the rows with an empty
// line, none. The first row spells out the logger's prefix and the others just the end of the
// text. For silent rows the type column is not compared.
TEST_F(GameDataSetTest, LookupMissesGiveNothingAfterTheirWarning) {
    GameDataSet& set = Loaded();
    const struct {
        const char* what;
        std::function<bool()> misses;
        LogType type;
        const char* line;  // "" for a silent miss
    } cases[] = {
        {"currency", [&] { return !set.GetCurrencyItemData("nope"); }, LogType::Warning,
         "Warn|Vorrel.Kestrun.GameDataSet|Invalid itemID nope"},
        {"shop", [&] { return !set.GetShopItemData("s9"); }, LogType::Warning,
         "Invalid ShopItem ID s9"},
        {"character", [&] { return !set.GetCharacterItemData("9"); }, LogType::Warning,
         "Invalid knife itemID 9"},
        {"character type", [&] { return !set.GetCharacterType(CharacterType::None); },
         LogType::Warning, ""},
        {"fragment", [&] { return !set.GetFragmentItemData("f"); }, LogType::Warning,
         "Invalid itemID f"},
        {"kpi", [&] { return !set.GetKPIConfig(KPIType::GoalZone); }, LogType::Warning,
         "Invalid kpi type GoalZone"},
        {"level", [&] { return !set.GetLevelData(99); }, LogType::Warning, "Invalid level ID 99"},
        {"level index", [&] { return !set.GetLevelDataWithIndex(7); }, LogType::Warning,
         "Invalid index level 7"},
        {"player level item", [&] { return !set.GetPlayerLevelItem(5); }, LogType::Warning,
         "Invalid level 5"},
        {"package", [&] { return !set.GetPackageItemData("p"); }, LogType::Warning,
         "Invalid itemID p"},
        {"package category",
         [&] { return !set.GetPackageItemData(static_cast<PackageCategoryFlag>(2)); },
         LogType::Warning, "Invalid PackageCategoryFlag 2"},
        {"ad category", [&] { return !set.GetAdvertisementItemData(AdCategory::SkipLevel); },
         LogType::Warning, "Invalid AdCategory SkipLevel"},
        {"ad id", [&] { return !set.GetAdvertisementItemData(std::string("ad_x")); },
         LogType::Warning, "Invalid itemID ad_x"},
        {"product", [&] { return !set.GetProductData("p.x"); }, LogType::Warning,
         "Invalid product ID p.x"},
        {"avatar mission", [&] { return !set.GetAvatarMissionData(70); }, LogType::Warning,
         "Invalid mission ID 70"},
        {"sign-in day", [&] { return !set.GetDailyRewardData(8); }, LogType::Warning,
         "Invalid day 8"},
        {"daily mission", [&] { return !set.GetDailyMissionData(40); }, LogType::Warning,
         "Invalid mission ID 40"},
        {"achievement", [&] { return !set.GetAchievementMissionData(41); }, LogType::Warning,
         "Invalid mission ID 41"},
        {"player level", [&] { return !set.GetPlayerLevelData(9); }, LogType::Warning, ""},
        {"player mission", [&] { return !set.GetPlayerMissionData(9); }, LogType::Warning, ""},
        {"box kind", [&] { return !set.GetGachaBoxRarityItemData("b"); }, LogType::Warning,
         "Invalid itemID b"},
        {"box reward", [&] { return !set.GetGachaBoxItemData("7"); }, LogType::Warning,
         "Invalid itemID 7"},
        {"free gold", [&] { return !set.GetFreeGoldReward("g"); }, LogType::Warning,
         "Invalid id g"},
        {"shop category", [&] { return !set.GetShopItemsData(ItemType::Fragment); },
         LogType::Warning, "Invalid ItemType Fragment"},
        {"box by quality",
         [&] {
             // A Shop box exists, but with quality B. The lookup must miss on the pair, though the
             // warning names the type alone.
             return !set.GetGachaBoxRarityItemDataByQualityType(GachaBoxType::Shop,
                                                                QualityLevel::A);
         },
         LogType::Warning, "Invalid type Shop"},
        {"free box", [&] { return !set.GetFreeGachaBox(3); }, LogType::Warning, "Invalid index 3"},
        {"login reward", [&] { return !set.GetDayLoginReward(2); }, LogType::Warning,
         "Invalid day 2"},
        {"character mission", [&] { return !set.GetCharacterByMissionId(0); }, LogType::Warning,
         "Invalid character mission 0"},
        {"ladder group", [&] { return !set.GetLadderGroupData(LadderTournamentGroup::Ace); },
         LogType::Warning, ""},
        {"ladder mission", [&] { return !set.GetLadderMissionData("m1"); }, LogType::Info,
         "Invalid item id m1"},
        {"ladder reward", [&] { return !set.GetLadderRewardData("r1"); }, LogType::Info,
         "Invalid item id r1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each row so that the count below covers this lookup alone.
        log_.Clear();
        // The lookup runs here and writes its log line, so the entries have to be fetched after
        // it.
        EXPECT_TRUE(c.misses());
        const auto entries = log_.Entries();
        // The column is a C string, so it is turned into a std::string to test for emptiness.
        if (std::string(c.line).empty()) {
            EXPECT_TRUE(entries.empty());
        } else {
            // Exactly one entry is expected. The assertion also guards the access to entries[0]
            // below.
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0].type, c.type);
            EXPECT_NE(entries[0].message.find(c.line), std::string::npos) << entries[0].message;
        }
    }
    // The same lookups hit without a word.
    log_.Clear();
    EXPECT_EQ(set.GetPackageItemData(PackageCategoryFlag::ExemptAD)->ItemID(), "no_ads");
    // Mission 8 belongs to character 1002. Mission 0 misses in the table above although character
    // 1001 carries it, because rows with 0 are left out of this index.
    EXPECT_EQ(set.GetCharacterByMissionId(8)->ItemID(), "1002");
    EXPECT_EQ(set.GetPlayerLevelData(1)->IconName, "icon_1");
    const int rank = set.GetPlayerRankIndex("any");
    // Just the range is checked, not a fixed rank. It leaves out index 0 and the last index,
    // RankCount - 1.
    EXPECT_GE(rank, 1);
    EXPECT_LE(rank, core::StringConstants::RankCount - 2);
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(GameDataSetTest, ResetDailyRewardDataFollowsTheFreeReviveFlag) {
    GameDataSet& set = Loaded();
    bool freeRevive = true;
    // Captured by reference, so that assigning freeRevive below changes what the hook answers
    // without setting it again.
    GameDataSet::SetFreeReviveFlagHook([&] { return freeRevive; });

    // With the flag on, the index is rebuilt from SecondDailyRewards, which has the single day 1.
    // Day 2 of the earlier index must be gone, so the old rows are replaced and not merged.
    set.ResetDailyRewardData();
    EXPECT_EQ(KeysOf(set.dailyRewardDataDictionary), "1");
    EXPECT_EQ(set.GetDailyRewardData(1)->Title, "second_1");

    freeRevive = false;
    // Switching back works without another Init: the flag is asked again on each reset.
    set.ResetDailyRewardData();
    EXPECT_EQ(KeysOf(set.dailyRewardDataDictionary), "1,2");
    EXPECT_EQ(set.GetDailyRewardData(1)->Title, "first_1");

    // A sign-in table replaced later by a broken one keeps the index as it was.
    DataManager::Instance().PreLoad<DailyRewardContainer>(
        "Common/DailyRewardData", engine::TextAsset("DailyRewardData", R"({"DailyRewards": []})"));
    freeRevive = true;
    // The flag now selects the list that the delivered table lacks. The failure is logged as an
    // exception and not thrown to the caller, and the rows built by the previous reset stay in
    // use.
    set.ResetDailyRewardData();
    EXPECT_EQ(KeysOf(set.dailyRewardDataDictionary), "1,2");
    EXPECT_TRUE(log_.Contains(LogType::Exception, "SecondDailyRewards is missing"));
}

// Each case breaks one table and names the text the error must contain: the table, the list with
// the row's position counted from 0, and the repeated key. Keys are compared after reading, so a
// row that gives its category as 5 collides with one that says TryAgain, and type 4 with quality 1
// collides with Shop and B. Both sign-in lists are checked during Init, although just one of them
// fills the index.
TEST_F(GameDataSetTest, BrokenTablesStopInitNamingTableAndRow) {
    const struct {
        const char* table;
        const char* json;
        const char* message;
    } cases[] = {
        {"Common/Level",
         R"({"LevelList": [{"LevelID": 1, "LevelIndex": 1}, {"LevelID": 2, "LevelIndex": 1}]})",
         "Common/Level: LevelList[1]: duplicate LevelIndex 1"},
        {"Common/Level", R"({"LevelList": [{"LevelID": 1}, {"LevelID": 1, "LevelIndex": 2}]})",
         "Common/Level: LevelList[1]: duplicate LevelID 1"},
        {"Common/AdvertisementData",
         R"({"AdvertisementItems": [{"ItemID": "a", "Category": "TryAgain"}, {"ItemID": "b", "Category": 5}]})",
         "Common/AdvertisementData: AdvertisementItems[1]: duplicate Category TryAgain"},
        {"Common/CharacterItems",
         R"({"Skin": [{"ItemID": "1", "MissionID": 3}, {"ItemID": "2", "MissionID": 3}]})",
         "Common/CharacterItems: Skin[1]: duplicate MissionID 3"},
        {"Common/GachaBoxData",
         R"({"RarityItems": [{"ItemID": "a", "type": "Shop", "qualityLevel": "B"},
                             {"ItemID": "b", "type": 4, "qualityLevel": 1}], "GachaBoxRewardItems": []})",
         "Common/GachaBoxData: RarityItems[1]: duplicate type#qualityLevel \"Shop#B\""},
        {"Common/ShopItems", R"({"ShopItems": {"s1": {}, "s1": {}}})",
         "JSON at 'ShopItems.s1': the key \"s1\" is written twice"},
        {"Common/DailyRewardData",
         R"({"DailyRewards": [], "SecondDailyRewards": [{"Day": 2}, {"Day": 2}]})",
         "Common/DailyRewardData: SecondDailyRewards[1]: duplicate Day 2"},
        {"Common/MissionData", R"({"DailyMissions": []})",
         "Common/MissionData: the list AchievementMissions is missing"},
        {"Common/ShopItems", R"({})", "Common/ShopItems: the object ShopItems is missing"},
        {"Common/LuckyPlateData", R"({"items": [{"index": "first"}]})",
         "Data/Common/LuckyPlateData: JSON at 'items[0].index'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Both singletons have to go. A table with duplicate keys is still valid JSON and stays in
        // the loader's cache, so without this reset the next case would meet the broken table of
        // the one before.
        DataManager::ResetForTests();
        GameDataSet::ResetForTests();
        // A new copy for each case, written out in full, so that the file broken by the previous
        // case is restored and exactly one table is wrong.
        auto tables = MinimalTables();
        tables[c.table] = c.json;
        WriteTables(tables);
        GameDataSet& set = GameDataSet::Instance();
        // The expected type is TableError for reading errors as well, so a caller of Init can
        // catch one type for bad JSON and for bad rows.
        const std::string error = ErrorOf<TableError>([&] { set.Init(); });
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // After a failure the set still counts as uninitialized, which is what allows another Init
        // to do the work again.
        EXPECT_FALSE(set.IsInitialized());
        // Nothing half built: the tables loaded before the broken one are not in the set.
        EXPECT_EQ(set.kpiConfigDictionary.Count(), 0);
        EXPECT_TRUE(set.AINameList.empty());
    }
}

// Two tables are bad in different ways, one absent and one unreadable, because the loader treats
// them differently and the repair differs too. Init stops at the first problem it meets, so they
// show up one after the other.
TEST_F(GameDataSetTest, AFailedInitIsTriedAgain) {
    auto tables = MinimalTables();
    tables.erase("Common/Level");
    tables["Common/LuckyPlateData"] = R"({"items": [{"index": "first"}]})";
    WriteTables(tables);
    GameDataSet& set = GameDataSet::Instance();

    // TryInit reports failure by its result and logs the exception, where Init throws it.
    EXPECT_FALSE(set.TryInit());
    EXPECT_TRUE(log_.Contains(LogType::Error, "File Data/Common/Level is not found."));
    EXPECT_TRUE(log_.Contains(LogType::Exception, "Common/Level: the table is missing"));

    // The missing table was remembered as missing: only a delivered one can stand in for it.
    EXPECT_NE(ErrorOf<TableError>([&] { set.Init(); }).find("Common/Level"), std::string::npos);
    DataManager::Instance().PreLoad<LevelContainer>(
        "Common/Level", engine::TextAsset("Level", MinimalTables()["Common/Level"]));
    // The error has moved on to the lucky plate table, which shows that the delivered level table
    // was accepted.
    EXPECT_NE(ErrorOf<TableError>([&] { set.Init(); }).find("items[0].index"), std::string::npos);
    EXPECT_FALSE(set.IsInitialized());

    // A table that did not read was not cached, so fixing its file is enough.
    WriteTable("Common/LuckyPlateData", MinimalTables()["Common/LuckyPlateData"]);
    // The same set completes on a later try without being reset, and the two levels come from the
    // delivered table.
    EXPECT_TRUE(set.TryInit());
    EXPECT_EQ(set.luckyPlateDictionary.Count(), 1);
    EXPECT_EQ(set.levelDataDictionary.Count(), 2);
}

// A row without its Rewards list does not stop Init, unlike a table without one of its main lists.
// The absence is kept in the row and becomes an error when somebody asks for the list.
TEST_F(GameDataSetTest, AbsentRowListsLoadAndFailOnlyTheirReader) {
    auto tables = MinimalTables();
    tables["Common/DailyRewardData"] =
        R"({"DailyRewards": [{"Day": 1}], "SecondDailyRewards": []})";
    WriteTables(tables);
    GameDataSet& set = GameDataSet::Instance();
    set.Init();
    const auto day = set.GetDailyRewardData(1);
    ASSERT_TRUE(day);
    // The optional keeps an absent list apart from an empty one such as "Rewards": [].
    EXPECT_FALSE(day->Rewards.has_value());
    // Code that cannot do without the list calls this accessor and gets a TableError instead of
    // reading an empty optional.
    EXPECT_THROW(day->RequiredRewards(), TableError);
}

}  // namespace
