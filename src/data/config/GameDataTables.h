#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Dictionary.h"
#include "data/config/ConfigContainers.h"

namespace data {

// A row of a loaded table. Rows are shared with the loader's cache and read-only.
template <class T>
using RecordPtr = std::shared_ptr<const T>;
// An index of rows by key, enumerated in table order.
template <class K, class T>
using RecordMap = core::Dictionary<K, RecordPtr<T>>;
// Rows grouped by a key: groups in order of first appearance, rows in table order.
template <class K, class T>
using RecordGroups = core::Dictionary<K, std::vector<RecordPtr<T>>>;

// Every index the game looks its configuration up in (see GameDataSet). Read-only once
// built; only the sign-in index is rebuilt by GameDataSet::ResetDailyRewardData.
struct GameDataTables {
    std::vector<std::string> AINameList;
    RecordMap<std::string, CurrencyItemData> currencyItemDataDictionary;
    RecordMap<std::string, CharacterItemData> characterItemDataDictionary;
    RecordGroups<CharacterType, CharacterItemData> characterItemTypeDataDictionary;
    RecordMap<int32_t, CharacterItemData> characterMissionDictionary;
    RecordMap<int32_t, LevelData> levelDataDictionary;
    RecordMap<int32_t, LevelData> levelDataIndexKeyDictionary;
    RecordMap<KPIType, KPIConfig> kpiConfigDictionary;
    RecordMap<int32_t, DailyMissionData> dailyMissionDataDictionary;
    RecordMap<int32_t, AchievementMissionData> achievementMissionDataDictionary;
    RecordGroups<DailyMissionType, DailyMissionData> dailyMissionGroupDictionary;
    RecordMap<std::string, FragmentItemData> fragmentItemDataDictionary;
    RecordMap<std::string, ShopItemData> shopItemDataDictionary;  // shop id -> row, file order
    RecordGroups<ItemType, ShopItemData> shopItemTypeDataDictionary;
    RecordMap<std::string, PackageItemData> packageItemDataDictionary;
    RecordMap<std::string, AdvertisementItem> advertisementItemDictionary;
    RecordMap<AdCategory, AdvertisementItem> advertisementItemCategoryDictionary;
    RecordMap<std::string, ProductData> productDataDictionary;
    RecordMap<int32_t, AvatarMissionData> avatarMissionDic;
    RecordMap<std::string, NewGachaBoxRarityConfig> newGachaBoxRarityDictionary;
    // Writable rows: the gacha screen sets the Count of the currency cards "0" and "1".
    core::Dictionary<std::string, std::shared_ptr<NewGachaBoxConfig>> newGachaBoxRewardDictionary;
    RecordMap<std::string, NewGachaBoxRarityConfig> newGachaBoxQualityTypeDictionary;
    RecordMap<int32_t, FreeGachaBox> freeGachaBoxDictionary;
    RecordMap<int32_t, DayLoginReward> dayLoginRewardDictionary;
    RecordMap<std::string, FreeGoldReward> freeGoldRewardsDictionary;
    RecordMap<int32_t, DailyRewardData> dailyRewardDataDictionary;
    RecordMap<LadderTournamentGroup, LadderGroupData> ladderGroupDataDictionary;
    RecordMap<std::string, LadderMissionData> ladderMissionDataDictionary;
    RecordMap<std::string, LadderRewardData> ladderGroupRewardDictionary;
    RecordMap<int32_t, PlayerLevelData> playerLevelDictionary;
    RecordMap<int32_t, PlayerMissionData> playerMissionDictionary;
    RecordMap<int32_t, PlayerLevelItem> playerLevelItemDictionary;
    RecordMap<int32_t, LuckyPlateItem> luckyPlateDictionary;
};

}  // namespace data
