#include "services/host/NetworkCore.h"

#include <arpa/inet.h>

#include <exception>
#include <utility>

#include "core/TarnelLogger.h"
#include "engine/fields/Enum.h"
#include "services/client/ClientServiceMsgType.h"
#include "services/host/LocalMessagingClient.h"
#include "services/net/EnetMessagingClient.h"
#include "services/net/MalformedMessageError.h"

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

// The reason a message was dropped, fit for the log: the texts of our own read and decode
// errors, which name the fault only; anything else (a record's parser may quote the bytes)
// by its kind.
std::string SafeReason(const std::exception& e) {
    if (dynamic_cast<const data::NetBufferReadError*>(&e) ||
        dynamic_cast<const net::MalformedMessageError*>(&e))
        return e.what();
    return "unreadable content";
}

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
    messageDecoder_ = std::make_unique<net::MessageCodec>();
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
        } catch (const std::exception& e) {
            // Bytes from the network: a malformed message is dropped, never trusted. Only our
            // own read errors are named; they say what failed, never what the bytes held.
            Logger().Warn("Dropped a malformed network message, type: {0} size: {1} bytes: {2}",
                          engine::EnumToString(message->type),
                          message->buffer ? message->buffer->LengthBytes() : 0, SafeReason(e));
        }
        client_->Recycle(std::move(*message));
    }
}

void NetworkCore::ProcessDataMessage(const IncomingMessage& message) {
    data::NetBuffer& buffer = *message.buffer;
    const std::size_t received = buffer.LengthBytes();
    if (messageDecoder_)
        messageDecoder_->DecodeMessage(buffer);
    std::optional<uint16_t> id;
    try {
        id = buffer.ReadUInt16();
        if (NetworkMessageHandlers::Handler handler = handlers_.GetHandler(*id)) {
            handler(message.buffer);
            return;
        }
    } catch (const std::exception& e) {
        Logger().Warn("Dropped data message, type: {0} size: {1} bytes: {2}",
                      id ? engine::EnumToString(static_cast<ClientServiceMsgType>(*id))
                         : std::string("unknown"),
                      received, SafeReason(e));
        return;
    }
    Logger().Warn("Unhandled data message, type: {0} size: {1} bytes",
                  engine::EnumToString(static_cast<ClientServiceMsgType>(*id)),
                  buffer.LengthBytes());
}

}  // namespace services
