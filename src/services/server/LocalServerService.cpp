/*
 * Runs the core of the in-process game server: the single instance, its start and stop, and the
 * saving and pushing of the player, inventory and state documents. Init obtains a storage, loads
 * it and takes the three documents from it; from then on the operations change these shared
 * objects in place. A change reaches disk through the Save methods and the client through the Sync
 * methods, which SaveAndSync combines. Once Shutdown has run, both kinds silently do nothing, so
 * EndGame has to come first.
 */
#include "services/server/LocalServerService.h"

#include <chrono>
#include <exception>
#include <utility>

#include "core/TarnelLogger.h"
#include "core/Utility.h"
#include "data/config/GameDataSet.h"
#include "services/client/ClientService.h"
#include "services/server/MemoryDocumentStorage.h"

namespace services {

namespace {

const core::ILogger& Logger() {
    return core::LoggerFor<LocalServerService>();
}

// A function-local static is built on first use, so it works even when called during another
// file's static initialisation. Provider and TestSeed rely on the same.
std::unique_ptr<LocalServerService>& Holder() {
    static std::unique_ptr<LocalServerService> instance;
    return instance;
}

LocalServerService::StorageProvider& Provider() {
    static LocalServerService::StorageProvider provider;
    return provider;
}

std::optional<int32_t>& TestSeed() {
    static std::optional<int32_t> seed;
    return seed;
}

}  // namespace

LocalServerService& LocalServerService::Instance() {
    auto& instance = Holder();
    if (!instance)
        instance = std::make_unique<LocalServerService>();
    return *instance;
}

// Only the instance goes: an installed storage provider and a test seed stay and apply to the next
// server's Init.
void LocalServerService::ResetForTests() {
    Holder().reset();
}

// Init alone reads the provider, so a change after it has no effect on a running server.
void LocalServerService::SetStorageProvider(StorageProvider provider) {
    Provider() = std::move(provider);
}

void LocalServerService::SetRandomSeedForTests(std::optional<int32_t> seed) {
    TestSeed() = seed;
}

LocalServerService::LocalServerService() = default;

LocalServerService::~LocalServerService() {
    // The countdown's action points at this server.
    dailyResetTask_.Stop();
}

ClientService& LocalServerService::Client() const {
    return clientService_ ? *clientService_ : ClientService::Instance();
}

int32_t LocalServerService::MakeSeed() const {
    if (TestSeed())
        return *TestSeed();
    try {
        return core::Utility::GenerateRandomInt32();
    } catch (const std::exception& e) {
        // Without a cryptographic source the draws are still usable, only guessable.
        Logger().Error("No cryptographic seed ({0}); seeding from the clock", e.what());
        // The mask keeps the low 31 bits, so the seed is never negative: low bits 0xFFFFFFFF give
        // 0x7FFFFFFF.
        return static_cast<int32_t>(std::chrono::steady_clock::now().time_since_epoch().count() &
                                    0x7fffffff);
    }
}

void LocalServerService::Init() {
    if (initialized_) {
        Logger().Warn("Init called again; ignored");
        return;
    }
    random_ = ServerRandom(MakeSeed());
    objectiveManager_ = std::make_unique<ObjectiveManager>();

    // Calling an empty std::function throws, hence the test. A provider that returns null ends in
    // the memory fallback below as well.
    if (Provider()) {
        database_ = Provider()();
    }
    if (!database_) {
        // Progress would be lost at quit: an error, not a warning.
        Logger().Error("No save storage installed; the documents are kept in memory only");
        database_ = std::make_shared<MemoryDocumentStorage>();
    }
    try {
        // A failed load does not stop the start; the documents are still asked of the storage
        // below.
        database_->Load();
    } catch (const std::exception& e) {
        Logger().Error("Loading the save failed: {0}", e.what());
    }

    gameData_ = &data::GameDataSet::Instance();
    gameData_->TryInit();  // a failure is logged; lookups then find nothing

    timeService_ = core::TimeService::Instance();

    // These pointers are shared with the storage. If one is null, Init still completes, and
    // RequireDocuments then refuses the operations that ask it.
    player_ = database_->FindPlayer();
    inventory_ = database_->FindInventory();
    state_ = database_->FindState();
    if (!player_ || !inventory_ || !state_)
        Logger().Error("The save storage gave no documents; the server cannot run");

    // Comes after the tables are loaded, because the catalogue is filled from their product rows.
    InitIAP();
    initialized_ = true;
}

// Judges by the documents themselves, not by initialized_. The shutDown_ test matters because
// Shutdown keeps the document pointers.
bool LocalServerService::RequireDocuments(const char* operation) const {
    if (player_ && inventory_ && state_ && !shutDown_)
        return true;
    Logger().Error("{0} needs the documents: the server is not initialised or has shut down",
                   operation);
    return false;
}

void LocalServerService::EndGame() {
    if (objectiveManager_)
        objectiveManager_->Reset();
    SavePlayer();
    SaveInventory();
    SaveState();
}

// Repeated calls return at once. The countdown and store subscriptions go first, so neither can
// call into a server whose tables are gone.
void LocalServerService::Shutdown() {
    if (shutDown_)
        return;
    dailyResetTask_.Stop();
    dailyResetTask_ = {};
    purchaseSubscriptions_.clear();
    gameData_ = nullptr;
    objectiveManager_.reset();
    if (database_) {
        try {
            database_->Shutdown();
        } catch (const std::exception& e) {
            Logger().Error("Shutting the save storage down failed: {0}", e.what());
        }
    }
    // Set even when the storage threw, so a failed shutdown is not tried again.
    shutDown_ = true;
}

void LocalServerService::SavePlayer() {
    if (database_ && player_ && !shutDown_)
        database_->Update(*player_);
}

void LocalServerService::SaveState() {
    if (database_ && state_ && !shutDown_)
        database_->Update(*state_);
}

void LocalServerService::SaveInventory() {
    if (database_ && inventory_ && !shutDown_)
        database_->Update(*inventory_);
}

void LocalServerService::SyncPlayer() {
    if (player_ && !shutDown_)
        Client().RaisePushPlayerDataEvent(player_->GetMessageBuffer());
}

void LocalServerService::SyncState() {
    if (state_ && !shutDown_)
        Client().RaisePushStateDataEvent(state_->GetMessageBuffer());
}

void LocalServerService::SyncInventory() {
    if (inventory_ && !shutDown_)
        Client().RaisePushInventoryDataEvent(inventory_->GetMessageBuffer());
}

// Two passes, so every listed document is marked before the first push goes out: {Player, State}
// runs SavePlayer, SaveState, SyncPlayer, SyncState.
void LocalServerService::SaveAndSync(std::initializer_list<Document> order) {
    for (Document document : order) {
        switch (document) {
            case Document::Player:
                SavePlayer();
                break;
            case Document::Inventory:
                SaveInventory();
                break;
            case Document::State:
                SaveState();
                break;
        }
    }
    for (Document document : order) {
        switch (document) {
            case Document::Player:
                SyncPlayer();
                break;
            case Document::Inventory:
                SyncInventory();
                break;
            case Document::State:
                SyncState();
                break;
        }
    }
}

// Unlike a bare SyncPlayer, which skips silently, a request without documents leaves an error in
// the log.
void LocalServerService::GetPlayerData() {
    if (RequireDocuments("GetPlayerData"))
        SyncPlayer();
}

void LocalServerService::GetInventoryData() {
    if (RequireDocuments("GetInventoryData"))
        SyncInventory();
}

void LocalServerService::GetStateData() {
    if (RequireDocuments("GetStateData"))
        SyncState();
}

}  // namespace services
