#include "data/config/GameDataBuilder.h"

#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Format.h"
#include "core/JsonError.h"
#include "data/config/ConfigTablePaths.h"
#include "data/config/DataManager.h"
#include "data/config/TableError.h"

namespace data {

namespace {

namespace paths = ConfigTablePaths;

// Where a row sits, for error messages: "Common/Level: LevelList[3]", or for a member of
// an object "Common/ShopItems: ShopItems.gold_1".
struct RowPlace {
    std::string_view table;
    std::string_view list;
    std::size_t index = 0;
    const std::string* member = nullptr;

    std::string Describe() const {
        return std::string(table) + ": " + std::string(list) +
               (member ? "." + *member : "[" + std::to_string(index) + "]");
    }
};

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>)
        return "\"" + key + "\"";
    else if constexpr (std::is_enum_v<K>)
        return engine::EnumToString(key);
    else
        return std::to_string(key);
}

template <class C>
std::shared_ptr<const C> LoadTable(DataManager& loader, std::string_view path) {
    std::shared_ptr<const C> table;
    try {
        table = loader.Load<C>(path);
    } catch (const core::JsonError& e) {
        throw TableError(e.what());
    } catch (const TableError& e) {
        throw TableError(std::string(path) + ": " + e.what());
    }
    if (!table)
        throw TableError(std::string(path) +
                         ": the table is missing or was loaded as another type (see the log)");
    return table;
}

template <class T>
const std::vector<T>& ListOf(const std::optional<std::vector<T>>& list, std::string_view path,
                             std::string_view name) {
    if (!list)
        throw TableError(std::string(path) + ": the list " + std::string(name) +
                         " is missing; write [] for none");
    return *list;
}

// Calls visit(row, place) for each row of a table's list, in list order; each row is
// shared with the table it belongs to.
template <class C, class T, class Visit>
void ForEachRow(const std::shared_ptr<const C>& table, const std::optional<std::vector<T>>& list,
                std::string_view path, std::string_view name, Visit&& visit) {
    const std::vector<T>& rows = ListOf(list, path, name);
    for (std::size_t i = 0; i < rows.size(); ++i)
        visit(RecordPtr<T>(table, &rows[i]), RowPlace{path, name, i});
}

template <class K, class V>
void AddRow(core::Dictionary<K, V>& map, const K& key, V row, std::string_view keyName,
            const RowPlace& place) {
    if (!map.TryAdd(key, std::move(row)))
        throw TableError(place.Describe() + ": duplicate " + std::string(keyName) + " " +
                         KeyText(key));
}

// A row visitor for ForEachRow that indexes each row under its member `key`.
template <class K, class T, class Row>
auto IndexBy(RecordMap<K, T>& map, K Row::*key, std::string_view keyName) {
    return [&map, key, keyName](const RecordPtr<T>& row, const RowPlace& place) {
        AddRow(map, (*row).*key, row, keyName, place);
    };
}

template <class K, class V>
void AddToGroup(core::Dictionary<K, std::vector<V>>& groups, const K& key, V row) {
    if (auto* group = groups.Find(key))
        group->push_back(std::move(row));
    else
        groups.Add(key, std::vector<V>{std::move(row)});
}

}  // namespace

std::string GameDataBuilder::QualityTypeKey(GachaBoxType type, QualityLevel quality) {
    return core::Format("{0}#{1}", engine::EnumToString(type), engine::EnumToString(quality));
}

GameDataTables GameDataBuilder::Build() {
    GameDataTables tables;
    LoadNames(tables);
    LoadKpiConfigs(tables);
    LoadCurrencies(tables);
    LoadCharacters(tables);
    LoadLevels(tables);
    LoadFragments(tables);
    LoadPackages(tables);
    LoadAdvertisements(tables);
    LoadShopItems(tables);
    LoadProducts(tables);
    LoadAvatarMissions(tables);
    LoadDailyRewards(tables);
    LoadMissions(tables);
    LoadLadder(tables);
    LoadPlayerLevels(tables);
    LoadPlayerLevelItems(tables);
    LoadGachaBoxes(tables);
    LoadGachaBoxTypes(tables);
    LoadLuckyPlate(tables);
    return tables;
}

void GameDataBuilder::LoadNames(GameDataTables& tables) {
    const std::string_view path = chineseNames_ ? paths::Name : paths::EnglishName;
    auto table = LoadTable<AINameContainer>(loader_, path);
    tables.AINameList = ListOf(table->NameDataItems, path, "NameDataItems");
}

void GameDataBuilder::LoadKpiConfigs(GameDataTables& tables) {
    const auto path = paths::KPIConfig;
    auto table = LoadTable<KPIContainer>(loader_, path);
    ForEachRow(table, table->Configs, path, "Configs",
               IndexBy(tables.kpiConfigDictionary, &KPIConfig::Type, "Type"));
}

void GameDataBuilder::LoadCurrencies(GameDataTables& tables) {
    const auto path = paths::CurrencyItems;
    auto table = LoadTable<CurrencyItemContainer>(loader_, path);
    ForEachRow(table, table->CurrencyItems, path, "CurrencyItems",
               IndexBy(tables.currencyItemDataDictionary, &CurrencyItemData::itemID, "ItemID"));
}

void GameDataBuilder::LoadCharacters(GameDataTables& tables) {
    const auto path = paths::CharacterItems;
    auto table = LoadTable<CharacterItemContainer>(loader_, path);
    ForEachRow(table, table->Skin, path, "Skin", [&](auto row, const RowPlace& place) {
        AddRow(tables.characterItemDataDictionary, row->itemID, row, "ItemID", place);
        if (row->MissionID >= 1)
            AddRow(tables.characterMissionDictionary, row->MissionID, row, "MissionID", place);
        AddToGroup(tables.characterItemTypeDataDictionary, row->type, row);
    });
}

void GameDataBuilder::LoadLevels(GameDataTables& tables) {
    const auto path = paths::Level;
    auto table = LoadTable<LevelContainer>(loader_, path);
    ForEachRow(table, table->LevelList, path, "LevelList", [&](auto row, const RowPlace& place) {
        AddRow(tables.levelDataDictionary, row->LevelID, row, "LevelID", place);
        AddRow(tables.levelDataIndexKeyDictionary, row->LevelIndex, row, "LevelIndex", place);
    });
}

void GameDataBuilder::LoadFragments(GameDataTables& tables) {
    const auto path = paths::FragmentItems;
    auto table = LoadTable<FragmentItemContainer>(loader_, path);
    ForEachRow(table, table->FragmentItems, path, "FragmentItems",
               IndexBy(tables.fragmentItemDataDictionary, &FragmentItemData::itemID, "ItemID"));
}

void GameDataBuilder::LoadPackages(GameDataTables& tables) {
    const auto path = paths::PackageItemData;
    auto table = LoadTable<PackageItemContainer>(loader_, path);
    ForEachRow(table, table->PackageItems, path, "PackageItems",
               IndexBy(tables.packageItemDataDictionary, &PackageItemData::itemID, "ItemID"));
}

void GameDataBuilder::LoadAdvertisements(GameDataTables& tables) {
    const auto path = paths::AdvertisementData;
    auto table = LoadTable<AdvertisementContainer>(loader_, path);
    ForEachRow(table, table->AdvertisementItems, path, "AdvertisementItems",
               [&](auto row, const RowPlace& place) {
                   AddRow(tables.advertisementItemDictionary, row->ItemID, row, "ItemID", place);
                   AddRow(tables.advertisementItemCategoryDictionary, row->Category, row,
                          "Category", place);
               });
}

void GameDataBuilder::LoadShopItems(GameDataTables& tables) {
    const auto path = paths::ShopItems;
    auto table = LoadTable<ShopItemContainer>(loader_, path);
    if (!table->ShopItems)
        throw TableError(std::string(path) +
                         ": the object ShopItems is missing; write {} for none");
    // The shop id is the row's key in the file; rows group in file order.
    for (const auto& [id, item] : *table->ShopItems) {
        RecordPtr<ShopItemData> row(table, &item);
        const RowPlace place{path, "ShopItems", 0, &id};
        AddRow(tables.shopItemDataDictionary, id, row, "shop id", place);
        AddToGroup(tables.shopItemTypeDataDictionary, row->Category, row);
    }
}

void GameDataBuilder::LoadProducts(GameDataTables& tables) {
    const auto path = paths::ProductData;
    auto table = LoadTable<ProductContainer>(loader_, path);
    ForEachRow(table, table->Products, path, "Products",
               IndexBy(tables.productDataDictionary, &ProductData::productID, "productID"));
}

void GameDataBuilder::LoadAvatarMissions(GameDataTables& tables) {
    const auto path = paths::AvatarMissionData;
    auto table = LoadTable<AvatarMissionContainer>(loader_, path);
    ForEachRow(table, table->AvatarMissions, path, "AvatarMissions",
               IndexBy(tables.avatarMissionDic, &AvatarMissionData::MissionID, "MissionID"));
}

void GameDataBuilder::LoadDailyRewards(GameDataTables& tables) {
    tables.dailyRewardDataDictionary = BuildDailyRewards(false);
    // The later weeks are indexed only when the sign-in box asks; checked now so that a
    // broken list stops loading here rather than failing later in a menu.
    BuildDailyRewards(true);
}

RecordMap<int32_t, DailyRewardData> GameDataBuilder::BuildDailyRewards(bool secondWeek) {
    const auto path = paths::DailyRewardData;
    auto table = LoadTable<DailyRewardContainer>(loader_, path);
    RecordMap<int32_t, DailyRewardData> days;
    ForEachRow(table, secondWeek ? table->SecondDailyRewards : table->DailyRewards, path,
               secondWeek ? "SecondDailyRewards" : "DailyRewards",
               IndexBy(days, &DailyRewardData::Day, "Day"));
    return days;
}

void GameDataBuilder::LoadMissions(GameDataTables& tables) {
    const auto path = paths::MissionData;
    auto table = LoadTable<MissionContainer>(loader_, path);
    ForEachRow(
        table, table->DailyMissions, path, "DailyMissions", [&](auto row, const RowPlace& place) {
            AddRow(tables.dailyMissionDataDictionary, row->MissionID, row, "MissionID", place);
            AddToGroup(tables.dailyMissionGroupDictionary, row->MissionType, row);
        });
    ForEachRow(table, table->AchievementMissions, path, "AchievementMissions",
               IndexBy(tables.achievementMissionDataDictionary, &AchievementMissionData::MissionID,
                       "MissionID"));
}

void GameDataBuilder::LoadLadder(GameDataTables& tables) {
    const auto path = paths::LadderTournament;
    auto table = LoadTable<LadderTournamentContainer>(loader_, path);
    ForEachRow(table, table->Groups, path, "Groups",
               IndexBy(tables.ladderGroupDataDictionary, &LadderGroupData::Group, "Group"));
    ForEachRow(
        table, table->Missions, path, "Missions",
        IndexBy(tables.ladderMissionDataDictionary, &LadderMissionData::MissionID, "MissionID"));
    ForEachRow(
        table, table->Rewards, path, "Rewards",
        IndexBy(tables.ladderGroupRewardDictionary, &LadderRewardData::RewardID, "RewardID"));
}

void GameDataBuilder::LoadPlayerLevels(GameDataTables& tables) {
    const auto path = paths::PlayerLevelData;
    auto table = LoadTable<PlayerLevelDataContainer>(loader_, path);
    ForEachRow(table, table->PlayerLevels, path, "PlayerLevels",
               IndexBy(tables.playerLevelDictionary, &PlayerLevelData::Level, "Level"));
    ForEachRow(table, table->PlayerMissions, path, "PlayerMissions",
               IndexBy(tables.playerMissionDictionary, &PlayerMissionData::MissionID, "MissionID"));
}

void GameDataBuilder::LoadPlayerLevelItems(GameDataTables& tables) {
    const auto path = paths::PlayerLevelItems;
    auto table = LoadTable<PlayerLevelItemContainer>(loader_, path);
    ForEachRow(table, table->levelItems, path, "levelItems",
               IndexBy(tables.playerLevelItemDictionary, &PlayerLevelItem::level, "level"));
}

void GameDataBuilder::LoadGachaBoxes(GameDataTables& tables) {
    const auto path = paths::GachaBoxData;
    auto table = LoadTable<GachaBoxDataContainer>(loader_, path);
    ForEachRow(
        table, table->RarityItems, path, "RarityItems", [&](auto row, const RowPlace& place) {
            AddRow(tables.newGachaBoxRarityDictionary, row->ItemID, row, "ItemID", place);
            AddRow(tables.newGachaBoxQualityTypeDictionary,
                   QualityTypeKey(row->type, row->qualityLevel), row, "type#qualityLevel", place);
        });
    // The box rewards are the one kind of row a caller may change (the gacha screen writes
    // the drawn amount into the currency cards), so they are handed out writable. The
    // loader made them as writable objects; only its cache calls them const.
    auto writable = std::const_pointer_cast<GachaBoxDataContainer>(table);
    ForEachRow(table, table->GachaBoxRewardItems, path, "GachaBoxRewardItems",
               [&](auto row, const RowPlace& place) {
                   std::shared_ptr<NewGachaBoxConfig> reward(
                       writable, const_cast<NewGachaBoxConfig*>(row.get()));
                   AddRow(tables.newGachaBoxRewardDictionary, reward->ItemID, reward, "ItemID",
                          place);
               });
}

void GameDataBuilder::LoadGachaBoxTypes(GameDataTables& tables) {
    const auto path = paths::GachaBoxTypeData;
    auto table = LoadTable<GachaBoxTypeContainer>(loader_, path);
    ForEachRow(table, table->freeItems, path, "freeItems",
               IndexBy(tables.freeGachaBoxDictionary, &FreeGachaBox::index, "index"));
    ForEachRow(table, table->dayLoginRewards, path, "dayLoginRewards",
               IndexBy(tables.dayLoginRewardDictionary, &DayLoginReward::day, "day"));
    ForEachRow(table, table->freeGoldRewards, path, "freeGoldRewards",
               IndexBy(tables.freeGoldRewardsDictionary, &FreeGoldReward::id, "id"));
}

void GameDataBuilder::LoadLuckyPlate(GameDataTables& tables) {
    const auto path = paths::LuckyPlateData;
    auto table = LoadTable<LuckyPlateContainer>(loader_, path);
    ForEachRow(table, table->items, path, "items",
               IndexBy(tables.luckyPlateDictionary, &LuckyPlateItem::index, "index"));
}

}  // namespace data
