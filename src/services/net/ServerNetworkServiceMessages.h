#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "services/cloud/CloudRecords.h"
#include "services/net/MessageLayout.h"
#include "services/net/ServerNetworkServiceMsgType.h"
#include "services/online/OnlineRecords.h"

namespace services::net::server_network_service {

// The request messages of the online account service: id and argument types of each.
using CreateAccount =
    MessageLayout<ServerNetworkServiceMsgType::CreateAccount, std::shared_ptr<const AccountArgs>>;
using Login = MessageLayout<ServerNetworkServiceMsgType::Login, std::shared_ptr<const AccountArgs>>;
using Logout = MessageLayout<ServerNetworkServiceMsgType::Logout>;
using Reconnect =
    MessageLayout<ServerNetworkServiceMsgType::Reconnect, std::shared_ptr<const ReconnectArgs>>;
using GetServerVersion = MessageLayout<ServerNetworkServiceMsgType::GetServerVersion>;
using SetUsername = MessageLayout<ServerNetworkServiceMsgType::SetUsername, std::string>;
using SetUserIcon = MessageLayout<ServerNetworkServiceMsgType::SetUserIcon, std::string>;
using SetPlayerLevel = MessageLayout<ServerNetworkServiceMsgType::SetPlayerLevel, int32_t>;
using SetDeviceToken = MessageLayout<ServerNetworkServiceMsgType::SetDeviceToken, std::string>;
using SetPlatformInfo = MessageLayout<ServerNetworkServiceMsgType::SetPlatformInfo,
                                      std::shared_ptr<const PlatformInfo>>;
using GetAccountData = MessageLayout<ServerNetworkServiceMsgType::GetAccountData>;
using GetGameStateData = MessageLayout<ServerNetworkServiceMsgType::GetGameStateData>;
using GetMailboxData = MessageLayout<ServerNetworkServiceMsgType::GetMailboxData>;
using GetSocialData = MessageLayout<ServerNetworkServiceMsgType::GetSocialData>;
using ReadMail = MessageLayout<ServerNetworkServiceMsgType::ReadMail, int32_t>;
using ClaimMailReward = MessageLayout<ServerNetworkServiceMsgType::ClaimMailReward, int32_t>;
using StartLadderTournament = MessageLayout<ServerNetworkServiceMsgType::StartLadderTournament>;
using GetLadderRank = MessageLayout<ServerNetworkServiceMsgType::GetLadderRank>;
using GetLadderLeaderboard =
    MessageLayout<ServerNetworkServiceMsgType::GetLadderLeaderboard, int32_t, int64_t, int64_t>;
using GetNoticeboard = MessageLayout<ServerNetworkServiceMsgType::GetNoticeboard>;
using RedeemGift = MessageLayout<ServerNetworkServiceMsgType::RedeemGift, std::string>;
using SendServiceMail = MessageLayout<ServerNetworkServiceMsgType::SendServiceMail,
                                      std::shared_ptr<const ServiceMailMessage>>;
using GetPopup = MessageLayout<ServerNetworkServiceMsgType::GetPopup>;
using DownloadCloudDocument = MessageLayout<ServerNetworkServiceMsgType::DownloadCloudDocument>;
using UploadCloudDocument = MessageLayout<ServerNetworkServiceMsgType::UploadCloudDocument,
                                          std::shared_ptr<const CloudDocumentPackage>>;
using SyncCloudDocument = MessageLayout<ServerNetworkServiceMsgType::SyncCloudDocument,
                                        std::shared_ptr<const CloudPatchPackage>>;

// Every layout, in the order of the ids' table.
using All =
    std::tuple<CreateAccount, Login, Logout, Reconnect, GetServerVersion, SetUsername, SetUserIcon,
               SetPlayerLevel, SetDeviceToken, SetPlatformInfo, GetAccountData, GetGameStateData,
               GetMailboxData, GetSocialData, ReadMail, ClaimMailReward, StartLadderTournament,
               GetLadderRank, GetLadderLeaderboard, GetNoticeboard, RedeemGift, SendServiceMail,
               GetPopup, DownloadCloudDocument, UploadCloudDocument, SyncCloudDocument>;

}  // namespace services::net::server_network_service
