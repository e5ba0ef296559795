/*
 * Owns the one table set and the two replaceable hooks, loads the tables through GameDataBuilder,
 * and answers keyed lookups over the resulting indexes. Instance only creates an empty set, so
 * Init or TryInit must succeed before the lookups can find table rows. A lookup passes its index,
 * key and warning text to a shared helper, which hands back the stored pointer or nullptr. The
 * language hook affects loading, while the free-revive hook is consulted when the sign-in index is
 * rebuilt.
 */
#include "data/config/GameDataSet.h"

#include <type_traits>

#include "core/StringConstants.h"
#include "core/TarnelLogger.h"
#include "data/config/DataManager.h"
#include "data/config/GameDataBuilder.h"
#include "data/config/TableError.h"
#include "engine/system/Log.h"
#include "engine/system/Random.h"

namespace data {

namespace {

// Both hooks live outside the table set, so they can be installed before the first Instance call.
// An empty function stands for the default answer.
struct Hooks {
    std::function<std::string()> currentLanguage;
    std::function<bool()> freeReviveFlag;
};

// A function-local static is built on the first call, so setting a hook during another file's
// static initialisation still finds a constructed object.
Hooks& TheHooks() {
    static Hooks hooks;
    return hooks;
}

// Held by pointer so that ResetForTests can destroy the set and the next Instance call can make a
// fresh one.
std::unique_ptr<GameDataSet>& Holder() {
    static std::unique_ptr<GameDataSet> instance;
    return instance;
}

const core::ILogger& Logger() {
    return core::LoggerFor<GameDataSet>();
}

std::string CurrentLanguage() {
    const auto& hook = TheHooks().currentLanguage;
    // Calling an empty std::function throws std::bad_function_call, so the hook is tested first.
    return hook ? hook() : "CHS";
}

bool FreeReviveFlag() {
    const auto& hook = TheHooks().freeReviveFlag;
    return hook ? hook() : false;
}

// Enumeration keys are written by name.
template <class K>
auto KeyArgument(const K& key) {
    // The branch must be chosen at compile time: the return type is deduced from the one kept,
    // text for an enumeration and the key's own type otherwise.
    if constexpr (std::is_enum_v<K>)
        return engine::EnumToString(key);
    else
        return key;
}

// The entry under the key, else nullptr after the warning (none when warning is empty).
template <class K, class V>
const V* FindOrWarn(const core::Dictionary<K, V>& map, const K& key, std::string_view warning) {
    if (const V* found = map.Find(key))
        return found;
    // An empty warning text is how callers such as GetPlayerLevelData ask for a silent miss.
    if (!warning.empty())
        Logger().Warn(warning, KeyArgument(key));
    return nullptr;
}

// The row under the key, else nullptr after the warning.
template <class K, class V>
V Lookup(const core::Dictionary<K, V>& map, const K& key, std::string_view warning) {
    const V* found = FindOrWarn(map, key, warning);
    // Copying the stored shared pointer gives the caller a share in the row, so a row fetched
    // earlier outlives a later replacement of its index.
    return found ? *found : nullptr;
}

// The ladder tables report a miss on the engine log, as information.
template <class V>
V LookupLadder(const core::Dictionary<std::string, V>& map, const std::string& itemID) {
    if (const V* found = map.Find(itemID))
        return *found;
    engine::Log::Info("Invalid item id " + itemID);
    return nullptr;
}

}  // namespace

GameDataSet& GameDataSet::Instance() {
    auto& instance = Holder();
    if (!instance)
        instance = std::make_unique<GameDataSet>();
    return *instance;
}

// References obtained from Instance dangle after this call, and any hook a test needs must be
// installed again before the next Init.
void GameDataSet::ResetForTests() {
    Holder().reset();
    TheHooks() = Hooks{};
}

// Has no effect on the AI names once Init has succeeded, because later calls return before reading
// the language. Passing an empty function restores the default.
void GameDataSet::SetCurrentLanguageHook(std::function<std::string()> hook) {
    TheHooks().currentLanguage = std::move(hook);
}

void GameDataSet::SetFreeReviveFlagHook(std::function<bool()> hook) {
    TheHooks().freeReviveFlag = std::move(hook);
}

// The language is compared by exact text: "CHS" passes true to the builder, while "ENU" or "chs"
// passes false. A failed attempt reads the hook again on the next try.
void GameDataSet::Init() {
    if (initialized)
        return;
    // Built aside and taken over whole, so a failure leaves nothing half loaded.
    GameDataTables tables =
        GameDataBuilder(DataManager::Instance(), CurrentLanguage() == "CHS").Build();
    // The cast limits the move to the base part holding the indexes; the initialized flag belongs
    // to the derived class and is set separately.
    static_cast<GameDataTables&>(*this) = std::move(tables);
    // Set last, so an exception from the hook or the builder leaves it false and the next Init
    // runs in full.
    initialized = true;
}

// Only TableError becomes false; any other exception, such as one thrown by the language hook,
// still reaches the caller.
bool GameDataSet::TryInit() {
    try {
        Init();
        return true;
    } catch (const TableError& e) {
        Logger().Error(e);
        return false;
    }
}

// Call this after Init, since a successful Init replaces all indexes, including this one. The
// assignment happens only once the builder has returned, which is why a TableError keeps the
// previous rewards.
void GameDataSet::ResetDailyRewardData() {
    try {
        dailyRewardDataDictionary =
            GameDataBuilder(DataManager::Instance(), true).BuildDailyRewards(FreeReviveFlag());
    } catch (const TableError& e) {
        Logger().Error(e);
    }
}

RecordPtr<CurrencyItemData> GameDataSet::GetCurrencyItemData(const std::string& itemID) const {
    return Lookup(currencyItemDataDictionary, itemID, "Invalid itemID {0}");
}

RecordPtr<ShopItemData> GameDataSet::GetShopItemData(const std::string& id) const {
    return Lookup(shopItemDataDictionary, id, "Invalid ShopItem ID {0}");
}

RecordPtr<CharacterItemData> GameDataSet::GetCharacterItemData(const std::string& itemID) const {
    return Lookup(characterItemDataDictionary, itemID, "Invalid knife itemID {0}");
}

const std::vector<RecordPtr<CharacterItemData>>* GameDataSet::GetCharacterType(
    CharacterType type) const {
    // The result points to the whole group rather than to a row, so callers must test it for
    // nullptr before iterating.
    return FindOrWarn(characterItemTypeDataDictionary, type, "");
}

RecordPtr<FragmentItemData> GameDataSet::GetFragmentItemData(const std::string& itemID) const {
    return Lookup(fragmentItemDataDictionary, itemID, "Invalid itemID {0}");
}

RecordPtr<KPIConfig> GameDataSet::GetKPIConfig(KPIType type) const {
    return Lookup(kpiConfigDictionary, type, "Invalid kpi type {0}");
}

RecordPtr<LevelData> GameDataSet::GetLevelData(int32_t levelID) const {
    return Lookup(levelDataDictionary, levelID, "Invalid level ID {0}");
}

RecordPtr<LevelData> GameDataSet::GetLevelDataWithIndex(int32_t index) const {
    return Lookup(levelDataIndexKeyDictionary, index, "Invalid index level {0}");
}

RecordPtr<PlayerLevelItem> GameDataSet::GetPlayerLevelItem(int32_t level) const {
    return Lookup(playerLevelItemDictionary, level, "Invalid level {0}");
}

RecordPtr<PackageItemData> GameDataSet::GetPackageItemData(const std::string& itemID) const {
    return Lookup(packageItemDataDictionary, itemID, "Invalid itemID {0}");
}

// No index exists by category, so this walks the packages. The test is equality, not a bit test: a
// row whose value is 3 does not match ExemptAD (1), and asking for None finds a row with no flags
// set.
RecordPtr<PackageItemData> GameDataSet::GetPackageItemData(PackageCategoryFlag category) const {
    for (const auto& [id, package] : packageItemDataDictionary) {
        if (package->ItemCategory == category)
            return package;
    }
    Logger().Warn("Invalid PackageCategoryFlag {0}", engine::EnumToString(category));
    return nullptr;
}

RecordPtr<AdvertisementItem> GameDataSet::GetAdvertisementItemData(AdCategory category) const {
    return Lookup(advertisementItemCategoryDictionary, category, "Invalid AdCategory {0}");
}

RecordPtr<AdvertisementItem> GameDataSet::GetAdvertisementItemData(
    const std::string& itemID) const {
    return Lookup(advertisementItemDictionary, itemID, "Invalid itemID {0}");
}

RecordPtr<ProductData> GameDataSet::GetProductData(const std::string& productID) const {
    return Lookup(productDataDictionary, productID, "Invalid product ID {0}");
}

RecordPtr<AvatarMissionData> GameDataSet::GetAvatarMissionData(int32_t missionID) const {
    return Lookup(avatarMissionDic, missionID, "Invalid mission ID {0}");
}

RecordPtr<DailyRewardData> GameDataSet::GetDailyRewardData(int32_t day) const {
    return Lookup(dailyRewardDataDictionary, day, "Invalid day {0}");
}

RecordPtr<DailyMissionData> GameDataSet::GetDailyMissionData(int32_t missionID) const {
    return Lookup(dailyMissionDataDictionary, missionID, "Invalid mission ID {0}");
}

RecordPtr<AchievementMissionData> GameDataSet::GetAchievementMissionData(int32_t missionID) const {
    return Lookup(achievementMissionDataDictionary, missionID, "Invalid mission ID {0}");
}

RecordPtr<PlayerLevelData> GameDataSet::GetPlayerLevelData(int32_t level) const {
    return Lookup(playerLevelDictionary, level, "");
}

RecordPtr<PlayerMissionData> GameDataSet::GetPlayerMissionData(int32_t missionID) const {
    return Lookup(playerMissionDictionary, missionID, "");
}

RecordPtr<NewGachaBoxRarityConfig> GameDataSet::GetGachaBoxRarityItemData(
    const std::string& rarityItemID) const {
    return Lookup(newGachaBoxRarityDictionary, rarityItemID, "Invalid itemID {0}");
}

std::shared_ptr<NewGachaBoxConfig> GameDataSet::GetGachaBoxItemData(
    const std::string& gachaBoxItemID) const {
    // This index stores pointers to non-const rows, so a change made through the result is seen by
    // every other holder of that row.
    return Lookup(newGachaBoxRewardDictionary, gachaBoxItemID, "Invalid itemID {0}");
}

RecordPtr<FreeGoldReward> GameDataSet::GetFreeGoldReward(const std::string& id) const {
    return Lookup(freeGoldRewardsDictionary, id, "Invalid id {0}");
}

const std::vector<RecordPtr<ShopItemData>>* GameDataSet::GetShopItemsData(ItemType type) const {
    return FindOrWarn(shopItemTypeDataDictionary, type, "Invalid ItemType {0}");
}

// Both parts must match: Shop with quality B looks up "Shop#B", and a row under "Shop#A" does not
// serve instead. The key comes from the builder's public helper, which keeps its spelling in one
// place.
RecordPtr<NewGachaBoxRarityConfig> GameDataSet::GetGachaBoxRarityItemDataByQualityType(
    GachaBoxType type, QualityLevel quality) const {
    if (const auto* found =
            newGachaBoxQualityTypeDictionary.Find(GameDataBuilder::QualityTypeKey(type, quality)))
        return *found;
    Logger().Warn("Invalid type {0}", engine::EnumToString(type));
    return nullptr;
}

RecordPtr<FreeGachaBox> GameDataSet::GetFreeGachaBox(int32_t index) const {
    return Lookup(freeGachaBoxDictionary, index, "Invalid index {0}");
}

RecordPtr<DayLoginReward> GameDataSet::GetDayLoginReward(int32_t day) const {
    return Lookup(dayLoginRewardDictionary, day, "Invalid day {0}");
}

RecordPtr<CharacterItemData> GameDataSet::GetCharacterByMissionId(int32_t missionId) const {
    return Lookup(characterMissionDictionary, missionId, "Invalid character mission {0}");
}

RecordPtr<LadderGroupData> GameDataSet::GetLadderGroupData(LadderTournamentGroup group) const {
    return Lookup(ladderGroupDataDictionary, group, "");
}

// Uses the ladder helper rather than Lookup, so a miss does not pass through the class's logger.
RecordPtr<LadderMissionData> GameDataSet::GetLadderMissionData(const std::string& itemID) const {
    return LookupLadder(ladderMissionDataDictionary, itemID);
}

RecordPtr<LadderRewardData> GameDataSet::GetLadderRewardData(const std::string& itemID) const {
    return LookupLadder(ladderGroupRewardDictionary, itemID);
}

int32_t GameDataSet::GetPlayerRankIndex(const std::string&) const {
    // The upper bound is left out: with a RankCount of 100 the call is Range(1, 99) and yields 1
    // to 98. Each call draws again, so repeated calls for one id can give different ranks.
    return engine::Random::Range(1, core::StringConstants::RankCount - 1);
}

}  // namespace data
