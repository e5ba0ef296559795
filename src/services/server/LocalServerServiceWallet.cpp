// The wallet, the grants of table items, the character shop and the shop of items and
// packages.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/TarnelLogger.h"
#include "core/TimeUtility.h"
#include "data/config/GameDataSet.h"
#include "data/message/PaymentStateMessage.h"
#include "engine/fields/Enum.h"
#include "platform/analytics/AnalyticsEvents.h"
#include "platform/analytics/AnalyticsManager.h"
#include "platform/purchase/ServiceProviderManager.h"
#include "services/client/ClientService.h"
#include "services/server/LocalServerService.h"

namespace services {

namespace {

const core::ILogger& Logger() {
    return core::LoggerFor<LocalServerService>();
}

template <class E>
std::string Name(E value) {
    return engine::EnumToString(value);
}

// The wallet and the grants over the player's documents and the tables. None of them saves
// or pushes; the operations that use them do.
class Grants {
public:
    Grants(data::Player& player, data::Inventory& inventory, const data::GameDataSet& tables)
        : player_(player), inventory_(inventory), tables_(tables) {}

    // ---- Wallet ----

    static int64_t CheckCurrencyAmount(int32_t amount) {
        if (amount < 0) {
            Logger().Warn("Value is negative");
            return 0;
        }
        return amount;
    }
    void AddGold(int32_t amount) { player_.SetGold(player_.Gold() + CheckCurrencyAmount(amount)); }
    void AddDiamond(int32_t amount) {
        player_.SetDiamond(player_.Diamond() + CheckCurrencyAmount(amount));
    }
    void SpendCoin(int32_t amount) {
        player_.SetGold(player_.Gold() - CheckCurrencyAmount(amount));
    }
    void SpendDiamond(int32_t amount) {
        player_.SetDiamond(player_.Diamond() - CheckCurrencyAmount(amount));
    }

    // Takes the price without testing the balance; callers test CanAfford first.
    void Spend(data::CurrencyType currency, int32_t amount) {
        switch (currency) {
            case data::CurrencyType::CNY:
                return;
            case data::CurrencyType::Diamond:
                SpendDiamond(amount);
                return;
            case data::CurrencyType::Gold:
                SpendCoin(amount);
                return;
        }
        Logger().Error("Invalid currency type {0}", Name(currency));
    }

    // Adds without clamping: a negative amount lowers the balance, possibly below zero.
    void AddMoney(data::CurrencyType currency, int32_t amount) {
        switch (currency) {
            case data::CurrencyType::CNY:
                return;
            case data::CurrencyType::Diamond:
                player_.SetDiamond(player_.Diamond() + amount);
                return;
            case data::CurrencyType::Gold:
                player_.SetGold(player_.Gold() + amount);
                return;
        }
        Logger().Error("Invalid currency type {0}", Name(currency));
    }

    bool CanAfford(data::CurrencyType currency, int32_t price) const {
        switch (currency) {
            case data::CurrencyType::Gold:
                return player_.Gold() >= price;
            case data::CurrencyType::Diamond:
                return player_.Diamond() >= price;
            case data::CurrencyType::CNY:
                return true;  // the store takes the money
        }
        Logger().Error("Invalid currency type {0}", Name(currency));
        return false;
    }

    static InventoryResult GetInventoryOutOfMoneyError(data::CurrencyType currency) {
        switch (currency) {
            case data::CurrencyType::Diamond:
                return InventoryResult::NotEnoughRuble;
            case data::CurrencyType::Gold:
                return InventoryResult::NotEnoughGold;
            default:
                Logger().Error("Unsupported currency type {0}", Name(currency));
                return InventoryResult::NotEnoughGold;
        }
    }

    // ---- Grants ----

    static bool CheckItemData(const data::IItemData* data, data::ItemType required) {
        if (!data) {
            Logger().Warn("ItemData is null");
            return false;
        }
        if (data->ItemType() != required) {
            Logger().Warn("Invalid ItemType {0}, required {1}", Name(data->ItemType()),
                          Name(required));
            return false;
        }
        return true;
    }

    void AddItems(const std::vector<data::Reward>& rewards, int32_t amountFactor = 1) {
        for (const data::Reward& reward : rewards)
            AddItem(reward.GetItemRef(), amountFactor * reward.Amount);
    }

    // The item-type form: a currency row grants amount x its own Amount, without its Extra.
    void AddItem(const data::ItemReferenceData& item, int32_t amount) {
        const std::string& itemID = item.ItemID();
        switch (item.ItemType()) {
            case data::ItemType::Fragment:
                (void)tables_.GetFragmentItemData(itemID);  // fragments grant nothing
                return;
            case data::ItemType::Character:
                if (auto row = tables_.GetCharacterItemData(itemID))
                    AddCharacterItem(row.get());
                return;
            case data::ItemType::Currency:
                if (auto row = tables_.GetCurrencyItemData(itemID))
                    AddCurrency(row->CurrencyType, amount * row->Amount);
                else
                    Logger().Error("Invalid currency item {0}", itemID);
                return;
            default:
                break;
        }
        const data::ItemReferenceData reference(item.ItemType(), itemID);
        for (int32_t i = 0; i < amount; ++i)
            AddItem(&reference);
    }

    void AddItem(data::ItemType itemType, const std::string& itemID, int32_t amount) {
        AddItem(data::ItemReferenceData(itemType, itemID), amount);
    }

    // The item-data form: a currency row grants its whole Extra chain.
    void AddItem(const data::IItemData* item) {
        if (!item) {
            Logger().Warn("ItemData is null");
            return;
        }
        const std::string& itemID = item->ItemID();
        switch (item->ItemType()) {
            case data::ItemType::None:
                return;
            case data::ItemType::Currency:
                AddCurrency(tables_.GetCurrencyItemData(itemID).get());
                return;
            case data::ItemType::Character:
                AddCharacterItem(tables_.GetCharacterItemData(itemID).get());
                return;
            case data::ItemType::Fragment:
                (void)tables_.GetFragmentItemData(itemID);
                return;
            case data::ItemType::Package:
                AddPackage(tables_.GetPackageItemData(itemID).get());
                return;
            case data::ItemType::Advertisement:
                if (auto row = tables_.GetAdvertisementItemData(itemID); row && row->RewardItems)
                    AddItems(*row->RewardItems);
                return;
            default:
                Logger().Error("Unhandled item type {0}", Name(item->ItemType()));
                return;
        }
    }

    void AddCurrency(data::CurrencyType currency, int32_t amount) {
        switch (currency) {
            case data::CurrencyType::Gold:
                AddGold(amount);
                return;
            case data::CurrencyType::Diamond:
                AddDiamond(amount);
                return;
            default:
                Logger().Warn("Invalid currency type {0}", Name(currency));
                return;
        }
    }

    // Grants the row and then each row its Extra names in turn. A chain that comes back to
    // a row already granted is cut there with a warning, so a looping table cannot recurse
    // forever.
    void AddCurrency(const data::CurrencyItemData* row) {
        std::set<std::string> granted;
        while (CheckItemData(row, data::ItemType::Currency)) {
            granted.insert(row->itemID);
            switch (row->CurrencyType) {
                case data::CurrencyType::Diamond:
                    AddDiamond(row->Amount);
                    break;
                case data::CurrencyType::Gold:
                    AddGold(row->Amount);
                    break;
                default:
                    Logger().Warn("Invalid currency type {0}", Name(row->CurrencyType));
                    break;
            }
            if (row->Extra.empty())
                return;
            if (granted.contains(row->Extra)) {
                Logger().Warn("Currency item {0} loops back to {1}; the rest is not granted",
                              row->itemID, row->Extra);
                return;
            }
            row = tables_.GetCurrencyItemData(row->Extra).get();
        }
    }

    void AddCharacterItem(const data::CharacterItemData* row) {
        if (!CheckItemData(row, data::ItemType::Character))
            return;
        if (inventory_.GetCharacterItem(row->itemID)) {
            Logger().Warn("Character {0} already added.", row->itemID);
            return;
        }
        inventory_.AddCharacter(*row);
    }

    void AddPackage(const data::PackageItemData* row) {
        if (!CheckItemData(row, data::ItemType::Package))
            return;
        if (!row->Data)
            return;
        for (const data::Reward& reward : *row->Data)
            AddItem(reward.GetItemRef(), reward.Amount);
    }

    // ---- Package flags ----

    data::PackageCategoryFlag PackageFlag() const {
        const auto& state = player_.PaymentState();
        return state ? state->PackageFlag() : data::PackageCategoryFlag::None;
    }
    bool CheckPackageFlag(data::PackageCategoryFlag flag) const {
        return (flag & PackageFlag()) != data::PackageCategoryFlag::None;
    }
    // A fresh payment state, so the Player push carries the change.
    void SetPackageFlag(data::PackageCategoryFlag flag) {
        auto state = std::make_shared<data::PaymentStateMessage>();
        state->SetPackageFlag(PackageFlag() | flag);
        player_.SetPaymentState(state);
    }

private:
    data::Player& player_;
    data::Inventory& inventory_;
    const data::GameDataSet& tables_;
};

// A package outside its sale window (or with a window that ends before it starts).
bool OutsidePeriod(const data::PackageItemData& row) {
    if (!row.EnablePeriod)
        return false;
    const core::DateTime now = core::TimeUtility::Now();
    return row.Period.EndDate <= row.Period.StartDate || now < row.Period.StartDate ||
           now > row.Period.EndDate;
}

void PurchaseProductItem(const std::string& productID) {
    platform::ServiceProviderManager* bridge = platform::ServiceProviderManager::Instance();
    if (!bridge)
        return;  // its Instance has logged the missing bridge
    platform::PurchaseArgs args;
    args.productID = productID;
    bridge->Purchase(args);
}

}  // namespace

void LocalServerService::ModifyMoney(data::CurrencyType currency, int32_t amount) {
    if (!RequireDocuments("ModifyMoney") || !gameData_)
        return;
    Grants(*player_, *inventory_, *gameData_).AddMoney(currency, amount);
    SavePlayer();
    SyncPlayer();
    Client().RaiseReplyModifyMoneyEvent(ModifyResult::Success);
}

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
        default:
            break;
    }
    owned->SetIsNewFlag(false);
    SavePlayer();
    SaveInventory();
    SyncPlayer();
    SyncInventory();
    Client().RaiseReplySelectCharacterEvent(SelectionResult::Success, data::ItemType::Character,
                                            itemID);
}

void LocalServerService::BuyItem(data::ItemType itemType, const std::string& itemID,
                                 bool isViewAds) {
    if (!RequireDocuments("BuyItem") || !gameData_)
        return;
    auto reply = [this, &itemID](InventoryResult result, data::ItemType type) {
        Client().RaiseReplyBuyItemEvent(result, type, itemID);
    };
    if (itemType != data::ItemType::Character)
        return reply(InventoryResult::InvalidItemType, itemType);
    const auto row = gameData_->GetCharacterItemData(itemID);
    if (!row)
        return reply(InventoryResult::InvalidItemID, itemType);
    if (inventory_->GetCharacterItem(itemID))
        return reply(InventoryResult::AlreadyBought, itemType);
    Grants grants(*player_, *inventory_, *gameData_);
    auto addAvatar = [&] {
        // LoadAddAvatarItem: the row exists and is not owned (tested above).
        grants.AddCharacterItem(row.get());
        SavePlayer();
        SaveInventory();
        SaveState();
        SyncPlayer();
        SyncInventory();
        SyncState();
    };
    if (isViewAds) {
        addAvatar();
        reply(InventoryResult::Success, data::ItemType::Character);
        platform::AnalyticsManager::TrySendEvent(platform::ShopPay{itemID});
        return;
    }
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
    grants.Spend(row->Payment.Currency, row->Payment.Price);
    addAvatar();
    platform::AnalyticsManager::TrySendEvent(platform::ShopPay{itemID});
    reply(InventoryResult::Success, data::ItemType::Character);
}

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
        // The advert's own reward path replies; it is not part of the wallet.
        NotAvailable("BuyShopItem of an advertisement");
        return;
    }
    std::shared_ptr<const data::PackageItemData> package;
    if (shop->Category == data::ItemType::Package) {
        package = gameData_->GetPackageItemData(shop->ItemRef.ItemID());
        if (!package)
            return;  // the table has logged the missing row; nothing is sold
        if (grants.CheckPackageFlag(package->ItemCategory) || OutsidePeriod(*package))
            return reply(InventoryResult::AlreadyBought);
    }
    if (shop->Currency == data::CurrencyType::CNY) {
        PurchaseProductItem(shop->ProductID);  // the purchase callbacks reply
        return;
    }
    grants.Spend(shop->Currency, price);
    // LocalAddShopItem: a currency row skips the package rules.
    if (shop->ItemRef.ItemType() != data::ItemType::Currency && package) {
        if (OutsidePeriod(*package))
            return reply(InventoryResult::Success);
        if (!package->IsRepeatBuy) {
            if (grants.CheckPackageFlag(package->ItemCategory))
                return reply(InventoryResult::Success);
            grants.SetPackageFlag(package->ItemCategory);
        }
    }
    grants.AddItem(&shop->ItemRef);
    SaveInventory();
    SavePlayer();
    SaveState();
    SyncInventory();
    SyncPlayer();
    SyncState();
    reply(InventoryResult::Success);
}

}  // namespace services
