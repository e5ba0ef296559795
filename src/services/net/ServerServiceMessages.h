#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "core/DateTime.h"
#include "data/config/GachaRecords.h"
#include "data/config/ItemEnums.h"
#include "data/config/ShopRecords.h"
#include "services/client/LevelEndMessage.h"
#include "services/client/RankDataMessage.h"
#include "services/net/MessageLayout.h"
#include "services/net/ServerServiceMsgType.h"

namespace services::net::server_service {

// The request messages of the game protocol: id and argument types of each.
using CreateAccount = MessageLayout<ServerServiceMsgType::CreateAccount, std::string, std::string>;
using Login = MessageLayout<ServerServiceMsgType::Login, std::string, std::string>;
using Logout = MessageLayout<ServerServiceMsgType::Logout>;
using SetUsername = MessageLayout<ServerServiceMsgType::SetUsername, std::string>;
using SetUserIcon = MessageLayout<ServerServiceMsgType::SetUserIcon, std::string>;
using GetPlayerData = MessageLayout<ServerServiceMsgType::GetPlayerData>;
using GetInventoryData = MessageLayout<ServerServiceMsgType::GetInventoryData>;
using GetStateData = MessageLayout<ServerServiceMsgType::GetStateData>;
using BuyShopItem = MessageLayout<ServerServiceMsgType::BuyShopItem, std::string>;
using BuyItem = MessageLayout<ServerServiceMsgType::BuyItem, data::ItemType, std::string, bool>;
using SelectCharacter =
    MessageLayout<ServerServiceMsgType::SelectCharacter, data::ItemType, std::string>;
using StartStoryLevel = MessageLayout<ServerServiceMsgType::StartStoryLevel, int32_t>;
using EndStoryLevel =
    MessageLayout<ServerServiceMsgType::EndStoryLevel, std::shared_ptr<const LevelEndMessage>>;
using StartEndlessLevel = MessageLayout<ServerServiceMsgType::StartEndlessLevel, std::string>;
using EndEndlessLevel =
    MessageLayout<ServerServiceMsgType::EndEndlessLevel, std::shared_ptr<const LevelEndMessage>>;
using SetTutorialState = MessageLayout<ServerServiceMsgType::SetTutorialState, int32_t>;
using GetTutorialState = MessageLayout<ServerServiceMsgType::GetTutorialState>;
using SetTutorialFlag = MessageLayout<ServerServiceMsgType::SetTutorialFlag, uint32_t>;
using GetTutorialFlag = MessageLayout<ServerServiceMsgType::GetTutorialFlag>;
using ClaimDailyReward = MessageLayout<ServerServiceMsgType::ClaimDailyReward>;
using ClaimDailyMission = MessageLayout<ServerServiceMsgType::ClaimDailyMission, int32_t>;
using ClaimPlayerLevelReward = MessageLayout<ServerServiceMsgType::ClaimPlayerLevelReward, int32_t>;
using ModifyLevelState = MessageLayout<ServerServiceMsgType::ModifyLevelState, int32_t>;
using ModifyLevelStateDetail =
    MessageLayout<ServerServiceMsgType::ModifyLevelStateDetail, int32_t, bool, bool, int32_t>;
using ModifyUnlockLevel = MessageLayout<ServerServiceMsgType::ModifyUnlockLevel, int32_t>;
using OpenGachaBox = MessageLayout<ServerServiceMsgType::OpenGachaBox,
                                   std::shared_ptr<const data::ShopItemData>, std::string>;
using AddPlayerEmpircle = MessageLayout<ServerServiceMsgType::AddPlayerEmpircle, int32_t>;
using FetchFreeGachaBox = MessageLayout<ServerServiceMsgType::FetchFreeGachaBox>;
using FetchLuckyPlateReward = MessageLayout<ServerServiceMsgType::FetchLuckyPlateReward,
                                            std::shared_ptr<const data::LuckyPlateItem>>;
using ModifyFreeGold =
    MessageLayout<ServerServiceMsgType::ModifyFreeGold, std::string, core::DateTime>;
using ModifyPlayerIconAndName =
    MessageLayout<ServerServiceMsgType::ModifyPlayerIconAndName, std::string, std::string>;
using RefreshRank =
    MessageLayout<ServerServiceMsgType::RefreshRank, std::shared_ptr<const RankDataMessage>>;
using ModifyMoney = MessageLayout<ServerServiceMsgType::ModifyMoney, data::CurrencyType, int32_t>;
using AddByNewGachaBoxConfig = MessageLayout<ServerServiceMsgType::AddByNewGachaBoxConfig,
                                             std::shared_ptr<const data::NewGachaBoxConfig>>;
using ModifiResetData = MessageLayout<ServerServiceMsgType::ModifiResetData>;

// Every layout, in the order of the ids' table.
using All =
    std::tuple<CreateAccount, Login, Logout, SetUsername, SetUserIcon, GetPlayerData,
               GetInventoryData, GetStateData, BuyShopItem, BuyItem, SelectCharacter,
               StartStoryLevel, EndStoryLevel, StartEndlessLevel, EndEndlessLevel, SetTutorialState,
               GetTutorialState, SetTutorialFlag, GetTutorialFlag, ClaimDailyReward,
               ClaimDailyMission, ClaimPlayerLevelReward, ModifyLevelState, ModifyLevelStateDetail,
               ModifyUnlockLevel, OpenGachaBox, AddPlayerEmpircle, FetchFreeGachaBox,
               FetchLuckyPlateReward, ModifyFreeGold, ModifyPlayerIconAndName, RefreshRank,
               ModifyMoney, AddByNewGachaBoxConfig, ModifiResetData>;

}  // namespace services::net::server_service
