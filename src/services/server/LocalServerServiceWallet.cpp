// The wallet, the grants of table items, the character shop and the shop of items and
// packages.
#include <cstdint>
#include <memory>
#include <string>

#include "core/TimeUtility.h"
#include "data/config/GameDataSet.h"
#include "platform/analytics/AnalyticsEvents.h"
#include "platform/analytics/AnalyticsManager.h"
#include "services/client/ClientService.h"
#include "services/server/ItemGrants.h"
#include "services/server/LocalServerService.h"

namespace services {

namespace {

// A package outside its sale window (or with a window that ends before it starts).
bool OutsidePeriod(const data::PackageItemData& row) {
    // Without EnablePeriod the dates are not looked at and the package counts as on sale.
    if (!row.EnablePeriod)
        return false;
    // Read once, so both ends of the window are compared with the same moment.
    const core::DateTime now = core::TimeUtility::Now();
    // Both ends belong to the sale: with a window from 10:00 to 12:00, exactly 10:00 and exactly
    // 12:00 are inside, 12:01 is outside. A window whose start equals its end counts as outside at
    // any time.
    return row.Period.EndDate <= row.Period.StartDate || now < row.Period.StartDate ||
           now > row.Period.EndDate;
}

}  // namespace

// Drops the result, since a request has no return value; the client learns of success from the
// event raised in TryModifyMoney.
void LocalServerService::ModifyMoney(data::CurrencyType currency, int32_t amount) {
    TryModifyMoney(currency, amount);
}

// False means that the documents or tables were not ready: no money moved and no reply was raised.
// On true the change has been saved, synced and announced, in that order, so listeners to the
// reply run after the sync.
bool LocalServerService::TryModifyMoney(data::CurrencyType currency, int32_t amount) {
    if (!RequireDocuments("ModifyMoney") || !gameData_)
        return false;
    Grants(*player_, *inventory_, *gameData_).AddMoney(currency, amount);
    SavePlayer();
    SyncPlayer();
    Client().RaiseReplyModifyMoneyEvent(ModifyResult::Success);
    return true;
}

// Checks the item type, then ownership, then the table row, and only then touches the player. The
// row's type picks the slot: weapons and skins are selected independently, so choosing one leaves
// the other as it was.
void LocalServerService::SelectCharacter(data::ItemType itemType, const std::string& itemID) {
    if (!RequireDocuments("SelectCharacter") || !gameData_)
        return;
    if (itemType != data::ItemType::Character) {
        Client().RaiseReplySelectCharacterEvent(SelectionResult::InvalidInstanceID, itemType,
                                                itemID);
        return;
    }
    const auto owned = inventory_->GetCharacterItem(itemID);
    if (!owned) {
        Client().RaiseReplySelectCharacterEvent(SelectionResult::InvalidInstanceID,
                                                data::ItemType::Character, itemID);
        return;
    }
    // A row missing from the table (its warning logged) changes nothing.
    const auto row = gameData_->GetCharacterItemData(itemID);
    if (!row)
        return;
    switch (row->type) {
        case data::CharacterType::Weapon:
            // Picking what is already selected is answered as InvalidInstanceID and returns before
            // the new flag is cleared or anything is saved. The skin case follows the same rule.
            if (player_->SelectedWeapon() == core::OptionalString(itemID)) {
                Client().RaiseReplySelectCharacterEvent(SelectionResult::InvalidInstanceID,
                                                        data::ItemType::Character, itemID);
                return;
            }
            player_->SetSelectedWeapon(itemID);
            break;
        case data::CharacterType::Skin:
            if (player_->SelectedCharacter() == core::OptionalString(itemID)) {
                Client().RaiseReplySelectCharacterEvent(SelectionResult::InvalidInstanceID,
                                                        data::ItemType::Character, itemID);
                return;
            }
            player_->SetSelectedCharacter(itemID);
            break;
        // Other character types have no selection slot; they still lose the new flag below and get
        // the Success reply.
        default:
            break;
    }
    // The selection belongs to the player and the new flag to the inventory item, which is why
    // both documents are saved.
    owned->SetIsNewFlag(false);
    SaveAndSync({Document::Player, Document::Inventory});
    Client().RaiseReplySelectCharacterEvent(SelectionResult::Success, data::ItemType::Character,
                                            itemID);
}

// Tells three ways of paying apart after the common checks: an advert already watched, a store
// purchase for CNY, and a price in game currency. The first and last grant and reply within this
// call; the store purchase replies later.
void LocalServerService::BuyItem(data::ItemType itemType, const std::string& itemID,
                                 bool isViewAds) {
    if (!RequireDocuments("BuyItem") || !gameData_)
        return;
    // Holds itemID by reference, so it must not be kept beyond this call.
    auto reply = [this, &itemID](InventoryResult result, data::ItemType type) {
        Client().RaiseReplyBuyItemEvent(result, type, itemID);
    };
    if (itemType != data::ItemType::Character)
        return reply(InventoryResult::InvalidItemType, itemType);
    const auto row = gameData_->GetCharacterItemData(itemID);
    if (!row)
        return reply(InventoryResult::InvalidItemID, itemType);
    // Tested ahead of all three ways, so nobody pays for a character they own and the grants below
    // do not meet an owned one.
    if (inventory_->GetCharacterItem(itemID))
        return reply(InventoryResult::AlreadyBought, itemType);
    Grants grants(*player_, *inventory_, *gameData_);
    if (isViewAds) {
        LoadAddAvatarItem(itemID);
        reply(InventoryResult::Success, data::ItemType::Character);
        platform::AnalyticsManager::TrySendEvent(platform::ShopPay{itemID});
        return;
    }
    // The product ID leads back to this character: OnPurchaseSucceeded looks up its row and grants
    // the item it refers to.
    if (row->Payment.Currency == data::CurrencyType::CNY) {
        PurchaseProductItem(row->ProductID);  // the purchase callbacks reply
        return;
    }
    // LocalBuyCharacter.
    if (row->UnlockType != data::CharacterUnlockType::Payment)
        return reply(InventoryResult::InvalidItemType, data::ItemType::Character);
    if (!grants.CanAfford(row->Payment.Currency, row->Payment.Price))
        return reply(Grants::GetInventoryOutOfMoneyError(row->Payment.Currency),
                     data::ItemType::Character);
    // There is no save here: the deduction is stored by the save inside LoadAddAvatarItem,
    // together with the new character. Keep the spending ahead of the grant, or the deduction
    // misses that save.
    grants.Spend(row->Payment.Currency, row->Payment.Price);
    LoadAddAvatarItem(itemID);
    platform::AnalyticsManager::TrySendEvent(platform::ShopPay{itemID});
    reply(InventoryResult::Success, data::ItemType::Character);
}

// Every refusal comes before Spend, because the result of LocalAddShopItem is not used for the
// reply. Adverts and CNY prices leave early, and their callbacks finish the job.
void LocalServerService::BuyShopItem(const std::string& id) {
    if (!RequireDocuments("BuyShopItem") || !gameData_)
        return;
    auto reply = [this, &id](InventoryResult result) {
        Client().RaiseReplyBuyShopItemEvent(result, id, "");
    };
    const auto shop = gameData_->GetShopItemData(id);
    if (!shop)
        return reply(InventoryResult::InvalidItemID);
    Grants grants(*player_, *inventory_, *gameData_);
    const int32_t price = shop->IntPrice();
    if (!grants.CanAfford(shop->Currency, price))
        return reply(Grants::GetInventoryOutOfMoneyError(shop->Currency));
    if (shop->Category == data::ItemType::Advertisement) {
        AdPurchaseProductItem(id, shop->ItemRef.ItemID());  // the advert's callback replies
        return;
    }
    if (shop->Category == data::ItemType::Package) {
        const auto package = gameData_->GetPackageItemData(shop->ItemRef.ItemID());
        if (!package)
            return;  // the table has logged the missing row; nothing is sold
        // Must stay ahead of Spend: LocalAddShopItem also looks at the window and the flag, but by
        // then the price would be gone.
        if (grants.CheckPackageFlag(package->ItemCategory) || OutsidePeriod(*package))
            return reply(InventoryResult::AlreadyBought);
    }
    if (shop->Currency == data::CurrencyType::CNY) {
        PurchaseProductItem(shop->ProductID);  // the purchase callbacks reply
        return;
    }
    // As in BuyItem, the deduction is stored by the save inside the grant that follows.
    grants.Spend(shop->Currency, price);
    LocalAddShopItem(id);
    reply(InventoryResult::Success);
}

// Shared by BuyItem and the purchase and restore callbacks. It uses the documents and tables
// unchecked, so callers must have passed RequireDocuments and the gameData_ test first. Calling it
// twice for one character is harmless: the second call finds it owned and changes nothing.
LocalServerService::GrantOutcome LocalServerService::LoadAddAvatarItem(const std::string& itemID) {
    const auto row = gameData_->GetCharacterItemData(itemID);
    if (!row)
        return GrantOutcome::MissingRow;
    if (inventory_->GetCharacterItem(itemID))
        return GrantOutcome::NothingGranted;
    Grants(*player_, *inventory_, *gameData_).AddCharacterItem(row.get());
    SaveAndSyncAllPlayerFirst();
    return GrantOutcome::Granted;
}

// Has the same precondition as LoadAddAvatarItem. It checks the package rules itself because the
// purchase callbacks come here without passing through BuyShopItem.
LocalServerService::GrantOutcome LocalServerService::LocalAddShopItem(const std::string& id) {
    const auto shop = gameData_->GetShopItemData(id);
    if (!shop)
        return GrantOutcome::MissingRow;
    Grants grants(*player_, *inventory_, *gameData_);
    // A currency row skips the package rules.
    if (shop->ItemRef.ItemType() != data::ItemType::Currency &&
        shop->Category == data::ItemType::Package) {
        const auto package = gameData_->GetPackageItemData(shop->ItemRef.ItemID());
        if (!package)
            return GrantOutcome::MissingRow;
        // Applies to repeatable packages too; only the flag below is limited to one-time ones.
        if (OutsidePeriod(*package))
            return GrantOutcome::NothingGranted;
        if (!package->IsRepeatBuy) {
            // The flag is kept per ItemCategory, not per package: if two one-time packages share a
            // category, buying the first makes the second return NothingGranted.
            if (grants.CheckPackageFlag(package->ItemCategory))
                return GrantOutcome::NothingGranted;
            // Set before the save below, so the flag and the package contents are stored together.
            grants.SetPackageFlag(package->ItemCategory);
        }
    }
    grants.AddItem(&shop->ItemRef);
    SaveAndSyncAllInventoryFirst();
    return GrantOutcome::Granted;
}

}  // namespace services
