#pragma once

#include <cstddef>
#include <deque>
#include <functional>

#include "core/TypeName.h"
#include "services/server/IServerService.h"

namespace services {

// The request queue between the screens and the in-process server. Every operation packs
// its arguments into a deferred call and appends it to the write queue; the host runs the
// collected calls once per frame on the main thread (RunQueue), so a request never runs
// inside its caller and its reply comes when the host runs it.
//
// Texts and values are copied into the deferred call; records are held by their shared
// pointer, so a change the caller makes to a record before the run is what the server sees.
// Nothing is checked here: a missing record reaches the server as nullptr.
//
// Requests made while the queue runs (say, by a reply handler) go into the other queue and
// run in the next run. Main thread only: the queues take no lock.
class ServerServiceWrapper final : public IServerService {
public:
    using DeferredCall = std::function<void()>;
    using Queue = std::deque<DeferredCall>;

    // The server must outlive the wrapper.
    explicit ServerServiceWrapper(IServerService& serverService);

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
    void ModifyFreeGold(const std::string& id, core::DateTime date) override;
    void ModifyPlayerIconAndName(const std::string& icon, const std::string& name) override;
    void RefreshRank(std::shared_ptr<const RankDataMessage> datas) override;
    void ModifyMoney(data::CurrencyType currency, int32_t amount) override;
    void AddByNewGachaBoxConfig(std::shared_ptr<const data::NewGachaBoxConfig> config) override;
    void ModifiResetData() override;

    // Appends a deferred call to the end of the write queue (an empty one is ignored).
    void SendMessage(DeferredCall call);

    // Swaps the two queues and returns the one to run: every call collected since the
    // previous swap. The caller removes and runs them from the front.
    Queue& GetQueue();

    // The host's per-frame run: swaps the queues and runs the collected calls in order. A
    // call that throws is logged at Error and the calls behind it still run, in order.
    // Returns how many calls ran. Called again from inside a running call, it logs an
    // error and does nothing.
    std::size_t RunQueue();

    // Calls waiting for the next run.
    std::size_t PendingCount() const { return writeQueue_.size(); }

private:
    IServerService& serverService_;
    Queue readQueue_;
    Queue writeQueue_;
    bool running_ = false;
};

}  // namespace services

CORE_TYPE_NAME(services::ServerServiceWrapper, "Vorrel.Kestrun.ServerServiceWrapper");
