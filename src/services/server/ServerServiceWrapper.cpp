/*
 * Delays each server request until the host's next run. Every operation does the same thing: it
 * captures its arguments in a lambda and passes it to SendMessage, which appends it to the write
 * queue. RunQueue swaps the two queues through GetQueue and drains the one it gets, calling the
 * real server in the order of the requests. The running_ flag keeps a call from starting a second
 * run inside the first.
 */
#include "services/server/ServerServiceWrapper.h"

#include <exception>
#include <utility>

#include "core/TarnelLogger.h"

namespace services {

namespace {

const core::ILogger& Logger() {
    return core::LoggerFor<ServerServiceWrapper>();
}

}  // namespace

// Keeps only a reference; nothing is called on the server until the first run.
ServerServiceWrapper::ServerServiceWrapper(IServerService& serverService)
    : serverService_(serverService) {}

void ServerServiceWrapper::CreateAccount(const std::string& username, const std::string& password) {
    // Capturing a reference parameter by name copies the string, which matters because the
    // caller's text may be gone by the time of the run.
    SendMessage([this, username, password] { serverService_.CreateAccount(username, password); });
}

void ServerServiceWrapper::Login(const std::string& username, const std::string& password) {
    SendMessage([this, username, password] { serverService_.Login(username, password); });
}

void ServerServiceWrapper::Logout() {
    SendMessage([this] { serverService_.Logout(); });
}

void ServerServiceWrapper::SetUsername(const std::string& username) {
    SendMessage([this, username] { serverService_.SetUsername(username); });
}

void ServerServiceWrapper::SetUserIcon(const std::string& icon) {
    SendMessage([this, icon] { serverService_.SetUserIcon(icon); });
}

// Reads are queued like changes, so one requested after a change in the same frame runs after that
// change.
void ServerServiceWrapper::GetPlayerData() {
    SendMessage([this] { serverService_.GetPlayerData(); });
}

void ServerServiceWrapper::GetInventoryData() {
    SendMessage([this] { serverService_.GetInventoryData(); });
}

void ServerServiceWrapper::GetStateData() {
    SendMessage([this] { serverService_.GetStateData(); });
}

void ServerServiceWrapper::BuyShopItem(const std::string& id) {
    SendMessage([this, id] { serverService_.BuyShopItem(id); });
}

// The server checks the request when it runs, against whatever earlier calls left behind. With
// LocalServerService behind the wrapper, two buys of one character in a frame can end as Success,
// then AlreadyBought.
void ServerServiceWrapper::BuyItem(data::ItemType itemType, const std::string& itemID,
                                   bool isViewAds) {
    SendMessage([this, itemType, itemID, isViewAds] {
        serverService_.BuyItem(itemType, itemID, isViewAds);
    });
}

void ServerServiceWrapper::SelectCharacter(data::ItemType itemType, const std::string& itemID) {
    SendMessage([this, itemType, itemID] { serverService_.SelectCharacter(itemType, itemID); });
}

void ServerServiceWrapper::StartStoryLevel(int32_t levelID) {
    SendMessage([this, levelID] { serverService_.StartStoryLevel(levelID); });
}

void ServerServiceWrapper::EndStoryLevel(std::shared_ptr<const LevelEndMessage> message) {
    // Moving the pointer into the closure spares a reference count change. The closure must stay
    // copyable, as std::function demands, so a move-only capture such as std::unique_ptr would not
    // compile.
    SendMessage([this, message = std::move(message)] { serverService_.EndStoryLevel(message); });
}

void ServerServiceWrapper::StartEndlessLevel(const std::string& levelID) {
    SendMessage([this, levelID] { serverService_.StartEndlessLevel(levelID); });
}

void ServerServiceWrapper::EndEndlessLevel(std::shared_ptr<const LevelEndMessage> message) {
    SendMessage([this, message = std::move(message)] { serverService_.EndEndlessLevel(message); });
}

void ServerServiceWrapper::SetTutorialState(int32_t stateCount) {
    SendMessage([this, stateCount] { serverService_.SetTutorialState(stateCount); });
}

void ServerServiceWrapper::GetTutorialState() {
    SendMessage([this] { serverService_.GetTutorialState(); });
}

void ServerServiceWrapper::SetTutorialFlag(uint32_t flag) {
    SendMessage([this, flag] { serverService_.SetTutorialFlag(flag); });
}

void ServerServiceWrapper::GetTutorialFlag() {
    SendMessage([this] { serverService_.GetTutorialFlag(); });
}

void ServerServiceWrapper::ClaimDailyReward() {
    SendMessage([this] { serverService_.ClaimDailyReward(); });
}

void ServerServiceWrapper::ClaimDailyMission(int32_t missionID) {
    SendMessage([this, missionID] { serverService_.ClaimDailyMission(missionID); });
}

// The level is fixed at the time of the request, even if calls ahead in the queue change the
// player before this one runs.
void ServerServiceWrapper::ClaimPlayerLevelReward(int32_t newPlayerLevel) {
    SendMessage([this, newPlayerLevel] { serverService_.ClaimPlayerLevelReward(newPlayerLevel); });
}

void ServerServiceWrapper::ModifyLevelState(int32_t id) {
    SendMessage([this, id] { serverService_.ModifyLevelState(id); });
}

void ServerServiceWrapper::ModifyLevelStateDetail(int32_t id, bool isNew, bool isUnlock,
                                                  int32_t starNum) {
    SendMessage([this, id, isNew, isUnlock, starNum] {
        serverService_.ModifyLevelStateDetail(id, isNew, isUnlock, starNum);
    });
}

void ServerServiceWrapper::ModifyUnlockLevel(int32_t levelIndex) {
    SendMessage([this, levelIndex] { serverService_.ModifyUnlockLevel(levelIndex); });
}

void ServerServiceWrapper::OpenGachaBox(std::shared_ptr<const data::ShopItemData> shopItem,
                                        const std::string& id) {
    // The record is shared while the id is copied, so only the id is sure to be unchanged at the
    // run.
    SendMessage(
        [this, shopItem = std::move(shopItem), id] { serverService_.OpenGachaBox(shopItem, id); });
}

void ServerServiceWrapper::AddPlayerEmpircle(int32_t empircle) {
    SendMessage([this, empircle] { serverService_.AddPlayerEmpircle(empircle); });
}

void ServerServiceWrapper::FetchFreeGachaBox() {
    SendMessage([this] { serverService_.FetchFreeGachaBox(); });
}

void ServerServiceWrapper::FetchLuckyPlateReward(std::shared_ptr<const data::LuckyPlateItem> item) {
    SendMessage([this, item = std::move(item)] { serverService_.FetchLuckyPlateReward(item); });
}

void ServerServiceWrapper::ModifyFreeGold(const std::string& id, core::DateTime date) {
    SendMessage([this, id, date] { serverService_.ModifyFreeGold(id, date); });
}

void ServerServiceWrapper::ModifyPlayerIconAndName(const std::string& icon,
                                                   const std::string& name) {
    SendMessage([this, icon, name] { serverService_.ModifyPlayerIconAndName(icon, name); });
}

void ServerServiceWrapper::RefreshRank(std::shared_ptr<const RankDataMessage> datas) {
    SendMessage([this, datas = std::move(datas)] { serverService_.RefreshRank(datas); });
}

// Nothing comes back from here; the outcome reaches the client through the server's reply event.
void ServerServiceWrapper::ModifyMoney(data::CurrencyType currency, int32_t amount) {
    SendMessage([this, currency, amount] { serverService_.ModifyMoney(currency, amount); });
}

void ServerServiceWrapper::AddByNewGachaBoxConfig(
    std::shared_ptr<const data::NewGachaBoxConfig> config) {
    SendMessage(
        [this, config = std::move(config)] { serverService_.AddByNewGachaBoxConfig(config); });
}

void ServerServiceWrapper::ModifiResetData() {
    SendMessage([this] { serverService_.ModifiResetData(); });
}

void ServerServiceWrapper::SendMessage(DeferredCall call) {
    // Invoking an empty std::function throws std::bad_function_call, so one is dropped here
    // instead of failing later in the run.
    if (call)
        writeQueue_.push_back(std::move(call));
}

ServerServiceWrapper::Queue& ServerServiceWrapper::GetQueue() {
    // Relies on readQueue_ having been drained: calls left in it would return to the write side
    // and mix with new ones. RunQueue ensures this by looping until the queue is empty.
    std::swap(writeQueue_, readQueue_);
    return readQueue_;
}

std::size_t ServerServiceWrapper::RunQueue() {
    // A nested run would swap the queues under the loop that is still draining one of them, so
    // requests meant for the next run would be pulled into this one.
    if (running_) {
        Logger().Error("RunQueue called while the queue runs; ignored");
        return 0;
    }
    running_ = true;
    Queue& queue = GetQueue();
    std::size_t ran = 0;
    // For example, with A and B queued and A sending C, this run calls A and B and returns 2; C
    // waits in the write queue, PendingCount gives 1, and the next run calls it.
    while (!queue.empty()) {
        // Taken out before it is called, so the queue no longer holds the entry while it runs, and
        // its captures are released at the end of each pass.
        DeferredCall call = std::move(queue.front());
        queue.pop_front();
        // Counted before the call, so a request that throws is included in the result.
        ++ran;
        // Nothing may escape from the call: an exception leaving this loop would skip the reset of
        // running_, and every later run would be refused.
        try {
            call();
        } catch (const std::exception& e) {
            Logger().Error("Queued request failed: {0}", e.what());
        } catch (...) {
            // Catches thrown values not derived from std::exception, which carry no what() text to
            // log.
            Logger().Error("Queued request failed with an unknown exception");
        }
    }
    running_ = false;
    return ran;
}

}  // namespace services
