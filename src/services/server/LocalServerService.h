#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/TimeService.h"
#include "core/TypeName.h"
#include "data/config/GameDataTables.h"
#include "data/config/ItemRecords.h"
#include "data/document/Inventory.h"
#include "data/document/Player.h"
#include "data/document/State.h"
#include "engine/object/Ref.h"
#include "engine/object/Subscription.h"
#include "platform/ads/AdsResult.h"
#include "platform/purchase/PurchaseArgs.h"
#include "services/server/IDocumentStorage.h"
#include "services/server/IServerNetworkService.h"
#include "services/server/IServerService.h"
#include "services/server/ObjectiveManager.h"
#include "services/server/ServerRandom.h"

namespace data {
class GameDataSet;
struct AdvertisementItem;
}  // namespace data

namespace services {

class ClientService;

// The game server inside the application process. It owns the player's three documents
// and the rules of the meta-game; no operation returns a result: every answer is an event
// of ClientService, and every change of a document is marked for saving with the storage
// and then pushed (as a delta buffer) through ClientService's push events, pushes before
// the reply. Most requests reach it through the request queue; some callers call it
// directly on Instance(). Main thread only.
//
// Lifecycle: the host sets the client facade and calls Init once; the start-up calls
// BeginGame once; at quit the host calls EndGame and then Shutdown.
class LocalServerService final : public IServerService {
public:
    using StorageProvider = std::function<std::shared_ptr<IDocumentStorage>()>;

    // The one server, made on first use.
    static LocalServerService& Instance();
    // Replaces the server with a fresh, uninitialised one (tests). A host or request queue
    // still holding the old one must be gone first.
    static void ResetForTests();

    // Where Init takes the save storage from. The game installs the save storage here
    // (AdaptSingletonStorage<DatabaseService>()); with none installed, Init logs an error and keeps
    // the documents in memory (MemoryDocumentStorage). An empty function restores that.
    static void SetStorageProvider(StorageProvider provider);
    // The seed Init gives the server's generator instead of one from the cryptographic
    // source (tests); nullopt restores the cryptographic seed.
    static void SetRandomSeedForTests(std::optional<int32_t> seed);

    LocalServerService();
    ~LocalServerService() override;
    LocalServerService(const LocalServerService&) = delete;
    LocalServerService& operator=(const LocalServerService&) = delete;

    // The facade that carries replies and pushes; set by the host before Init. Until set,
    // ClientService::Instance().
    void SetClientService(ClientService* clientService) { clientService_ = clientService; }
    ClientService& Client() const;
    // The online account service's request proxy, set by the host; no operation uses it.
    void SetRemoteServerService(std::shared_ptr<IServerNetworkService> service) {
        remoteServerService_ = std::move(service);
    }
    const std::shared_ptr<IServerNetworkService>& RemoteServerService() const {
        return remoteServerService_;
    }

    // ---- Lifecycle ----

    // Seeds the generator, makes the objective manager, loads the save through the storage,
    // loads the tables, takes the time service and the three documents, and registers the
    // store products. A second call logs a warning and changes nothing.
    void Init();
    bool IsInitialized() const { return initialized_; }

    // The start of a game run: the daily reset when the last login was not today, the last
    // login set to now, missions and advert states brought up to date, and all three
    // documents saved and pushed. No reply.
    void BeginGame();
    // How many times BeginGame ran to its end.
    int32_t BeginGameCount() const { return beginGameCount_; }

    // The five steps of a new day: ranking, day-reward notice, free gacha box, sign-in week,
    // daily missions.
    void DailyReset();
    // Arms the midnight countdown (nothing when it is armed already). The start-up does not
    // arm it; only OnDailyReset re-arms it.
    void DailyResetCountdownTask();
    // The midnight handler: the daily reset, all three documents saved and pushed, then the
    // next midnight armed.
    void OnDailyReset();
    bool DailyResetArmed() const { return static_cast<bool>(dailyResetTask_); }

    // Drops every objective and marks all three documents for saving.
    void EndGame();
    // Lets go of the tables and objectives and shuts the storage down (which writes what is
    // marked). Later saves and pushes do nothing.
    void Shutdown();

    // ---- Save and push primitives ----

    void SavePlayer();
    void SaveState();
    void SaveInventory();
    void SyncPlayer();
    void SyncState();
    void SyncInventory();
    enum class Document { Player, Inventory, State };
    // Marks the documents for saving, then pushes them, each step in the order given.
    void SaveAndSync(std::initializer_list<Document> order);
    // All three documents marked, then pushed, in the two orders the operations use most.
    void SaveAndSyncAllPlayerFirst() {
        SaveAndSync({Document::Player, Document::Inventory, Document::State});
    }
    void SaveAndSyncAllInventoryFirst() {
        SaveAndSync({Document::Inventory, Document::Player, Document::State});
    }

    // ---- Missions, objectives and advert states ----

    // Resets the objective manager, brings the mission lists in step with the tables and
    // registers an objective for every open mission.
    void BeginMission();
    // The lists of avatar, achievement and player-level missions follow their tables: rows
    // without an entry gain one, entries without a row go.
    void CheckMission();
    void CheckAchievementMission();
    void CheckPlayerLevelMission();
    void BeginDailyMissions();
    void BeginAchievementMissions();
    void BeginPlayerLevelMissions();
    // One mission per daily-mission group, drawn with the server's generator.
    std::shared_ptr<data::RecordsByInt<data::MissionMessage>> GenerateDailyMissions();
    // Creates the ad facade, adds a state for every new advertisement row and ends the
    // countdowns that have run out.
    void BeginInitAd();
    ObjectiveManager* GetObjectiveManager() const { return objectiveManager_.get(); }

    // ---- Ranking ----

    // A computer row's Gold after a day's growth by the factor (1 + growth), truncated
    // toward zero and held within the 32-bit range.
    static int32_t GrowRankGold(int32_t gold, float growth);

    // ---- Store ----

    // Adds every product row to the purchase bridge's catalogue, calls its Init and
    // subscribes the purchase callbacks. Without a bridge, only its "Can not find" line.
    void InitIAP();
    // The store's reports, by the product row's category (Avatar: a character, ShopItem: a
    // shop row). Succeeded grants and replies (AlreadyBought when the grant gave nothing);
    // Failed replies PurchaseFailed; Restored grants without a reply. An unknown product id
    // logs "Invalid product ID {0}", a row missing from the tables its lookup warning, and
    // neither replies.
    void OnPurchaseSucceeded(const platform::PurchaseArgs& args);
    void OnPurchaseFailed(const platform::PurchaseArgs& args, const std::string& error);
    void OnRestoreProductItem(const platform::PurchaseArgs& args);
    // Hands a real-money product to the purchase bridge; the callbacks above answer. Without
    // a bridge, only its "Can not find" line.
    void PurchaseProductItem(const std::string& productID);
    // Opens the advert of the advertisement row adId for the shop row shopId. Skipped: nothing;
    // Finished: the row's rewards granted (saved and pushed with the next save of the
    // documents) and ReplyBuyShopItemEvent Success; any other result: PurchaseFailed. An
    // advert that does not open answers nothing.
    void AdPurchaseProductItem(const std::string& shopId, const std::string& adId);

    // ---- Characters ----

    // The first character row, in table order, that the player does not own, else the last
    // character row; none without tables.
    void RandomSelectTargetItemData(std::shared_ptr<const data::IItemData>& itemData) const;
    // For Character: the owned characters and the character table; none for other types.
    const data::RecordsByText<data::CharacterItem>* GetAvatarDic(data::ItemType itemType) const;
    const data::RecordMap<std::string, data::CharacterItemData>* GetAvatarDataDic(
        data::ItemType itemType) const;

    // ---- State ----

    const std::shared_ptr<data::Player>& PlayerDoc() const { return player_; }
    const std::shared_ptr<data::Inventory>& InventoryDoc() const { return inventory_; }
    const std::shared_ptr<data::State>& StateDoc() const { return state_; }
    IDocumentStorage* Storage() const { return database_.get(); }
    ServerRandom& Random() { return random_; }

    // ---- IServerService ----

    void CreateAccount(const std::string& username, const std::string& password) override;
    void Login(const std::string& username, const std::string& password) override;
    void Logout() override;
    void SetUsername(const std::string& username) override;
    void SetUserIcon(const std::string& icon) override;
    // The document requests: a push of what changed since the last push of that document
    // (the whole document the first time); no reply.
    void GetPlayerData() override;
    void GetInventoryData() override;
    void GetStateData() override;
    void BuyShopItem(const std::string& id) override;
    void BuyItem(data::ItemType itemType, const std::string& itemID, bool isViewAds) override;
    void SelectCharacter(data::ItemType itemType, const std::string& itemID) override;
    void StartStoryLevel(int32_t levelID) override;
    void EndStoryLevel(std::shared_ptr<const LevelEndMessage> message) override;
    void StartEndlessLevel(const std::string& levelID) override;
    void EndEndlessLevel(std::shared_ptr<const LevelEndMessage> message) override;
    void SetTutorialState(int32_t stateCount) override;
    void GetTutorialState() override;
    void SetTutorialFlag(uint32_t flag) override;
    void GetTutorialFlag() override;
    void ClaimDailyReward() override;
    void ClaimDailyMission(int32_t missionID) override;
    void ClaimPlayerLevelReward(int32_t newPlayerLevel) override;
    void ModifyLevelState(int32_t id) override;
    void ModifyLevelStateDetail(int32_t id, bool isNew, bool isUnlock, int32_t starNum) override;
    void ModifyUnlockLevel(int32_t levelIndex) override;
    void OpenGachaBox(std::shared_ptr<const data::ShopItemData> shopItem,
                      const std::string& id) override;
    void AddPlayerEmpircle(int32_t empircle) override;
    void FetchFreeGachaBox() override;
    void FetchLuckyPlateReward(std::shared_ptr<const data::LuckyPlateItem> item) override;
    void ModifyFreeGold(const std::string& id, core::DateTime date) override;
    void ModifyPlayerIconAndName(const std::string& icon, const std::string& name) override;
    // Stores a whole ranking: the message's rows become State's ranking and its local row
    // the player's own; State and Player are saved and pushed. No reply.
    void RefreshRank(std::shared_ptr<const RankDataMessage> datas) override;
    void ModifyMoney(data::CurrencyType currency, int32_t amount) override;
    // What the in-process callers use to learn whether the call took effect: false while the
    // documents (or the tables) are missing, when nothing changed.
    bool TryModifyMoney(data::CurrencyType currency, int32_t amount);
    bool TryEndStoryLevel();  // EndStoryLevel of a finished level
    void AddByNewGachaBoxConfig(std::shared_ptr<const data::NewGachaBoxConfig> config) override;
    void ModifiResetData() override;

private:
    bool ApplyEndStoryLevel(std::shared_ptr<const LevelEndMessage> message);
    // False (after an error naming the operation) while the documents are missing.
    bool RequireDocuments(const char* operation) const;
    int32_t MakeSeed() const;

    // The steps of DailyReset.
    void ResetRank();
    void ResetDayReward();
    void ResetGachaBox();
    void ResetDailyReward();
    void ResetDailyMission();

    // Registers a mission objective over a record of one of the one-step lists.
    void AddMissionObjective(const std::shared_ptr<data::MissionMessage>& message,
                             data::KPIType type, int32_t targetValue,
                             std::function<void()> onCompleted);

    void HandleAvatarMissionCompleted(int32_t missionID);
    void HandleDailyMissionCompleted(int32_t missionID);
    void HandleAchievementMissionCompleted(int32_t missionID);
    void HandlePlayerLevelMissionCompleted(int32_t missionID);

    std::shared_ptr<data::Player> player_;
    std::shared_ptr<data::Inventory> inventory_;
    std::shared_ptr<data::State> state_;
    ClientService* clientService_ = nullptr;
    std::shared_ptr<IServerNetworkService> remoteServerService_;
    engine::Ref<core::TimeService> timeService_;
    std::shared_ptr<IDocumentStorage> database_;
    data::GameDataSet* gameData_ = nullptr;
    std::unique_ptr<ObjectiveManager> objectiveManager_;
    ServerRandom random_;
    core::ScheduledTask dailyResetTask_;
    std::vector<engine::Subscription> purchaseSubscriptions_;
    bool initialized_ = false;
    bool shutDown_ = false;
    int32_t beginGameCount_ = 0;

    // Levels: the story level last started (kept, not read by the server itself).
    int32_t startedStoryLevelID_ = 0;
    bool storyLevelStarted_ = false;

    // Gacha boxes
    // The weighted draw of one entry with the server's generator: the first entry owns the
    // top Weight values of [0, total), the next the ones below, and so on; all weights 0
    // draws the first. Null for an empty list or an entry whose row is missing (the
    // table's warning).
    std::shared_ptr<const data::NewGachaBoxConfig> RandomGachaRaity(
        const std::vector<data::RewardItem>& items);

    // Store and adverts. What a grant of a character or a shop row did: NothingGranted for a
    // character already owned or a package already bought or out of sale, MissingRow for a
    // row missing from the tables (its lookup has warned).
    enum class GrantOutcome { Granted, NothingGranted, MissingRow };
    // The product row of a store report; nullptr while the documents or tables are missing
    // (logged by RequireDocuments), and after the error "Invalid product ID {0}" for a product
    // the store knows and the table lacks (a fault of the release, not of the player).
    const data::ProductData* ReportedProduct(const char* operation,
                                             const std::string& productID) const;
    GrantOutcome LoadAddAvatarItem(const std::string& itemID);
    GrantOutcome LocalAddShopItem(const std::string& id);
    void OnAdPurchaseResult(const std::string& shopId, const data::AdvertisementItem& row,
                            platform::AdsResult result);
    // Expires with this server, so an advert ending after a reset drops its result.
    std::shared_ptr<const bool> aliveToken_ = std::make_shared<const bool>(true);
};

}  // namespace services

CORE_TYPE_NAME(services::LocalServerService, "Vorrel.Kestrun.LocalServerService");
