#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "services/host/IMessagingClient.h"

namespace services {

// The messaging client of the local server mode: it is never started and never connects,
// so no message ever arrives. Calls are counted for tests; Start and Connect log that
// nothing is reached.
class LocalMessagingClient final : public IMessagingClient {
public:
    explicit LocalMessagingClient(PeerConfiguration config) : config_(std::move(config)) {}

    void Start() override;
    bool IsStarted() const override { return false; }
    void Connect(const NetworkEndPoint& endPoint) override;
    void Disconnect(const std::string&) override {}
    void Shutdown(const std::string&) override { ++shutdowns_; }
    std::optional<IncomingMessage> ReadMessage() override { return std::nullopt; }
    void Recycle(IncomingMessage) override {}
    std::shared_ptr<data::NetBuffer> CreateMessage() override {
        return std::make_shared<data::NetBuffer>();
    }
    // Nothing is ever connected, so nothing is sent.
    SendResult SendMessage(const std::shared_ptr<data::NetBuffer>&, DeliveryMethod,
                           int32_t) override {
        return SendResult::FailedNotConnected;
    }
    ConnectionStatus Status() const override { return ConnectionStatus::Disconnected; }

    const PeerConfiguration& Config() const { return config_; }
    int32_t ShutdownCount() const { return shutdowns_; }

private:
    PeerConfiguration config_;
    int32_t shutdowns_ = 0;
};

}  // namespace services
