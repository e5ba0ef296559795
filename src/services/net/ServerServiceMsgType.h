/*
 * Gives each request of the game protocol a fixed number and lists the same names again for the
 * enum macro. The layouts in ServerServiceMessages.h take these ids as template arguments, and
 * ServerServiceProxy picks a layout for each call, so an id reaches a message through its layout.
 * A new request therefore needs an enumerator, an entry in the macro list, a layout that is also
 * added to All, and a proxy method.
 */
#pragma once

#include <cstdint>

#include "engine/fields/Enum.h"

namespace services::net {

// The message ids of the game protocol's requests, one per IServerService operation.
// Part of the wire protocol: the values never change.
enum class ServerServiceMsgType : int32_t {
    // CreateAccount, Login, Logout, SetUsername and SetUserIcon have the same values in
    // ServerNetworkServiceMsgType, so a number alone does not tell which protocol a message
    // belongs to.
    CreateAccount = 3795,
    Login = 47378,
    Logout = 56275,
    SetUsername = 24157,
    SetUserIcon = 36278,
    GetPlayerData = 41605,
    GetInventoryData = 18886,
    GetStateData = 24355,
    BuyShopItem = 20507,
    BuyItem = 20552,
    SelectCharacter = 18888,
    StartStoryLevel = 3741,
    EndStoryLevel = 35854,
    // The largest id; like the others above 32767, it would not fit a signed 16-bit integer.
    StartEndlessLevel = 60859,
    EndEndlessLevel = 31831,
    SetTutorialState = 2376,
    GetTutorialState = 1607,
    SetTutorialFlag = 20157,
    GetTutorialFlag = 16809,
    ClaimDailyReward = 20124,
    ClaimDailyMission = 1954,
    ClaimPlayerLevelReward = 29029,
    ModifyLevelState = 34280,
    ModifyLevelStateDetail = 59901,
    ModifyUnlockLevel = 18503,
    OpenGachaBox = 22151,
    AddPlayerEmpircle = 5969,
    FetchFreeGachaBox = 24659,
    FetchLuckyPlateReward = 33753,
    ModifyFreeGold = 41230,
    ModifyPlayerIconAndName = 17994,
    RefreshRank = 28015,
    ModifyMoney = 47542,
    AddByNewGachaBoxConfig = 44533,
    ModifiResetData = 29113
};
// Repeats the enumerators in declaration order; keep both lists in step when adding one.
ENGINE_ENUM(ServerServiceMsgType, CreateAccount, Login, Logout, SetUsername, SetUserIcon,
            GetPlayerData, GetInventoryData, GetStateData, BuyShopItem, BuyItem, SelectCharacter,
            StartStoryLevel, EndStoryLevel, StartEndlessLevel, EndEndlessLevel, SetTutorialState,
            GetTutorialState, SetTutorialFlag, GetTutorialFlag, ClaimDailyReward, ClaimDailyMission,
            ClaimPlayerLevelReward, ModifyLevelState, ModifyLevelStateDetail, ModifyUnlockLevel,
            OpenGachaBox, AddPlayerEmpircle, FetchFreeGachaBox, FetchLuckyPlateReward,
            ModifyFreeGold, ModifyPlayerIconAndName, RefreshRank, ModifyMoney,
            AddByNewGachaBoxConfig, ModifiResetData)

}  // namespace services::net
