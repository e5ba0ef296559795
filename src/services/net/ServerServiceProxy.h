/*
 * Declares the sending side of the game protocol: an IServerService whose calls become messages on
 * an IMessagingClient. The overrides are defined in the source file, where the layouts are
 * included, so users of this header do not depend on them. All overrides meet in the private Send
 * template, which joins CreateMessage, the layout's Write and SendMessage in that order. Results
 * do not come back through this class.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/TypeName.h"
#include "services/host/IMessagingClient.h"
#include "services/net/MessageCodec.h"
#include "services/server/IServerService.h"

namespace services::net {

// The game server's request interface over the network: every operation sends its request
// message (see ServerServiceMessages.h) and returns; the answers come back as replies that
// the network core hands to ClientService.
class ServerServiceProxy final : public IServerService {
public:
    // Explicit, so a client is not silently converted to a proxy where an IServerService is
    // expected.
    explicit ServerServiceProxy(IMessagingClient& client);

    // A new outgoing message of the client.
    std::shared_ptr<data::NetBuffer> CreateMessage() { return client_.CreateMessage(); }
    // Encodes the message and hands it to the client, reliable and ordered on channel 0.
    SendResult SendMessage(const std::shared_ptr<data::NetBuffer>& message, DeliveryMethod method);

    // Strings are taken by const reference because Send writes them into the buffer before the
    // call returns.
    void CreateAccount(const std::string& username, const std::string& password) override;
    void Login(const std::string& username, const std::string& password) override;
    void Logout() override;
    void SetUsername(const std::string& username) override;
    void SetUserIcon(const std::string& icon) override;
    void GetPlayerData() override;
    void GetInventoryData() override;
    void GetStateData() override;
    void BuyShopItem(const std::string& id) override;
    void BuyItem(data::ItemType itemType, const std::string& itemID, bool isViewAds) override;
    void SelectCharacter(data::ItemType itemType, const std::string& itemID) override;
    void StartStoryLevel(int32_t levelID) override;
    // Record arguments are shared pointers to const, so this class can read the caller's record
    // but not change it.
    void EndStoryLevel(std::shared_ptr<const LevelEndMessage> message) override;
    void StartEndlessLevel(const std::string& levelID) override;
    void EndEndlessLevel(std::shared_ptr<const LevelEndMessage> message) override;
    void SetTutorialState(int32_t stateCount) override;
    void GetTutorialState() override;
    void SetTutorialFlag(uint32_t flag) override;
    void GetTutorialFlag() override;
    void ClaimDailyReward() override;
    void ClaimDailyMission(int32_t missionID) override;
    void ClaimPlayerLevelReward(int32_t newPlayerLevel) override;
    void ModifyLevelState(int32_t id) override;
    void ModifyLevelStateDetail(int32_t id, bool isNew, bool isUnlock, int32_t starNum) override;
    void ModifyUnlockLevel(int32_t levelIndex) override;
    void OpenGachaBox(std::shared_ptr<const data::ShopItemData> shopItem,
                      const std::string& id) override;
    void AddPlayerEmpircle(int32_t empircle) override;
    void FetchFreeGachaBox() override;
    void FetchLuckyPlateReward(std::shared_ptr<const data::LuckyPlateItem> item) override;
    // The string is text for the layout to write and the date is passed by value, so neither has
    // to outlive the call.
    void ModifyFreeGold(const std::string& id, core::DateTime date) override;
    void ModifyPlayerIconAndName(const std::string& icon, const std::string& name) override;
    void RefreshRank(std::shared_ptr<const RankDataMessage> datas) override;
    void ModifyMoney(data::CurrencyType currency, int32_t amount) override;
    void AddByNewGachaBoxConfig(std::shared_ptr<const data::NewGachaBoxConfig> config) override;
    void ModifiResetData() override;

    // Read-only access to the same codec that SendMessage encodes with; the reference is valid
    // only while the proxy lives.
    const MessageCodec& Codec() const { return messageEncoder_; }

private:
    // Callers name Layout explicitly and Args are deduced, so
    // Send<server_service::SetTutorialState>(3) calls Write with the buffer and an int. With no
    // arguments, Write receives just the buffer.
    template <class Layout, class... Args>
    void Send(const Args&... args) {
        // Each request gets its own buffer, since SendMessage encodes it in place and then shares
        // it with the client.
        std::shared_ptr<data::NetBuffer> message = CreateMessage();
        Layout::Write(*message, args...);
        // The SendResult is not kept, which is why the request methods have none to return.
        SendMessage(message, DeliveryMethod::ReliableOrdered);
    }

    // Not owned. The reference can't be rebound, which also leaves the proxy without copy
    // assignment.
    IMessagingClient& client_;
    MessageCodec messageEncoder_;
};

}  // namespace services::net

CORE_TYPE_NAME(services::net::ServerServiceProxy, "Vorrel.Kestrun.ServerServiceProxy");
