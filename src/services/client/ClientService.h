#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Delegate.h"
#include "core/TypeName.h"
#include "data/config/GachaRecords.h"
#include "data/config/ItemEnums.h"
#include "data/net/NetBuffer.h"
#include "services/client/ClientEvent.h"
#include "services/client/ClientServiceMsgType.h"
#include "services/client/ReplyMessages.h"
#include "services/client/ResultEnums.h"
#include "services/host/NetworkMessageHandlers.h"
#include "services/server/IServerService.h"

namespace services {

// The one object through which screens, the tutorial and the document mirrors talk to the
// game server: the request interface to send to (ServerService) and one event per answer.
// The server raises the events synchronously on the main thread, inside the operation that
// answers, through the Raise... method of the same name; a raise without subscribers does
// nothing.
//
// Push events hand each subscriber its own buffer over the pushed bytes, read from where
// the server left it, so every subscriber reads the whole push whatever the others read.
//
// Subscribe with  ClientService::Instance().ReplyBuyItemEvent.Add({this, &Shop::OnReply});
// and unsubscribe with an equal callback (Remove, or -=), or keep the Subscribe token.
class ClientService {
public:
    using PushBuffer = std::shared_ptr<data::NetBuffer>;
    // Reads one event's arguments from an incoming network message and raises the event
    // (the remote-server mode).
    using NetworkMessageDelegate = core::Delegate<void(const PushBuffer&)>;

    // Made on first use; lives until ResetForTests.
    static ClientService& Instance();
    // Replaces the facade with a fresh one: no subscribers, no request interface, an empty
    // handler table. References to the old facade must not be used afterwards.
    static void ResetForTests();

    ClientService(const ClientService&) = delete;
    ClientService& operator=(const ClientService&) = delete;

    // The request interface in force; empty until a host sets it.
    const std::shared_ptr<IServerService>& ServerService() const { return serverService_; }
    void SetServerService(std::shared_ptr<IServerService> serverService) {
        serverService_ = std::move(serverService);
    }

    // The network handlers by message id (ClientServiceMsgType), with the table's rules
    // (an empty handler logs "Handler is null"; a second one for an id replaces the first).
    // Empty in local mode; the remote host files the readers and adds them to the network
    // core's table.
    void RegisterHandler(uint16_t msgType, NetworkMessageDelegate handler) {
        handlers_.RegisterHandler(msgType, std::move(handler));
    }
    // Files one reader per reply and push: it reads the event's arguments from the message
    // (after its id) and raises the event.
    void RegisterHandlers();
    NetworkMessageHandlers& Handlers() { return handlers_; }
    const NetworkMessageHandlers& Handlers() const { return handlers_; }

    // ---- Events, in their fixed order ----

    ClientEvent<ServerError> NotifyErrorEvent;
    ClientEvent<AccountResult, const std::string&> ReplyCreateAccountEvent;
    ClientEvent<LoginResult, const std::string&> ReplyLoginEvent;
    ClientEvent<LoginResult> ReplyLogoutEvent;
    ClientEvent<AccountResult> ReplySetUsernameEvent;
    ClientEvent<AccountResult> ReplySetUserIconEvent;
    ClientEvent<const PushBuffer&> PushPlayerDataEvent;
    ClientEvent<const PushBuffer&> PushInventoryDataEvent;
    ClientEvent<const PushBuffer&> PushStateDataEvent;
    ClientEvent<InventoryResult, const std::string&, const std::string&> ReplyBuyShopItemEvent;
    ClientEvent<InventoryResult, data::ItemType, const std::string&> ReplyBuyItemEvent;
    ClientEvent<SelectionResult, data::ItemType, const std::string&> ReplySelectCharacterEvent;
    ClientEvent<LevelResult> ReplyStartStoryLevelEvent;
    ClientEvent<LevelResult> ReplyEndStoryLevelEvent;
    ClientEvent<LevelResult> ReplyStartEndlessLevelEvent;
    ClientEvent<LevelResult> ReplyEndEndlessLevelEvent;
    ClientEvent<ReviveResult> ReplyReviveCharacterEvent;
    ClientEvent<> ReplyGetViewAdCountDownEvent;
    ClientEvent<ViewAdResult, const std::shared_ptr<const ViewAdReplyMessage>&> ReplyViewAdEvent;
    ClientEvent<GachaboxResult, const std::shared_ptr<const GachaboxReplyMessage>&>
        ReplyOpenGachaboxEvent;
    ClientEvent<GachaboxResult, const std::shared_ptr<const FreeGachaboxCountdownMessage>&>
        ReplyGetFreeGachaboxCountdownEvent;
    ClientEvent<GachaboxResult, int32_t, const std::shared_ptr<const GachaboxReplyMessage>&>
        ReplyOpenAdsGachaboxEvent;
    ClientEvent<GachaboxResult, const std::shared_ptr<const GachaboxReplyMessage>&>
        ReplyClaimAdsGachaboxRewardEvent;
    ClientEvent<MissionResult, int32_t> ReplySetTutorialStateEvent;
    ClientEvent<int32_t> ReplyGetTutorialStateEvent;
    ClientEvent<MissionResult, uint32_t> ReplySetTutorialFlagEvent;
    ClientEvent<uint32_t> ReplyGetTutorialFlagEvent;
    ClientEvent<DailyRewardResult, const std::shared_ptr<const RewardReplyMessage>&>
        ReplyClaimDailyRewardEvent;
    ClientEvent<MissionResult> ReplyClaimDailyMissionEvent;
    ClientEvent<int32_t, MissionResult> ReplyClaimPlayerLevelRewardEvent;
    ClientEvent<GachaboxResult, const std::shared_ptr<const GachaReplyMessage>&>
        ReplyOpenGachaBoxEvent;
    ClientEvent<> ReplyAddPlayerEmpircleEvent;
    ClientEvent<ModifyResult, Enum_EquipType> ReplayModifyPlayerEquipmentEvent;
    ClientEvent<ModifyResult> ReplyModifyEquipmentEvent;
    ClientEvent<ModifyResult> ReplyEquipmentUogradeEvent;
    ClientEvent<ModifyResult> ReplyModifyMoneyEvent;
    ClientEvent<ModifyResult> ReplyFetchFreeGachaBoxEvent;
    ClientEvent<ModifyResult> ReplyFetchDayBattleGachaBoxEvent;
    ClientEvent<> ReplyWinBattleEvent;
    ClientEvent<> ReplyRefreshGachaBoxEvent;
    ClientEvent<const std::string&> ReplyDelBattleGachaBoxEvent;
    ClientEvent<const std::shared_ptr<const data::LuckyPlateItem>&> ReplyFetchLuckyPlateEvent;
    ClientEvent<LuckyPlateResult> ReplyModifyLuckyPlateEvent;
    ClientEvent<DayRewardResult> ReplyModifyDayRewardEvent;
    ClientEvent<const std::string&, ModifyResult> RelayModifyFreeGoldEvent;
    ClientEvent<ModifyPlayerResult> RelayModifyPlayerIconAndNameEvent;
    ClientEvent<ModifyResult> RelayPurchaseEquipmentEvent;

    // ---- Raising (the server's side), one per event, same arguments ----

    void RaiseNotifyErrorEvent(ServerError error) const { NotifyErrorEvent.Raise(error); }
    void RaiseReplyCreateAccountEvent(AccountResult result, const std::string& uid) const {
        ReplyCreateAccountEvent.Raise(result, uid);
    }
    void RaiseReplyLoginEvent(LoginResult result, const std::string& sessionId) const {
        ReplyLoginEvent.Raise(result, sessionId);
    }
    void RaiseReplyLogoutEvent(LoginResult result) const { ReplyLogoutEvent.Raise(result); }
    void RaiseReplySetUsernameEvent(AccountResult result) const {
        ReplySetUsernameEvent.Raise(result);
    }
    void RaiseReplySetUserIconEvent(AccountResult result) const {
        ReplySetUserIconEvent.Raise(result);
    }
    void RaisePushPlayerDataEvent(const PushBuffer& buffer) const {
        RaisePush(PushPlayerDataEvent, buffer);
    }
    void RaisePushInventoryDataEvent(const PushBuffer& buffer) const {
        RaisePush(PushInventoryDataEvent, buffer);
    }
    void RaisePushStateDataEvent(const PushBuffer& buffer) const {
        RaisePush(PushStateDataEvent, buffer);
    }
    void RaiseReplyBuyShopItemEvent(InventoryResult result, const std::string& id,
                                    const std::string& error) const {
        ReplyBuyShopItemEvent.Raise(result, id, error);
    }
    void RaiseReplyBuyItemEvent(InventoryResult result, data::ItemType itemType,
                                const std::string& itemID) const {
        ReplyBuyItemEvent.Raise(result, itemType, itemID);
    }
    void RaiseReplySelectCharacterEvent(SelectionResult result, data::ItemType itemType,
                                        const std::string& itemID) const {
        ReplySelectCharacterEvent.Raise(result, itemType, itemID);
    }
    void RaiseReplyStartStoryLevelEvent(LevelResult result) const {
        ReplyStartStoryLevelEvent.Raise(result);
    }
    void RaiseReplyEndStoryLevelEvent(LevelResult result) const {
        ReplyEndStoryLevelEvent.Raise(result);
    }
    void RaiseReplyStartEndlessLevelEvent(LevelResult result) const {
        ReplyStartEndlessLevelEvent.Raise(result);
    }
    void RaiseReplyEndEndlessLevelEvent(LevelResult result) const {
        ReplyEndEndlessLevelEvent.Raise(result);
    }
    void RaiseReplyReviveCharacterEvent(ReviveResult result) const {
        ReplyReviveCharacterEvent.Raise(result);
    }
    void RaiseReplyGetViewAdCountDownEvent() const { ReplyGetViewAdCountDownEvent.Raise(); }
    void RaiseReplyViewAdEvent(ViewAdResult result,
                               const std::shared_ptr<const ViewAdReplyMessage>& replyMsg) const {
        ReplyViewAdEvent.Raise(result, replyMsg);
    }
    void RaiseReplyOpenGachaboxEvent(
        GachaboxResult result, const std::shared_ptr<const GachaboxReplyMessage>& reply) const {
        ReplyOpenGachaboxEvent.Raise(result, reply);
    }
    void RaiseReplyGetFreeGachaboxCountdownEvent(
        GachaboxResult result,
        const std::shared_ptr<const FreeGachaboxCountdownMessage>& reply) const {
        ReplyGetFreeGachaboxCountdownEvent.Raise(result, reply);
    }
    void RaiseReplyOpenAdsGachaboxEvent(
        GachaboxResult result, int32_t index,
        const std::shared_ptr<const GachaboxReplyMessage>& reply) const {
        ReplyOpenAdsGachaboxEvent.Raise(result, index, reply);
    }
    void RaiseReplyClaimAdsGachaboxRewardEvent(
        GachaboxResult result, const std::shared_ptr<const GachaboxReplyMessage>& reply) const {
        ReplyClaimAdsGachaboxRewardEvent.Raise(result, reply);
    }
    void RaiseReplySetTutorialStateEvent(MissionResult result, int32_t state) const {
        ReplySetTutorialStateEvent.Raise(result, state);
    }
    void RaiseReplyGetTutorialStateEvent(int32_t state) const {
        ReplyGetTutorialStateEvent.Raise(state);
    }
    void RaiseReplySetTutorialFlagEvent(MissionResult result, uint32_t flag) const {
        ReplySetTutorialFlagEvent.Raise(result, flag);
    }
    void RaiseReplyGetTutorialFlagEvent(uint32_t flag) const {
        ReplyGetTutorialFlagEvent.Raise(flag);
    }
    void RaiseReplyClaimDailyRewardEvent(
        DailyRewardResult result, const std::shared_ptr<const RewardReplyMessage>& reply) const {
        ReplyClaimDailyRewardEvent.Raise(result, reply);
    }
    void RaiseReplyClaimDailyMissionEvent(MissionResult result) const {
        ReplyClaimDailyMissionEvent.Raise(result);
    }
    void RaiseReplyClaimPlayerLevelRewardEvent(int32_t newPlayerLevel, MissionResult result) const {
        ReplyClaimPlayerLevelRewardEvent.Raise(newPlayerLevel, result);
    }
    void RaiseReplyOpenGachaBoxEvent(
        GachaboxResult result, const std::shared_ptr<const GachaReplyMessage>& rewards) const {
        ReplyOpenGachaBoxEvent.Raise(result, rewards);
    }
    void RaiseReplyAddPlayerEmpircleEvent() const { ReplyAddPlayerEmpircleEvent.Raise(); }
    void RaiseReplayModifyPlayerEquipmentEvent(ModifyResult result, Enum_EquipType type) const {
        ReplayModifyPlayerEquipmentEvent.Raise(result, type);
    }
    void RaiseReplyModifyEquipmentEvent(ModifyResult result) const {
        ReplyModifyEquipmentEvent.Raise(result);
    }
    void RaiseReplyEquipmentUogradeEvent(ModifyResult result) const {
        ReplyEquipmentUogradeEvent.Raise(result);
    }
    void RaiseReplyModifyMoneyEvent(ModifyResult result) const {
        ReplyModifyMoneyEvent.Raise(result);
    }
    void RaiseReplyFetchFreeGachaBoxEvent(ModifyResult result) const {
        ReplyFetchFreeGachaBoxEvent.Raise(result);
    }
    void RaiseReplyFetchDayBattleGachaBoxEvent(ModifyResult result) const {
        ReplyFetchDayBattleGachaBoxEvent.Raise(result);
    }
    void RaiseReplyWinBattleEvent() const { ReplyWinBattleEvent.Raise(); }
    void RaiseReplyRefreshGachaBoxEvent() const { ReplyRefreshGachaBoxEvent.Raise(); }
    void RaiseReplyDelBattleGachaBoxEvent(const std::string& id) const {
        ReplyDelBattleGachaBoxEvent.Raise(id);
    }
    void RaiseReplyFetchLuckyPlateEvent(
        const std::shared_ptr<const data::LuckyPlateItem>& item) const {
        ReplyFetchLuckyPlateEvent.Raise(item);
    }
    void RaiseReplyModifyLuckyPlateEvent(LuckyPlateResult result) const {
        ReplyModifyLuckyPlateEvent.Raise(result);
    }
    void RaiseReplyModifyDayRewardEvent(DayRewardResult result) const {
        ReplyModifyDayRewardEvent.Raise(result);
    }
    void RaiseRelayModifyFreeGoldEvent(const std::string& id, ModifyResult result) const {
        RelayModifyFreeGoldEvent.Raise(id, result);
    }
    void RaiseRelayModifyPlayerIconAndNameEvent(ModifyPlayerResult result) const {
        RelayModifyPlayerIconAndNameEvent.Raise(result);
    }
    void RaiseRelayPurchaseEquipmentEvent(ModifyResult result) const {
        RelayPurchaseEquipmentEvent.Raise(result);
    }

private:
    ClientService() = default;

    // Raises the push with a reader of its own for each subscriber.
    static void RaisePush(const ClientEvent<const PushBuffer&>& event, const PushBuffer& buffer);

    std::shared_ptr<IServerService> serverService_;
    template <class Layout, class... Args>
    void FileReader(const ClientEvent<Args...>& event, const char* name);

    NetworkMessageHandlers handlers_;
};

}  // namespace services

CORE_TYPE_NAME(services::ClientService, "Vorrel.Kestrun.ClientService");
