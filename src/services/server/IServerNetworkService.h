#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/TypeName.h"
#include "services/cloud/CloudRecords.h"
#include "services/online/OnlineRecords.h"

namespace services {

// The requests of the online account service (accounts, mail, the cloud copy of the save
// documents). Nothing waits for an answer: answers arrive as ClientNetworkService events.
// The operations are listed in their slot order.
class IServerNetworkService {
public:
    virtual ~IServerNetworkService() = default;

    virtual void CreateAccount(std::shared_ptr<const AccountArgs> args) = 0;
    virtual void Login(std::shared_ptr<const AccountArgs> args) = 0;
    virtual void Logout() = 0;
    virtual void Reconnect(std::shared_ptr<const ReconnectArgs> args) = 0;
    virtual void GetServerVersion() = 0;
    virtual void SetUsername(const std::string& username) = 0;
    virtual void SetUserIcon(const std::string& icon) = 0;
    virtual void SetPlayerLevel(int32_t level) = 0;
    virtual void SetDeviceToken(const std::string& deviceToken) = 0;
    virtual void SetPlatformInfo(std::shared_ptr<const PlatformInfo> info) = 0;
    virtual void GetAccountData() = 0;
    virtual void GetGameStateData() = 0;
    virtual void GetMailboxData() = 0;
    virtual void GetSocialData() = 0;
    virtual void ReadMail(int32_t mailID) = 0;
    virtual void ClaimMailReward(int32_t mailID) = 0;
    virtual void GetLadderRank() = 0;
    virtual void GetNoticeboard() = 0;
    virtual void RedeemGift(const std::string& code) = 0;
    virtual void SendServiceMail(std::shared_ptr<const ServiceMailMessage> mail) = 0;
    virtual void GetPopup() = 0;
    virtual void DownloadCloudDocument() = 0;
    virtual void UploadCloudDocument(std::shared_ptr<const CloudDocumentPackage> package) = 0;
    virtual void SyncCloudDocument(std::shared_ptr<const CloudPatchPackage> args) = 0;
};

}  // namespace services

CORE_TYPE_NAME(services::IServerNetworkService, "Vorrel.Kestrun.IServerNetworkService");
