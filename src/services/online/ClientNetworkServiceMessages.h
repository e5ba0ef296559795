#pragma once

#include <tuple>

#include "services/net/MessageLayout.h"
#include "services/online/ClientNetworkService.h"
#include "services/online/ClientNetworkServiceMsgType.h"

// Every reply and push of the online account service, in the order of their ids' table.
// The layout of each is its ClientNetworkService event's arguments after the id.
#define TRAINARENA_CLIENT_NETWORK_SERVICE_MESSAGES(X) \
    X(ReplyCreateAccount)                             \
    X(ReplyLogin)                                     \
    X(ReplyLogout)                                    \
    X(ReplyReconnect)                                 \
    X(ReplyGetServerVersion)                          \
    X(ReplySetUsername)                               \
    X(ReplySetUserIcon)                               \
    X(ReplySetPlayerLevel)                            \
    X(ReplySetDeviceToken)                            \
    X(ReplySetPlatformInfo)                           \
    X(PushAccountData)                                \
    X(PushGameStateData)                              \
    X(PushMailboxData)                                \
    X(PushSocialData)                                 \
    X(PushSystemEvent)                                \
    X(ReplyReadMail)                                  \
    X(ReplySendServiceMail)                           \
    X(ReplyDownloadCloudDocument)                     \
    X(ReplyUploadCloudDocument)                       \
    X(ReplySyncCloudDocument)

namespace services::net::client_network_service {

#define TRAINARENA_CLIENT_NETWORK_LAYOUT(Name)                  \
    using Name = EventLayout<ClientNetworkServiceMsgType::Name, \
                             decltype(ClientNetworkService::Name##Event)>;
TRAINARENA_CLIENT_NETWORK_SERVICE_MESSAGES(TRAINARENA_CLIENT_NETWORK_LAYOUT)
#undef TRAINARENA_CLIENT_NETWORK_LAYOUT

#define TRAINARENA_CLIENT_NETWORK_NAME(Name) Name,
// Every layout, in table order (the trailing void closes the list).
using All =
    std::tuple<TRAINARENA_CLIENT_NETWORK_SERVICE_MESSAGES(TRAINARENA_CLIENT_NETWORK_NAME) void>;
#undef TRAINARENA_CLIENT_NETWORK_NAME

}  // namespace services::net::client_network_service
