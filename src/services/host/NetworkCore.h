#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Event.h"
#include "core/TypeName.h"
#include "services/host/IMessagingClient.h"
#include "services/host/NetworkMessageHandlers.h"
#include "services/net/MessageCodec.h"

namespace services {

// The owner of the messaging client. Its initialisation starts the whole server start-up:
// Init makes the client and raises Initialized, which ServerManager answers by creating
// the host. In local mode the client is never started, so GetMessage finds nothing.
// Main thread only.
class NetworkCore {
public:
    using ClientFactory =
        std::function<std::unique_ptr<IMessagingClient>(const PeerConfiguration&)>;

    // The one network core, made on first use.
    static NetworkCore& Instance();
    // Replaces it with a fresh one (tests): no client, no subscribers, no handlers.
    static void ResetForTests();
    // How both Inits make the messaging client (tests); empty (the default) makes the local
    // client for Init() and the ENet client for Init(host, port).
    static void SetClientFactory(ClientFactory factory);

    NetworkCore();
    NetworkCore(const NetworkCore&) = delete;
    NetworkCore& operator=(const NetworkCore&) = delete;

    // The local start: makes the client and raises Initialized. Once the client exists, a
    // second call logs a warning and neither makes a client nor raises the event again.
    void Init();
    // The remote start: records the end point and makes the network (ENet) client. A host
    // that is not an IP address logs an error and ends the call (false) before anything is
    // made or raised. After the local start it records the end point only.
    bool Init(const std::string& serverHost, int32_t port);

    void Start();
    void Connect();
    void Disconnect();
    // Shuts the client down when one exists.
    void Shutdown();

    // Reads and dispatches every waiting message. A message that does not decode or read,
    // or whose handler fails, is logged (type and size, never content) and dropped.
    void GetMessage();
    // Decodes a data message in place and hands it to the handler of its 16-bit id. A
    // message that does not decode throws MalformedMessageError; a failure after the id is
    // logged with the id and the size and the message dropped.
    void ProcessDataMessage(const IncomingMessage& message);

    // The IP address in the text, or nothing.
    static std::optional<NetworkEndPoint> GetIPAddress(const std::string& text);

    IMessagingClient* Client() const { return client_.get(); }
    NetworkMessageHandlers& Handlers() { return handlers_; }
    // The codec of incoming messages; made by Init.
    net::MessageCodec* MessageDecoder() const { return messageDecoder_.get(); }
    const PeerConfiguration& Config() const { return config_; }
    const std::optional<NetworkEndPoint>& ServerEndPoint() const { return serverEndPoint_; }
    bool IsInitialized() const { return client_ != nullptr; }

    // Raised at the end of Init.
    core::Event<> Initialized;

private:
    // Logs the warning and answers true when the client exists already.
    bool IgnoreSecondInit() const;
    // Makes the client (the network one when `remote`; the factory's when set) and raises
    // Initialized.
    void CreateClient(bool remote);

    std::unique_ptr<IMessagingClient> client_;
    std::optional<NetworkEndPoint> serverEndPoint_;
    PeerConfiguration config_;
    NetworkMessageHandlers handlers_;
    std::unique_ptr<net::MessageCodec> messageDecoder_;
};

}  // namespace services

CORE_TYPE_NAME(services::NetworkCore, "Vorrel.Kestrun.NetworkCore");
