// The shop items paid for by watching an advertisement.
#include <memory>
#include <string>

#include "data/config/GameDataSet.h"
#include "platform/Utils.h"
#include "services/client/ClientService.h"
#include "services/server/ItemGrants.h"
#include "services/server/LocalServerService.h"

namespace services {

void LocalServerService::AdPurchaseProductItem(const std::string& shopId, const std::string& adId) {
    if (!RequireDocuments("AdPurchaseProductItem") || !gameData_)
        return;
    // A missing row has been logged by the lookup; no advert opens and nothing replies.
    const auto row = gameData_->GetAdvertisementItemData(adId);
    if (!row)
        return;
    // The advert ends frames later, when this server may be gone (a reset in tests): the
    // weak token tells the callback so.
    std::weak_ptr<const bool> alive = aliveToken_;
    // When the advert does not open, the callback never runs and nothing replies.
    platform::Utils::OpenAd(row->Category, [this, alive, row, shopId](platform::AdsResult result) {
        if (!alive.expired())
            OnAdPurchaseResult(shopId, *row, result);
    });
}

void LocalServerService::OnAdPurchaseResult(const std::string& shopId,
                                            const data::AdvertisementItem& row,
                                            platform::AdsResult result) {
    if (result == platform::AdsResult::Skipped)
        return;
    if (!RequireDocuments("AdPurchaseProductItem") || !gameData_)
        return;
    if (result != platform::AdsResult::Finished) {
        Client().RaiseReplyBuyShopItemEvent(InventoryResult::PurchaseFailed, shopId, "");
        return;
    }
    // Neither saved nor pushed here: the grant travels with the next save and push of the
    // documents.
    if (row.RewardItems)
        Grants(*player_, *inventory_, *gameData_).AddItems(*row.RewardItems);
    Client().RaiseReplyBuyShopItemEvent(InventoryResult::Success, shopId, "");
}

}  // namespace services
