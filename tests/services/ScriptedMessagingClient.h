#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/net/NetBuffer.h"
#include "services/host/IMessagingClient.h"

namespace services::testing {

// A messaging client driven by the test: it hands out the messages queued in `inbox`,
// reports `status`, and records every call and every sent message. Tests reach it through
// the pointer the factory hands back (see Install).
class ScriptedMessagingClient : public IMessagingClient {
public:
    struct Sent {
        std::vector<uint8_t> bytes;
        DeliveryMethod method;
        int32_t channel;
    };

    std::deque<IncomingMessage> inbox;
    std::vector<Sent> sent;
    ConnectionStatus status = ConnectionStatus::Disconnected;
    bool started = false;
    int starts = 0;
    int connects = 0;
    int disconnects = 0;
    int shutdowns = 0;
    int recycled = 0;
    std::optional<NetworkEndPoint> lastEndPoint;
    PeerConfiguration config;

    void Start() override {
        started = true;
        ++starts;
    }
    bool IsStarted() const override { return started; }
    void Connect(const NetworkEndPoint& endPoint) override {
        lastEndPoint = endPoint;
        ++connects;
    }
    void Disconnect(const std::string&) override { ++disconnects; }
    void Shutdown(const std::string&) override {
        started = false;
        ++shutdowns;
    }
    std::optional<IncomingMessage> ReadMessage() override {
        if (inbox.empty())
            return std::nullopt;
        IncomingMessage next = inbox.front();
        inbox.pop_front();
        return next;
    }
    void Recycle(IncomingMessage) override { ++recycled; }
    std::shared_ptr<data::NetBuffer> CreateMessage() override {
        return std::make_shared<data::NetBuffer>();
    }
    SendResult SendMessage(const std::shared_ptr<data::NetBuffer>& message, DeliveryMethod method,
                           int32_t channel) override {
        const auto bytes = message->Data();
        sent.push_back({{bytes.begin(), bytes.end()}, method, channel});
        return SendResult::Sent;
    }
    ConnectionStatus Status() const override { return status; }

    // A data message holding these bytes.
    void QueueData(const data::NetBuffer& body) {
        auto buffer = std::make_shared<data::NetBuffer>(body.Data());
        inbox.push_back({IncomingMessageType::Data, buffer});
    }
    // The last sent message, to be read from the start.
    data::NetBuffer LastSent() const { return data::NetBuffer(sent.back().bytes); }
};

}  // namespace services::testing
