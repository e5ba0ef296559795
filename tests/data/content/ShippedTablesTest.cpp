// Loads the configuration tables the game ships (assets/Data/Common) and holds them to the
// content rules the menus and the server rely on. A failure names the offending row.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "TableReferences.h"
#include "data/config/ConfigContainers.h"
#include "data/config/ConfigTablePaths.h"
#include "data/config/ConfigTestSupport.h"
#include "data/config/DataManager.h"
#include "data/config/GameDataSet.h"
#include "data/localization/Localization.h"
#include "data/localization/TranslationID.h"
#include "engine/ShippedAssets.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"

namespace {

namespace fs = std::filesystem;
namespace paths = data::ConfigTablePaths;
using contenttest::KeyText;
using contenttest::RowName;
using contenttest::TableReferences;
using data::GameDataSet;
using engine::testing::ShippedAssetsFolder;

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

// The message of what Init throws, "" when it succeeds.
std::string InitError() {
    return configtest::ErrorOf<std::exception>([] { GameDataSet::Instance().Init(); });
}

class ShippedTablesTest : public configtest::ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        const fs::path assets = ShippedAssetsFolder();
        ASSERT_FALSE(assets.empty())
            << "no assets folder with Data/Common found from " << engine::Paths::ExecutableDir();
        engine::Paths::SetAssetsPath(assets);
        ASSERT_EQ(InitError(), "") << "the shipped tables under " << assets << " do not load";
    }

    GameDataSet& Set() { return GameDataSet::Instance(); }

    // Warnings and errors in the log, one line each.
    std::vector<std::string> LoggedProblems() const {
        std::vector<std::string> problems;
        for (const engine::LogEntry& entry : log_.Entries()) {
            if (entry.type != engine::LogType::Info)
                problems.push_back(engine::Log::FormatLine(entry));
        }
        return problems;
    }
};

TEST_F(ShippedTablesTest, LoadWithoutAWarningOrError) {
    EXPECT_TRUE(Set().IsInitialized());
    EXPECT_TRUE(LoggedProblems().empty()) << "logged while loading:" << Lines(LoggedProblems());
}

TEST_F(ShippedTablesTest, EachNameTableHoldsAtLeast120DistinctNames) {
    // The language picks the table the computer trains are named from.
    const struct {
        const char* language;
        std::string_view table;
    } cases[] = {{"CHS", paths::Name}, {"ENU", paths::EnglishName}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table));
        GameDataSet::ResetForTests();
        GameDataSet::SetCurrentLanguageHook(
            [language = std::string(c.language)] { return language; });
        ASSERT_EQ(InitError(), "");
        const std::vector<std::string>& names = Set().AINameList;
        EXPECT_EQ(names,
                  data::DataManager::Instance().Load<data::AINameContainer>(c.table)->NameDataItems)
            << "language " << c.language << " did not pick " << c.table;

        EXPECT_GE(names.size(), 120u) << c.table << " holds only " << names.size() << " names";
        std::map<std::string, std::size_t> firstIndex;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto [first, added] = firstIndex.emplace(names[i], i);
            EXPECT_TRUE(added) << c.table << " NameDataItems[" << i << "] \"" << names[i]
                               << "\" repeats NameDataItems[" << first->second << "]";
            EXPECT_FALSE(names[i].empty()) << c.table << " NameDataItems[" << i << "] is empty";
        }
    }
}

TEST_F(ShippedTablesTest, EachSignInWeekHoldsDays1To7) {
    for (const bool secondWeek : {false, true}) {
        const char* list = secondWeek ? "SecondDailyRewards" : "DailyRewards";
        GameDataSet::SetFreeReviveFlagHook([secondWeek] { return secondWeek; });
        Set().ResetDailyRewardData();
        const auto& days = Set().dailyRewardDataDictionary;
        std::string held;
        for (int32_t day : days.Keys())
            held += " " + KeyText(day);
        EXPECT_EQ(days.Count(), 7)
            << paths::DailyRewardData << " " << list << " holds days" << held;
        for (int32_t day = 1; day <= 7; ++day)
            EXPECT_TRUE(days.ContainsKey(day))
                << paths::DailyRewardData << " " << list << " has no day " << day;
    }
    EXPECT_TRUE(LoggedProblems().empty()) << Lines(LoggedProblems());
}

TEST_F(ShippedTablesTest, GachaCurrencyCardsExistAndGrantOneUnit) {
    // The gacha screen writes the drawn amount into these two cards' Count.
    const struct {
        const char* id;
        data::CurrencyType currency;
    } cards[] = {{"0", data::CurrencyType::Diamond}, {"1", data::CurrencyType::Gold}};
    for (const auto& card : cards) {
        const std::string where = RowName(std::string(paths::GachaBoxData) + " GachaBoxRewardItems",
                                          std::string(card.id));
        const auto* reward = Set().newGachaBoxRewardDictionary.Find(card.id);
        if (!reward) {
            ADD_FAILURE() << where << " is missing";
            continue;
        }
        const data::ItemReferenceData& ref = (*reward)->ItemRef;
        const auto* unit = ref.ItemType() == data::ItemType::Currency
                               ? Set().currencyItemDataDictionary.Find(ref.ItemID())
                               : nullptr;
        if (!unit) {
            ADD_FAILURE() << where << " names " << ref.ToString() << ", not a currency row";
            continue;
        }
        EXPECT_EQ((*unit)->CurrencyType, card.currency)
            << where << " names " << ref.ItemID() << " of "
            << engine::EnumToString((*unit)->CurrencyType) << ", not "
            << engine::EnumToString(card.currency);
        EXPECT_EQ((*unit)->Amount, 1) << where << " names " << ref.ItemID() << " of amount "
                                      << (*unit)->Amount << ", not one unit";
    }
}

TEST_F(ShippedTablesTest, EveryMissionCharacterHasItsAvatarMission) {
    for (const auto& [id, character] : Set().characterItemDataDictionary) {
        if (character->MissionID <= 0)
            continue;  // unlocked without a mission
        EXPECT_TRUE(Set().avatarMissionDic.ContainsKey(character->MissionID))
            << RowName(paths::CharacterItems, id) << " names MissionID " << character->MissionID
            << ", which " << paths::AvatarMissionData << " does not hold";
    }
}

TEST_F(ShippedTablesTest, RemoveAdsProductGrantsAnExemptAdPackage) {
    const std::string productID = "Product_RemoveAds";
    const auto* product = Set().productDataDictionary.Find(productID);
    ASSERT_NE(product, nullptr) << paths::ProductData << " has no " << productID;
    const data::ProductDataRef& grant = (*product)->itemRef;
    ASSERT_EQ(grant.category, data::ProductDataRef::Category::ShopItem)
        << productID << " grants a " << engine::EnumToString(grant.category) << ", not a shop row";
    const auto* shop = Set().shopItemDataDictionary.Find(grant.itemID);
    ASSERT_NE(shop, nullptr) << productID << " names shop row \"" << grant.itemID << "\", which "
                             << paths::ShopItems << " does not hold";
    const data::ItemReferenceData& sold = (*shop)->ItemRef;
    ASSERT_EQ(sold.ItemType(), data::ItemType::Package)
        << RowName(paths::ShopItems, grant.itemID) << " sells " << sold.ToString()
        << ", not a package";
    const auto* package = Set().packageItemDataDictionary.Find(sold.ItemID());
    ASSERT_NE(package, nullptr) << RowName(paths::ShopItems, grant.itemID) << " sells package \""
                                << sold.ItemID() << "\", which " << paths::PackageItemData
                                << " does not hold";
    EXPECT_TRUE(((*package)->ItemCategory & data::PackageCategoryFlag::ExemptAD) ==
                data::PackageCategoryFlag::ExemptAD)
        << RowName(paths::PackageItemData, sold.ItemID()) << " has ItemCategory "
        << engine::EnumToString((*package)->ItemCategory) << ", without ExemptAD";
}

TEST_F(ShippedTablesTest, EveryReferenceBetweenTablesResolves) {
    const std::vector<std::string> broken = TableReferences(Set()).Broken();
    EXPECT_TRUE(broken.empty()) << broken.size() << " broken references:" << Lines(broken);
}

// The walk itself, on small tables with a known broken reference.
class TableReferencesTest : public configtest::ConfigFixture {};

TEST_F(TableReferencesTest, ReportsTheRowOfABrokenReferenceAndPassesSoundOnes) {
    auto tables = configtest::MinimalTables();
    std::string& shop = tables["Common/ShopItems"];
    const std::string knight = R"("ItemID": "1002")";
    const auto at = shop.find(knight);
    ASSERT_NE(at, std::string::npos);
    shop.replace(at, knight.size(), R"("ItemID": "9999")");
    WriteTables(tables);
    GameDataSet::Instance().Init();

    const std::vector<std::string> broken = TableReferences(GameDataSet::Instance()).Broken();
    using ::testing::Contains;
    using ::testing::Each;
    using ::testing::HasSubstr;
    using ::testing::Not;
    EXPECT_THAT(broken, Contains("Common/ShopItems \"shop_knight\" ItemRef names Character "
                                 "\"9999\", which Common/CharacterItems does not hold"));
    // The minimal tables have two advertisement placements of the nine.
    EXPECT_THAT(broken, Contains("AdCategory enumeration names advertisement category "
                                 "\"GameSplash\", which Common/AdvertisementData does not hold"));
    // Sound references: the gold shop row, its product and the gold card.
    EXPECT_THAT(broken, Each(Not(HasSubstr("shop_gold"))));
    EXPECT_THAT(broken, Each(Not(HasSubstr("p.gold"))));
    EXPECT_THAT(broken, Each(Not(HasSubstr("gold_100"))));
}

}  // namespace

namespace {

// Every text id the code asks for, and every name key of the tables, has a text in both
// languages with tables; the other languages read the English ones, saying so once.
TEST_F(ShippedTablesTest, LanguageTablesHoldEveryTextInBothLanguages) {
    using data::Language;
    using data::Localization;
    for (const Language language : {Language::CHS, Language::ENU, Language::DEU}) {
        SCOPED_TRACE(engine::EnumToString(language));
        engine::Settings::SetInt(Localization::LanguagePrefsKey, static_cast<int>(language));
        Localization::ResetForTests();
        Localization& localization = Localization::Instance();
        for (int32_t id = 0; id < data::TranslationIDCount; ++id) {
            const auto name = engine::EnumToString(static_cast<data::TranslationID>(id));
            EXPECT_FALSE(localization.Get(name).IsNullOrEmpty()) << name;
            EXPECT_EQ(localization.Get(name), localization.Get(id)) << name;
        }
        for (const auto& [id, row] : Set().characterItemDataDictionary)
            EXPECT_FALSE(localization.Get(row->Name).IsNullOrEmpty()) << row->Name;
        for (const char* key : {"Language_Name_CHS", "Language_Name_ENU", "Gold", "Remove Ads"})
            EXPECT_FALSE(localization.Get(key).IsNullOrEmpty()) << key;
    }
    EXPECT_EQ(Localization::Instance().Get("Gold").Value(), "{0} Gold");
    Localization::ResetForTests();
    EXPECT_EQ(Lines(LoggedProblems()),
              "\n  [Warning] Language table Client/Languages_DEU is missing; the texts of "
              "Client/Languages_ENU are shown");
}

}  // namespace
