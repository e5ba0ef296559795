#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/DateTime.h"
#include "core/TypeName.h"
#include "data/config/GachaRecords.h"
#include "data/config/ItemEnums.h"
#include "data/config/ShopRecords.h"
#include "services/client/LevelEndMessage.h"
#include "services/client/RankDataMessage.h"

namespace services {

// The requests the game's screens send to the game server. Every operation returns nothing:
// the answer comes later as an event of ClientService, and every document an operation
// changes is pushed through one of ClientService's push events.
//
// Records travel as shared pointers; nullptr stands for "no record" and is passed on to the
// server as it is (the server decides what a missing record means). A missing text is "".
//
// The operations are listed in their slot order; keep it when adding an implementation.
class IServerService {
public:
    virtual ~IServerService() = default;

    virtual void CreateAccount(const std::string& username, const std::string& password) = 0;
    virtual void Login(const std::string& username, const std::string& password) = 0;
    virtual void Logout() = 0;
    virtual void SetUsername(const std::string& username) = 0;
    virtual void SetUserIcon(const std::string& icon) = 0;
    virtual void GetPlayerData() = 0;
    virtual void GetInventoryData() = 0;
    virtual void GetStateData() = 0;
    virtual void BuyShopItem(const std::string& id) = 0;
    virtual void BuyItem(data::ItemType itemType, const std::string& itemID, bool isViewAds) = 0;
    virtual void SelectCharacter(data::ItemType itemType, const std::string& itemID) = 0;
    virtual void StartStoryLevel(int32_t levelID) = 0;
    virtual void EndStoryLevel(std::shared_ptr<const LevelEndMessage> message) = 0;
    virtual void StartEndlessLevel(const std::string& levelID) = 0;
    virtual void EndEndlessLevel(std::shared_ptr<const LevelEndMessage> message) = 0;
    virtual void SetTutorialState(int32_t stateCount) = 0;
    virtual void GetTutorialState() = 0;
    virtual void SetTutorialFlag(uint32_t flag) = 0;
    virtual void GetTutorialFlag() = 0;
    virtual void ClaimDailyReward() = 0;
    virtual void ClaimDailyMission(int32_t missionID) = 0;
    virtual void ClaimPlayerLevelReward(int32_t newPlayerLevel) = 0;
    virtual void ModifyLevelState(int32_t id) = 0;
    virtual void ModifyLevelStateDetail(int32_t id, bool isNew, bool isUnlock, int32_t starNum) = 0;
    virtual void ModifyUnlockLevel(int32_t levelIndex) = 0;
    virtual void OpenGachaBox(std::shared_ptr<const data::ShopItemData> shopItem,
                              const std::string& id) = 0;
    virtual void AddPlayerEmpircle(int32_t empircle) = 0;
    virtual void FetchFreeGachaBox() = 0;
    virtual void FetchLuckyPlateReward(std::shared_ptr<const data::LuckyPlateItem> item) = 0;
    virtual void ModifyFreeGold(const std::string& id, core::DateTime date) = 0;
    virtual void ModifyPlayerIconAndName(const std::string& icon, const std::string& name) = 0;
    virtual void RefreshRank(std::shared_ptr<const RankDataMessage> datas) = 0;
    virtual void ModifyMoney(data::CurrencyType currency, int32_t amount) = 0;
    virtual void AddByNewGachaBoxConfig(std::shared_ptr<const data::NewGachaBoxConfig> config) = 0;
    virtual void ModifiResetData() = 0;
};

}  // namespace services

CORE_TYPE_NAME(services::IServerService, "Vorrel.Kestrun.IServerService");
