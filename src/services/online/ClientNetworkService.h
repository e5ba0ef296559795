#pragma once

#include <cstdint>
#include <memory>

#include "core/Event.h"
#include "core/TypeName.h"
#include "data/net/NetBuffer.h"
#include "services/client/ResultEnums.h"
#include "services/cloud/CloudRecords.h"
#include "services/host/NetworkMessageHandlers.h"
#include "services/online/OnlineRecords.h"
#include "services/server/IServerNetworkService.h"

namespace services {

// The client side of the online account service: the request interface (ServerService,
// set by the host) and one event per reply or push of the account server. When made it
// files one reader per reply in its handler table, which the host or the debugging window
// adds to the network core's. The readers raise the events on the main thread; anyone may
// raise them (core::Event::Raise) to stand in for the server.
class ClientNetworkService {
public:
    using PushBuffer = std::shared_ptr<data::NetBuffer>;

    static ClientNetworkService& Instance();
    // A fresh facade: no subscribers, no request interface, the readers filed again.
    static void ResetForTests();

    ClientNetworkService(const ClientNetworkService&) = delete;
    ClientNetworkService& operator=(const ClientNetworkService&) = delete;

    const std::shared_ptr<IServerNetworkService>& ServerService() const { return serverService_; }
    void SetServerService(std::shared_ptr<IServerNetworkService> service) {
        serverService_ = std::move(service);
    }

    NetworkMessageHandlers& Handlers() { return handlers_; }
    // Files the twenty readers under their ids (ClientNetworkServiceMsgType).
    void RegisterHandlers();

    // ---- Events, in their fixed order ----
    core::Event<AccountResult> ReplyCreateAccountEvent;
    core::Event<LoginResult, const std::shared_ptr<const LoginReplyMessage>&> ReplyLoginEvent;
    core::Event<LoginResult> ReplyLogoutEvent;
    core::Event<LoginResult> ReplyReconnectEvent;
    core::Event<int32_t> ReplyGetServerVersionEvent;
    core::Event<AccountResult> ReplySetUsernameEvent;
    core::Event<AccountResult> ReplySetUserIconEvent;
    core::Event<GameStateResult> ReplySetPlayerLevelEvent;
    core::Event<AccountResult> ReplySetDeviceTokenEvent;
    core::Event<AccountResult> ReplySetPlatformInfoEvent;
    // The pushes hand on the message itself, read on from after the id.
    core::Event<const PushBuffer&> PushAccountDataEvent;
    core::Event<const PushBuffer&> PushGameStateDataEvent;
    core::Event<const PushBuffer&> PushMailboxDataEvent;
    core::Event<const PushBuffer&> PushSocialDataEvent;
    core::Event<const std::shared_ptr<const SystemEventMessage>&> PushSystemEventEvent;
    core::Event<MailResult, int32_t> ReplyReadMailEvent;
    core::Event<ServiceMailResult> ReplySendServiceMailEvent;
    core::Event<CloudStorageResult, const std::shared_ptr<const CloudDocumentPackage>&>
        ReplyDownloadCloudDocumentEvent;
    core::Event<CloudStorageResult> ReplyUploadCloudDocumentEvent;
    core::Event<CloudStorageResult> ReplySyncCloudDocumentEvent;

private:
    ClientNetworkService();

    template <class Layout, class... Args>
    void FileReader(const core::Event<Args...>& event, const char* name);

    NetworkMessageHandlers handlers_;
    std::shared_ptr<IServerNetworkService> serverService_;
};

}  // namespace services

CORE_TYPE_NAME(services::ClientNetworkService, "Vorrel.Kestrun.ClientNetworkService");
