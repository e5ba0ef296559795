#pragma once

#include <string>

#include "data/config/GameDataTables.h"

namespace data {

class DataManager;

// Builds every index of the table set from the tables the loader gives, in the game's
// fixed order of nineteen steps. Any table that is missing or unreadable, lacks one of its
// lists, or holds two rows under one key throws TableError naming the table and the row;
// nothing half built is handed out.
class GameDataBuilder {
public:
    GameDataBuilder(DataManager& loader, bool chineseNames)
        : loader_(loader), chineseNames_(chineseNames) {}

    GameDataTables Build();
    // The sign-in index of the first week, or of the second and later weeks.
    RecordMap<int32_t, DailyRewardData> BuildDailyRewards(bool secondWeek);

    // "{type}#{quality}" by enumerator names, e.g. "Shop#B".
    static std::string QualityTypeKey(GachaBoxType type, QualityLevel quality);

private:
    void LoadNames(GameDataTables& tables);
    void LoadKpiConfigs(GameDataTables& tables);
    void LoadCurrencies(GameDataTables& tables);
    void LoadCharacters(GameDataTables& tables);
    void LoadLevels(GameDataTables& tables);
    void LoadFragments(GameDataTables& tables);
    void LoadPackages(GameDataTables& tables);
    void LoadAdvertisements(GameDataTables& tables);
    void LoadShopItems(GameDataTables& tables);
    void LoadProducts(GameDataTables& tables);
    void LoadAvatarMissions(GameDataTables& tables);
    void LoadDailyRewards(GameDataTables& tables);
    void LoadMissions(GameDataTables& tables);
    void LoadLadder(GameDataTables& tables);
    void LoadPlayerLevels(GameDataTables& tables);
    void LoadPlayerLevelItems(GameDataTables& tables);
    void LoadGachaBoxes(GameDataTables& tables);
    void LoadGachaBoxTypes(GameDataTables& tables);
    void LoadLuckyPlate(GameDataTables& tables);

    DataManager& loader_;
    bool chineseNames_;
};

}  // namespace data
