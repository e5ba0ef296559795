/*
 * Runs one ENet host with at most one peer and turns its events into a queue that ReadMessage
 * empties. Start must come before Connect, and a connection is usable only once its connect event
 * has been taken by Service. Status changes and received packets share the queue, so a reader
 * meets them in the order they were recorded. Service runs only from ReadMessage on an empty
 * queue, so a caller that stops reading also stops the handshake and the handling of incoming
 * traffic.
 */
#include "services/net/EnetMessagingClient.h"

#include <enet/enet.h>

#include <mutex>
#include <utility>

#include "core/TarnelLogger.h"
#include "engine/fields/Enum.h"
#include "services/net/EnetProtocol.h"

namespace services::net {

namespace {

const core::ILogger& Logger() {
    return core::LoggerFor<EnetMessagingClient>();
}

// ENet keeps process-wide state; it is set up once and never torn down while the process
// may still make clients.
bool InitializeEnet() {
    static std::once_flag once;
    static bool ready = false;
    // A failed set-up is remembered as well: the lambda runs once, so later calls return the same
    // false without trying again.
    std::call_once(once, [] { ready = enet_initialize() == 0; });
    return ready;
}

// Every method other than Unreliable is sent reliable, which ENet also keeps in order within a
// channel.
enet_uint32 PacketFlags(DeliveryMethod method) {
    return method == DeliveryMethod::Unreliable
               ? 0u
               : static_cast<enet_uint32>(ENET_PACKET_FLAG_RELIABLE);
}

}  // namespace

EnetMessagingClient::EnetMessagingClient(PeerConfiguration config) : config_(std::move(config)) {}

EnetMessagingClient::~EnetMessagingClient() {
    // This text is in the reason table, so the server receives datum 2 when a connection is still
    // open.
    Shutdown("Client Shutdown");
}

void EnetMessagingClient::Start() {
    if (host_)
        return;
    if (!InitializeEnet()) {
        Logger().Error("The network transport could not be initialised");
        return;
    }
    // The null address makes a host that accepts no incoming connections; the two zeros leave
    // bandwidth unlimited in both directions.
    host_ = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
    if (!host_) {
        Logger().Error("The network transport could not open a socket");
        return;
    }
    // ENet then applies the same limit itself, in place of its much larger default.
    host_->maximumPacketSize = kMaxPacketBytes;
}

void EnetMessagingClient::Connect(const NetworkEndPoint& endPoint) {
    if (!host_) {
        Logger().Warn("Connect before Start: the client is not started");
        return;
    }
    // The host has a single peer slot, so the old peer must give it up before enet_host_connect
    // can find a free one.
    if (peer_)
        Disconnect("Client Disconnect");
    if (endPoint.ipv6) {
        Logger().Error("IPv6 is not supported");
        // Forced, because the status may already be Disconnected, for instance after the call
        // above, and the failed attempt would otherwise go unreported.
        SetStatus(ConnectionStatus::Disconnected, "IPv6 is not supported", true);
        return;
    }
    ENetAddress address{};
    // Only a numeric address is accepted here; no name is looked up. The port is checked before it
    // is narrowed to 16 bits, where 65536 would become 0.
    if (enet_address_set_host_ip(&address, endPoint.address.c_str()) != 0 || endPoint.port <= 0 ||
        endPoint.port > 65535) {
        Logger().Error("Invalid server end point {0}", endPoint.ToString());
        SetStatus(ConnectionStatus::Disconnected, "Invalid end point", true);
        return;
    }
    address.port = static_cast<enet_uint16>(endPoint.port);
    peer_ = enet_host_connect(host_, &address, kChannelCount, ConnectDatum(config_.appIdentifier));
    if (!peer_) {
        Logger().Error("No connection could be started to {0}", endPoint.ToString());
        SetStatus(ConnectionStatus::Disconnected, "No free connection", true);
        return;
    }
    // The 0 keeps ENet's default retry limit. With minimum and maximum equal, the peer is dropped
    // once reliable data has gone unacknowledged for peerTimeoutMs.
    enet_peer_timeout(peer_, 0, config_.peerTimeoutMs, config_.peerTimeoutMs);
    SetStatus(ConnectionStatus::InitiatedConnect, "Connecting");
}

void EnetMessagingClient::Disconnect(const std::string& reason) {
    if (!peer_)
        return;
    // ENet raises no disconnect event for this call, so the status is reported here. The server
    // gets just the datum, while the local queue keeps the full reason text.
    enet_peer_disconnect_now(peer_, ReasonDatum(reason));
    peer_ = nullptr;
    SetStatus(ConnectionStatus::Disconnected, reason);
}

void EnetMessagingClient::Shutdown(const std::string& reason) {
    // The peer lives in the host's memory, so it has to be let go before the host is destroyed.
    // Messages already queued stay readable.
    Disconnect(reason);
    if (host_) {
        enet_host_destroy(host_);
        host_ = nullptr;
    }
}

void EnetMessagingClient::Service() {
    ENetEvent event;
    // A timeout of 0 returns at once; the loop ends when nothing is waiting or ENet reports an
    // error.
    while (host_ && enet_host_service(host_, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                if (event.peer == peer_)
                    SetStatus(ConnectionStatus::Connected, "Connected");
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                if (event.peer == peer_ && event.packet->dataLength <= kMaxPacketBytes) {
                    auto buffer = std::make_shared<data::NetBuffer>(
                        std::span<const uint8_t>(event.packet->data, event.packet->dataLength));
                    incoming_.push_back({IncomingMessageType::Data, std::move(buffer)});
                }
                // A received packet belongs to the receiver, so it is destroyed whether or not it
                // was queued.
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                if (event.peer == peer_) {
                    // ENet has already reset the peer by now, so dropping the pointer is enough.
                    // Datum 0 here reads as "Timed out".
                    peer_ = nullptr;
                    SetStatus(ConnectionStatus::Disconnected, std::string(ReasonText(event.data)));
                }
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
}

std::optional<IncomingMessage> EnetMessagingClient::ReadMessage() {
    // A backlog is handed out before the transport is serviced again; one call to Service may
    // queue several messages.
    if (incoming_.empty())
        Service();
    if (incoming_.empty())
        return std::nullopt;
    IncomingMessage next = std::move(incoming_.front());
    incoming_.pop_front();
    return next;
}

std::shared_ptr<data::NetBuffer> EnetMessagingClient::CreateMessage() {
    return std::make_shared<data::NetBuffer>();
}

SendResult EnetMessagingClient::SendMessage(const std::shared_ptr<data::NetBuffer>& message,
                                            DeliveryMethod method, int32_t channel) {
    // A null message gets the same result as a missing connection, and so does sending while the
    // handshake is still under way.
    if (!peer_ || status_ != ConnectionStatus::Connected || !message)
        return SendResult::FailedNotConnected;
    const std::size_t length = message->LengthBytes();
    if (length > kMaxPacketBytes) {
        Logger().Error("A message of {0} bytes is refused: the limit is {1}", length,
                       kMaxPacketBytes);
        return SendResult::Dropped;
    }
    if (channel < 0 || static_cast<std::size_t>(channel) >= kChannelCount) {
        Logger().Error("No channel {0}", channel);
        return SendResult::Dropped;
    }
    const auto bytes = message->Data();
    // ENet copies the bytes, so the caller's buffer is not tied to the packet's lifetime.
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), PacketFlags(method));
    if (!packet)
        return SendResult::Dropped;
    // ENet owns the packet only when the send succeeds; after a failure it must be destroyed here.
    if (enet_peer_send(peer_, static_cast<enet_uint8>(channel), packet) != 0) {
        enet_packet_destroy(packet);
        return SendResult::Dropped;
    }
    // Sends now instead of at the next Service. Sent means handed to the transport, not
    // acknowledged by the server.
    enet_host_flush(host_);
    return SendResult::Sent;
}

void EnetMessagingClient::SetStatus(ConnectionStatus status, const std::string& reason,
                                    bool always) {
    if (status == status_ && !always)
        return;
    // Status() changes at once, so it can be ahead of the StatusChanged message the reader has yet
    // to reach.
    status_ = status;
    auto buffer = std::make_shared<data::NetBuffer>();
    buffer->WriteByte(static_cast<uint8_t>(status));
    buffer->WriteString(reason);
    incoming_.push_back({IncomingMessageType::StatusChanged, std::move(buffer)});
}

}  // namespace services::net
