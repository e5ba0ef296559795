/*
 * Turns each call on the account service interface into one network message. A request method
 * picks a layout from server_network_service and passes its arguments to the Send template, which
 * creates a buffer, lets the layout write into it and calls SendMessage. There the buffer is
 * encoded and given to the messaging client. The methods return no answer, so a caller can't treat
 * a return as completion of the request.
 */
#include "services/net/ServerNetworkServiceProxy.h"

#include "services/net/ServerNetworkServiceMessages.h"

namespace services::net {

// The proxy keeps a reference to the client and does not own it, so the client must outlive the
// proxy.
ServerNetworkServiceProxy::ServerNetworkServiceProxy(IMessagingClient& client)
    : client_(client), messageEncoder_() {}

// Send comes through here with ReliableOrdered, but a direct caller's method is passed on as
// given. Only a direct caller gets the SendResult, as the request methods return void.
SendResult ServerNetworkServiceProxy::SendMessage(const std::shared_ptr<data::NetBuffer>& message,
                                                  DeliveryMethod method) {
    // Encoding works on the buffer that is sent next, so the arguments must already be written,
    // and a buffer passed in twice would be encoded twice.
    messageEncoder_.EncodeMessage(*message);
    return client_.SendMessage(message, method, 0);
}

void ServerNetworkServiceProxy::CreateAccount(std::shared_ptr<const AccountArgs> args) {
    // The namespace qualifier is needed: inside the class, plain CreateAccount names this method
    // and not the layout.
    Send<server_network_service::CreateAccount>(args);
}

void ServerNetworkServiceProxy::Login(std::shared_ptr<const AccountArgs> args) {
    Send<server_network_service::Login>(args);
}

void ServerNetworkServiceProxy::Logout() {
    Send<server_network_service::Logout>();
}

void ServerNetworkServiceProxy::Reconnect(std::shared_ptr<const ReconnectArgs> args) {
    Send<server_network_service::Reconnect>(args);
}

void ServerNetworkServiceProxy::GetServerVersion() {
    Send<server_network_service::GetServerVersion>();
}

void ServerNetworkServiceProxy::SetUsername(const std::string& username) {
    Send<server_network_service::SetUsername>(username);
}

void ServerNetworkServiceProxy::SetUserIcon(const std::string& icon) {
    Send<server_network_service::SetUserIcon>(icon);
}

void ServerNetworkServiceProxy::SetPlayerLevel(int32_t level) {
    Send<server_network_service::SetPlayerLevel>(level);
}

void ServerNetworkServiceProxy::SetDeviceToken(const std::string& deviceToken) {
    Send<server_network_service::SetDeviceToken>(deviceToken);
}

void ServerNetworkServiceProxy::SetPlatformInfo(std::shared_ptr<const PlatformInfo> info) {
    Send<server_network_service::SetPlatformInfo>(info);
}

void ServerNetworkServiceProxy::GetAccountData() {
    Send<server_network_service::GetAccountData>();
}

void ServerNetworkServiceProxy::GetGameStateData() {
    Send<server_network_service::GetGameStateData>();
}

void ServerNetworkServiceProxy::GetMailboxData() {
    Send<server_network_service::GetMailboxData>();
}

void ServerNetworkServiceProxy::GetSocialData() {
    Send<server_network_service::GetSocialData>();
}

void ServerNetworkServiceProxy::ReadMail(int32_t mailID) {
    Send<server_network_service::ReadMail>(mailID);
}

void ServerNetworkServiceProxy::ClaimMailReward(int32_t mailID) {
    // Same argument type as ReadMail, so only the layout's id tells the two requests apart.
    Send<server_network_service::ClaimMailReward>(mailID);
}

void ServerNetworkServiceProxy::StartLadderTournament() {
    Send<server_network_service::StartLadderTournament>();
}

void ServerNetworkServiceProxy::GetLadderRank() {
    Send<server_network_service::GetLadderRank>();
}

void ServerNetworkServiceProxy::GetLadderLeaderboard(int32_t group, int64_t start, int64_t end) {
    // The order must follow the layout's int32_t, int64_t, int64_t; start and end share a type, so
    // the compiler would accept them swapped.
    Send<server_network_service::GetLadderLeaderboard>(group, start, end);
}

void ServerNetworkServiceProxy::GetNoticeboard() {
    Send<server_network_service::GetNoticeboard>();
}

void ServerNetworkServiceProxy::RedeemGift(const std::string& code) {
    Send<server_network_service::RedeemGift>(code);
}

void ServerNetworkServiceProxy::SendServiceMail(std::shared_ptr<const ServiceMailMessage> mail) {
    Send<server_network_service::SendServiceMail>(mail);
}

void ServerNetworkServiceProxy::GetPopup() {
    Send<server_network_service::GetPopup>();
}

void ServerNetworkServiceProxy::DownloadCloudDocument() {
    Send<server_network_service::DownloadCloudDocument>();
}

void ServerNetworkServiceProxy::UploadCloudDocument(
    std::shared_ptr<const CloudDocumentPackage> package) {
    Send<server_network_service::UploadCloudDocument>(package);
}

void ServerNetworkServiceProxy::SyncCloudDocument(std::shared_ptr<const CloudPatchPackage> args) {
    // Takes a CloudPatchPackage, while UploadCloudDocument takes a CloudDocumentPackage; the two
    // layouts are not interchangeable.
    Send<server_network_service::SyncCloudDocument>(args);
}

}  // namespace services::net
