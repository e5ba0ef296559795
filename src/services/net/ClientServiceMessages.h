/*
 * Expands one list of message names into a wire layout per message, and then into a single tuple
 * of all those layouts. The names are the only input: ids come from ClientServiceMsgType and
 * argument types from the ClientService events, so a message's format changes as soon as its
 * event's signature does. Position in the list decides the tuple index, never the id. A name has
 * to be spelled exactly as the enumerator and the event spell it, odd spellings included, or the
 * expansion does not compile.
 */
#pragma once

#include <tuple>

#include "services/client/ClientService.h"
#include "services/client/ClientServiceMsgType.h"
#include "services/net/MessageLayout.h"

// Every reply and push of the game protocol, in the order of their ids' table. The layout
// of each is its ClientService event's arguments after the id.
#define TRAINARENA_CLIENT_SERVICE_MESSAGES(X) \
    X(NotifyError)                            \
    X(ReplyCreateAccount)                     \
    X(ReplyLogin)                             \
    X(ReplyLogout)                            \
    X(ReplySetUsername)                       \
    X(ReplySetUserIcon)                       \
    X(PushPlayerData)                         \
    X(PushInventoryData)                      \
    X(PushStateData)                          \
    X(ReplyBuyShopItem)                       \
    X(ReplyBuyItem)                           \
    X(ReplySelectCharacter)                   \
    X(ReplyStartStoryLevel)                   \
    X(ReplyEndStoryLevel)                     \
    X(ReplyStartEndlessLevel)                 \
    X(ReplyEndEndlessLevel)                   \
    X(ReplyReviveCharacter)                   \
    X(ReplyGetViewAdCountDown)                \
    X(ReplyViewAd)                            \
    X(ReplyOpenGachabox)                      \
    X(ReplyGetFreeGachaboxCountdown)          \
    X(ReplyOpenAdsGachabox)                   \
    X(ReplyClaimAdsGachaboxReward)            \
    X(ReplySetTutorialState)                  \
    X(ReplyGetTutorialState)                  \
    X(ReplySetTutorialFlag)                   \
    X(ReplyGetTutorialFlag)                   \
    X(ReplyClaimDailyReward)                  \
    X(ReplyClaimDailyMission)                 \
    X(ReplyClaimPlayerLevelReward)            \
    X(ReplyOpenGachaBox)                      \
    X(ReplyAddPlayerEmpircle)                 \
    X(ReplayModifyPlayerEquipment)            \
    X(ReplyModifyEquipment)                   \
    X(ReplyEquipmentUograde)                  \
    X(ReplyModifyMoney)                       \
    X(ReplyFetchFreeGachaBox)                 \
    X(ReplyFetchDayBattleGachaBox)            \
    X(ReplyWinBattle)                         \
    X(ReplyRefreshGachaBox)                   \
    X(ReplyDelBattleGachaBox)                 \
    X(ReplyFetchLuckyPlate)                   \
    X(ReplyModifyLuckyPlate)                  \
    X(ReplyModifyDayReward)                   \
    X(RelayModifyFreeGold)                    \
    X(RelayModifyPlayerIconAndName)           \
    X(RelayPurchaseEquipment)

namespace services::net::client_service {

// For ReplyLogin this yields the alias ReplyLogin, built from ClientServiceMsgType::ReplyLogin and
// the declared type of ClientService::ReplyLoginEvent. decltype only inspects the member, so no
// ClientService object is needed. The event's type must be a template over its argument types,
// because EventLayoutOf is defined for that form alone.
#define TRAINARENA_CLIENT_SERVICE_LAYOUT(Name) \
    using Name = EventLayout<ClientServiceMsgType::Name, decltype(ClientService::Name##Event)>;
// The aliases have to exist before All, which refers to them by bare name. The helper macro is
// undefined straight after use, while the list macro stays available to includers.
TRAINARENA_CLIENT_SERVICE_MESSAGES(TRAINARENA_CLIENT_SERVICE_LAYOUT)
#undef TRAINARENA_CLIENT_SERVICE_LAYOUT

#define TRAINARENA_CLIENT_SERVICE_NAME(Name) Name,
// Every layout, in table order (the trailing void closes the list).
using All = std::tuple<TRAINARENA_CLIENT_SERVICE_MESSAGES(TRAINARENA_CLIENT_SERVICE_NAME) void>;
#undef TRAINARENA_CLIENT_SERVICE_NAME

}  // namespace services::net::client_service
