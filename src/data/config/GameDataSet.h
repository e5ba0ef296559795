#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TypeName.h"
#include "data/config/GameDataTables.h"

namespace data {

// Every configuration table the game plays by, indexed by the keys callers look rows up
// with. Init loads the nineteen tables once through the DataManager; the index fields
// (GameDataTables) are public and read directly, and enumerate in table order. Rows are
// shared with the loader's cache and read-only (the gacha currency cards excepted).
//
// A lookup that misses logs its warning through the class's leveled logger and gives
// nullptr. Main thread only.
class GameDataSet : public GameDataTables {
public:
    // The one table set, made on first use; empty until Init.
    static GameDataSet& Instance();
    // Forgets the table set and puts both hooks back to their defaults (tests).
    static void ResetForTests();

    // The current language of the localization service, by name ("CHS", "ENU", ...); read
    // once, by the first successful Init, to choose the AI name table. Default: "CHS".
    static void SetCurrentLanguageHook(std::function<std::string()> hook);
    // Whether the profile mirror's FreeReviveFlag is set (the first sign-in week is done);
    // read by ResetDailyRewardData. Default: false.
    static void SetFreeReviveFlagHook(std::function<bool()> hook);

    // Loads every table once; later calls return at once. A table that is missing, does not
    // read, lacks a list or holds a duplicate key throws TableError naming the table and
    // the row; the set then stays as it was (uninitialised) and a later Init tries again.
    void Init();
    // Init, logging the error (Error level) and returning false instead of throwing.
    bool TryInit();
    bool IsInitialized() const { return initialized; }

    // Rebuilds the sign-in index from the sign-in table: the second and later weeks when
    // the FreeReviveFlag hook says so, else the first week. When the table cannot give
    // them, the error is logged and the index stays as it was.
    void ResetDailyRewardData();

    RecordPtr<CurrencyItemData> GetCurrencyItemData(const std::string& itemID) const;
    RecordPtr<ShopItemData> GetShopItemData(const std::string& id) const;
    RecordPtr<CharacterItemData> GetCharacterItemData(const std::string& itemID) const;
    // The character rows of a type in table order; nullptr (silently) for none.
    const std::vector<RecordPtr<CharacterItemData>>* GetCharacterType(CharacterType type) const;
    RecordPtr<FragmentItemData> GetFragmentItemData(const std::string& itemID) const;
    RecordPtr<KPIConfig> GetKPIConfig(KPIType type) const;
    RecordPtr<LevelData> GetLevelData(int32_t levelID) const;
    // The level whose LevelIndex (play order) is index.
    RecordPtr<LevelData> GetLevelDataWithIndex(int32_t index) const;
    RecordPtr<PlayerLevelItem> GetPlayerLevelItem(int32_t level) const;
    RecordPtr<PackageItemData> GetPackageItemData(const std::string& itemID) const;
    // The first package in table order whose ItemCategory equals category.
    RecordPtr<PackageItemData> GetPackageItemData(PackageCategoryFlag category) const;
    RecordPtr<AdvertisementItem> GetAdvertisementItemData(AdCategory category) const;
    RecordPtr<AdvertisementItem> GetAdvertisementItemData(const std::string& itemID) const;
    RecordPtr<ProductData> GetProductData(const std::string& productID) const;
    RecordPtr<AvatarMissionData> GetAvatarMissionData(int32_t missionID) const;
    RecordPtr<DailyRewardData> GetDailyRewardData(int32_t day) const;
    RecordPtr<DailyMissionData> GetDailyMissionData(int32_t missionID) const;
    RecordPtr<AchievementMissionData> GetAchievementMissionData(int32_t missionID) const;
    // Silent on a miss.
    RecordPtr<PlayerLevelData> GetPlayerLevelData(int32_t level) const;
    // Silent on a miss.
    RecordPtr<PlayerMissionData> GetPlayerMissionData(int32_t missionID) const;
    RecordPtr<NewGachaBoxRarityConfig> GetGachaBoxRarityItemData(
        const std::string& rarityItemID) const;
    // Writable: the gacha screen sets the Count of the currency cards "0" and "1".
    std::shared_ptr<NewGachaBoxConfig> GetGachaBoxItemData(const std::string& gachaBoxItemID) const;
    RecordPtr<FreeGoldReward> GetFreeGoldReward(const std::string& id) const;

    // Shop rows of a category, in the shop table's order.
    const std::vector<RecordPtr<ShopItemData>>* GetShopItemsData(ItemType type) const;
    // The box kind keyed "{type}#{quality}" ("Shop#B").
    RecordPtr<NewGachaBoxRarityConfig> GetGachaBoxRarityItemDataByQualityType(
        GachaBoxType type, QualityLevel quality) const;
    RecordPtr<FreeGachaBox> GetFreeGachaBox(int32_t index) const;
    RecordPtr<DayLoginReward> GetDayLoginReward(int32_t day) const;
    RecordPtr<CharacterItemData> GetCharacterByMissionId(int32_t missionId) const;
    // Silent on a miss.
    RecordPtr<LadderGroupData> GetLadderGroupData(LadderTournamentGroup group) const;
    // A miss is an information line of the engine log.
    RecordPtr<LadderMissionData> GetLadderMissionData(const std::string& itemID) const;
    RecordPtr<LadderRewardData> GetLadderRewardData(const std::string& itemID) const;
    // A uniform random rank from 1 to StringConstants::RankCount - 2; the id is not used.
    int32_t GetPlayerRankIndex(const std::string& itemID) const;

private:
    bool initialized = false;
};

}  // namespace data

CORE_TYPE_NAME(data::GameDataSet, "Vorrel.Kestrun.GameDataSet");
