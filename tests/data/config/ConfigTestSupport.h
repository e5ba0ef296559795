/*
 * Gives the configuration tests a common footing: a fixture that starts each test with an empty
 * loader and table set, a complete group of small JSON tables, and helpers that turn keys and
 * exceptions into text. A test takes MinimalTables, alters an entry if it needs to, writes them
 * with WriteTables and then starts the loader or the table set. Files must be written before the
 * first load of their path, since the loader remembers what it found, even that a file was
 * missing.
 */
#pragma once

#include <map>
#include <string>
#include <type_traits>

#include "core/JsonError.h"
#include "core/TarnelLogger.h"
#include "data/config/DataManager.h"
#include "data/config/GameDataSet.h"
#include "engine/EngineFixture.h"
#include "engine/fields/Enum.h"

namespace configtest {

// A fresh engine, loader and table set per test, with warnings of the leveled logger let
// through so lookups can be checked for theirs.
class ConfigFixture : public engine::testing::EngineFixture {
protected:
    // The base fixture comes first because the rest builds on its engine. Both singletons are
    // reset here as well as in TearDown, so state left by a test outside this fixture cannot leak
    // in.
    void SetUp() override {
        EngineFixture::SetUp();
        data::DataManager::ResetForTests();
        data::GameDataSet::ResetForTests();
        // Set after the base set-up so that the level holds for the test body. Without it the
        // lookup warnings that the tests count might not reach the log.
        core::TarnelLogger::SetLogLevel(core::TarnelLogger::LogLevel::Warn);
    }
    // Undoes SetUp in reverse: the table set goes before the loader whose rows it shares, and the
    // engine goes last.
    void TearDown() override {
        core::TarnelLogger::ResetForTests();
        data::GameDataSet::ResetForTests();
        data::DataManager::ResetForTests();
        EngineFixture::TearDown();
    }

    // Writes a table under the assets' "Data" folder: WriteTable("Common/Level", "{...}").
    void WriteTable(const std::string& path, const std::string& json) {
        // The folder and extension are added here, so callers pass the same path they later give
        // to Load. Writing a path again replaces the file but does not touch a table already
        // cached.
        WriteAsset("Data/" + path + ".json", json);
    }
    // The map is walked in order of path, which has no bearing on the result because each table is
    // its own file and all are written before anything loads.
    void WriteTables(const std::map<std::string, std::string>& tables) {
        for (const auto& [path, json] : tables)
            WriteTable(path, json);
    }
};

// The smallest complete set of tables the table set loads, with a few rows where keys and
// order matter. Tests change one table and write them all.
inline std::map<std::string, std::string> MinimalTables() {
    return {
        {"Common/Name", R"({"NameDataItems": ["Lei", "Meimei"]})"},
        {"Common/EnglishName", R"({"NameDataItems": ["Alice", "Bob"]})"},
        {"Common/KPIConfig",
         R"({"Configs": [{"Type": "Score", "Operation": "Add", "Function": "GreaterEqual"},
                         {"Type": "FinishLevelAmount", "Operation": "Add", "Function": "GreaterEqual"}]})"},
        {"Common/CurrencyItems",
         R"({"CurrencyItems": [{"ItemType": "Currency", "ItemID": "gold_100", "CurrencyType": "Gold", "Amount": 100},
                               {"ItemType": "Currency", "ItemID": "diamond_10", "CurrencyType": "Diamond", "Amount": 10}]})"},
        {"Common/CharacterItems",
         R"({"Skin": [{"ItemType": "Character", "ItemID": "1001", "type": "Skin", "MissionID": 0},
                      {"ItemType": "Character", "ItemID": "2001", "type": "Weapon", "MissionID": 7},
                      {"ItemType": "Character", "ItemID": "1002", "type": "Skin", "MissionID": 8}]})"},
        {"Common/Level",
         R"({"LevelList": [{"LevelID": 30, "LevelIndex": 2, "sceneName": "Arena2"},
                           {"LevelID": 10, "LevelIndex": 1, "sceneName": "Arena1"}]})"},
        {"Common/FragmentItems", R"({"FragmentItems": []})"},
        {"Common/PackageItemData",
         R"({"PackageItems": [{"ItemType": "Package", "ItemID": "starter", "ItemCategory": "None", "Data": []},
                              {"ItemType": "Package", "ItemID": "no_ads", "ItemCategory": "ExemptAD", "Data": []}]})"},
        {"Common/AdvertisementData",
         R"({"AdvertisementItems": [{"ItemID": "ad_banner", "Category": "MainMenuBanner", "RewardItems": []},
                                    {"ItemID": "ad_gold", "Category": "ShopGetGold", "ItemAdsType": "RewardedVideo",
                                     "RewardItems": [{"ItemType": "Currency", "ItemID": "gold_100", "Amount": 1}]}]})"},
        {"Common/ShopItems",
         R"({"ShopItems": {"shop_knight": {"Category": "Character", "Currency": "Diamond", "DefaultPrice": 60,
                                           "ItemRef": {"ItemType": "Character", "ItemID": "1002"}},
                           "shop_gold": {"Category": "Currency", "Currency": "CNY", "DefaultPrice": 6,
                                         "ItemRef": {"ItemType": "Currency", "ItemID": "gold_100"}, "ProductID": "p.gold"},
                           "shop_blade": {"Category": "Character", "Currency": "Gold", "DefaultPrice": 250,
                                          "ItemRef": {"ItemType": "Character", "ItemID": "2001"}}}})"},
        {"Common/ProductData",
         R"({"Products": [{"productID": "p.gold", "itemRef": {"category": "ShopItem", "itemID": "shop_gold"},
                           "defaultPrice": 6.00}]})"},
        {"Common/AvatarMissionData",
         R"({"AvatarMissions": [{"MissionID": 7, "Type": "Score", "TargetValue": 10, "DisPlayTargetValue": 10}]})"},
        {"Common/DailyRewardData",
         R"({"DailyRewards": [{"Day": 1, "Title": "first_1", "Rewards": []}, {"Day": 2, "Title": "first_2", "Rewards": []}],
             "SecondDailyRewards": [{"Day": 1, "Title": "second_1", "Rewards": []}]})"},
        {"Common/MissionData",
         R"({"DailyMissions": [{"MissionID": 1, "MissionType": "Level", "Rewards": []},
                               {"MissionID": 2, "MissionType": "Game", "Rewards": []},
                               {"MissionID": 3, "MissionType": "Level", "Rewards": []}],
             "AchievementMissions": [{"MissionID": 1, "MaxLevel": 3,
                                      "TargetValues": {"rowStart": 0, "valueList": [5, 10, 20]}}]})"},
        {"Common/LadderTournament", R"({"Groups": [], "Rewards": [], "Missions": []})"},
        {"Common/PlayerLevelData",
         R"({"PlayerLevels": [{"Level": 1, "IconName": "icon_1", "Rewards": []}],
             "PlayerMissions": [{"MissionID": 4, "Type": "Score", "TargetValue": 3}]})"},
        {"Common/PlayerLevelItems", R"({"levelItems": [{"level": 1, "needEmpirical": 100}]})"},
        {"Common/GachaBoxData",
         R"({"RarityItems": [{"ItemID": "box_shop_b", "type": "Shop", "qualityLevel": "B", "gachaBoxType": "Iron",
                              "rewardItems": [{"gachaBoxId": "0", "Weight": 1}], "rewardNum": 1}],
             "GachaBoxRewardItems": [{"ItemID": "0", "ItemRef": {"ItemType": "Currency", "ItemID": "diamond_10"}},
                                     {"ItemID": "1", "ItemRef": {"ItemType": "Currency", "ItemID": "gold_100"}}]})"},
        {"Common/GachaBoxTypeData",
         R"({"freeItems": [{"index": 0, "gachaBoxID": "box_shop_b"}], "dayLoginRewards": [],
             "freeGoldRewards": [{"id": "free_gold_1", "Currency": "Gold", "count": 50}]})"},
        {"Common/LuckyPlateData",
         R"({"items": [{"index": 0, "ItemRef": {"ItemType": "Currency", "ItemID": "gold_100"}, "count": 2}]})"},
    };
}

// A key as the tables write it: texts as they are, enumerations by name, numbers in decimal.
template <class K>
std::string KeyText(const K& key) {
    // The choice is made at compile time because the branches do not all compile for each key
    // type: a string cannot go to std::to_string. So 30 becomes "30", CharacterType::Skin becomes
    // "Skin", and a joined key such as "Shop#B" passes through unchanged.
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else if constexpr (std::is_enum_v<K>)
        return engine::EnumToString(key);
    else
        return std::to_string(key);
}

// The message of the exception of type E that the call throws ("" when it throws none).
template <class E, class Call>
std::string ErrorOf(Call&& call) {
    // The result of the call is discarded; just the exception matters. E cannot be deduced and is
    // therefore the first template argument, named by the caller.
    try {
        call();
    } catch (const E& e) {
        // Catching by reference also accepts classes derived from E and keeps their message. An
        // exception of another type is not caught and fails the test, so the helper checks the
        // type along with the text.
        return e.what();
    }
    // Reached when the call returned normally. Comparing the result with "" therefore tells
    // whether anything was thrown, and a search for an expected message fails by itself.
    return "";
}

}  // namespace configtest
