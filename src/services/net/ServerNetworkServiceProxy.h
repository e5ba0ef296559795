#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/TypeName.h"
#include "services/host/IMessagingClient.h"
#include "services/net/MessageCodec.h"
#include "services/server/IServerNetworkService.h"

namespace services::net {

// The online account service's request interface over the network, the same way; the
// answers come back as ClientNetworkService events. StartLadderTournament and
// GetLadderLeaderboard are sent only through the proxy itself.
class ServerNetworkServiceProxy final : public IServerNetworkService {
public:
    explicit ServerNetworkServiceProxy(IMessagingClient& client);

    // A new outgoing message of the client.
    std::shared_ptr<data::NetBuffer> CreateMessage() { return client_.CreateMessage(); }
    // Encodes the message and hands it to the client, reliable and ordered on channel 0.
    SendResult SendMessage(const std::shared_ptr<data::NetBuffer>& message, DeliveryMethod method);

    void CreateAccount(std::shared_ptr<const AccountArgs> args) override;
    void Login(std::shared_ptr<const AccountArgs> args) override;
    void Logout() override;
    void Reconnect(std::shared_ptr<const ReconnectArgs> args) override;
    void GetServerVersion() override;
    void SetUsername(const std::string& username) override;
    void SetUserIcon(const std::string& icon) override;
    void SetPlayerLevel(int32_t level) override;
    void SetDeviceToken(const std::string& deviceToken) override;
    void SetPlatformInfo(std::shared_ptr<const PlatformInfo> info) override;
    void GetAccountData() override;
    void GetGameStateData() override;
    void GetMailboxData() override;
    void GetSocialData() override;
    void ReadMail(int32_t mailID) override;
    void ClaimMailReward(int32_t mailID) override;
    void StartLadderTournament();
    void GetLadderRank() override;
    void GetLadderLeaderboard(int32_t group, int64_t start, int64_t end);
    void GetNoticeboard() override;
    void RedeemGift(const std::string& code) override;
    void SendServiceMail(std::shared_ptr<const ServiceMailMessage> mail) override;
    void GetPopup() override;
    void DownloadCloudDocument() override;
    void UploadCloudDocument(std::shared_ptr<const CloudDocumentPackage> package) override;
    void SyncCloudDocument(std::shared_ptr<const CloudPatchPackage> args) override;

    const MessageCodec& Codec() const { return messageEncoder_; }

private:
    template <class Layout, class... Args>
    void Send(const Args&... args) {
        std::shared_ptr<data::NetBuffer> message = CreateMessage();
        Layout::Write(*message, args...);
        SendMessage(message, DeliveryMethod::ReliableOrdered);
    }

    IMessagingClient& client_;
    MessageCodec messageEncoder_;
};

}  // namespace services::net

CORE_TYPE_NAME(services::net::ServerNetworkServiceProxy,
               "Vorrel.Kestrun.ServerNetworkServiceProxy");
