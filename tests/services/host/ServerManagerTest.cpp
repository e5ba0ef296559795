/*
 * Checks how a ServerManager in the scene picks its host and when that host runs. Initialising
 * NetworkCore raises an event that makes the manager build a local or remote host and install the
 * request service in ClientService. From then on requests are queued or sent through that service,
 * and the engine's frames run the local queue. A manager therefore has to exist, with its mode
 * set, before the core is initialised. ClientService, NetworkCore and LocalServerService are
 * shared singletons, so the tests look at them to see what was wired.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "services/ServerTestSupport.h"
#include "services/host/LocalMessagingClient.h"
#include "services/host/LocalServer.h"
#include "services/host/RemoteServer.h"
#include "services/host/ServerManager.h"
#include "services/net/ServerNetworkServiceProxy.h"
#include "services/net/ServerServiceProxy.h"
#include "services/online/ClientNetworkService.h"
#include "services/server/ServerServiceWrapper.h"

namespace {

using engine::LogType;
using servertest::PushRecorder;
using services::ClientService;
using services::LocalServerService;
using services::NetworkCore;
using services::ServerManager;
using services::ServerMode;

// Runs a callback in its Update, before the server manager's (a screen sending a request).
class EarlyCaller : public engine::Component {
public:
    // Lower orders update first, so a request made here is already queued when the manager updates
    // in the same frame.
    int ExecutionOrder() const override { return -10; }
    void Update() override {
        if (onUpdate)
            onUpdate();
    }
    std::function<void()> onUpdate;
};

class ServerManagerTest : public servertest::ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        AddSceneServices();
    }

    // Adding the component does not start a host, which leaves time to set the mode before
    // NetworkCore::Init reads it through the manager. The default here is the local server, unlike
    // a scene object without the field, which is remote.
    ServerManager& Manager(ServerMode mode = ServerMode::LocalServer) {
        ServerManager& manager =
            engine::GameObject::Create("ServerManager").AddComponent<ServerManager>();
        manager.serverMode = mode;
        return manager;
    }

    // Looks the service up on each call and dereferences it, so a host must have been made first;
    // before that ServerService() is null.
    services::IServerService& Requests() { return *ClientService::Instance().ServerService(); }
};

TEST_F(ServerManagerTest, TheSceneChoosesTheModeAndAnAbsentFieldMeansRemote) {
    WriteAsset("Scenes/Hosts.json", R"({"objects": [
        {"name": "Local", "components": [{"type": "ServerManager",
                                          "fields": {"serverMode": "LocalServer"}}]},
        {"name": "Absent", "components": [{"type": "ServerManager"}]}]})");
    // The scene was written to the fixture's own assets folder, so the path has to point there
    // before LoadScene looks for it.
    engine::Paths::SetAssetsPath(assets_.Path());
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Hosts"));
    ServerManager* local = nullptr;
    ServerManager* absent = nullptr;
    // The order in which objects are found does not matter, as they are told apart by name.
    // Whatever is not called "Local" is taken as the object without the field.
    for (ServerManager* manager : engine::FindObjectsOfType<ServerManager>())
        (manager->GetGameObject().Name() == "Local" ? local : absent) = manager;
    ASSERT_NE(local, nullptr);
    ASSERT_NE(absent, nullptr);
    EXPECT_EQ(local->Mode(), ServerMode::LocalServer);
    EXPECT_EQ(absent->Mode(), ServerMode::RemoteServer);
}

TEST_F(ServerManagerTest, ALocalStartMakesOneHostAndTheQueueAtOnce) {
    ServerManager& manager = Manager();
    EXPECT_EQ(manager.ServerInstance(), nullptr);

    NetworkCore::Instance().Init();

    // No frame has run yet: the host is made inside NetworkCore::Init, so callers can send
    // requests as soon as that returns.
    auto* host = dynamic_cast<services::LocalServer*>(manager.ServerInstance());
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(LocalServerService::Instance().IsInitialized());
    EXPECT_EQ(ClientService::Instance().ServerService(), host->Wrapper());
    EXPECT_EQ(storage_->LoadCount(), 1);

    // A second initialisation, by the core or by the event itself, changes nothing.
    const auto wrapper = ClientService::Instance().ServerService();
    NetworkCore::Instance().Init();
    // Raising the event directly gets round any check in NetworkCore::Init, so the manager itself
    // has to ignore the repeat. Otherwise the host and wrapper would be replaced and the storage
    // loaded a second time.
    NetworkCore::Instance().Initialized.Raise();
    EXPECT_EQ(manager.ServerInstance(), host);
    EXPECT_EQ(ClientService::Instance().ServerService(), wrapper);
    EXPECT_EQ(storage_->LoadCount(), 1);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "the second initialisation is ignored"));
}

TEST_F(ServerManagerTest, AnUnknownModeSaysWhyAndLeavesNoQueue) {
    // Values outside the enum on both sides, as a bad cast could give; neither may fall through to
    // a default host.
    const struct {
        ServerMode mode;
        const char* line;
    } cases[] = {
        {static_cast<ServerMode>(7), "Unknown server mode"},
        {static_cast<ServerMode>(-1), "Unknown server mode"},
    };
    for (const auto& c : cases) {
        ServerManager& manager = Manager(c.mode);
        // Called directly rather than through the core's event, so the case needs no running
        // NetworkCore.
        manager.Init();
        EXPECT_EQ(manager.ServerInstance(), nullptr) << c.line;
        EXPECT_TRUE(log_.Contains(LogType::Error, c.line)) << c.line;
    }
    EXPECT_EQ(ClientService::Instance().ServerService(), nullptr);
    EXPECT_FALSE(LocalServerService::Instance().IsInitialized());
}

TEST_F(ServerManagerTest, AManagerMadeAfterTheCoreStartedGetsNoHost) {
    NetworkCore::Instance().Init();
    // The core's event has already been raised and is not repeated for a new listener. The frame
    // that follows shows that the manager does not catch up in its own start or update either.
    ServerManager& late = Manager();
    Frame();
    EXPECT_EQ(late.ServerInstance(), nullptr);
    EXPECT_EQ(ClientService::Instance().ServerService(), nullptr);
}

TEST_F(ServerManagerTest, RequestsRunInTheFirstHostRunAfterThem) {
    Manager();
    NetworkCore::Instance().Init();
    PushRecorder pushes(ClientService::Instance());
    EarlyCaller& caller = engine::GameObject::Create("Screen").AddComponent<EarlyCaller>();
    Frame();  // the caller's first frame only starts it

    // Made before the host's update: answered in the same frame.
    caller.onUpdate = [&] {
        // The callback removes itself after one request, so the later frames get no further state
        // request and the recorded names stay exact.
        Requests().GetStateData();
        caller.onUpdate = nullptr;
    };
    // Made while the queue runs (by a reply handler): waits for the next frame.
    auto chained = ClientService::Instance().PushStateDataEvent.Subscribe(
        [&](const ClientService::PushBuffer&) { Requests().GetPlayerData(); });
    Frame();
    EXPECT_EQ(pushes.names, (std::vector<std::string>{"state"}));
    // The player request was queued during the previous frame, so it is still answered after the
    // handler is gone. The list grows from one name to two in the next frame.
    chained.Release();
    Frame();
    EXPECT_EQ(pushes.names, (std::vector<std::string>{"state", "player"}));

    // A frame with nothing queued runs nothing and logs nothing.
    log_.Clear();
    Frame();
    EXPECT_EQ(pushes.names.size(), 2u);
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(ServerManagerTest, QuittingMarksAllThreeDocumentsBeforeTheStorageStops) {
    Manager();
    NetworkCore::Instance().Init();
    LocalServerService::Instance().BeginGame();
    Requests().GetPlayerData();  // queued after the last run: never answered
    PushRecorder pushes(ClientService::Instance());
    // Loading and beginning the game may have marked documents already. Clearing here leaves only
    // the marks made by quitting, so exactly one for each document can be expected.
    storage_->ClearMarks();

    engine::Engine::Get().Shutdown();

    EXPECT_EQ(storage_->MarkCounts().player, 1);
    EXPECT_EQ(storage_->MarkCounts().inventory, 1);
    EXPECT_EQ(storage_->MarkCounts().state, 1);
    // Marks that come after the storage has stopped are counted apart. Zero here proves the order:
    // the documents are marked first, then the storage shuts down.
    EXPECT_EQ(storage_->MarkCounts().afterShutdown, 0);
    EXPECT_TRUE(storage_->IsShutDown());
    EXPECT_TRUE(pushes.names.empty());
    // The core still holds its client after the engine has shut down, so the count can be read. It
    // must be 1, however many owners take part in the shutdown.
    auto* client = dynamic_cast<services::LocalMessagingClient*>(NetworkCore::Instance().Client());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->ShutdownCount(), 1);
}

TEST_F(ServerManagerTest, InstanceFindsTheSceneObjectOrSaysItIsMissing) {
    // With no manager in the scene the lookup gives null and a warning, so callers have to check
    // the result.
    EXPECT_EQ(ServerManager::Instance(), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Can not find ServerManager instance"));
    ServerManager& manager = Manager();
    EXPECT_EQ(ServerManager::Instance(), &manager);
}

}  // namespace

namespace {

TEST_F(ServerManagerTest, TheLocalHostWiresTheAccountServiceOverTheCoresClient) {
    ServerManager& manager = Manager();
    // A reader of the game protocol left in the core's table is cleared first, so the
    // account service's readers (which share ids with it) can be added.
    NetworkCore::Instance().Handlers().RegisterHandler(
        39017, [](const std::shared_ptr<data::NetBuffer>&) {});
    NetworkCore::Instance().Init();
    ASSERT_NE(manager.ServerInstance(), nullptr);
    const auto& proxy = services::ClientNetworkService::Instance().ServerService();
    ASSERT_NE(proxy, nullptr);
    EXPECT_NE(dynamic_cast<services::net::ServerNetworkServiceProxy*>(proxy.get()), nullptr);
    // Both services hold the same proxy object, so the account requests of the local server go out
    // through the core's client too.
    EXPECT_EQ(LocalServerService::Instance().RemoteServerService(), proxy);
    // Had the leftover reader stayed in the table, its id would have clashed with one of these 20.
    // The count covers the account service's readers alone.
    EXPECT_EQ(NetworkCore::Instance().Handlers().Count(), 20);
}

TEST_F(ServerManagerTest, TheRemoteModeSendsRequestsThroughTheProxy) {
    ServerManager& manager = Manager(ServerMode::RemoteServer);
    NetworkCore::Instance().Init();
    EXPECT_NE(dynamic_cast<services::RemoteServer*>(manager.ServerInstance()), nullptr);
    EXPECT_NE(dynamic_cast<services::net::ServerServiceProxy*>(
                  ClientService::Instance().ServerService().get()),
              nullptr);
    EXPECT_FALSE(LocalServerService::Instance().IsInitialized()) << "no local server runs";
    // Remote mode fills the same table with the readers of the game protocol, 47 of them, where
    // the local host has 20.
    EXPECT_EQ(NetworkCore::Instance().Handlers().Count(), 47);
}

}  // namespace
