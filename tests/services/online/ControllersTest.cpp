/*
 * Drives the connection and session controllers through connecting, logging in, timing out and
 * reconnecting, and reads the result from their states, the log and the requests sent. Most tests
 * put a ScriptedMessagingClient into NetworkCore: they set its status by hand, run frames so that
 * the controllers notice, and hand replies in through Receive. One test uses real ENet sockets
 * instead. Time for the controllers is the time given to Frame, so long time-outs pass without
 * waiting. StartScripted has to come before ConnectScripted, since the factory it installs fills
 * client_.
 */
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/CoreComponents.h"
#include "core/TarnelLogger.h"
#include "core/TimeService.h"
#include "engine/EngineFixture.h"
#include "engine/debug/DebugGui.h"
#include "engine/debug/HeadlessDebugGui.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Device.h"
#include "services/ScriptedMessagingClient.h"
#include "services/ServicesReset.h"
#include "services/client/ClientService.h"
#include "services/host/HostComponents.h"
#include "services/host/NetworkCore.h"
#include "services/net/EnetMessagingClient.h"
#include "services/net/EnetProtocol.h"
#include "services/net/MessageCodec.h"
#include "services/net/ServerNetworkServiceProxy.h"
#include "services/online/ClientNetworkService.h"
#include "services/online/ClientNetworkServiceMessages.h"
#include "services/online/ConnectionController.h"
#include "services/online/NetworkDebug.h"
#include "services/online/SessionController.h"
#include "support/SourceTree.h"

namespace {

using engine::LogType;
using services::ConnectionStatus;
using services::NetworkCore;
using services::testing::ScriptedMessagingClient;
using NetworkState = ConnectionController::NetworkState;
using SessionState = SessionController::SessionState;

class ControllersTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The core and the services are singletons that outlast a test, so they are reset both
        // before and after it.
        services::ResetServicesForTests();
        engine::Paths::SetAssetsPath(testsupport::ShippedAssetsDir());
        core::RegisterCoreComponents();
        services::RegisterHostComponents();
        core::TarnelLogger::SetLogLevel(core::TarnelLogger::LogLevel::Trace);
        // Reachability is global to the device and some tests switch it off, so each test begins
        // by setting it again.
        engine::Device::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::GameObject::Create("Services").AddComponent<core::TimeService>();
    }
    void TearDown() override {
        services::ResetServicesForTests();
        EngineFixture::TearDown();
    }

    // The controllers on one object, the core started towards 127.0.0.1 on a scripted
    // client, and the account service's proxy and readers wired as the debugging window
    // wires them.
    void StartScripted() {
        // The pointer is noted before ownership passes to the core. It is good only while the core
        // keeps that client.
        NetworkCore::SetClientFactory([this](const services::PeerConfiguration&) {
            auto made = std::make_unique<ScriptedMessagingClient>();
            client_ = made.get();
            return made;
        });
        // The controllers come before Init because they listen to the core's Initialized event and
        // have to be subscribed when it is raised.
        MakeControllers();
        // A failed ASSERT leaves only this helper; the calling test goes on, possibly with client_
        // still null.
        ASSERT_TRUE(NetworkCore::Instance().Init("127.0.0.1", 47110));
        WireOnline();
    }
    void MakeControllers() {
        engine::GameObject& object = engine::GameObject::Create("Network");
        connection_ = &object.AddComponent<ConnectionController>();
        session_ = &object.AddComponent<SessionController>();
    }
    void WireOnline() {
        NetworkCore& core = NetworkCore::Instance();
        auto& online = services::ClientNetworkService::Instance();
        // The proxy is built on the core's client, so this has to run after Init has made one.
        online.SetServerService(
            std::make_shared<services::net::ServerNetworkServiceProxy>(*core.Client()));
        // Clearing first leaves the account service's readers as the only ones in the table.
        core.Handlers().ClearHandler();
        core.Handlers().AddHandlers(online.Handlers());
    }
    // Connects through the scripted client.
    void ConnectScripted() {
        // Connect only begins the attempt. The controller learns of the connection in the next
        // frame, when it sees the changed status, and the session then moves on to Logout.
        ASSERT_TRUE(connection_->Connect());
        client_->status = ConnectionStatus::Connected;
        Frame();
        ASSERT_EQ(connection_->CurrentState(), NetworkState::Connected);
        ASSERT_EQ(session_->CurrentState(), SessionState::Logout);
    }
    // The ids of the requests sent so far.
    std::vector<uint16_t> SentIds() const {
        std::vector<uint16_t> ids;
        for (const auto& sent : client_->sent) {
            data::NetBuffer message(sent.bytes);
            // The client recorded encoded bytes, so they are decoded first; the message id is then
            // the first 16 bits.
            services::net::MessageCodec().DecodeMessage(message);
            ids.push_back(message.ReadUInt16());
        }
        return ids;
    }
    std::size_t Lines(const std::string& text) const {
        // Counts log entries that contain the text, not how often it occurs in them.
        std::size_t count = 0;
        for (const auto& entry : log_.Entries())
            count += entry.message.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    template <class Fill>
    void Receive(Fill fill) {
        // Takes the way of a real reply: fill writes the id and the arguments, the codec encodes
        // them, and GetMessage hands the queued bytes to the matching reader. The effect can be
        // checked as soon as this returns.
        data::NetBuffer message;
        fill(message);
        services::net::MessageCodec().EncodeMessage(message);
        client_->QueueData(message);
        NetworkCore::Instance().GetMessage();
    }
    void Seconds(double seconds, double step = 0.5) {
        // The small tolerance absorbs rounding. One second in steps of 0.1 adds up to slightly
        // less than 1 after ten frames, and without it an eleventh would run.
        for (double t = 0; t < seconds - 1e-9; t += step)
            Frame(step);
    }

    // None of these is owned here: the client belongs to the core and the controllers to their
    // game object.
    ScriptedMessagingClient* client_ = nullptr;
    ConnectionController* connection_ = nullptr;
    SessionController* session_ = nullptr;
};

TEST_F(ControllersTest, OfflineTheControllerDoesNotConnectAndAConnectedOneDrops) {
    StartScripted();
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(connection_->Connect());
    EXPECT_TRUE(log_.Contains(LogType::Info, "Internet is not reachable"));
    // Init alone does not start the client, and the refused Connect does not reach it either.
    EXPECT_EQ(client_->starts, 0);
    EXPECT_EQ(connection_->CurrentState(), NetworkState::Disconnected);

    engine::Device::SetInternetReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ConnectScripted();
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Frame();
    // Losing the internet ends in Disconnected and not in Reconnecting, with the client shut down
    // once.
    EXPECT_EQ(connection_->CurrentState(), NetworkState::Disconnected);
    EXPECT_EQ(client_->shutdowns, 1);
}

TEST_F(ControllersTest, ALoginIsSentOnceAndEndsByItsReplyOrItsTimeout) {
    StartScripted();
    ConnectScripted();
    session_->Login();
    session_->Login();
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Already login"));
    // The second call only warns, so a single login request has gone out.
    EXPECT_EQ(SentIds(), (std::vector<uint16_t>{47378}));
    EXPECT_EQ(session_->CurrentState(), SessionState::LoggingIn);
    // The time-out lies between the two checks: at 9.5 seconds the login is still pending, at 10.5
    // it has been given up.
    Seconds(9.5);
    EXPECT_EQ(session_->CurrentState(), SessionState::LoggingIn);
    Seconds(1.0);
    EXPECT_TRUE(log_.Contains(LogType::Info, "OnLoginTimeout"));
    EXPECT_EQ(session_->CurrentState(), SessionState::Logout);

    int loggedIn = 0;
    auto watch = session_->LoggedIn.Subscribe([&] { ++loggedIn; });
    // The time-out brought the session back to Logout, so a new login is accepted.
    session_->Login();
    auto reply = std::make_shared<services::LoginReplyMessage>();
    reply->loginToken = "token-4711-secret";
    Receive([&](data::NetBuffer& m) {
        services::net::client_network_service::ReplyLogin::Write(m, services::LoginResult::Success,
                                                                 reply);
    });
    EXPECT_EQ(session_->CurrentState(), SessionState::Login);
    EXPECT_EQ(session_->LoginToken(), "token-4711-secret");
    EXPECT_EQ(loggedIn, 1);
    // Eleven seconds would be enough for a second time-out; the count of 1 is the line from the
    // first, unanswered login.
    Seconds(11);
    EXPECT_EQ(Lines("OnLoginTimeout"), 1u) << "the answered login's time-out was stopped";
    EXPECT_EQ(Lines("token-4711"), 0u) << "no line carries the token";
    EXPECT_EQ(Lines(engine::Device::UniqueIdentifier()), 0u) << "nor the device id";

    session_->Logout();
    // An unanswered logout does not end the session: after its time-out the state is Login again.
    Seconds(10.5);
    EXPECT_TRUE(log_.Contains(LogType::Info, "OnLogoutTimeout"));
    EXPECT_EQ(session_->CurrentState(), SessionState::Login);
}

TEST_F(ControllersTest, ANewTimeoutStopsTheRecordedOne) {
    StartScripted();
    ASSERT_TRUE(connection_->Connect());
    Seconds(3);
    ASSERT_TRUE(connection_->Connect());
    EXPECT_TRUE(log_.Contains(LogType::Error, "Task is already started"));
    // Six seconds have now passed since the first Connect, but only three since the second.
    Seconds(3);
    EXPECT_EQ(Lines("OnConnectionTimeout"), 0u) << "the first time-out was stopped";
    // This makes 5.5 seconds since the second Connect, and its time-out has fired. The first one,
    // of the same length, would have fired before the check above.
    Seconds(2.5);
    EXPECT_EQ(Lines("OnConnectionTimeout"), 1u);
    EXPECT_EQ(connection_->CurrentState(), NetworkState::Disconnected);
}

TEST_F(ControllersTest, RefusedReconnectionsSpendTheRetriesAndOnlyAConnectionGivesThemBack) {
    StartScripted();
    int failed = 0;
    auto watch = connection_->ReconnectionFailed.Subscribe([&] { ++failed; });
    ConnectScripted();
    // The second round shows that the connection made at the end of the first gave back all three
    // retries.
    for (int outage = 0; outage < 2; ++outage) {
        const std::size_t before = Lines("DoReconnection");
        // A connection lost without being asked for starts the reconnection; the frame lets the
        // controller see it.
        client_->status = ConnectionStatus::Disconnected;
        Frame();
        // Each attempt is refused at once.
        for (int attempt = 0;
             attempt < 5 && connection_->CurrentState() == NetworkState::Reconnecting; ++attempt) {
            // The attempt is under way for one frame and refused in the next, so the controller
            // sees the status change each time. The limit of 5 in the loop keeps a controller that
            // never gives up from hanging the test.
            client_->status = ConnectionStatus::InitiatedConnect;
            Frame();
            client_->status = ConnectionStatus::Disconnected;
            Frame();
        }
        EXPECT_EQ(Lines("DoReconnection") - before, 3u) << outage;
        // The event is raised once for an outage, not once for each refused attempt.
        EXPECT_EQ(failed, outage + 1);
        EXPECT_EQ(connection_->CurrentState(), NetworkState::Disconnected);
        // Without a connection there is nothing to log in to, so the session falls back from
        // Logout to Invalid.
        EXPECT_EQ(session_->CurrentState(), SessionState::Invalid);
        // The server is back: a connection resets the count for the next outage.
        ASSERT_TRUE(connection_->Connect());
        client_->status = ConnectionStatus::Connected;
        Frame();
        EXPECT_EQ(connection_->Counter(), 0);
    }
}

TEST_F(ControllersTest, DisabledNetworkStopsReconnectAndAReconnectionLogsInAgain) {
    StartScripted();
    ConnectScripted();
    connection_->SetDisableNetwork(true);
    // The count is taken after the first connection, so a further call to the client would show
    // even though the state stays Connected.
    const int connects = client_->connects;
    connection_->Reconnect();
    EXPECT_EQ(client_->connects, connects);
    EXPECT_EQ(connection_->CurrentState(), NetworkState::Connected);

    session_->startGameLoggedIn = true;
    session_->Login();
    // The token in this reply is what the session needs later to ask for a reconnection instead of
    // a fresh login.
    Receive([](data::NetBuffer& m) {
        services::net::client_network_service::ReplyLogin::Write(
            m, services::LoginResult::Success,
            std::make_shared<services::LoginReplyMessage>(services::LoginReplyMessage{"t-1"}));
    });
    connection_->SetDisableNetwork(false);
    connection_->Reconnect();
    EXPECT_EQ(connection_->CurrentState(), NetworkState::Reconnecting);
    // Nothing calls the session from here on: once the connection is back it sends the Reconnect
    // request by itself.
    client_->status = ConnectionStatus::Connected;
    Frame();
    EXPECT_TRUE(log_.Contains(LogType::Info, "Re-Reconnect"));
    EXPECT_EQ(SentIds().back(), 50356) << "Reconnect with the token";
    Receive([](data::NetBuffer& m) {
        services::net::client_network_service::ReplyReconnect::Write(
            m, services::LoginResult::Success);
    });
    EXPECT_TRUE(log_.Contains(LogType::Info, "Onreconnect: Success"));
    EXPECT_EQ(session_->CurrentState(), SessionState::Login);
}

TEST_F(ControllersTest, AGoneControllerIsNoLongerCalledByTheCore) {
    MakeControllers();
    // The count is compared with itself less one, so other listeners of the event do not matter.
    const std::size_t listening = NetworkCore::Instance().Initialized.Count();
    engine::Lifecycle::Destroy(connection_->GetGameObject());
    // The frame lets the destruction take place before the listeners are counted.
    Frame();
    EXPECT_EQ(NetworkCore::Instance().Initialized.Count(), listening - 1);
    // Runs the core's start with the controller gone; a listener left behind would be called on a
    // destroyed object.
    NetworkCore::Instance().Init();
}

// A real client against a server that drops it and then stays silent: the transport's own
// time-out is pinned far above the controller's, so only the controller's time-outs end
// the attempts.
TEST_F(ControllersTest, ReconnectionsToASilentServerEndAfterConnectRetryTimeouts) {
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    // Port 0 lets the system choose a free port, so the test cannot collide with a running server.
    // The chosen port is read back below and used for Init.
    ENetHost* server = enet_host_create(&address, 2, services::net::kChannelCount, 0, 0);
    ASSERT_NE(server, nullptr);
    enet_socket_get_address(server->socket, &address);

    NetworkCore::SetClientFactory([](const services::PeerConfiguration& config) {
        services::PeerConfiguration pinned = config;
        pinned.peerTimeoutMs = 60000;
        return std::make_unique<services::net::EnetMessagingClient>(pinned);
    });
    MakeControllers();
    ASSERT_TRUE(NetworkCore::Instance().Init("127.0.0.1", address.port));
    int failed = 0;
    auto watch = connection_->ReconnectionFailed.Subscribe([&] { ++failed; });
    ASSERT_TRUE(connection_->Connect());

    ENetPeer* peer = nullptr;
    // Both ends are served in turn, since the handshake needs answers from each. A round sleeps 2
    // ms but counts as only 1 ms for the controller, so 1500 rounds use up 1.5 seconds of its
    // time-out.
    for (int round = 0;
         round < 1500 && (connection_->CurrentState() != NetworkState::Connected || !peer);
         ++round) {
        ENetEvent event;
        while (enet_host_service(server, &event, 0) > 0) {
            // The peer is kept because the server needs it to drop this client later.
            if (event.type == ENET_EVENT_TYPE_CONNECT)
                peer = event.peer;
        }
        NetworkCore::Instance().GetMessage();
        Frame(0.001);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(connection_->CurrentState(), NetworkState::Connected);
    ASSERT_NE(peer, nullptr);

    // The server drops the client and goes silent on the same port.
    enet_peer_disconnect_now(peer,
                             static_cast<uint32_t>(services::net::DisconnectReason::ServerBusy));
    // The disconnect notice was sent at once, without waiting for an answer, so the host can go
    // now. It must go before the next bind, because it holds the port.
    enet_host_destroy(server);
    // A plain socket on the same port takes in the client's packets and answers none. With the
    // port closed the system might report it as unreachable, and the attempts could fail early
    // instead of timing out.
    ENetSocket silent = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    ASSERT_EQ(enet_socket_bind(silent, &address), 0);

    // The notice has to arrive through the real socket, so this loop waits in real time, up to
    // 1500 rounds.
    for (int round = 0; round < 1500 && connection_->CurrentState() == NetworkState::Connected;
         ++round) {
        NetworkCore::Instance().GetMessage();
        Frame(0.001);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(connection_->CurrentState(), NetworkState::Reconnecting);
    // There is no sleep here: each round is a whole second to the controller but almost nothing to
    // ENet, whose pinned time-out therefore cannot come first. Three attempts have to end within
    // twenty such seconds.
    for (int second = 0; second < 20 && failed == 0; ++second) {
        NetworkCore::Instance().GetMessage();
        Frame(1.0);
    }
    EXPECT_EQ(Lines("OnReconnectionTimeout"), 3u);
    EXPECT_TRUE(log_.Contains(LogType::Info, "Retry connection ended."));
    EXPECT_EQ(failed, 1);
    enet_socket_destroy(silent);
}

}  // namespace

namespace {

TEST_F(ControllersTest, TheDebugSceneWiresTheAccountServiceAndShowsBothStates) {
    NetworkCore::SetClientFactory([this](const services::PeerConfiguration&) {
        auto made = std::make_unique<ScriptedMessagingClient>();
        client_ = made.get();
        return made;
    });
    // The game protocol's readers are in the core's table already (as the local host's
    // start leaves them); the window replaces them with the account service's.
    services::ClientService::Instance().RegisterHandlers();
    NetworkCore::Instance().Handlers().AddHandlers(services::ClientService::Instance().Handlers());

    // Loading the scene brings up the window, which starts the core itself; that is why the
    // factory has to be installed before this and client_ is set afterwards.
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("NetworkDebug"));
    Frame();
    ASSERT_NE(client_, nullptr);
    ASSERT_TRUE(NetworkCore::Instance().ServerEndPoint().has_value());
    EXPECT_EQ(NetworkCore::Instance().ServerEndPoint()->ToString(), "127.0.0.1:47110");
    EXPECT_NE(services::ClientNetworkService::Instance().ServerService(), nullptr);
    // Twenty readers belong to the account service; game readers left in the table would raise the
    // number.
    EXPECT_EQ(NetworkCore::Instance().Handlers().Count(), 20);

    NetworkDebug* window = engine::FindObjectOfType<NetworkDebug>();
    ASSERT_NE(window, nullptr);
    engine::HeadlessDebugGui* gui = engine::DebugGui::Headless();
    ASSERT_NE(gui, nullptr);
    // Compares whole lines, so a label with any further text does not match.
    auto shows = [&](const std::string& line) {
        const std::vector<std::string> lines = gui->Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    window->OnGUI();
    EXPECT_EQ(gui->Lines().front(), "Window 0 \"Network Debug\" (10, 10, 320, 200)");
    EXPECT_TRUE(shows("Label \"Network State\" w120"));
    EXPECT_TRUE(shows("Label \"Disconnected\""));
    EXPECT_TRUE(shows("Label \"Invalid\""));
    EXPECT_TRUE(shows("Label \"LocalServerService Mode\""));

    // A press is only noted here and takes effect when the window next draws, so OnGUI has to
    // follow it.
    gui->PressButton("Connect");
    window->OnGUI();
    client_->status = ConnectionStatus::Connected;
    Frame();
    // The labels are those of the last drawing, so the window is drawn again after the states have
    // changed.
    window->OnGUI();
    EXPECT_TRUE(shows("Label \"Connected\""));
    EXPECT_TRUE(shows("Label \"Logout\""));
    gui->PressButton("Login");
    window->OnGUI();
    // The button ends in the same request as a direct Login, which shows that the proxy is wired
    // to this client.
    EXPECT_EQ(SentIds(), (std::vector<uint16_t>{47378}));
}

}  // namespace
