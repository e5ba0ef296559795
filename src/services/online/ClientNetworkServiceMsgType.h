#pragma once

#include <cstdint>

#include "engine/fields/Enum.h"

namespace services {

// The message ids of the online account service's replies and pushes, one per
// ClientNetworkService event. Part of the wire protocol: the values never change.
enum class ClientNetworkServiceMsgType : int32_t {
    ReplyCreateAccount = 39017,
    ReplyLogin = 60295,
    ReplyLogout = 46145,
    ReplyReconnect = 55608,
    ReplyGetServerVersion = 23190,
    ReplySetUsername = 38905,
    ReplySetUserIcon = 17426,
    ReplySetPlayerLevel = 55331,
    ReplySetDeviceToken = 49423,
    ReplySetPlatformInfo = 6290,
    PushAccountData = 47000,
    PushGameStateData = 29861,
    PushMailboxData = 18766,
    PushSocialData = 18156,
    PushSystemEvent = 58754,
    ReplyReadMail = 55693,
    ReplySendServiceMail = 8785,
    ReplyDownloadCloudDocument = 1391,
    ReplyUploadCloudDocument = 50946,
    ReplySyncCloudDocument = 15988
};
ENGINE_ENUM(ClientNetworkServiceMsgType, ReplyCreateAccount, ReplyLogin, ReplyLogout,
            ReplyReconnect, ReplyGetServerVersion, ReplySetUsername, ReplySetUserIcon,
            ReplySetPlayerLevel, ReplySetDeviceToken, ReplySetPlatformInfo, PushAccountData,
            PushGameStateData, PushMailboxData, PushSocialData, PushSystemEvent, ReplyReadMail,
            ReplySendServiceMail, ReplyDownloadCloudDocument, ReplyUploadCloudDocument,
            ReplySyncCloudDocument)

// The ids the admin tools of the account server use; nothing here sends them.
enum class ServerNetworkAdminServiceMsgType : int32_t {
    AdminRPC0 = 13126,
    AdminRPC1 = 62343,
    AdminRPC2 = 62151
};
ENGINE_ENUM(ServerNetworkAdminServiceMsgType, AdminRPC0, AdminRPC1, AdminRPC2)

}  // namespace services
