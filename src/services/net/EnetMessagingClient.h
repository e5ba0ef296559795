#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "core/TypeName.h"
#include "services/host/IMessagingClient.h"

struct _ENetHost;
struct _ENetPeer;

namespace services::net {

// The messaging client of the remote mode, over ENet (UDP, reliable ordered channels).
// It has no thread of its own: the transport is serviced inside ReadMessage, so everything
// runs on the main thread. Connection changes come up as StatusChanged messages (the status
// byte and the reason text, e.g. "Timed out", "Server busy"); received packets as Data.
// IPv4 only.
class EnetMessagingClient final : public IMessagingClient {
public:
    explicit EnetMessagingClient(PeerConfiguration config);
    ~EnetMessagingClient() override;
    EnetMessagingClient(const EnetMessagingClient&) = delete;
    EnetMessagingClient& operator=(const EnetMessagingClient&) = delete;

    // Makes the transport's host (one outgoing peer); a second call does nothing.
    void Start() override;
    bool IsStarted() const override { return host_ != nullptr; }
    // Starts connecting, ending any earlier connection at once. An IPv6 end point logs
    // "IPv6 is not supported" and reports the connection ended.
    void Connect(const NetworkEndPoint& endPoint) override;
    // Ends the connection at once, telling the server the reason.
    void Disconnect(const std::string& reason) override;
    // Disconnects and releases the transport.
    void Shutdown(const std::string& reason) override;
    std::optional<IncomingMessage> ReadMessage() override;
    void Recycle(IncomingMessage) override {}
    std::shared_ptr<data::NetBuffer> CreateMessage() override;
    // Refuses (Dropped) a message over the packet limit or on a channel that does not exist.
    SendResult SendMessage(const std::shared_ptr<data::NetBuffer>& message, DeliveryMethod method,
                           int32_t channel) override;
    ConnectionStatus Status() const override { return status_; }

    const PeerConfiguration& Config() const { return config_; }

private:
    // Takes every event the transport has waiting, without blocking.
    void Service();
    // Reports a change of status; `always` reports a failed attempt even when the status
    // stays the same.
    void SetStatus(ConnectionStatus status, const std::string& reason, bool always = false);

    PeerConfiguration config_;
    _ENetHost* host_ = nullptr;
    _ENetPeer* peer_ = nullptr;
    ConnectionStatus status_ = ConnectionStatus::None;
    std::deque<IncomingMessage> incoming_;
};

}  // namespace services::net

CORE_TYPE_NAME(services::net::EnetMessagingClient, "Vorrel.Kestrun.EnetMessagingClient");
