#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/CoreComponents.h"
#include "core/DateTime.h"
#include "core/ScopedTimeZone.h"
#include "core/TarnelLogger.h"
#include "core/TimeService.h"
#include "core/TimeUtility.h"
#include "data/config/DataManager.h"
#include "data/config/GameDataSet.h"
#include "engine/EngineFixture.h"
#include "engine/object/GameObject.h"
#include "engine/system/Paths.h"
#include "engine/system/Random.h"
#include "platform/PlatformComponents.h"
#include "platform/PlatformHooks.h"
#include "platform/analytics/AnalyticsManager.h"
#include "platform/purchase/ServiceProviderManager.h"
#include "services/ServicesReset.h"
#include "services/client/ClientService.h"
#include "services/host/HostComponents.h"
#include "services/host/NetworkCore.h"
#include "services/save/DatabaseService.h"
#include "services/save/SaveComponents.h"
#include "services/server/LocalServerService.h"
#include "services/server/MemoryDocumentStorage.h"
#include "support/SourceTree.h"

namespace servertest {

// A local date and time in the middle of a day, the tests' "now" unless they move it.
inline core::DateTime Noon(int year = 2024, int month = 5, int day = 10) {
    return core::DateTime(year, month, day, 12, 0, 0, core::DateTimeKind::Local);
}

// Every test seam of the server in one place: the clock TimeUtility reads, the time zone,
// and the seeds of the server's and the engine's generators. Restores the defaults when
// it goes.
class ServerSeams {
public:
    explicit ServerSeams(core::DateTime now, int32_t serverSeed = 20240510, uint32_t engineSeed = 7,
                         const char* timeZone = "UTC0")
        : zone_(timeZone), now_(std::make_shared<core::DateTime>(now)) {
        core::TimeUtility::SetClockForTests([now = now_] { return *now; });
        services::LocalServerService::SetRandomSeedForTests(serverSeed);
        engine::Random::InitState(engineSeed);
    }
    ~ServerSeams() {
        core::TimeUtility::ResetClock();
        services::LocalServerService::SetRandomSeedForTests(std::nullopt);
    }
    ServerSeams(const ServerSeams&) = delete;
    ServerSeams& operator=(const ServerSeams&) = delete;

    void SetNow(core::DateTime now) { *now_ = now; }
    core::DateTime Now() const { return *now_; }

private:
    ScopedTimeZone zone_;
    std::shared_ptr<core::DateTime> now_;
};

// The repository's assets folder (the shipped tables and scenes). Empty when none.
inline std::filesystem::path ShippedAssetsFolder() {
    return testsupport::ShippedAssetsDir();
}

// Every process-wide piece of the server side back to its first-use state.
inline void ResetServerSingletons() {
    services::ResetServicesForTests();
}

// Records the server's pushes and the day-reward notice in the order raised: "player",
// "state", "inventory", "dayReward", with the push buffers.
class PushRecorder {
public:
    explicit PushRecorder(services::ClientService& client) {
        subscriptions_.push_back(client.PushPlayerDataEvent.Subscribe(
            [this](const services::ClientService::PushBuffer& b) { Note("player", b); }));
        subscriptions_.push_back(client.PushStateDataEvent.Subscribe(
            [this](const services::ClientService::PushBuffer& b) { Note("state", b); }));
        subscriptions_.push_back(client.PushInventoryDataEvent.Subscribe(
            [this](const services::ClientService::PushBuffer& b) { Note("inventory", b); }));
        subscriptions_.push_back(client.ReplyModifyDayRewardEvent.Subscribe(
            [this](services::DayRewardResult) { Note("dayReward", nullptr); }));
    }

    std::vector<std::string> names;
    std::vector<services::ClientService::PushBuffer> buffers;  // null for the notice

    // The first buffer pushed under the name, or null.
    services::ClientService::PushBuffer First(const std::string& name) const {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return buffers[i];
        return nullptr;
    }
    void Clear() {
        names.clear();
        buffers.clear();
    }

private:
    void Note(const char* name, const services::ClientService::PushBuffer& buffer) {
        names.push_back(name);
        buffers.push_back(buffer);
    }
    std::vector<engine::Subscription> subscriptions_;
};

// A fresh engine reading the shipped tables, fresh server singletons, the seams set to
// Noon(), and an in-memory storage the server takes at Init.
class ServerFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetServerSingletons();
        const std::filesystem::path assets = ShippedAssetsFolder();
        ASSERT_FALSE(assets.empty()) << "no shipped assets found";
        engine::Paths::SetAssetsPath(assets);
        core::RegisterCoreComponents();
        platform::RegisterPlatformComponents();
        services::RegisterSaveComponents();
        services::RegisterHostComponents();
        seams_.emplace(Noon());
        storage_ = std::make_shared<services::MemoryDocumentStorage>();
        services::LocalServerService::SetStorageProvider([storage = storage_] { return storage; });
    }
    void TearDown() override {
        subscriptions_.clear();
        recorder_.reset();
        ResetServerSingletons();
        seams_.reset();
        EngineFixture::TearDown();
    }

    // The scene services the server looks for: the time service, the purchase bridge and
    // analytics.
    void AddSceneServices(bool withBridge = true) {
        engine::GameObject& services = engine::GameObject::Create("Services");
        services.AddComponent<core::TimeService>();
        services.AddComponent<platform::AnalyticsManager>();
        if (withBridge)
            services.AddComponent<platform::ServiceProviderManager>();
    }

    // The usual start of a server test: the scene services, the server's log at warnings,
    // and the server started.
    services::LocalServerService& StartServerWithServices() {
        AddSceneServices();
        core::TarnelLogger::SetLogLevel(core::TarnelLogger::LogLevel::Warn);
        return StartServer();
    }

    // The server wired to the facade and initialised, as the local host does it; also kept
    // in server_.
    services::LocalServerService& StartServer() {
        services::LocalServerService& server = services::LocalServerService::Instance();
        server.SetClientService(&services::ClientService::Instance());
        server.Init();
        server_ = &server;
        return server;
    }

    static data::GameDataSet& Tables() { return data::GameDataSet::Instance(); }
    // The started server's wallet and characters.
    void SetWallet(int64_t gold, int64_t diamond) {
        server_->PlayerDoc()->SetGold(gold);
        server_->PlayerDoc()->SetDiamond(diamond);
    }
    bool Owns(const std::string& id) const {
        return server_->InventoryDoc()->GetCharacterItem(id) != nullptr;
    }

    // Records the facade's pushes into recorder_ from now on.
    PushRecorder& RecordPushes() { return recorder_.emplace(services::ClientService::Instance()); }

    // Keeps the handler subscribed to the event until the test ends.
    template <class Event, class Handler>
    void Watch(Event& event, Handler handler) {
        subscriptions_.push_back(event.Subscribe(std::move(handler)));
    }

    std::optional<ServerSeams> seams_;
    std::shared_ptr<services::MemoryDocumentStorage> storage_;
    services::LocalServerService* server_ = nullptr;  // set by StartServer
    std::optional<PushRecorder> recorder_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace servertest
