// The store catalogue and the purchase callbacks: the store's reports of bought, failed and
// restored products turned into grants and replies.
#include <string>

#include "core/TarnelLogger.h"
#include "data/config/GameDataSet.h"
#include "engine/fields/Enum.h"
#include "platform/purchase/ServiceProviderManager.h"
#include "services/client/ClientService.h"
#include "services/server/LocalServerService.h"

namespace services {

namespace {

using Category = data::ProductDataRef::Category;

const core::ILogger& Logger() {
    return core::LoggerFor<LocalServerService>();
}

// Shared by the three purchase callbacks for a category their switch has no case for; it logs the
// category as text and leaves the report without grant or reply.
void LogUnhandled(Category category) {
    Logger().Error("Unhandled orderType {0}", engine::EnumToString(category));
}

}  // namespace

// Turns the store's product ID into its table row for the three callbacks. The returned pointer is
// owned by the table, so callers must neither delete it nor keep it beyond the game data. Null
// tells the caller to stop without replying; operation is the name handed to the document check.
const data::ProductData* LocalServerService::ReportedProduct(const char* operation,
                                                             const std::string& productID) const {
    if (!RequireDocuments(operation) || !gameData_)
        return nullptr;
    if (const auto* row = gameData_->productDataDictionary.Find(productID))
        return row->get();
    Logger().Error("Invalid product ID {0}", productID);
    return nullptr;
}

// Meant to run once, after the game data is set: each call appends three more subscriptions, so a
// second call would have each store report handled twice.
void LocalServerService::InitIAP() {
    // Without a bridge its Instance has logged "Can not find PlatformManager instance".
    platform::ServiceProviderManager* bridge = platform::ServiceProviderManager::Instance();
    if (!bridge || !gameData_)
        return;
    // The catalogue goes in before Init, so the bridge already holds the products when it starts
    // up.
    bridge->Products().AddProductTable(*gameData_);
    bridge->Init();
    // The handlers capture this, so the handles kept in purchaseSubscriptions_ tie them to this
    // service.
    purchaseSubscriptions_.push_back(bridge->PurchaseSucceeded.Subscribe(
        [this](const platform::PurchaseArgs& args) { OnPurchaseSucceeded(args); }));
    purchaseSubscriptions_.push_back(bridge->PurchaseFailed.Subscribe(
        [this](const platform::PurchaseArgs& args, const std::string& error) {
            OnPurchaseFailed(args, error);
        }));
    purchaseSubscriptions_.push_back(bridge->RestoreProductItem.Subscribe(
        [this](const platform::PurchaseArgs& args) { OnRestoreProductItem(args); }));
}

// Only starts the purchase. Nothing is granted or answered here; the outcome arrives later through
// the events subscribed in InitIAP, which carry the product ID back.
void LocalServerService::PurchaseProductItem(const std::string& productID) {
    platform::ServiceProviderManager* bridge = platform::ServiceProviderManager::Instance();
    if (!bridge)
        return;  // its Instance has logged the missing bridge
    platform::PurchaseArgs args;
    args.productID = productID;
    bridge->Purchase(args);
}

// The grant of the product, then its reply. A grant that did not happen (the character is
// owned, the package bought or out of sale) answers AlreadyBought rather than a success
// that gave nothing; a row missing from the tables gives no answer at all.
void LocalServerService::OnPurchaseSucceeded(const platform::PurchaseArgs& args) {
    const data::ProductData* product = ReportedProduct("OnPurchaseSucceeded", args.productID);
    if (!product)
        return;
    const std::string& itemID = product->itemRef.itemID;
    // MissingRow would also come out as AlreadyBought here, so both cases below filter it out
    // before they call this.
    const auto replyFor = [](GrantOutcome outcome) {
        return outcome == GrantOutcome::Granted ? InventoryResult::Success
                                                : InventoryResult::AlreadyBought;
    };
    switch (product->itemRef.category) {
        case Category::Avatar: {
            // The grant saves and syncs before it returns, so the reply goes out after the
            // inventory has changed.
            const GrantOutcome outcome = LoadAddAvatarItem(itemID);
            if (outcome != GrantOutcome::MissingRow)
                Client().RaiseReplyBuyItemEvent(replyFor(outcome), data::ItemType::Character,
                                                itemID);
            return;
        }
        case Category::ShopItem: {
            const GrantOutcome outcome = LocalAddShopItem(itemID);
            if (outcome != GrantOutcome::MissingRow)
                Client().RaiseReplyBuyShopItemEvent(replyFor(outcome), itemID, "");
            return;
        }
    }
    // Both cases return, so this is reached only by a category outside them.
    LogUnhandled(product->itemRef.category);
}

// Answers with the same two events as a success, so a screen waiting on a purchase has one place
// to listen. No document changes. The store's error text travels only with the shop item reply;
// the character reply has no argument for it.
void LocalServerService::OnPurchaseFailed(const platform::PurchaseArgs& args,
                                          const std::string& error) {
    const data::ProductData* product = ReportedProduct("OnPurchaseFailed", args.productID);
    if (!product)
        return;
    const std::string& itemID = product->itemRef.itemID;
    switch (product->itemRef.category) {
        case Category::Avatar:
            Client().RaiseReplyBuyItemEvent(InventoryResult::PurchaseFailed,
                                            data::ItemType::Character, itemID);
            return;
        case Category::ShopItem:
            Client().RaiseReplyBuyShopItemEvent(InventoryResult::PurchaseFailed, itemID, error);
            return;
    }
    LogUnhandled(product->itemRef.category);
}

// Uses the same grants as a purchase but drops their outcome and raises no buy reply. A character
// already owned comes back as NothingGranted, so restoring it again adds nothing.
void LocalServerService::OnRestoreProductItem(const platform::PurchaseArgs& args) {
    const data::ProductData* product = ReportedProduct("OnRestoreProductItem", args.productID);
    if (!product)
        return;
    switch (product->itemRef.category) {
        case Category::Avatar:
            LoadAddAvatarItem(product->itemRef.itemID);
            return;
        case Category::ShopItem:
            LocalAddShopItem(product->itemRef.itemID);
            return;
    }
    LogUnhandled(product->itemRef.category);
}

}  // namespace services
