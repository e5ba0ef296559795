#include "services/host/NetworkCore.h"

#include <arpa/inet.h>

#include <exception>
#include <utility>

#include "core/TarnelLogger.h"
#include "engine/fields/Enum.h"
#include "services/client/ClientServiceMsgType.h"
#include "services/host/LocalMessagingClient.h"
#include "services/net/EnetMessagingClient.h"

namespace services {

namespace {

const core::ILogger& Logger() {
    return core::LoggerFor<NetworkCore>();
}

std::unique_ptr<NetworkCore>& Holder() {
    static std::unique_ptr<NetworkCore> instance;
    return instance;
}

NetworkCore::ClientFactory& Factory() {
    static NetworkCore::ClientFactory factory;
    return factory;
}

constexpr const char* kAppIdentifier = "Kestrun";

}  // namespace

NetworkCore& NetworkCore::Instance() {
    auto& instance = Holder();
    if (!instance)
        instance = std::make_unique<NetworkCore>();
    return *instance;
}

void NetworkCore::ResetForTests() {
    Holder().reset();
}

void NetworkCore::SetClientFactory(ClientFactory factory) {
    Factory() = std::move(factory);
}

NetworkCore::NetworkCore() {
    config_.appIdentifier = kAppIdentifier;
}

bool NetworkCore::IgnoreSecondInit() const {
    if (!client_)
        return false;
    Logger().Warn("NetworkCore is initialized already; the second Init is ignored");
    return true;
}

void NetworkCore::CreateClient(bool remote) {
    client_ = Factory() ? Factory()(config_) : nullptr;
    if (!client_ && remote)
        client_ = std::make_unique<net::EnetMessagingClient>(config_);
    if (!client_)
        client_ = std::make_unique<LocalMessagingClient>(config_);
    // The message codec of the remote mode is made on the new client here once that mode
    // exists; the local mode sends and receives nothing.
    Initialized.Raise();
}

void NetworkCore::Init() {
    if (!IgnoreSecondInit())
        CreateClient(false);
}

bool NetworkCore::Init(const std::string& serverHost, int32_t port) {
    std::optional<NetworkEndPoint> endPoint = GetIPAddress(serverHost);
    if (!endPoint) {
        Logger().Error("Invalid server address {0}", serverHost);
        return false;
    }
    endPoint->port = port;
    if (client_) {
        // A client made by the local start stays; the end point is kept for a later Connect.
        serverEndPoint_ = endPoint;
        Logger().Warn("NetworkCore is initialized already; only the server end point is kept");
        return true;
    }
    if (endPoint->ipv6)
        config_.enableIPv6 = true;
    serverEndPoint_ = endPoint;
    Logger().Info("NetworkCore initialized, server={0}, ipv6={1}", endPoint->ToString(),
                  config_.enableIPv6);
    CreateClient(true);
    return true;
}

std::optional<NetworkEndPoint> NetworkCore::GetIPAddress(const std::string& text) {
    unsigned char bytes[16];
    if (inet_pton(AF_INET, text.c_str(), bytes) == 1)
        return NetworkEndPoint{text, 0, false};
    if (inet_pton(AF_INET6, text.c_str(), bytes) == 1)
        return NetworkEndPoint{text, 0, true};
    return std::nullopt;
}

void NetworkCore::Start() {
    Logger().Info("Start Client");
    if (client_)
        client_->Start();
}

void NetworkCore::Connect() {
    Logger().Info("Client Connect");
    if (!client_ || !serverEndPoint_) {
        Logger().Warn("No client or server end point to connect to");
        return;
    }
    client_->Connect(*serverEndPoint_);
}

void NetworkCore::Disconnect() {
    Logger().Info("Client Disconnect");
    if (client_)
        client_->Disconnect("Client Disconnect");
}

void NetworkCore::Shutdown() {
    Logger().Info("Client Shutdown");
    if (client_)
        client_->Shutdown("Client Shutdown");
}

void NetworkCore::GetMessage() {
    if (!client_)
        return;
    while (std::optional<IncomingMessage> message = client_->ReadMessage()) {
        try {
            if (!message->buffer)
                throw data::NetBufferReadError("a message without content");
            data::NetBuffer& buffer = *message->buffer;
            switch (message->type) {
                case IncomingMessageType::StatusChanged: {
                    const auto status = static_cast<ConnectionStatus>(buffer.ReadByte());
                    const std::string reason = buffer.ReadString();
                    Logger().Debug("StatusChanged {0}: {1}", engine::EnumToString(status), reason);
                    break;
                }
                case IncomingMessageType::Data:
                    ProcessDataMessage(*message);
                    break;
                case IncomingMessageType::VerboseDebugMessage:
                case IncomingMessageType::DebugMessage:
                case IncomingMessageType::WarningMessage:
                case IncomingMessageType::ErrorMessage:
                    Logger().Debug(buffer.ReadString());
                    break;
                default:
                    Logger().Warn("Unhandled type: {0} {1} bytes",
                                  engine::EnumToString(message->type), buffer.LengthBytes());
                    break;
            }
        } catch (const data::NetBufferReadError& e) {
            // Bytes from the network: a malformed message is dropped, never trusted.
            Logger().Warn("Dropped a malformed network message: {0}", e.what());
        }
        client_->Recycle(std::move(*message));
    }
}

void NetworkCore::ProcessDataMessage(const IncomingMessage& message) {
    // The remote mode decodes the message with its codec first.
    data::NetBuffer& buffer = *message.buffer;
    const uint16_t msgType = buffer.ReadUInt16();
    if (NetworkMessageHandlers::Handler handler = handlers_.GetHandler(msgType)) {
        handler(message.buffer);
        return;
    }
    Logger().Warn("Unhandled data message, type: {0} size: {1} bytes",
                  engine::EnumToString(static_cast<ClientServiceMsgType>(msgType)),
                  buffer.LengthBytes());
}

}  // namespace services
