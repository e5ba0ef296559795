/*
 * Implements the game protocol's requests as thin forwards to the Send template. Each method fixes
 * the layout, and so the message id and argument types, while Send creates the buffer, has the
 * layout write the arguments and passes it to SendMessage for encoding and delivery. No method
 * checks its arguments or waits for an answer. The only state is the client reference and the
 * codec, which all requests share.
 */
#include "services/net/ServerServiceProxy.h"

#include "services/net/ServerServiceMessages.h"

namespace services::net {

// Only the reference is stored: the client must stay alive for as long as requests can be sent.
ServerServiceProxy::ServerServiceProxy(IMessagingClient& client)
    : client_(client), messageEncoder_() {}

// Public, so a caller can also fill a buffer from CreateMessage and choose its own delivery
// method; that route is also the one that yields the SendResult.
SendResult ServerServiceProxy::SendMessage(const std::shared_ptr<data::NetBuffer>& message,
                                           DeliveryMethod method) {
    // Must run after the arguments are written and just once for each buffer, because the encoded
    // buffer itself is what goes to the client.
    messageEncoder_.EncodeMessage(*message);
    // The last argument is the channel. Keeping all requests on channel 0 puts them in one ordered
    // stream when they are sent as ReliableOrdered.
    return client_.SendMessage(message, method, 0);
}

void ServerServiceProxy::CreateAccount(const std::string& username, const std::string& password) {
    // Both arguments are strings, so a swap would compile; the layout writes them by position,
    // username first. Login uses the same order.
    Send<server_service::CreateAccount>(username, password);
}

void ServerServiceProxy::Login(const std::string& username, const std::string& password) {
    Send<server_service::Login>(username, password);
}

void ServerServiceProxy::Logout() {
    Send<server_service::Logout>();
}

void ServerServiceProxy::SetUsername(const std::string& username) {
    Send<server_service::SetUsername>(username);
}

void ServerServiceProxy::SetUserIcon(const std::string& icon) {
    Send<server_service::SetUserIcon>(icon);
}

void ServerServiceProxy::GetPlayerData() {
    Send<server_service::GetPlayerData>();
}

void ServerServiceProxy::GetInventoryData() {
    Send<server_service::GetInventoryData>();
}

void ServerServiceProxy::GetStateData() {
    Send<server_service::GetStateData>();
}

void ServerServiceProxy::BuyShopItem(const std::string& id) {
    Send<server_service::BuyShopItem>(id);
}

void ServerServiceProxy::BuyItem(data::ItemType itemType, const std::string& itemID,
                                 bool isViewAds) {
    // The arguments match the layout's ItemType, string and bool; for example, BuyItem(type, "a",
    // true) passes the type, then "a", then true.
    Send<server_service::BuyItem>(itemType, itemID, isViewAds);
}

void ServerServiceProxy::SelectCharacter(data::ItemType itemType, const std::string& itemID) {
    Send<server_service::SelectCharacter>(itemType, itemID);
}

void ServerServiceProxy::StartStoryLevel(int32_t levelID) {
    Send<server_service::StartStoryLevel>(levelID);
}

void ServerServiceProxy::EndStoryLevel(std::shared_ptr<const LevelEndMessage> message) {
    // Shares its payload type with EndEndlessLevel, so the layout chosen here is what marks the
    // result as a story level's.
    Send<server_service::EndStoryLevel>(message);
}

void ServerServiceProxy::StartEndlessLevel(const std::string& levelID) {
    // Endless levels are identified by a string, whereas StartStoryLevel takes an int32_t.
    Send<server_service::StartEndlessLevel>(levelID);
}

void ServerServiceProxy::EndEndlessLevel(std::shared_ptr<const LevelEndMessage> message) {
    Send<server_service::EndEndlessLevel>(message);
}

void ServerServiceProxy::SetTutorialState(int32_t stateCount) {
    Send<server_service::SetTutorialState>(stateCount);
}

void ServerServiceProxy::GetTutorialState() {
    Send<server_service::GetTutorialState>();
}

void ServerServiceProxy::SetTutorialFlag(uint32_t flag) {
    // The flag is unsigned here and in the layout, so a value with the top bit set, such as
    // 0x80000000, is not turned negative on the way to Write.
    Send<server_service::SetTutorialFlag>(flag);
}

void ServerServiceProxy::GetTutorialFlag() {
    Send<server_service::GetTutorialFlag>();
}

void ServerServiceProxy::ClaimDailyReward() {
    Send<server_service::ClaimDailyReward>();
}

void ServerServiceProxy::ClaimDailyMission(int32_t missionID) {
    Send<server_service::ClaimDailyMission>(missionID);
}

void ServerServiceProxy::ClaimPlayerLevelReward(int32_t newPlayerLevel) {
    Send<server_service::ClaimPlayerLevelReward>(newPlayerLevel);
}

void ServerServiceProxy::ModifyLevelState(int32_t id) {
    Send<server_service::ModifyLevelState>(id);
}

void ServerServiceProxy::ModifyLevelStateDetail(int32_t id, bool isNew, bool isUnlock,
                                                int32_t starNum) {
    // Two adjacent bools and two int32_t values make a mix-up easy to compile: (5, false, true, 3)
    // means id 5, isNew false, isUnlock true and starNum 3.
    Send<server_service::ModifyLevelStateDetail>(id, isNew, isUnlock, starNum);
}

void ServerServiceProxy::ModifyUnlockLevel(int32_t levelIndex) {
    Send<server_service::ModifyUnlockLevel>(levelIndex);
}

void ServerServiceProxy::OpenGachaBox(std::shared_ptr<const data::ShopItemData> shopItem,
                                      const std::string& id) {
    // The item record goes first and the string id second, as in the layout.
    Send<server_service::OpenGachaBox>(shopItem, id);
}

void ServerServiceProxy::AddPlayerEmpircle(int32_t empircle) {
    Send<server_service::AddPlayerEmpircle>(empircle);
}

void ServerServiceProxy::FetchFreeGachaBox() {
    Send<server_service::FetchFreeGachaBox>();
}

void ServerServiceProxy::FetchLuckyPlateReward(std::shared_ptr<const data::LuckyPlateItem> item) {
    Send<server_service::FetchLuckyPlateReward>(item);
}

void ServerServiceProxy::ModifyFreeGold(const std::string& id, core::DateTime date) {
    // The date is the caller's; no clock is read here.
    Send<server_service::ModifyFreeGold>(id, date);
}

void ServerServiceProxy::ModifyPlayerIconAndName(const std::string& icon, const std::string& name) {
    Send<server_service::ModifyPlayerIconAndName>(icon, name);
}

void ServerServiceProxy::RefreshRank(std::shared_ptr<const RankDataMessage> datas) {
    Send<server_service::RefreshRank>(datas);
}

void ServerServiceProxy::ModifyMoney(data::CurrencyType currency, int32_t amount) {
    // The amount is signed and passed on unchanged, with no range check on this side.
    Send<server_service::ModifyMoney>(currency, amount);
}

void ServerServiceProxy::AddByNewGachaBoxConfig(
    std::shared_ptr<const data::NewGachaBoxConfig> config) {
    Send<server_service::AddByNewGachaBoxConfig>(config);
}

void ServerServiceProxy::ModifiResetData() {
    // The spelling matches the enumerator, the layout and the interface method, so a rename has to
    // cover them all.
    Send<server_service::ModifiResetData>();
}

}  // namespace services::net
