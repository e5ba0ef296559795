// The store catalogue and the purchase callbacks.
#include "core/TarnelLogger.h"
#include "data/config/GameDataSet.h"
#include "platform/purchase/ServiceProviderManager.h"
#include "services/server/LocalServerService.h"

namespace services {

void LocalServerService::InitIAP() {
    // Without a bridge its Instance has logged "Can not find PlatformManager instance".
    platform::ServiceProviderManager* bridge = platform::ServiceProviderManager::Instance();
    if (!bridge || !gameData_)
        return;
    bridge->Products().AddProductTable(*gameData_);
    bridge->Init();
    purchaseSubscriptions_.push_back(bridge->PurchaseSucceeded.Subscribe(
        [this](const platform::PurchaseArgs& args) { OnPurchaseSucceeded(args); }));
    purchaseSubscriptions_.push_back(bridge->PurchaseFailed.Subscribe(
        [this](const platform::PurchaseArgs& args, const std::string& error) {
            OnPurchaseFailed(args, error);
        }));
    purchaseSubscriptions_.push_back(bridge->RestoreProductItem.Subscribe(
        [this](const platform::PurchaseArgs& args) { OnRestoreProductItem(args); }));
}

// The grants of store purchases come with the shop's rules; until then each report is
// logged so no purchase passes unnoticed.
void LocalServerService::OnPurchaseSucceeded(const platform::PurchaseArgs& args) {
    core::LoggerFor<LocalServerService>().Error(
        "OnPurchaseSucceeded is not available yet; {0} is not granted", args.productID);
}

void LocalServerService::OnPurchaseFailed(const platform::PurchaseArgs&, const std::string&) {
    NotAvailable("OnPurchaseFailed");
}

void LocalServerService::OnRestoreProductItem(const platform::PurchaseArgs& args) {
    core::LoggerFor<LocalServerService>().Error(
        "OnRestoreProductItem is not available yet; {0} is not granted", args.productID);
}

}  // namespace services
