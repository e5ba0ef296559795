// The gacha boxes, the free gacha box counter, the lucky plate reward and the free-gold
// rewards.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/TarnelLogger.h"
#include "core/TimeUtility.h"
#include "data/config/GameDataSet.h"
#include "platform/analytics/AnalyticsEvents.h"
#include "platform/analytics/AnalyticsManager.h"
#include "services/client/ClientService.h"
#include "services/client/ReplyMessages.h"
#include "services/server/ItemGrants.h"
#include "services/server/LocalServerService.h"

namespace services {

namespace {

using grants::Logger;
using grants::Scaled;

}  // namespace

std::shared_ptr<const data::NewGachaBoxConfig> LocalServerService::RandomGachaRaity(
    const std::vector<data::RewardItem>& items) {
    if (items.empty())
        return nullptr;
    // Summed wide so a table of huge weights cannot overflow; the draw range itself is
    // capped at the generator's 32-bit range.
    int64_t total = 0;
    for (const data::RewardItem& item : items)
        total += item.Weight;
    const int32_t range =
        static_cast<int32_t>(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max()));
    const int64_t r = random_.Next(0, range);
    for (const data::RewardItem& item : items) {
        total -= item.Weight;
        if (r < total)
            continue;
        return gameData_->GetGachaBoxItemData(item.gachaBoxId);
    }
    return nullptr;
}

void LocalServerService::OpenGachaBox(std::shared_ptr<const data::ShopItemData> shopItem,
                                      const std::string& id) {
    if (!RequireDocuments("OpenGachaBox") || !gameData_)
        return;
    // The box must be able to draw before anything is taken: its row, a reward list, and a
    // row behind every entry of the list (a missing one is logged by its lookup).
    const auto box = gameData_->GetGachaBoxRarityItemData(id);
    const bool drawable =
        box && box->rewardItems && !box->rewardItems->empty() &&
        std::all_of(box->rewardItems->begin(), box->rewardItems->end(),
                    [this](const data::RewardItem& item) {
                        return gameData_->GetGachaBoxItemData(item.gachaBoxId) != nullptr;
                    });
    if (!drawable) {
        Client().RaiseReplyOpenGachaBoxEvent(GachaboxResult::InvalidItemID, nullptr);
        return;
    }
    Grants grants(*player_, *inventory_, *gameData_);
    if (shopItem) {
        const int32_t price = shopItem->IntPrice();
        if (!grants.CanAfford(shopItem->Currency, price)) {
            Client().RaiseReplyOpenGachaBoxEvent(GachaboxResult::NotEnoughMoney, nullptr);
            return;
        }
        grants.Spend(shopItem->Currency, price);
    }
    auto reply = std::make_shared<GachaReplyMessage>();
    reply->rarityGachaBoxID = id;
    for (int32_t i = 0; i < box->rewardNum; ++i) {
        // Every entry has its row (tested above), so a draw always yields one.
        if (const auto drawn = RandomGachaRaity(*box->rewardItems))
            reply->rewards.push_back(drawn->ItemID);
    }
    SaveAndSyncAllPlayerFirst();
    Client().RaiseReplyOpenGachaBoxEvent(GachaboxResult::Success, reply);
    Client().RaiseReplyModifyMoneyEvent(ModifyResult::Success);
}

void LocalServerService::AddByNewGachaBoxConfig(
    std::shared_ptr<const data::NewGachaBoxConfig> config) {
    if (!config) {
        Logger().Error("AddByNewGachaBoxConfig needs a gacha box entry; nothing granted");
        return;
    }
    if (!RequireDocuments("AddByNewGachaBoxConfig") || !gameData_)
        return;
    bool granted = false;
    if (config->ItemRef.ItemType() == data::ItemType::Currency) {
        // A missing currency row is logged by the lookup and grants nothing.
        if (const auto row = gameData_->GetCurrencyItemData(config->ItemRef.ItemID())) {
            Grants(*player_, *inventory_, *gameData_)
                .AddMoney(row->CurrencyType, Scaled(row->Amount, config->Count));
            granted = true;
        }
    }
    SaveAndSync({Document::Player, Document::Inventory});
    if (granted)
        Client().RaiseReplyModifyMoneyEvent(ModifyResult::Success);
}

void LocalServerService::FetchFreeGachaBox() {
    if (!RequireDocuments("FetchFreeGachaBox"))
        return;
    player_->SetFreeGachaBoxDate(core::TimeUtility::Now());
    // At least 1, then one more; held at the 32-bit maximum for a save that reached it.
    const int32_t index = std::max<int32_t>(1, player_->FreeGachaBoxIndex());
    player_->SetFreeGachaBoxIndex(index == std::numeric_limits<int32_t>::max() ? index : index + 1);
    SavePlayer();
    SyncPlayer();
    platform::AnalyticsManager::TrySendEvent(platform::AnalyticsType::Freebox_Count_Rolled);
    Client().RaiseReplyFetchFreeGachaBoxEvent(ModifyResult::Success);
}

void LocalServerService::FetchLuckyPlateReward(std::shared_ptr<const data::LuckyPlateItem> item) {
    if (!item) {
        Logger().Error("FetchLuckyPlateReward needs a lucky plate item; nothing granted");
        return;
    }
    if (!RequireDocuments("FetchLuckyPlateReward") || !gameData_)
        return;
    // Only a currency item pays out; a missing currency row (logged by the lookup) pays
    // nothing, and then no money reply claims that the wallet changed.
    bool missingRow = false;
    if (item->ItemRef.ItemType() == data::ItemType::Currency) {
        if (const auto row = gameData_->GetCurrencyItemData(item->ItemRef.ItemID()))
            Grants(*player_, *inventory_, *gameData_)
                .AddMoney(row->CurrencyType, Scaled(row->Amount, item->count));
        else
            missingRow = true;
    }
    SaveAndSync({Document::Player, Document::Inventory});
    Client().RaiseReplyFetchLuckyPlateEvent(item);
    if (!missingRow)
        Client().RaiseReplyModifyMoneyEvent(ModifyResult::Success);
}

void LocalServerService::ModifyFreeGold(const std::string& id, core::DateTime date) {
    if (!RequireDocuments("ModifyFreeGold") || !gameData_)
        return;
    if (id.empty()) {
        Client().RaiseRelayModifyFreeGoldEvent(id, ModifyResult::Fail);
        return;
    }
    // An id without a reward row (logged by the lookup) changes nothing: no timer is kept
    // for a reward that cannot be paid.
    const auto reward = gameData_->GetFreeGoldReward(id);
    if (!reward) {
        Client().RaiseRelayModifyFreeGoldEvent(id, ModifyResult::Fail);
        return;
    }
    const bool existed = state_->FreeGlodRewardItems()->Find(id) != nullptr;
    state_->AddFreeGoldReward(id, date);
    Grants(*player_, *inventory_, *gameData_).AddMoney(reward->Currency, reward->count);
    SaveAndSync({Document::State, Document::Player});
    Client().RaiseRelayModifyFreeGoldEvent(id, existed ? ModifyResult::Success : ModifyResult::Add);
    Client().RaiseReplyModifyMoneyEvent(ModifyResult::Success);
}

}  // namespace services
