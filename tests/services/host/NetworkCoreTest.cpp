/*
 * Exercises the start of the network core, its message loop and its handler table. A start creates
 * the client once and raises Initialized; GetMessage then empties the client's inbox, passing data
 * messages to the handler registered for their id and logging the rest. NetworkCore is a
 * singleton, so the fixture resets the services before and after each test. The tests work without
 * a server: they use a scripted client or check one that has not connected.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/TarnelLogger.h"
#include "engine/system/LogCapture.h"
#include "engine/system/Paths.h"
#include "services/ScriptedMessagingClient.h"
#include "services/ServicesReset.h"
#include "services/host/NetworkCore.h"
#include "services/host/NetworkMessageHandlers.h"
#include "services/net/EnetMessagingClient.h"
#include "services/net/MessageCodec.h"
#include "support/SourceTree.h"

namespace {

using engine::LogType;
using services::IncomingMessage;
using services::IncomingMessageType;
using services::NetworkCore;

// Builds a message as it would come off the wire. The payload has to be complete before it is
// encoded, and only Data is encoded; the other types are passed on as written.
IncomingMessage Message(IncomingMessageType type,
                        const std::function<void(data::NetBuffer&)>& fill) {
    auto buffer = std::make_shared<data::NetBuffer>();
    fill(*buffer);
    // Data travels coded, as a server sends it.
    if (type == IncomingMessageType::Data)
        services::net::MessageCodec().EncodeMessage(*buffer);
    return {type, buffer};
}

class NetworkCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        engine::Paths::SetAssetsPath(testsupport::ShippedAssetsDir());
    }
    void TearDown() override { Reset(); }
    static void Reset() { services::ResetServicesForTests(); }

    engine::LogCapture log_;
};

// A second Init changes nothing: the client pointer is the same and the event is not raised again.
// Subscribing comes first, since the event is raised during Init.
TEST_F(NetworkCoreTest, TheLocalStartMakesOneClientAndRaisesOnce) {
    int raised = 0;
    auto watch = NetworkCore::Instance().Initialized.Subscribe([&] {
        // Checked inside the callback because subscribers may use the client at once, so it has to
        // exist before the event is raised.
        EXPECT_NE(NetworkCore::Instance().Client(), nullptr) << "the client exists first";
        ++raised;
    });
    NetworkCore::Instance().Init();
    services::IMessagingClient* client = NetworkCore::Instance().Client();
    NetworkCore::Instance().Init();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(NetworkCore::Instance().Client(), client);
    EXPECT_EQ(NetworkCore::Instance().Config().appIdentifier, "Kestrun");
    EXPECT_FALSE(client->IsStarted());
    EXPECT_FALSE(client->ReadMessage().has_value());
}

// Host names are not resolved. A refused address leaves no client and raises no event, so the core
// can still be started afterwards with a valid one.
TEST_F(NetworkCoreTest, AStartWithAnEndPointNeedsAnIPAddress) {
    int raised = 0;
    auto watch = NetworkCore::Instance().Initialized.Subscribe([&] { ++raised; });
    EXPECT_FALSE(NetworkCore::Instance().Init("game.example.com", 7777));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(NetworkCore::Instance().Client(), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Error, "Invalid server address game.example.com"));

    // The message about a successful start is logged at Info, so the level is lowered before the
    // call that writes it.
    core::TarnelLogger::SetLogLevel(core::TarnelLogger::LogLevel::Trace);
    EXPECT_TRUE(NetworkCore::Instance().Init("::1", 7777));
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(
        log_.Contains(LogType::Info, "NetworkCore initialized, server=[::1]:7777, ipv6=True"));
    // Guards the dereference of the optional on the next line.
    ASSERT_TRUE(NetworkCore::Instance().ServerEndPoint().has_value());
    EXPECT_EQ(NetworkCore::Instance().ServerEndPoint()->port, 7777);
    EXPECT_TRUE(NetworkCore::Instance().Config().enableIPv6);
    EXPECT_TRUE(NetworkCore::GetIPAddress("10.0.0.1").has_value());
    // 256 does not fit in one part of an IPv4 address, whose largest value is 255.
    EXPECT_FALSE(NetworkCore::GetIPAddress("10.0.0.256").has_value());
}

// Seven messages cover the ways through the loop, and a single GetMessage call takes them all.
// Each one is given back to the client whether it was handled, logged or dropped.
TEST_F(NetworkCoreTest, MessagesAreDispatchedLoggedOrDroppedAndAllGoBack) {
    core::TarnelLogger::SetLogLevel(core::TarnelLogger::LogLevel::Trace);
    services::testing::ScriptedMessagingClient* client = nullptr;
    // The factory has to be set before Init, which calls it. The raw pointer is taken before
    // ownership passes to the core, and it is valid only while the core keeps that client.
    NetworkCore::SetClientFactory([&](const services::PeerConfiguration&) {
        auto made = std::make_unique<services::testing::ScriptedMessagingClient>();
        client = made.get();
        return made;
    });
    NetworkCore& core = NetworkCore::Instance();
    core.Init();
    ASSERT_NE(client, nullptr);
    std::deque<IncomingMessage>& inbox = client->inbox;
    std::vector<int32_t> handled;
    // The id has already been read when the handler runs, so its first ReadInt32 yields 1234 and
    // not part of the 42.
    core.Handlers().RegisterHandler(
        42, [&](const std::shared_ptr<data::NetBuffer>& b) { handled.push_back(b->ReadInt32()); });

    inbox.push_back(Message(IncomingMessageType::StatusChanged, [](data::NetBuffer& b) {
        b.WriteByte(5);
        b.WriteString("welcome");
    }));
    inbox.push_back(Message(IncomingMessageType::Data, [](data::NetBuffer& b) {
        b.WriteUInt16(42);
        b.WriteInt32(1234);
    }));
    // No handler is registered for 10033, so it is logged under its enumeration name. The reported
    // size of 2 is the id alone, measured after decoding.
    inbox.push_back(
        Message(IncomingMessageType::Data, [](data::NetBuffer& b) { b.WriteUInt16(10033); }));
    inbox.push_back(Message(IncomingMessageType::DebugMessage,
                            [](data::NetBuffer& b) { b.WriteString("library says hi"); }));
    inbox.push_back(
        Message(IncomingMessageType::Receipt, [](data::NetBuffer& b) { b.WriteByte(1); }));
    inbox.push_back(Message(IncomingMessageType::Data, [](data::NetBuffer&) {}));  // no id
    // A message without a buffer must be dropped without being read, yet it still counts as given
    // back.
    inbox.push_back(IncomingMessage{IncomingMessageType::Data, nullptr});

    core.GetMessage();

    EXPECT_EQ(handled, (std::vector<int32_t>{1234}));
    EXPECT_TRUE(log_.Contains(LogType::Info, "StatusChanged Connected: welcome"));
    EXPECT_TRUE(
        log_.Contains(LogType::Warning, "Unhandled data message, type: PushPlayerData size: 2"));
    EXPECT_TRUE(log_.Contains(LogType::Info, "library says hi"));
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Unhandled type: Receipt 1 bytes"));
    // The four are the unhandled id 10033, the Receipt, the message without an id and the one
    // without a buffer.
    EXPECT_EQ(log_.Count(LogType::Warning), 4u) << "two malformed messages dropped";
    EXPECT_EQ(client->recycled, 7);
    EXPECT_TRUE(inbox.empty());
}

// RegisterHandler and AddHandlers treat a duplicate id differently: the first replaces the old
// handler with a warning, the second throws.
TEST_F(NetworkCoreTest, TheHandlerTableSaysWhatItRefusesOrReplaces) {
    services::NetworkMessageHandlers handlers;
    int first = 0, second = 0;
    handlers.RegisterHandler(7, {});
    EXPECT_TRUE(log_.Contains(LogType::Error, "Handler is null"));
    EXPECT_EQ(handlers.Count(), 0);

    core::TarnelLogger::SetLogLevel(core::TarnelLogger::LogLevel::Warn);
    handlers.RegisterHandler(7, [&](const std::shared_ptr<data::NetBuffer>&) { ++first; });
    handlers.RegisterHandler(7, [&](const std::shared_ptr<data::NetBuffer>&) { ++second; });
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Replace replace 7"));
    // The null buffer is acceptable here because the handler ignores its argument. Only the later
    // registration runs, so first stays 0 and second becomes 1.
    handlers.GetHandler(7)(nullptr);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    handlers.UnregisterHandler(8);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Unregistered msgType 8"));

    services::NetworkMessageHandlers other;
    other.RegisterHandler(7, [](const std::shared_ptr<data::NetBuffer>&) {});
    EXPECT_THROW(handlers.AddHandlers(other), std::invalid_argument);
    handlers.ClearHandler();
    // An unknown id gives an empty function, so callers have to test the result before calling it.
    EXPECT_FALSE(handlers.GetHandler(7));
}

}  // namespace

namespace {

// The first start decides the kind of client. With an end point it is the network client, still
// unconnected; after a local start, a later Init with an end point succeeds but only stores the
// address.
TEST_F(NetworkCoreTest, TheRemoteStartMakesTheNetworkClientAndALaterOneKeepsTheEndPointOnly) {
    NetworkCore& core = NetworkCore::Instance();
    ASSERT_TRUE(core.Init("127.0.0.1", 47110));
    EXPECT_NE(dynamic_cast<services::net::EnetMessagingClient*>(core.Client()), nullptr);
    EXPECT_EQ(core.Client()->Status(), services::ConnectionStatus::None);

    Reset();
    // Fetched again after the reset instead of reusing the earlier reference.
    NetworkCore& local = NetworkCore::Instance();
    int raised = 0;
    auto watch = local.Initialized.Subscribe([&] { ++raised; });
    local.Init();
    services::IMessagingClient* client = local.Client();
    EXPECT_TRUE(local.Init("127.0.0.1", 47111));
    EXPECT_EQ(local.Client(), client) << "the local client stays";
    EXPECT_EQ(raised, 1);
    ASSERT_TRUE(local.ServerEndPoint().has_value());
    EXPECT_EQ(local.ServerEndPoint()->port, 47111);
    // The local client refuses to send even though an end point is now stored.
    EXPECT_EQ(
        client->SendMessage(client->CreateMessage(), services::DeliveryMethod::ReliableOrdered, 0),
        services::SendResult::FailedNotConnected);
}

}  // namespace
