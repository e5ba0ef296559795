#pragma once

#include <cstdint>

#include "engine/fields/Enum.h"

namespace services {

// The message ids of the server's replies and pushes in the remote-server mode: one per
// ClientService event, named like the event without its "Event" ending. The network handler
// that reads an event's arguments from a message is filed under the id of its own name.
// Every value fits in 16 bits; the ids are part of the wire protocol and must not change.
enum class ClientServiceMsgType : int32_t {
    NotifyError = 12565,
    ReplyCreateAccount = 39017,
    ReplyLogin = 60295,
    ReplyLogout = 46145,
    ReplySetUsername = 38905,
    ReplySetUserIcon = 17426,
    PushPlayerData = 10033,
    PushInventoryData = 65508,
    PushStateData = 27345,
    ReplyBuyShopItem = 39359,
    ReplyBuyItem = 64934,
    ReplySelectCharacter = 18235,
    ReplyStartStoryLevel = 110,
    ReplyEndStoryLevel = 6836,
    ReplyStartEndlessLevel = 55678,
    ReplyEndEndlessLevel = 29348,
    ReplyReviveCharacter = 37337,
    ReplyGetViewAdCountDown = 25252,
    ReplyViewAd = 15709,
    ReplyOpenGachabox = 10062,
    ReplyGetFreeGachaboxCountdown = 15089,
    ReplyOpenAdsGachabox = 42693,
    ReplyClaimAdsGachaboxReward = 54199,
    ReplySetTutorialState = 19462,
    ReplyGetTutorialState = 17161,
    ReplySetTutorialFlag = 16462,
    ReplyGetTutorialFlag = 20314,
    ReplyClaimDailyReward = 3026,
    ReplyClaimDailyMission = 13159,
    ReplyClaimPlayerLevelReward = 20647,
    ReplyOpenGachaBox = 60751,
    ReplyAddPlayerEmpircle = 9108,
    ReplayModifyPlayerEquipment = 31913,
    ReplyModifyEquipment = 56244,
    ReplyEquipmentUograde = 2057,
    ReplyModifyMoney = 28690,
    ReplyFetchFreeGachaBox = 21654,
    ReplyFetchDayBattleGachaBox = 19926,
    ReplyWinBattle = 33051,
    ReplyRefreshGachaBox = 54121,
    ReplyDelBattleGachaBox = 63076,
    ReplyFetchLuckyPlate = 35541,
    ReplyModifyLuckyPlate = 38405,
    ReplyModifyDayReward = 55858,
    RelayModifyFreeGold = 16661,
    RelayModifyPlayerIconAndName = 65274,
    RelayPurchaseEquipment = 7587
};
ENGINE_ENUM(ClientServiceMsgType, NotifyError, ReplyCreateAccount, ReplyLogin, ReplyLogout,
            ReplySetUsername, ReplySetUserIcon, PushPlayerData, PushInventoryData, PushStateData,
            ReplyBuyShopItem, ReplyBuyItem, ReplySelectCharacter, ReplyStartStoryLevel,
            ReplyEndStoryLevel, ReplyStartEndlessLevel, ReplyEndEndlessLevel, ReplyReviveCharacter,
            ReplyGetViewAdCountDown, ReplyViewAd, ReplyOpenGachabox, ReplyGetFreeGachaboxCountdown,
            ReplyOpenAdsGachabox, ReplyClaimAdsGachaboxReward, ReplySetTutorialState,
            ReplyGetTutorialState, ReplySetTutorialFlag, ReplyGetTutorialFlag,
            ReplyClaimDailyReward, ReplyClaimDailyMission, ReplyClaimPlayerLevelReward,
            ReplyOpenGachaBox, ReplyAddPlayerEmpircle, ReplayModifyPlayerEquipment,
            ReplyModifyEquipment, ReplyEquipmentUograde, ReplyModifyMoney, ReplyFetchFreeGachaBox,
            ReplyFetchDayBattleGachaBox, ReplyWinBattle, ReplyRefreshGachaBox,
            ReplyDelBattleGachaBox, ReplyFetchLuckyPlate, ReplyModifyLuckyPlate,
            ReplyModifyDayReward, RelayModifyFreeGold, RelayModifyPlayerIconAndName,
            RelayPurchaseEquipment)

}  // namespace services
