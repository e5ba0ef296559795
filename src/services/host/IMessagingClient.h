#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/net/NetBuffer.h"
#include "engine/fields/Enum.h"

namespace services {

// The kinds of message a messaging client hands up.
enum class IncomingMessageType : int32_t {
    Error = 0,
    StatusChanged = 1,
    UnconnectedData = 2,
    ConnectionApproval = 3,
    Data = 4,
    Receipt = 5,
    DiscoveryRequest = 6,
    DiscoveryResponse = 7,
    VerboseDebugMessage = 8,
    DebugMessage = 9,
    WarningMessage = 10,
    ErrorMessage = 11,
    NatIntroductionSuccess = 12,
    ConnectionLatencyUpdated = 13
};
ENGINE_ENUM(IncomingMessageType, Error, StatusChanged, UnconnectedData, ConnectionApproval, Data,
            Receipt, DiscoveryRequest, DiscoveryResponse, VerboseDebugMessage, DebugMessage,
            WarningMessage, ErrorMessage, NatIntroductionSuccess, ConnectionLatencyUpdated)

// The connection states a status message reports (one byte).
enum class ConnectionStatus : uint8_t {
    None = 0,
    InitiatedConnect = 1,
    ReceivedInitiation = 2,
    RespondedAwaitingApproval = 3,
    RespondedConnect = 4,
    Connected = 5,
    Disconnecting = 6,
    Disconnected = 7
};
ENGINE_ENUM(ConnectionStatus, None, InitiatedConnect, ReceivedInitiation, RespondedAwaitingApproval,
            RespondedConnect, Connected, Disconnecting, Disconnected)

// One message from the network: its kind and its content, read from the start.
struct IncomingMessage {
    IncomingMessageType type = IncomingMessageType::Data;
    std::shared_ptr<data::NetBuffer> buffer;
};

// Where a client connects to.
struct NetworkEndPoint {
    std::string address;
    int32_t port = 0;
    bool ipv6 = false;

    // "address:port", the address in brackets when it is IPv6.
    std::string ToString() const {
        const std::string host = ipv6 ? "[" + address + "]" : address;
        return host + ":" + std::to_string(port);
    }
};

// How a message is delivered. The remote protocol sends everything reliable and ordered.
enum class DeliveryMethod : int32_t {
    Unreliable = 1,
    ReliableUnordered = 34,
    ReliableOrdered = 67
};
ENGINE_ENUM(DeliveryMethod, Unreliable, ReliableUnordered, ReliableOrdered)

// What became of a message handed to SendMessage.
enum class SendResult : int32_t { FailedNotConnected = 0, Sent = 1, Queued = 2, Dropped = 3 };
ENGINE_ENUM(SendResult, FailedNotConnected, Sent, Queued, Dropped)

// Settings of the messaging peer.
struct PeerConfiguration {
    std::string appIdentifier;
    bool enableIPv6 = false;
    // How long the transport waits for an unanswered peer before it ends the connection.
    uint32_t peerTimeoutMs = 5000;
};

// The messaging client the network core owns. The local form never starts or connects and
// never has a message; a network form talks to a remote server.
class IMessagingClient {
public:
    virtual ~IMessagingClient() = default;

    virtual void Start() = 0;
    virtual bool IsStarted() const = 0;
    virtual void Connect(const NetworkEndPoint& endPoint) = 0;
    virtual void Disconnect(const std::string& reason) = 0;
    virtual void Shutdown(const std::string& reason) = 0;
    // The next waiting message, or nothing.
    virtual std::optional<IncomingMessage> ReadMessage() = 0;
    // Hands a read message back for reuse.
    virtual void Recycle(IncomingMessage message) = 0;

    // A new, empty outgoing message.
    virtual std::shared_ptr<data::NetBuffer> CreateMessage() = 0;
    // Sends the message's bytes to the connected server on the channel.
    virtual SendResult SendMessage(const std::shared_ptr<data::NetBuffer>& message,
                                   DeliveryMethod method, int32_t channel) = 0;
    // The state of the connection to the server.
    virtual ConnectionStatus Status() const = 0;
};

}  // namespace services
