/*
 * Runs an EnetMessagingClient against a real ENet host on the loopback address, within one thread.
 * Neither end moves unless it is serviced, so PumpUntil alternates between them, sorting what the
 * client reports into statuses and data until a condition holds. Server refusals travel as a
 * number in ENet's disconnect event and come out of the client as a readable reason. The tests
 * cover a normal exchange, refusals, a timeout and an IPv6 address.
 */
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/system/LogCapture.h"
#include "services/ServicesReset.h"
#include "services/net/EnetMessagingClient.h"
#include "services/net/EnetProtocol.h"

namespace {

using services::ConnectionStatus;
using services::DeliveryMethod;
using services::IncomingMessageType;
using services::SendResult;
using services::net::EnetMessagingClient;

// A server end on 127.0.0.1 with an ephemeral port: it accepts a client whose connect datum
// is the game's, refuses any other, and records what arrives.
class TestPeer {
public:
    TestPeer() {
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        // Port 0 lets the system choose a free port, so runs do not collide. The number is known
        // only after binding, hence the query on the socket below.
        address.port = 0;
        // Room for four peers and no bandwidth limits. Creation can fail and leave the pointer
        // null, so a test must check Ready() before it calls Service().
        host_ = enet_host_create(&address, 4, services::net::kChannelCount, 0, 0);
        if (host_) {
            ENetAddress bound{};
            enet_socket_get_address(host_->socket, &bound);
            port = bound.port;
        }
    }
    ~TestPeer() {
        if (host_)
            enet_host_destroy(host_);
    }

    void Service() {
        ENetEvent event;
        // A timeout of 0 returns at once when nothing is waiting, so the loop drains the pending
        // events without holding up the client in the same thread.
        while (enet_host_service(host_, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                // The connect datum is the number the client passes with its connection request.
                // It is compared with the one derived from the application name, so both ends must
                // derive it in the same way.
                if (event.data != services::net::ConnectDatum("Kestrun")) {
                    // The refused peer is not stored in client, which therefore stays null. The
                    // reason goes along as the disconnect datum.
                    enet_peer_disconnect(
                        event.peer,
                        static_cast<uint32_t>(services::net::DisconnectReason::WrongApplication));
                } else {
                    client = event.peer;
                }
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                // The bytes are copied first because the packet belongs to the receiver, who has
                // to destroy it; the data goes with it.
                received.emplace_back(event.packet->data,
                                      event.packet->data + event.packet->dataLength);
                enet_packet_destroy(event.packet);
            } else if (event.type == ENET_EVENT_TYPE_DISCONNECT && event.peer == client) {
                client = nullptr;
            }
        }
    }
    // Needs an accepted client. Once queued, the packet belongs to ENet and must not be destroyed
    // here; the flush sends it now instead of at the next Service().
    void Send(const std::vector<uint8_t>& bytes) {
        enet_peer_send(client, 0,
                       enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(host_);
    }

    bool Ready() const { return host_ != nullptr; }
    int32_t port = 0;
    // Owned by the host and null until a connection has been accepted, and again after it ends.
    ENetPeer* client = nullptr;
    std::vector<std::vector<uint8_t>> received;

private:
    ENetHost* host_ = nullptr;
};

struct Status {
    ConnectionStatus status;
    std::string reason;
};

class EnetMessagingClientTest : public ::testing::Test {
protected:
    void SetUp() override { services::ResetServicesForTests(); }
    void TearDown() override { services::ResetServicesForTests(); }

    // Services both ends until `done` holds; at most 1,500 rounds of 2 ms.
    bool PumpUntil(EnetMessagingClient& client, TestPeer* peer, const std::function<bool()>& done) {
        // The sleeps alone add up to about 3 seconds, which bounds a failing test. A null peer
        // means no server end is serviced, as in the timeout test.
        for (int round = 0; round < 1500; ++round) {
            if (peer)
                peer->Service();
            while (auto message = client.ReadMessage()) {
                if (message->type == IncomingMessageType::StatusChanged) {
                    // A status message holds one byte for the status and then the reason as a
                    // string, so they must be read in that order.
                    const auto status = static_cast<ConnectionStatus>(message->buffer->ReadByte());
                    statuses.push_back({status, message->buffer->ReadString()});
                } else if (message->type == IncomingMessageType::Data) {
                    const auto bytes = message->buffer->Data();
                    data.emplace_back(bytes.begin(), bytes.end());
                }
            }
            // Tested after the client's queue is drained, so the condition sees everything
            // reported in this round. The lists keep growing over several calls; a test that needs
            // a fresh start clears them.
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    static services::PeerConfiguration Config(const std::string& app, uint32_t timeoutMs) {
        services::PeerConfiguration config;
        config.appIdentifier = app;
        config.peerTimeoutMs = timeoutMs;
        return config;
    }
    static services::NetworkEndPoint Loopback(int32_t port) { return {"127.0.0.1", port, false}; }

    std::vector<Status> statuses;
    std::vector<std::vector<uint8_t>> data;
    engine::LogCapture log_;
};

TEST_F(EnetMessagingClientTest, ConnectsExchangesMessagesAndReportsTheServersReason) {
    TestPeer peer;
    ASSERT_TRUE(peer.Ready());
    EnetMessagingClient client(Config("Kestrun", 2000));
    client.Start();
    ASSERT_TRUE(client.IsStarted());
    client.Connect(Loopback(peer.port));
    // Connect only begins the attempt. The handshake needs the pumping below.
    EXPECT_EQ(client.Status(), ConnectionStatus::InitiatedConnect);
    // The two ends do not learn of the connection at the same moment. Waiting for the client alone
    // could leave peer.client null when Send and the disconnect use it.
    ASSERT_TRUE(PumpUntil(client, &peer, [&] {
        return client.Status() == ConnectionStatus::Connected && peer.client != nullptr;
    }));
    EXPECT_EQ(statuses.back().status, ConnectionStatus::Connected);

    auto message = client.CreateMessage();
    message->WriteUInt16(47542);
    message->WriteInt32(-5);
    EXPECT_EQ(client.SendMessage(message, DeliveryMethod::ReliableOrdered, 0), SendResult::Sent);
    peer.Send({1, 2, 3});
    ASSERT_TRUE(PumpUntil(client, &peer, [&] { return !peer.received.empty() && !data.empty(); }));
    // The test still holds the message after sending it, and its bytes must match what arrived:
    // the transport adds nothing to the payload.
    const auto sent = message->Data();
    EXPECT_EQ(peer.received[0], std::vector<uint8_t>(sent.begin(), sent.end()));
    EXPECT_EQ(data[0], (std::vector<uint8_t>{1, 2, 3}));

    // This only queues the disconnect; the rounds of PumpUntil carry it to the client and bring
    // its answer back.
    enet_peer_disconnect(peer.client,
                         static_cast<uint32_t>(services::net::DisconnectReason::ServerBusy));
    ASSERT_TRUE(PumpUntil(client, &peer,
                          [&] { return client.Status() == ConnectionStatus::Disconnected; }));
    EXPECT_EQ(statuses.back().reason, "Server busy");
    EXPECT_EQ(client.SendMessage(message, DeliveryMethod::ReliableOrdered, 0),
              SendResult::FailedNotConnected);
}

TEST_F(EnetMessagingClientTest, RefusesAWrongApplicationAndOversizedPackets) {
    TestPeer peer;
    ASSERT_TRUE(peer.Ready());
    EnetMessagingClient stranger(Config("SomeOtherGame", 2000));
    stranger.Start();
    stranger.Connect(Loopback(peer.port));
    ASSERT_TRUE(PumpUntil(stranger, &peer, [&] {
        return !statuses.empty() && statuses.back().status == ConnectionStatus::Disconnected;
    }));
    EXPECT_EQ(statuses.back().reason, "Wrong application");
    EXPECT_EQ(peer.client, nullptr);

    EnetMessagingClient client(Config("Kestrun", 2000));
    client.Start();
    client.Connect(Loopback(peer.port));
    ASSERT_TRUE(
        PumpUntil(client, &peer, [&] { return client.Status() == ConnectionStatus::Connected; }));
    auto big = client.CreateMessage();
    // 300 * 1024 is 307,200 bytes, the number in the log line. The client is connected by now, so
    // the result is Dropped and not FailedNotConnected.
    big->WriteBytes(std::vector<uint8_t>(300 * 1024, 7));
    EXPECT_EQ(client.SendMessage(big, DeliveryMethod::ReliableOrdered, 0), SendResult::Dropped);
    // An empty message on channel 5 is turned away in the same manner, without breaking the
    // connection.
    EXPECT_EQ(client.SendMessage(client.CreateMessage(), DeliveryMethod::ReliableOrdered, 5),
              SendResult::Dropped);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "307200 bytes is refused"));
}

TEST_F(EnetMessagingClientTest, ASilentPeerTimesOutAndIPv6IsRefused) {
    // A bound UDP socket that never answers.
    ENetSocket silent = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    // Binding the socket matters: a port nobody holds may be answered by the system with an error,
    // while this one stays silent and leaves only the timeout.
    ASSERT_NE(silent, ENET_SOCKET_NULL);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    ASSERT_EQ(enet_socket_bind(silent, &address), 0);
    enet_socket_get_address(silent, &address);

    // The 150 ms timeout is far below the 3 seconds that PumpUntil waits, so the client gives up
    // well before the test does.
    EnetMessagingClient client(Config("Kestrun", 150));
    client.Start();
    client.Connect(Loopback(address.port));
    ASSERT_TRUE(PumpUntil(client, nullptr,
                          [&] { return client.Status() == ConnectionStatus::Disconnected; }));
    EXPECT_EQ(statuses.back().reason, "Timed out");
    enet_socket_destroy(silent);

    // The client is already disconnected, so its status could not show that the next attempt
    // failed. With the list emptied, the first new entry must come from the IPv6 address.
    statuses.clear();
    client.Connect({"::1", 47110, true});
    ASSERT_TRUE(PumpUntil(client, nullptr, [&] { return !statuses.empty(); }));
    EXPECT_EQ(client.Status(), ConnectionStatus::Disconnected);
    EXPECT_EQ(statuses.back().reason, "IPv6 is not supported");
}

}  // namespace
